#pragma once

#include "media/running/ffmpeg_job_result.h"
#include "operations/operation.h"

#include <QString>

// The texts both fronts show for the runs of FFmpeg: one wording for each failure and each
// progress report, whichever front started the run.

// What went wrong in the step that failed in `result`: the system's text when FFmpeg could
// not start or a file of the plan could not be written, the output check's when FFmpeg ended
// well but left a broken file, the step's own when FFmpeg found no stream to map ("no
// picture"), else the failed step's `what` with the cause its messages tell on the line under
// it (the folder that filled up, the file that cannot be read …). A killed FFmpeg is a failed
// run like any other, whatever exit code it left.
QString step_failure_text(const FfmpegJobResult &result);
// The step's last messages without FFmpeg's banner, for a details box.
QString step_failure_details(const FfmpegJobResult &result);
// A failed run as a front is told it: the step's failure text, its details, whose messages
// they are.
OperationFailure run_failure(const FfmpegJobResult &result);

// One progress report: a stage told as a whole says so ("Exporting all formats: 1 of 4
// done"), another stage of several steps counts them ("Preparing pictures 37 of 100"), a stage
// of one says what it does ("Exporting 9:16").
QString progress_text(const FfmpegJobProgress &progress);

// The files kept after all formats failed or were cancelled, one a line.
QString files_kept_text(const QStringList &files);

// The status as a run begins, and the step label of a run of FFmpeg written by hand.
inline const QString EXPORT_RUNNING = QStringLiteral("Export running...");

inline const QString FFMPEG_NOT_FOUND =
    QStringLiteral("FFmpeg was not found. Install it (on Debian: apt install ffmpeg), or put it "
                   "in the current folder or beside tavimo.");
// A thumbnail chosen a while ago that is gone by the time of the export.
inline const QString THUMBNAIL_GONE = QStringLiteral(
    "De gekozen thumbnail bestaat niet meer. De video wordt zonder thumbnail-export gemaakt.");
// Subtitles chosen in the window a while ago that are gone by the time of the export.
inline const QString SUBTITLES_GONE =
    QStringLiteral("The chosen subtitles are no longer there:\n%1");
// Followed by what is wrong with the subtitle file: its line and why.
inline const QString SUBTITLES_BROKEN = QStringLiteral("The subtitles cannot be burned in:\n%1");
