#include "tests/support/command_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_main.h"

#include <QFile>

#include <cmath>

namespace {

// Ten seconds of picture and sound whose times start at 5 s: the file says it is 15 s long.
QString offset_clip(const CommandWorld &command)
{
    const QString path = command.world.cwd() + u"/offset.mkv"_s;
    make_uneven_clip(path, {.picture_seconds = 10, .sound_seconds = 10, .offset = 5});
    return path;
}

// Two seconds of picture with four of sound.
QString short_picture_clip(const CommandWorld &command)
{
    const QString path = command.world.cwd() + u"/short_picture.mp4"_s;
    make_uneven_clip(path, {.picture_seconds = 2, .sound_seconds = 4});
    return path;
}

} // namespace

// How long the command line takes a clip to be, with the real FFmpeg: its picture's length,
// whatever its file or its sound say.
class ClipLengthEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void rangesAreCheckedAgainstThePicturesLength_data();
    void rangesAreCheckedAgainstThePicturesLength();
    void offsetClipExportsToItsPicturesEnd();
    void limitChecksBeforeAndAfterAgreeAtTheLimit();
};

void ClipLengthEndToEndTest::initTestCase()
{
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
    QVERIFY(!qEnvironmentVariable("TAVIMO_PROGRAM").isEmpty());
}

void ClipLengthEndToEndTest::rangesAreCheckedAgainstThePicturesLength_data()
{
    // "{clip}" stands for the source, "{out}" for the output folder.
    QTest::addColumn<QString>("source"); // "offset", "short picture"
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    const auto exported = [](const QStringList &range) {
        return QStringList{u"export"_s, u"16x9"_s, u"{clip}"_s} + range +
               QStringList{u"--output"_s, u"{out}"_s};
    };
    QTest::newRow("an End past the picture of a clip whose times start late")
        << u"offset"_s << exported({u"--end"_s, u"14"_s})
        << u"tavimo: offset.mkv: The End (0:14.000) is past the clip's end (0:10.000).\n"_s;
    QTest::newRow("a Start past the picture of a clip whose times start late")
        << u"offset"_s << exported({u"--start"_s, u"12"_s})
        << u"tavimo: offset.mkv: The Start (0:12.000) must come before the clip's end "
           u"(0:10.000).\n"_s;
    QTest::newRow("an End past a picture shorter than its sound")
        << u"short picture"_s << exported({u"--start"_s, u"1"_s, u"--end"_s, u"3"_s})
        << u"tavimo: short_picture.mp4: The End (0:03.000) is past the clip's end "
           u"(0:02.000).\n"_s;
    QTest::newRow("a preview's moment past a picture shorter than its sound")
        << u"short picture"_s
        << QStringList{u"preview"_s,
                       u"1x1"_s,
                       u"{clip}"_s,
                       u"--at"_s,
                       u"3"_s,
                       u"--output"_s,
                       u"p.png"_s}
        << u"tavimo: short_picture.mp4: The moment (0:03.000) must come before the clip's end "
           u"(0:02.000).\n"_s;
    // FFmpeg reads a cut this short as none at all and would keep the rest of the clip.
    QTest::newRow("a range of ten microseconds")
        << u"offset"_s << exported({u"--start"_s, u"2"_s, u"--end"_s, u"2.00001"_s})
        << u"tavimo: offset.mkv: The Start (0:02.000) and the End (0:02.000) show the same "
           u"frame, so the range keeps nothing: the shortest range is one frame (0:00.100).\n"_s;
    QTest::newRow("a range inside one frame")
        << u"short picture"_s << exported({u"--start"_s, u"1.01"_s, u"--end"_s, u"1.09"_s})
        << u"tavimo: short_picture.mp4: The Start (0:01.010) and the End (0:01.090) show the "
           u"same frame, so the range keeps nothing: the shortest range is one frame "
           u"(0:00.100).\n"_s;
}

// Refused as a usage error before anything runs, naming the picture's length.
void ClipLengthEndToEndTest::rangesAreCheckedAgainstThePicturesLength()
{
    QFETCH(QString, source);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CommandWorld command;
    const QString clip = source == u"offset"_s ? offset_clip(command) : short_picture_clip(command);
    arguments.replaceInStrings(u"{clip}"_s, clip).replaceInStrings(u"{out}"_s, command.out);
    const Ended ended = command.run(arguments);
    QCOMPARE(ended.status, 2);
    QCOMPARE(ended.err, message);
    QCOMPARE(ended.out, QStringList());
    QCOMPARE(entries_of(command.out), QStringList());
    QVERIFY(!QFile::exists(command.world.cwd() + u"/p.png"_s));
}

// Start and End count from the clip's beginning, as its picture's length does.
void ClipLengthEndToEndTest::offsetClipExportsToItsPicturesEnd()
{
    const CommandWorld command;
    const QString clip = offset_clip(command);
    const Ended ended = command.run({u"export"_s,
                                     u"16x9"_s,
                                     clip,
                                     u"--start"_s,
                                     u"2"_s,
                                     u"--end"_s,
                                     u"10"_s,
                                     u"--output"_s,
                                     command.out});
    QCOMPARE(ended.status, 0);
    const QString video = ended.out.value(0);
    QCOMPARE(counted_frames(video), 80);
    QVERIFY2(std::abs(stream_seconds(video, u"video"_s) - 8) < 0.001, qPrintable(video));
    QVERIFY2(std::abs(stream_seconds(video, u"audio"_s) - 8) < 0.003, qPrintable(video));
}

// Three minutes of picture (one frame a second, so it encodes fast), whose export's sound
// runs a tenth of a second past its last frame: no platform's length is named before the export
// nor after it, though YouTube Shorts and Instagram Reels take three minutes at most.
void ClipLengthEndToEndTest::limitChecksBeforeAndAfterAgreeAtTheLimit()
{
    const CommandWorld command;
    const QString clip = command.world.cwd() + u"/three_minutes.mp4"_s;
    run_tool(TestWorld::real_ffmpeg(),
             {u"-v"_s,
              u"error"_s,
              u"-f"_s,
              u"lavfi"_s,
              u"-i"_s,
              u"testsrc=s=32x32:r=1:d=180"_s,
              u"-f"_s,
              u"lavfi"_s,
              u"-i"_s,
              u"sine=duration=180:sample_rate=8000"_s,
              u"-c:v"_s,
              u"libx264"_s,
              u"-c:a"_s,
              u"aac"_s,
              clip});
    const Ended ended = command.run({u"export"_s, u"9x16"_s, clip, u"--output"_s, command.out});
    QCOMPARE(ended.status, 0);
    const QString video = ended.out.value(0);
    QCOMPARE(stream_seconds(video, u"video"_s), 180.0);
    // What the fault was made of: the file's longest track is longer than its picture.
    QVERIFY2(stream_seconds(video, u"audio"_s) > 180.01, qPrintable(video));
    QVERIFY2(!ended.err.contains(u"takes videos up to"_s), qPrintable(ended.err));
}

TAVIMO_ENGINE_TEST_MAIN(ClipLengthEndToEndTest)
#include "clip_length_test.moc"
