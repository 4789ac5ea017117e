#include "media/reading/heif_exif.h"

#include <QList>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace {

// Top-level boxes looked at for the 'meta' box; it follows 'ftyp' in a HEIF file.
constexpr int MOST_TOP_BOXES = 64;
constexpr qint64 BOX_HEADER = 8;
constexpr qint64 LARGE_BOX_HEADER = 16;

// Big-endian numbers and boxes read from bytes in memory, never past their end.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes)
        : m_bytes(bytes)
    {}

    qint64 at() const { return m_at; }
    qint64 left() const { return m_bytes.size() - m_at; }
    // A number of `width` bytes (0, 1, 2, 4 or 8; 0 reads as 0).
    std::optional<quint64> number(int width)
    {
        if (width < 0 || width > 8 || width > left())
            return std::nullopt;
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = value << 8 | static_cast<quint8>(m_bytes[m_at + i]);
        m_at += width;
        return value;
    }
    std::optional<QByteArrayView> bytes(qint64 length)
    {
        if (length < 0 || length > left())
            return std::nullopt;
        const QByteArrayView taken = m_bytes.sliced(m_at, length);
        m_at += length;
        return taken;
    }

private:
    QByteArrayView m_bytes;
    qint64 m_at = 0;
};

struct Box
{
    QByteArrayView type;
    QByteArrayView body; // after the header
};

// The boxes that tile `bytes`, up to the first that does not fit.
QList<Box> boxes_in(QByteArrayView bytes)
{
    QList<Box> found;
    Reader reader(bytes);
    while (reader.left() >= BOX_HEADER) {
        const qint64 start = reader.at();
        quint64 size = *reader.number(4);
        const QByteArrayView type = *reader.bytes(4);
        if (size == 1) {
            const std::optional<quint64> large = reader.number(8);
            if (!large)
                break;
            size = *large;
        } else if (size == 0) {
            size = static_cast<quint64>(bytes.size() - start);
        }
        const qint64 header = reader.at() - start;
        if (size < static_cast<quint64>(header) ||
            size - header > static_cast<quint64>(reader.left()))
            break;
        found.append({type, *reader.bytes(static_cast<qint64>(size) - header)});
    }
    return found;
}

std::optional<QByteArrayView> child(const QList<Box> &boxes, QByteArrayView type)
{
    for (const Box &box : boxes) {
        if (box.type == type)
            return box.body;
    }
    return std::nullopt;
}

// A full box's version, after which its flags are skipped.
std::optional<quint64> version_of(Reader &reader)
{
    const std::optional<quint64> version = reader.number(1);
    return version && reader.number(3) ? version : std::nullopt;
}

// The id of the first unprotected item of type 'Exif' that 'iinf' lists.
std::optional<quint64> exif_item_id(QByteArrayView iinf)
{
    Reader reader(iinf);
    const std::optional<quint64> version = version_of(reader);
    if (!version || !reader.number(*version == 0 ? 2 : 4))
        return std::nullopt;
    for (const Box &box : boxes_in(iinf.sliced(reader.at()))) {
        if (box.type != "infe")
            continue;
        Reader entry(box.body);
        const std::optional<quint64> entry_version = version_of(entry);
        // Before version 2 an entry has no type.
        if (!entry_version || *entry_version < 2)
            continue;
        const std::optional<quint64> id = entry.number(*entry_version == 2 ? 2 : 4);
        const std::optional<quint64> protection = entry.number(2);
        const std::optional<QByteArrayView> type = entry.bytes(4);
        if (id && protection == 0u && type && *type == "Exif")
            return id;
    }
    return std::nullopt;
}

struct Extent
{
    quint64 offset = 0;
    quint64 length = 0; // 0: to the end of the data
};

// Where an item's bytes are: in the file (`in_idat` false) or in the meta box's 'idat'.
struct ItemPlace
{
    bool in_idat = false;
    QList<Extent> extents{};
};

// The widths in bytes of the numbers of an 'iloc' entry: 0, 4 or 8 each.
struct FieldWidths
{
    int offset = 0;
    int length = 0;
    int base = 0;
    int index = 0;

    bool valid() const
    {
        const std::initializer_list<int> all{offset, length, base, index};
        return std::all_of(all.begin(), all.end(), [](int width) {
            return width == 0 || width == 4 || width == 8;
        });
    }
};

std::optional<quint64> add(quint64 a, quint64 b)
{
    return a > std::numeric_limits<quint64>::max() - b ? std::nullopt : std::optional(a + b);
}

// One item's entry of 'iloc' version `version`, read with the field widths given; nothing
// when it cannot be read or its data lies in another file or is built from other items.
std::optional<ItemPlace> place_of(Reader &reader, quint64 version, const FieldWidths &widths)
{
    quint64 method = 0;
    if (version >= 1) {
        const std::optional<quint64> flags = reader.number(2);
        if (!flags)
            return std::nullopt;
        method = *flags & 0xf;
    }
    const std::optional<quint64> reference = reader.number(2);
    const std::optional<quint64> base = reader.number(widths.base);
    const std::optional<quint64> count = reader.number(2);
    if (!reference || *reference != 0 || !base || !count || method > 1)
        return std::nullopt;
    ItemPlace place{.in_idat = method == 1};
    for (quint64 i = 0; i < *count; ++i) {
        if (version >= 1 && !reader.number(widths.index))
            return std::nullopt;
        const std::optional<quint64> offset = reader.number(widths.offset);
        const std::optional<quint64> length = reader.number(widths.length);
        const std::optional<quint64> from = offset ? add(*base, *offset) : std::nullopt;
        if (!from || !length)
            return std::nullopt;
        place.extents.append({*from, *length});
    }
    return place;
}

