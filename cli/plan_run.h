#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_job_result.h"

#include <QString>

class Console;
class StopSignals;

// Runs `plan` with FFmpeg at `program`, up to `max_parallel` steps at a time, and returns
// how it ended once it has, its progress shown on `console` under `title`. A stop signal
// cancels it; a run that fails after one came counts as cancelled too, since a Ctrl+C on a
// terminal reaches FFmpeg as well and ends it with an error.
FfmpegJobResult run_plan(const QString &program,
                         const FfmpegPlan &plan,
                         int max_parallel,
                         const QString &title,
                         Console &console,
                         StopSignals &stop);

// What went wrong in `result`, for a message: the system's or the check's text, or how
// FFmpeg ended, then FFmpeg's own last lines.
QString failure_text(const FfmpegJobResult &result);

// The failed step's own short text, "the 16x9 export could not be made", then failure_text;
// failure_text alone when the job failed before any step.
QString failure_message(const FfmpegJobResult &result);
