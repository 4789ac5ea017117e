#pragma once

#include <QString>
#include <QStringList>

// The name FFmpeg's program file has in the local places: "ffmpeg.exe" on Windows,
// "ffmpeg" elsewhere.
QString ffmpeg_file_name();

// The local places in the order they are tried: the current folder, its "tools", the
// program's own folder, its "tools".
QStringList ffmpeg_local_candidates(const QString &current_dir, const QString &program_dir);

// The first local candidate that exists as any kind of entry, else "ffmpeg" on `search_path`
// (folders separated as the platform's PATH is), else "".
QString
find_ffmpeg_in(const QString &current_dir, const QString &program_dir, const QString &search_path);

// find_ffmpeg_in with this process's current folder, own folder (links resolved) and PATH.
// Nothing is remembered: every call looks again.
QString find_ffmpeg();
