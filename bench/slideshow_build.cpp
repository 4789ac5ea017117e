// Measures a whole slideshow build in one run: 100 pictures of 4000×3000, 1 s each, with
// looping music, against a person's best FFmpeg pipeline (the picture runs side by side with
// xargs, then the final command).
//   (a) the program: its slideshow plan run by the job runner, pictures a core each, then
//       the concat list and the encode;
//   (b) by hand, with the commands the program issued before they were tuned (default PNG
//       level and FFmpeg's own threads for the pictures, every repeated frame converted to
//       4:2:0 in the encode), the pictures cores at a time, then the final command;
//   (c) by hand, with the program's own commands, the pictures cores at a time, then the
//       final command.
// Prints (a)/(b), (a)/(c), the core count, and whether (a) and (b) made the same video.
// Usage: bench_slideshow_build [ffmpeg] [pictures] [folder]
#include "bench/bench_support.h"
#include "media/ffmpeg_command.h"
#include "media/slideshow_plan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

namespace {

QString picture(const QString &folder, int i)
{
    return numbered(folder, QStringLiteral("picture"), i, QStringLiteral("jpg"));
}

// The picture run as the program issued it before its preparation was tuned.
QStringList untuned_picture_run(const QString &source, const QString &prepared)
{
    return ffmpeg_arguments({QStringLiteral("-i"),
                             source,
                             QStringLiteral("-vf"),
                             letterbox_filter(1920, 1080),
                             QStringLiteral("-frames:v"),
                             QStringLiteral("1"),
                             prepared});
}

// A whole build by hand into `folder`: the picture runs `parallel` at a time, then the final
// command, as the program issues it (`tuned_encode`) or as it did before its encode was tuned
// (every repeated frame converted to 4:2:0). Milliseconds, or -1.
qint64 by_hand(const QString &ffmpeg,
               const FfmpegPlan &plan,
               const QList<QStringList> &picture_runs,
               const QString &output,
               int parallel,
               bool tuned_encode)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 pictures = run_bare(ffmpeg, picture_runs, parallel);
    if (pictures < 0)
        return -1;
    if (!write_plan_file(plan.files.first()).isEmpty())
        return -1;
    QStringList final_run = plan.stages.last().steps.first().arguments;
    final_run.replace(final_run.indexOf(OUTPUT_PLACEHOLDER), output);
    if (!tuned_encode)
        final_run.replaceInStrings(QStringLiteral("format=yuv420p,fps="), QStringLiteral("fps="));
    if (run_bare(ffmpeg, {final_run}, 1) < 0)
        return -1;
    say(QStringLiteral("    pictures %1, then list and encode %2")
            .arg(seconds(pictures), seconds(clock.elapsed() - pictures)));
    return clock.elapsed();
}

struct Build
{
    FfmpegPlan plan;
    QString output;
    // The plan's two stages, each the way the program runs it; the concat list is written
    // with the encode's.
    FfmpegPlan pictures() const { return {.stages = {plan.stages.first()}}; }
    FfmpegPlan encode() const { return {.stages = {plan.stages.last()}, .files = plan.files}; }
    QString prepared(int i) const { return plan.stages.first().steps[i].output; }
};

Build plan_in(const QString &folder, const QStringList &pictures, const QString &music)
{
    QDir().mkpath(folder);
    const SlideshowTiming timing{1.0, double(pictures.size()), std::nullopt};
    const QString output = folder + QStringLiteral("/slideshow.mp4");
    return {plan_slideshow(pictures, timing, music, folder, output), output};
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
    if (ffmpeg.isEmpty() || count < 2) {
        say(QStringLiteral("usage: bench_slideshow_build [ffmpeg] [pictures] [folder]"));
        return 2;
    }
    const QString sources = root + QStringLiteral("/pictures");
    QDir().mkpath(sources);
    say(QStringLiteral("making %1 pictures of 4000x3000 and music in %2 ...").arg(count).arg(root));
    const QString music = root + QStringLiteral("/music.m4a");
    FfmpegPlan sources_plan = make_pictures_plan(sources, count);
    sources_plan.stages[0].steps << FfmpegStep{
        .arguments = ffmpeg_arguments({QStringLiteral("-f"),
                                       QStringLiteral("lavfi"),
                                       QStringLiteral("-i"),
                                       QStringLiteral("sine=frequency=330:duration=7"),
                                       QStringLiteral("-c:a"),
                                       QStringLiteral("aac"),
                                       OUTPUT_PLACEHOLDER}),
        .output = music};
    if (run_job(ffmpeg, sources_plan, cores) < 0)
        return 1;
    QStringList pictures;
    for (int i = 1; i <= count; ++i)
        pictures << picture(sources, i);

    const Build a = plan_in(root + QStringLiteral("/a_program"), pictures, music);
    QElapsedTimer clock;
    clock.start();
    const qint64 prepared = run_job(ffmpeg, a.pictures(), cores);
    if (prepared < 0 || run_job(ffmpeg, a.encode(), 1) < 0)
        return 1;
    const qint64 program = clock.elapsed();
    say(QStringLiteral("(a) pictures %1, then list and encode %2")
            .arg(seconds(prepared), seconds(program - prepared)));

    const Build b = plan_in(root + QStringLiteral("/b_by_hand_untuned"), pictures, music);
    QList<QStringList> untuned;
    for (int i = 0; i < count; ++i)
        untuned << untuned_picture_run(pictures[i], b.prepared(i));
    const qint64 hand_untuned = by_hand(ffmpeg, b.plan, untuned, b.output, cores, false);

    const Build c = plan_in(root + QStringLiteral("/c_by_hand_same"), pictures, music);
    QList<QStringList> same;
    for (int i = 0; i < count; ++i)
        same << ffmpeg_arguments(picture_run_arguments(pictures[i], c.prepared(i)));
    const qint64 hand_same = by_hand(ffmpeg, c.plan, same, c.output, cores, true);
    if (hand_untuned <= 0 || hand_same <= 0) {
        say(QStringLiteral("a run by hand failed"));
        return 1;
    }

    say(QStringLiteral("cores (ideal thread count): %1, pictures: %2").arg(cores).arg(count));
    say(QStringLiteral("(a) the program:                          %1").arg(seconds(program)));
    say(QStringLiteral("(b) by hand, untuned commands:            %1").arg(seconds(hand_untuned)));
    say(QStringLiteral("(c) by hand, the program's commands:      %1").arg(seconds(hand_same)));
    say(QStringLiteral("(a)/(b) = %1   (a)/(c) = %2")
            .arg(ratio(program, hand_untuned), ratio(program, hand_same)));
    say(QStringLiteral("the program's video is byte-identical to the untuned one: %1")
            .arg(same_bytes(a.output, b.output) ? QStringLiteral("yes") : QStringLiteral("NO")));
    return 0;
}
