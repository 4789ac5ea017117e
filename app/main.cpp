#include "app/start/window_loading.h"
#include "cli/command_line.h"
#include "cli/command_line_arguments.h"

namespace {

// The arguments as they came, before any Qt application has taken its own options out.
QStringList given_arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    if (wants_command_line(given_arguments(argc, argv)))
        return run_command_line(argc, argv);
    return open_window(argc, argv);
}
