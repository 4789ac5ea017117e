#include "media/running/ffmpeg_job.h"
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
    void messagesCheckSeesTheReadingAndTheRunsOwnWords_data();
    void messagesCheckSeesTheReadingAndTheRunsOwnWords();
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

void FfmpegJobReadingTest::messagesCheckSeesTheReadingAndTheRunsOwnWords_data()
{
    QTest::addColumn<QString>("last_words"); // the encode's last line
    QTest::addColumn<bool>("made");

    QTest::newRow("the words the check wants") << u"first frame 2.5"_s << true;
    QTest::newRow("other words: the output is not placed") << u"first frame 4.0"_s << false;
}

void FfmpegJobReadingTest::messagesCheckSeesTheReadingAndTheRunsOwnWords()
{
    QFETCH(QString, last_words);
    QFETCH(bool, made);
    JobWorld world;
    // The reading's first line; the fake's last words follow it there too.
    world.fake.set_reading(u"frame 2.5\n"_s);
    world.fake.say_last(last_words);
    const QString output = world.out(u"video.mp4"_s);
    FfmpegStep encode = fake_step(output);
    // It wants the run to tell the frame the reading named.
    encode.messages_check = [](const EarlierPrints &printed, const QString &messages) {
        const QString read = printed.value(0).section(u'\n', 0, 0);
        return messages.contains(u"first "_s + read) ? QString() : u"not the frame read: "_s + read;
    };
    FfmpegJob job(world.fake.location(),
                  {.stages = {{.steps = {reading_step(u"a"_s)}}, {.steps = {encode}}}});
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));
    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.outcome,
             made ? FfmpegJobResult::Outcome::Succeeded : FfmpegJobResult::Outcome::Failed);
    QCOMPARE(result.ending.failure, made ? FfmpegFailure::None : FfmpegFailure::OutputCheckFailed);
    QCOMPARE(result.ending.text, made ? QString() : u"not the frame read: frame 2.5"_s);
    QCOMPARE(world.out_entries(), made ? QStringList{u"video.mp4"_s} : QStringList());
}

TAVIMO_ENGINE_TEST_MAIN(FfmpegJobReadingTest)
#include "ffmpeg_job_reading_test.moc"
