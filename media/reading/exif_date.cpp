#include "media/reading/exif_date.h"

#include "media/reading/heif_exif.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr quint16 DATE_TIME = 0x0132;
constexpr quint16 EXIF_IFD = 0x8769;
constexpr quint16 DATE_TIME_ORIGINAL = 0x9003;
constexpr quint16 TYPE_ASCII = 2;
constexpr quint16 TYPE_LONG = 4;
constexpr quint16 TYPE_IFD = 13;
constexpr qsizetype ENTRY_SIZE = 12;
constexpr qsizetype DATE_LENGTH = 19; // "YYYY:MM:DD HH:MM:SS"
constexpr qint64 OTHER_HEAD = qint64{64} * 1024;
// Segments a JPEG may have before its Exif; a real one has a handful.
constexpr int MOST_SEGMENTS = 64;

// Whole numbers of either byte order, read only inside the block.
class TiffBytes
{
public:
    TiffBytes(QByteArrayView bytes, bool little_endian)
        : m_bytes(bytes)
        , m_little(little_endian)
    {}

    std::optional<quint32> number(qint64 at, int width) const
    {
        if (at < 0 || at + width > m_bytes.size())
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < width; ++i) {
            const auto byte = static_cast<quint8>(m_bytes[at + (m_little ? width - 1 - i : i)]);
            value = value << 8 | byte;
        }
        return value;
    }
    std::optional<quint32> u16(qint64 at) const { return number(at, 2); }
    std::optional<quint32> u32(qint64 at) const { return number(at, 4); }
    QByteArrayView bytes(qint64 at, qint64 length) const
    {
        if (at < 0 || length < 0 || at + length > m_bytes.size())
            return {};
        return m_bytes.sliced(at, length);
    }

private:
    QByteArrayView m_bytes;
    bool m_little;
};

struct Entry
{
    quint32 type = 0;
    quint32 count = 0;
    qint64 value_at = 0; // where the entry's four value bytes are
};

std::optional<Entry> find_entry(const TiffBytes &tiff, qint64 ifd, quint16 tag)
{
    const std::optional<quint32> entries = tiff.u16(ifd);
    if (!entries)
        return std::nullopt;
    for (quint32 i = 0; i < *entries; ++i) {
        const qint64 at = ifd + 2 + ENTRY_SIZE * i;
        const std::optional<quint32> found = tiff.u16(at);
        const std::optional<quint32> type = tiff.u16(at + 2);
        const std::optional<quint32> count = tiff.u32(at + 4);
        if (!found || !type || !count || !tiff.u32(at + 8))
            return std::nullopt;
        if (*found == tag)
            return Entry{*type, *count, at + 8};
    }
    return std::nullopt;
}

