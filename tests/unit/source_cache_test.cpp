#include "media/plans/format_export_plan.h"
#include "media/plans/preview_plan.h"
#include "media/presets/format_presets.h"
#include "media/reading/media_probe.h"
#include "media/reading/source_cache.h"
#include "tests/support/job_world.h"
#include "tests/support/source_descriptions.h"
#include "tests/support/test_main.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int LONG_WAIT_MS = 30000;

const QStringList READING_RUN = {u"ffmpeg"_s, u"-y"_s, u"-i"_s, u"clip.mp4"_s};

// What a source can go through between two readings.
enum class Change { None, Grown, Touched, Removed };

void change(const QString &path, Change how)
{
    QFile file(path);
    switch (how) {
    case Change::None:
        return;
    case Change::Grown:
        QVERIFY(file.open(QIODevice::Append));
        file.write("y");
        return;
    case Change::Touched: {
        // The same bytes, a later modification time: a file copied over with the same size.
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime before = file.fileTime(QFileDevice::FileModificationTime);
        QVERIFY(file.setFileTime(before.addSecs(10), QFileDevice::FileModificationTime));
        return;
    }
    case Change::Removed:
        QVERIFY(file.remove());
        return;
    }
}

// Probes `clip` with the world's fake and returns the facts it told.
MediaFacts probed(JobWorld &world, const QString &clip)
{
    MediaProbe probe(world.fake.location(), clip);
    QSignalSpy finished(&probe, &MediaProbe::finished);
    probe.start();
    if (!finished.wait(LONG_WAIT_MS) || finished.size() != 1)
        return {};
    return finished.first().first().value<MediaFacts>();
}

// What a probe of `clip` keeps: its description, then every frame of 25 fps from 0 to 6 s.
bool probe_listed_every_frame(const QString &clip)
{
    QByteArray listing = "#tb 0: 1/12800\n";
    for (qint64 time = 0; time <= 76800; time += 512)
        listing += QStringLiteral("0, %1, %1, 512, 1200, 0x1c2d3e4f\n").arg(time).toLatin1();
    const QString messages = u"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.mp4':\n"
                             u"  Duration: 00:00:06.00, start: 0.000000, bitrate: 900 kb/s\n"_s;
    const std::optional<SourceStamp> stamp = source_stamp(clip);
    if (stamp)
        remember_listing(*stamp, messages, listing);
    return stamp.has_value();
}

} // namespace

Q_DECLARE_METATYPE(Change)

class SourceCacheTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { fail_on_child_left_running(); }
    void aReadingHoldsWhileItsFileStaysTheSame_data();
    void aReadingHoldsWhileItsFileStaysTheSame();
    void aReadingOfAFileThatChangedMeanwhileIsNotKept();
    void aProbeReadsAFileOnceUntilItChanges_data();
    void aProbeReadsAFileOnceUntilItChanges();
    void aFailedProbeIsAskedAgain_data();
    void aFailedProbeIsAskedAgain();
    void aSecondPreviewOfTheSameMomentRunsOnlyItsFrame();
    void aPreviewAfterTheProbeListedTheFramesReadsNothing_data();
    void aPreviewAfterTheProbeListedTheFramesReadsNothing();
    void anExportAfterTheProbeListedTheFramesReadsNoFrameTimes();
};

void SourceCacheTest::aReadingHoldsWhileItsFileStaysTheSame_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("kept");
    const QStringList other = {u"ffmpeg"_s, u"-y"_s, u"-ss"_s, u"3"_s, u"-i"_s, u"clip.mp4"_s};
    QTest::newRow("the same run of the same file") << Change::None << READING_RUN << true;
    QTest::newRow("another run of the same file") << Change::None << other << false;
    QTest::newRow("the file grew") << Change::Grown << READING_RUN << false;
    QTest::newRow("the file was written again") << Change::Touched << READING_RUN << false;
    QTest::newRow("the file is gone") << Change::Removed << READING_RUN << false;
}

