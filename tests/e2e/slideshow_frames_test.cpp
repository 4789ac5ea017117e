#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_window.h"

#include <cmath>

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

} // namespace

class SlideshowFramesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyPictureShowsForItsOwnSlot_data();
    void everyPictureShowsForItsOwnSlot();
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

    // Two pictures came out half as long, the last for two frames; three or more only looked
    // right, and slots of one or two frames lost pictures.
    QTest::newRow("2 pictures, 1 s each, music") << 2 << "per_image"
                                                 << "1" << true << 2.0;
    QTest::newRow("2 pictures in 2.4 s") << 2 << "total"
                                         << "2.4" << false << 2.4;
    QTest::newRow("7 pictures in 3.5 s, music") << 7 << "total"
                                                << "3.5" << true << 3.5;
    QTest::newRow("7 pictures, 1 s each") << 7 << "per_image"
                                          << "1" << false << 7.0;
    QTest::newRow("100 pictures in 3.4 s") << 100 << "total"
                                           << "3.4" << false << 3.4;
    QTest::newRow("100 pictures in 4.1 s, music") << 100 << "total"
                                                  << "4.1" << true << 4.1;
}

void SlideshowFramesTest::everyPictureShowsForItsOwnSlot()
{
    QFETCH(int, count);
    QFETCH(QString, mode);
    QFETCH(QString, value);
    QFETCH(bool, with_music);
    QFETCH(double, total);
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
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

TAVIMO_WINDOW_TEST_MAIN(SlideshowFramesTest)
#include "slideshow_frames_test.moc"
