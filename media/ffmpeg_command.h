#pragma once

#include <QString>
#include <QStringList>

// Every path handed to FFmpeg goes through here: native separators, and a relative path that
// begins with "-" gets "./" in front so FFmpeg cannot read it as an option. Messages show the
// path as the user gave it.
QString ffmpeg_path_argument(const QString &path);

// The arguments of every FFmpeg run after its location: "-y", then `args`.
QStringList ffmpeg_arguments(const QStringList &args);

// "scale=W:H:force_original_aspect_ratio=decrease,pad=W:H:(ow-iw)/2:(oh-ih)/2:black,setsar=1":
// fits a picture inside W×H, centred on black, with square pixels.
QString letterbox_filter(int width, int height);
