#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_window.h"

#include <QFrame>
#include <QRadioButton>

#include <cmath>
#include <cstdlib>

// Every picture of a slideshow shows for its own slot on the 30 fps grid, whatever the
// count, and the video is as long as the window says it is; the music ends with it.

namespace {

// The frame on which picture `k` of pictures `seconds` long begins.
int slot_start(int k, double seconds)
{
    return static_cast<int>(std::lround(k * seconds * 30));
}

QString runs_text(const QList<ColourRun> &runs)
{
    QStringList parts;
    for (const ColourRun &run : runs)
        parts << u"%1x%2"_s.arg(run.colour).arg(run.frames);
    return parts.join(u' ');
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

// The slideshow of `pictures` in `total` seconds with `clicks` on the look box and
// crossfades of `fade` seconds, its pictures in `slots` segments at most; its path, or "".
QString grouped_video(const QStringList &pictures,
                      const QString &total,
                      const QStringList &clicks,
                      const QString &fade,
                      int slots)
{
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    window.app.pictures_at_a_time = slots;
    window.choose_picture_files(pictures);
    for (const QString &name : clicks)
        find_one<QRadioButton>(window.app.look_box, name)->click();
    window.app.transition_seconds.set_text(fade);
    window.app.duration_mode.set(u"total"_s);
    window.app.desired_total.set_text(total);
    window.app.make_slideshow();
    if (!jobs_end(window.app) || !window.desktop->entries(u"error: "_s).isEmpty() ||
        window.outputs().size() != 1)
        return {};
    // Kept past the window's world, which removes its folder.
    const QString kept = pictures.first() + u"."_s + QString::number(slots) + u".mp4"_s;
    QFile::remove(kept);
    return QFile::copy(window.out + u'/' + window.outputs().first(), kept) ? kept : QString();
}

} // namespace

class SlideshowFramesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyPictureShowsForItsOwnSlot_data();
    void everyPictureShowsForItsOwnSlot();
    void segmentsOfSeveralPicturesShowTheSameFrames_data();
    void segmentsOfSeveralPicturesShowTheSameFrames();
};

void SlideshowFramesTest::initTestCase()
{
    if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
        QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
}

void SlideshowFramesTest::everyPictureShowsForItsOwnSlot_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("with_music");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("slots"); // encodes side by side: pictures share segments

    // Two pictures came out half as long, the last for two frames; three or more only looked
    // right, and slots of one or two frames lost pictures.
    QTest::newRow("2 pictures, 1 s each, music") << 2 << "per_image"
                                                 << "1" << true << 2.0 << 1;
    QTest::newRow("2 pictures in 2.4 s") << 2 << "total"
                                         << "2.4" << false << 2.4 << 4;
    QTest::newRow("7 pictures in 3.5 s, music") << 7 << "total"
                                                << "3.5" << true << 3.5 << 2;
    QTest::newRow("7 pictures, 1 s each") << 7 << "per_image"
                                          << "1" << false << 7.0 << 3;
    QTest::newRow("100 pictures in 3.4 s") << 100 << "total"
                                           << "3.4" << false << 3.4 << 4;
    QTest::newRow("100 pictures in 4.1 s, music") << 100 << "total"
                                                  << "4.1" << true << 4.1 << 100;
}

