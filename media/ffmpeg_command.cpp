#include "media/ffmpeg_command.h"

#include <QDir>

QString ffmpeg_path_argument(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1Char('-')) && QDir::isRelativePath(native))
        return QDir::toNativeSeparators(QStringLiteral("./")) + native;
    return native;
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
