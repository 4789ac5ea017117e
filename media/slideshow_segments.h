#pragma once

#include "media/slideshow_look.h"
#include "media/slideshow_timing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A slideshow with crossfades or motion is made in segments (slideshow_timeline): each one an
// encode of its own of one or two prepared pictures, so they run side by side in little
// memory each, whatever the number of pictures, and are then joined without re-encoding.

// The filter graph of segment `index`: its pictures (inputs 0 and, after a crossfade, 1)
// made BT.709 4:2:0 once and repeated for their frames, each slowly zoomed when the look
// says so (in for even pictures, out for odd ones, by ZOOM_AMOUNT over its whole span), the
// crossfade at its start; the result is the stream "[v]".
QString segment_graph(const SlideshowTimeline &timeline, const SlideshowLook &look, int index);

// The prepared pictures segment `index` reads, as FFmpeg's inputs, at the slideshow's rate.
QStringList
segment_inputs(const QStringList &prepared, const SlideshowTimeline &timeline, int index);

// The arguments after "-y" that encode segment `index` of `prepared` into `output`, exactly
// its frames long, on one thread (segments run a core each).
QStringList segment_arguments(const QStringList &prepared,
                              const SlideshowTimeline &timeline,
                              const SlideshowLook &look,
                              int index,
                              const QString &output);

// The arguments after "-y" that join the segments listed in `list_path` by stream copy, with
// the music when there is some (repeated, through `music_filters`, faded out over the end)
// and cut at `total` seconds, into `output`.
QStringList join_arguments(const QString &list_path,
                           const std::optional<QString> &music,
                           double total,
                           const QString &output,
                           const QStringList &music_filters = {});

// The concat list that names `segments` of `timeline` in order, each with its exact length.
QByteArray segment_list_text(const QStringList &segments, const SlideshowTimeline &timeline);
