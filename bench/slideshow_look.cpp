// Measures a slideshow with crossfades and the slow zoom in one run: 100 pictures of
// 4000×3000, 1 s each, 0.5 s crossfades, looping music, against a person's best FFmpeg
// pipeline that makes the same video the same way: one graph over all pictures does not fit
// in memory, so by hand too each picture's segment is encoded on its own, side by side, and
// the segments are joined by stream copy.
//   (a) the program: its slideshow plan run by the job runner, cores steps at a time;
//   (b) by hand: the same commands, each stage through xargs, cores at a time.
// Prints (a)/(b), the core count, the largest memory one FFmpeg took, and whether (a) and
// (b) made the same video.
// Usage: bench_slideshow_look [ffmpeg] [pictures] [folder]
#include "bench/bench_support.h"
#include "media/ffmpeg_command.h"
#include "media/slideshow_plan.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

namespace {

struct Build
{
    FfmpegPlan plan;
    QString output;
};

Build plan_in(const QString &folder, const QStringList &pictures, const QString &music)
{
    QDir().mkpath(folder);
    const SlideshowTiming timing{1.0, double(pictures.size()), std::nullopt};
    const QString output = folder + QStringLiteral("/slideshow.mp4");
    const SlideshowLook look{Transition::Crossfade, 0.5, Motion::Zoom};
    return {plan_slideshow(
                pictures, timing, music, folder, output, DEFAULT_FILL_MODE, std::nullopt, look),
            output};
}

// The plan's stages by hand, each one's commands `parallel` at a time. Milliseconds, or -1.
qint64 by_hand(const QString &ffmpeg, const Build &build, int parallel)
{
    for (const PlanFile &file : build.plan.files) {
        if (!write_plan_file(file).isEmpty())
            return -1;
    }
    qint64 total = 0;
    for (const FfmpegStage &stage : build.plan.stages) {
        QList<QStringList> runs;
        for (const FfmpegStep &step : stage.steps) {
            QStringList args = step.arguments;
            args.replace(args.indexOf(OUTPUT_PLACEHOLDER), step.output);
            runs << args;
        }
        const qint64 took = run_bare_lines(ffmpeg, runs, parallel);
        if (took < 0)
            return -1;
        say(QStringLiteral("    %1 runs: %2").arg(runs.size()).arg(seconds(took)));
        total += took;
    }
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    const BenchArgs given = bench_args(QCoreApplication::arguments(), 100, scratch.path());
    const int cores = QThread::idealThreadCount();
    if (given.ffmpeg.isEmpty() || given.amount < 2) {
        say(QStringLiteral("usage: bench_slideshow_look [ffmpeg] [pictures] [folder]"));
        return 2;
    }
    const QString sources = given.root + QStringLiteral("/pictures");
    QDir().mkpath(sources);
    say(QStringLiteral("making %1 pictures of 4000x3000 and music in %2 ...")
            .arg(given.amount)
            .arg(given.root));
    const QString music = given.root + QStringLiteral("/music.m4a");
    FfmpegPlan sources_plan = make_pictures_plan(sources, given.amount);
    sources_plan.stages[0].steps << FfmpegStep{
        .arguments = ffmpeg_arguments({QStringLiteral("-f"),
                                       QStringLiteral("lavfi"),
                                       QStringLiteral("-i"),
                                       QStringLiteral("sine=frequency=330:duration=7"),
                                       QStringLiteral("-c:a"),
                                       QStringLiteral("aac"),
                                       OUTPUT_PLACEHOLDER}),
        .output = music};
    if (run_job(given.ffmpeg, sources_plan, cores) < 0)
        return 1;
    QStringList pictures;
    for (int i = 1; i <= given.amount; ++i)
        pictures << numbered(sources, QStringLiteral("picture"), i, QStringLiteral("jpg"));

    const Build a = plan_in(given.root + QStringLiteral("/a_program"), pictures, music);
    const qint64 program = run_job(given.ffmpeg, a.plan, cores);
    const Build b = plan_in(given.root + QStringLiteral("/b_by_hand"), pictures, music);
    say(QStringLiteral("(b) by hand, stage by stage:"));
    const qint64 hand = by_hand(given.ffmpeg, b, cores);
    if (program <= 0 || hand <= 0) {
        say(QStringLiteral("a build failed"));
        return 1;
    }
    say(QStringLiteral("cores (ideal thread count): %1, pictures: %2")
            .arg(cores)
            .arg(given.amount));
    say(QStringLiteral("(a) the program:           %1").arg(seconds(program)));
    say(QStringLiteral("(b) by hand, same commands: %1").arg(seconds(hand)));
    say(QStringLiteral("(a)/(b) = %1").arg(ratio(program, hand)));
    say(QStringLiteral("largest memory of one FFmpeg: %1 MiB").arg(largest_child_mib()));
    say(QStringLiteral("the program's video is byte-identical to the one by hand: %1")
            .arg(same_bytes(a.output, b.output) ? QStringLiteral("yes") : QStringLiteral("NO")));
    return 0;
}
