#include "media/reading/picture_transparency.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

Q_DECLARE_METATYPE(Transparency)

namespace {

QByteArray big_endian(quint32 value)
{
    return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    return big_endian(static_cast<quint32>(data.size())) + QByteArray(type, 4) + data +
           QByteArray(4, '\0'); // the CRC, which is not read
}

// A PNG's start: its signature, an IHDR of `colour_type` at 8 bits, then `chunks`.
QByteArray png(int colour_type, const QByteArray &chunks = {})
{
    const QByteArray header = big_endian(64) + big_endian(48) + QByteArray(1, 8) +
                              QByteArray(1, static_cast<char>(colour_type)) + QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunks;
}

QByteArray webp(const char *chunk_type, const QByteArray &start)
{
    return QByteArray("RIFF\x40\0\0\0WEBP", 12) + QByteArray(chunk_type, 4) +
           QByteArray("\x20\0\0\0", 4) + start + QByteArray(16, '\0');
}

} // namespace

class PictureTransparencyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void transparencyIsReadFromThePicturesStart_data();
    void transparencyIsReadFromThePicturesStart();
};

void PictureTransparencyTest::transparencyIsReadFromThePicturesStart_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<Transparency>("transparency");

    const QByteArray idat = chunk("IDAT", "pixels");
    const QByteArray trns = chunk("tRNS", QByteArray(6, '\xff'));
    const auto T = Transparency::Transparent;
    const auto O = Transparency::Opaque;
    QTest::newRow("PNG of colour") << png(2, idat) << O;
    QTest::newRow("PNG of grey") << png(0, idat) << O;
    QTest::newRow("PNG of colour and alpha") << png(6, idat) << T;
    QTest::newRow("PNG of grey and alpha") << png(4, idat) << T;
    QTest::newRow("PNG of colour, a transparent colour")
        << png(2, chunk("gAMA", "abcd") + trns + idat) << T;
    QTest::newRow("PNG palette with alpha")
        << png(3, chunk("PLTE", QByteArray(6, 'p')) + trns + idat) << T;
    QTest::newRow("tRNS after the picture data counts for nothing") << png(2, idat + trns) << O;
    QTest::newRow("PNG cut inside its IHDR") << png(6).left(20) << O;
    QTest::newRow("a chunk longer than the bytes")
        << png(2, big_endian(0xfffffff0) + "zzzz") + trns << O;
    QTest::newRow("WebP with the alpha flag") << webp("VP8X", QByteArray("\x10\0\0\0", 4)) << T;
    QTest::newRow("WebP extended, no alpha") << webp("VP8X", QByteArray("\x08\0\0\0", 4)) << O;
    QTest::newRow("lossless WebP using alpha")
        << webp("VP8L", QByteArray("\x2f\x3f\xc0\x0f\x10", 5)) << T;
    QTest::newRow("lossless WebP without alpha")
        << webp("VP8L", QByteArray("\x2f\x3f\xc0\x0f\x00", 5)) << O;
    QTest::newRow("lossy WebP") << webp("VP8 ", QByteArray("\x10\0\0\0", 4)) << O;
    QTest::newRow("JPEG") << QByteArray::fromHex("ffd8ffe000104a464946") << O;
    QTest::newRow("nothing") << QByteArray() << O;
}

void PictureTransparencyTest::transparencyIsReadFromThePicturesStart()
{
    QFETCH(QByteArray, head);
    QFETCH(Transparency, transparency);
    // Copied, so that a read past the end is one past an allocation.
    QCOMPARE(transparency_in(QByteArray(head.constData(), head.size())), transparency);
    TestWorld world;
    QCOMPARE(picture_transparency(world.file(u"picture"_s, head)), transparency);
}

TAVIMO_ENGINE_TEST_MAIN(PictureTransparencyTest)
#include "picture_transparency_test.moc"
