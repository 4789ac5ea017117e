#include "tests/support/command_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_main.h"

#include <QImage>

#include <cmath>

namespace {

constexpr int RATE = 30;
constexpr double FRAME = 1.0 / RATE;
// How far apart the ends of picture and sound may be: a few sound samples of the encoder's
// rounding.
constexpr double ENDS_APART = 0.003;

// The frames whose bottom half flashes white.
QList<int> flash_frames(const QList<HalfLevels> &levels)
{
    QList<int> flashes;
    for (int i = 0; i < levels.size(); ++i) {
        if (levels[i].bottom > 128)
            flashes << i;
    }
    return flashes;
}

// The first frame after `frame` of a marked clip whose gray falls back to the bottom.
int next_wrap_after(int frame)
{
    int n = frame + 1;
    while (marked_level(n) > marked_level(n - 1))
        ++n;
    return n;
}

// The index of the first frame whose gray falls well below the one before: a wrap of the marks.
int first_wrap(const QList<HalfLevels> &levels)
{
    for (int i = 1; i < levels.size(); ++i) {
        if (levels[i].top < levels[i - 1].top - 100)
            return i;
    }
    return -1;
}

} // namespace

// The command line's trim and preview with the real FFmpeg, checked on the decoded result.
class TrimPreviewEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void rangeIsCutAtTheFrameAndSoundStaysInSync_data();
    void rangeIsCutAtTheFrameAndSoundStaysInSync();
    void previewIsTheExportsFrame_data();
    void previewIsTheExportsFrame();
    void badRangeOrMomentRunsNothing_data();
    void badRangeOrMomentRunsNothing();
    void lengthPastAPlatformsLimitWarnsAndExports();
};

void TrimPreviewEndToEndTest::initTestCase()
{
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
    QVERIFY(!qEnvironmentVariable("TAVIMO_PROGRAM").isEmpty());
}

void TrimPreviewEndToEndTest::rangeIsCutAtTheFrameAndSoundStaysInSync_data()
{
    // The clip is 16:9, so its halves are the frame's halves when nothing else is in the frame.
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("first_frame"); // of the source
    QTest::addColumn<int>("frames");
    QTest::addColumn<double>("seconds"); // of picture and sound, each within a frame

    QTest::newRow("2 s to 5 s, 16:9")
        << u"16x9"_s << u"black-bars"_s << u"2"_s << u"5"_s << 60 << 90 << 3.0;
    QTest::newRow("0:02 to 0:05.000, every preset, cropped to fill")
        << u"all"_s << u"crop-to-fill"_s << u"0:02"_s << u"0:05.000"_s << 60 << 90 << 3.0;
    // The frame shown at 1.01 s is the one from 1.0 s; the frame shown at 3.01 s (from 3.0 s)
    // is the first one left out, and the sound ends with the last frame kept.
    QTest::newRow("from a moment inside a frame to another, 1:1")
        << u"1x1"_s << u"crop-to-fill"_s << u"1.01"_s << u"3.01"_s << 30 << 60 << 2.0;
    QTest::newRow("to a moment inside a frame, 16:9")
        << u"16x9"_s << u"black-bars"_s << u"2"_s << u"4.05"_s << 60 << 61 << 61 * FRAME;
}

