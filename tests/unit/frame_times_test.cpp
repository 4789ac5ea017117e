#include "media/plans/frame_seek_arguments.h"
#include "media/reading/frame_times.h"

#include "tests/support/source_descriptions.h"
#include "tests/support/test_main.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString MP4 = u"mov,mp4,m4a,3gp,3g2,mj2"_s;
const QString TS = u"mpegts"_s;
constexpr int BASE = 90000;

qint64 ticks(double seconds)
{
    return std::llround(seconds * BASE);
}

// The pts of frames from `from` to `to` seconds at `rate`, each moved by `wobble` (±, in
// turns: the times phones write), with a keyframe every `gop` frames from the first.
struct Frames
{
    QList<qint64> pts;
    QList<qint64> keys;
};

Frames frames(double from, double to, double rate, double wobble = 0, int gop = 0)
{
    Frames made;
    const int count = static_cast<int>(std::llround((to - from) * rate));
    for (int n = 0; n <= count; ++n) {
        const qint64 time = ticks(from + n / rate + (n % 2 == 0 ? wobble : -wobble));
        made.pts << time;
        if (gop > 0 && n % gop == 0)
            made.keys << time;
    }
    return made;
}

Frames joined(const QList<Frames> &parts)
{
    Frames all;
    for (const Frames &part : parts) {
        all.pts += part.pts;
        all.keys += part.keys;
    }
    return all;
}

QString printed(const QString &demuxers, const QString &start, const Frames &read)
{
    return frame_times_print(demuxers, start, BASE, read.pts, read.keys);
}

} // namespace

class FrameTimesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startIsTheFrameShownByTheFramesOwnTimes_data();
    void startIsTheFrameShownByTheFramesOwnTimes();
    void aListingOfTheWholeClipGivesTheSeekOfAReading_data();
    void aListingOfTheWholeClipGivesTheSeekOfAReading();
    void readingLooksBackAboutThreeHundredFrames_data();
    void readingLooksBackAboutThreeHundredFrames();
    void dropsAfterDecodingOnlyWhereTheSeekLandsEarly_data();
    void dropsAfterDecodingOnlyWhereTheSeekLandsEarly();
    void firstFrameKeptIsCheckedAgainstTheOneAsked_data();
    void firstFrameKeptIsCheckedAgainstTheOneAsked();
};

void FrameTimesTest::startIsTheFrameShownByTheFramesOwnTimes_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("rate"); // as FFmpeg states it
    QTest::addColumn<double>("frame");
    QTest::addColumn<double>("input");

    // 30 fps wobbling by 4 ms: frame 97 is at 3.2293 s, frame 98 at 3.2707 s. A grid of
    // the average rate would seek 3.2333 s and start at frame 98, one frame late.
    const Frames wobbling = frames(2, 4, 30, 0.004, 30);
    QTest::newRow("wobbling times: a Start after a frame that came early")
        << printed(MP4, u"0.000000"_s, wobbling) << 3.25 << 30.0
        << ticks(97 / 30.0 - 0.004) / 90000.0 << ticks(97 / 30.0 - 0.004) / 90000.0;
    QTest::newRow("wobbling times: a Start before a frame that came late")
        << printed(MP4, u"0.000000"_s, wobbling) << 3.2 << 30.0
        << ticks(95 / 30.0 - 0.004) / 90000.0 << ticks(95 / 30.0 - 0.004) / 90000.0;
    // 30 fps to 3 s, then 15 fps to 4 s, then 60 fps: FFmpeg states 30 fps.
    const Frames sections =
        joined({frames(2, 2.9667, 30, 0, 30), frames(3, 3.9334, 15), frames(4, 5, 60)});
    QTest::newRow("variable rate: inside a 15 fps frame")
        << printed(MP4, u"0.000000"_s, sections) << 3.25 << 30.0 << 3.2 << 3.2;
    QTest::newRow("variable rate: inside a 60 fps frame")
        << printed(u"matroska,webm"_s, u"0.000000"_s, sections) << 4.51 << 30.0 << 4.5 << 4.5;
    QTest::newRow("a Start on a frame's own time")
        << printed(MP4, u"0.000000"_s, sections) << 4.5 << 30.0 << 4.5 << 4.5;
    // The clip's time counts from the start FFmpeg states: 1.4 s here.
    const Frames stream = frames(1.4, 11.4, 30, 0, 60);
    QTest::newRow("MPEG-TS: seeked before the keyframe before the one at the frame")
        << printed(TS, u"1.400000"_s, stream) << 4.51 << 30.0 << 4.5 << 1.5;
    QTest::newRow("MPEG-TS: a Start in the second GOP seeks from the beginning")
        << printed(TS, u"1.400000"_s, stream) << 2.9 << 30.0 << 2.9 << 0.0;
    // 10 s GOPs, read from 90.5 s on: only the keyframe at 100 s is among the packets.
    Frames long_gops = frames(91.9, 103.4, 30);
    long_gops.keys = {ticks(101.4)};
    QTest::newRow("MPEG-TS with GOPs longer than the reading: 20 s before its keyframe")
        << printed(TS, u"1.400000"_s, long_gops) << 100.5 << 30.0 << 100.5 << 80.0;
    QTest::newRow("MPEG-TS with no keyframe read: 20 s before the frame")
        << printed(TS, u"1.400000"_s, frames(91.9, 103.4, 30)) << 100.5 << 30.0 << 100.5 << 80.5;
    QTest::newRow("a moment inside the last frame, the reading ended with the clip")
        << printed(MP4, u"0.000000"_s, frames(0, 9.9667, 30, 0, 250)) << 9.98 << 30.0 << 9.9667
        << 9.9667;
    QTest::newRow("nothing read: the grid of the rate")
        << QString() << 3.25 << 30.0 << 3.2333333333333334 << 3.2333333333333334;
    QTest::newRow("the reading cut short before the Start: the grid of the rate")
        << printed(MP4, u"0.000000"_s, frames(0, 20, 30, 0.004, 30)) << 25.01 << 30.0 << 25.0
        << 25.0;
    QTest::newRow("no time base printed: the grid of the rate")
        << printed(MP4, u"0.000000"_s, wobbling).remove(u"#tb 0: 1/90000\n"_s) << 3.25 << 30.0
        << 3.2333333333333334 << 3.2333333333333334;
}

