#include "media/plans/slideshow_plan.h"
#include "tests/support/colour_probe.h"
#include "tests/support/command_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

// Slideshows in the other formats, and the pan, as the video shows them, made by the
// command line.

namespace {

QString made_video(const Ended &ended)
{
    if (ended.status != 0 || ended.out.size() != 1)
        return {};
    return ended.out.first();
}

QString rgb_text(QRgb colour)
{
    return u"(%1, %2, %3)"_s.arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

QRgb pixel_at(const QImage &frame, double x, double y)
{
    if (frame.isNull())
        return QRgb(0);
    return frame.pixel(int(frame.width() * x), int(frame.height() * y));
}

QRgb halfway(QRgb a, QRgb b)
{
    return qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
}

// The mean difference, per pixel, of `b` against `a` moved by (-dx, -dy): how far `b` is from
// showing what `a` showed `dx` pixels right and `dy` down. Over the part both show, away from
// the frames' edges.
double moved_difference(const QImage &a, const QImage &b, int dx, int dy)
{
    constexpr int EDGE = 8;
    qint64 sum = 0;
    qint64 count = 0;
    for (int y = std::max(0, -dy) + EDGE; y < std::min(a.height(), a.height() - dy) - EDGE;
         y += 2) {
        const uchar *from = a.constScanLine(y + dy);
        const uchar *to = b.constScanLine(y);
        for (int x = std::max(0, -dx) + EDGE; x < std::min(a.width(), a.width() - dx) - EDGE;
             x += 2) {
            sum += std::abs(int(to[x]) - int(from[x + dx]));
            ++count;
        }
    }
    return count > 0 ? double(sum) / double(count) : 255;
}

// The slideshow of two noise pictures of `size`, `seconds` each, panned in `format`.
QString panned_slideshow(const CommandWorld &w,
                         const QString &format,
                         const QSize &size,
                         const QString &seconds = u"1"_s)
{
    QDir().mkpath(w.world.path(u"pics"_s));
    const QString first = w.world.path(u"pics/1.png"_s);
    const QString second = w.world.path(u"pics/2.png"_s);
    make_detailed_picture(first, 1, size);
    make_detailed_picture(second, 2, size);
    return made_video(w.run({u"slideshow"_s,
                             first,
                             second,
                             u"--seconds-per-picture"_s,
                             seconds,
                             u"--motion"_s,
                             u"pan"_s,
                             u"--format"_s,
                             format,
                             u"--output"_s,
                             w.out}));
}

} // namespace

class SlideshowFormatsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tallSlideshowHasTheFrameAndLengthAsked();
    void crossfadeInTheSquareFrame();
    void pannedPictureKeepsItsOverhang_data();
    void pannedPictureKeepsItsOverhang();
    void panMovesEveryFrameOneWayThenBack_data();
    void panMovesEveryFrameOneWayThenBack();
    void slowPanMovesEveryFrameByLessThanAPixel();
};

void SlideshowFormatsTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
        QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
}

void SlideshowFormatsTest::tallSlideshowHasTheFrameAndLengthAsked()
{
    CommandWorld w;
    const QList<QRgb> colours{
        qRgb(220, 40, 40), qRgb(40, 200, 60), qRgb(40, 60, 220), qRgb(230, 210, 40)};
    const QStringList pictures = make_colour_pictures(w.world.path(u"pics"_s), colours);
    const Ended ended = w.run(
        QStringList{u"slideshow"_s} + pictures +
        QStringList{
            u"--seconds-per-picture"_s, u"1"_s, u"--format"_s, u"9x16"_s, u"--output"_s, w.out});
    const QString video = made_video(ended);
    QVERIFY2(!video.isEmpty(), qPrintable(ended.err));
    QVERIFY2(QRegularExpression(u"/Tavimo_slideshow_4p0s_EN_9x16_\\d{8}_\\d{6}\\.mp4$"_s)
                 .match(video)
                 .hasMatch(),
             qPrintable(video));
    QCOMPARE(probe_video_stream(video).size, QSize(1080, 1920));
    QCOMPARE(counted_frames(video), 120);
    QVERIFY(std::abs(stream_seconds(video, u"video"_s) - 4.0) <= 1.0 / 30);
    for (int k = 0; k < colours.size(); ++k) {
        const QImage frame = tagged_frame(video, k + 0.5);
        const QRgb middle = pixel_at(frame, 0.5, 0.5);
        QVERIFY2(channel_distance(middle, colours[k]) <= 4,
                 qPrintable(u"picture %1 shows %2"_s.arg(k).arg(rgb_text(middle))));
        // The 16:9 pictures are letterboxed: black above them.
        QVERIFY2(channel_distance(pixel_at(frame, 0.5, 0.1), qRgb(0, 0, 0)) <= 4,
                 qPrintable(rgb_text(pixel_at(frame, 0.5, 0.1))));
    }
    QCOMPARE(entries_of(w.tmp), QStringList());
}

