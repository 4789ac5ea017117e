#include "media/ffmpeg_job.h"

#include "media/ffmpeg_step_run.h"

#include <algorithm>
#include <cmath>

FfmpegJob::FfmpegJob(const QString &program,
                     const FfmpegPlan &plan,
                     int max_parallel,
                     QObject *parent)
    : QObject(parent)
    , m_program(program)
    , m_plan(plan)
    , m_max_parallel(std::max(1, max_parallel))
{}

FfmpegJob::~FfmpegJob() = default;

void FfmpegJob::start()
{
    if (m_started)
        return;
    m_started = true;
    QMetaObject::invokeMethod(
        this, [this] { start_stage(0); }, Qt::QueuedConnection);
}

void FfmpegJob::cancel()
{
    if (m_done || m_cancelled)
        return;
    m_cancelled = true;
    for (const auto &run : m_runs) {
        if (run)
            run->stop();
    }
}

void FfmpegJob::start_stage(int stage)
{
    m_runs.clear();
    m_stage = stage;
    m_next_step = 0;
    m_succeeded = 0;
    if (m_cancelled)
        return finish({.outcome = FfmpegJobResult::Outcome::Cancelled});
    if (stage == m_plan.stages.size())
        return finish({.outcome = FfmpegJobResult::Outcome::Succeeded});
    if (steps().isEmpty())
        return start_stage(stage + 1);
    m_runs.resize(steps().size());
    report_progress();
    fill_stage();
}

void FfmpegJob::fill_stage()
{
    while (m_running < m_max_parallel && m_next_step < steps().size())
        launch(m_next_step++);
}

void FfmpegJob::launch(int step)
{
    auto run = std::make_unique<FfmpegStepRun>(steps()[step]);
    connect(run.get(), &FfmpegStepRun::advanced, this, &FfmpegJob::report_progress);
    // Queued, so the run is never destroyed inside its own child's signal.
    connect(
        run.get(),
        &FfmpegStepRun::ended,
        this,
        [this, step] { step_ended(step); },
        Qt::QueuedConnection);
    FfmpegStepRun *started = run.get();
    m_runs[step] = std::move(run);
    ++m_running;
    started->start(m_program);
}

void FfmpegJob::step_ended(int step)
{
    const FfmpegStepRun &run = *m_runs[step];
    --m_running;
    // A step that ended well before a cancel reached it has placed its output all the same.
    if (!run.is_stopping() && run.ending().failure == FfmpegFailure::None)
        m_made.emplace(std::pair(m_stage, step), run.placed_output());
    if (!run.is_stopping() && !m_cancelled) {
        if (run.ending().failure == FfmpegFailure::None)
            ++m_succeeded;
        else
            note_failure(step);
    }
    if (!m_failure && !m_cancelled)
        fill_stage();
    report_progress();
    if (m_running == 0)
        stage_ended();
}

void FfmpegJob::note_failure(int step)
{
    if (m_failure && m_failure->step < step)
        return;
    const FfmpegStepRun &run = *m_runs[step];
    m_failure = FfmpegJobResult{
        FfmpegJobResult::Outcome::Failed, m_stage, step, run.ending(), run.output_tail()};
    stop_after(step);
}

void FfmpegJob::stop_after(int step)
{
    for (size_t later = step + 1; later < m_runs.size(); ++later) {
        if (m_runs[later])
            m_runs[later]->stop();
    }
}

void FfmpegJob::stage_ended()
{
    if (m_cancelled)
        finish({.outcome = FfmpegJobResult::Outcome::Cancelled});
    else if (m_failure)
        finish(*m_failure);
    else
        start_stage(m_stage + 1);
}

void FfmpegJob::finish(const FfmpegJobResult &result)
{
    m_done = true;
    m_runs.clear();
    FfmpegJobResult ended = result;
    for (const auto &[step, placed] : m_made)
        ended.made << placed;
    Q_EMIT finished(ended);
}

void FfmpegJob::report_progress()
{
    Q_EMIT progress(m_stage,
                    m_succeeded,
                    static_cast<int>(steps().size()),
                    overall_fraction(),
                    current_label());
}

double FfmpegJob::overall_fraction() const
{
    double total = 0;
    double before = 0;
    for (int stage = 0; stage < m_plan.stages.size(); ++stage) {
        total += stage_weight(stage);
        if (stage < m_stage)
            before += stage_weight(stage);
    }
    double within = 0;
    for (const auto &run : m_runs)
        within += run ? run->fraction() : 0;
    return (before + stage_weight(m_stage) * (within / steps().size())) / total;
}

double FfmpegJob::stage_weight(int stage) const
{
    const auto weighted = [](const FfmpegStage &s) {
        return s.weight > 0 && std::isfinite(s.weight);
    };
    if (!std::any_of(m_plan.stages.begin(), m_plan.stages.end(), weighted))
        return 1;
    return weighted(m_plan.stages[stage]) ? m_plan.stages[stage].weight : 0;
}

QString FfmpegJob::current_label() const
{
    for (const auto &run : m_runs) {
        if (run && !run->has_ended())
            return run->label();
    }
    return steps()[std::max(0, m_next_step - 1)].label;
}
