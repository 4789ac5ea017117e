#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Stands, as one whole argument, where a step's output path goes; the job puts the step's
// temporary path there. It begins with a NUL character, which no path can hold, so no
// input path is ever taken for it, and an argument list that was never filled in cannot
// name a real file.
inline const QString OUTPUT_PLACEHOLDER = QStringLiteral("\0tavimo-output");

// A failure text for the file at `path`, or an empty text when it is a good output.
using OutputCheck = std::function<QString(const QString &path)>;

// The check every step gets unless it brings its own: a file was written and it holds data.
QString check_output_not_empty(const QString &path);

// What a step's output does to a file that already has its name when it is placed.
enum class OutputPlacement {
    Replace,      // takes its place: an export made again replaces the earlier one
    KeepExisting, // keeps it and takes the next free numbered name (place_under_free_name)
};

// One FFmpeg run.
struct FfmpegStep
{
    // Everything after the program, "-y" included, with OUTPUT_PLACEHOLDER for the output.
    QStringList arguments{};
    // Where the output ends up when the step succeeds.
    QString output{};
    // The length of the output in seconds; 0 when not known, and then the input's length
    // from FFmpeg's own "Duration:" line of the same run measures the progress.
    double expected_seconds = 0;
    // What the progress text says while the step runs: "Exporting 9:16".
    QString label{};
    OutputCheck check = check_output_not_empty;
    // What to tell the user when FFmpeg finds no stream to map in input i ("the video has no
    // picture"); "" or missing: the caller's general failure text.
    QStringList missing_stream_texts{};
    OutputPlacement placement = OutputPlacement::Replace;
};

// Steps that do not depend on each other and may run side by side.
struct FfmpegStage
{
    QList<FfmpegStep> steps{};
    // The stage's share of the overall progress, relative to the other stages.
    double weight = 1;
};

// The ordered stages of one export or slideshow; a stage starts when the one before it
// has succeeded.
struct FfmpegPlan
{
    QList<FfmpegStage> stages{};
};

// An output argument of a plan's step: OUTPUT_PLACEHOLDER as it is, any other path as
// ffmpeg_path_argument makes it.
QString ffmpeg_output_argument(const QString &output);

// What the job runs for `step`: the options that keep FFmpeg off standard input and send
// its progress to standard output, then the step's arguments with `temporary_output` (as
// FFmpeg must read it) in place of OUTPUT_PLACEHOLDER.
QStringList ffmpeg_step_arguments(const FfmpegStep &step, const QString &temporary_output);
