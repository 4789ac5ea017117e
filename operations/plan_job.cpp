#include "operations/plan_job.h"

#include "media/running/ffmpeg_job.h"
#include "operations/operation.h"
#include "operations/operation_texts.h"

#include <utility>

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
    connect(job, &FfmpegJob::progress, this, [job, &front](const FfmpegJobProgress &progress) {
        front.progressed({.fraction = progress.fraction,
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
