#include "cli/plan_run.h"

#include "cli/console.h"
#include "cli/stop_signals.h"
#include "media/ffmpeg_job.h"

#include <QEventLoop>

#include <algorithm>
#include <optional>

namespace {

// How many of FFmpeg's last lines a failure shows: enough for its error and the input it
// was reading, not its banner.
constexpr int FFMPEG_LINES_SHOWN = 10;

QString how_it_ended(const FfmpegStepEnding &ending)
{
    switch (ending.failure) {
    case FfmpegFailure::ExitedNonZero:
        if (!ending.text.isEmpty())
            return ending.text;
        return QStringLiteral("FFmpeg ended with exit status %1.").arg(ending.exit_code);
    case FfmpegFailure::Crashed:
        return QStringLiteral("FFmpeg was ended by a signal.");
    case FfmpegFailure::None:
    case FfmpegFailure::FailedToStart:
    case FfmpegFailure::OutputCheckFailed:
    case FfmpegFailure::OutputNotPlaced:
    case FfmpegFailure::FileNotWritten:
        break;
    }
    return ending.text;
}

// As the window's dialog says it, with the count of a stage's steps in brackets.
QString step_text(const FfmpegJobProgress &progress)
{
    QString whole = stage_progress_text(progress);
    if (!whole.isEmpty())
        return whole;
    if (progress.in_stage <= 1)
        return progress.label;
    return QStringLiteral("%1 (%2 of %3)")
        .arg(progress.label)
        .arg(progress.finished)
        .arg(progress.in_stage);
}

} // namespace

FfmpegJobResult run_plan(const QString &program,
                         const FfmpegPlan &plan,
                         int max_parallel,
                         const QString &title,
                         Console &console,
                         StopSignals &stop)
{
    FfmpegJob job(program, plan, max_parallel);
    QEventLoop loop;
    std::optional<FfmpegJobResult> result;
    QObject::connect(&job, &FfmpegJob::finished, &loop, [&](const FfmpegJobResult &ended) {
        result = ended;
        loop.quit();
    });
    QObject::connect(&job, &FfmpegJob::progress, &loop, [&](const FfmpegJobProgress &progress) {
        console.progress(title + QStringLiteral(": ") + step_text(progress), progress.fraction);
    });
    QObject::connect(&stop, &StopSignals::stop_requested, &job, &FfmpegJob::cancel);
    job.start();
    if (stop.received())
        job.cancel();
    loop.exec();
    console.end_progress();
    if (result->outcome == FfmpegJobResult::Outcome::Failed && stop.received())
        result->outcome = FfmpegJobResult::Outcome::Cancelled;
    return *result;
}

QString failure_text(const FfmpegJobResult &result)
{
    QString text = how_it_ended(result.ending);
    const QString tail = result.output_tail.trimmed();
    if (tail.isEmpty())
        return text;
    const QStringList lines = tail.split(QLatin1Char('\n'));
    text += QStringLiteral("\nFFmpeg's last lines:");
    for (const QString &line : lines.mid(std::max<qsizetype>(0, lines.size() - FFMPEG_LINES_SHOWN)))
        text += QStringLiteral("\n    ") + line.trimmed();
    return text;
}

QString failure_message(const FfmpegJobResult &result)
{
    if (result.what_brief.isEmpty())
        return failure_text(result);
    return result.what_brief + QStringLiteral(". ") + failure_text(result);
}
