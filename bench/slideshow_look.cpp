// Measures a slideshow with crossfades and the slow zoom in one run: 100 pictures of
// 4000×3000, 1 s each, 0.5 s crossfades, looping music, against a person's best FFmpeg
// pipeline that makes the same video the same way: one graph over all pictures does not fit
// in memory, so by hand too each picture's segment is encoded on its own, side by side, and
// the segments are joined by stream copy.
//   (a) the program: its slideshow plan run by the job runner, cores steps at a time, the
//       pictures in as many segments as cores;
//   (b) by hand: the same commands, each stage through xargs, cores at a time;
//   (c) the program as it was, a segment a picture.
// The three take turns, twice; each counts its better time. Prints (a)/(b), (a)/(c), the core
// count, the largest memory one FFmpeg took, and whether (a) and (b) made the same video every
// time.
// Usage: bench_slideshow_look [ffmpeg] [pictures] [folder]
#include "bench/bench_support.h"
#include "media/plans/slideshow_plan.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

namespace {

struct Build
{
    FfmpegPlan plan;
    QString output;
};

Build plan_in(const QString &folder,
              const QStringList &pictures,
              const QString &music,
              std::optional<int> slots)
{
    fresh_build_folder(folder);
    const SlideshowTiming timing{1.0, double(pictures.size()), std::nullopt};
    const QString output = folder + QStringLiteral("/slideshow.mp4");
    const SlideshowLook look{Transition::Crossfade, 0.5, Motion::Zoom};
    return {
        plan_slideshow(
            pictures, timing, music, folder, output, DEFAULT_FILL_MODE, std::nullopt, look, slots),
        output};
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
    const SlideshowSources sources = make_slideshow_sources(given.ffmpeg, given.root, given.amount);
    if (sources.pictures.isEmpty())
        return 1;
    const QStringList &pictures = sources.pictures;
    const QString &music = sources.music;

    qint64 program = -1;
    qint64 hand = -1;
    qint64 each = -1;
    bool all_same = true;
    for (int turn = 1; turn <= BENCH_ROUNDS; ++turn) {
        say(QStringLiteral("round %1 of %2").arg(turn).arg(BENCH_ROUNDS));
        const Build a = plan_in(given.root + QStringLiteral("/a_program"), pictures, music, cores);
        const qint64 program_took = run_job(given.ffmpeg, a.plan, cores);
        say(QStringLiteral("(a) the program: %1").arg(seconds(program_took)));
        const Build b = plan_in(given.root + QStringLiteral("/b_by_hand"), pictures, music, cores);
        say(QStringLiteral("(b) by hand, stage by stage:"));
        const qint64 hand_took = run_plan_by_hand(given.ffmpeg, b.plan, cores);
        const Build c =
            plan_in(given.root + QStringLiteral("/c_each"), pictures, music, std::nullopt);
        const qint64 each_took = run_job(given.ffmpeg, c.plan, cores);
        say(QStringLiteral("(c) a segment a picture: %1").arg(seconds(each_took)));
        if (program_took <= 0 || hand_took <= 0 || each_took <= 0) {
            say(QStringLiteral("a build failed"));
            return 1;
        }
        program = best_time(program, program_took);
        hand = best_time(hand, hand_took);
        each = best_time(each, each_took);
        all_same = all_same && same_bytes(a.output, b.output);
    }
    say(QStringLiteral("cores (ideal thread count): %1, pictures: %2, the better of %3 rounds")
            .arg(cores)
            .arg(given.amount)
            .arg(BENCH_ROUNDS));
    say(QStringLiteral("(a) the program:           %1").arg(seconds(program)));
    say(QStringLiteral("(b) by hand, same commands: %1").arg(seconds(hand)));
    say(QStringLiteral("(c) a segment a picture:    %1").arg(seconds(each)));
    say(QStringLiteral("(a)/(b) = %1").arg(ratio(program, hand)));
    say(QStringLiteral("(a)/(c) = %1").arg(ratio(program, each)));
    say(QStringLiteral("largest memory of one FFmpeg: %1 MiB").arg(largest_child_mib()));
    say(QStringLiteral("the program's video is byte-identical to the one by hand: %1")
            .arg(all_same ? QStringLiteral("yes") : QStringLiteral("NO")));
    return 0;
}