// "YYYY:MM:DD HH:MM:SS"; some writers put hyphens in the date.
std::optional<QDateTime> parsed_date(QByteArrayView text)
{
    if (text.size() < DATE_LENGTH)
        return std::nullopt;
    const auto digits = [&](qsizetype at, qsizetype count) -> int {
        int value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const auto date_mark = [&](qsizetype at) { return text[at] == ':' || text[at] == '-'; };
    if (!date_mark(4) || !date_mark(7) || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
    const int hour = digits(11, 2);
    const int minute = digits(14, 2);
    const int second = digits(17, 2);
    if (!date.isValid() || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return QDateTime(date, QTime(hour, minute, second));
}

std::optional<QDateTime> date_of(const TiffBytes &tiff, qint64 ifd, quint16 tag)
{
    const std::optional<Entry> entry = find_entry(tiff, ifd, tag);
    if (!entry || entry->type != TYPE_ASCII || entry->count < DATE_LENGTH)
        return std::nullopt;
    // Twenty bytes do not fit in the entry: its value is where the text is.
    const std::optional<quint32> at = tiff.u32(entry->value_at);
    return at ? parsed_date(tiff.bytes(*at, DATE_LENGTH)) : std::nullopt;
}

std::optional<qint64> exif_ifd(const TiffBytes &tiff, qint64 first_ifd)
{
    const std::optional<Entry> entry = find_entry(tiff, first_ifd, EXIF_IFD);
    if (!entry || (entry->type != TYPE_LONG && entry->type != TYPE_IFD) || entry->count != 1)
        return std::nullopt;
    const std::optional<quint32> at = tiff.u32(entry->value_at);
    return at ? std::optional<qint64>(*at) : std::nullopt;
}

bool starts_with(QByteArrayView bytes, QByteArrayView start)
{
    return bytes.size() >= start.size() && bytes.first(start.size()) == start;
}

const QByteArrayView EXIF_HEADER("Exif\0\0", 6);

bool is_jpeg(QByteArrayView bytes)
{
    return starts_with(bytes, "\xff\xd8");
}

// Markers that stand alone, without a length: the restart markers, TEM, and the start.
bool stands_alone(quint8 marker)
{
    return marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7);
}

// The picture data (SOS) or the end (EOI): no Exif segment comes after them.
bool ends_headers(quint8 marker)
{
    return marker == 0xda || marker == 0xd9;
}

} // namespace

std::optional<QDateTime> tiff_date_taken(QByteArrayView tiff)
{
    bool little;
    if (starts_with(tiff, "II*\0"))
        little = true;
    else if (starts_with(tiff, QByteArrayView("MM\0*", 4)))
        little = false;
    else
        return std::nullopt;
    const TiffBytes bytes(tiff, little);
    const std::optional<quint32> first_ifd = bytes.u32(4);
    if (!first_ifd)
        return std::nullopt;
    if (const std::optional<qint64> exif = exif_ifd(bytes, *first_ifd)) {
        if (std::optional<QDateTime> taken = date_of(bytes, *exif, DATE_TIME_ORIGINAL))
            return taken;
    }
    return date_of(bytes, *first_ifd, DATE_TIME);
}

std::optional<QByteArrayView> jpeg_exif_block(QByteArrayView jpeg)
{
    if (!is_jpeg(jpeg))
        return std::nullopt;
    qsizetype at = 2;
    for (int segment = 0; segment < MOST_SEGMENTS; ++segment) {
        while (at + 1 < jpeg.size() && static_cast<quint8>(jpeg[at]) == 0xff &&
               static_cast<quint8>(jpeg[at + 1]) == 0xff)
            ++at; // fill bytes
        if (at + 1 >= jpeg.size() || static_cast<quint8>(jpeg[at]) != 0xff)
            return std::nullopt;
        const auto marker = static_cast<quint8>(jpeg[at + 1]);
        if (ends_headers(marker))
            return std::nullopt;
        if (stands_alone(marker)) {
            at += 2;
            continue;
        }
        if (at + 4 > jpeg.size())
            return std::nullopt;
        const qsizetype length =
            static_cast<quint8>(jpeg[at + 2]) << 8 | static_cast<quint8>(jpeg[at + 3]);
        if (length < 2)
            return std::nullopt;
        const qsizetype data = at + 4;
        const qsizetype end = std::min(at + 2 + length, jpeg.size());
        const QByteArrayView body = jpeg.sliced(data, end - data);
        if (marker == 0xe1 && starts_with(body, EXIF_HEADER))
            return body.sliced(EXIF_HEADER.size());
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<QDateTime> date_taken_in(QByteArrayView head)
{
    if (is_jpeg(head)) {
        const std::optional<QByteArrayView> block = jpeg_exif_block(head);
        return block ? tiff_date_taken(*block) : std::nullopt;
    }
    if (is_iso_media_file(head)) {
        const std::optional<QByteArray> block =
            heif_exif_block(head.size(), [head](qint64 offset, qint64 length) {
                return head.sliced(offset, std::min(length, head.size() - offset)).toByteArray();
            });
        return block ? tiff_date_taken(*block) : std::nullopt;
    }
    return tiff_date_taken(head);
}

namespace {

quint8 byte_at(const QByteArray &bytes, qsizetype at)
{
    return static_cast<quint8>(bytes[at]);
}

// The TIFF structure of a JPEG file's Exif segment, found by reading its segments' headers
// and skipping their bodies.
std::optional<QByteArray> file_exif_block(QFile &file)
{
    if (!file.seek(2))
        return std::nullopt;
    for (int segment = 0; segment < MOST_SEGMENTS; ++segment) {
        const QByteArray marker = file.read(2);
        if (marker.size() < 2 || byte_at(marker, 0) != 0xff)
            return std::nullopt;
        const quint8 kind = byte_at(marker, 1);
        if (kind == 0xff) { // a fill byte: the marker starts one later
            file.seek(file.pos() - 1);
            continue;
        }
        if (ends_headers(kind))
            return std::nullopt;
        if (stands_alone(kind))
            continue;
        const QByteArray size = file.read(2);
        if (size.size() < 2)
            return std::nullopt;
        const qint64 length = byte_at(size, 0) << 8 | byte_at(size, 1);
        if (length < 2)
            return std::nullopt;
        if (kind == 0xe1) {
            const QByteArray body = file.read(length - 2);
            if (starts_with(body, EXIF_HEADER))
                return body.mid(EXIF_HEADER.size());
        } else if (!file.seek(file.pos() + length - 2)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QDateTime> read_date_taken(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray start = file.peek(8);
    if (is_jpeg(start)) {
        const std::optional<QByteArray> block = file_exif_block(file);
        return block ? tiff_date_taken(*block) : std::nullopt;
    }
    if (is_iso_media_file(start)) {
        // The Exif item may lie anywhere in the file, after the pictures too.
        const std::optional<QByteArray> block =
            heif_exif_block(file.size(), [&file](qint64 offset, qint64 length) {
                return file.seek(offset) ? file.read(length) : QByteArray();
            });
        return block ? tiff_date_taken(*block) : std::nullopt;
    }
    return date_taken_in(file.read(OTHER_HEAD));
}
