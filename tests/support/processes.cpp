#include "tests/support/processes.h"

#include "tests/support/test_main.h"

#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether the environment of process `pid` holds this test's mark.
bool carries_this_tests_mark(qint64 pid)
{
    QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environment.open(QIODevice::ReadOnly))
        return false;
    const QByteArray mark = QByteArray(TEST_PROCESS_MARK) + '=' + QByteArray::number(getpid());
    return environment.readAll().split('\0').contains(mark);
}

} // namespace

bool process_runs(qint64 pid)
{
    if (pid <= 0 || kill(static_cast<pid_t>(pid), 0) != 0 || !carries_this_tests_mark(pid))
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
