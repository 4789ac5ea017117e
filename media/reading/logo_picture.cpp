#include "media/reading/logo_picture.h"

#include "media/reading/heif_picture.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 HEAD = 16;

bool is_png(const QByteArray &head)
{
    return head.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8));
}

bool is_jpeg(const QByteArray &head)
{
    return head.startsWith(QByteArrayView("\xff\xd8\xff", 3));
}

bool is_webp(const QByteArray &head)
{
    return head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
}

} // namespace

std::optional<QString> logo_problem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("The logo was not found: %1").arg(path);
    if (!info.isFile())
        return QStringLiteral("The logo is not a file: %1").arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The logo cannot be read: %1").arg(path);
    const QByteArray head = file.read(HEAD);
    // A HEIC or AVIF one is decoded by the program's own decoder before FFmpeg reads it.
    if (is_png(head) || is_jpeg(head) || is_webp(head) || is_heif_picture(path))
        return std::nullopt;
    return QStringLiteral("The logo is not a PNG, JPEG, WebP, HEIC or AVIF picture: %1").arg(path);
}
