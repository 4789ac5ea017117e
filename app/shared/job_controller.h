#pragma once

#include "app/shared/window_job_front.h"

#include <QString>
#include <QStringList>

#include <memory>

class JobList;
class Operation;
class WindowServices;

// Starts the window's operations as rows of the job list, each with the window's report of
// it, and finds FFmpeg. A job's own report (status line, boxes) is given only when it ran
// alone; when several ran, the job list tells how they ended.
class JobController
{
public:
    JobController(WindowServices &services, JobList &jobs);

    void check_ffmpeg();
    // Starts `operation` as a row of the job list, reported as `texts` say; returns the
    // job's number at once.
    int start(std::unique_ptr<Operation> operation, WindowJobTexts texts);
    // `args` end with the output, which is written under a temporary name first. Runs as a
    // row of the job list and returns once it has ended, with whether it made its output;
    // the window stays usable meanwhile.
    bool
    run_ffmpeg(const QStringList &args, const QString &success_message, bool show_success = true);

private:
    WindowServices &m_services;
    JobList &m_jobs;
};
