#pragma once

#include <QString>
#include <QStringList>

// Why a step did not succeed.
enum class FfmpegFailure {
    None,
    FailedToStart,     // the system's text says why
    ExitedNonZero,     // the exit code says how
    Crashed,           // ended by a signal, killed included
    OutputCheckFailed, // FFmpeg ended well but its output did not pass the step's check
    OutputNotPlaced,   // the output could not take its final name; the system's text says why
    FileNotWritten,    // a file of the plan could not be written before any step; the text says
};

// How one step ended.
struct FfmpegStepEnding
{
    FfmpegFailure failure = FfmpegFailure::None;
    int exit_code = 0;
    QString text{}; // the system's or the check's text
};

// How a whole job ended.
struct FfmpegJobResult
{
    enum class Outcome { Succeeded, Failed, Cancelled };
    Outcome outcome = Outcome::Succeeded;
    // When it failed: the first failing step in plan order, whichever failed first in time,
    // by its place in the plan and by its own texts and output, which is what a report needs.
    // A plan file that could not be written fails the job with none of these: the ending's
    // text says it all.
    int stage = -1;
    int step = -1;
    QString what{};
    QString what_brief{};
    QString output{};
    FfmpegStepEnding ending{};
    // The end of that step's messages (FFmpeg's standard error), at most OUTPUT_TAIL_BYTES.
    QString output_tail{};
    // Whether that step was the picture decoder's rather than FFmpeg's.
    bool by_picture_decoder = false;
    // The outputs that took their final name, in plan order, each where it was placed (a
    // step that keeps existing files may have taken a free name). After a failure or a cancel
    // these files stay: each is whole, and only the steps that did not end well left none.
    QStringList made{};
};

// What the job tells while it runs.
struct FfmpegJobProgress
{
    int stage = 0;
    // The parts of the running stage that have succeeded, and all of them (a step without
    // a part is one of its own).
    int finished = 0;
    int in_stage = 0;
    // Over the whole plan, from 0 to 1.
    double fraction = 0;
    // The first running step's label: "Exporting 9:16".
    QString label{};
    // The stage's own label when it has one: "Exporting all formats".
    QString stage_label{};
    // Whether this is the stage's first report, sent as it begins.
    bool stage_begins = false;
};

// The progress of a stage told as a whole, "Exporting all formats: 1 of 4 done", the same
// in the window and on the command line; "" for a stage without its own label.
QString stage_progress_text(const FfmpegJobProgress &progress);