void TrimPreviewEndToEndTest::rangeIsCutAtTheFrameAndSoundStaysInSync()
{
    QFETCH(QString, preset);
    QFETCH(QString, fill);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, first_frame);
    QFETCH(int, frames);
    QFETCH(double, seconds);
    const CommandWorld command;
    const QString clip = command.world.cwd() + u"/marked.mp4"_s;
    make_marked_clip(clip, 8, RATE);
    const Ended ended = command.run({u"export"_s,
                                     preset,
                                     clip,
                                     u"--fill"_s,
                                     fill,
                                     u"--start"_s,
                                     start,
                                     u"--end"_s,
                                     end,
                                     u"--output"_s,
                                     command.out});
    QCOMPARE(ended.status, 0);
    QCOMPARE(ended.out.size(), preset == u"all"_s ? 4 : 1);
    for (const QString &video : ended.out) {
        const double picture = stream_seconds(video, u"video"_s);
        const double sound = stream_seconds(video, u"audio"_s);
        QVERIFY2(std::abs(picture - seconds) <= FRAME, qPrintable(video));
        QVERIFY2(std::abs(sound - seconds) <= FRAME, qPrintable(video));
        // Picture and sound end together, far closer than a frame.
        QVERIFY2(std::abs(picture - sound) <= ENDS_APART,
                 qPrintable(u"%1: picture %2 s, sound %3 s"_s.arg(video).arg(picture).arg(sound)));
        QCOMPARE(counted_frames(video), frames);
        const QList<HalfLevels> levels = half_levels(video);
        QCOMPARE(levels.size(), frames);
        // The first frame is the source's frame at the Start: the marks' grays step up to the
        // same wrap, and the flashes fall on the same frames.
        QCOMPARE(first_wrap(levels), next_wrap_after(first_frame) - first_frame);
        QList<int> seconds_starts;
        for (int frame = 0; frame < frames; frame += RATE)
            seconds_starts << frame;
        QCOMPARE(flash_frames(levels), seconds_starts);
        // Each whole second's beep starts with its flash, and silence follows.
        for (double second = 0; second + 1 <= seconds; ++second) {
            QVERIFY2(loudness(video, second, second + 0.09) > 3000,
                     qPrintable(u"%1: no beep at %2 s"_s.arg(video).arg(second)));
            QVERIFY2(loudness(video, second + 0.15, second + 0.95) < 300,
                     qPrintable(u"%1: sound after the beep at %2 s"_s.arg(video).arg(second)));
        }
    }
}

void TrimPreviewEndToEndTest::previewIsTheExportsFrame_data()
{
    QTest::addColumn<QString>("fill");

    for (const QString &fill : {u"black-bars"_s, u"blurred-background"_s, u"crop-to-fill"_s})
        QTest::addRow("%s", qPrintable(fill)) << fill;
}

void TrimPreviewEndToEndTest::previewIsTheExportsFrame()
{
    QFETCH(QString, fill);
    const CommandWorld command;
    const QString clip = command.world.cwd() + u"/pattern.mp4"_s;
    make_clip(clip, {.pattern = u"testsrc2=s=320x180"_s, .seconds = 3, .rate = RATE});
    const double at = 1.5;
    const QString png = command.world.cwd() + u"/shown/preview.png"_s;
    const Ended shown = command.run({u"preview"_s,
                                     u"9x16"_s,
                                     clip,
                                     u"--at"_s,
                                     u"0:01.5"_s,
                                     u"--fill"_s,
                                     fill,
                                     u"--output"_s,
                                     png});
    QCOMPARE(shown.status, 0);
    QCOMPARE(shown.out, QStringList{png});
    const QImage preview(png);
    QCOMPARE(preview.size(), QSize(1080, 1920));

    const Ended exported =
        command.run({u"export"_s, u"9x16"_s, clip, u"--fill"_s, fill, u"--output"_s, command.out});
    QCOMPARE(exported.status, 0);
    const QString video = exported.out.value(0);
    const double same = psnr(preview, frame_picture(video, at, command.tmp + u"/at.png"_s));
    QVERIFY2(same >= 35, qPrintable(u"PSNR %1 dB"_s.arg(same)));
    // The comparison tells frames apart: the export's frame a second later is another picture.
    const double other = psnr(preview, frame_picture(video, at + 1, command.tmp + u"/later.png"_s));
    QVERIFY2(other < same - 3, qPrintable(u"PSNR %1 dB against %2 dB"_s.arg(other).arg(same)));
}

void TrimPreviewEndToEndTest::badRangeOrMomentRunsNothing_data()
{
    // "{clip}" stands for the 8 s clip, "{out}" for the output folder.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("end past the clip's end")
        << QStringList{u"export"_s,
                       u"1x1"_s,
                       u"{clip}"_s,
                       u"--start"_s,
                       u"2"_s,
                       u"--end"_s,
                       u"9"_s,
                       u"--output"_s,
                       u"{out}"_s}
        << u"tavimo: marked.mp4: The End (0:09.000) is past the clip's end (0:08.000).\n"_s;
    QTest::newRow("start past the clip's end")
        << QStringList{u"export"_s,
                       u"all"_s,
                       u"{clip}"_s,
                       u"--start"_s,
                       u"0:10"_s,
                       u"--output"_s,
                       u"{out}"_s}
        << u"tavimo: marked.mp4: The Start (0:10.000) must come before the clip's end "
           u"(0:08.000).\n"_s;
    QTest::newRow("end before start")
        << QStringList{u"export"_s,
                       u"1x1"_s,
                       u"{clip}"_s,
                       u"--start"_s,
                       u"5"_s,
                       u"--end"_s,
                       u"2"_s,
                       u"--output"_s,
                       u"{out}"_s}
        << u"tavimo: The End (0:02.000) must come after the Start (0:05.000).\n"
           u"Run \"tavimo export --help\" for its options.\n"_s;
    QTest::newRow("moment past the clip's end")
        << QStringList{u"preview"_s,
                       u"1x1"_s,
                       u"{clip}"_s,
                       u"--at"_s,
                       u"8"_s,
                       u"--output"_s,
                       u"p.png"_s}
        << u"tavimo: marked.mp4: The moment (0:08.000) must come before the clip's end "
           u"(0:08.000).\n"_s;
}

