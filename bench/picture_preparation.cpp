// Measures the slideshow's picture preparation in one run: (a) the job runner with as many
// steps at a time as the machine has cores, (b) the same FFmpeg commands run bare one after
// another, (c) the same bare commands cores at a time; prints (b)/(a) and (c)/(a).
// Usage: bench_picture_preparation [ffmpeg] [pictures] [folder]
#include "bench/bench_support.h"
#include "media/plans/slideshow_plan.h"
#include "media/running/ffmpeg_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

namespace {

QString picture(const QString &folder, int i)
{
    return numbered(folder, QStringLiteral("picture"), i, QStringLiteral("jpg"));
}

QString prepared(const QString &folder, int i)
{
    return numbered(folder, QStringLiteral("image"), i, QStringLiteral("png"));
}

FfmpegPlan preparation_plan(const QString &pictures, const QString &into, int count)
{
    FfmpegStage stage;
    for (int i = 1; i <= count; ++i) {
        stage.steps << FfmpegStep{.arguments = ffmpeg_arguments(picture_run_arguments(
                                      picture(pictures, i), OUTPUT_PLACEHOLDER)),
                                  .output = prepared(into, i),
                                  .label = QStringLiteral("Preparing pictures")};
    }
    return {.stages = {stage}};
}

QList<QStringList> bare_runs(const QString &pictures, const QString &into, int count)
{
    QList<QStringList> runs;
    for (int i = 1; i <= count; ++i)
        runs << ffmpeg_arguments(picture_run_arguments(picture(pictures, i), prepared(into, i)));
    return runs;
}

int identical_files(const QString &one, const QString &other, int count)
{
    int same = 0;
    for (int i = 1; i <= count; ++i)
        same += same_bytes(prepared(one, i), prepared(other, i));
    return same;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    const BenchArgs given = bench_args(QCoreApplication::arguments(), 100, scratch.path());
    const QString &ffmpeg = given.ffmpeg;
    const int count = given.amount;
    const QString &root = given.root;
    const int cores = QThread::idealThreadCount();
    const QString pictures = root + QStringLiteral("/pictures");
    const QString a = root + QStringLiteral("/a_runner");
    const QString b = root + QStringLiteral("/b_one_after_another");
    const QString c = root + QStringLiteral("/c_cores_at_a_time");
    for (const QString &folder : {pictures, a, b, c})
        QDir().mkpath(folder);
    if (ffmpeg.isEmpty() || count < 1) {
        say(QStringLiteral("usage: bench_picture_preparation [ffmpeg] [pictures] [folder]"));
        return 2;
    }

    say(QStringLiteral("making %1 pictures of 4000x3000 in %2 ...").arg(count).arg(pictures));
    if (run_job(ffmpeg, make_pictures_plan(pictures, count), cores) < 0)
        return 1;
    const qint64 runner = run_job(ffmpeg, preparation_plan(pictures, a, count), cores);
    const qint64 sequential = run_bare(ffmpeg, bare_runs(pictures, b, count), 1);
    const qint64 parallel = run_bare(ffmpeg, bare_runs(pictures, c, count), cores);
    if (runner <= 0 || sequential <= 0 || parallel <= 0) {
        say(QStringLiteral("a run failed"));
        return 1;
    }
    say(QStringLiteral("cores (ideal thread count): %1, pictures: %2").arg(cores).arg(count));
    say(QStringLiteral("(a) job runner, %1 at a time:   %2").arg(cores).arg(seconds(runner)));
    say(QStringLiteral("(b) bare, one after another:  %1").arg(seconds(sequential)));
    say(QStringLiteral("(c) bare, %1 at a time (xargs): %2").arg(cores).arg(seconds(parallel)));
    say(QStringLiteral("(b)/(a) = %1   (c)/(a) = %2")
            .arg(ratio(sequential, runner), ratio(parallel, runner)));
    say(QStringLiteral("prepared files identical to the one-after-another ones: %1 of %2")
            .arg(identical_files(a, b, count))
            .arg(count));
    return 0;
}
