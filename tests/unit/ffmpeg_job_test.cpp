#include "media/running/ffmpeg_job.h"
#include "media/running/output_tail.h"
#include "tests/support/job_world.h"
#include "tests/support/processes.h"
#include "tests/support/test_main.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

const int LONG_WAIT_MS = 30000;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

FfmpegPlan one_stage(const QList<FfmpegStep> &steps)
{
    return {.stages = {{.steps = steps}}};
}

} // namespace

class FfmpegJobTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { fail_on_child_left_running(); }
    void endings_data();
    void endings();
    void progressFollowsTheOutputTime_data();
    void progressFollowsTheOutputTime();
    void progressUsesTheLengthFfmpegReports();
    void progressSpansTheStages();
    void labelledStageCountsItsPartsDone();
    void stageProgressText_data();
    void stageProgressText();
    void outputTailIsBounded();
};

void FfmpegJobTest::endings_data()
{
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("rejection"); // what the step's own check says, if it has one
    QTest::addColumn<bool>("missing_program");
    QTest::addColumn<FfmpegFailure>("failure");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QByteArray>("final_contents");

    const QByteArray written("fake output\n");
    const QByteArray earlier("earlier");
    QTest::newRow("success replaces the earlier file")
        << "0"
        << "1"
        << "" << false << FfmpegFailure::None << 0 << written;
    QTest::newRow("program missing") << "0"
                                     << "1"
                                     << "" << true << FfmpegFailure::FailedToStart << 0 << earlier;
    QTest::newRow("exit status") << "1"
                                 << "1"
                                 << "" << false << FfmpegFailure::ExitedNonZero << 1 << earlier;
    QTest::newRow("crash") << "crash"
                           << "1"
                           << "" << false << FfmpegFailure::Crashed << 9 << earlier;
    QTest::newRow("no output written")
        << "0"
        << "0"
        << "" << false << FfmpegFailure::OutputCheckFailed << 0 << earlier;
    QTest::newRow("output rejected by its check")
        << "0"
        << "1"
        << "not a picture" << false << FfmpegFailure::OutputCheckFailed << 0 << earlier;
}

void FfmpegJobTest::endings()
{
    QFETCH(QString, exit);
    QFETCH(QString, write);
    QFETCH(QString, rejection);
    QFETCH(bool, missing_program);
    QFETCH(FfmpegFailure, failure);
    QFETCH(int, exit_code);
    QFETCH(QByteArray, final_contents);
    JobWorld world;
    world.fake.set_exit(exit);
    world.fake.set_write(write);
    const QString output = world.world.file(u"out/clip_9x16.mp4"_s, "earlier");
    FfmpegStep step = fake_step(output);
    if (!rejection.isEmpty())
        step.check = [rejection](const QString &) { return rejection; };
    const QString program = missing_program ? world.out(u"no-ffmpeg"_s) : world.fake.location();

    FfmpegJob job(program, one_stage({step}));
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));

    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.ending.failure, failure);
    QCOMPARE(result.outcome,
             failure == FfmpegFailure::None ? FfmpegJobResult::Outcome::Succeeded
                                            : FfmpegJobResult::Outcome::Failed);
    QCOMPARE(result.step, failure == FfmpegFailure::None ? -1 : 0);
    QCOMPARE(result.ending.exit_code, exit_code);
    QCOMPARE(result.ending.text.isEmpty(),
             failure == FfmpegFailure::None || failure == FfmpegFailure::ExitedNonZero);
    if (!rejection.isEmpty())
        QCOMPARE(result.ending.text, rejection);
    QCOMPARE(contents(output), final_contents);
    QCOMPARE(world.out_entries(), QStringList{u"clip_9x16.mp4"_s});
}

