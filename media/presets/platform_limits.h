#pragma once

#include "media/plans/format_export_plan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// What one platform accepts of the videos of one preset. 0 in a field: no limit of that kind.
struct PlatformLimit
{
    QString format_name; // the preset whose videos go to this platform
    QString platform;    // as the warnings name it: "YouTube Shorts"
    double max_seconds = 0;
    qint64 max_bytes = 0;
    double min_frame_rate = 0;
    double max_frame_rate = 0;
    int max_long_side = 0;  // pixels of the picture's longer side
    int max_short_side = 0; // pixels of its shorter side
};

// The day the figures of PLATFORM_LIMITS were last compared with what the platforms publish.
extern const QString PLATFORM_LIMITS_CHECKED;

// One row for each platform of each preset, in the order of `formats`.
extern const std::array<PlatformLimit, 11> PLATFORM_LIMITS;

// The rows of the platforms `preset` is for.
QList<PlatformLimit> platform_limits(const FormatPreset &preset);

// What `limit` allows, for a tooltip: "X: up to 2:20, 512 MB, up to 60 frames a second, at most
// 1920×1200". Only the kinds of limit it has.
QString limit_text(const PlatformLimit &limit);

// One warning for each platform of `preset` that takes no video `seconds` long:
// "YouTube Shorts takes videos up to 3:00.000; this one is 4:10.000.". None: it fits them all.
QStringList length_warnings(const FormatPreset &preset, double seconds);

// The latest End at or before `end` that gives a length every platform of `preset` takes, for
// a range from `start`: `end` itself when it fits.
double fitting_end(const FormatPreset &preset, double start, double end);

// What is known of a finished export; 0 where it is not known.
struct FinishedVideo
{
    double seconds = 0;
    qint64 bytes = 0;
    double frame_rate = 0;
};

// The warnings for a finished export of `preset`, one for each limit of a platform it goes
// past: length, file size and frame rate, each text naming the platform and the limit.
QStringList finished_video_warnings(const FormatPreset &preset, const FinishedVideo &video);
