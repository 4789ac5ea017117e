#pragma once

#include <QString>

#include <optional>

// What a failed run's messages (FFmpeg's or the picture decoder's, which write the system's
// texts in English) say went wrong, in the words a user acts on.
enum class FailureCause {
    Unknown,
    InputUnreadable,   // a file it reads cannot be read or is damaged
    OutputNotWritable, // the output folder cannot be written ("Read-only file system" …)
    DiskFull,          // no room left where it writes
    FileVanished,      // a file it reads is no longer there
};

struct NamedCause
{
    FailureCause cause = FailureCause::Unknown;
    // The file the messages blame, as the run was given it; "" when they name none. For an
    // output, the folder it is written in.
    QString file{};
};

// The cause the end of a run's messages tells, the strongest first: a full disk, an output
// folder that cannot be written, a file gone, a file that cannot be read.
NamedCause failure_cause(const QString &messages);

// The one line that names `cause` under a failure's own sentence, "" for an unknown one:
// "Cause: the output folder cannot be written (Read-only file system): /media/card".
QString cause_line(const NamedCause &cause);

// Why the input a probe asked about could not be opened, or nothing when it was or the
// messages do not say: FFmpeg describes every input it opens ("Input #0, …"), and says why it
// could not otherwise. Only a cause they name refuses an export before it runs.
std::optional<NamedCause> unopened_input(const QString &probe_messages);

// Why an export of a video the probe could not open is refused, the same in the window and
// on the command line: "The video cannot be read or is damaged; nothing was exported."
QString unreadable_video_text(const NamedCause &cause);

// The messages without FFmpeg's banner (its version, build and configure lines, the versions
// of its libraries), which say nothing of this run: the lines a user is shown.
QString without_banner(const QString &messages);