void FfmpegJobTest::outputTailIsBounded()
{
    JobWorld world;
    world.fake.flood_stderr(8 * 1024 * 1024);
    world.fake.fail_if(u"@fail@"_s);
    FfmpegJob job(world.fake.location(),
                  one_stage({fake_step(world.out(u"a.mp4"_s), {u"@fail@"_s})}));
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));

    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.ending.failure, FfmpegFailure::ExitedNonZero);
    const QString last_line = u"fake ffmpeg: failing on @fail@\n"_s;
    QCOMPARE(result.output_tail.size(), OUTPUT_TAIL_BYTES);
    QVERIFY(result.output_tail.endsWith(last_line));
    QCOMPARE(result.output_tail.chopped(last_line.size()),
             QString(OUTPUT_TAIL_BYTES - last_line.size(), u'x'));
}

void FfmpegJobTest::progressFollowsTheOutputTime_data()
{
    QTest::addColumn<double>("expected_seconds");
    QTest::addColumn<QStringList>("progress");

    // The fake writes four blocks up to 4 s: the fraction follows them, then the end.
    QTest::newRow("longer output than written") << 8.0
                                                << QStringList{u"0/0/1 0 Exporting 9:16"_s,
                                                               u"0/0/1 0.125 Exporting 9:16"_s,
                                                               u"0/0/1 0.25 Exporting 9:16"_s,
                                                               u"0/0/1 0.375 Exporting 9:16"_s,
                                                               u"0/0/1 0.5 Exporting 9:16"_s,
                                                               u"0/1/1 1 Exporting 9:16"_s};
    QTest::newRow("written past the expected length") << 2.0
                                                      << QStringList{u"0/0/1 0 Exporting 9:16"_s,
                                                                     u"0/0/1 0.5 Exporting 9:16"_s,
                                                                     u"0/0/1 1 Exporting 9:16"_s,
                                                                     u"0/1/1 1 Exporting 9:16"_s};
}

void FfmpegJobTest::progressFollowsTheOutputTime()
{
    QFETCH(double, expected_seconds);
    QFETCH(QStringList, progress);
    JobWorld world;
    world.fake.report_progress(4, 4'000'000);
    FfmpegJob job(
        world.fake.location(),
        one_stage({fake_step(world.out(u"a.mp4"_s), {}, u"Exporting 9:16"_s, expected_seconds)}));
    ProgressLog log(job);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));
    QCOMPARE(result_of(finished).outcome, FfmpegJobResult::Outcome::Succeeded);
    QCOMPARE(log.lines, progress);
}

void FfmpegJobTest::progressUsesTheLengthFfmpegReports()
{
    JobWorld world;
    world.fake.report_progress(4, 4'000'000);
    world.fake.set_sleep_ms(u"200"_s);
    FfmpegJob job(world.fake.location(),
                  one_stage({fake_step(world.out(u"a.mp4"_s), {}, u"Exporting 1:1"_s)}));
    ProgressLog log(job);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));

    // However the two channels interleave, the fraction only grows in the fake's steps and
    // reaches 1 from FFmpeg's own figures before the step has ended.
    QVERIFY(std::is_sorted(log.fractions.begin(), log.fractions.end()));
    for (const double fraction : log.fractions)
        QVERIFY2(QList<double>({0, 0.25, 0.5, 0.75, 1}).contains(fraction),
                 qPrintable(log.lines.join(u'\n')));
    QVERIFY2(log.lines.contains(u"0/0/1 1 Exporting 1:1"_s), qPrintable(log.lines.join(u'\n')));
    QCOMPARE(log.lines.last(), u"0/1/1 1 Exporting 1:1"_s);
}

