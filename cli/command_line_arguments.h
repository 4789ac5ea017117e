#pragma once

#include "media/plans/format_export_plan.h"
#include "media/plans/slideshow_look.h"
#include "media/plans/slideshow_timing.h"
#include "media/plans/trim_range.h"
#include "media/presets/fill_mode.h"
#include "media/reading/picture_order.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// `tavimo export PRESET VIDEO... [--thumbnail FILE] [--output DIR] [--fill MODE]
// [--start TIME] [--end TIME] [--loudness LUFS] [--subtitles FILE]`
struct ExportCommand
{
    // An entry of `formats`; nullptr for PRESET "all", every preset in one job.
    const FormatPreset *preset = nullptr;
    QStringList videos;
    QString thumbnail;     // "" for none
    QString output_folder; // as given: a leading "~" is not expanded yet
    FillMode fill = DEFAULT_FILL_MODE;
    std::optional<double> loudness{}; // the even loudness asked for, in LUFS
    // Whether it fits each video's length is for the run to find out.
    TrimRange trim;
    QString subtitles{}; // an SRT or WebVTT file burned into every video; "" for none
};

// `tavimo preview PRESET VIDEO --at TIME [--fill MODE] --output FILE` (.png, .jpg or .jpeg)
struct PreviewCommand
{
    const FormatPreset *preset = nullptr; // an entry of `formats`
    QString video;
    double at = 0; // not negative; whether the video is that long is for the run to find out
    FillMode fill = DEFAULT_FILL_MODE;
    QString output;
};

// `tavimo slideshow PICTURE... [--music FILE] (--seconds-per-picture S | --total S)
// [--output DIR] [--language CODE] [--fill MODE] [--loudness LUFS] [--order ORDER]
// [--transition KIND] [--transition-seconds S] [--motion KIND]`
struct SlideshowCommand
{
    // Every picture as given: a date order is for the run to find, from the files.
    QStringList pictures;
    PictureOrder order = PictureOrder::Name; // the first MAX_SLIDESHOW_IMAGES of it are used
    QString music;                           // "" for none
    SlideshowTiming timing;
    QString output_folder;
    QString language; // one of the caption sets' codes
    FillMode fill = DEFAULT_FILL_MODE;
    std::optional<double> loudness{}; // the music's even loudness, in LUFS
    SlideshowLook look{};
};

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
