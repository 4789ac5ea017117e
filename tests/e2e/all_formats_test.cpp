#include "media/presets/fill_mode.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

namespace {

struct Preset
{
    QString suffix;
    QSize video;
    QSize thumbnail;
};

const QList<Preset> PRESETS = {
    {u"youtube_16x9"_s, {1920, 1080}, {1280, 720}},
    {u"shorts_reels_9x16"_s, {1080, 1920}, {1080, 1920}},
    {u"feed_1x1"_s, {1080, 1080}, {1080, 1080}},
    {u"feed_4x5"_s, {1080, 1350}, {1080, 1350}},
};

// A one-second test pattern with a tone at `size`, and its first frame as a picture.
void make_sources(const QString &clip, const QString &picture, QSize size)
{
    const QString dimensions = u"%1x%2"_s.arg(size.width()).arg(size.height());
    // At a frame rate every platform takes, so the ready box names no limit.
    make_clip(clip, {.pattern = u"testsrc2=s="_s + dimensions, .seconds = 1, .rate = 25});
    run_tool(TestWorld::real_ffmpeg(), {u"-y"_s, u"-i"_s, clip, u"-frames:v"_s, u"1"_s, picture});
}

} // namespace

Q_DECLARE_METATYPE(FillMode)

// "Export all formats" through the window with the real FFmpeg: every preset of a landscape
// and a portrait clip in each fill mode.
class AllFormatsEndToEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyFileAtItsExactSize_data();
    void everyFileAtItsExactSize();

private:
    std::unique_ptr<TestWorld> m_world;
};

void AllFormatsEndToEndTest::initTestCase()
{
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
    m_world = std::make_unique<TestWorld>();
    for (const auto &[name, size] :
         {std::pair{u"landscape"_s, QSize(320, 180)}, std::pair{u"portrait"_s, QSize(180, 320)}}) {
        const QString clip = m_world->path(u"sources/"_s + name + u".mp4"_s);
        make_sources(clip, m_world->path(u"sources/"_s + name + u".png"_s), size);
        QCOMPARE(probe_video_stream(clip).size, size);
    }
}

void AllFormatsEndToEndTest::everyFileAtItsExactSize_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("mode");
    for (const QString &source : {u"landscape"_s, u"portrait"_s}) {
        for (const FillModeName &mode : FILL_MODES)
            QTest::newRow(qPrintable(source + u", "_s + mode.name)) << source << mode.name;
    }
}

void AllFormatsEndToEndTest::everyFileAtItsExactSize()
{
    QFETCH(QString, source);
    QFETCH(QString, mode);
    TestWindow window({.real_ffmpeg = true});
    const QString out = m_world->path(u"out/%1 %2"_s.arg(source, mode));
    window.app.output_folder.set(out);
    window.app.video_path.set(m_world->path(u"sources/"_s + source + u".mp4"_s));
    window.app.thumbnail_path.set(m_world->path(u"sources/"_s + source + u".png"_s));
    window.app.fill_mode.set(mode);
    window.app.export_all_formats();
    QVERIFY(jobs_end(window.app));

    QVERIFY2(window.desktop->entries(u"error: "_s).isEmpty(),
             qPrintable(window.desktop->message_details.value(0)));
    const QStringList boxes = window.desktop->entries(u"information: "_s);
    QCOMPARE(boxes.size(), 1);
    QStringList files;
    for (const Preset &preset : PRESETS) {
        const QString video = u"%1/%2_%3.mp4"_s.arg(out, source, preset.suffix);
        const QString thumbnail = u"%1/%2_%3_thumbnail.jpg"_s.arg(out, source, preset.suffix);
        files << video << thumbnail;
        const VideoStreamFacts facts = probe_video_stream(video);
        QCOMPARE(facts.codec, u"h264"_s);
        QCOMPARE(facts.size, preset.video);
        QCOMPARE(facts.sample_aspect_ratio, u"1:1"_s);
        QCOMPARE(facts.pixel_format, u"yuv420p"_s);
        QVERIFY(stream_summary(video).contains(u"audio:aac"_s));
        QCOMPARE(QImageReader(thumbnail).format(), QByteArray("jpeg"));
        QCOMPARE(QImage(thumbnail).size(), preset.thumbnail);
    }
    QCOMPARE(boxes.first(), expected::ALL_FORMATS_READY + files.join(u'\n'));
    // Nothing else: no temporary file left beside them.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), files.size());
}

TAVIMO_WINDOW_TEST_MAIN(AllFormatsEndToEndTest)
#include "all_formats_test.moc"
