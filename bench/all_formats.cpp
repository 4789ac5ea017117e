// Measures "Export all formats" of a 60 s 1080p30 clip in one run:
//   (a) the program: the all-formats plan run by the job runner, as many encodes side by
//       side as the cores and memory allow (encodes_at_a_time);
//   (b) the same FFmpeg commands run bare, one after another.
// Prints (a)/(b), the core count, how many encodes ran side by side, the largest memory one
// encode took, and whether every file is byte-identical to the one-after-another one.
// Usage: bench_all_formats [ffmpeg] [seconds] [folder]
#include "bench/bench_support.h"
#include "media/plans/all_formats_plan.h"
#include "media/running/encode_slots.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace {

QList<QStringList> bare_runs(const FfmpegPlan &plan)
{
    QList<QStringList> runs;
    for (const FfmpegStep &step : plan.stages[0].steps) {
        QStringList run = step.arguments;
        run.replace(run.indexOf(OUTPUT_PLACEHOLDER), step.output);
        runs << run;
    }
    return runs;
}

int identical_outputs(const FfmpegPlan &one, const FfmpegPlan &other)
{
    int same = 0;
    for (qsizetype i = 0; i < one.stages[0].steps.size(); ++i)
        same += same_bytes(one.stages[0].steps[i].output, other.stages[0].steps[i].output);
    return same;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    const BenchArgs given = bench_args(QCoreApplication::arguments(), 60, scratch.path());
    const QString &ffmpeg = given.ffmpeg;
    const int seconds_long = given.amount;
    const QString &root = given.root;
    const int cores = QThread::idealThreadCount();
    if (ffmpeg.isEmpty() || seconds_long < 1) {
        say(QStringLiteral("usage: bench_all_formats [ffmpeg] [seconds] [folder]"));
        return 2;
    }
    const QString clip = root + QStringLiteral("/clip.mp4");
    say(QStringLiteral("making a %1 s 1080p30 clip in %2 ...").arg(seconds_long).arg(root));
    if (run_job(ffmpeg, make_clip_plan(clip, QStringLiteral("1920x1080"), seconds_long), 1) < 0)
        return 1;

    const QString a_folder = root + QStringLiteral("/a_program");
    const QString b_folder = root + QStringLiteral("/b_one_after_another");
    QDir().mkpath(a_folder);
    QDir().mkpath(b_folder);
    const FfmpegPlan a = plan_all_formats(clip, QString(), a_folder);
    const FfmpegPlan b = plan_all_formats(clip, QString(), b_folder);
    const int side_by_side = encodes_at_a_time(cores, available_memory());

    const qint64 program = run_job(ffmpeg, a, side_by_side);
    const qint64 sequential = run_bare(ffmpeg, bare_runs(b), 1);
    if (program <= 0 || sequential <= 0) {
        say(QStringLiteral("a run failed"));
        return 1;
    }
    say(QStringLiteral("cores (ideal thread count): %1, encodes side by side: %2")
            .arg(cores)
            .arg(side_by_side));
    say(QStringLiteral("(a) the program:              %1").arg(seconds(program)));
    say(QStringLiteral("(b) bare, one after another:  %1").arg(seconds(sequential)));
    say(QStringLiteral("(a)/(b) = %1").arg(ratio(program, sequential)));
    say(QStringLiteral("largest memory of one FFmpeg: %1 MiB").arg(largest_child_mib()));
    say(QStringLiteral("files byte-identical to the one-after-another ones: %1 of %2")
            .arg(identical_outputs(a, b))
            .arg(a.stages[0].steps.size()));
    return 0;
}
