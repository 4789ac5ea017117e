#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_job_result.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class FfmpegJob;
class OperationFront;

// Runs one plan of an operation with FFmpeg, telling its progress to the front in the words
// both fronts share, and hands how it ended to the operation, which reports it.
class PlanJob : public QObject
{
    Q_OBJECT
public:
    using Ended = std::function<void(const FfmpegJobResult &result)>;

    PlanJob();
    // A running FFmpeg is killed and reaped with its job; `ended` is then not called.
    ~PlanJob() override;

    // Starts `plan` with FFmpeg at `program`, up to `at_a_time` steps of a stage side by side.
    void run(const QString &program,
             const FfmpegPlan &plan,
             int at_a_time,
             OperationFront &front,
             Ended ended);
    void cancel();
    bool running() const { return m_job != nullptr; }

private:
    std::unique_ptr<FfmpegJob> m_job;
};
