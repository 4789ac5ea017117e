#include "tests/support/processes.h"

#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

bool process_runs(qint64 pid)
{
    if (pid <= 0 || kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "{pid} ({name}) {state} …": the name may hold spaces and brackets, the state follows
    // the last ")".
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    return end < 0 || text.mid(end + 2, 1) != "Z";
}

void kill_process(qint64 pid)
{
    if (process_runs(pid))
        kill(static_cast<pid_t>(pid), SIGKILL);
}

qint64 ended_process_id()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}
