#include "media/running/ffmpeg_job.h"
#include "tests/support/job_world.h"
#include "tests/support/non_file_entries.h"
#include "tests/support/test_main.h"

#include <QFile>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(FfmpegJobResult::Outcome)

namespace {

const int LONG_WAIT_MS = 30000;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QString step_name(int stage, int step)
{
    return u"%1_%2.png"_s.arg(stage).arg(step);
}

} // namespace

// What a job that ended reports as made: the outputs that took their final name, which
// the window lists as the files kept after a failure or a cancel.
class FfmpegJobMadeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { fail_on_child_left_running(); }
    void madeNamesThePlacedOutputsInPlanOrder_data();
    void madeNamesThePlacedOutputsInPlanOrder();
    void cancelNamesTheStepsThatHadEnded();
    void madeNamesWhereAStepThatKeepsFilesWasPlaced_data();
    void madeNamesWhereAStepThatKeepsFilesWasPlaced();
    void stepNeverPutsItsOutputWhereNoFileIs_data();
    void stepNeverPutsItsOutputWhereNoFileIs();
};

void FfmpegJobMadeTest::madeNamesThePlacedOutputsInPlanOrder_data()
{
    QTest::addColumn<QList<QStringList>>("stages"); // the marks of each step, by stage
    QTest::addColumn<int>("max_parallel");
    QTest::addColumn<int>("release_after"); // held steps go on once this many were placed
    QTest::addColumn<int>("ended");         // and this many children ended, failed ones too
    QTest::addColumn<FfmpegJobResult::Outcome>("outcome");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("failed"); // the step the result names, "" for none

    using Outcome = FfmpegJobResult::Outcome;
    QTest::newRow("every step over two stages")
        << QList<QStringList>{{u""_s, u""_s}, {u""_s}} << 1 << 0 << 0 << Outcome::Succeeded
        << QStringList{u"0_0.png"_s, u"0_1.png"_s, u"1_0.png"_s} << QString();
    QTest::newRow("a failure keeps the steps before it; none after it ran")
        << QList<QStringList>{{u""_s, u"@fail@"_s, u""_s}} << 1 << 0 << 0 << Outcome::Failed
        << QStringList{u"0_0.png"_s} << u"0_1.png"_s;
    QTest::newRow("a failure in the second stage keeps the first stage's")
        << QList<QStringList>{{u""_s, u""_s}, {u"@fail@"_s}} << 1 << 0 << 0 << Outcome::Failed
        << QStringList{u"0_0.png"_s, u"0_1.png"_s} << u"1_0.png"_s;
    QTest::newRow("side by side: later steps that ended before the first failed")
        << QList<QStringList>{{u"@hold@@fail@"_s, u""_s, u""_s}} << 3 << 2 << 2 << Outcome::Failed
        << QStringList{u"0_1.png"_s, u"0_2.png"_s} << u"0_0.png"_s;
    QTest::newRow("side by side: two fail, the first in plan order is named")
        << QList<QStringList>{{u""_s, u"@hold@@fail@"_s, u"@fail@"_s}} << 3 << 1 << 2
        << Outcome::Failed << QStringList{u"0_0.png"_s} << u"0_1.png"_s;
    QTest::newRow("the first step fails: nothing made")
        << QList<QStringList>{{u"@fail@"_s, u""_s}} << 1 << 0 << 0 << Outcome::Failed
        << QStringList() << u"0_0.png"_s;
}

