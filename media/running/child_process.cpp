#include "media/running/child_process.h"

#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

void end_with_parent(QProcess &process)
{
#ifdef Q_OS_LINUX
    const pid_t parent = getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before the request was made; then nobody would tell us.
        if (getppid() != parent)
            raise(SIGKILL);
    });
#else
    Q_UNUSED(process);
#endif
}
