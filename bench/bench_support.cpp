#include "bench/bench_support.h"

#include "media/running/ffmpeg_command.h"
#include "media/running/ffmpeg_job.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

void say(const QString &text)
{
    std::puts(qPrintable(text));
    std::fflush(stdout);
}

BenchArgs bench_args(const QStringList &args, int default_amount, const QString &scratch)
{
    return {args.size() > 1 ? args[1] : QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            args.size() > 2 ? args[2].toInt() : default_amount,
            args.size() > 3 ? args[3] : scratch};
}

QString picture_source(int index)
{
    const QString size = QStringLiteral("s=4000x3000");
    switch (index % 6) {
    case 0:
        return QStringLiteral("testsrc2=%1,hue=h=%2").arg(size).arg(index * 37 % 360);
    case 1:
        return QStringLiteral("mandelbrot=%1:maxiter=100:start_scale=%2")
            .arg(size)
            .arg(3 - index * 0.02);
    case 2:
        return QStringLiteral("cellauto=%1:rule=%2:random_seed=%3")
            .arg(size)
            .arg(30 + index)
            .arg(index);
    case 3:
        return QStringLiteral("gradients=%1:seed=%2:n=5").arg(size).arg(index);
    case 4:
        return QStringLiteral("sierpinski=%1:seed=%2").arg(size).arg(index);
    default:
        return QStringLiteral("color=c=0x%1:%2,noise=alls=30:allf=t:all_seed=%3")
            .arg((0x203040 + index * 0x030507) & 0xffffff, 6, 16, QLatin1Char('0'))
            .arg(size)
            .arg(index);
    }
}

QString numbered(const QString &folder, const QString &stem, int index, const QString &suffix)
{
    return QStringLiteral("%1/%2_%3.%4")
        .arg(folder, stem)
        .arg(index, 3, 10, QLatin1Char('0'))
        .arg(suffix);
}

