#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/console_front.h"
#include "cli/stop_signals.h"
#include "operations/preview_operation.h"

#include <QFileInfo>

RunEnd run_preview(const PreviewCommand &command, Console &console, StopSignals &stop)
{
    PreviewOperation operation(command);
    ConsoleFront front(console, stop, QFileInfo(command.video).fileName());
    run_on_console(operation, front, stop);
    return {front.status().value_or(EXIT_FAILED), stop.received()};
}
