#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_window.h"

#include <QDir>

// A video without a picture and music without sound are reported as such, and nothing is
// left that would look like a result.

namespace {

const QString RUNNING = u"status: "_s + expected::EXPORT_RUNNING;
const QString FAILED = u"status: "_s + expected::EXPORT_FAILED;

QStringList out_entries(const TestWindow &window)
{
    return QDir(window.out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class MissingStreamsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void videoWithoutPictureIsReported_data();
    void videoWithoutPictureIsReported();
    void musicWithoutSoundIsReported_data();
    void musicWithoutSoundIsReported();
};

void MissingStreamsTest::initTestCase()
{
    if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
        QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
}

void MissingStreamsTest::videoWithoutPictureIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cover"); // an MP3 with a cover picture, else sound alone
    QTest::addColumn<bool>("all_formats");

    QTest::newRow("sound-only mp4") << u"sound only.mp4"_s << false << false;
    // The cover is a picture stream, but no video: it must not be exported as one.
    QTest::newRow("mp3 with a cover picture") << u"song.mp3"_s << true << false;
    QTest::newRow("sound-only mp4, all formats") << u"sound only.mp4"_s << false << true;
}

void MissingStreamsTest::videoWithoutPictureIsReported()
{
    QFETCH(QString, name);
    QFETCH(bool, cover);
    QFETCH(bool, all_formats);
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    const QString video = window.world.path(u"media/"_s + name);
    cover ? make_mp3_with_cover(video) : make_sound_only_clip(video);
    QVERIFY(!stream_summary(video).filter(u"audio:"_s).isEmpty());
    window.app.video_path.set(video);
    if (all_formats)
        window.app.export_all_formats();
    else
        window.app.export_format(u"16x9"_s);
    QVERIFY(jobs_end(window.app));

    QCOMPARE(
        window.desktop->journal,
        (QStringList{RUNNING, u"error: The chosen video has no picture:\n"_s + video, FAILED}));
    QCOMPARE(out_entries(window), QStringList());
}

void MissingStreamsTest::musicWithoutSoundIsReported_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("WAV without a single sample") << u"empty.wav"_s;
    QTest::newRow("m4a that holds only a picture") << u"picture.m4a"_s;
}

void MissingStreamsTest::musicWithoutSoundIsReported()
{
    QFETCH(QString, name);
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    window.choose_picture_files(
        make_colour_pictures(window.world.path(u"pics"_s), distinct_colours(2)));
    const QString music = window.world.path(u"music/"_s + name);
    name.endsWith(u".wav"_s) ? make_empty_wav(music) : make_picture_only_m4a(music);
    window.app.audio_path.set(music);
    window.app.make_slideshow();
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s),
             QStringList{u"The music file holds no sound:\n"_s + music});
    QCOMPARE(window.app.status.get(), expected::EXPORT_FAILED);
    QCOMPARE(out_entries(window), QStringList());
    QCOMPARE(window.temporary_leftovers(), QStringList());
}

TAVIMO_WINDOW_TEST_MAIN(MissingStreamsTest)
#include "missing_streams_test.moc"