void SourceCacheTest::aReadingHoldsWhileItsFileStaysTheSame()
{
    QFETCH(Change, change);
    QFETCH(QStringList, asked);
    QFETCH(bool, kept);
    TestWorld world;
    const QString clip = world.file(u"clip.mp4"_s);
    const std::optional<SourceStamp> stamp = source_stamp(clip);
    QVERIFY(stamp);
    remember_reading(*stamp, READING_RUN, u"Input #0, mov"_s);
    ::change(clip, change);
    QCOMPARE(cached_reading(clip, asked), kept ? std::optional(u"Input #0, mov"_s) : std::nullopt);
    // Another file at a path that was read is read anew.
    QCOMPARE(cached_reading(world.file(u"other.mp4"_s), READING_RUN), std::nullopt);
}

void SourceCacheTest::aReadingOfAFileThatChangedMeanwhileIsNotKept()
{
    TestWorld world;
    const QString clip = world.file(u"clip.mp4"_s);
    const std::optional<SourceStamp> stamp = source_stamp(clip);
    QVERIFY(stamp);
    // Written while FFmpeg read it: what it printed may be of neither version.
    change(clip, Change::Grown);
    remember_reading(*stamp, READING_RUN, u"Input #0, mov"_s);
    QCOMPARE(cached_reading(clip, READING_RUN), std::nullopt);
    QVERIFY(!source_stamp(world.path(u"no such file"_s)));
}

void SourceCacheTest::aProbeReadsAFileOnceUntilItChanges_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("runs");
    QTest::newRow("unchanged: read once") << Change::None << 1;
    QTest::newRow("grown: read again") << Change::Grown << 2;
    QTest::newRow("written again: read again") << Change::Touched << 2;
}

void SourceCacheTest::aProbeReadsAFileOnceUntilItChanges()
{
    QFETCH(Change, change);
    QFETCH(int, runs);
    JobWorld world;
    qputenv("FAKE_FFMPEG_DURATION_US", "83250000");
    const QString clip = world.world.file(u"clip.mp4"_s);
    const MediaFacts first = probed(world, clip);
    ::change(clip, change);
    const MediaFacts second = probed(world, clip);
    qunsetenv("FAKE_FFMPEG_DURATION_US");
    QCOMPARE(first.seconds, std::optional(83.25));
    QCOMPARE(second.seconds, std::optional(83.25));
    QCOMPARE(world.fake.runs().size(), runs);
    // Another FFmpeg chosen in the settings reads the file itself.
    FakeFfmpeg other(world.world.root() + u"/other"_s);
    MediaProbe probe(other.location(), clip);
    QSignalSpy finished(&probe, &MediaProbe::finished);
    probe.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));
    QCOMPARE(other.runs().size(), 1);
}

void SourceCacheTest::aFailedProbeIsAskedAgain_data()
{
    QTest::addColumn<QString>("exit");
    QTest::newRow("FFmpeg ended with its error") << u"1"_s;
    QTest::newRow("FFmpeg was killed") << u"crash"_s;
}

void SourceCacheTest::aFailedProbeIsAskedAgain()
{
    QFETCH(QString, exit);
    JobWorld world;
    world.fake.set_exit(exit + u",0"_s);
    qputenv("FAKE_FFMPEG_DURATION_US", "5000000");
    const QString clip = world.world.file(u"clip.mp4"_s);
    probed(world, clip);
    const MediaFacts second = probed(world, clip);
    const MediaFacts third = probed(world, clip);
    qunsetenv("FAKE_FFMPEG_DURATION_US");
    // The second run succeeded and is kept: the third asks nobody.
    QCOMPARE(world.fake.runs().size(), 2);
    QCOMPARE(second.seconds, std::optional(5.0));
    QCOMPARE(third.seconds, std::optional(5.0));
}

