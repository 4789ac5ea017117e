#include "media/plans/preset_filter.h"

#include "media/plans/colour_conversion.h"

QString preset_video_filter(const FormatPreset &preset, FillMode fill, const PictureFacts &picture)
{
    // A conversion goes first, so the fill only sees BT.709 4:2:0; a tone map goes last, on
    // the fewest pixels, and the fill keeps the source's 10 bits for it.
    switch (colour_path(picture)) {
    case ColourPath::Keep:
        break;
    case ColourPath::Convert:
        // A transparent still is put onto black before its RGB becomes video.
        return (is_transparent_rgb(picture) ? onto_black_filter() + u',' : QString()) +
               colour_conversion_filter(picture) + QLatin1Char(',') +
               fill_filter(fill, preset.width, preset.height, FillOutput::Video);
    case ColourPath::ToneMap:
        return fill_filter(fill, preset.width, preset.height, FillOutput::Still) +
               QLatin1Char(',') + tone_map_filter(picture);
    }
    return fill_filter(fill, preset.width, preset.height, FillOutput::Video);
}

QString
preset_preview_filter(const FormatPreset &preset, FillMode fill, const PictureFacts &picture)
{
    // First: the fill's own scale may already make the RGB.
    const QString filter = preset_video_filter(preset, fill, picture);
    return colour_path(picture) == ColourPath::Keep ? export_matrix_filter() + u',' + filter
                                                    : filter;
}

QString
preset_thumbnail_filter(const FormatPreset &preset, FillMode fill, Transparency transparency)
{
    return fill_filter(
        fill, preset.thumbnail_width, preset.thumbnail_height, FillOutput::Still, transparency);
}