void SlideshowFormatsTest::crossfadeInTheSquareFrame()
{
    CommandWorld w;
    const QList<QRgb> colours{qRgb(220, 40, 40), qRgb(40, 60, 220)};
    const QStringList pictures = make_colour_pictures(w.world.path(u"pics"_s), colours);
    const Ended ended = w.run(QStringList{u"slideshow"_s} + pictures +
                              QStringList{u"--seconds-per-picture"_s,
                                          u"2"_s,
                                          u"--transition"_s,
                                          u"crossfade"_s,
                                          u"--transition-seconds"_s,
                                          u"1"_s,
                                          u"--fill"_s,
                                          u"crop-to-fill"_s,
                                          u"--format"_s,
                                          u"1x1"_s,
                                          u"--output"_s,
                                          w.out});
    const QString video = made_video(ended);
    QVERIFY2(!video.isEmpty(), qPrintable(ended.err));
    QCOMPARE(probe_video_stream(video).size, QSize(1080, 1080));
    QCOMPARE(counted_frames(video), 120);
    // Cropped to fill: the colour reaches the frame's corner; halfway at the crossfade's middle.
    const QList<std::pair<double, QRgb>> moments{
        {0.5, colours[0]}, {2.0, halfway(colours[0], colours[1])}, {3.5, colours[1]}};
    for (const auto &[seconds, colour] : moments) {
        const QImage frame = tagged_frame(video, seconds);
        for (const QRgb shown : {pixel_at(frame, 0.5, 0.5), pixel_at(frame, 0.02, 0.02)}) {
            QVERIFY2(channel_distance(shown, colour) <= 8,
                     qPrintable(u"at %1 s: %2 for %3"_s.arg(seconds).arg(rgb_text(shown),
                                                                         rgb_text(colour))));
        }
    }
}

void SlideshowFormatsTest::pannedPictureKeepsItsOverhang_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("prepared");

    // As high as the frame, at most half a frame wider; as wide, at most half a frame higher.
    QTest::newRow("1:1, a wide picture") << u"1x1"_s << QSize(640, 360) << QSize(1620, 1080);
    QTest::newRow("9:16, a wide picture") << u"9x16"_s << QSize(640, 360) << QSize(1620, 1920);
    QTest::newRow("4:5, a 4:3 picture") << u"4x5"_s << QSize(640, 480) << QSize(1620, 1350);
    QTest::newRow("16:9, a tall picture") << u"16x9"_s << QSize(360, 640) << QSize(1920, 1620);
    QTest::newRow("16:9, a tall picture of little overhang")
        << u"16x9"_s << QSize(1200, 800) << QSize(1920, 1280);
    // The frame's own shape is enlarged by 8% along both sides, both kept even.
    QTest::newRow("16:9, its own shape") << u"16x9"_s << QSize(640, 360) << QSize(2074, 1166);
    QTest::newRow("1:1, its own shape") << u"1x1"_s << QSize(500, 500) << QSize(1168, 1168);
}

void SlideshowFormatsTest::pannedPictureKeepsItsOverhang()
{
    QFETCH(QString, format);
    QFETCH(QSize, picture);
    QFETCH(QSize, prepared);
    TestWorld world;
    const QString source = world.path(u"picture.png"_s);
    const QString output = world.path(u"prepared.png"_s);
    make_detailed_picture(source, 3, picture);
    SlideshowLook look{Transition::None, DEFAULT_TRANSITION_SECONDS, Motion::Pan};
    look.format = *format_preset(format);
    // Black bars asked: a pan covers the frame all the same.
    run_tool(TestWorld::real_ffmpeg(),
             QStringList{u"-y"_s, u"-v"_s, u"error"_s} +
                 picture_run_arguments(
                     source, output, FillMode::BlackBars, {}, Transparency::Opaque, look));
    QCOMPARE(probe_video_stream(output).size, prepared);
}