void TrimPreviewEndToEndTest::badRangeOrMomentRunsNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CommandWorld command;
    const QString clip = command.world.cwd() + u"/marked.mp4"_s;
    make_marked_clip(clip, 8, RATE);
    arguments.replaceInStrings(u"{clip}"_s, clip).replaceInStrings(u"{out}"_s, command.out);
    const Ended ended = command.run(arguments);
    QCOMPARE(ended.status, 2);
    QCOMPARE(ended.err, message);
    QCOMPARE(ended.out, QStringList());
    QCOMPARE(entries_of(command.out), QStringList());
    QVERIFY(!QFile::exists(command.world.cwd() + u"/p.png"_s));
}

void TrimPreviewEndToEndTest::lengthPastAPlatformsLimitWarnsAndExports()
{
    // A still clip of 2:21 at two frames a second: one second past what X takes.
    const CommandWorld command;
    const QString clip = command.world.cwd() + u"/long.mp4"_s;
    make_clip(clip, {.pattern = u"color=c=gray:s=160x90"_s, .seconds = 141, .rate = 2});
    const Ended ended = command.run({u"export"_s, u"16x9"_s, clip, u"--output"_s, command.out});
    QCOMPARE(ended.status, 0);
    QCOMPARE(ended.out, QStringList{command.out + u"/long_youtube_16x9.mp4"_s});
    QVERIFY2(ended.err.contains(u"tavimo: long.mp4 as 16x9: X takes videos up to 2:20; this one "
                                u"is 2:21.\n"_s),
             qPrintable(ended.err));
    QVERIFY2(ended.err.contains(u"tavimo: long.mp4 as 16x9: --end 2:20.000 fits them all.\n"_s),
             qPrintable(ended.err));
    QVERIFY2(ended.err.contains(u"tavimo: long_youtube_16x9.mp4: X takes videos up to 2:20; this "
                                u"one is 2:21"_s),
             qPrintable(ended.err));
    QVERIFY(!ended.err.contains(u"YouTube takes"_s));

    // With the End that fits, nothing is said of the platforms.
    const Ended fitted = command.run(
        {u"export"_s, u"16x9"_s, clip, u"--end"_s, u"2:20.000"_s, u"--output"_s, command.out});
    QCOMPARE(fitted.status, 0);
    QVERIFY2(!fitted.err.contains(u"takes videos"_s), qPrintable(fitted.err));
    QVERIFY(std::abs(stream_seconds(fitted.out.value(0), u"video"_s) - 140) <= 0.5);

    // Every preset: each one's platforms are named, and the one End of the run is given once.
    const Ended all = command.run(
        {u"export"_s, u"all"_s, clip, u"--end"_s, u"2:20.5"_s, u"--output"_s, command.out});
    QCOMPARE(all.status, 0);
    for (const QString &preset : {u"16x9"_s, u"1x1"_s, u"4x5"_s}) {
        QVERIFY2(all.err.contains(u"tavimo: long.mp4 as %1: X takes videos up to 2:20; this one "
                                  u"is 2:20.500.\n"_s.arg(preset)),
                 qPrintable(all.err));
    }
    QVERIFY2(!all.err.contains(u"long.mp4 as 9x16:"_s), qPrintable(all.err));
    QCOMPARE(all.err.count(u"fits them all"_s), 1);
    QVERIFY2(all.err.contains(u"tavimo: long.mp4: --end 2:20.000 fits them all.\n"_s),
             qPrintable(all.err));
}

TAVIMO_ENGINE_TEST_MAIN(TrimPreviewEndToEndTest)
#include "trim_preview_test.moc"
