#include "media/running/ffmpeg_job.h"

#include "media/running/ffmpeg_step_run.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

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
        this, [this] { begin(); }, Qt::QueuedConnection);
}

void FfmpegJob::begin()
{
    for (const PlanFile &file : m_plan.files) {
        const QString failure = write_plan_file(file);
        if (!failure.isEmpty()) {
            return finish({.outcome = FfmpegJobResult::Outcome::Failed,
                           .ending = {FfmpegFailure::FileNotWritten, 0, failure}});
        }
    }
    start_stage(0);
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
    m_succeeded.clear();
    if (m_cancelled)
        return finish({.outcome = FfmpegJobResult::Outcome::Cancelled});
    if (stage == m_plan.stages.size())
        return finish({.outcome = FfmpegJobResult::Outcome::Succeeded});
    if (steps().isEmpty())
        return start_stage(stage + 1);
    m_runs.resize(steps().size());
    m_stage_begins = true;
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
    started->start(m_program, printed_before());
}

void FfmpegJob::step_ended(int step)
{
    const FfmpegStepRun &run = *m_runs[step];
    --m_running;
    // A step that ended well before a cancel reached it has placed its output all the same.
    if (!run.is_stopping() && run.ending().failure == FfmpegFailure::None) {
        if (run.only_prints())
            m_printed[{m_stage, step}] = run.output_tail();
        else if (!run.skipped() && !steps()[step].intermediate)
            m_made.emplace(std::pair(m_stage, step), run.placed_output());
    }
    if (!run.is_stopping() && !m_cancelled) {
        if (run.ending().failure == FfmpegFailure::None)
            m_succeeded.insert(step);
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
    const FfmpegStep &failed = steps()[step];
    m_failure = FfmpegJobResult{.outcome = FfmpegJobResult::Outcome::Failed,
                                .stage = m_stage,
                                .step = step,
                                .what = failed.what,
                                .what_brief = failed.what_brief,
                                .output = failed.output,
                                .ending = run.ending(),
                                .output_tail = run.output_tail(),
                                .by_picture_decoder = failed.program == StepProgram::HeifDecoder};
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
    ended.made = made();
    Q_EMIT finished(ended);
}

QStringList FfmpegJob::made() const
{
    QStringList outputs;
    for (const auto &[step, placed] : m_made)
        outputs << placed;
    return outputs;
}

void FfmpegJob::report_progress()
{
    const PartCount parts = count_parts();
    Q_EMIT progress({.stage = m_stage,
                     .finished = parts.finished,
                     .in_stage = parts.in_stage,
                     .fraction = overall_fraction(),
                     .label = current_label(),
                     .stage_label = m_plan.stages[m_stage].label,
                     .stage_begins = std::exchange(m_stage_begins, false)});
}

FfmpegJob::PartCount FfmpegJob::count_parts() const
{
    PartCount count;
    std::map<QString, bool> shared; // a part of several steps, and whether all succeeded
    for (int step = 0; step < steps().size(); ++step) {
        const bool succeeded = m_succeeded.count(step) > 0;
        const QString &part = steps()[step].part;
        if (part.isEmpty()) {
            ++count.in_stage;
            count.finished += succeeded;
            continue;
        }
        const auto [entry, first] = shared.try_emplace(part, true);
        entry->second = entry->second && succeeded;
    }
    for (const auto &[part, succeeded] : shared) {
        ++count.in_stage;
        count.finished += succeeded;
    }
    return count;
}

EarlierPrints FfmpegJob::printed_before() const
{
    // Steps of the running stage are independent of each other: only earlier stages count.
    EarlierPrints printed;
    for (const auto &[where, messages] : m_printed) {
        if (where.first < m_stage)
            printed << messages;
    }
    return printed;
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
    // A stage without steps (no measuring asked for) has no share of the progress.
    const auto weighted = [](const FfmpegStage &s) {
        return !s.steps.isEmpty() && s.weight > 0 && std::isfinite(s.weight);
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
