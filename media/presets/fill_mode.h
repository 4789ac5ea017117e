#pragma once

#include <QString>

#include <array>
#include <optional>

// How a picture of another shape fills an export's frame.
enum class FillMode {
    BlackBars,         // fitted inside the frame, the rest black
    BlurredBackground, // fitted inside the frame, on a blurred cover of itself
    CropToFill,        // scaled to cover the frame, the overhang cut off around the centre
};

inline constexpr FillMode DEFAULT_FILL_MODE = FillMode::BlackBars;

struct FillModeName
{
    FillMode mode;
    QString name;
    // The stable word for settings and the command line: "crop-to-fill".
    QString key;
};

// The modes in the order the choice shows them, with the names the user sees.
extern const std::array<FillModeName, 3> FILL_MODES;

QString fill_mode_name(FillMode mode);
// What the mode does to a picture of another shape, in a sentence for its tooltip.
QString fill_mode_description(FillMode mode);
// The mode the user sees as `name`, or nothing for any other text.
std::optional<FillMode> fill_mode_named(const QString &name);

// The mode's stable key, "black-bars", which the settings file and the command line use.
QString fill_mode_key(FillMode mode);
// The mode whose key `key` is, or nothing for any other text.
std::optional<FillMode> fill_mode_keyed(const QString &key);

// What the filter's frames become: a video stream, or one picture (a JPEG thumbnail, a
// slideshow's prepared PNG). A picture keeps its encoder's own choice of pixel format, as
// letterboxed thumbnails always have: JPEG wants full-range pixels, so a forced yuv420p
// would only cost one more conversion.
enum class FillOutput { Video, Still };

// Whether a picture may hold transparency (an alpha channel, a transparent colour). The
// pixels stored under it are no part of the picture (often white), so a transparent picture
// is put onto the fill: black with black bars and behind what crop to fill keeps, the blurred
// background with a blurred background (itself blurred from the picture put onto black).
enum class Transparency { Opaque, Transparent };

// The filter that shows a picture as it is seen: non-square pixels (a 720×576 PAL 16:9
// clip) widened, or made taller, never narrowed; square pixels pass untouched.
QString shown_picture_filter();

// The filter that puts a transparent picture onto black, each colour times its opacity, and
// leaves it as RGB without transparency ("gbrp").
QString onto_black_filter();

// The filter graph for FFmpeg's "-vf" that turns any picture into exactly width × height
// (both even) with square pixels. It works on the picture as shown: the pixel aspect is
// applied first, so a 720×576 clip of pixel aspect 64:45 fills a 16:9 frame. BlackBars then
// letterboxes (and passes the source's own pixel format on, as it always has); the other
// modes give video 8-bit 4:2:0 frames. They need no second input, so they are "-vf" graphs
// too: the arguments keep their shape and the audio is picked as before.
// A Transparent picture comes out without transparency, composited as Transparency says.
QString fill_filter(FillMode mode,
                    int width,
                    int height,
                    FillOutput output,
                    Transparency transparency = Transparency::Opaque);