void SourceCacheTest::aSecondPreviewOfTheSameMomentRunsOnlyItsFrame()
{
    JobWorld world;
    world.fake.set_content(u"whole"_s);
    // Frames of 25 fps around 2.5 s, one keyframe.
    QList<qint64> pts;
    for (qint64 time = 25600; time <= 38400; time += 512)
        pts << time;
    world.fake.set_reading(
        frame_times_print(u"mov,mp4,m4a,3gp,3g2,mj2"_s, u"0.000000"_s, 12800, pts, {25600}));
    const QString clip = world.world.file(u"clip.mp4"_s);
    QList<QStringList> frames;
    // A redraw after a change of fill: the same moment of the same clip.
    for (const FillMode fill : {FillMode::BlackBars, FillMode::CropToFill}) {
        const FfmpegPlan plan = plan_video_preview(
            formats.first(), clip, 2.5, world.out(u"p.png"_s), fill, PictureFacts{}, 25);
        FfmpegJob job(world.fake.location(), plan);
        QSignalSpy finished(&job, &FfmpegJob::finished);
        job.start();
        QVERIFY(finished.wait(LONG_WAIT_MS));
        QCOMPARE(result_of(finished).outcome, FfmpegJobResult::Outcome::Succeeded);
        frames << world.fake.plan_runs().last();
    }
    // The frames' times are printed to standard error ("pipe:2"): one reading for both.
    const QList<QStringList> runs = world.fake.runs();
    QCOMPARE(runs.size(), 3);
    QCOMPARE(std::count_if(runs.begin(),
                           runs.end(),
                           [](const QStringList &run) { return run.last() == u"pipe:2"_s; }),
             1);
    // The second frame seeks where the first did, from the kept reading: the frame at 2.48 s.
    for (const QStringList &frame : frames)
        QVERIFY2(frame.join(u' ').contains(u"-ss 2.480000"_s), qPrintable(frame.join(u' ')));
}

void SourceCacheTest::aPreviewAfterTheProbeListedTheFramesReadsNothing_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("stages");
    QTest::newRow("the same clip: only the frame") << Change::None << 1;
    QTest::newRow("the clip written again: read first") << Change::Touched << 2;
}

void SourceCacheTest::aPreviewAfterTheProbeListedTheFramesReadsNothing()
{
    QFETCH(Change, change);
    QFETCH(int, stages);
    TestWorld world;
    const QString clip = world.file(u"clip.mp4"_s);
    QVERIFY(probe_listed_every_frame(clip));
    ::change(clip, change);
    const FfmpegPlan plan = plan_video_preview(
        formats.first(), clip, 2.5, u"p.png"_s, FillMode::BlackBars, PictureFacts{}, 25);
    QCOMPARE(plan.stages.size(), stages);
    if (stages > 1)
        return;
    // The frame shown at 2.5 s is the one at 2.48 s, found in the listing.
    const QStringList frame = built_arguments(plan.stages.first().steps.first(), {});
    QVERIFY2(frame.join(u' ').contains(u"-ss 2.480000"_s), qPrintable(frame.join(u' ')));
}

void SourceCacheTest::anExportAfterTheProbeListedTheFramesReadsNoFrameTimes()
{
    TestWorld world;
    const QString clip = world.file(u"clip.mp4"_s);
    QVERIFY(probe_listed_every_frame(clip));
    const FfmpegPlan plan = plan_format_export(
        formats.first(), clip, {}, world.root(), FillMode::BlackBars, {.trim = {2.5, 4.0}});
    // The description, the frame times, the encode.
    QCOMPARE(plan.stages.size(), 3);
    const QString description = HD_BT709_DESCRIPTION;
    QCOMPARE(built_arguments(plan.stages[1].steps.first(), {description}), QStringList());
    // The skipped reading printed nothing; the encode seeks to the frame at 2.48 s all the same.
    const QStringList encode = built_arguments(plan.stages[2].steps.first(), {description, {}});
    QVERIFY2(encode.join(u' ').contains(u"-ss 2.480000"_s), qPrintable(encode.join(u' ')));
}

TAVIMO_ENGINE_TEST_MAIN(SourceCacheTest)
#include "source_cache_test.moc"
