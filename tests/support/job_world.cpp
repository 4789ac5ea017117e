#include "tests/support/job_world.h"

#include "media/running/ffmpeg_command.h"

#include <QDir>

JobWorld::JobWorld()
{
    QDir().mkpath(out_folder);
}

QStringList JobWorld::out_entries() const
{
    return QDir(out_folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QList<qint64> JobWorld::started() const
{
    QList<qint64> pids;
    for (const FakeFfmpeg::Event &event : fake.timeline()) {
        if (event.what == QStringLiteral("start"))
            pids << event.pid;
    }
    return pids;
}

int JobWorld::ended_count() const
{
    int ended = 0;
    for (const FakeFfmpeg::Event &event : fake.timeline())
        ended += event.what == QStringLiteral("end");
    return ended;
}

FfmpegStep fake_step(const QString &output,
                     const QStringList &marks,
                     const QString &label,
                     double expected_seconds)
{
    return {.arguments =
                ffmpeg_arguments(QStringList{QStringLiteral("-i"), QStringLiteral("in.wav")} +
                                 marks + QStringList{OUTPUT_PLACEHOLDER}),
            .output = output,
            .expected_seconds = expected_seconds,
            .label = label};
}

ProgressLog::ProgressLog(FfmpegJob &job)
{
    QObject::connect(&job, &FfmpegJob::progress, &job, [this](const FfmpegJobProgress &progress) {
        QString line = QStringLiteral("%1/%2/%3 %4 %5")
                           .arg(progress.stage)
                           .arg(progress.finished)
                           .arg(progress.in_stage)
                           .arg(progress.fraction)
                           .arg(progress.label);
        if (!progress.stage_label.isEmpty())
            line += QStringLiteral(" [%1]").arg(progress.stage_label);
        lines << line;
        fractions << progress.fraction;
    });
}

FfmpegJobResult result_of(const QSignalSpy &spy)
{
    return spy.isEmpty() ? FfmpegJobResult{} : spy.at(0).at(0).value<FfmpegJobResult>();
}

FfmpegJobResult run_to_end(const FfmpegPlan &plan, int max_parallel)
{
    FfmpegJob job(TestWorld::real_ffmpeg(), plan, max_parallel);
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    // Bounded only against a hang: a loaded machine is slow, never this slow.
    finished.wait(600000);
    return result_of(finished);
}
