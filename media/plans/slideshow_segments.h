#pragma once

#include "media/plans/overlays.h"
#include "media/plans/slideshow_groups.h"
#include "media/plans/slideshow_look.h"
#include "media/plans/slideshow_timing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A slideshow is made in segments (slideshow_timeline), hard cuts of still pictures too: each
// one an encode of its own of a group of neighbouring prepared pictures (slideshow_groups), so
// they run side by side, a core each and in little memory, whatever the number of pictures. The
// music is encoded beside them, and the join puts both together without re-encoding.

// The filter graph of segment `index`: its pictures (inputs 0 and, after a crossfade, 1)
// made BT.709 4:2:0 once and repeated for their frames, each slowly zoomed when the look
// says so (in for even pictures, out for odd ones, by ZOOM_AMOUNT over its whole span) or
// panned (pan_filter, in the look's frame), the crossfade at its start; the result is the
// stream "[v]".
QString segment_graph(const SlideshowTimeline &timeline, const SlideshowLook &look, int index);
// The same for the segment of `group`: its pictures one after the other, cut or crossfaded
// where their spans overlap, the crossfade into its first picture at its start.
QString segment_graph(const SlideshowTimeline &timeline,
                      const SlideshowLook &look,
                      const PictureGroup &group);

// The prepared pictures segment `index`, or the segment of `group`, reads, as FFmpeg's
// inputs, at the slideshow's rate.
QStringList
segment_inputs(const QStringList &prepared, const SlideshowTimeline &timeline, int index);
QStringList segment_inputs(const QStringList &prepared,
                           const SlideshowTimeline &timeline,
                           const PictureGroup &group);

// The arguments after "-y" that encode segment `index` of `prepared`, or the segment of
// `group`, into `output`, exactly its frames long, on one thread (segments run a core each),
// with the logo of `overlays` over every frame as the look's format places it, read after
// the pictures.
QStringList segment_arguments(const QStringList &prepared,
                              const SlideshowTimeline &timeline,
                              const SlideshowLook &look,
                              int index,
                              const QString &output);
QStringList segment_arguments(const QStringList &prepared,
                              const SlideshowTimeline &timeline,
                              const SlideshowLook &look,
                              const PictureGroup &group,
                              const QString &output,
                              const Overlays &overlays = {});

// `graph`, a slideshow's graph whose picture is "[v]", with the logo of `overlays` (input
// `logo_input`) put over it as `look`'s format places it, as the stream `output`; `graph`
// itself without a logo.
QString segment_graph_with_logo(const QString &graph,
                                int logo_input,
                                const SlideshowLook &look,
                                const Overlays &overlays,
                                const QString &output);

// The arguments after "-y" that make the slideshow's sound into `output`, an MP4 of sound
// alone: `music` repeated without end, through `music_filters` (even loudness) when there are
// any, faded out over the end and cut at `total` seconds.
QStringList music_arguments(const QString &music,
                            double total,
                            const QString &output,
                            const QStringList &music_filters = {});

// The arguments after "-y" that join the segments listed in `list_path` and the `sound` that
// music_arguments made, when there is some, by stream copy, cut at `total` seconds, into
// `output`.
QStringList join_arguments(const QString &list_path,
                           const std::optional<QString> &sound,
                           double total,
                           const QString &output);
