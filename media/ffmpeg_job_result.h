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
    // When it failed: the first failing step in plan order, whichever failed first in time.
    int stage = -1;
    int step = -1;
    FfmpegStepEnding ending{};
    // The end of that step's messages (FFmpeg's standard error), at most OUTPUT_TAIL_BYTES.
    QString output_tail{};
    // The outputs that took their final name, in plan order, each where it was placed (a
    // step that keeps existing files may have taken a free name). After a failure or a cancel
    // these files stay: each is whole, and only the steps that did not end well left none.
    QStringList made{};
};
