#pragma once

#include "media/reading/source_facts.h"

#include <QString>
#include <QStringList>

// Every export is 8-bit 4:2:0 BT.709 SDR in limited range, tagged so. How a source gets
// there depends on what its tags say.
enum class ColourPath {
    // BT.709 in limited range already (untagged HD counts as such, as players read it): only
    // the pixel format may change, the cheapest export.
    Keep,
    // Another matrix or full range (BT.601 video, untagged SD, a JPEG, an RGB picture): the
    // matrix changes and the colours, as players showed them, stay.
    Convert,
    // PQ or HLG: tone-mapped to SDR BT.709.
    ToneMap,
};

ColourPath colour_path(const PictureFacts &picture);

// Whether `picture` is RGB (or grey) with an alpha channel ("rgba", "ya8", "gbrap" …): a
// transparent still picture chosen as the video.
bool is_transparent_rgb(const PictureFacts &picture);

// The matrix players assume for an untagged video: BT.601 below HD, BT.709 from HD on.
QString assumed_matrix(int width, int height);

// The filter that converts a source of `picture` into 8-bit 4:2:0 BT.709 limited range
// ("zscale=…,format=yuv420p"), for a source of the path Convert; it goes first, before the
// picture is resized, so the fill mode's filters only ever see BT.709 4:2:0.
QString colour_conversion_filter(const PictureFacts &picture);

// The filter that tone-maps PQ or HLG frames to 8-bit 4:2:0 BT.709 SDR, dithered; it goes
// last, after the picture has been resized, where it has the fewest pixels to work on.
QString tone_map_filter(const PictureFacts &picture);

// A JPEG or RGB picture into 8-bit 4:2:0 BT.709 limited range: the slideshow's prepared
// PNGs before they are encoded.
QString picture_to_video_filter();

// The output options that tag a video BT.709 SDR in limited range.
QStringList bt709_tags();

// The filter that tags the frames of a source of the path Keep with the matrix and range
// the export is tagged with (bt709_tags), so that FFmpeg makes RGB of them (a preview's PNG)
// as players read the export: an untagged HD source, whose YUV the export keeps and tags
// BT.709, would otherwise be read with FFmpeg's BT.601. Frames tagged so already are
// unchanged.
QString export_matrix_filter();

// The video encode of every video the program writes: 8-bit 4:2:0 tagged BT.709 (bt709_tags),
// H.264 at the program's one quality.
QStringList h264_video_arguments();
