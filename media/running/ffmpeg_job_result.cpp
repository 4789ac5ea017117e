#include "media/running/ffmpeg_job_result.h"

QString stage_progress_text(const FfmpegJobProgress &progress)
{
    if (progress.stage_label.isEmpty())
        return {};
    return QStringLiteral("%1: %2 of %3 done")
        .arg(progress.stage_label)
        .arg(progress.finished)
        .arg(progress.in_stage);
}
