// Measures the time from a request to the preview PNG, for a 1080p and a 4K clip, in one run:
//   (a) the program: the preview plan built and run by the job runner (a temporary file,
//       the PNG check, the rename), as the window and "tavimo preview" run it;
//   (b) its last FFmpeg command run bare, seeking to the moment without reading the
//       frames' times first.
// Each clip has a keyframe every 2 s, as phone and camera clips do, so a seek decodes up to
// 2 s of frames. Each figure is the median over moments spread across the clip, for each fill
// mode of the 9:16 preset (the most work: a landscape clip into a portrait frame). The first
// fill mode's moments are each read for the first time; the other modes redraw the same
// moments, as the window does after a change of fill, and find the frames' times kept. Then
// the clip is probed as the window probes a chosen clip, and the first mode is measured again
// at moments not asked before: their frames' times come from the probe's listing.
// Usage: bench_preview [ffmpeg] [seconds] [folder]
#include "bench/bench_support.h"
#include "media/plans/preview_plan.h"
#include "media/reading/media_probe.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

namespace {

constexpr int MOMENTS = 7;

qint64 median(QList<qint64> times)
{
    std::sort(times.begin(), times.end());
    return times.isEmpty() ? -1 : times[times.size() / 2];
}

// The medians of (a) and (b) over the moments of a clip `seconds` long, in milliseconds.
std::pair<qint64, qint64> preview_times(const QString &ffmpeg,
                                        const QString &clip,
                                        int seconds,
                                        FillMode fill,
                                        const QString &folder,
                                        double shift = 0)
{
    QList<qint64> program;
    QList<qint64> bare;
    for (int i = 0; i < MOMENTS; ++i) {
        // Moments that are not on a keyframe, so every seek decodes up to it.
        const double at = seconds * (i + 0.5) / MOMENTS + 0.77 + shift;
        const QString png = folder + QStringLiteral("/preview_%1.png").arg(i);
        QElapsedTimer clock;
        clock.start();
        const FfmpegPlan plan = plan_video_preview(formats[1], clip, at, png, fill);
        const qint64 ran = run_job(ffmpeg, plan, 1);
        program << (ran < 0 ? -1 : clock.elapsed());
        // The bare run seeks to the moment itself, without reading the frames' times first.
        QStringList run = built_arguments(plan.stages.last().steps.first(), {});
        run.replace(run.indexOf(OUTPUT_PLACEHOLDER), folder + QStringLiteral("/bare.png"));
        bare << run_bare(ffmpeg, {run}, 1);
    }
    return {median(program), median(bare)};
}

// The window's probe of a chosen clip, waited for.
void probe(const QString &ffmpeg, const QString &clip)
{
    MediaProbe probe(ffmpeg, clip);
    QEventLoop loop;
    QObject::connect(&probe, &MediaProbe::finished, &loop, &QEventLoop::quit);
    probe.start();
    loop.exec();
}

QString load()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2)
                                          : QStringLiteral("not known");
}

void tell(const QString &what, qint64 program, qint64 bare)
{
    say(QStringLiteral("%1: (a) the program %2, (b) bare FFmpeg %3, (a)/(b) = %4; load %5")
            .arg(what, seconds(program), seconds(bare))
            .arg(ratio(program, bare))
            .arg(load()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    const BenchArgs given = bench_args(QCoreApplication::arguments(), 30, scratch.path());
    if (given.ffmpeg.isEmpty() || given.amount < 2) {
        say(QStringLiteral("usage: bench_preview [ffmpeg] [seconds] [folder]"));
        return 2;
    }
    say(QStringLiteral("cores (ideal thread count): %1; median of %2 moments, 9:16 preset")
            .arg(QThread::idealThreadCount())
            .arg(MOMENTS));
    for (const auto &[name, size] :
         {std::pair{QStringLiteral("1080p"), QStringLiteral("1920x1080")},
          std::pair{QStringLiteral("4K"), QStringLiteral("3840x2160")}}) {
        const QString clip = given.root + QStringLiteral("/clip_%1.mp4").arg(name);
        say(QStringLiteral("making a %1 s %2 clip ...").arg(given.amount).arg(name));
        if (run_job(given.ffmpeg,
                    make_clip_plan(
                        clip, size, given.amount, {QStringLiteral("-g"), QStringLiteral("60")}),
                    1) < 0)
            return 1;
        for (const FillModeName &mode : FILL_MODES) {
            const auto [program, bare] =
                preview_times(given.ffmpeg, clip, given.amount, mode.mode, given.root);
            if (program < 0 || bare < 0) {
                say(QStringLiteral("a run failed"));
                return 1;
            }
            tell(name + u' ' + mode.name.leftJustified(18), program, bare);
        }
        probe(given.ffmpeg, clip);
        const auto [program, bare] =
            preview_times(given.ffmpeg, clip, given.amount, FILL_MODES[0].mode, given.root, 0.31);
        if (program < 0 || bare < 0)
            return 1;
        tell(name + QStringLiteral(" after the probe, new moments"), program, bare);
    }
    return 0;
}
