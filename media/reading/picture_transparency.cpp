#include "media/reading/picture_transparency.h"

#include <QFile>

namespace {

constexpr qint64 HEAD = qint64{64} * 1024;
const QByteArrayView PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);
// Colour types of a PNG's IHDR that hold an alpha channel: grey and colour with alpha.
constexpr quint8 GREY_ALPHA = 4;
constexpr quint8 COLOUR_ALPHA = 6;
constexpr quint8 WEBP_ALPHA_FLAG = 0x10;

quint32 big_endian_at(QByteArrayView bytes, qsizetype at)
{
    quint32 value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<quint8>(bytes[i]);
    return value;
}

bool png_is_transparent(QByteArrayView png)
{
    // Chunks: length, type, data, CRC. IHDR comes first; tRNS, when there is one, before IDAT.
    for (qsizetype at = PNG_SIGNATURE.size(); at + 8 <= png.size();) {
        const quint32 length = big_endian_at(png, at);
        const QByteArrayView type = png.sliced(at + 4, 4);
        if (type == "IHDR") {
            if (length < 13 || at + 8 + 10 > png.size())
                return false;
            const auto colour_type = static_cast<quint8>(png[at + 8 + 9]);
            if (colour_type == GREY_ALPHA || colour_type == COLOUR_ALPHA)
                return true;
        } else if (type == "tRNS") {
            return true;
        } else if (type == "IDAT") {
            return false;
        }
        if (length > static_cast<quint32>(png.size() - at - 12))
            return false;
        at += 12 + static_cast<qsizetype>(length);
    }
    return false;
}

bool webp_is_transparent(QByteArrayView webp)
{
    // The first chunk follows the RIFF header: VP8X carries a flag for alpha, VP8L a bit of
    // its header; plain VP8 has no alpha.
    if (webp.size() < 25)
        return false;
    const QByteArrayView chunk = webp.sliced(12, 4);
    if (chunk == "VP8X")
        return (static_cast<quint8>(webp[20]) & WEBP_ALPHA_FLAG) != 0;
    if (chunk == "VP8L" && static_cast<quint8>(webp[20]) == 0x2f)
        return (static_cast<quint8>(webp[24]) & 0x10) != 0;
    return false;
}

} // namespace

Transparency transparency_in(QByteArrayView head)
{
    const bool png = head.startsWith(PNG_SIGNATURE) && png_is_transparent(head);
    const bool webp = head.size() >= 12 && head.first(4) == "RIFF" && head.sliced(8, 4) == "WEBP" &&
                      webp_is_transparent(head);
    return png || webp ? Transparency::Transparent : Transparency::Opaque;
}

Transparency picture_transparency(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Transparency::Opaque;
    return transparency_in(file.read(HEAD));
}
