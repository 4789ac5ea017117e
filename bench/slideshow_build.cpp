// Measures a whole slideshow of still pictures with hard cuts in one run: 100 pictures of
// 4000×3000, 1 s each, with looping music, against a person's pipeline by hand.
//   (a) the program: its slideshow plan run by the job runner, cores steps at a time: the
//       pictures, then each picture's still segment beside the music, then the join by stream
//       copy;
//   (b) by hand, untuned: the commands the program issued before they were tuned (default PNG
//       level and FFmpeg's own threads for the pictures), the pictures cores at a time with
//       xargs, then one encode of a concat list of every prepared picture with the music,
//       converting every repeated frame to 4:2:0;
//   (c) by hand, with the program's own commands, each stage through xargs, cores at a time.
// The three take turns, twice; each counts its better time. Prints (a)/(b), (a)/(c), the core
// count, and whether (a) and (c) made the same video every time.
// Usage: bench_slideshow_build [ffmpeg] [pictures] [folder]
#include "bench/bench_support.h"
#include "media/plans/colour_conversion.h"
#include "media/plans/concat_list.h"
#include "media/plans/frame_grid.h"
#include "media/plans/slideshow_plan.h"
#include "media/plans/sound_format.h"
#include "media/running/ffmpeg_command.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

namespace {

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

// The concat list of prepared pictures, each shown `seconds`, the last one named twice, as
// the single encode read it.
QByteArray untuned_concat_list(const QStringList &prepared, double seconds)
{
    const auto file_line = [](const QString &path) {
        return QStringLiteral("file '%1'\noption framerate 30\noption pattern_type none\n")
            .arg(ffmpeg_concat_path(path));
    };
    QString text;
    for (const QString &path : prepared)
        text += file_line(path) + QStringLiteral("duration %1\n").arg(seconds, 0, 'f', 6);
    return (text + file_line(prepared.last())).toUtf8();
}

// The single encode of the whole list with the music, every repeated frame converted.
QStringList
untuned_encode(const QString &list, const QString &music, double total, const QString &output)
{
    return ffmpeg_arguments(QStringList{QStringLiteral("-f"),
                                        QStringLiteral("concat"),
                                        QStringLiteral("-safe"),
                                        QStringLiteral("0"),
                                        QStringLiteral("-i"),
                                        list,
                                        QStringLiteral("-stream_loop"),
                                        QStringLiteral("-1"),
                                        QStringLiteral("-i"),
                                        music,
                                        QStringLiteral("-map"),
                                        QStringLiteral("0:v:0"),
                                        QStringLiteral("-map"),
                                        QStringLiteral("1:a:0")} +
                            sound_arguments({fade_filter(total)}) +
                            QStringList{QStringLiteral("-vf"),
                                        QStringLiteral("zscale=m=bt709:r=limited,fps=30"),
                                        QStringLiteral("-r"),
                                        QStringLiteral("30")} +
                            h264_video_arguments() +
                            QStringList{QStringLiteral("-t"),
                                        frame_grid_cut_text(total),
                                        QStringLiteral("-movflags"),
                                        QStringLiteral("+faststart"),
                                        output});
}

// The untuned pipeline by hand into `folder`: the picture runs `parallel` at a time, then the
// single encode. Milliseconds, or -1.
qint64 by_hand_untuned(const QString &ffmpeg,
                       const QString &folder,
                       const QStringList &sources,
                       const QString &music,
                       int parallel)
{
    fresh_build_folder(folder);
    QElapsedTimer clock;
    clock.start();
    QList<QStringList> picture_runs;
    QStringList prepared;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        prepared << numbered(folder, QStringLiteral("image"), int(i) + 1, QStringLiteral("png"));
        picture_runs << untuned_picture_run(sources[i], prepared.last());
    }
    const qint64 pictures = run_bare(ffmpeg, picture_runs, parallel);
    if (pictures < 0)
        return -1;
    const PlanFile list{.path = folder + QStringLiteral("/slideshow.txt"),
                        .content = untuned_concat_list(prepared, 1.0)};
    const QString output = folder + QStringLiteral("/slideshow.mp4");
    if (!write_plan_file(list).isEmpty() ||
        run_bare(ffmpeg, {untuned_encode(list.path, music, double(sources.size()), output)}, 1) < 0)
        return -1;
    say(QStringLiteral("(b) pictures %1, then list and encode %2")
            .arg(seconds(pictures), seconds(clock.elapsed() - pictures)));
    return clock.elapsed();
}

