#include "media/reading/exif_date.h"
#include "tests/support/exif_pictures.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QFile>

namespace {

// The smallest JPEG start the walk needs: SOI, a JFIF APP0, and after the Exif the start of
// the picture data (SOS) with a byte of it.
QByteArray jpeg_start()
{
    return QByteArray::fromHex("ffd8"
                               "ffe000104a46494600010100000100010000"
                               "ffda000208"
                               "00");
}

QString shown(const std::optional<QDateTime> &taken)
{
    return taken ? taken->toString(u"yyyy-MM-dd HH:mm:ss"_s) : u"none"_s;
}

} // namespace

class ExifDateTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dateTakenFromTiff_data();
    void dateTakenFromTiff();
    void handWrittenBigEndianBlock();
    void cutShortBlockGivesNoDate();
    void brokenOffsetsStayInsideTheBlock_data();
    void brokenOffsetsStayInsideTheBlock();
    void exifSegmentFoundAmongJpegSegments_data();
    void exifSegmentFoundAmongJpegSegments();
    void dateReadFromFiles();
};

void ExifDateTest::dateTakenFromTiff_data()
{
    QTest::addColumn<bool>("big_endian");
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("date_time");
    QTest::addColumn<QString>("taken");

    for (const bool big : {false, true}) {
        const char *order = big ? "big-endian" : "little-endian";
        QTest::addRow("%s: DateTimeOriginal", order)
            << big << QByteArray("2021:07:04 18:30:05") << QByteArray() << u"2021-07-04 18:30:05"_s;
        QTest::addRow("%s: DateTimeOriginal before DateTime", order)
            << big << QByteArray("2019:01:02 03:04:05") << QByteArray("2024:12:31 23:59:59")
            << u"2019-01-02 03:04:05"_s;
        QTest::addRow("%s: DateTime alone", order)
            << big << QByteArray() << QByteArray("2024:12:31 23:59:59") << u"2024-12-31 23:59:59"_s;
        QTest::addRow("%s: neither", order) << big << QByteArray() << QByteArray() << u"none"_s;
    }
    QTest::newRow("an unset original falls back on DateTime")
        << false << QByteArray("0000:00:00 00:00:00") << QByteArray("2020:02:29 12:00:00")
        << u"2020-02-29 12:00:00"_s;
    QTest::newRow("blanks are no date")
        << false << QByteArray("                   ") << QByteArray() << u"none"_s;
    QTest::newRow("hyphens in the date")
        << false << QByteArray("2022-03-04 05:06:07") << QByteArray() << u"2022-03-04 05:06:07"_s;
    QTest::newRow("no thirteenth month")
        << true << QByteArray("2022:13:01 00:00:00") << QByteArray() << u"none"_s;
    QTest::newRow("no 25th hour") << true << QByteArray("2022:01:01 25:00:00") << QByteArray()
                                  << u"none"_s;
    QTest::newRow("no 29 February in 2021")
        << false << QByteArray("2021:02:29 10:00:00") << QByteArray() << u"none"_s;
}

void ExifDateTest::dateTakenFromTiff()
{
    QFETCH(bool, big_endian);
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, date_time);
    QFETCH(QString, taken);
    const QByteArray tiff = exif_tiff({big_endian, original, date_time, 6});
    QCOMPARE(shown(tiff_date_taken(tiff)), taken);
    // The same block inside a JPEG, and as a JPEG file's first bytes.
    const QByteArray jpeg = jpeg_with_exif(jpeg_start(), tiff);
    QCOMPARE(shown(date_taken_in(jpeg)), taken);
    QCOMPARE(jpeg_exif_block(jpeg).value_or(QByteArrayView()), QByteArrayView(tiff));
}

void ExifDateTest::handWrittenBigEndianBlock()
{
    // "MM", 42, first IFD at 8: one entry, the Exif IFD (0x8769, LONG) at 26; it has one
    // entry, DateTimeOriginal (0x9003, ASCII, 20) at 44.
    const QByteArray tiff = QByteArray::fromHex("4d4d002a00000008"
                                                "0001"
                                                "87690004000000010000001a"
                                                "00000000"
                                                "0001"
                                                "90030002000000140000002c"
                                                "00000000") +
                            QByteArray("2018:08:09 10:11:12", 20);
    QCOMPARE(shown(tiff_date_taken(tiff)), u"2018-08-09 10:11:12"_s);
}

void ExifDateTest::cutShortBlockGivesNoDate()
{
    // The two texts come last, DateTime's then DateTimeOriginal's, 20 bytes each; 19 of them
    // make a date.
    const QByteArray whole = exif_tiff({false, "2021:07:04 18:30:05", "2020:01:01 00:00:00", 1});
    const qsizetype original_read = whole.size() - 20 + 19;
    const qsizetype date_time_read = whole.size() - 40 + 19;
    const QByteArray jpeg = jpeg_with_exif(QByteArray::fromHex("ffd8"), whole);
    const qsizetype tiff_in_jpeg = jpeg.size() - whole.size();
    for (qsizetype size = 0; size <= whole.size(); ++size) {
        const QString expected = size >= original_read    ? u"2021-07-04 18:30:05"_s
                                 : size >= date_time_read ? u"2020-01-01 00:00:00"_s
                                                          : u"none"_s;
        // Copied, so that a read past the end is one past an allocation.
        QCOMPARE(shown(tiff_date_taken(QByteArray(whole.constData(), size))), expected);
        QCOMPARE(shown(date_taken_in(QByteArray(jpeg.constData(), tiff_in_jpeg + size))), expected);
    }
}

