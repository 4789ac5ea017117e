#include "media/reading/exif_date.h"
#include "media/reading/heif_exif.h"
#include "tests/support/exif_pictures.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

namespace {

QByteArray big_endian(quint64 value, int width)
{
    QByteArray bytes;
    for (int i = width - 1; i >= 0; --i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

QByteArray box(const char *type, const QByteArray &body)
{
    return big_endian(8 + body.size(), 4) + QByteArray(type, 4) + body;
}

QByteArray full_box(const char *type, int version, const QByteArray &body)
{
    return box(type, big_endian(version, 1) + big_endian(0, 3) + body);
}

// How a HEIF file built byte by byte keeps its Exif item (item 2, after the picture, item 1).
struct Layout
{
    int version = 1;         // of 'iloc': 0, 1, 2 (2 with 32-bit ids and 'infe' version 3)
    bool in_idat = false;    // construction method 1: in the meta box's 'idat'
    int pieces = 1;          // the item cut into this many extents
    bool exif_header = true; // "Exif\0\0" before the TIFF, the offset field saying 6
    int width = 4;           // of every offset and length in 'iloc'
    int method = -1;         // a construction method written instead of the real one
    int reference = 0;       // the data reference: 0 is this file
    int protection = 0;      // of the Exif item's 'infe'
    QByteArray type = "Exif";
    quint64 moved = 0;       // added to the first extent's offset
    quint64 tiff_offset = 0; // added to the offset field
};

QByteArray exif_item(const QByteArray &tiff, const Layout &layout)
{
    const QByteArray header = layout.exif_header ? QByteArray("Exif\0\0", 6) : QByteArray();
    return big_endian(header.size() + layout.tiff_offset, 4) + header + tiff;
}

QByteArray item_info(const Layout &layout)
{
    const int entry_version = layout.version == 2 ? 3 : 2;
    const int id_width = entry_version == 3 ? 4 : 2;
    const auto entry = [&](int id, int protection, const QByteArray &type) {
        return full_box(
            "infe", entry_version, big_endian(id, id_width) + big_endian(protection, 2) + type);
    };
    const int count_width = layout.version == 2 ? 4 : 2;
    return full_box("iinf",
                    layout.version == 2 ? 1 : 0,
                    big_endian(2, count_width) + entry(1, 0, "hvc1") +
                        entry(2, layout.protection, layout.type));
}

// 'iloc' placing the picture's 4 bytes at `picture` and the Exif item's `length` bytes from
// `exif` on.
QByteArray item_locations(const Layout &layout, quint64 picture, quint64 exif, qint64 length)
{
    const int id_width = layout.version == 2 ? 4 : 2;
    const int w = layout.width;
    const auto item = [&](int id, int method, const QList<std::pair<quint64, quint64>> &extents) {
        QByteArray entry = big_endian(id, id_width);
        if (layout.version >= 1)
            entry += big_endian(method, 2);
        entry += big_endian(id == 2 ? layout.reference : 0, 2) + big_endian(extents.size(), 2);
        for (const auto &[offset, size] : extents)
            entry += big_endian(offset, w) + big_endian(size, w);
        return entry;
    };
    QList<std::pair<quint64, quint64>> pieces;
    const qint64 piece = length / layout.pieces;
    for (int i = 0; i < layout.pieces; ++i) {
        const qint64 size = i + 1 == layout.pieces ? length - piece * i : piece;
        pieces.append({exif + piece * i + (i == 0 ? layout.moved : 0), size});
    }
    const int method = layout.method >= 0 ? layout.method : layout.in_idat ? 1 : 0;
    return full_box("iloc",
                    layout.version,
                    big_endian(w << 4 | w, 1) + big_endian(0, 1) +
                        big_endian(2, layout.version == 2 ? 4 : 2) + item(1, 0, {{picture, 4}}) +
                        item(2, method, pieces));
}

// ftyp, meta (hdlr, iinf, iloc, idat when asked), mdat (the picture's bytes, the Exif item
// unless it is in idat).
QByteArray heif_file(const QByteArray &tiff, const Layout &layout = {})
{
    const QByteArray ftyp = box("ftyp", QByteArray("heic\0\0\0\0mif1heic", 16));
    const QByteArray item = exif_item(tiff, layout);
    const QByteArray hdlr = full_box("hdlr", 0, big_endian(0, 4) + "pict" + QByteArray(13, '\0'));
    const auto meta = [&](quint64 picture, quint64 exif) {
        QByteArray body =
            hdlr + item_info(layout) + item_locations(layout, picture, exif, item.size());
        if (layout.in_idat)
            body += box("idat", item);
        return full_box("meta", 0, body);
    };
    // Offsets have fixed widths: the meta box's size does not depend on them.
    const qint64 mdat = ftyp.size() + meta(0, 0).size();
    const quint64 picture = mdat + 8;
    const quint64 exif = layout.in_idat ? 0 : picture + 4;
    return ftyp + meta(picture, exif) +
           box("mdat", "pict" + (layout.in_idat ? QByteArray() : item));
}

QString shown(const std::optional<QDateTime> &taken)
{
    return taken ? taken->toString(u"yyyy-MM-dd HH:mm:ss"_s) : u"none"_s;
}

const QByteArray TIFF = exif_tiff({false, "2022:10:11 12:13:14", "2023:01:01 00:00:00", 0});
const QString TAKEN = u"2022-10-11 12:13:14"_s;

} // namespace

class HeifExifTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exifItemIsFoundWhereItsLocationSays_data();
    void exifItemIsFoundWhereItsLocationSays();
    void cutShortFileGivesNoDate();
    void oneBoxTooLargeForTheFileGivesNothing();
};

void HeifExifTest::exifItemIsFoundWhereItsLocationSays_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("taken");

