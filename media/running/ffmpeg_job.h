#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_job_result.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class FfmpegStepRun;

// Runs a plan with FFmpeg at `program`: writes its files, then stage after stage, up to
// `max_parallel` steps of a stage at a time, on the event loop of the thread it lives in (QProcess
// signals only, so the loop never stops). Each output is written under a temporary name and takes
// its final name only when its step succeeded.
//
// After a step fails no new step starts, and the running steps after it in plan order are
// stopped; the ones before it run on, since one of them failing would be the first failure
// in plan order, the one the result names.
//
// A print-only step's messages are kept once it has succeeded, and a step that builds its
// arguments gets those of every print-only step before it in plan order.
//
// Delete a job from a slot of its own signals with deleteLater(), not delete.
class FfmpegJob : public QObject
{
    Q_OBJECT
public:
    FfmpegJob(const QString &program,
              const FfmpegPlan &plan,
              int max_parallel = 1,
              QObject *parent = nullptr);
    // Kills and reaps every child still running and removes what they wrote; finished()
    // is then not emitted.
    ~FfmpegJob() override;

    // Begins the plan once the event loop runs again; finished() follows exactly once.
    void start();
    // Asks every running child to stop (killed if it has not within STOP_GRACE_MS), removes
    // their temporary outputs, then reports Cancelled.
    void cancel();
    bool is_running() const { return m_started && !m_done; }
    // The outputs that have taken their final name so far, in plan order, intermediate
    // ones left out.
    QStringList made() const;

Q_SIGNALS:
    // Emitted when a stage starts, when a step's output grows and when a step ends.
    void progress(const FfmpegJobProgress &progress);
    void finished(const FfmpegJobResult &result);

private:
    void begin();
    void start_stage(int stage);
    void fill_stage();
    void launch(int step);
    void step_ended(int step);
    void note_failure(int step);
    void stop_after(int step);
    void stage_ended();
    void finish(const FfmpegJobResult &result);
    void report_progress();
    EarlierPrints printed_before() const;
    double overall_fraction() const;
    double stage_weight(int stage) const;
    QString current_label() const;
    struct PartCount
    {
        int finished = 0;
        int in_stage = 0;
    };
    PartCount count_parts() const;
    const QList<FfmpegStep> &steps() const { return m_plan.stages[m_stage].steps; }

    QString m_program;
    FfmpegPlan m_plan;
    int m_max_parallel;
    int m_stage = -1;
    int m_next_step = 0;
    int m_running = 0;
    std::set<int> m_succeeded; // the current stage's steps that succeeded
    bool m_started = false;
    bool m_cancelled = false;
    bool m_done = false;
    bool m_stage_begins = false; // the next progress report is the stage's first
    std::optional<FfmpegJobResult> m_failure;
    std::vector<std::unique_ptr<FfmpegStepRun>> m_runs; // the current stage's, by step
    std::map<std::pair<int, int>, QString> m_made;      // each placed output by stage and step
    std::map<std::pair<int, int>, QString> m_printed;   // the messages of print-only steps
};
