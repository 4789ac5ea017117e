#include "tests/support/exif_pictures.h"

#include <QList>

namespace {

struct Entry
{
    quint16 tag;
    quint16 type;
    quint32 count;
    quint32 value; // the value itself (a SHORT in its first two bytes) or where it is
};

class Writer
{
public:
    explicit Writer(bool big_endian)
        : m_big(big_endian)
    {}

    void number(quint32 value, int width)
    {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (m_big ? width - 1 - i : i);
            bytes += static_cast<char>((value >> shift) & 0xff);
        }
    }
    void entry(const Entry &entry)
    {
        number(entry.tag, 2);
        number(entry.type, 2);
        number(entry.count, 4);
        if (entry.type == 3) { // a SHORT sits in the first two of the four bytes
            number(entry.value, 2);
            number(0, 2);
        } else {
            number(entry.value, 4);
        }
    }
    void ifd(const QList<Entry> &entries)
    {
        number(static_cast<quint32>(entries.size()), 2);
        for (const Entry &each : entries)
            entry(each);
        number(0, 4);
    }

    QByteArray bytes;

private:
    bool m_big;
};

constexpr quint32 ifd_size(qsizetype entries)
{
    return static_cast<quint32>(2 + 12 * entries + 4);
}

} // namespace

QByteArray exif_tiff(const ExifTags &tags)
{
    Writer writer(tags.big_endian);
    writer.bytes = tags.big_endian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
    writer.number(8, 4);
    const bool has_original = !tags.date_time_original.isEmpty();
    const qsizetype first_entries =
        (tags.orientation ? 1 : 0) + (tags.date_time.isEmpty() ? 0 : 1) + (has_original ? 1 : 0);
    const quint32 exif_at = 8 + ifd_size(first_entries);
    quint32 texts_at = exif_at + (has_original ? ifd_size(1) : 0);
    QList<Entry> first;
    QByteArray texts;
    if (tags.orientation)
        first << Entry{0x0112, 3, 1, static_cast<quint32>(tags.orientation)};
    if (!tags.date_time.isEmpty()) {
        first << Entry{0x0132, 2, 20, texts_at};
        texts += tags.date_time + '\0';
    }
    if (has_original)
        first << Entry{0x8769, 4, 1, exif_at};
    writer.ifd(first);
    if (has_original)
        writer.ifd({Entry{0x9003, 2, 20, texts_at + static_cast<quint32>(texts.size())}});
    texts += tags.date_time_original + (has_original ? QByteArray(1, '\0') : QByteArray());
    return writer.bytes + texts;
}

QByteArray jpeg_with_exif(const QByteArray &jpeg, const QByteArray &tiff)
{
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const auto length = static_cast<int>(body.size() + 2);
    QByteArray segment("\xff\xe1");
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xff);
    return jpeg.left(2) + segment + body + jpeg.mid(2);
}
