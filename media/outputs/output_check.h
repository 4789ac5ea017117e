#pragma once

#include "media/outputs/output_defect.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct Mp4Track;

// FFmpeg can end with status 0 although it could not finish its file (a full disk while it
// writes an MP4's index), so a step's output is checked before it is reported as ready.
// The checks read only the few bytes they need: box headers, first and last bytes.

// `Sound` is an MP4 of sound alone (a slideshow's music, made beside its pictures).
enum class OutputKind { Mp4, Sound, Jpeg, Png };

// How long an MP4's picture track must be: `seconds`, give or take `tolerance`.
struct ExpectedLength
{
    double seconds = 0;
    double tolerance = 0;
};

// What a finished step must have written. An MP4 always needs a picture track with frames;
// `needs_sound` also asks for a sound track with samples (a slideshow with music), `length`
// a picture track of that length (a slideshow, whose length the plan knows).
struct ExpectedOutput
{
    OutputKind kind = OutputKind::Mp4;
    bool needs_sound = false;
    std::optional<ExpectedLength> length{};
};

// The first defect of a file of `size` bytes read through `read`, or nothing when it is whole.
std::optional<OutputDefect>
output_defect(const ExpectedOutput &expected, qint64 size, const ReadAt &read);

// The same for a file held in memory.
std::optional<OutputDefect> output_defect(const ExpectedOutput &expected, const QByteArray &bytes);

// The same for the file at `path`.
std::optional<OutputDefect> file_output_defect(const ExpectedOutput &expected, const QString &path);

// The length in seconds of the first picture track with frames of the MP4 at `path`, from
// its index; nothing when it has none or cannot be read.
std::optional<double> file_picture_seconds(const QString &path);
// The first picture track with frames of the MP4 at `path`, from its index.
std::optional<Mp4Track> file_picture_track(const QString &path);

// A short English reason for the error details: "it has no index (the disk may be full)".
QString output_defect_text(OutputDefect defect);

// The first lines of the text for an output that is not whole, naming it by `shown` (its
// final path): "The file could not be written completely:\n{shown}".
QString incomplete_file_headline(const QString &shown);

// The check a step runs on what FFmpeg wrote: "" for a whole `expected` file, else the text
// the user sees: `headline` (what could not be made), then why (for a wrong length, both
// lengths); for a slideshow whose music gave no sound, `no_sound_text` alone when there is one.
std::function<QString(const QString &path)> whole_output_check(const ExpectedOutput &expected,
                                                               const QString &headline,
                                                               const QString &no_sound_text = {});