void FrameTimesTest::startIsTheFrameShownByTheFramesOwnTimes()
{
    QFETCH(QString, printed);
    QFETCH(double, start);
    QFETCH(double, rate);
    QFETCH(double, frame);
    QFETCH(double, input);
    const FrameSeek seek = frame_seek(read_frame_times(printed), start, rate);
    QVERIFY2(std::abs(seek.frame - frame) < 1e-4, qPrintable(QString::number(seek.frame, 'f', 6)));
    QVERIFY2(std::abs(seek.input - input) < 1e-4, qPrintable(QString::number(seek.input, 'f', 6)));
}

void FrameTimesTest::aListingOfTheWholeClipGivesTheSeekOfAReading_data()
{
    QTest::addColumn<QString>("printed"); // the probe's description and listing, as one text
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("frame");
    QTest::addColumn<double>("input");

    const Frames wobbling = frames(0, 10, 30, 0.004, 30);
    QTest::newRow("wobbling times: the frame that came early")
        << printed(MP4, u"0.000000"_s, wobbling) << 3.25 << ticks(97 / 30.0 - 0.004) / 90000.0
        << ticks(97 / 30.0 - 0.004) / 90000.0;
    QTest::newRow("MPEG-TS: before the keyframe before the one at the frame")
        << printed(TS, u"1.400000"_s, frames(1.4, 11.4, 30, 0, 60)) << 4.51 << 4.5 << 1.5;
    QTest::newRow("a moment inside the last frame")
        << printed(MP4, u"0.000000"_s, frames(0, 9.9667, 30, 0, 250)) << 9.98 << 9.9667 << 9.9667;
    // Ten minutes: far more frames than a reading holds, the moment deep inside.
    QTest::newRow("a long clip") << printed(TS, u"0.000000"_s, frames(0, 600, 30, 0, 60)) << 300.51
                                 << 300.5 << 297.5;
    QTest::newRow("no time base: the grid of the rate")
        << printed(MP4, u"0.000000"_s, wobbling).remove(u"#tb 0: 1/90000\n"_s) << 3.25
        << 3.2333333333333334 << 3.2333333333333334;
    QTest::newRow("no description: the grid of the rate")
        << printed(MP4, u"0.000000"_s, wobbling)
               .remove(QRegularExpression(u"[^\n]*Duration[^\n]*\n"_s))
        << 3.25 << 3.2333333333333334 << 3.2333333333333334;
}

