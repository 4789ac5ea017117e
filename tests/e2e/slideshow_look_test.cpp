#include "tests/support/colour_probe.h"
#include "tests/support/command_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdlib>

// Crossfades and the slow zoom as the video shows them, made by the command line.

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

// The slideshow the command made into `folder`, whose path it printed.
QString made_video(const Ended &ended)
{
    if (ended.status != 0 || ended.out.size() != 1)
        return {};
    return ended.out.first();
}

QRgb middle_of(const QImage &frame)
{
    return frame.isNull() ? QRgb(0) : frame.pixel(frame.width() / 2, frame.height() / 2);
}

// The colour halfway between `a` and `b`.
QRgb halfway(QRgb a, QRgb b)
{
    return qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
}

QString rgb_text(QRgb colour)
{
    return u"(%1, %2, %3)"_s.arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

// The mean difference of two gray frames, per pixel.
double mean_difference(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y);
        const uchar *q = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(int(p[x]) - int(q[x]));
    }
    return double(sum) / (qint64(a.width()) * a.height());
}

// How well `frame` matches `reference` scaled by `scale` about the centre: the mean
// difference over the middle of the frame, sampled bilinearly.
double scaled_difference(const QImage &frame, const QImage &reference, double scale)
{
    const double cx = WIDTH / 2.0;
    const double cy = HEIGHT / 2.0;
    double sum = 0;
    int count = 0;
    for (int y = HEIGHT / 4; y < HEIGHT * 3 / 4; y += 3) {
        const uchar *row = frame.constScanLine(y);
        for (int x = WIDTH / 4; x < WIDTH * 3 / 4; x += 3) {
            const double sx = cx + (x + 0.5 - cx) / scale - 0.5;
            const double sy = cy + (y + 0.5 - cy) / scale - 0.5;
            const int x0 = int(sx);
            const int y0 = int(sy);
            const double fx = sx - x0;
            const double fy = sy - y0;
            const uchar *r0 = reference.constScanLine(y0);
            const uchar *r1 = reference.constScanLine(y0 + 1);
            const double value = (r0[x0] * (1 - fx) + r0[x0 + 1] * fx) * (1 - fy) +
                                 (r1[x0] * (1 - fx) + r1[x0 + 1] * fx) * fy;
            sum += std::abs(row[x] - value);
            ++count;
        }
    }
    return sum / count;
}

// The scale of `frame` against `reference` that matches best, to a thousandth.
double measured_scale(const QImage &frame, const QImage &reference)
{
    double best = 0;
    double best_difference = 1e9;
    for (int step = 0; step <= 120; ++step) {
        const double scale = 0.99 + step * 0.001;
        const double difference = scaled_difference(frame, reference, scale);
        if (difference < best_difference) {
            best_difference = difference;
            best = scale;
        }
    }
    return best;
}

QString scales_text(const QList<double> &scales)
{
    QStringList texts;
    for (double scale : scales)
        texts << QString::number(scale, 'f', 3);
    return texts.join(u' ');
}

} // namespace

class SlideshowLookTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void crossfadesBlendNeighboursWithinTheTotal();
    void cutsOfStillPicturesInSixteenByNineAreTheSlideshowWithoutTheOptions();
    void zoomMovesEveryFrameAndGrowsSteadily();
};

void SlideshowLookTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
        QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
}

void SlideshowLookTest::crossfadesBlendNeighboursWithinTheTotal()
{
    CommandWorld w;
    const QList<QRgb> colours{
        qRgb(220, 40, 40), qRgb(40, 200, 60), qRgb(40, 60, 220), qRgb(230, 210, 40)};
    const QStringList pictures = make_colour_pictures(w.world.path(u"pics"_s), colours);
    const Ended ended = w.run(QStringList{u"slideshow"_s} + pictures +
                              QStringList{u"--seconds-per-picture"_s,
                                          u"3"_s,
                                          u"--transition"_s,
                                          u"crossfade"_s,
                                          u"--transition-seconds"_s,
                                          u"1"_s,
                                          u"--output"_s,
                                          w.out});
    const QString video = made_video(ended);
    QVERIFY2(!video.isEmpty(), qPrintable(ended.err));

    // The pictures overlap: four pictures of 3 s are 12 s, not 12 s plus the crossfades.
    QCOMPARE(counted_frames(video), 360);
    QVERIFY(std::abs(stream_seconds(video, u"video"_s) - 12.0) <= 1.0 / 30);
    QCOMPARE(colour_tags(video), u"bt709/bt709/bt709/tv"_s);
    for (int k = 0; k < colours.size(); ++k) {
        const QRgb shown = middle_of(tagged_frame(video, 3.0 * k + 1.5));
        QVERIFY2(channel_distance(shown, colours[k]) <= 4,
                 qPrintable(u"picture %1 shows %2"_s.arg(k).arg(rgb_text(shown))));
    }
    // Frame 90 is the middle of the first crossfade, halfway from one picture to the next.
    for (int k = 1; k < colours.size(); ++k) {
        const QRgb shown = middle_of(tagged_frame(video, 3.0 * k));
        const QRgb blend = halfway(colours[k - 1], colours[k]);
        QVERIFY2(channel_distance(shown, blend) <= 8,
                 qPrintable(u"crossfade %1 shows %2 for %3"_s.arg(k).arg(rgb_text(shown),
                                                                         rgb_text(blend))));
    }
    QCOMPARE(entries_of(w.tmp), QStringList());
}