qint64 run_job(const QString &ffmpeg, const FfmpegPlan &plan, int max_parallel)
{
    FfmpegJob job(ffmpeg, plan, max_parallel);
    FfmpegJobResult result;
    QEventLoop loop;
    QObject::connect(&job, &FfmpegJob::finished, &loop, [&](const FfmpegJobResult &r) {
        result = r;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    job.start();
    loop.exec();
    if (result.outcome != FfmpegJobResult::Outcome::Succeeded) {
        say(QStringLiteral("step %1 failed:\n%2").arg(result.step).arg(result.output_tail));
        return -1;
    }
    return clock.elapsed();
}

FfmpegPlan make_clip_plan(const QString &clip,
                          const QString &size,
                          int seconds,
                          const QStringList &video_options)
{
    const QString length = QString::number(seconds);
    const QStringList arguments =
        QStringList{QStringLiteral("-f"),
                    QStringLiteral("lavfi"),
                    QStringLiteral("-i"),
                    QStringLiteral("testsrc2=s=%1:r=30:d=%2").arg(size, length),
                    QStringLiteral("-f"),
                    QStringLiteral("lavfi"),
                    QStringLiteral("-i"),
                    QStringLiteral("sine=frequency=440:duration=") + length,
                    QStringLiteral("-pix_fmt"),
                    QStringLiteral("yuv420p"),
                    QStringLiteral("-c:v"),
                    QStringLiteral("libx264"),
                    QStringLiteral("-preset"),
                    QStringLiteral("veryfast")} +
        video_options +
        QStringList{QStringLiteral("-c:a"), QStringLiteral("aac"), OUTPUT_PLACEHOLDER};
    return {.stages = {
                {.steps = {FfmpegStep{.arguments = ffmpeg_arguments(arguments), .output = clip}}}}};
}

FfmpegPlan make_pictures_plan(const QString &folder, int count)
{
    FfmpegStage stage;
    for (int i = 1; i <= count; ++i) {
        const QString picture =
            numbered(folder, QStringLiteral("picture"), i, QStringLiteral("jpg"));
        stage.steps << FfmpegStep{.arguments = ffmpeg_arguments({QStringLiteral("-f"),
                                                                 QStringLiteral("lavfi"),
                                                                 QStringLiteral("-i"),
                                                                 picture_source(i),
                                                                 QStringLiteral("-frames:v"),
                                                                 QStringLiteral("1"),
                                                                 QStringLiteral("-q:v"),
                                                                 QStringLiteral("2"),
                                                                 OUTPUT_PLACEHOLDER}),
                                  .output = picture};
    }
    return {.stages = {stage}};
}

QString seconds(qint64 ms)
{
    return QString::number(ms / 1000.0, 'f', 2) + QStringLiteral(" s");
}

QString ratio(qint64 slower, qint64 faster)
{
    return QString::number(double(slower) / double(faster), 'f', 2);
}

qint64 run_bare(const QString &ffmpeg, const QList<QStringList> &runs, int parallel)
{
    QByteArray items;
    qsizetype per_command = 0;
    for (const QStringList &args : runs) {
        if (per_command != 0 && args.size() != per_command)
            return -1;
        per_command = args.size();
        for (const QString &arg : args)
            items += arg.toLocal8Bit() + '\0';
    }
    QTemporaryFile list;
    if (!list.open() || list.write(items) != items.size() || !list.flush())
        return -1;
    QProcess xargs;
    xargs.setStandardInputFile(QProcess::nullDevice());
    xargs.setStandardOutputFile(QProcess::nullDevice());
    xargs.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    xargs.start(QStringLiteral("xargs"),
                {QStringLiteral("-0"),
                 QStringLiteral("-a"),
                 list.fileName(),
                 QStringLiteral("-n"),
                 QString::number(per_command),
                 QStringLiteral("-P"),
                 QString::number(parallel),
                 ffmpeg});
    xargs.waitForFinished(-1);
    const bool ok = xargs.exitStatus() == QProcess::NormalExit && xargs.exitCode() == 0;
    return ok ? clock.elapsed() : -1;
}

qint64 run_bare_lines(const QString &ffmpeg, const QList<QStringList> &runs, int parallel)
{
    const auto quoted = [](QString text) {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
               QLatin1Char('\'');
    };
    QByteArray items;
    for (const QStringList &args : runs) {
        QStringList line{quoted(ffmpeg)};
        for (const QString &arg : args)
            line << quoted(arg);
        items += line.join(QLatin1Char(' ')).toLocal8Bit() + '\0';
    }
    QTemporaryFile list;
    if (!list.open() || list.write(items) != items.size() || !list.flush())
        return -1;
    QProcess xargs;
    xargs.setStandardInputFile(QProcess::nullDevice());
    xargs.setStandardOutputFile(QProcess::nullDevice());
    xargs.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    xargs.start(QStringLiteral("xargs"),
                {QStringLiteral("-0"),
                 QStringLiteral("-a"),
                 list.fileName(),
                 QStringLiteral("-n"),
                 QStringLiteral("1"),
                 QStringLiteral("-P"),
                 QString::number(parallel),
                 QStringLiteral("sh"),
                 QStringLiteral("-c")});
    xargs.waitForFinished(-1);
    const bool ok = xargs.exitStatus() == QProcess::NormalExit && xargs.exitCode() == 0;
    return ok ? clock.elapsed() : -1;
}

SlideshowSources make_slideshow_sources(const QString &ffmpeg, const QString &root, int count)
{
    const QString sources = root + QStringLiteral("/pictures");
    QDir().mkpath(sources);
    say(QStringLiteral("making %1 pictures of 4000x3000 and music in %2 ...").arg(count).arg(root));
    const QString music = root + QStringLiteral("/music.m4a");
    FfmpegPlan plan = make_pictures_plan(sources, count);
    plan.stages[0].steps << FfmpegStep{
        .arguments = ffmpeg_arguments({QStringLiteral("-f"),
                                       QStringLiteral("lavfi"),
                                       QStringLiteral("-i"),
                                       QStringLiteral("sine=frequency=330:duration=7"),
                                       QStringLiteral("-c:a"),
                                       QStringLiteral("aac"),
                                       OUTPUT_PLACEHOLDER}),
        .output = music};
    if (run_job(ffmpeg, plan, QThread::idealThreadCount()) < 0)
        return {};
    QStringList pictures;
    for (int i = 1; i <= count; ++i)
        pictures << numbered(sources, QStringLiteral("picture"), i, QStringLiteral("jpg"));
    return {pictures, music};
}

qint64 run_plan_by_hand(const QString &ffmpeg, const FfmpegPlan &plan, int parallel)
{
    for (const PlanFile &file : plan.files) {
        if (!write_plan_file(file).isEmpty())
            return -1;
    }
    qint64 total = 0;
    for (const FfmpegStage &stage : plan.stages) {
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

long largest_child_mib()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024;
}

bool same_bytes(const QString &one, const QString &other)
{
    QFile a(one);
    QFile b(other);
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
}

void fresh_build_folder(const QString &path)
{
    QDir(path).removeRecursively();
    QDir().mkpath(path);
}

qint64 best_time(qint64 so_far, qint64 took)
{
    return so_far < 0 ? took : std::min(so_far, took);
}
