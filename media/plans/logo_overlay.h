#pragma once

#include "media/plans/overlays.h"
#include "media/presets/format_presets.h"

#include <QRect>
#include <QString>
#include <QStringList>

// A logo over a preset's picture: where it goes, and the filters that put it there. The
// export, its preview and the slideshow take them from here, so all show the same logo.

// Where the logo of a choice goes on one preset's frame. Its width is the asked share of the
// frame's shorter side, so that a logo looks the same on a phone held either way in every
// format; it is made narrower when it would be taller than `max_height`. It keeps
// `x_inset` from the corner's left or right edge and `y_inset` from its top or bottom edge,
// both inside the preset's safe area.
struct LogoPlacement
{
    LogoCorner corner = LogoCorner::BottomRight;
    int width = 0;
    int max_height = 0;
    int x_inset = 0;
    int y_inset = 0;
    bool operator==(const LogoPlacement &) const = default;
};

LogoPlacement logo_placement(const FormatPreset &preset, const LogoChoice &choice);

// The box a logo picture of `logo_width` × `logo_height` pixels covers on the preset's frame
// when placed as `placement` says: its shape kept, its sides even, as FFmpeg's scale makes it.
QRect logo_rect(const FormatPreset &preset,
                const LogoPlacement &placement,
                int logo_width,
                int logo_height);

// The logo's picture as an input of FFmpeg, read literally as one picture.
QStringList logo_input(const LogoChoice &choice);

// The filter graph that takes the stream `picture` ("0:V:0", or a label of an earlier part of
// a graph) through `before`, puts the logo of input `logo_input` over it as `choice` says
// for `preset`, then through `after`, as the stream `output`. `before` and `after` may be
// empty.
QString logo_graph(const QString &picture,
                   const QString &before,
                   const QString &after,
                   int logo_input,
                   const FormatPreset &preset,
                   const LogoChoice &choice,
                   const QString &output);

// What follows the inputs of a run whose picture is the first picture stream of input 0 made
// by `filter`, then `after` (subtitles, a JPEG's pixels; may be empty), with the maps of
// `other_maps` after its own. Without a logo among `overlays`: "-map 0:V:0", the other maps,
// "-vf" and the filters, as every run was before logos. With one: the logo's input (so it is
// input 1 when the run reads one file before it), the graph that puts it over the picture
// between `filter` and `after`, so words stay above the logo, mapped as "[v]".
QStringList overlaid_picture_arguments(const QString &filter,
                                       const QString &after,
                                       const FormatPreset &preset,
                                       const Overlays &overlays,
                                       const QStringList &other_maps = {});
