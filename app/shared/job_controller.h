#pragma once

#include "app/shared/job_runner.h"
#include "app/shared/window_job_front.h"
#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_job_result.h"

#include <QObject>
#include <QStringList>

class FfmpegJob;
class Operation;
class WindowServices;

// Runs the window's FFmpeg work: finds FFmpeg, runs an operation behind the progress dialog,
// owns the running one (Cancel, and a window closed during a run) and reports how it ended.
class JobController : public QObject
{
    Q_OBJECT
public:
    // A running job's Cancel asks first once it has run `cancel_asks_after_ms`.
    JobController(WindowServices &services, const int &cancel_asks_after_ms);

    // Whether a job is running now.
    bool running() const { return m_job != nullptr || m_operation != nullptr; }
    // Asked when the window is closed: a running job is cancelled and true returned, and the
    // window closes once the job has ended and been reported.
    bool hold_close();

    void check_ffmpeg();
    // `args` end with the output, which is written under a temporary name first.
    bool
    run_ffmpeg(const QStringList &args, const QString &success_message, bool show_success = true);
    // Runs `operation` behind the progress dialog and reports how it ended as `texts` say;
    // returns once it has.
    void run(Operation &operation, WindowJobTexts texts);

private:
    bool run_plan(const FfmpegPlan &plan, const QString &success_message, bool show_success);
    // Reports a plan that did not succeed: "Export cancelled." for a cancelled one, else an
    // error box, then "Export failed.". Returns whether it succeeded.
    bool report_job(const FfmpegJobResult &result);
    // The window closes once a run cancelled by its close has ended and been reported.
    void close_if_asked();

    WindowServices &m_services;
    const int &m_cancel_asks_after_ms;
    FfmpegJob *m_job = nullptr;
    Operation *m_operation = nullptr;
    bool m_close_when_done = false;
};
