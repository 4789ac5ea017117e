#include "media/outputs/output_check.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/frame_seek_arguments.h"
#include "media/running/ffmpeg_command.h"
#include "media/running/ffmpeg_job.h"

#include "tests/support/command_world.h"
#include "tests/support/job_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_main.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

constexpr int RATE = 30;
constexpr double CLIP_SECONDS = 10;

// A phone's 30 fps frame times, each off its grid by up to 4 ms.
const QString WOBBLING = u"N/30+0.004*sin(2.1*N)"_s;
// 30 fps to 3 s, 15 fps to 5 s, then 60 fps.
const QString SECTIONS = u"if(lt(N,90),N/30,if(lt(N,120),3+(N-90)/15,5+(N-120)/60))"_s;

double wobbling_time(int n)
{
    return n / 30.0 + 0.004 * std::sin(2.1 * n);
}

// The marked clip of `kind` at `path`.
void make_source(const QString &kind, const QString &path)
{
    if (kind == u"wobbling"_s)
        make_marked_clip_timed(path, CLIP_SECONDS, RATE, WOBBLING);
    else if (kind == u"sections"_s)
        make_marked_clip_timed(path, CLIP_SECONDS, RATE, SECTIONS);
    else if (kind == u"stream"_s)
        make_marked_stream(path, CLIP_SECONDS, RATE);
    else
        make_counted_clip(path, kind.toInt(), RATE);
}

QString source_name(const QString &kind)
{
    return kind == u"stream"_s ? u"marked.ts"_s : u"marked.mp4"_s;
}

// The number of the frame of `video` shown at `seconds`, from ffprobe's times of its packets
// in the clip's own time (from the start it states): the last one that begins at or before it.
int frame_shown(const QString &video, double seconds)
{
    const QJsonObject probed =
        QJsonDocument::fromJson(run_tool(TestWorld::real_ffprobe(),
                                         {u"-v"_s,
                                          u"error"_s,
                                          u"-select_streams"_s,
                                          u"v:0"_s,
                                          u"-show_entries"_s,
                                          u"packet=pts_time:format=start_time"_s,
                                          u"-of"_s,
                                          u"json"_s,
                                          video}))
            .object();
    const double start = probed[u"format"_s][u"start_time"_s].toString().toDouble();
    QList<double> times;
    for (const QJsonValue &packet : probed[u"packets"_s].toArray())
        times << packet[u"pts_time"_s].toString().toDouble() - start;
    std::sort(times.begin(), times.end());
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), seconds + 1e-6) -
                            times.begin()) -
           1;
}

// The mean gray of the top half of `picture`, away from its middle.
double top_level(const QImage &picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    const int rows = gray.height() * 2 / 5;
    for (int y = 0; y < rows; ++y) {
        const uchar *line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            sum += line[x];
    }
    return sum / (rows * gray.width());
}

// Whether `level` is the mark of frame `n` and of no frame next to it (23 levels apart).
bool marks_frame(double level, int n)
{
    return std::abs(level - counted_level(n)) <= 8;
}

QString level_text(double level, int n)
{
    return u"gray %1, frame %2 is %3, frame %4 is %5"_s.arg(level)
        .arg(n)
        .arg(counted_level(n))
        .arg(n + 1)
        .arg(counted_level(n + 1));
}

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

} // namespace

// A Start, or the preview's moment, lands on the frame shown there by the frames' own times,
// whatever the container and however the frames are timed; checked on the decoded results of
// the real FFmpeg.
class FrameStartEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exportAndPreviewBeginWithTheFrameShown_data();
    void exportAndPreviewBeginWithTheFrameShown();
    void previewInsideTheLastFrameShowsIt_data();
    void previewInsideTheLastFrameShowsIt();
    void streamStartKeepsEachFlashWithItsBeep();
    void seekThatLosesTheFrameIsAFailure();
};

void FrameStartEndToEndTest::initTestCase()
{
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
    QVERIFY(!qEnvironmentVariable("TAVIMO_PROGRAM").isEmpty());
}

