#pragma once

#include "app/shared/job_runner.h"
#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_job_result.h"

#include <QObject>
#include <QStringList>

#include <functional>

class FfmpegJob;
class WindowServices;

// Runs the window's FFmpeg work: finds FFmpeg, runs a plan behind the progress dialog, owns
// the running job (Cancel, and a window closed during a run) and reports how it ended.
class JobController : public QObject
{
    Q_OBJECT
public:
    // A running job's Cancel asks first once it has run `cancel_asks_after_ms`.
    JobController(WindowServices &services, const int &cancel_asks_after_ms);

    // Whether a job is running now.
    bool running() const { return m_job != nullptr; }
    // Asked when the window is closed: a running job is cancelled and true returned, and the
    // window closes once the job has ended and been reported.
    bool hold_close();

    void check_ffmpeg();
    // `args` end with the output, which is written under a temporary name first.
    bool
    run_ffmpeg(const QStringList &args, const QString &success_message, bool show_success = true);
    // Runs `plan` as one job, one step at a time; `later_stage` is called as each stage after
    // the first begins, with the outputs made so far. Reports a failure, else the success
    // message made from where the outputs were placed (another name than a step's when that
    // was taken by then) in the status line, and a box when `show_success`.
    bool run_plan(const FfmpegPlan &plan,
                  const std::function<QString(const QStringList &made)> &success_message,
                  bool show_success = true,
                  const LaterStage &later_stage = {});
    // Runs `plan` in the background behind the progress dialog; the result once it ended.
    // `later_stage` is called as each stage after the first begins, with the outputs made.
    FfmpegJobResult run_job(const QString &ffmpeg,
                            const FfmpegPlan &plan,
                            int max_parallel = 1,
                            const LaterStage &later_stage = {});
    // Reports a job that did not succeed: "Export cancelled." for a cancelled one, else an
    // error box (the failed step's `what`, or the system's text when FFmpeg could not start,
    // with FFmpeg's last words as details), then "Export failed.". Returns whether it
    // succeeded.
    bool report_job(const FfmpegJobResult &result);
    // An error box with `message`, then "Export failed." in the status line.
    void fail_export(const QString &message, const QString &details = {});

private:
    WindowServices &m_services;
    const int &m_cancel_asks_after_ms;
    FfmpegJob *m_job = nullptr;
    bool m_close_when_done = false;
};
