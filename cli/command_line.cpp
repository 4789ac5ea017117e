#include "cli/command_line.h"

#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/stop_signals.h"
#include "media/outputs/temporary_folder.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

RunEnd run(const CommandLine &command, Console &console, StopSignals &stop)
{
    if (const auto *text = std::get_if<TextCommand>(&command)) {
        console.say(text->text);
        return {};
    }
    if (const auto *error = std::get_if<UsageError>(&command)) {
        console.message(error->text);
        return {EXIT_USAGE};
    }
    if (const auto *exporting = std::get_if<ExportCommand>(&command))
        return run_export(*exporting, console, stop);
    if (const auto *preview = std::get_if<PreviewCommand>(&command))
        return run_preview(*preview, console, stop);
    return run_slideshow(std::get<SlideshowCommand>(command), console, stop);
}

RunEnd run_with_console(const CommandLine &command)
{
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    Console console(out, err, terminal_columns(STDERR_FILENO));
    StopSignals stop;
    const RunEnd end = run(command, console, stop);
    if (end.stopped_by)
        console.message(QStringLiteral("Cancelled; nothing half-made is left."));
    return end;
}

} // namespace

int run_command_line(int &argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    // Folders a killed run left behind, and only those whose owner is gone.
    remove_stale_temporary_folders_everywhere();
    const RunEnd end = run_with_console(parse_command_line(QCoreApplication::arguments()));
    if (end.stopped_by)
        end_by_signal(end.stopped_by);
    return end.status;
}