void ExifDateTest::brokenOffsetsStayInsideTheBlock_data()
{
    QTest::addColumn<QByteArray>("tiff");

    const QByteArray header = QByteArray::fromHex("49492a00");
    QTest::newRow("first IFD far past the end") << header + QByteArray::fromHex("ffffff7f");
    QTest::newRow("first IFD at the last byte") << header + QByteArray::fromHex("08000000") + "x";
    QTest::newRow("more entries than bytes")
        << header + QByteArray::fromHex("08000000ffff6987040001000000");
    QTest::newRow("Exif IFD far past the end")
        << header + QByteArray::fromHex("08000000010069870400010000"
                                        "00ffffff7f00000000");
    QTest::newRow("date text far past the end")
        << header + QByteArray::fromHex("080000000100320102001400"
                                        "0000f0ffffff00000000");
    QTest::newRow("date text at the end") << header + QByteArray::fromHex("080000000100320102001400"
                                                                          "00001a00000000000000");
    QTest::newRow("the Exif IFD is the first IFD again")
        << header + QByteArray::fromHex("080000000100698704000100"
                                        "00000800000000000000");
    QTest::newRow("no byte order") << QByteArray::fromHex("4949002a08000000");
    QTest::newRow("empty") << QByteArray();
}

void ExifDateTest::brokenOffsetsStayInsideTheBlock()
{
    QFETCH(QByteArray, tiff);
    QCOMPARE(shown(tiff_date_taken(QByteArray(tiff.constData(), tiff.size()))), u"none"_s);
}

void ExifDateTest::exifSegmentFoundAmongJpegSegments_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QString>("taken");

    const QByteArray tiff = exif_tiff({true, "2023:05:06 07:08:09", {}, 0});
    const QByteArray exif = jpeg_with_exif(QByteArray::fromHex("ffd8"), tiff).mid(2);
    const QByteArray soi = QByteArray::fromHex("ffd8");
    const QByteArray app0 = QByteArray::fromHex("ffe000104a46494600010100000100010000");
    const QByteArray xmp = QByteArray::fromHex("ffe1000a") + QByteArray("http://", 8);
    const QByteArray sos = QByteArray::fromHex("ffda00020800");
    QTest::newRow("after JFIF") << soi + app0 + exif + sos << u"2023-05-06 07:08:09"_s;
    QTest::newRow("after another APP1") << soi + xmp + exif + sos << u"2023-05-06 07:08:09"_s;
    QTest::newRow("after fill bytes")
        << soi + QByteArray::fromHex("ffff") + exif + sos << u"2023-05-06 07:08:09"_s;
    QTest::newRow("after the picture data begins") << soi + app0 + sos + exif << u"none"_s;
    QTest::newRow("a segment longer than the file")
        << soi + QByteArray::fromHex("ffe0ffff0000") + exif << u"none"_s;
    QTest::newRow("a segment shorter than its length field")
        << soi + QByteArray::fromHex("ffe00001") + exif << u"none"_s;
    QTest::newRow("cut inside the Exif") << soi + app0 + exif.left(exif.size() - 5) << u"none"_s;
    QTest::newRow("no JPEG") << app0 + exif << u"none"_s;
}

void ExifDateTest::exifSegmentFoundAmongJpegSegments()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QString, taken);
    QCOMPARE(shown(date_taken_in(QByteArray(jpeg.constData(), jpeg.size()))), taken);
    TestWorld world;
    QCOMPARE(shown(read_date_taken(world.file(u"picture.jpg"_s, jpeg))), taken);
}

void ExifDateTest::dateReadFromFiles()
{
    TestWorld world;
    const QByteArray tiff = exif_tiff({false, "2001:02:03 04:05:06", {}, 0});
    QCOMPARE(shown(read_date_taken(world.file(u"scan.tif"_s, tiff))), u"2001-02-03 04:05:06"_s);
    // Far past its Exif a JPEG's bytes are never read: a huge segment after it changes nothing.
    QByteArray jpeg = jpeg_with_exif(jpeg_start(), tiff);
    jpeg.insert(jpeg.size() - 6, QByteArray::fromHex("ffe2ffff") + QByteArray(0xfffd, 'z'));
    QCOMPARE(shown(read_date_taken(world.file(u"photo.jpg"_s, jpeg))), u"2001-02-03 04:05:06"_s);
    QCOMPARE(shown(read_date_taken(world.file(u"plain.png"_s, "\x89PNG\r\n\x1a\n"))), u"none"_s);
    QCOMPARE(shown(read_date_taken(world.path(u"gone.jpg"_s))), u"none"_s);
}

TAVIMO_ENGINE_TEST_MAIN(ExifDateTest)
#include "exif_date_test.moc"
