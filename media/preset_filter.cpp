#include "media/preset_filter.h"

QString preset_video_filter(const FormatPreset &preset, FillMode fill)
{
    return fill_filter(fill, preset.width, preset.height, FillOutput::Video);
}

QString preset_thumbnail_filter(const FormatPreset &preset, FillMode fill)
{
    return fill_filter(fill, preset.thumbnail_width, preset.thumbnail_height, FillOutput::Still);
}