void FrameTimesTest::aListingOfTheWholeClipGivesTheSeekOfAReading()
{
    QFETCH(QString, printed);
    QFETCH(double, start);
    QFETCH(double, frame);
    QFETCH(double, input);
    // The probe prints the description on standard error, the listing on standard output.
    QStringList messages;
    QByteArray listing;
    for (const QString &line : printed.split(u'\n')) {
        if (line.startsWith(u'#') || line.startsWith(u'0'))
            listing += line.toLatin1() + '\n';
        else
            messages << line;
    }
    const FrameSeek seek =
        frame_seek(frame_times_in_listing(messages.join(u'\n'), listing, start), start, 30);
    QVERIFY2(std::abs(seek.frame - frame) < 1e-4, qPrintable(QString::number(seek.frame, 'f', 6)));
    QVERIFY2(std::abs(seek.input - input) < 1e-4, qPrintable(QString::number(seek.input, 'f', 6)));
}

void FrameTimesTest::readingLooksBackAboutThreeHundredFrames_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QStringList>("range"); // before the input

    QTest::newRow("30 fps: ten seconds back, to a second after")
        << 25.0 << 30.0 << QStringList{u"-ss"_s, u"15.000000"_s, u"-t"_s, u"11.000000"_s};
    QTest::newRow("240 fps: 300 frames back")
        << 25.0 << 240.0 << QStringList{u"-ss"_s, u"23.750000"_s, u"-t"_s, u"2.250000"_s};
    QTest::newRow("rate not known: ten seconds back")
        << 25.0 << 0.0 << QStringList{u"-ss"_s, u"15.000000"_s, u"-t"_s, u"11.000000"_s};
    QTest::newRow("near the beginning: from it")
        << 2.5 << 30.0 << QStringList{u"-t"_s, u"3.500000"_s};
}

void FrameTimesTest::readingLooksBackAboutThreeHundredFrames()
{
    QFETCH(double, start);
    QFETCH(double, rate);
    QFETCH(QStringList, range);
    const QStringList arguments = frame_times_arguments(u"/v/clip.ts"_s, start, rate);
    const qsizetype input = arguments.indexOf(u"-i"_s);
    QCOMPARE(arguments.mid(2, input - 2), range);
    // Packets copied, not decoded, with their own times, printed with the description.
    QCOMPARE(arguments.mid(input + 2),
             (QStringList{u"-map"_s,
                          u"0:V:0"_s,
                          u"-c"_s,
                          u"copy"_s,
                          u"-copyts"_s,
                          u"-copyinkf"_s,
                          u"-frames:v"_s,
                          u"600"_s,
                          u"-f"_s,
                          u"framecrc"_s,
                          u"pipe:2"_s}));
    QCOMPARE(frame_times_arguments(u"/v/still.png"_s, start, rate), QStringList());
}

void FrameTimesTest::dropsAfterDecodingOnlyWhereTheSeekLandsEarly_data()
{
    QTest::addColumn<double>("frame");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("origin"); // negative: the run counts from its seek
    QTest::addColumn<QStringList>("before_input");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("sound");

    // Every range here ends at 6 s.
    const QString told = u"split[kept][first];[first]select=eq(n\\,0),showinfo,nullsink;[kept]"_s;
    QTest::newRow("trusted: the input seek is the cut")
        << 2.5 << 2.5 << -1.0 << QStringList{u"-ss"_s, u"2.500000"_s, u"-t"_s, u"3.500000"_s}
        << told + u"scale=W"_s << QStringList();
    // The source's own times start at 1.4 s.
    QTest::newRow("untrusted: seeked early, both ends cut in the source's own times")
        << 4.5 << 1.5 << 1.4 << QStringList{u"-copyts"_s, u"-ss"_s, u"1.500000"_s}
        << u"trim=start=5.900000:end=7.400000,"_s + told + u"setpts=PTS-STARTPTS,scale=W"_s
        << QStringList{u"atrim=start=5.900000:end=7.400000,asetpts=PTS-STARTPTS"_s};
    QTest::newRow("untrusted from the beginning")
        << 2.9 << 0.0 << 1.4 << QStringList{u"-copyts"_s}
        << u"trim=start=4.300000:end=7.400000,"_s + told + u"setpts=PTS-STARTPTS,scale=W"_s
        << QStringList{u"atrim=start=4.300000:end=7.400000,asetpts=PTS-STARTPTS"_s};
    QTest::newRow("no Start: nothing added")
        << 0.0 << 0.0 << 1.4 << QStringList{u"-t"_s, u"6.000000"_s} << u"scale=W"_s
        << QStringList();
}

