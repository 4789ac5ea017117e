#pragma once

#include "media/presets/fill_mode.h"
#include "media/presets/format_presets.h"
#include "media/reading/source_facts.h"

#include <QString>

// The picture filters of a preset, one for each kind of output. The export and its preview
// both take them from here, so a preview shows exactly the picture the export makes.

// "-vf" of the preset's video: the whole frame, width × height, filled as `fill` says, in
// 8-bit 4:2:0 BT.709 SDR from a source of `picture` (its colours converted or tone-mapped as
// its tags need).
QString
preset_video_filter(const FormatPreset &preset, FillMode fill, const PictureFacts &picture = {});
// The video filter as the preview's PNG takes it: a source whose YUV the export keeps is
// first tagged as the export is (export_matrix_filter), so its RGB is the export's as
// players show it; every other source's frames are converted and tagged by the filter itself.
QString
preset_preview_filter(const FormatPreset &preset, FillMode fill, const PictureFacts &picture = {});
// "-vf" of the preset's thumbnail: the thumbnail's size, filled as `fill` says, a transparent
// picture put onto the fill.
QString preset_thumbnail_filter(const FormatPreset &preset,
                                FillMode fill,
                                Transparency transparency = Transparency::Opaque);
