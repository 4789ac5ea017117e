#pragma once

#include <QObject>

class QSocketNotifier;

// While it lives, Ctrl+C (SIGINT), SIGTERM, a closed terminal (SIGHUP) and Ctrl+\ (SIGQUIT)
// ask the program to stop instead of ending it on the spot, so a run can be cancelled and clean up
// after itself. The handler does the one thing that is safe inside a signal handler, writing a byte
// to a pipe; the event loop reads it from there. A signal the program was started to ignore stays
// ignored.
class StopSignals : public QObject
{
    Q_OBJECT
public:
    StopSignals();
    ~StopSignals() override;
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // The first signal that came, 0 while none has. Looks at the pipe itself, so it is
    // right also outside the event loop.
    int received();

Q_SIGNALS:
    void stop_requested();

private:
    void read_pipe();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    int m_received = 0;
};

// Ends the program by `signal` with the system's own handling of it, as an unhandled Ctrl+C
// would have, so that a shell running a loop of commands stops the loop too; no core file.
[[noreturn]] void end_by_signal(int signal);