void FfmpegJobMadeTest::madeNamesThePlacedOutputsInPlanOrder()
{
    QFETCH(QList<QStringList>, stages);
    QFETCH(int, max_parallel);
    QFETCH(int, release_after);
    QFETCH(int, ended);
    QFETCH(FfmpegJobResult::Outcome, outcome);
    QFETCH(QStringList, made);
    QFETCH(QString, failed);
    JobWorld world;
    const QString release = world.world.path(u"release"_s);
    world.fake.hold_if(u"@hold@"_s, release);
    world.fake.fail_if(u"@fail@"_s);
    FfmpegPlan plan;
    QStringList every_output;
    for (int stage = 0; stage < stages.size(); ++stage) {
        FfmpegStage steps;
        for (int step = 0; step < stages[stage].size(); ++step) {
            // Every output is there before the job: what it reports cannot come from looking.
            const QString output = world.world.file(u"out/"_s + step_name(stage, step), "earlier");
            const QString mark = stages[stage][step];
            FfmpegStep made_step =
                fake_step(output, mark.isEmpty() ? QStringList() : QStringList{mark});
            made_step.what = u"what of "_s + step_name(stage, step);
            made_step.what_brief = u"brief of "_s + step_name(stage, step);
            steps.steps << made_step;
            every_output << step_name(stage, step);
        }
        plan.stages << steps;
    }
    FfmpegJob job(world.fake.location(), plan, max_parallel);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    if (release_after > 0) {
        // Once the job has placed their outputs, not merely once their children ended: a
        // child that ended but whose end the job has not yet seen counts as running, and is
        // stopped when the held step's failure is seen first.
        const auto placed = [&] {
            const auto is_placed = [&](const QString &name) {
                return contents(world.out(name)) == "fake output\n";
            };
            return static_cast<int>(
                std::count_if(every_output.begin(), every_output.end(), is_placed));
        };
        QTRY_VERIFY_WITH_TIMEOUT(placed() == release_after && world.ended_count() == ended,
                                 LONG_WAIT_MS);
        QFile(release).open(QIODevice::WriteOnly);
    }
    QVERIFY(finished.wait(LONG_WAIT_MS));

    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.outcome, outcome);
    QStringList expected_paths;
    for (const QString &name : made)
        expected_paths << world.out(name);
    QCOMPARE(result.made, expected_paths);
    // The failed step is named by its own texts and output, for a report without indexes.
    QCOMPARE(result.what, failed.isEmpty() ? QString() : u"what of "_s + failed);
    QCOMPARE(result.what_brief, failed.isEmpty() ? QString() : u"brief of "_s + failed);
    QCOMPARE(result.output, failed.isEmpty() ? QString() : world.out(failed));
    for (const QString &name : every_output)
        QCOMPARE(contents(world.out(name)),
                 made.contains(name) ? QByteArray("fake output\n") : QByteArray("earlier"));
}

void FfmpegJobMadeTest::cancelNamesTheStepsThatHadEnded()
{
    JobWorld world;
    world.fake.set_sleep_ms(u"0,600000"_s);
    const QString first = world.out(u"first.mp4"_s);
    const QString second = world.out(u"second.mp4"_s);
    FfmpegJob job(world.fake.location(),
                  {.stages = {{.steps = {fake_step(first), fake_step(second)}}}});
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QTRY_COMPARE_WITH_TIMEOUT(world.started().size(), 2, LONG_WAIT_MS);

    job.cancel();
    QVERIFY(finished.wait(LONG_WAIT_MS));
    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.outcome, FfmpegJobResult::Outcome::Cancelled);
    QCOMPARE(result.made, QStringList{first});
    QCOMPARE(world.out_entries(), QStringList{u"first.mp4"_s});
}

Q_DECLARE_METATYPE(OutputPlacement)

void FfmpegJobMadeTest::madeNamesWhereAStepThatKeepsFilesWasPlaced_data()
{
    QTest::addColumn<OutputPlacement>("placement");
    QTest::addColumn<QStringList>("earlier"); // files in the output folder before the job
    QTest::addColumn<QString>("made");

    QTest::newRow("replacing") << OutputPlacement::Replace << QStringList{u"show.mp4"_s}
                               << u"show.mp4"_s;
    QTest::newRow("keeping, nothing there")
        << OutputPlacement::KeepExisting << QStringList() << u"show.mp4"_s;
    QTest::newRow("keeping, the name taken")
        << OutputPlacement::KeepExisting << QStringList{u"show.mp4"_s} << u"show (2).mp4"_s;
    QTest::newRow("keeping, the first free number")
        << OutputPlacement::KeepExisting << QStringList{u"show.mp4"_s, u"show (2).mp4"_s}
        << u"show (3).mp4"_s;
}