void FfmpegJobTest::progressSpansTheStages()
{
    JobWorld world;
    world.fake.report_progress(2, 2'000'000);
    const QString pictures = u"Preparing pictures"_s;
    const QString encoding = u"Encoding the slideshow"_s;
    const FfmpegPlan plan{
        .stages = {{.steps = {fake_step(world.out(u"1.png"_s), {}, pictures),
                              fake_step(world.out(u"2.png"_s), {}, pictures)}},
                   {.steps = {fake_step(world.out(u"show.mp4"_s), {}, encoding, 4)}, .weight = 3}}};
    FfmpegJob job(world.fake.location(), plan, 2);
    ProgressLog log(job);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));
    QCOMPARE(result_of(finished).outcome, FfmpegJobResult::Outcome::Succeeded);

    const QString all = log.lines.join(u'\n');
    QVERIFY2(std::is_sorted(log.fractions.begin(), log.fractions.end()), qPrintable(all));
    const qsizetype encode_start = log.lines.indexOf(u"1/0/1 0.25 "_s + encoding);
    QVERIFY2(encode_start > 0, qPrintable(all));
    QCOMPARE(log.lines.at(encode_start - 1), u"0/2/2 0.25 "_s + pictures);
    for (qsizetype i = 0; i < encode_start; ++i)
        QVERIFY2(log.lines.at(i).startsWith(u"0/"_s) && log.lines.at(i).endsWith(pictures),
                 qPrintable(all));
    QCOMPARE(log.lines.mid(encode_start + 1),
             QStringList({u"1/0/1 0.4375 "_s + encoding,
                          u"1/0/1 0.625 "_s + encoding,
                          u"1/1/1 1 "_s + encoding}));
}

void FfmpegJobTest::labelledStageCountsItsPartsDone()
{
    JobWorld world;
    const QString all = u"Exporting all"_s;
    // Two steps of part A, one of part B, one a part of its own; one at a time in plan order.
    FfmpegStep a_video = fake_step(world.out(u"a.mp4"_s), {}, u"A video"_s);
    FfmpegStep a_still = fake_step(world.out(u"a.jpg"_s), {}, u"A still"_s);
    FfmpegStep b_video = fake_step(world.out(u"b.mp4"_s), {}, u"B video"_s);
    const FfmpegStep alone = fake_step(world.out(u"c.mp4"_s), {}, u"C"_s);
    a_video.part = a_still.part = u"A"_s;
    b_video.part = u"B"_s;
    FfmpegJob job(world.fake.location(),
                  {.stages = {{.steps = {a_video, a_still, b_video, alone}, .label = all}}});
    ProgressLog log(job);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));
    QCOMPARE(result_of(finished).outcome, FfmpegJobResult::Outcome::Succeeded);

    // Each count as it first appears: A counts once both its steps are done.
    QStringList counts;
    for (const QString &line : log.lines) {
        QVERIFY2(line.endsWith(u" ["_s + all + u']'), qPrintable(line));
        const QString count = line.section(u' ', 0, 0);
        if (counts.isEmpty() || counts.last() != count)
            counts << count;
    }
    QCOMPARE(counts, (QStringList{u"0/0/3"_s, u"0/1/3"_s, u"0/2/3"_s, u"0/3/3"_s}));
    const qsizetype a_done = log.lines.indexOf(QRegularExpression(u"0/1/3 .*"_s));
    QVERIFY(a_done > 0);
    // A is counted once its still has ended, while B's video runs.
    QVERIFY2(log.lines.at(a_done).contains(u"B video"_s), qPrintable(log.lines.join(u'\n')));
}

void FfmpegJobTest::stageProgressText_data()
{
    QTest::addColumn<QString>("stage_label");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("in_stage");
    QTest::addColumn<QString>("text");

    QTest::newRow("a stage told as a whole")
        << u"Exporting all formats"_s << 1 << 4 << u"Exporting all formats: 1 of 4 done"_s;
    QTest::newRow("none done yet")
        << u"Exporting all formats"_s << 0 << 4 << u"Exporting all formats: 0 of 4 done"_s;
    QTest::newRow("a stage without its own label") << QString() << 1 << 4 << QString();
}

void FfmpegJobTest::stageProgressText()
{
    QFETCH(QString, stage_label);
    QFETCH(int, finished);
    QFETCH(int, in_stage);
    QFETCH(QString, text);
    const FfmpegJobProgress progress{.finished = finished,
                                     .in_stage = in_stage,
                                     .label = u"Exporting 9:16"_s,
                                     .stage_label = stage_label};
    QCOMPARE(stage_progress_text(progress), text);
}

TAVIMO_ENGINE_TEST_MAIN(FfmpegJobTest)
#include "ffmpeg_job_test.moc"
