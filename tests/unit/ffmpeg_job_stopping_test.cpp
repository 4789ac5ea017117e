#include "media/running/ffmpeg_job.h"
#include "tests/support/job_world.h"
#include "tests/support/processes.h"
#include "tests/support/test_main.h"

#include <QFile>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const int LONG_WAIT_MS = 30000;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool has_partial_output(const JobWorld &world)
{
    const QStringList entries = world.out_entries();
    return std::any_of(entries.begin(), entries.end(), [](const QString &name) {
        return name.startsWith(u".tavimo-part-"_s);
    });
}

// The most runs the fake's timeline shows at one time.
int most_at_once(const JobWorld &world)
{
    int now = 0;
    int most = 0;
    for (const FakeFfmpeg::Event &event : world.fake.timeline()) {
        now += event.what == u"start"_s ? 1 : -1;
        most = std::max(most, now);
    }
    return most;
}

} // namespace

class FfmpegJobStoppingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { fail_on_child_left_running(); }
    void cancelStopsTheChildAndLeavesNoPartialFile_data();
    void cancelStopsTheChildAndLeavesNoPartialFile();
    void firstFailureInPlanOrderWins();
    void parallelStepsRunSideBySide();
    void destroyingTheJobDuringARunLeavesNoChild();
};

void FfmpegJobStoppingTest::cancelStopsTheChildAndLeavesNoPartialFile_data()
{
    QTest::addColumn<bool>("ignores_polite_stop");
    QTest::newRow("child stops when asked") << false;
    QTest::newRow("child that ignores the request is killed") << true;
}

void FfmpegJobStoppingTest::cancelStopsTheChildAndLeavesNoPartialFile()
{
    QFETCH(bool, ignores_polite_stop);
    JobWorld world;
    world.fake.set_sleep_ms(u"600000"_s);
    if (ignores_polite_stop)
        world.fake.ignore_polite_stop();
    const QString output = world.world.file(u"out/clip_9x16.mp4"_s, "earlier");
    FfmpegJob job(world.fake.location(), {.stages = {{.steps = {fake_step(output)}}}});
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QTRY_VERIFY_WITH_TIMEOUT(has_partial_output(world) && world.started().size() == 1,
                             LONG_WAIT_MS);

    job.cancel();
    QVERIFY(finished.wait(LONG_WAIT_MS));
    QCOMPARE(result_of(finished).outcome, FfmpegJobResult::Outcome::Cancelled);
    QVERIFY(!process_runs(world.started().first()));
    QCOMPARE(world.ended_count(), 0);
    QCOMPARE(world.out_entries(), QStringList{u"clip_9x16.mp4"_s});
    QCOMPARE(contents(output), "earlier");
}

// Step 1 fails at once while steps 0 and 2 wait; step 2 comes after the failure and is
// stopped, step 3 never starts, and step 0 fails afterwards: the result names step 0, the
// one a run in plan order would have met first.
void FfmpegJobStoppingTest::firstFailureInPlanOrderWins()
{
    JobWorld world;
    const QString release = world.world.path(u"release"_s);
    world.fake.hold_if(u"@hold@"_s, release);
    world.fake.fail_if(u"@fail@"_s);
    FfmpegJob job(world.fake.location(),
                  {.stages = {{.steps = {fake_step(world.out(u"0.png"_s), {u"@hold@@fail@"_s}),
                                         fake_step(world.out(u"1.png"_s), {u"@fail@"_s}),
                                         fake_step(world.out(u"2.png"_s), {u"@hold@"_s}),
                                         fake_step(world.out(u"3.png"_s))}}}},
                  3);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    // Which pid is which step: the fake's timeline names each run's output.
    const auto pid_of = [&world](const QString &step_output) {
        for (const FakeFfmpeg::Event &event : world.fake.timeline()) {
            if (event.output.endsWith(step_output))
                return event.pid;
        }
        return qint64{0};
    };
    // The children write the timeline themselves, in the order they get the processor: step
    // 1 may have failed before step 0's child wrote that it began, and before step 2's even
    // began (step 2 is then stopped before it starts or while it runs).
    QTRY_VERIFY_WITH_TIMEOUT(world.ended_count() == 1 && pid_of(u"-0.png"_s) != 0, LONG_WAIT_MS);
    const qint64 step_0 = pid_of(u"-0.png"_s);
    const qint64 step_2 = pid_of(u"-2.png"_s);
    QCOMPARE(pid_of(u"-3.png"_s), 0);
    if (step_2 != 0)
        QTRY_VERIFY_WITH_TIMEOUT(!process_runs(step_2), LONG_WAIT_MS);
    QVERIFY(process_runs(step_0));
    QVERIFY(finished.isEmpty());

    QFile(release).open(QIODevice::WriteOnly);
    QVERIFY(finished.wait(LONG_WAIT_MS));
    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.outcome, FfmpegJobResult::Outcome::Failed);
    QCOMPARE(result.step, 0);
    QCOMPARE(result.ending.failure, FfmpegFailure::ExitedNonZero);
    QCOMPARE(result.ending.exit_code, 3);
    QVERIFY(result.output_tail.contains(u"failing on @hold@@fail@"_s));
    QVERIFY(world.fake.runs().size() <= 3);
    QCOMPARE(world.out_entries(), QStringList());
    for (const qint64 pid : world.started())
        QVERIFY(!process_runs(pid));
}

void FfmpegJobStoppingTest::parallelStepsRunSideBySide()
{
    JobWorld world;
    const QString release = world.world.path(u"release"_s);
    world.fake.hold_if(u"@hold@"_s, release);
    FfmpegStage stage;
    for (int i = 0; i < 5; ++i)
        stage.steps << fake_step(world.out(u"%1.png"_s.arg(i)), {u"@hold@"_s});
    FfmpegJob job(world.fake.location(), {.stages = {stage}}, 3);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();

    // None of them can end before the release, so three at once is the only way there.
    QTRY_COMPARE_WITH_TIMEOUT(world.started().size(), 3, LONG_WAIT_MS);
    QCOMPARE(world.ended_count(), 0);
    QFile(release).open(QIODevice::WriteOnly);
    QVERIFY(finished.wait(LONG_WAIT_MS));

    QCOMPARE(result_of(finished).outcome, FfmpegJobResult::Outcome::Succeeded);
    QCOMPARE(world.started().size(), 5);
    QCOMPARE(most_at_once(world), 3);
    QCOMPARE(world.out_entries(),
             QStringList({u"0.png"_s, u"1.png"_s, u"2.png"_s, u"3.png"_s, u"4.png"_s}));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(contents(world.out(u"%1.png"_s.arg(i))), "fake output\n");
}

void FfmpegJobStoppingTest::destroyingTheJobDuringARunLeavesNoChild()
{
    JobWorld world;
    world.fake.set_sleep_ms(u"600000"_s);
    world.fake.ignore_polite_stop();
    const QString output = world.world.file(u"out/show.mp4"_s, "earlier");
    auto job = std::make_unique<FfmpegJob>(world.fake.location(),
                                           FfmpegPlan{.stages = {{.steps = {fake_step(output)}}}});
    job->start();
    QTRY_VERIFY_WITH_TIMEOUT(has_partial_output(world) && world.started().size() == 1,
                             LONG_WAIT_MS);

    job.reset();
    QVERIFY(!process_runs(world.started().first()));
    QCOMPARE(world.out_entries(), QStringList{u"show.mp4"_s});
    QCOMPARE(contents(output), "earlier");
}

TAVIMO_ENGINE_TEST_MAIN(FfmpegJobStoppingTest)
#include "ffmpeg_job_stopping_test.moc"
