#pragma once

#include "operations/operation.h"

#include <QString>
#include <QStringList>

#include <functional>

class WindowServices;

// What the window's status line and ready box say once an operation has made its files.
struct ReadyTexts
{
    QString status;
    QString box;
};

// What one kind of operation says in the window, given by the panel that starts it.
struct WindowJobTexts
{
    // The status line as the run begins.
    QString running_status;
    // The texts of its files, `notes` ("" or the warnings of the run, each on a line, after
    // an empty line) included.
    std::function<ReadyTexts(const QStringList &made, const QString &notes)> ready;
    // Called as each stage after the first begins, with the outputs made so far.
    std::function<void(const QStringList &made)> later_stage{};
    // Called when the user takes the End that fits the platforms' limits.
    std::function<void(double end)> fit_end{};
    // Called when a begun run was cancelled, with what it kept.
    std::function<void(const QStringList &kept)> cancelled{};
};

// Asks in the window's box what to do about a range past a platform's limit: "Export as it
// is", "Set End to 2:20" (Enter) or "Cancel" (Escape, or the box closed).
LimitAnswer ask_past_limit(WindowServices &services, const LimitQuestion &question);

// The window's report of one job, told everything its operation tells beside the job's row:
// the limit question and the warnings before the run as boxes, the running status as it
// begins, the later stages, then, when `reports()` says the job ran alone, the ready box, the
// failure's box or the cancel in the status line (when several ran, the job list says once
// how they ended). `no_ffmpeg` reports that FFmpeg was not found.
class WindowJobFront : public OperationFront
{
public:
    WindowJobFront(WindowServices &services,
                   WindowJobTexts texts,
                   std::function<bool()> reports,
                   std::function<void()> no_ffmpeg);

    LimitAnswer go_past_limit(const LimitQuestion &question) override;
    void began() override;
    void progressed(const OperationProgress &progress) override;
    void warned(const QString &text) override;
    void made(const QStringList &paths) override;
    void failed(const OperationFailure &failure) override;
    void cancelled(const QStringList &kept) override;

private:
    void report_failure(const OperationFailure &failure);

    WindowServices &m_services;
    WindowJobTexts m_texts;
    std::function<bool()> m_reports;
    std::function<void()> m_no_ffmpeg;
    bool m_began = false;
    int m_stage = 0;
    QStringList m_notes;
};
