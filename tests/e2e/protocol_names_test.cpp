#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_window.h"

#include <QFile>

// A relative path such as "rtp:clip.mp4" names a file in the current folder, not a network
// protocol: FFmpeg is given the absolute path, the messages keep what the user typed.

class ProtocolNamesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void videoNamedLikeAProtocolExports_data();
    void videoNamedLikeAProtocolExports();
    void musicNamedLikeAProtocolIsHeard();
};

void ProtocolNamesTest::initTestCase()
{
    if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
        QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
}

void ProtocolNamesTest::videoNamedLikeAProtocolExports_data()
{
    QTest::addColumn<QString>("video");     // in the current folder
    QTest::addColumn<QString>("thumbnail"); // in the current folder
    QTest::addColumn<QString>("folder");    // below the current folder, as typed
    QTest::addColumn<QString>("stem");

    QTest::newRow("rtp, into the current folder")
        << u"rtp:clip.mp4"_s << u"udp:cover.png"_s << QString() << u"rtpclip"_s;
    QTest::newRow("concat, into a folder named like a protocol")
        << u"concat:clip.mp4"_s << u"file:cover.png"_s << u"pipe:out"_s << u"concatclip"_s;
}

void ProtocolNamesTest::videoNamedLikeAProtocolExports()
{
    QFETCH(QString, video);
    QFETCH(QString, thumbnail);
    QFETCH(QString, folder);
    QFETCH(QString, stem);
    TestWindow window({.real_ffmpeg = true});
    // At a frame rate every platform takes, so the ready box names no limit.
    make_clip(window.world.cwd() + u'/' + video, {.rate = 25});
    make_colour_picture(window.world.cwd() + u'/' + thumbnail, qRgb(255, 255, 255));
    window.app.video_path.set(video);
    window.app.thumbnail_path.set(thumbnail);
    window.app.output_folder.set(folder);
    window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));

    const QString prefix = folder.isEmpty() ? QString() : folder + u'/';
    const QString made = prefix + stem + u"_feed_1x1.mp4"_s;
    const QString made_thumbnail = prefix + stem + u"_feed_1x1_thumbnail.jpg"_s;
    QCOMPARE(window.desktop->entries(u"information: "_s),
             QStringList{u"1080x1080 export ready:\n%1\n\nThumbnail ready:\n%2"_s.arg(
                 made, made_thumbnail)});
    const QString in_cwd = window.world.cwd() + u'/';
    QCOMPARE(stream_summary(in_cwd + made),
             (QStringList{u"video:h264 1080x1080 1:1"_s, u"audio:aac"_s}));
    QCOMPARE(probe_video_stream(in_cwd + made_thumbnail).size, QSize(1080, 1080));
}

void ProtocolNamesTest::musicNamedLikeAProtocolIsHeard()
{
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    window.choose_picture_files(
        make_colour_pictures(window.world.path(u"pics"_s), distinct_colours(2)));
    make_tone(window.world.cwd() + u"/udp:tone.wav"_s, 2);
    window.app.audio_path.set(u"udp:tone.wav"_s);
    window.app.make_slideshow();
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
    QCOMPARE(window.outputs().size(), 1);
    const QString video = window.out + u'/' + window.outputs().first();
    QCOMPARE(stream_summary(video), (QStringList{u"video:h264 1920x1080 1:1"_s, u"audio:aac"_s}));
    QVERIFY(loudness(video, 0.5, 1.5) > 1000);
}

TAVIMO_WINDOW_TEST_MAIN(ProtocolNamesTest)
#include "protocol_names_test.moc"
