#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_job_result.h"

#include <QString>

// Status and box texts of every FFmpeg run, shared by the export and the slideshow.
inline const QString EXPORT_RUNNING = QStringLiteral("Export running...");
inline const QString EXPORT_FAILED = QStringLiteral("Export failed.");
inline const QString EXPORT_CANCELLED = QStringLiteral("Export cancelled.");

// What the error box says about the step that failed in `result`: the system's text when
// FFmpeg could not start or a file of the plan could not be written, the output check's when
// FFmpeg ended well but left a broken file, the step's own when FFmpeg found no stream to map
// ("no picture"), else the failed step's `what` with the cause its messages tell on the line
// under it (the folder that filled up, the file that cannot be read …). A killed FFmpeg is a
// failed run like any other, whatever exit code it left.
QString step_failure_text(const FfmpegJobResult &result);
// The box's details: the step's last messages without FFmpeg's banner.
QString step_failure_details(const FfmpegJobResult &result);
