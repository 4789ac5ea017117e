#include "media/running/ffmpeg_job.h"
#include "tests/support/job_world.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

const int LONG_WAIT_MS = 30000;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// The files a plan brings, such as the slideshow's concat list: the job writes them before
// any FFmpeg starts, and one that cannot be written is the job's failure.
class FfmpegJobFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { fail_on_child_left_running(); }
    void filesAreWrittenBeforeTheFirstStep();
    void aFileThatCannotBeWrittenFailsTheJobBeforeAnyStep_data();
    void aFileThatCannotBeWrittenFailsTheJobBeforeAnyStep();
};

void FfmpegJobFilesTest::filesAreWrittenBeforeTheFirstStep()
{
    JobWorld world;
    const QString release = world.world.path(u"release"_s);
    world.fake.hold_if(u"@hold@"_s, release);
    const QString list = world.out(u"work/list.txt"_s);
    const QString second = world.out(u"work/second.txt"_s);
    QDir().mkpath(world.out(u"work"_s));
    const FfmpegPlan plan{
        .stages = {{.steps = {fake_step(world.out(u"a.png"_s), {u"@hold@"_s})}}},
        .files = {{.path = list, .content = "file 'a.png'\nduration 1\n", .what = u"List"_s},
                  {.path = second, .content = "two", .what = u"Second"_s}}};
    FfmpegJob job(world.fake.location(), plan);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QTRY_COMPARE_WITH_TIMEOUT(world.started().size(), 1, LONG_WAIT_MS);
    // The first FFmpeg is running and held: both files are already whole.
    QCOMPARE(contents(list), QByteArray("file 'a.png'\nduration 1\n"));
    QCOMPARE(contents(second), QByteArray("two"));
    QFile(release).open(QIODevice::WriteOnly);
    QVERIFY(finished.wait(LONG_WAIT_MS));
    QCOMPARE(result_of(finished).outcome, FfmpegJobResult::Outcome::Succeeded);
    // A plan's files are not outputs: only the steps' are reported as made.
    QCOMPARE(result_of(finished).made, QStringList{world.out(u"a.png"_s)});
}

void FfmpegJobFilesTest::aFileThatCannotBeWrittenFailsTheJobBeforeAnyStep_data()
{
    QTest::addColumn<QString>("folder");     // under the output folder; "a_file" is a file there
    QTest::addColumn<bool>("first_written"); // whether the plan's first file gets written

    QTest::newRow("the only file's folder is missing") << u"missing"_s << false;
    QTest::newRow("the second file's folder is a file") << u"a_file"_s << true;
}

void FfmpegJobFilesTest::aFileThatCannotBeWrittenFailsTheJobBeforeAnyStep()
{
    QFETCH(QString, folder);
    QFETCH(bool, first_written);
    JobWorld world;
    world.world.file(u"out/a_file"_s, "a file, not a folder");
    const QString bad = world.out(folder + u"/list.txt"_s);
    FfmpegPlan plan{.stages = {{.steps = {fake_step(world.out(u"a.png"_s))}}}};
    if (first_written)
        plan.files << PlanFile{.path = world.out(u"first.txt"_s), .content = "1", .what = u"x"_s};
    plan.files << PlanFile{.path = bad,
                           .content = "file 'a.png'\n",
                           .what = u"The list of pictures could not be written"_s};
    FfmpegJob job(world.fake.location(), plan);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(LONG_WAIT_MS));

    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.outcome, FfmpegJobResult::Outcome::Failed);
    QCOMPARE(result.ending.failure, FfmpegFailure::FileNotWritten);
    // The headline, the path, then the system's own words after an empty line.
    const QString headline = u"The list of pictures could not be written:\n"_s +
                             QDir::toNativeSeparators(bad) + u"\n\n"_s;
    QVERIFY2(result.ending.text.startsWith(headline), qPrintable(result.ending.text));
    QVERIFY2(result.ending.text.size() > headline.size(), qPrintable(result.ending.text));
    // No step is named and none ran.
    QCOMPARE(result.what, QString());
    QCOMPARE(result.output, QString());
    QCOMPARE(result.made, QStringList());
    QCOMPARE(world.started().size(), 0);
    QCOMPARE(QFile::exists(world.out(u"first.txt"_s)), first_written);
}

TAVIMO_ENGINE_TEST_MAIN(FfmpegJobFilesTest)
#include "ffmpeg_job_files_test.moc"
