#include "tests/support/colour_probe.h"
#include "tests/support/command_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_main.h"

// A picture of non-square pixels fills the frame as it is shown, not as it is stored: a
// 720×576 PAL clip of pixel aspect 64:45 is 16:9 on screen and fills 1920×1080 whole.

class NonSquarePixelsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void shownPictureFillsTheFrame_data();
    void shownPictureFillsTheFrame();
};

void NonSquarePixelsTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
}

void NonSquarePixelsTest::shownPictureFillsTheFrame_data()
{
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("sar");  // of the source
    QTest::addColumn<QString>("size"); // of the source

    QTest::newRow("black bars, PAL 16:9") << u"black-bars"_s << u"64/45"_s << u"720x576"_s;
    QTest::newRow("crop to fill, PAL 16:9") << u"crop-to-fill"_s << u"64/45"_s << u"720x576"_s;
    QTest::newRow("blurred background, PAL 16:9")
        << u"blurred-background"_s << u"64/45"_s << u"720x576"_s;
    // Tall pixels: 2560×1080 stored, three quarters as wide on screen, is 16:9 too.
    QTest::newRow("black bars, tall pixels") << u"black-bars"_s << u"3/4"_s << u"2560x1080"_s;
}

void NonSquarePixelsTest::shownPictureFillsTheFrame()
{
    QFETCH(QString, fill);
    QFETCH(QString, sar);
    QFETCH(QString, size);
    CommandWorld w;
    // Red left, blue right, a green band over the top eighth: a squeezed picture gets black
    // bars at the sides, a squeezed crop loses the band.
    const int width = size.section(u'x', 0, 0).toInt();
    const int height = size.section(u'x', 1, 1).toInt();
    run_tool(TestWorld::real_ffmpeg(),
             {u"-v"_s,
              u"error"_s,
              u"-f"_s,
              u"lavfi"_s,
              u"-i"_s,
              u"color=c=red:s=%1:r=10:d=0.3"_s.arg(size),
              u"-vf"_s,
              u"drawbox=x=%1:y=0:w=%1:h=%2:color=blue:t=fill,"
              u"drawbox=x=0:y=0:w=%3:h=%4:color=lime:t=fill,setsar=%5"_s.arg(width / 2)
                  .arg(height)
                  .arg(width)
                  .arg(height / 8)
                  .arg(sar),
              u"-pix_fmt"_s,
              u"yuv420p"_s,
              u"-c:v"_s,
              u"libx264"_s,
              w.world.cwd() + u"/pal.mp4"_s});
    QCOMPARE(probe_video_stream(w.world.cwd() + u"/pal.mp4"_s).sample_aspect_ratio,
             QString(sar).replace(u'/', u':'));
    const Ended ended =
        w.run({u"export"_s, u"16x9"_s, u"pal.mp4"_s, u"--fill"_s, fill, u"--output"_s, w.out});
    QCOMPARE(ended.status, 0);
    const QString video = w.out + u"/pal_youtube_16x9.mp4"_s;
    const VideoStreamFacts facts = probe_video_stream(video);
    QCOMPARE(facts.size, QSize(1920, 1080));
    QCOMPARE(facts.sample_aspect_ratio, u"1:1"_s);
    const QImage frame = tagged_frame(video, 0.1);
    QVERIFY(!frame.isNull());
    const struct
    {
        QPoint at;
        QRgb colour;
    } expected[] = {{{16, 600}, qRgb(255, 0, 0)},
                    {{1903, 600}, qRgb(0, 0, 255)},
                    {{480, 1063}, qRgb(255, 0, 0)},
                    {{960, 60}, qRgb(0, 255, 0)},
                    {{16, 16}, qRgb(0, 255, 0)}};
    // Which colour is there counts, not its exact shade: a wide untagged source is read as
    // BT.709, which shows FFmpeg's BT.601 drawing colours a little darker.
    for (const auto &point : expected) {
        const QRgb seen = frame.pixel(point.at);
        QVERIFY2(channel_distance(seen, point.colour) <= 60,
                 qPrintable(u"at %1,%2: %3 %4 %5"_s.arg(point.at.x())
                                .arg(point.at.y())
                                .arg(qRed(seen))
                                .arg(qGreen(seen))
                                .arg(qBlue(seen))));
    }
}

TAVIMO_ENGINE_TEST_MAIN(NonSquarePixelsTest)
#include "non_square_pixels_test.moc"
