#include "operations/operation_texts.h"

#include "media/running/failure_cause.h"

QString step_failure_text(const FfmpegJobResult &result)
{
    const FfmpegStepEnding &ending = result.ending;
    switch (ending.failure) {
    case FfmpegFailure::FailedToStart:
    case FfmpegFailure::OutputCheckFailed:
    case FfmpegFailure::FileNotWritten:
        return ending.text;
    case FfmpegFailure::ExitedNonZero:
        // The folder that filled up, or the stream that is missing: the cause itself, which
        // no sentence about the user's files should come before.
        if (!ending.text.isEmpty())
            return ending.text;
        break;
    default:
        break;
    }
    const QString cause = cause_line(failure_cause(result.output_tail));
    return cause.isEmpty() ? result.what : result.what + QLatin1Char('\n') + cause;
}

QString step_failure_details(const FfmpegJobResult &result)
{
    return without_banner(result.output_tail).trimmed();
}

OperationFailure run_failure(const FfmpegJobResult &result)
{
    return {.text = step_failure_text(result),
            .details = step_failure_details(result),
            .by_picture_decoder = result.by_picture_decoder,
            .kind = FailureKind::Run};
}

QString progress_text(const FfmpegJobProgress &progress)
{
    QString whole = stage_progress_text(progress);
    if (!whole.isEmpty())
        return whole;
    if (progress.in_stage <= 1)
        return progress.label;
    return QStringLiteral("%1 %2 of %3")
        .arg(progress.label)
        .arg(progress.finished)
        .arg(progress.in_stage);
}

QString files_kept_text(const QStringList &files)
{
    return QStringLiteral("Files already made are kept:\n%1").arg(files.join(QLatin1Char('\n')));
}
