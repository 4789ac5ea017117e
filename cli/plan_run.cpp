#include "cli/plan_run.h"

#include "cli/console.h"
#include "cli/stop_signals.h"
#include "media/running/failure_cause.h"
#include "media/running/ffmpeg_job.h"

#include <QEventLoop>

#include <algorithm>
#include <optional>

namespace {

// How many of FFmpeg's last lines a failure shows: enough for its error and the input it
// was reading, not its banner.
constexpr int FFMPEG_LINES_SHOWN = 10;

// The program that ran the failed step, as a message names it.
QString program_of(const FfmpegJobResult &result)
{
    return result.by_picture_decoder ? QStringLiteral("The picture decoder")
                                     : QStringLiteral("FFmpeg");
}

// How the step ended, with the cause its messages tell on the next line when the step's own
// text does not already say it.
QString how_it_ended(const FfmpegJobResult &result)
{
    const FfmpegStepEnding &ending = result.ending;
    QString ended;
    switch (ending.failure) {
    case FfmpegFailure::ExitedNonZero:
        if (!ending.text.isEmpty())
            return ending.text;
        ended = QStringLiteral("%1 ended with exit status %2.")
                    .arg(program_of(result))
                    .arg(ending.exit_code);
        break;
    case FfmpegFailure::Crashed:
        ended = QStringLiteral("%1 was ended by a signal.").arg(program_of(result));
        break;
    case FfmpegFailure::None:
    case FfmpegFailure::FailedToStart:
    case FfmpegFailure::OutputCheckFailed:
    case FfmpegFailure::OutputNotPlaced:
    case FfmpegFailure::FileNotWritten:
        return ending.text;
    }
    const QString cause = cause_line(failure_cause(result.output_tail));
    return cause.isEmpty() ? ended : ended + QLatin1Char('\n') + cause;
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
    QString text = how_it_ended(result);
    const QString tail = without_banner(result.output_tail).trimmed();
    if (tail.isEmpty())
        return text;
    const QStringList lines = tail.split(QLatin1Char('\n'));
    text += QStringLiteral("\n%1's last lines:").arg(program_of(result));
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
