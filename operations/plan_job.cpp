#include "operations/plan_job.h"

#include "media/running/ffmpeg_job.h"
#include "operations/operation.h"
#include "operations/operation_texts.h"

#include <cmath>
#include <utility>

std::optional<double> seconds_left(qint64 elapsed_ms, double fraction)
{
    // Below this, the first seconds' pace says little of the rest.
    if (fraction < 0.02 || fraction >= 1)
        return std::nullopt;
    return std::ceil(static_cast<double>(elapsed_ms) / 1000.0 * (1 - fraction) / fraction);
}

PlanJob::PlanJob() = default;

PlanJob::~PlanJob() = default;

void PlanJob::run(const QString &program,
                  const FfmpegPlan &plan,
                  int at_a_time,
                  OperationFront &front,
                  Ended ended)
{
    m_job = std::make_unique<FfmpegJob>(program, plan, at_a_time);
    FfmpegJob *job = m_job.get();
    m_clock.start();
    connect(
        job, &FfmpegJob::progress, this, [this, job, &front](const FfmpegJobProgress &progress) {
            front.progressed({.fraction = progress.fraction,
                              .seconds_left = seconds_left(m_clock.elapsed(), progress.fraction),
                              .text = progress_text(progress),
                              .stage = progress.stage,
                              .made = job->made()});
        });
    connect(job,
            &FfmpegJob::finished,
            this,
            [this, ended = std::move(ended)](const FfmpegJobResult &result) {
                // Deleted once the signal that calls this has returned.
                m_job.release()->deleteLater();
                ended(result);
            });
    job->start();
}

void PlanJob::cancel()
{
    if (m_job)
        m_job->cancel();
}