struct Build
{
    FfmpegPlan plan;
    QString output;
    // The pictures the way the program runs them, then the rest of its plan (the segments,
    // the music and their join, with the list they are read through).
    FfmpegPlan pictures() const { return {.stages = {plan.stages.first()}}; }
    FfmpegPlan rest() const { return {.stages = plan.stages.mid(1), .files = plan.files}; }
};

Build plan_in(const QString &folder, const QStringList &pictures, const QString &music)
{
    fresh_build_folder(folder);
    const SlideshowTiming timing{1.0, double(pictures.size()), std::nullopt};
    const QString output = folder + QStringLiteral("/slideshow.mp4");
    return {plan_slideshow(pictures, timing, music, folder, output), output};
}

// The program's build into `folder`: its pictures through the job runner, then the rest.
// Milliseconds, or -1.
qint64 program_build(const QString &ffmpeg, const Build &build, int cores)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 prepared = run_job(ffmpeg, build.pictures(), cores);
    if (prepared < 0 || run_job(ffmpeg, build.rest(), cores) < 0)
        return -1;
    const qint64 took = clock.elapsed();
    say(QStringLiteral("(a) pictures %1, then segments, music and join %2")
            .arg(seconds(prepared), seconds(took - prepared)));
    return took;
}

// The three builds' times of one round, in milliseconds (-1 for a failed one), and whether
// the program's video and its commands' by hand were the same bytes.
struct Round
{
    qint64 program = -1;
    qint64 untuned = -1;
    qint64 same = -1;
    bool same_bytes = false;
};

Round measure_round(const QString &ffmpeg, const QString &root, const SlideshowSources &sources)
{
    const int cores = QThread::idealThreadCount();
    Round round;
    const Build a = plan_in(root + QStringLiteral("/a_program"), sources.pictures, sources.music);
    round.program = program_build(ffmpeg, a, cores);
    round.untuned = by_hand_untuned(ffmpeg,
                                    root + QStringLiteral("/b_by_hand_untuned"),
                                    sources.pictures,
                                    sources.music,
                                    cores);
    const Build c =
        plan_in(root + QStringLiteral("/c_by_hand_same"), sources.pictures, sources.music);
    say(QStringLiteral("(c) by hand, stage by stage:"));
    round.same = run_plan_by_hand(ffmpeg, c.plan, cores);
    round.same_bytes = same_bytes(a.output, c.output);
    return round;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    const BenchArgs given = bench_args(QCoreApplication::arguments(), 100, scratch.path());
    if (given.ffmpeg.isEmpty() || given.amount < 2) {
        say(QStringLiteral("usage: bench_slideshow_build [ffmpeg] [pictures] [folder]"));
        return 2;
    }
    const SlideshowSources sources = make_slideshow_sources(given.ffmpeg, given.root, given.amount);
    if (sources.pictures.isEmpty())
        return 1;

    // The builds take turns, twice, and each counts its better time: a machine's passing
    // noise then weighs on none of them more than on the others.
    Round best;
    bool all_same = true;
    for (int turn = 1; turn <= BENCH_ROUNDS; ++turn) {
        say(QStringLiteral("round %1 of %2").arg(turn).arg(BENCH_ROUNDS));
        const Round round = measure_round(given.ffmpeg, given.root, sources);
        if (round.program <= 0 || round.untuned <= 0 || round.same <= 0) {
            say(QStringLiteral("a build failed"));
            return 1;
        }
        best.program = best_time(best.program, round.program);
        best.untuned = best_time(best.untuned, round.untuned);
        best.same = best_time(best.same, round.same);
        all_same = all_same && round.same_bytes;
    }

    say(QStringLiteral("cores (ideal thread count): %1, pictures: %2, the better of %3 rounds")
            .arg(QThread::idealThreadCount())
            .arg(given.amount)
            .arg(BENCH_ROUNDS));
    say(QStringLiteral("(a) the program:                          %1").arg(seconds(best.program)));
    say(QStringLiteral("(b) by hand, untuned commands:            %1").arg(seconds(best.untuned)));
    say(QStringLiteral("(c) by hand, the program's commands:      %1").arg(seconds(best.same)));
    say(QStringLiteral("(a)/(b) = %1   (a)/(c) = %2")
            .arg(ratio(best.program, best.untuned), ratio(best.program, best.same)));
    say(QStringLiteral("the program's video is byte-identical to its commands by hand: %1")
            .arg(all_same ? QStringLiteral("yes") : QStringLiteral("NO")));
    return 0;
}
