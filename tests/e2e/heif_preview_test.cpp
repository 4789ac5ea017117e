#include "media/reading/heif_preview.h"
#include "pictures/picture_thumbnail.h"
#include "tests/support/colour_probe.h"
#include "tests/support/heif_sources.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QFile>
#include <QImage>

// The picture list's thumbnail of a HEIF picture: the decoder, run and waited for, writes a
// PPM that Qt reads, from the stored thumbnail when that is large enough.

class HeifPreviewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void previewComesFromTheSmallestLargeEnoughPicture_data();
    void previewComesFromTheSmallestLargeEnoughPicture();
    void turnedPictureIsTurned();
    void brokenPictureIsToldAndLeavesNoFile();
    void listThumbnailIsSmallAndUpright();

private:
    TestWorld m_world;
    QString m_heic;
};

void HeifPreviewTest::initTestCase()
{
    QVERIFY2(!installed_tool(u"heif-enc"_s).isEmpty(),
             "heif-enc is missing: run scripts/install-deps.sh");
    const QString png = m_world.path(u"pattern.png"_s);
    make_pattern_png(png);
    m_heic = m_world.path(u"pattern.heic"_s);
    // With a stored thumbnail of 16 pixels on its longer side.
    make_heic(png, m_heic, 16);
}

void HeifPreviewTest::previewComesFromTheSmallestLargeEnoughPicture_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("decoded");

    QTest::newRow("the stored thumbnail is enough") << 16 << QSize(16, 8);
    QTest::newRow("smaller than the stored thumbnail") << 4 << QSize(16, 8);
    QTest::newRow("larger: the picture itself") << 17 << QSize(PATTERN_WIDTH, PATTERN_HEIGHT);
}

void HeifPreviewTest::previewComesFromTheSmallestLargeEnoughPicture()
{
    QFETCH(int, size);
    QFETCH(QSize, decoded);
    const QString output = m_world.path(u"preview.ppm"_s);
    QCOMPARE(decode_heif_picture_to(m_heic, output, size), QString());
    const QImage preview(output);
    QCOMPARE(preview.size(), decoded);
    // Its left half is the pattern's left colour, its right half the right one.
    const QRgb left = preview.pixel(preview.width() / 4, preview.height() * 3 / 4);
    const QRgb right = preview.pixel(preview.width() * 3 / 4, preview.height() / 2);
    // A thumbnail of 16×8 pixels shares its colour samples between both halves near the middle.
    QVERIFY2(channel_distance(left, PATTERN_LEFT) <= 12 &&
                 channel_distance(right, PATTERN_RIGHT) <= 12,
             qPrintable(u"left %1, right %2"_s.arg(left, 0, 16).arg(right, 0, 16)));
}

void HeifPreviewTest::turnedPictureIsTurned()
{
    const QString avif = m_world.path(u"turned.avif"_s);
    make_avif(m_world.path(u"pattern.png"_s), avif, {u"--irot"_s, u"1"_s});
    const QString output = m_world.path(u"turned.ppm"_s);
    QCOMPARE(decode_heif_picture_to(avif, output, 1000), QString());
    QCOMPARE(QImage(output).size(), QSize(PATTERN_HEIGHT, PATTERN_WIDTH));
}

void HeifPreviewTest::brokenPictureIsToldAndLeavesNoFile()
{
    const QString broken = m_world.file(u"broken.heic"_s,
                                        QByteArray("\0\0\0\x18"
                                                   "ftypheic\0\0\0\0mif1heic",
                                                   24) +
                                            QByteArray(100, 'z'));
    const QString output = m_world.path(u"broken.ppm"_s);
    const QString failure = decode_heif_picture_to(broken, output, 64);
    QVERIFY(!failure.isEmpty());
    QVERIFY(!QFile::exists(output));
}

void HeifPreviewTest::listThumbnailIsSmallAndUpright()
{
    // Turned a quarter anticlockwise: the pattern stands, its left half now at the bottom.
    const QString avif = m_world.path(u"standing.avif"_s);
    make_avif(m_world.path(u"pattern.png"_s), avif, {u"--irot"_s, u"1"_s});
    const QImage thumbnail = read_picture_thumbnail(avif, QSize(48, 36));
    QCOMPARE(thumbnail.size(), QSize(18, 36));
    const QRgb top = thumbnail.pixel(thumbnail.width() * 3 / 4, thumbnail.height() / 4);
    const QRgb bottom = thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() * 3 / 4);
    QVERIFY2(channel_distance(bottom, PATTERN_LEFT) <= 12 &&
                 channel_distance(top, PATTERN_RIGHT) <= 12,
             qPrintable(u"top %1, bottom %2"_s.arg(top, 0, 16).arg(bottom, 0, 16)));
    // An unreadable HEIF picture gives no thumbnail and no box.
    const QString broken = m_world.file(u"broken2.heic"_s,
                                        QByteArray("\0\0\0\x18"
                                                   "ftypheic\0\0\0\0mif1heic",
                                                   24));
    QVERIFY(read_picture_thumbnail(broken, QSize(48, 36)).isNull());
}

TAVIMO_ENGINE_TEST_MAIN(HeifPreviewTest)
#include "heif_preview_test.moc"