void SlideshowLookTest::cutsOfStillPicturesInSixteenByNineAreTheSlideshowWithoutTheOptions()
{
    CommandWorld w;
    const QStringList pictures =
        make_colour_pictures(w.world.path(u"pics"_s), {qRgb(200, 30, 30), qRgb(30, 160, 60)});
    const QStringList timing{u"--total"_s, u"2"_s};
    const Ended plain =
        w.run(QStringList{u"slideshow"_s} + pictures + timing + QStringList{u"--output"_s, u"a"_s});
    const Ended none = w.run(QStringList{u"slideshow"_s} + pictures + timing +
                             QStringList{u"--transition"_s,
                                         u"none"_s,
                                         u"--motion"_s,
                                         u"none"_s,
                                         u"--format"_s,
                                         u"16x9"_s,
                                         u"--output"_s,
                                         u"b"_s});
    QVERIFY2(!made_video(plain).isEmpty(), qPrintable(plain.err));
    QVERIFY2(!made_video(none).isEmpty(), qPrintable(none.err));
    QFile a(made_video(plain));
    QFile b(made_video(none));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The same runs make the same bytes.
    QVERIFY(a.readAll() == b.readAll());
}

void SlideshowLookTest::zoomMovesEveryFrameAndGrowsSteadily()
{
    CommandWorld w;
    const QString first = w.world.path(u"pics/1.png"_s);
    const QString second = w.world.path(u"pics/2.png"_s);
    QDir().mkpath(w.world.path(u"pics"_s));
    make_detailed_picture(first, 1);
    make_detailed_picture(second, 2);
    const Ended ended = w.run({u"slideshow"_s,
                               first,
                               second,
                               u"--seconds-per-picture"_s,
                               u"1"_s,
                               u"--motion"_s,
                               u"zoom"_s,
                               u"--output"_s,
                               w.out});
    const QString video = made_video(ended);
    QVERIFY2(!video.isEmpty(), qPrintable(ended.err));
    const QList<QImage> frames = gray_frames(video, WIDTH, HEIGHT);
    QCOMPARE(frames.size(), 60);

    for (int picture = 0; picture < 2; ++picture) {
        const QList<QImage> own = frames.mid(picture * 30, 30);
        for (int i = 1; i < own.size(); ++i) {
            const double moved = mean_difference(own[i - 1], own[i]);
            QVERIFY2(
                moved >= 0.5,
                qPrintable(u"picture %1, frame %2 moved by %3"_s.arg(picture).arg(i).arg(moved)));
        }
        QVERIFY2(mean_difference(own.first(), own.last()) >= 10,
                 qPrintable(u"picture %1 hardly zoomed"_s.arg(picture)));
        // The first picture zooms in from its own size, the second out to it: measured
        // against that frame, the scale grows frame by frame, or shrinks, all the way.
        const QImage &unzoomed = picture == 0 ? own.first() : own.last();
        QList<double> scales;
        for (const QImage &frame : own)
            scales << measured_scale(frame, unzoomed);
        for (int i = 1; i < scales.size(); ++i) {
            const bool steady =
                picture == 0 ? scales[i] > scales[i - 1] : scales[i] < scales[i - 1];
            QVERIFY2(steady, qPrintable(u"picture %1: %2"_s.arg(picture).arg(scales_text(scales))));
        }
        const double widest = picture == 0 ? scales.last() : scales.first();
        QVERIFY2(std::abs(widest - 1.08) <= 0.005, qPrintable(scales_text(scales)));
    }
}

TAVIMO_ENGINE_TEST_MAIN(SlideshowLookTest)
#include "slideshow_look_test.moc"
