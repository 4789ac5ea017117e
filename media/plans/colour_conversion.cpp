#include "media/plans/colour_conversion.h"

namespace {

// The YUV matrices FFmpeg and zscale both name the same way.
const QStringList KNOWN_MATRICES = {QStringLiteral("bt709"),
                                    QStringLiteral("fcc"),
                                    QStringLiteral("bt470bg"),
                                    QStringLiteral("smpte170m"),
                                    QStringLiteral("ycgco"),
                                    QStringLiteral("bt2020nc"),
                                    QStringLiteral("bt2020c")};

const QStringList HDR_TRANSFERS = {QStringLiteral("smpte2084"), QStringLiteral("arib-std-b67")};

// The size from which players take an untagged video for HD: mpv's rule and the browsers'.
constexpr int HD_WIDTH = 1280;
constexpr int SD_HEIGHT = 576;

bool is_rgb(const PictureFacts &picture)
{
    const QString &format = picture.pixel_format;
    return picture.matrix == QLatin1String("gbr") || format.startsWith(QLatin1String("rgb")) ||
           format.startsWith(QLatin1String("bgr")) || format.startsWith(QLatin1String("gbr")) ||
           format.startsWith(QLatin1String("argb")) || format.startsWith(QLatin1String("abgr")) ||
           format.startsWith(QLatin1String("pal")) || format.startsWith(QLatin1String("gray")) ||
           format.startsWith(QLatin1String("ya")) || format.startsWith(QLatin1String("mono")) ||
           format.startsWith(QLatin1String("0rgb")) || format.startsWith(QLatin1String("0bgr"));
}

bool is_full_range(const PictureFacts &picture)
{
    return picture.range == QLatin1String("pc") || picture.pixel_format.startsWith(u"yuvj");
}

QString source_matrix(const PictureFacts &picture)
{
    if (KNOWN_MATRICES.contains(picture.matrix))
        return picture.matrix;
    // A JPEG's pixels are BT.601 by definition, whatever its size.
    if (picture.pixel_format.startsWith(u"yuvj"))
        return QStringLiteral("bt470bg");
    return assumed_matrix(picture.width, picture.height);
}

} // namespace

ColourPath colour_path(const PictureFacts &picture)
{
    if (HDR_TRANSFERS.contains(picture.transfer))
        return ColourPath::ToneMap;
    if (is_rgb(picture) || is_full_range(picture) ||
        source_matrix(picture) != QLatin1String("bt709"))
        return ColourPath::Convert;
    return ColourPath::Keep;
}

bool is_transparent_rgb(const PictureFacts &picture)
{
    const QString &format = picture.pixel_format;
    return is_rgb(picture) &&
           (format.startsWith(QLatin1String("ya")) || format.startsWith(QLatin1String("gbrap")) ||
            format.contains(QLatin1String("rgba")) || format.contains(QLatin1String("bgra")) ||
            format.startsWith(QLatin1String("argb")) || format.startsWith(QLatin1String("abgr")));
}

QString assumed_matrix(int width, int height)
{
    return width >= HD_WIDTH || height > SD_HEIGHT ? QStringLiteral("bt709")
                                                   : QStringLiteral("smpte170m");
}

QString colour_conversion_filter(const PictureFacts &picture)
{
    if (is_rgb(picture))
        return picture_to_video_filter();
    // Only the matrix and the range change; primaries and transfer stay as they were, so the
    // colours are the ones players showed for the source.
    return QStringLiteral("zscale=min=%1:rin=%2:m=bt709:r=limited,format=yuv420p")
        .arg(source_matrix(picture),
             is_full_range(picture) ? QStringLiteral("full") : QStringLiteral("limited"));
}

QString tone_map_filter(const PictureFacts &picture)
{
    // Into linear light (100 cd/m² is SDR white), BT.709 primaries, then Hable's curve, which
    // keeps white white and black black and shows HLG as its own SDR rendition does; no
    // desaturation, so colours stay colours. The last step dithers 10 bits into 8.
    const QString primaries =
        picture.primaries.isEmpty() ? QStringLiteral("bt2020") : picture.primaries;
    const QString matrix = picture.matrix.isEmpty() ? QStringLiteral("bt2020nc") : picture.matrix;
    return QStringLiteral("zscale=tin=%1:pin=%2:min=%3:rin=%4:t=linear:npl=100,"
                          "format=gbrpf32le,zscale=p=bt709,tonemap=tonemap=hable:desat=0,"
                          "zscale=t=bt709:m=bt709:r=limited:dither=error_diffusion,"
                          "format=yuv420p")
        .arg(picture.transfer,
             primaries,
             matrix,
             is_full_range(picture) ? QStringLiteral("full") : QStringLiteral("limited"));
}

QString picture_to_video_filter()
{
    // zscale, not scale: scale has been seen to ignore the asked matrix for RGB pictures.
    return QStringLiteral("zscale=m=bt709:r=limited,format=yuv420p");
}

QStringList bt709_tags()
{
    return {QStringLiteral("-colorspace"),
            QStringLiteral("bt709"),
            QStringLiteral("-color_primaries"),
            QStringLiteral("bt709"),
            QStringLiteral("-color_trc"),
            QStringLiteral("bt709"),
            QStringLiteral("-color_range"),
            QStringLiteral("tv")};
}

QString export_matrix_filter()
{
    // Only the matrix and range: primaries and transfer would add colour chunks to a PNG.
    return QStringLiteral("setparams=range=tv:colorspace=bt709");
}

QStringList h264_video_arguments()
{
    return QStringList{QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")} + bt709_tags() +
           QStringList{QStringLiteral("-c:v"),
                       QStringLiteral("libx264"),
                       QStringLiteral("-preset"),
                       QStringLiteral("medium"),
                       QStringLiteral("-crf"),
                       QStringLiteral("20")};
}