// Where 'iloc' places item `id`.
std::optional<ItemPlace> item_place(QByteArrayView iloc, quint64 id)
{
    Reader reader(iloc);
    const std::optional<quint64> version = version_of(reader);
    const std::optional<quint64> sizes = reader.number(1);
    const std::optional<quint64> more = reader.number(1);
    if (!version || *version > 2 || !sizes || !more)
        return std::nullopt;
    const FieldWidths widths{static_cast<int>(*sizes >> 4),
                             static_cast<int>(*sizes & 0xf),
                             static_cast<int>(*more >> 4),
                             *version >= 1 ? static_cast<int>(*more & 0xf) : 0};
    if (!widths.valid())
        return std::nullopt;
    const std::optional<quint64> count = reader.number(*version < 2 ? 2 : 4);
    if (!count)
        return std::nullopt;
    for (quint64 i = 0; i < *count; ++i) {
        const std::optional<quint64> item = reader.number(*version < 2 ? 2 : 4);
        if (!item)
            return std::nullopt;
        std::optional<ItemPlace> place = place_of(reader, *version, widths);
        if (!place || *item == id)
            return place;
    }
    return std::nullopt;
}

// The item's bytes, its extents one after the other, at most HEIF_MOST_EXIF_BYTES; nothing
// when an extent lies outside its data, of `size` bytes read through `read`.
std::optional<QByteArray> item_bytes(const QList<Extent> &extents, qint64 size, const ReadAt &read)
{
    QByteArray bytes;
    for (const Extent &extent : extents) {
        const auto total = static_cast<quint64>(size);
        if (extent.offset > total || extent.length > total - extent.offset)
            return std::nullopt;
        const quint64 length = extent.length == 0 ? total - extent.offset : extent.length;
        const qint64 wanted =
            std::min<qint64>(static_cast<qint64>(length), HEIF_MOST_EXIF_BYTES - bytes.size());
        const QByteArray read_bytes = read(static_cast<qint64>(extent.offset), wanted);
        if (read_bytes.size() != wanted)
            return std::nullopt;
        bytes += read_bytes;
        if (bytes.size() >= HEIF_MOST_EXIF_BYTES)
            break;
    }
    return bytes;
}

const QByteArrayView EXIF_HEADER("Exif\0\0", 6);

// The TIFF structure of an Exif item: after the offset its first four bytes give (some
// writers leave "Exif\0\0" before it nonetheless).
std::optional<QByteArray> tiff_of(const QByteArray &item)
{
    Reader reader(item);
    const std::optional<quint64> offset = reader.number(4);
    if (!offset || *offset > static_cast<quint64>(reader.left()))
        return std::nullopt;
    QByteArray tiff = item.sliced(4 + static_cast<qint64>(*offset));
    if (tiff.startsWith(EXIF_HEADER))
        tiff.remove(0, EXIF_HEADER.size());
    return tiff;
}

// The 'meta' box's contents, found among the file's top-level boxes by their headers.
std::optional<QByteArray> meta_box(qint64 size, const ReadAt &read)
{
    qint64 at = 0;
    for (int box = 0; box < MOST_TOP_BOXES && size - at >= BOX_HEADER; ++box) {
        const QByteArray head = read(at, std::min(LARGE_BOX_HEADER, size - at));
        if (head.size() < BOX_HEADER)
            return std::nullopt;
        Reader reader(head);
        quint64 length = *reader.number(4);
        const QByteArrayView type = *reader.bytes(4);
        if (length == 1) {
            const std::optional<quint64> large = reader.number(8);
            if (!large)
                return std::nullopt;
            length = *large;
        } else if (length == 0) {
            length = static_cast<quint64>(size - at);
        }
        const qint64 header = reader.at();
        if (length < static_cast<quint64>(header) || length > static_cast<quint64>(size - at))
            return std::nullopt;
        if (type == "meta") {
            const qint64 body =
                std::min(static_cast<qint64>(length) - header, HEIF_MOST_META_BYTES);
            QByteArray bytes = read(at + header, body);
            return bytes.size() == body ? std::optional(bytes) : std::nullopt;
        }
        at += static_cast<qint64>(length);
    }
    return std::nullopt;
}

} // namespace

bool is_iso_media_file(QByteArrayView head)
{
    return head.size() >= BOX_HEADER && head.sliced(4, 4) == "ftyp";
}

std::optional<QByteArray> heif_exif_block(qint64 size, const ReadAt &read)
{
    const std::optional<QByteArray> meta = meta_box(size, read);
    if (!meta)
        return std::nullopt;
    Reader reader(*meta);
    if (!version_of(reader))
        return std::nullopt;
    const QList<Box> children = boxes_in(QByteArrayView(*meta).sliced(reader.at()));
    const std::optional<QByteArrayView> iinf = child(children, "iinf");
    const std::optional<QByteArrayView> iloc = child(children, "iloc");
    const std::optional<quint64> id = iinf ? exif_item_id(*iinf) : std::nullopt;
    const std::optional<ItemPlace> place = id && iloc ? item_place(*iloc, *id) : std::nullopt;
    if (!place)
        return std::nullopt;
    std::optional<QByteArray> item;
    if (place->in_idat) {
        const QByteArrayView idat = child(children, "idat").value_or(QByteArrayView());
        item = item_bytes(place->extents, idat.size(), [idat](qint64 offset, qint64 length) {
            return idat.sliced(offset, length).toByteArray();
        });
    } else {
        item = item_bytes(place->extents, size, read);
    }
    return item ? tiff_of(*item) : std::nullopt;
}
