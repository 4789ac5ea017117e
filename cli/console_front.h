#pragma once

#include "cli/command_runs.h"
#include "operations/operation.h"

#include <QString>

#include <optional>

class Console;
class StopSignals;

// The command line as an operation's front: progress on one line under `title`, warnings and
// failures as messages, what was made on standard output. A range past a platform's limit is
// warned about and exported as it is.
class ConsoleFront : public OperationFront
{
public:
    ConsoleFront(Console &console, StopSignals &stop, const QString &title);

    // The exit status of how the operation ended; nothing before it has.
    std::optional<int> status() const { return m_status; }
    // How it failed, when it did.
    std::optional<FailureKind> failure() const { return m_failure; }

    LimitAnswer go_past_limit(const LimitQuestion &question) override;
    void progressed(const OperationProgress &progress) override;
    void warned(const QString &text) override;
    void made(const QStringList &paths) override;
    void failed(const OperationFailure &failure) override;
    void cancelled(const QStringList &kept) override;

private:
    void list(const QStringList &paths);

    Console &m_console;
    StopSignals &m_stop;
    QString m_title;
    std::optional<int> m_status;
    std::optional<FailureKind> m_failure;
};

// Runs `operation` to its end on `front`, cancelled by a stop signal.
void run_on_console(Operation &operation, ConsoleFront &front, StopSignals &stop);
