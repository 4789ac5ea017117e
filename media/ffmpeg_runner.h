#pragma once

#include <QString>
#include <QStringList>

inline const QString EXPORT_RUNNING = QStringLiteral("Export running...");
inline const QString EXPORT_FAILED = QStringLiteral("Export failed.");
inline const QString FFMPEG_RUN_FAILED =
    QStringLiteral("The video could not be created. Please verify the selected pictures and music "
                   "file, then try again.");

// How one child process ended.
struct ChildOutcome
{
    enum class Ending { Exited, FailedToStart, Crashed };
    Ending ending = Ending::Exited;
    int exit_code = 0;
    QString error_text; // the platform's description when it could not be started
    bool succeeded() const { return ending == Ending::Exited && exit_code == 0; }
};

// `path` in a form FFmpeg cannot read as an option: a relative path that begins with "-"
// gets "./" in front. Messages show the path as the user gave it.
QString ffmpeg_path_argument(const QString &path);

// The arguments of every FFmpeg run after its location: "-y", then `args`.
QStringList ffmpeg_arguments(const QStringList &args);

// Runs `program` with `args` (no shell in between) and waits for it without a time-out.
// Its output is read as it comes, so a child that writes a lot never blocks.
ChildOutcome run_child(const QString &program, const QStringList &args);