void FrameStartEndToEndTest::exportAndPreviewBeginWithTheFrameShown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("start");

    // Just after a frame begins and just before the next: a grid of the average rate misses
    // the frame shown for about half of these.
    for (const int n : {40, 41, 43, 44}) {
        QTest::addRow("wobbling times, just after frame %d begins", n)
            << u"wobbling"_s << wobbling_time(n) + 0.002;
        QTest::addRow("wobbling times, just before frame %d", n + 1)
            << u"wobbling"_s << wobbling_time(n + 1) - 0.002;
    }
    QTest::newRow("30/15/60 fps, inside a 15 fps frame") << u"sections"_s << 3.25;
    QTest::newRow("30/15/60 fps, inside a 60 fps frame") << u"sections"_s << 5.51;
    QTest::newRow("30/15/60 fps, inside a 30 fps frame") << u"sections"_s << 2.51;
    // 2 s GOPs with B-frames: the input seek of an MPEG-TS lands past the keyframe it aims at.
    QTest::newRow("MPEG-TS, inside a GOP") << u"stream"_s << 2.5;
    QTest::newRow("MPEG-TS, inside the third GOP") << u"stream"_s << 4.51;
    QTest::newRow("MPEG-TS, in the last GOP") << u"stream"_s << 9.2;
}

void FrameStartEndToEndTest::exportAndPreviewBeginWithTheFrameShown()
{
    QFETCH(QString, kind);
    QFETCH(double, start);
    const CommandWorld command;
    const QString clip = command.world.cwd() + u'/' + source_name(kind);
    make_source(kind, clip);
    const int shown = frame_shown(clip, start);
    const QString from = QString::number(start, 'f', 6);
    const Ended exported = command.run({u"export"_s,
                                        u"16x9"_s,
                                        clip,
                                        u"--start"_s,
                                        from,
                                        u"--end"_s,
                                        QString::number(std::min(start + 0.5, 9.9), 'f', 6),
                                        u"--output"_s,
                                        command.out});
    QCOMPARE(exported.status, 0);
    const QList<HalfLevels> levels = half_levels(exported.out.value(0));
    QVERIFY(!levels.isEmpty());
    QVERIFY2(marks_frame(levels.first().top, shown),
             qPrintable(level_text(levels.first().top, shown)));

    // The preview at that moment is the export's first frame.
    const QString png = command.world.cwd() + u"/preview.png"_s;
    const Ended previewed =
        command.run({u"preview"_s, u"16x9"_s, clip, u"--at"_s, from, u"--output"_s, png});
    QCOMPARE(previewed.status, 0);
    const double preview = top_level(QImage(png));
    QVERIFY2(marks_frame(preview, shown), qPrintable(level_text(preview, shown)));
}

void FrameStartEndToEndTest::previewInsideTheLastFrameShowsIt_data()
{
    QTest::addColumn<QString>("kind"); // a marked clip of this many frames, or a timed one
    QTest::addColumn<double>("at");
    QTest::addColumn<int>("frame");

    QTest::newRow("10 s at 30 fps, at 9.98") << u"300"_s << 9.98 << 299;
    QTest::newRow("one frame, inside it") << u"1"_s << 0.02 << 0;
    QTest::newRow("two frames, inside the second") << u"2"_s << 0.05 << 1;
    QTest::newRow("three frames, inside the third") << u"3"_s << 0.09 << 2;
    QTest::newRow("MPEG-TS, inside its last frame") << u"stream"_s << 9.99 << 299;
}

void FrameStartEndToEndTest::previewInsideTheLastFrameShowsIt()
{
    QFETCH(QString, kind);
    QFETCH(double, at);
    QFETCH(int, frame);
    const CommandWorld command;
    const QString clip = command.world.cwd() + u'/' + source_name(kind);
    make_source(kind, clip);
    QCOMPARE(frame_shown(clip, at), frame);
    const QString png = command.world.cwd() + u"/last.png"_s;
    const Ended previewed = command.run({u"preview"_s,
                                         u"16x9"_s,
                                         clip,
                                         u"--at"_s,
                                         QString::number(at, 'f', 3),
                                         u"--output"_s,
                                         png});
    QVERIFY2(previewed.status == 0, qPrintable(previewed.err));
    const double preview = top_level(QImage(png));
    QVERIFY2(marks_frame(preview, frame), qPrintable(level_text(preview, frame)));
}