void SlideshowFormatsTest::panMovesEveryFrameOneWayThenBack_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("travel"); // over a picture's 30 frames, in pixels

    QTest::newRow("1:1, a wide picture glides sideways")
        << u"1x1"_s << QSize(640, 360) << QSize(1080, 1080) << QSize(540, 0);
    QTest::newRow("4:5, a tall picture glides up and down")
        << u"4x5"_s << QSize(360, 640) << QSize(1080, 1350) << QSize(0, 570);
    QTest::newRow("16:9, a picture of its shape glides gently from corner to corner")
        << u"16x9"_s << QSize(640, 360) << QSize(1920, 1080) << QSize(154, 86);
}

void SlideshowFormatsTest::panMovesEveryFrameOneWayThenBack()
{
    QFETCH(QString, format);
    QFETCH(QSize, picture);
    QFETCH(QSize, frame);
    QFETCH(QSize, travel);
    CommandWorld w;
    const QString video = panned_slideshow(w, format, picture);
    QVERIFY(!video.isEmpty());
    const QList<QImage> frames = gray_frames(video, frame.width(), frame.height());
    QCOMPARE(frames.size(), 60);
    // No frame repeats the one before it, the cut between the pictures included.
    for (int i = 1; i < frames.size(); ++i) {
        const double moved = moved_difference(frames[i - 1], frames[i], 0, 0);
        QVERIFY2(moved >= 0.5, qPrintable(u"frame %1 moved by %2"_s.arg(i).arg(moved)));
    }
    for (int picture_index = 0; picture_index < 2; ++picture_index) {
        const QList<QImage> own = frames.mid(picture_index * 30, 30);
        // The first picture's frame glides right or down across it, the second's back.
        const int way = picture_index == 0 ? 1 : -1;
        const int dx = way * int(std::lround(travel.width() / 29.0));
        const int dy = way * int(std::lround(travel.height() / 29.0));
        for (int i = 1; i < own.size(); ++i) {
            const double forward = moved_difference(own[i - 1], own[i], dx, dy);
            const double still = moved_difference(own[i - 1], own[i], 0, 0);
            const double back = moved_difference(own[i - 1], own[i], -dx, -dy);
            QVERIFY2(forward < still && forward < back,
                     qPrintable(u"picture %1, frame %2: %3 moved on, %4 still, %5 back"_s
                                    .arg(picture_index)
                                    .arg(i)
                                    .arg(forward)
                                    .arg(still)
                                    .arg(back)));
        }
        // All the way across the overhang over the picture's time.
        const int across = way * travel.width();
        const int down = way * travel.height();
        const double whole = moved_difference(own.first(), own.last(), across, down);
        const double none = moved_difference(own.first(), own.last(), 0, 0);
        QVERIFY2(whole < none / 3,
                 qPrintable(u"picture %1: %2 across the overhang, %3 still"_s.arg(picture_index)
                                .arg(whole)
                                .arg(none)));
    }
}

// A picture of the frame's shape glides 88 pixels along each side over 120 frames: under a
// pixel a frame, which steps of whole pixels would show as repeated frames.
void SlideshowFormatsTest::slowPanMovesEveryFrameByLessThanAPixel()
{
    CommandWorld w;
    const QString video = panned_slideshow(w, u"1x1"_s, QSize(1000, 1000), u"4"_s);
    QVERIFY(!video.isEmpty());
    // The middle of the frame is enough to see it move, and small to hold.
    const QList<QImage> frames = gray_frames(video, 256, 256, u"crop=256:256:412:412"_s);
    QCOMPARE(frames.size(), 240);
    for (int i = 1; i < frames.size(); ++i) {
        const double moved = moved_difference(frames[i - 1], frames[i], 0, 0);
        QVERIFY2(moved >= 0.5, qPrintable(u"frame %1 moved by %2"_s.arg(i).arg(moved)));
    }
    // The first picture's middle has moved by its whole overhang, 88 pixels each way.
    const QList<QImage> whole =
        gray_frames(video, 1080, 1080, u"select='eq(n,0)+eq(n,119)',setpts=N/30/TB"_s);
    QCOMPARE(whole.size(), 2);
    const double across = moved_difference(whole[0], whole[1], 88, 88);
    const double still = moved_difference(whole[0], whole[1], 0, 0);
    QVERIFY2(across < still / 3, qPrintable(u"%1 across, %2 still"_s.arg(across).arg(still)));
}

TAVIMO_ENGINE_TEST_MAIN(SlideshowFormatsTest)
#include "slideshow_formats_test.moc"
