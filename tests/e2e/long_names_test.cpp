#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QFileInfo>

// A video with a name near the file system's limit of 255 bytes still exports: the stem of
// the outputs is cut at a character boundary so that every name fits.

class LongNamesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void longVideoNameExportsWithACutStem_data();
    void longVideoNameExportsWithACutStem();
};

void LongNamesTest::initTestCase()
{
    if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
        QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
}

void LongNamesTest::longVideoNameExportsWithACutStem_data()
{
    QTest::addColumn<QString>("stem"); // of a video name of 250 bytes with ".mp4"

    QTest::newRow("one-byte letters") << QString(246, u'v');
    QTest::newRow("two-byte letters") << QString(123, u'é');
    QTest::newRow("three-byte letters") << QString(82, u'語');
}

void LongNamesTest::longVideoNameExportsWithACutStem()
{
    QFETCH(QString, stem);
    QCOMPARE((stem + u".mp4"_s).toUtf8().size(), 250);
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    const QString video = window.world.path(u"media/"_s + stem + u".mp4"_s);
    make_clip(video);
    make_colour_picture(window.picture, qRgb(255, 255, 255));
    window.app.video_path.set(video);
    window.app.thumbnail_path.set(window.picture);
    // The longest suffix of all, "_shorts_reels_9x16_thumbnail.jpg".
    window.app.export_format(u"9x16"_s);
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
    QCOMPARE(window.desktop->entries(u"information: "_s).size(), 1);
    const QStringList names = QDir(window.out).entryList(QDir::Files, QDir::Name);
    QCOMPARE(names.size(), 2);
    const QString cut = names[0].chopped(QStringLiteral("_shorts_reels_9x16.mp4").size());
    QCOMPARE(names[0], cut + u"_shorts_reels_9x16.mp4"_s);
    QCOMPARE(names[1], cut + u"_shorts_reels_9x16_thumbnail.jpg"_s);
    QVERIFY2(stem.startsWith(cut) && cut.size() < stem.size(), qPrintable(cut));
    for (const QString &name : names)
        QVERIFY2(name.toUtf8().size() <= 255, qPrintable(name));
    QCOMPARE(probe_video_stream(window.out + u'/' + names[0]).size, QSize(1080, 1920));
    QCOMPARE(probe_video_stream(window.out + u'/' + names[1]).size, QSize(1080, 1920));
}

TAVIMO_WINDOW_TEST_MAIN(LongNamesTest)
#include "long_names_test.moc"
