#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Stands, as one whole argument, where a step's output path goes; the job puts the step's
// temporary path there. It begins with a NUL character, which no path can hold, so no
// input path is ever taken for it, and an argument list that was never filled in cannot
// name a real file.
inline const QString OUTPUT_PLACEHOLDER = QStringLiteral("\0tavimo-output");

// What the user is told when an FFmpeg run of an export or of the slideshow's video failed,
// the same for every caller, the format and thumbnail export included.
inline const QString FFMPEG_RUN_FAILED =
    QStringLiteral("The video could not be created. Please verify the selected pictures and music "
                   "file, then try again.");

// A failure text for the file at `path`, or an empty text when it is a good output.
using OutputCheck = std::function<QString(const QString &path)>;

// What a step's own messages tell of its output (the first frame it kept), with what the
// print-only steps before it printed: "" when the output is good, else the failure text.
using MessagesCheck = std::function<QString(const QStringList &printed, const QString &messages)>;

// The check every step gets unless it brings its own: a file was written and it holds data.
QString check_output_not_empty(const QString &path);

// What the print-only steps before a step printed, in plan order: the end of each one's
// messages (FFmpeg's standard error, at most OUTPUT_TAIL_BYTES).
using EarlierPrints = QStringList;

// Arguments that depend on the source, made while the job runs from what earlier steps
// printed. A pure function of its input, fixed when the plan is built.
using ArgumentBuilder = std::function<QStringList(const EarlierPrints &printed)>;

// What a step's output does to a file that already has its name when it is placed.
enum class OutputPlacement {
    Replace,      // takes its place: an export made again replaces the earlier one
    KeepExisting, // keeps it and takes the next free numbered name (place_under_free_name)
};

// The program a step runs: FFmpeg, or the decoder of HEIF pictures (media/reading/heif_picture.h),
// which takes its arguments as they are and prints no progress.
enum class StepProgram { Ffmpeg, HeifDecoder };

// One FFmpeg run.
//
// A step either writes a file (`output` set) or only prints: a print-only step writes no
// file, and its messages go to every later step that builds its arguments from them. That
// is how a plan reads its source with FFmpeg itself (the description of the video, the
// loudness of the sound) inside the job, so the window never waits for it, while the plan
// stays data built before anything runs: its steps, their outputs, labels and checks are
// known from the start; only the arguments of a step with `arguments_from` wait for them.
struct FfmpegStep
{
    // Everything after the program, "-y" included, with OUTPUT_PLACEHOLDER for the output.
    QStringList arguments{};
    // Where the output ends up when the step succeeds; "" for a print-only step.
    QString output{};
    // The length of the output in seconds; 0 when not known, and then the input's length
    // from FFmpeg's own "Duration:" line of the same run measures the progress.
    double expected_seconds = 0;
    // What the progress text says while the step runs: "Exporting 9:16".
    QString label{};
    // What the user is told failed when this step fails, as the window's error box leads
    // with it: "Picture could not be prepared:\nb.jpg". A text FFmpeg's ending brings (it
    // could not start, the output check, a missing stream) comes in its place.
    QString what{};
    // The same failure in one short line for the command line, which goes on after it with
    // how FFmpeg ended: "the 16x9 export could not be made".
    QString what_brief{};
    // Steps of a stage with the same part make one thing the progress counts as done when
    // all of them have succeeded (a preset's video and thumbnail); "" is a part of its own.
    QString part{};
    OutputCheck check = check_output_not_empty;
    // When set, checked after `check` on what FFmpeg printed while it made the output, with
    // what the print-only steps before it printed: "" for a good output, else the failure.
    MessagesCheck messages_check{};
    // What to tell the user when FFmpeg finds no stream to map in input i ("the video has no
    // picture"); "" or missing: the caller's general failure text.
    QStringList missing_stream_texts{};
    OutputPlacement placement = OutputPlacement::Replace;
    // When set, it makes the arguments just before the step starts, in place of `arguments`,
    // from what the earlier print-only steps printed; an empty list means there is nothing to
    // run and the step counts as done.
    ArgumentBuilder arguments_from{};
    StepProgram program = StepProgram::Ffmpeg;
    // Its output is a file of the plan's own temporary folder that a later step reads (a
    // decoded picture), not one the job tells as made.
    bool intermediate = false;
    // A print-only step that only reads this file: what it printed is kept (see
    // media/reading/source_cache.h), and the same run of the same unchanged file later, in
    // this job or another, is answered from that without running.
    QString reads_source{};
};

// Steps that do not depend on each other and may run side by side.
struct FfmpegStage
{
    QList<FfmpegStep> steps{};
    // The stage's share of the overall progress, relative to the other stages.
    double weight = 1;
    // When set, the progress tells the stage as a whole ("Exporting all formats: 1 of 4
    // done") instead of naming its first running step.
    QString label{};
};

// A file the job writes before its first step starts, such as the slideshow's concat list,
// in text mode (the platform's line ends). A file that cannot be written fails the job.
struct PlanFile
{
    QString path{};
    QByteArray content{};
    // The headline of the failure, followed by the path and the system's text.
    QString what{};
};

// The files to write and the ordered stages of one export or slideshow; a stage starts when
// the one before it has succeeded. Both fronts run a plan as it is, as one job.
struct FfmpegPlan
{
    QList<FfmpegStage> stages{};
    QList<PlanFile> files{};
};

// The arguments `step` runs with after the print-only steps before it printed `printed`.
QStringList built_arguments(const FfmpegStep &step, const EarlierPrints &printed);

// Writes `file`; "" when it was written, else the failure: its `what`, the path and why.
QString write_plan_file(const PlanFile &file);

// An output argument of a plan's step: OUTPUT_PLACEHOLDER as it is, any other path as
// ffmpeg_path_argument makes it.
QString ffmpeg_output_argument(const QString &output);

// What the job runs for `step`: the options that keep FFmpeg off standard input and send
// its progress to standard output, then the step's arguments with `temporary_output` (as
// FFmpeg must read it) in place of OUTPUT_PLACEHOLDER.
QStringList ffmpeg_step_arguments(const FfmpegStep &step, const QString &temporary_output);
QStringList ffmpeg_step_arguments(const QStringList &arguments, const QString &temporary_output);
// What the job runs for a step of `program` with these arguments: FFmpeg's as above, the
// decoder's with only `temporary_output` put in place.
QStringList step_child_arguments(StepProgram program,
                                 const QStringList &arguments,
                                 const QString &temporary_output);

// How many steps of `stages` only print: the place among EarlierPrints of what the next
// print-only step appended after them will print.
int print_only_steps(const QList<FfmpegStage> &stages);
