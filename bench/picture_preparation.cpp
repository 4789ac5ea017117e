// Measures the slideshow's picture preparation in one run: (a) the job runner with as many
// steps at a time as the machine has cores, (b) the same FFmpeg commands run bare one after
// another, (c) the same bare commands cores at a time; prints (b)/(a) and (c)/(a).
// Usage: bench_picture_preparation [ffmpeg] [pictures] [folder]
#include "media/ffmpeg_job.h"
#include "media/ffmpeg_command.h"
#include "media/slideshow_plan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

void say(const QString &text)
{
    std::puts(qPrintable(text));
    std::fflush(stdout);
}

// Varied content, so the encoder meets flat areas, fine detail and noise alike.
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

// Milliseconds the job took, or -1 when it did not succeed.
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

FfmpegPlan preparation_plan(const QString &pictures, const QString &prepared, int count)
{
    FfmpegStage stage;
    for (int i = 1; i <= count; ++i) {
        const QString picture =
            numbered(pictures, QStringLiteral("picture"), i, QStringLiteral("jpg"));
        stage.steps << FfmpegStep{
            .arguments = ffmpeg_arguments(picture_run_arguments(picture, OUTPUT_PLACEHOLDER)),
            .output = numbered(prepared, QStringLiteral("image"), i, QStringLiteral("png")),
            .label = QStringLiteral("Preparing pictures")};
    }
    return {.stages = {stage}};
}

// The same commands, bare: xargs starts FFmpeg itself, `parallel` at a time.
qint64 run_bare(const QString &ffmpeg,
                const QString &pictures,
                const QString &prepared,
                int count,
                int parallel)
{
    QByteArray items;
    qsizetype per_command = 0;
    for (int i = 1; i <= count; ++i) {
        const QStringList args = ffmpeg_arguments(picture_run_arguments(
            numbered(pictures, QStringLiteral("picture"), i, QStringLiteral("jpg")),
            numbered(prepared, QStringLiteral("image"), i, QStringLiteral("png"))));
        per_command = args.size();
        for (const QString &arg : args)
            items += arg.toLocal8Bit() + '\0';
    }
    const QString list = prepared + QStringLiteral(".args");
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly) || file.write(items) != items.size())
        return -1;
    file.close();
    QProcess xargs;
    xargs.setStandardInputFile(QProcess::nullDevice());
    xargs.setStandardOutputFile(QProcess::nullDevice());
    xargs.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    xargs.start(QStringLiteral("xargs"),
                {QStringLiteral("-0"),
                 QStringLiteral("-a"),
                 list,
                 QStringLiteral("-n"),
                 QString::number(per_command),
                 QStringLiteral("-P"),
                 QString::number(parallel),
                 ffmpeg});
    xargs.waitForFinished(-1);
    const bool ok = xargs.exitStatus() == QProcess::NormalExit && xargs.exitCode() == 0;
    return ok ? clock.elapsed() : -1;
}

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int identical_files(const QString &one, const QString &other, int count)
{
    int same = 0;
    for (int i = 1; i <= count; ++i) {
        const QByteArray a =
            bytes_of(numbered(one, QStringLiteral("image"), i, QStringLiteral("png")));
        same += !a.isEmpty() &&
                a == bytes_of(numbered(other, QStringLiteral("image"), i, QStringLiteral("png")));
    }
    return same;
}

QString seconds(qint64 ms)
{
    return QString::number(ms / 1000.0, 'f', 2) + QStringLiteral(" s");
}

QString ratio(qint64 slower, qint64 faster)
{
    return QString::number(double(slower) / double(faster), 'f', 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString ffmpeg =
        args.size() > 1 ? args[1] : QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const int count = args.size() > 2 ? args[2].toInt() : 100;
    QTemporaryDir scratch;
    const QString root = args.size() > 3 ? args[3] : scratch.path();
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
    const qint64 sequential = run_bare(ffmpeg, pictures, b, count, 1);
    const qint64 parallel = run_bare(ffmpeg, pictures, c, count, cores);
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
