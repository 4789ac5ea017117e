#include "media/reading/logo_picture.h"

#include "tests/support/test_main.h"
#include "tests/support/test_world.h"
#include "tests/support/texts.h"

#include <QDir>

class LogoPictureTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void logoIsTakenOrRefusedByItsFile_data();
    void logoIsTakenOrRefusedByItsFile();
};

void LogoPictureTest::logoIsTakenOrRefusedByItsFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents"); // empty: nothing is written there
    QTest::addColumn<QString>("problem");     // "{path}" the logo's path as given; "" none

    QTest::newRow("a PNG") << u"a.png"_s << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                           << QString();
    QTest::newRow("a JPEG named otherwise")
        << u"logo.bin"_s << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF", 10) << QString();
    QTest::newRow("a WebP") << u"a.webp"_s << QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16) << QString();
    QTest::newRow("a HEIC, for the program's decoder") << u"phone.heic"_s
                                                       << QByteArray("\0\0\0\x18"
                                                                     "ftypheic\0\0\0\0mif1heic",
                                                                     24)
                                                       << QString();
    QTest::newRow("an AVIF") << u"mark.avif"_s
                             << QByteArray("\0\0\0\x1c"
                                           "ftypavif\0\0\0\0avifmif1miaf",
                                           28)
                             << QString();
    QTest::newRow("missing") << u"gone.png"_s << QByteArray()
                             << expected::LOGO_NOT_FOUND + u"{path}"_s;
    QTest::newRow("text named as a picture") << u"notes.png"_s << QByteArray("just some words")
                                             << expected::LOGO_NO_PICTURE + u"{path}"_s;
    QTest::newRow("a RIFF that is no WebP")
        << u"sound.webp"_s << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16)
        << expected::LOGO_NO_PICTURE + u"{path}"_s;
    QTest::newRow("an empty file")
        << u"empty.png"_s << QByteArray("", 0) << expected::LOGO_NO_PICTURE + u"{path}"_s;
}

void LogoPictureTest::logoIsTakenOrRefusedByItsFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, problem);
    TestWorld world;
    const bool written = !contents.isEmpty() || name == u"empty.png";
    const QString path = written ? world.file(name, contents) : world.path(name);
    const std::optional<QString> found = logo_problem(path);
    QCOMPARE(found.value_or(QString()), QString(problem).replace(u"{path}"_s, path));
}

TAVIMO_ENGINE_TEST_MAIN(LogoPictureTest)
#include "logo_picture_test.moc"
