#include "media/ffmpeg_job.h"
#include "tests/support/job_world.h"
#include "tests/support/test_main.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const int LONG_WAIT_MS = 30000;

// A step that only prints, as a plan reads its source: its output is FFmpeg's null output.
FfmpegStep reading_step(const QString &mark)
{
    return {.arguments = {u"-y"_s, u"-i"_s, mark, u"-f"_s, u"null"_s, u"-"_s},
            .label = u"Reading"_s};
}

// A step that writes `output`, its only argument before the output being what it was given:
// the earlier prints, each on one line, so the test sees what reached it.
FfmpegStep built_step(const QString &output)
{
    FfmpegStep step = fake_step(output);
    step.arguments_from = [](const EarlierPrints &printed) {
        QStringList lines;
        for (const QString &messages : printed)
            lines << messages.trimmed();
        return QStringList{u"-y"_s, u"printed:"_s + lines.join(u'|'), OUTPUT_PLACEHOLDER};
    };
    return step;
}

} // namespace

// A later step's arguments built from what earlier print-only steps printed, inside the job.
class FfmpegJobReadingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { fail_on_child_left_running(); }
    void laterStepIsBuiltFromWhatEarlierStagesPrinted();
    void emptyBuiltArgumentsSkipTheStep();
    void failedReadingStopsThePlan();
};

void FfmpegJobReadingTest::laterStepIsBuiltFromWhatEarlierStagesPrinted()
{
    JobWorld world;
    world.fake.set_reading(u"Stream #0:0: Video: h264"_s);
    const QString output = world.out(u"video.mp4"_s);
    // Two readings in two stages, then one in the encode's own stage, which it never sees:
    // steps of one stage are independent.
    const FfmpegPlan plan{.stages = {{.steps = {reading_step(u"a"_s)}},
                                     {.steps = {reading_step(u"b"_s)}},
                                     {.steps = {built_step(output), reading_step(u"c"_s)}}}};
    FfmpegJob job(world.fake.location(), plan, 2);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));
    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.outcome, FfmpegJobResult::Outcome::Succeeded);
    // A reading leaves no file and is not among the files made.
    QCOMPARE(result.made, QStringList{output});
    QCOMPARE(world.out_entries(), QStringList{u"video.mp4"_s});
    const QList<QStringList> runs = world.fake.plan_runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().value(1), u"printed:Stream #0:0: Video: h264|Stream #0:0: Video: h264"_s);
    QCOMPARE(world.fake.reading_runs().size(), 3);
}

void FfmpegJobReadingTest::emptyBuiltArgumentsSkipTheStep()
{
    JobWorld world;
    world.fake.set_reading(u"Stream #0:0: Video: h264"_s);
    FfmpegStep nothing_to_do = fake_step(world.out(u"never.mp4"_s));
    nothing_to_do.arguments_from = [](const EarlierPrints &) { return QStringList(); };
    const QString after = world.out(u"after.mp4"_s);
    FfmpegJob job(world.fake.location(),
                  {.stages = {{.steps = {reading_step(u"a"_s)}},
                              {.steps = {nothing_to_do}},
                              {.steps = {built_step(after)}}}});
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));
    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.outcome, FfmpegJobResult::Outcome::Succeeded);
    // The skipped step ran nothing and made nothing; the plan went on past it.
    QCOMPARE(world.fake.plan_runs().size(), 1);
    QCOMPARE(result.made, QStringList{after});
}

void FfmpegJobReadingTest::failedReadingStopsThePlan()
{
    JobWorld world;
    world.fake.set_reading(u"Stream map '0:V:0' matches no streams."_s, 1);
    FfmpegStep reading = reading_step(u"a"_s);
    reading.missing_stream_texts = {u"The chosen video has no picture:\nclip.mp4"_s};
    FfmpegJob job(
        world.fake.location(),
        {.stages = {{.steps = {reading}}, {.steps = {built_step(world.out(u"video.mp4"_s))}}}});
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));
    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.outcome, FfmpegJobResult::Outcome::Failed);
    QCOMPARE(result.stage, 0);
    QCOMPARE(result.ending.text, u"The chosen video has no picture:\nclip.mp4"_s);
    QCOMPARE(world.fake.plan_runs().size(), 0);
    QCOMPARE(world.out_entries(), QStringList());
}

TAVIMO_ENGINE_TEST_MAIN(FfmpegJobReadingTest)
#include "ffmpeg_job_reading_test.moc"