void FrameStartEndToEndTest::streamStartKeepsEachFlashWithItsBeep()
{
    const CommandWorld command;
    const QString clip = command.world.cwd() + u"/marked.ts"_s;
    make_marked_stream(clip, CLIP_SECONDS, RATE);
    const double start = 2.5;
    const int first = frame_shown(clip, start);
    const Ended exported = command.run({u"export"_s,
                                        u"16x9"_s,
                                        clip,
                                        u"--start"_s,
                                        u"2.5"_s,
                                        u"--end"_s,
                                        u"6.5"_s,
                                        u"--output"_s,
                                        command.out});
    QCOMPARE(exported.status, 0);
    const QString video = exported.out.value(0);
    const QList<HalfLevels> levels = half_levels(video);
    // Every frame of the range is there once, in order: the flashes of 3 s to 6 s.
    QList<int> expected;
    for (int n = first; n < first + levels.size(); ++n) {
        if (n % RATE == 0)
            expected << n - first;
    }
    QCOMPARE(flash_frames(levels), expected);
    QCOMPARE(expected.size(), 4);
    for (const int flash : expected) {
        const double at = flash / double(RATE);
        const QString where = u"%1: flash at %2 s"_s.arg(video).arg(at);
        QVERIFY2(loudness(video, at - 0.09, at - 0.02) < 300, qPrintable(where + u": early"_s));
        QVERIFY2(loudness(video, at + 0.02, at + 0.08) > 3000, qPrintable(where + u": no beep"_s));
        QVERIFY2(loudness(video, at + 0.12, at + 0.9) < 300, qPrintable(where + u": late"_s));
    }
}

void FrameStartEndToEndTest::seekThatLosesTheFrameIsAFailure()
{
    // An MPEG-TS seeked as if its seek could be trusted: FFmpeg decodes from the keyframe
    // after the Start and pads the beginning with it, and ends without an error.
    JobWorld world;
    const QString clip = world.world.root() + u"/marked.ts"_s;
    make_marked_stream(clip, CLIP_SECONDS, RATE);
    const FrameSeek trusted{.frame = 2.5, .input = 2.5, .tolerance = 1e-3};
    const QString output = world.out(u"marked_16x9.mp4"_s);
    FfmpegStep step{.arguments = ffmpeg_arguments(video_arguments(clip,
                                                                  formats[0],
                                                                  OUTPUT_PLACEHOLDER,
                                                                  DEFAULT_FILL_MODE,
                                                                  {.start = 2.5},
                                                                  {},
                                                                  {},
                                                                  trusted)),
                    .output = output};
    step.check = whole_output_check({OutputKind::Mp4}, incomplete_file_headline(output));
    step.messages_check = [=](const EarlierPrints &, const QString &messages) {
        return first_frame_failure(trusted, messages, wrong_first_frame_headline(output));
    };
    FfmpegJob job(TestWorld::real_ffmpeg(), {.stages = {{.steps = {step}}}});
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(60000));
    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.ending.failure, FfmpegFailure::OutputCheckFailed);
    // The frame kept is a keyframe after the Start, whichever the encoder placed there.
    const QString &text = result.ending.text;
    QVERIFY2(text.startsWith(wrong_first_frame_headline(output) +
                             u"\n\nFFmpeg ended without an error, but its first frame is the "
                             u"one at 0:0"_s),
             qPrintable(text));
    QVERIFY2(text.endsWith(u", not the one shown at the Start (0:02.500)."_s), qPrintable(text));
    QCOMPARE(world.out_entries(), QStringList());
}

TAVIMO_ENGINE_TEST_MAIN(FrameStartEndToEndTest)
#include "frame_start_test.moc"
