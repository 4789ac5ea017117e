#pragma once

#include <QString>
#include <QStringList>

// How one child process ended.
struct ChildOutcome
{
    enum class Ending { Exited, FailedToStart, Crashed };
    Ending ending = Ending::Exited;
    int exit_code = 0;
    QString error_text; // the platform's description when it could not be started
    bool succeeded() const { return ending == Ending::Exited && exit_code == 0; }
};

// Runs `program` with `args` (no shell in between) and waits for it without a time-out.
// Its output is read as it comes, so a child that writes a lot never blocks.
ChildOutcome run_child(const QString &program, const QStringList &args);
