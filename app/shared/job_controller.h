#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_job_result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class JobList;
class WindowServices;
struct PlanRun;

// Called as a stage after the first begins, with the outputs the job has made so far.
using LaterStage = std::function<void(const QStringList &made)>;

// Starts the window's FFmpeg work as rows of the job list, finds FFmpeg and says how a job
// ended. A job's own report (status line, boxes) is given only when it ran alone; when
// several ran, the job list tells how they ended.
class JobController
{
public:
    JobController(WindowServices &services, JobList &jobs);

    void check_ffmpeg();
    // `args` end with the output, which is written under a temporary name first. Runs as a
    // row of the job list and returns once it has ended, with whether it made its output;
    // the window stays usable meanwhile.
    bool
    run_ffmpeg(const QStringList &args, const QString &success_message, bool show_success = true);
    // Starts `plan` as one job titled `title`, one step at a time. When it ends alone it
    // reports a failure, else the success message made from where the outputs were placed
    // (another name than a step's when that was taken by then) in the status line, and a box
    // when `show_success`. `later_stage` is called as each stage after the first begins;
    // `keep` lasts as long as the job. Returns the job's number, or 0 when FFmpeg was not
    // found (and said so).
    int run_plan(const QString &title,
                 const FfmpegPlan &plan,
                 const std::function<QString(const QStringList &made)> &success_message,
                 bool show_success = true,
                 const LaterStage &later_stage = {},
                 std::shared_ptr<const void> keep = {});
    // Starts `run` as a row of the job list; its `ended` is called only when it ran alone.
    int start(PlanRun run);
    // Reports a job that did not succeed: "Export cancelled." for a cancelled one, else an
    // error box (the failed step's `what`, or the system's text when FFmpeg could not start,
    // with FFmpeg's last words as details), then "Export failed.". Returns whether it
    // succeeded.
    bool report_job(const FfmpegJobResult &result);
    // An error box with `message`, then "Export failed." in the status line.
    void fail_export(const QString &message, const QString &details = {});

private:
    WindowServices &m_services;
    JobList &m_jobs;
};