    const auto with = [](auto change) {
        Layout layout;
        change(layout);
        return heif_file(TIFF, layout);
    };
    QTest::newRow("after the picture in mdat") << heif_file(TIFF) << TAKEN;
    QTest::newRow("iloc version 0") << with([](Layout &l) { l.version = 0; }) << TAKEN;
    QTest::newRow("iloc version 2, 32-bit ids") << with([](Layout &l) { l.version = 2; }) << TAKEN;
    QTest::newRow("in the meta box's idat") << with([](Layout &l) { l.in_idat = true; }) << TAKEN;
    QTest::newRow("in three extents") << with([](Layout &l) { l.pieces = 3; }) << TAKEN;
    QTest::newRow("TIFF right after the offset field")
        << with([](Layout &l) { l.exif_header = false; }) << TAKEN;
    QTest::newRow("64-bit offsets and lengths") << with([](Layout &l) { l.width = 8; }) << TAKEN;
    QTest::newRow("big-endian TIFF")
        << heif_file(exif_tiff({true, {}, "2019:05:06 07:08:09", 0})) << u"2019-05-06 07:08:09"_s;
    QTest::newRow("no date in the Exif") << heif_file(exif_tiff({false, {}, {}, 1})) << u"none"_s;

    QTest::newRow("no Exif item") << with([](Layout &l) { l.type = "mime"; }) << u"none"_s;
    QTest::newRow("a protected Exif item")
        << with([](Layout &l) { l.protection = 1; }) << u"none"_s;
    QTest::newRow("in another file") << with([](Layout &l) { l.reference = 1; }) << u"none"_s;
    QTest::newRow("built from other items") << with([](Layout &l) { l.method = 2; }) << u"none"_s;
    QTest::newRow("idat named but missing") << with([](Layout &l) { l.method = 1; }) << u"none"_s;
    QTest::newRow("offsets of 2 bytes") << with([](Layout &l) { l.width = 2; }) << u"none"_s;
    QTest::newRow("iloc version 3") << with([](Layout &l) { l.version = 3; }) << u"none"_s;
    QTest::newRow("an extent past the file's end")
        << with([](Layout &l) { l.moved = 1 << 20; }) << u"none"_s;
    QTest::newRow("an extent far past the end, 64-bit") << with([](Layout &l) {
        l.width = 8;
        l.moved = quint64{1} << 62;
    }) << u"none"_s;
    QTest::newRow("TIFF offset past the item")
        << with([](Layout &l) { l.tiff_offset = 1 << 20; }) << u"none"_s;
    QTest::newRow("TIFF offset of the largest number")
        << with([](Layout &l) { l.tiff_offset = 0xffffffff - 6; }) << u"none"_s;
    QTest::newRow("no ftyp first") << heif_file(TIFF).mid(24) << u"none"_s;
}

void HeifExifTest::exifItemIsFoundWhereItsLocationSays()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, taken);
    // Copied, so that a read past the end is one past an allocation.
    QCOMPARE(shown(date_taken_in(QByteArray(file.constData(), file.size()))), taken);
    TestWorld world;
    QCOMPARE(shown(read_date_taken(world.file(u"photo.heic"_s, file))), taken);
}

void HeifExifTest::cutShortFileGivesNoDate()
{
    // The Exif item ends the file: cut anywhere, its extent runs past the end.
    const QByteArray whole = heif_file(TIFF);
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const QByteArray cut(whole.constData(), size);
        QCOMPARE(shown(date_taken_in(cut)), u"none"_s);
    }
}

void HeifExifTest::oneBoxTooLargeForTheFileGivesNothing()
{
    // A meta box that claims more than the file holds is not read at all.
    QByteArray file = heif_file(TIFF);
    const qsizetype meta = file.indexOf("meta") - 4;
    file.replace(meta, 4, big_endian(0x7fffffff, 4));
    qint64 most = 0;
    const std::optional<QByteArray> block =
        heif_exif_block(file.size(), [&](qint64 offset, qint64 length) {
            most = std::max(most, length);
            return file.mid(offset, length);
        });
    QVERIFY(!block);
    QVERIFY(most <= 16);
}

TAVIMO_ENGINE_TEST_MAIN(HeifExifTest)
#include "heif_exif_test.moc"
