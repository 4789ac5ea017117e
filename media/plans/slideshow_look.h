#pragma once

#include "media/plans/slideshow_timing.h"
#include "media/presets/format_presets.h"

#include <QString>

#include <optional>

// How one picture of a slideshow gives way to the next.
enum class Transition {
    None,      // a hard cut
    Crossfade, // the two pictures blend over the transition's length
};

// What a picture does while it shows.
enum class Motion {
    None, // it stands still
    Zoom, // it slowly zooms, in and out by turns, centred
    Pan,  // it glides across the frame, one way and back by turns (slideshow_panning.h)
};

inline constexpr double DEFAULT_TRANSITION_SECONDS = 0.5;
inline constexpr double MIN_TRANSITION_SECONDS = 0.1;
// How far a slow zoom goes: the picture grows by this part of its size over its time.
inline constexpr double ZOOM_AMOUNT = 0.08;

// The transition, its length, the motion and the frame of a slideshow. The default is hard
// cuts of still pictures in the 16:9 frame.
struct SlideshowLook
{
    Transition transition = Transition::None;
    double transition_seconds = DEFAULT_TRANSITION_SECONDS;
    Motion motion = Motion::None;
    // The export preset whose frame size the slideshow takes; its name goes into the file's.
    FormatPreset format = formats.first();
};

// The stable keys, as the settings file and the command line hold them: "none",
// "crossfade"; "none", "zoom", "pan".
QString transition_key(Transition transition);
std::optional<Transition> transition_keyed(const QString &key);
QString motion_key(Motion motion);
std::optional<Motion> motion_keyed(const QString &key);

// Why `look` cannot be used with pictures of `timing`, or nothing: a crossfade lasts from
// MIN_TRANSITION_SECONDS to half a picture's time.
std::optional<QString> look_failure(const SlideshowLook &look, const SlideshowTiming &timing);

// The crossfade's length in frames of the slideshow's grid: 0 for hard cuts.
int transition_frames(const SlideshowLook &look);