void FrameTimesTest::dropsAfterDecodingOnlyWhereTheSeekLandsEarly()
{
    QFETCH(double, frame);
    QFETCH(double, input);
    QFETCH(double, origin);
    QFETCH(QStringList, before_input);
    QFETCH(QString, picture);
    QFETCH(QStringList, sound);
    const FrameSeek seek{.frame = frame,
                         .input = input,
                         .tolerance = 1e-3,
                         .origin = origin < 0 ? std::nullopt : std::optional(origin)};
    QCOMPARE(seek_input_arguments(seek, 6.0, u"/v/clip.ts"_s), before_input);
    QCOMPARE(seek_picture_filter(seek, 6.0, u"scale=W"_s), picture);
    QCOMPARE(seek_sound_filters(seek, 6.0), sound);
}

void FrameTimesTest::firstFrameKeptIsCheckedAgainstTheOneAsked_data()
{
    QTest::addColumn<double>("frame");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("origin"); // negative: the run counts from its seek
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<qint64>("pts");       // the first frame's in 1/90000, negative when not told
    QTest::addColumn<QString>("pts_time"); // as FFmpeg prints it, to six digits
    QTest::addColumn<QString>("failure");

    const QString headline = u"The video does not begin with the frame asked for:\nout.mp4\n\n"
                             u"FFmpeg ended without an error, but its first frame is the one at "_s;
    QTest::newRow("the frame asked for")
        << 2.5 << 2.5 << -1.0 << 1e-3 << qint64(0) << u"0"_s << QString();
    QTest::newRow("seeked early, in the source's own times")
        << 4.5 << 1.5 << 1.4 << 1e-3 << qint64(531000) << u"5.9"_s << QString();
    QTest::newRow("an hour in: the exact time, not its six printed digits")
        << 3600.0 + 1 / 30.0 << 3598.0 << 1.4 << 1e-3 << qint64(324129000) << u"3601.43"_s
        << QString();
    QTest::newRow("a later keyframe: the seek lost the frames before it")
        << 2.5 << 2.5 << -1.0 << 1e-3 << qint64(138000) << u"1.53333"_s
        << headline + u"0:04.033, not the one shown at the Start (0:02.500)."_s;
    QTest::newRow("one frame late with exact times")
        << 2.5 - 1 / 30.0 << 1.0 << 1.4 << 1e-3 << qint64(351000) << u"3.9"_s
        << headline + u"0:02.500, not the one shown at the Start (0:02.467)."_s;
    QTest::newRow("within a frame of a guess from the rate")
        << 2.5 << 2.5 << -1.0 << 1 / 30.0 + 1e-3 << qint64(3000) << u"0.0333333"_s << QString();
    QTest::newRow("not told: nothing known against it")
        << 2.5 << 2.5 << -1.0 << 1e-3 << qint64(-1) << QString() << QString();
}

void FrameTimesTest::firstFrameKeptIsCheckedAgainstTheOneAsked()
{
    QFETCH(double, frame);
    QFETCH(double, input);
    QFETCH(double, origin);
    QFETCH(double, tolerance);
    QFETCH(qint64, pts);
    QFETCH(QString, pts_time);
    QFETCH(QString, failure);
    QString messages = u"Input #0, mpegts, from 'clip.ts':\n"
                       u"[Parsed_showinfo_2 @ 0x55d1] config in time_base: 1/90000, frame_rate: "
                       u"30/1\n"_s;
    if (pts >= 0) {
        messages += u"[Parsed_showinfo_2 @ 0x55d1] n:   0 pts: %1 pts_time:%2 pos: 25380 "
                    u"fmt:yuv420p sar:1/1 s:192x108 i:P iskey:1 type:I\n"_s.arg(pts)
                        .arg(pts_time);
    }
    const FrameSeek seek{.frame = frame,
                         .input = input,
                         .tolerance = tolerance,
                         .origin = origin < 0 ? std::nullopt : std::optional(origin)};
    QCOMPARE(first_frame_failure(seek, messages, wrong_first_frame_headline(u"out.mp4"_s)),
             failure);
}

TAVIMO_ENGINE_TEST_MAIN(FrameTimesTest)
#include "frame_times_test.moc"
