#include "media/child_process.h"

#include <QProcess>

ChildOutcome run_child(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForStarted(-1))
        return {ChildOutcome::Ending::FailedToStart, 0, process.errorString()};
    process.waitForFinished(-1);
    process.readAll();
    if (process.exitStatus() == QProcess::CrashExit)
        return {ChildOutcome::Ending::Crashed, process.exitCode(), process.errorString()};
    return {ChildOutcome::Ending::Exited, process.exitCode(), {}};
}
