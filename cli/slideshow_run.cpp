#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/console_front.h"
#include "cli/stop_signals.h"
#include "operations/slideshow_operation.h"

RunEnd run_slideshow(const SlideshowCommand &command, Console &console, StopSignals &stop)
{
    SlideshowOperation operation(command);
    ConsoleFront front(console, stop, operation.title());
    run_on_console(operation, front, stop);
    return {front.status().value_or(EXIT_FAILED), stop.received()};
}
