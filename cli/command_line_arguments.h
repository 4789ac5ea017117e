#pragma once

#include "operations/requests.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// `tavimo export PRESET VIDEO... [--thumbnail FILE] [--output DIR] [--fill MODE]
// [--start TIME] [--end TIME] [--loudness LUFS] [--subtitles FILE] [--logo FILE …]`: the one
// request made for each of `videos`, one after another. Whether the range fits each video is
// for the run to find out.
struct ExportCommand
{
    ExportRequest request;
    QStringList videos;
};

// `tavimo preview PRESET VIDEO --at TIME [--fill MODE] [--subtitles FILE] [--logo FILE …]
// --output FILE` (.png, .jpg or .jpeg);
// `at` is not negative, whether the video is that long is for the run to find out.
using PreviewCommand = PreviewRequest;

// `tavimo slideshow PICTURE... [--music FILE] (--seconds-per-picture S | --total S)
// [--output DIR] [--language CODE] [--fill MODE] [--loudness LUFS] [--order ORDER]
// [--transition KIND] [--transition-seconds S] [--motion KIND] [--format PRESET]
// [--logo FILE …]`. Every picture as
// given: a date order is for the run to find, from the files.
using SlideshowCommand = SlideshowRequest;

// Nothing to run: a text for standard output, the help or the version.
struct TextCommand
{
    QString text;
};

// Arguments that cannot be used, and the message that says why.
struct UsageError
{
    QString text;
};

using CommandLine =
    std::variant<ExportCommand, PreviewCommand, SlideshowCommand, TextCommand, UsageError>;

// `arguments` as the program received them, its own name first. Looks nothing up on disk:
// whether the files named are there is for the run to find out.
CommandLine parse_command_line(const QStringList &arguments);

// Whether `arguments` (its own name first) ask for the command line rather than the
// window: a command or the help or version options come first, or a first word that is no
// file, which only the command line can report. Anything else the window takes: no
// arguments, the files a launcher passes, or Qt's own options for windows ("-platform").
bool wants_command_line(const QStringList &arguments);
