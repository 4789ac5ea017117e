#include "app/jobs/plan_operation.h"

#include "app/shared/job_texts.h"
#include "media/running/ffmpeg_job.h"

#include <cmath>
#include <utility>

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

std::optional<double> seconds_left(qint64 elapsed_ms, double fraction)
{
    // Below this, the first seconds' pace says little of the rest.
    if (fraction < 0.02 || fraction >= 1)
        return std::nullopt;
    return std::ceil(static_cast<double>(elapsed_ms) / 1000.0 * (1 - fraction) / fraction);
}

PlanOperation::PlanOperation(PlanRun run)
    : m_run(std::move(run))
{}

// A job still running is stopped with its children and its part files.
PlanOperation::~PlanOperation() = default;

void PlanOperation::start(OperationFront &front)
{
    m_front = &front;
    m_job = std::make_unique<FfmpegJob>(m_run.ffmpeg, m_run.plan, m_run.max_parallel);
    QObject::connect(
        m_job.get(), &FfmpegJob::progress, m_job.get(), [this](const auto &p) { progressed(p); });
    QObject::connect(
        m_job.get(), &FfmpegJob::finished, m_job.get(), [this](const auto &r) { finished(r); });
    if (m_run.started)
        m_run.started();
    m_clock.start();
    m_job->start();
}

void PlanOperation::cancel()
{
    if (m_job)
        m_job->cancel();
}

void PlanOperation::progressed(const FfmpegJobProgress &progress)
{
    if (progress.stage_begins && !std::exchange(m_first_stage, false) && m_run.later_stage)
        m_run.later_stage(m_job->made());
    m_front->progressed({.fraction = progress.fraction,
                         .seconds_left = seconds_left(m_clock.elapsed(), progress.fraction),
                         .text = progress_text(progress)});
}

void PlanOperation::finished(const FfmpegJobResult &result)
{
    if (m_run.ended)
        m_run.ended(result);
    switch (result.outcome) {
    case FfmpegJobResult::Outcome::Succeeded:
        m_front->made(result.made);
        return;
    case FfmpegJobResult::Outcome::Cancelled:
        m_front->cancelled();
        return;
    case FfmpegJobResult::Outcome::Failed:
        m_front->failed({step_failure_text(result), step_failure_details(result)});
        return;
    }
}
