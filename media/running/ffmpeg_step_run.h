#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/reading/source_cache.h"
#include "media/running/ffmpeg_job_result.h"
#include "media/running/ffmpeg_progress.h"
#include "media/running/output_tail.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <optional>

// How long a child asked to stop may take before it is killed.
inline constexpr int STOP_GRACE_MS = 2000;

// One step of a plan while it runs: its FFmpeg child, its progress, the end of its
// messages, and its output under a temporary name until it is known to be good.
class FfmpegStepRun : public QObject
{
    Q_OBJECT
public:
    // `step` must outlive the run.
    explicit FfmpegStepRun(const FfmpegStep &step, QObject *parent = nullptr);
    // Kills and reaps a child still running, and removes what it wrote.
    ~FfmpegStepRun() override;

    // Starts the step's FFmpeg; `printed` is what the print-only steps before it printed.
    void start(const QString &program, const EarlierPrints &printed = {});
    // Asks the child to stop and kills it if it has not ended within STOP_GRACE_MS. A
    // stopped step never puts its output in place, whatever the child's ending.
    void stop();

    bool is_stopping() const { return m_stopping; }
    bool has_ended() const { return m_ended; }
    double fraction() const { return m_fraction; }
    const FfmpegStepEnding &ending() const { return m_ending; }
    QString output_tail() const { return m_tail.text(); }
    QString label() const { return m_step.label; }
    bool only_prints() const { return m_step.output.isEmpty(); }
    // Its arguments were built empty: nothing ran and nothing was written.
    bool skipped() const { return m_skipped; }
    // Where the output was put once the step succeeded: its own path, or the free name it
    // took instead.
    QString placed_output() const { return m_placed; }

Q_SIGNALS:
    void advanced(); // the fraction grew
    void ended();

private:
    void read_progress();
    void read_messages();
    void advance_to(double seconds);
    void on_finished(int exit_code, QProcess::ExitStatus status);
    void on_error(QProcess::ProcessError error);
    FfmpegStepEnding settle_output();
    // What a failed run's messages tell the user: a folder that filled up, or the step's own
    // text for an input in which FFmpeg found no stream to map; else "".
    QString failure_text() const;
    void conclude(const FfmpegStepEnding &ending);
    // Ends a step that only reads its source with what `run` printed of it before, when that
    // is kept; false when it must run.
    bool read_before(const QStringList &run);

    const FfmpegStep &m_step;
    QString m_temporary;
    QString m_placed;
    ProgressReader m_progress;
    LineSplitter m_message_lines;
    OutputTail m_tail;
    // What the print-only steps before it printed, for the check of its messages.
    EarlierPrints m_printed;
    // The source a reading step reads, as it was when the step began, and its run.
    std::optional<SourceStamp> m_source;
    QStringList m_run;
    std::optional<double> m_input_seconds;
    double m_out_seconds = 0;
    double m_fraction = 0;
    bool m_stopping = false;
    bool m_ended = false;
    bool m_skipped = false;
    FfmpegStepEnding m_ending;
    QTimer m_kill_timer;
    QProcess m_process;
};
