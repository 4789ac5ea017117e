#pragma once

#include <QString>

#include <optional>

// Seconds per picture and total seconds of a slideshow, or the message why they cannot
// be computed from what the user entered.
struct SlideshowTiming
{
    double image_duration = 0;
    double total_duration = 0;
    std::optional<QString> failure;
};

inline const QString TOTAL_MODE = QStringLiteral("total");

// The longest one picture may show: FFmpeg takes a picture that comes more than 30 hours
// after the one before it for a broken timestamp and drops its time, and the slideshow then
// ends after a few frames.
inline constexpr double MAX_PICTURE_SECONDS = 108000;

// The timing rule: in total mode ("total") the total is `total_text`, shared out over the
// pictures; in any other mode each picture shows for `seconds_text`. Only the current mode's
// text is read. `image_count` is at least 1. A total that is not finite is unreadable, one
// that gives a picture more than MAX_PICTURE_SECONDS too long, and in total mode each picture
// needs at least one frame.
SlideshowTiming timing_for(const QString &mode,
                           const QString &seconds_text,
                           const QString &total_text,
                           int image_count);

// The preview line for `count` pictures (at least 1) and their timing.
QString duration_preview_text(int count, const SlideshowTiming &timing);
