#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// FFmpeg can end with status 0 although it could not finish its file (a full disk while it
// writes an MP4's index), so a step's output is checked before it is reported as ready.
// The checks read only the few bytes they need: box headers, first and last bytes.

enum class OutputKind { Mp4, Jpeg, Png };

// What a finished step must have written. An MP4 always needs a picture track with frames;
// `needs_sound` also asks for a sound track with samples (a slideshow with music).
struct ExpectedOutput
{
    OutputKind kind = OutputKind::Mp4;
    bool needs_sound = false;
};

// Why a written file is not the whole file its step promised.
enum class OutputDefect {
    Missing,     // no such file, or it cannot be read
    Empty,       // zero bytes
    NotThisKind, // its first bytes are not those of its kind
    Truncated,   // it ends inside a box, or before its end marker
    BadBoxSize,  // a box smaller than its own header, or one that overruns its parent
    NoIndex,     // an MP4 without its index ("moov" box)
    NoMediaData, // an MP4 without its media data ("mdat" box)
    NoPicture,   // an MP4 without a picture track that holds frames
    NoSound,     // an MP4 without a sound track that holds samples, when one was needed
};

// Up to `length` bytes of the file from `offset`; fewer at its end.
using ReadAt = std::function<QByteArray(qint64 offset, qint64 length)>;

// The first defect of a file of `size` bytes read through `read`, or nothing when it is whole.
std::optional<OutputDefect>
output_defect(const ExpectedOutput &expected, qint64 size, const ReadAt &read);

// The same for a file held in memory.
std::optional<OutputDefect> output_defect(const ExpectedOutput &expected, const QByteArray &bytes);

// The same for the file at `path`.
std::optional<OutputDefect> file_output_defect(const ExpectedOutput &expected, const QString &path);

// A short English reason for the error details: "it has no index (the disk may be full)".
QString output_defect_text(OutputDefect defect);
