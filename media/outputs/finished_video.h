#pragma once

#include "media/presets/platform_limits.h"

#include <QString>

// What the index of the finished MP4 at `path` says of it (its picture track's length and
// frames a second) and its size; 0 for what cannot be read. No FFmpeg run is needed.
FinishedVideo finished_video_of(const QString &path);
