#pragma once

#include "operations/operation.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

class ProgressDialog;
class QEventLoop;
class WindowServices;
struct CancelAsking;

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

// The window as an operation's front, behind the progress dialog: the limit question and
// warnings before the run as boxes, the dialog while it runs (shown once it has run a moment,
// modal, its Cancel cancelling the operation), then the ready box, the failure's box or the
// cancel in the status line. The one place the window drives the dialog from.
class WindowJobFront : public OperationFront
{
public:
    WindowJobFront(WindowServices &services, const CancelAsking &asking, WindowJobTexts texts);
    ~WindowJobFront() override;

    // Runs `operation` and returns once it has ended and been reported; `no_ffmpeg` reports
    // that FFmpeg was not found.
    void run(Operation &operation, const std::function<void()> &no_ffmpeg);

    LimitAnswer go_past_limit(const LimitQuestion &question) override;
    void began() override;
    void progressed(const OperationProgress &progress) override;
    void warned(const QString &text) override;
    void made(const QStringList &paths) override;
    void failed(const OperationFailure &failure) override;
    void cancelled(const QStringList &kept) override;

private:
    struct Made
    {
        QStringList paths;
    };
    struct Cancelled
    {
        QStringList kept;
    };
    using Ending = std::variant<Made, OperationFailure, Cancelled>;

    void end(Ending ending);
    void report(const Ending &ending, const std::function<void()> &no_ffmpeg);
    void report_failure(const OperationFailure &failure, const std::function<void()> &no_ffmpeg);

    WindowServices &m_services;
    const CancelAsking &m_asking;
    WindowJobTexts m_texts;
    ProgressDialog *m_dialog = nullptr;
    QEventLoop *m_loop = nullptr;
    bool m_began = false;
    int m_stage = 0;
    QStringList m_notes;
    std::optional<Ending> m_ending;
};
