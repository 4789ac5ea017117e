#pragma once

#include <QString>
#include <QStringList>

#include "cli/command_line_arguments.h"

class Console;
class StopSignals;

inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_USAGE = 2;

// How a command's run ended: its exit status, or the signal that stopped it (0 for none),
// by which the program then ends once everything is cleaned up.
struct RunEnd
{
    int status = EXIT_DONE;
    int stopped_by = 0;
};

// Exports each video, one after another. A video that fails is reported and the others
// still run, as a batch of clips should; the status is then EXIT_FAILED.
RunEnd run_export(const ExportCommand &command, Console &console, StopSignals &stop);
// Writes the preview frame and prints its path.
RunEnd run_preview(const PreviewCommand &command, Console &console, StopSignals &stop);
RunEnd run_slideshow(const SlideshowCommand &command, Console &console, StopSignals &stop);

// What a batch of exports checks before it probes its videos, each reporting on `console`
// what is wrong. The first of `paths` that is no regular file, reported as a usage error.
bool all_files_there(const QStringList &paths, Console &console);
// FFmpeg's program, or "" when it is not found.
QString located_ffmpeg(Console &console);
