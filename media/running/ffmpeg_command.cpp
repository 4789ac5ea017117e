#include "media/running/ffmpeg_command.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The endings FFmpeg's picture-sequence reader claims (FFmpeg 5.1's list and later additions).
const QStringList PICTURE_ENDINGS = {
    QStringLiteral("jpeg"),     QStringLiteral("jpg"),      QStringLiteral("jps"),
    QStringLiteral("mpo"),      QStringLiteral("ljpg"),     QStringLiteral("jls"),
    QStringLiteral("png"),      QStringLiteral("pns"),      QStringLiteral("mng"),
    QStringLiteral("ppm"),      QStringLiteral("pnm"),      QStringLiteral("pgm"),
    QStringLiteral("pgmyuv"),   QStringLiteral("pbm"),      QStringLiteral("pam"),
    QStringLiteral("pix"),      QStringLiteral("dds"),      QStringLiteral("mpg1-img"),
    QStringLiteral("mpg2-img"), QStringLiteral("mpg4-img"), QStringLiteral("y"),
    QStringLiteral("raw"),      QStringLiteral("bmp"),      QStringLiteral("tga"),
    QStringLiteral("tiff"),     QStringLiteral("tif"),      QStringLiteral("sgi"),
    QStringLiteral("ptx"),      QStringLiteral("pcx"),      QStringLiteral("pic"),
    QStringLiteral("pct"),      QStringLiteral("pict"),     QStringLiteral("sun"),
    QStringLiteral("ras"),      QStringLiteral("rs"),       QStringLiteral("im1"),
    QStringLiteral("im8"),      QStringLiteral("im24"),     QStringLiteral("im32"),
    QStringLiteral("sunras"),   QStringLiteral("svg"),      QStringLiteral("svgz"),
    QStringLiteral("j2c"),      QStringLiteral("jp2"),      QStringLiteral("jpc"),
    QStringLiteral("j2k"),      QStringLiteral("dpx"),      QStringLiteral("exr"),
    QStringLiteral("yuv10"),    QStringLiteral("webp"),     QStringLiteral("xbm"),
    QStringLiteral("xpm"),      QStringLiteral("xface"),    QStringLiteral("xwd"),
    QStringLiteral("gif"),      QStringLiteral("jxl"),      QStringLiteral("qoi"),
    QStringLiteral("hdr"),      QStringLiteral("wbmp"),     QStringLiteral("img"),
    QStringLiteral("ximg"),     QStringLiteral("timg"),     QStringLiteral("vbn"),
};

} // namespace

QString ffmpeg_path_argument(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool has_picture_ending(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && PICTURE_ENDINGS.contains(path.mid(dot + 1).toLower());
}

QStringList picture_input(const QString &path)
{
    // The pipe reader reads one file by its content and never expands a name.
    return {QStringLiteral("-f"),
            QStringLiteral("image2pipe"),
            QStringLiteral("-i"),
            ffmpeg_path_argument(path)};
}

QStringList video_input(const QString &path)
{
    if (has_picture_ending(path))
        return picture_input(path);
    return {QStringLiteral("-i"), ffmpeg_path_argument(path)};
}

QStringList picture_output(const QString &output)
{
    return {QStringLiteral("-update"), QStringLiteral("1"), output};
}

QStringList ffmpeg_arguments(const QStringList &args)
{
    return QStringList{QStringLiteral("-y")} + args;
}

QString letterbox_filter(int width, int height)
{
    return QStringLiteral("scale=%1:%2:force_original_aspect_ratio=decrease,"
                          "pad=%1:%2:(ow-iw)/2:(oh-ih)/2:black,setsar=1")
        .arg(width)
        .arg(height);
}
