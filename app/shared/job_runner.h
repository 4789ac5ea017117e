#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_job_result.h"

#include <QString>
#include <QStringList>

#include <functional>

class FfmpegJob;
class QWidget;
struct CancelAsking;

// Called as a stage after the first begins, with the outputs the job has made so far.
using LaterStage = std::function<void(const QStringList &made)>;

// How long a job may run before its progress dialog appears, so short runs do not flash one.
inline constexpr int PROGRESS_DIALOG_DELAY_MS = 500;

// Runs `plan` with FFmpeg at `program`, up to `max_parallel` steps at a time, and returns
// when it has ended. The window keeps painting meanwhile; user input waits while no dialog is
// up, and once the progress dialog is shown (modal, over `parent`) only the dialog takes it.
// `on_start` receives the running job, so the window can cancel it when it is closed;
// `later_stage` (when set) is called as each stage after the first begins, with the outputs
// made so far. The dialog asks through `asking` before it cancels a job that has run a while.
FfmpegJobResult run_plan_in_dialog(QWidget *parent,
                                   const CancelAsking &asking,
                                   const QString &program,
                                   const FfmpegPlan &plan,
                                   int max_parallel,
                                   const std::function<void(FfmpegJob *)> &on_start,
                                   const LaterStage &later_stage = {});