void SlideshowFramesTest::everyPictureShowsForItsOwnSlot()
{
    QFETCH(int, count);
    QFETCH(QString, mode);
    QFETCH(QString, value);
    QFETCH(bool, with_music);
    QFETCH(double, total);
    QFETCH(int, slots);
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    window.app.pictures_at_a_time = slots;
    const QList<QRgb> colours = distinct_colours(count);
    window.choose_picture_files(make_colour_pictures(window.world.path(u"pics"_s), colours));
    if (with_music) {
        // Shorter than the slideshow, so it repeats up to the cut.
        const QString music = window.world.path(u"music/tone.wav"_s);
        make_tone(music, 0.7);
        window.app.audio_path.set(music);
    }
    window.app.duration_mode.set(mode);
    (mode == u"total"_s ? window.app.desired_total : window.app.seconds_per_image).set_text(value);
    window.app.make_slideshow();
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
    QCOMPARE(window.outputs().size(), 1);
    const QString video = window.out + u'/' + window.outputs().first();
    const int frames = static_cast<int>(std::lround(total * 30));
    QCOMPARE(counted_frames(video), frames);
    const double picture_seconds = stream_seconds(video, u"video"_s);
    QVERIFY2(std::abs(picture_seconds - total) <= 1.0 / 30,
             qPrintable(QString::number(picture_seconds)));
    const double sound_seconds = stream_seconds(video, u"audio"_s);
    if (with_music)
        QVERIFY2(sound_seconds > 0 && sound_seconds <= picture_seconds,
                 qPrintable(u"sound %1 s, picture %2 s"_s.arg(sound_seconds).arg(picture_seconds)));
    else
        QCOMPARE(sound_seconds, -1.0);

    // Each picture in order, for its share of the frames (one frame either way where a slot
    // boundary falls between two frames).
    const QList<ColourRun> runs = colour_runs(video, colours);
    QVERIFY2(runs.size() == count, qPrintable(runs_text(runs)));
    const double seconds = total / count;
    for (int k = 0; k < count; ++k) {
        const int share = slot_start(k + 1, seconds) - slot_start(k, seconds);
        QVERIFY2(
            runs[k].colour == k && std::abs(runs[k].frames - share) <= 1,
            qPrintable(u"picture %1 of %2 wants %3 frames: %4"_s.arg(k).arg(count).arg(share).arg(
                runs_text(runs))));
    }
}

void SlideshowFramesTest::segmentsOfSeveralPicturesShowTheSameFrames_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("fade");
    QTest::addColumn<int>("slots");

    const QString crossfade = u"transition_crossfade"_s;
    const QString zoom = u"motion_zoom"_s;
    QTest::newRow("crossfades, 4 pictures in 2 segments")
        << 4 << "4" << QStringList{crossfade} << "0.5" << 2;
    // Pictures of 22 or 23 frames: the crossfades and zooms start between whole seconds.
    QTest::newRow("crossfades and zoom, 5 pictures in 3.7 s, 3 segments")
        << 5 << "3.7" << QStringList{crossfade, zoom} << "0.3" << 3;
    QTest::newRow("cuts and zoom, 3 pictures in 2.5 s, 1 segment")
        << 3 << "2.5" << QStringList{zoom} << "0.5" << 1;
}

void SlideshowFramesTest::segmentsOfSeveralPicturesShowTheSameFrames()
{
    QFETCH(int, count);
    QFETCH(QString, total);
    QFETCH(QStringList, clicks);
    QFETCH(QString, fade);
    QFETCH(int, slots);
    TestWorld world;
    QStringList pictures;
    QDir().mkpath(world.path(u"pics"_s));
    for (int k = 0; k < count; ++k) {
        pictures << world.path(u"pics/%1.png"_s.arg(k));
        make_pattern_picture(pictures.last(), k);
    }
    // One segment a picture, as against fewer, larger ones.
    const QString single = grouped_video(pictures, total, clicks, fade, count);
    const QString grouped = grouped_video(pictures, total, clicks, fade, slots);
    QVERIFY(!single.isEmpty() && !grouped.isEmpty());
    const QList<QImage> expected = gray_frames(single, 1920, 1080);
    const QList<QImage> shown = gray_frames(grouped, 1920, 1080);
    QCOMPARE(shown.size(), int(std::lround(total.toDouble() * 30)));
    QCOMPARE(shown.size(), expected.size());
    // Frame by frame the same picture, but for the encoder's own small differences: a frame
    // early or late differs many times more.
    for (int i = 0; i < shown.size(); ++i) {
        const double difference = mean_difference(shown[i], expected[i]);
        QVERIFY2(difference <= 1.0, qPrintable(u"frame %1 differs by %2"_s.arg(i).arg(difference)));
    }
}

TAVIMO_WINDOW_TEST_MAIN(SlideshowFramesTest)
#include "slideshow_frames_test.moc"
