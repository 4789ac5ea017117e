#include "cli/stop_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Ctrl+C, a kill's default, a closed terminal and Ctrl+\ all end the run the same clean way.
constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The pipe's end the handler writes to; set before any handler is installed.
int write_end = -1;

// The handling each signal had before, put back when the object goes.
struct Previous
{
    bool replaced = false;
    struct sigaction action
    {
    };
};
Previous previous[std::size(STOP_SIGNALS)];

void on_stop_signal(int signal)
{
    const int saved_errno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a request to stop; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = write(write_end, &byte, 1);
    errno = saved_errno;
}

void install_handler(int signal, Previous &before)
{
    sigaction(signal, nullptr, &before.action);
    if (before.action.sa_handler == SIG_IGN)
        return;
    struct sigaction action
    {
    };
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    before.replaced = sigaction(signal, &action, nullptr) == 0;
}

} // namespace

StopSignals::StopSignals()
{
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    write_end = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::read_pipe);
    for (size_t i = 0; i < std::size(STOP_SIGNALS); ++i)
        install_handler(STOP_SIGNALS[i], previous[i]);
}

StopSignals::~StopSignals()
{
    for (size_t i = 0; i < std::size(STOP_SIGNALS); ++i) {
        if (previous[i].replaced)
            sigaction(STOP_SIGNALS[i], &previous[i].action, nullptr);
        previous[i] = {};
    }
    write_end = -1;
    for (const int end : m_pipe) {
        if (end >= 0)
            close(end);
    }
}

int StopSignals::received()
{
    read_pipe();
    return m_received;
}

void StopSignals::read_pipe()
{
    if (m_pipe[0] < 0)
        return;
    unsigned char byte = 0;
    bool got = false;
    while (read(m_pipe[0], &byte, 1) == 1) {
        if (m_received == 0)
            m_received = byte;
        got = true;
    }
    if (got)
        Q_EMIT stop_requested();
}

void end_by_signal(int signal)
{
    // A core of this point would show only the cleaned-up end of a run, never why it was
    // stopped; SIGQUIT's default would write one into the user's current folder.
    const struct rlimit no_core
    {};
    setrlimit(RLIMIT_CORE, &no_core);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // Only reached if the signal is blocked.
    std::_Exit(128 + signal);
}
