#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_job_result.h"
#include "operations/operation.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class FfmpegJob;

// What the window runs for one export, "Export all formats" or slideshow: its plan, fixed
// when the job is made, and the window's own words as it starts, as a later stage begins and
// when it ends.
struct PlanRun
{
    QString title{};
    QString ffmpeg{};
    FfmpegPlan plan{};
    int max_parallel = 1;
    std::function<void()> started{};
    // Called as each stage after the first begins, with the outputs made so far.
    std::function<void(const QStringList &made)> later_stage{};
    // The window's report of how it ended, before the job list learns of it.
    std::function<void(const FfmpegJobResult &result)> ended{};
    // What must last as long as the job: the temporary folder its plan works in.
    std::shared_ptr<const void> keep{};
};

// The window's run of a plan as an Operation, so that the job list knows nothing else.
class PlanOperation : public Operation
{
public:
    explicit PlanOperation(PlanRun run);
    ~PlanOperation() override;

    QString title() const override { return m_run.title; }
    void start(OperationFront &front) override;
    void cancel() override;

private:
    void progressed(const FfmpegJobProgress &progress);
    void finished(const FfmpegJobResult &result);

    PlanRun m_run;
    OperationFront *m_front = nullptr;
    std::unique_ptr<FfmpegJob> m_job;
    QElapsedTimer m_clock;
    bool m_first_stage = true;
};

// The progress text of one report: a stage told as a whole says so ("Exporting all formats:
// 1 of 4 done"), another stage of several steps counts them ("Preparing pictures 37 of 100"),
// a stage of one says what it does ("Exporting 9:16").
QString progress_text(const FfmpegJobProgress &progress);

// The seconds still needed at the pace so far, once there is progress enough to go by.
std::optional<double> seconds_left(qint64 elapsed_ms, double fraction);