void FfmpegJobMadeTest::madeNamesWhereAStepThatKeepsFilesWasPlaced()
{
    QFETCH(OutputPlacement, placement);
    QFETCH(QStringList, earlier);
    QFETCH(QString, made);
    JobWorld world;
    for (const QString &name : earlier)
        world.world.file(u"out/"_s + name, "earlier");
    FfmpegStep step = fake_step(world.out(u"show.mp4"_s));
    step.placement = placement;
    FfmpegJob job(world.fake.location(), {.stages = {{.steps = {step}}}});
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));

    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.outcome, FfmpegJobResult::Outcome::Succeeded);
    QCOMPARE(result.made, QStringList{world.out(made)});
    QCOMPARE(contents(world.out(made)), QByteArray("fake output\n"));
    for (const QString &name : earlier) {
        if (name != made)
            QCOMPARE(contents(world.out(name)), QByteArray("earlier"));
    }
}

void FfmpegJobMadeTest::stepNeverPutsItsOutputWhereNoFileIs_data()
{
    QTest::addColumn<OutputPlacement>("placement");
    QTest::addColumn<QString>("entry"); // what took the output's name while the step ran
    QTest::addColumn<QString>("made");  // "" where the step fails
    QTest::addColumn<QString>("refusal");

    const QString no_file = u"The output is not a file but a %1: %2"_s;
    QTest::newRow("replacing a named pipe")
        << OutputPlacement::Replace << u"named pipe"_s << u""_s << no_file.arg(u"named pipe"_s);
    QTest::newRow("replacing a device")
        << OutputPlacement::Replace << u"device"_s << u""_s << no_file.arg(u"device"_s);
    QTest::newRow("replacing a link to a device")
        << OutputPlacement::Replace << u"link to a device"_s << u""_s << no_file.arg(u"device"_s);
    QTest::newRow("replacing a socket")
        << OutputPlacement::Replace << u"socket"_s << u""_s << no_file.arg(u"socket"_s);
    QTest::newRow("keeping, a named pipe there")
        << OutputPlacement::KeepExisting << u"named pipe"_s << u"show (2).mp4"_s << u""_s;
}

void FfmpegJobMadeTest::stepNeverPutsItsOutputWhereNoFileIs()
{
    QFETCH(OutputPlacement, placement);
    QFETCH(QString, entry);
    QFETCH(QString, made);
    QFETCH(QString, refusal);
    JobWorld world;
    const QString output = world.out(u"show.mp4"_s);
    if (!make_non_file_entry(entry, output))
        QSKIP("A device is made only as root.");
    const QString kind = entry_kind(output);
    FfmpegStep step = fake_step(output);
    step.placement = placement;
    FfmpegJob job(world.fake.location(), {.stages = {{.steps = {step}}}});
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));

    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(entry_kind(output), kind);
    if (made.isEmpty()) {
        QCOMPARE(result.outcome, FfmpegJobResult::Outcome::Failed);
        QCOMPARE(result.ending.failure, FfmpegFailure::OutputNotPlaced);
        QCOMPARE(result.ending.text, refusal.arg(output));
        QCOMPARE(result.made, QStringList());
        // Nothing is left beside it, its temporary file neither.
        QCOMPARE(world.out_entries().filter(u".tavimo"_s), QStringList());
        return;
    }
    QCOMPARE(result.outcome, FfmpegJobResult::Outcome::Succeeded);
    QCOMPARE(result.made, QStringList{world.out(made)});
    QCOMPARE(contents(world.out(made)), QByteArray("fake output\n"));
}

TAVIMO_ENGINE_TEST_MAIN(FfmpegJobMadeTest)
#include "ffmpeg_job_made_test.moc"
