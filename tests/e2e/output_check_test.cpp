#include "media/outputs/output_check.h"
#include "media/plans/concat_list.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/slideshow_plan.h"
#include "media/plans/slideshow_segments.h"
#include "media/running/ffmpeg_command.h"
#include "media/running/stream_map_failure.h"
#include "tests/support/media_probe.h"
#include "tests/support/run_tool.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// The output check against what Debian's FFmpeg really writes, run with the program's own
// argument builders: whole files pass, and the faults FFmpeg ends with status 0 are caught.

namespace {

QString verdict(const std::optional<OutputDefect> &defect)
{
    return defect ? output_defect_text(*defect) : u"whole"_s;
}

struct Run
{
    int exit_code = -1;
    QByteArray output;
};

Run run_ffmpeg_with(const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(TestWorld::real_ffmpeg(), ffmpeg_arguments(args));
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAll()};
}

void make(const QStringList &args)
{
    run_tool(TestWorld::real_ffmpeg(), QStringList{u"-y"_s, u"-v"_s, u"error"_s} + args);
}

QString clip_with_sound(const TestWorld &world, double seconds)
{
    const QString clip = world.path(u"src/clip.mp4"_s);
    const QString length = QString::number(seconds);
    make({u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"testsrc2=s=160x120:r=30:d="_s + length,
          u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"sine=frequency=440:duration="_s + length,
          u"-pix_fmt"_s,
          u"yuv420p"_s,
          u"-shortest"_s,
          clip});
    return clip;
}

QString picture(const TestWorld &world, const QString &name, const QString &colour)
{
    const QString path = world.path(u"src/"_s + name);
    make({u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"color=c=%1:s=320x240"_s.arg(colour),
          u"-frames:v"_s,
          u"1"_s,
          path});
    return path;
}

// Two prepared pictures, their segments and the list the join reads, as the slideshow
// builder leaves them, each picture showing for `seconds`.
QString segment_list(const TestWorld &world, double seconds = 1.0)
{
    QStringList prepared;
    for (const QString &colour : {u"red"_s, u"blue"_s}) {
        prepared << world.path(u"tmp/image_%1.png"_s.arg(prepared.size() + 1));
        make(picture_run_arguments(picture(world, colour + u".png"_s, colour), prepared.last()));
    }
    const SlideshowTimeline timeline =
        slideshow_timeline(2, {seconds, 2 * seconds, std::nullopt}, 0);
    QStringList segments;
    for (int k = 0; k < 2; ++k) {
        segments << world.path(u"tmp/segment_%1.mp4"_s.arg(k + 1));
        make(segment_arguments(prepared, timeline, {}, k, segments.last()));
    }
    const QString list = world.path(u"tmp/segments.txt"_s);
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly) || file.write(segment_list_text(segments, timeline)) < 0)
        qWarning() << "cannot write" << list;
    return list;
}

} // namespace

class OutputCheckEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void finishedOutputsAreWhole();
    void fullDiskLeavesAnMp4WithoutIndex();
    void audioOnlyVideoFindsNoPictureToExport();
    void musicWithoutSamplesMakesNoSound();
    void slideshowOfAnotherLengthThanPlannedIsCaught_data();
    void slideshowOfAnotherLengthThanPlannedIsCaught();
};

void OutputCheckEndToEndTest::initTestCase()
{
    if (TestWorld::real_ffmpeg().isEmpty())
        QFAIL("The real ffmpeg is needed on the search path.");
}

void OutputCheckEndToEndTest::finishedOutputsAreWhole()
{
    TestWorld world;
    const FormatPreset &preset = *format_preset(u"9x16"_s);
    const QString video = world.path(u"out/clip_export.mp4"_s);
    const QString thumbnail = world.path(u"out/clip_thumbnail.jpg"_s);
    const QString slideshow = world.path(u"out/slideshow.mp4"_s);
    const QString music = world.path(u"src/tone.wav"_s);
    make({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:duration=0.7"_s, music});

    make(video_arguments(clip_with_sound(world, 1), preset, video));
    make(thumbnail_arguments(picture(world, u"cover.png"_s, u"white"_s), preset, thumbnail));
    const QString list = segment_list(world);
    const QString sound = world.path(u"tmp/sound.m4a"_s);
    make(music_arguments(music, 2.0, sound));
    make(join_arguments(list, sound, 2.0, slideshow));

    QCOMPARE(verdict(file_output_defect({OutputKind::Mp4}, video)), u"whole"_s);
    QCOMPARE(verdict(file_output_defect({OutputKind::Jpeg}, thumbnail)), u"whole"_s);
    QCOMPARE(verdict(file_output_defect({OutputKind::Png}, world.path(u"tmp/image_1.png"_s))),
             u"whole"_s);
    QCOMPARE(verdict(file_output_defect({OutputKind::Sound}, sound)), u"whole"_s);
    QCOMPARE(verdict(file_output_defect({OutputKind::Mp4, true}, slideshow)), u"whole"_s);
    // Sound alone is no video, and a segment is no sound.
    QCOMPARE(verdict(file_output_defect({OutputKind::Mp4}, sound)),
             output_defect_text(OutputDefect::NoPicture));
    QCOMPARE(verdict(file_output_defect({OutputKind::Sound}, world.path(u"tmp/segment_1.mp4"_s))),
             output_defect_text(OutputDefect::NoSound));
}

void OutputCheckEndToEndTest::fullDiskLeavesAnMp4WithoutIndex()
{
    TestWorld world;
    const QString clip = clip_with_sound(world, 10);
    // The same export on a roomy disk first, to learn how much its index needs.
    const FormatPreset &preset = *format_preset(u"1x1"_s);
    const QString roomy = world.path(u"out/roomy.mp4"_s);
    make(video_arguments(clip, preset, roomy));
    const qint64 whole = QFileInfo(roomy).size();
    const qint64 index = mp4_index_size(roomy);
    QVERIFY2(index > 4096, "the index must be larger than one page of the small disk");

    SmallDisk disk(world.path(u"small"_s), whole + 1024 * 1024);
    if (!disk.mounted())
        QSKIP("Mounting a small tmpfs needs root; the full-disk case is not run.");
    // Room for the media data, rounded up to whole pages, but not for the index after it.
    const qint64 pages = (whole - index + 4095) / 4096;
    QVERIFY(disk.fill_until(pages * 4096));

    const QString output = world.path(u"small/clip_feed_1x1.mp4"_s);
    const Run run = run_ffmpeg_with(video_arguments(clip, preset, output));
    // FFmpeg 5.1 writes all the media data, fails on the index, and still may end with 0.
    QVERIFY2(run.output.contains("Error writing trailer"), run.output.right(2000).constData());
    // Depending on where the disk ran out, the index is missing or cut short.
    const std::optional<OutputDefect> defect = file_output_defect({OutputKind::Mp4}, output);
    QVERIFY2(defect == OutputDefect::NoIndex || defect == OutputDefect::Truncated,
             qPrintable(verdict(defect)));
    qInfo("FFmpeg ended with status %d on the full disk: %s",
          run.exit_code,
          qPrintable(verdict(defect)));
}

void OutputCheckEndToEndTest::audioOnlyVideoFindsNoPictureToExport()
{
    TestWorld world;
    const QString sound = world.path(u"src/sound_only.mp4"_s);
    make({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=duration=1"_s, u"-c:a"_s, u"aac"_s, sound});
    const QString output = world.path(u"out/sound_only_youtube_16x9.mp4"_s);
    // The export asks for the first picture stream, so FFmpeg fails and says which input
    // had none, instead of writing a file of sound alone.
    const Run run = run_ffmpeg_with(video_arguments(sound, *format_preset(u"16x9"_s), output));
    QVERIFY(run.exit_code != 0);
    QCOMPARE(input_without_mapped_stream(run.output), std::optional<int>(0));
    QVERIFY(!QFileInfo::exists(output));
}

void OutputCheckEndToEndTest::musicWithoutSamplesMakesNoSound()
{
    TestWorld world;
    const QString silence = world.path(u"src/empty.wav"_s);
    make({u"-f"_s, u"lavfi"_s, u"-i"_s, u"anullsrc"_s, u"-t"_s, u"0"_s, silence});
    const QString sound = world.path(u"tmp/sound.m4a"_s);
    // The music is repeated without end; an input with nothing to repeat must still finish.
    const Run run = run_ffmpeg_with(music_arguments(silence, 2.0, sound));
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(verdict(file_output_defect({OutputKind::Sound}, sound)),
             output_defect_text(OutputDefect::NoSound));
}

void OutputCheckEndToEndTest::slideshowOfAnotherLengthThanPlannedIsCaught_data()
{
    QTest::addColumn<double>("seconds"); // each of the two pictures
    QTest::addColumn<double>("planned");
    QTest::addColumn<QString>("expected");

    QTest::newRow("as planned") << 1.0 << 2.0 << u"whole"_s;
    QTest::newRow("planned longer") << 1.0 << 5.0 << output_defect_text(OutputDefect::WrongLength);
}

void OutputCheckEndToEndTest::slideshowOfAnotherLengthThanPlannedIsCaught()
{
    QFETCH(double, seconds);
    QFETCH(double, planned);
    QFETCH(QString, expected);
    TestWorld world;
    const QString slideshow = world.path(u"out/slideshow.mp4"_s);
    const Run run = run_ffmpeg_with(
        join_arguments(segment_list(world, seconds), std::nullopt, planned, slideshow));
    QCOMPARE(run.exit_code, 0);

    const ExpectedLength length{planned, 1.0 / 30};
    QCOMPARE(verdict(file_output_defect({OutputKind::Mp4, false, length}, slideshow)), expected);
    // The index's length is the one ffprobe reads.
    const std::optional<double> measured = file_picture_seconds(slideshow);
    QVERIFY(measured);
    QVERIFY2(std::abs(*measured - stream_seconds(slideshow, u"video"_s)) < 0.001,
             qPrintable(QString::number(*measured)));
}

TAVIMO_WINDOW_TEST_MAIN(OutputCheckEndToEndTest)
#include "output_check_test.moc"
