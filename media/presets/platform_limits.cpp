#include "media/presets/platform_limits.h"

#include "media/texts/number_text.h"
#include "media/texts/time_text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 MB = qint64{1000} * 1000;
constexpr qint64 GB = 1000 * MB;
constexpr double MINUTE = 60;
constexpr double HOUR = 60 * MINUTE;

// A length as "m:ss" when it is whole seconds, else with its milliseconds.
QString length_text(double seconds)
{
    QString text = time_text(seconds);
    if (text.endsWith(QStringLiteral(".000")))
        text.chop(4);
    return text;
}

// A size in whole GB or MB when it is one, else in MB with one decimal rounded up, so a file
// just past a limit never reads as the limit itself.
QString size_text(qint64 bytes)
{
    if (bytes >= GB && bytes % GB == 0)
        return QStringLiteral("%1 GB").arg(bytes / GB);
    if (bytes % MB == 0)
        return QStringLiteral("%1 MB").arg(bytes / MB);
    const qint64 tenths = (bytes + MB / 10 - 1) / (MB / 10);
    return QStringLiteral("%1.%2 MB").arg(tenths / 10).arg(tenths % 10);
}

// "60", "29.97": whole rates without a fraction.
QString rate_text(double rate)
{
    return rate == std::floor(rate) ? fixed_text(rate, 0) : real_text(rate);
}

QString frame_rate_text(const PlatformLimit &limit)
{
    if (limit.min_frame_rate == 0)
        return QStringLiteral("up to %1").arg(rate_text(limit.max_frame_rate));
    return QStringLiteral("%1 to %2")
        .arg(rate_text(limit.min_frame_rate), rate_text(limit.max_frame_rate));
}

bool too_long(const PlatformLimit &limit, double seconds)
{
    return limit.max_seconds > 0 && seconds > limit.max_seconds;
}

QString length_warning(const PlatformLimit &limit, double seconds)
{
    return QStringLiteral("%1 takes videos up to %2; this one is %3.")
        .arg(limit.platform, length_text(limit.max_seconds), length_text(seconds));
}

std::optional<QString> size_warning(const PlatformLimit &limit, qint64 bytes)
{
    if (limit.max_bytes == 0 || bytes <= limit.max_bytes)
        return std::nullopt;
    return QStringLiteral("%1 takes files up to %2; this one is %3.")
        .arg(limit.platform, size_text(limit.max_bytes), size_text(bytes));
}

std::optional<QString> frame_rate_warning(const PlatformLimit &limit, double frame_rate)
{
    if (frame_rate <= 0 || limit.max_frame_rate == 0 ||
        (frame_rate >= limit.min_frame_rate && frame_rate <= limit.max_frame_rate))
        return std::nullopt;
    return QStringLiteral("%1 takes %2 frames a second; this video has %3.")
        .arg(limit.platform, frame_rate_text(limit), rate_text(frame_rate));
}

} // namespace

// The platforms change these figures now and then: update the rows and the date together.
// Checked on the date below against the platforms' upload guides as published by scheduling
// services and help pages (web pages, not the platforms' own terms): YouTube 12 hours and
// 256 GB, Shorts up to 3 minutes; Instagram up to 3 minutes in the app (feed videos are posted
// as Reels), 23 to 60 frames a second, at most 1920 pixels wide; TikTok 10 minutes for most
// accounts, 4 GB, 23 to 60 frames a second, at most 4096 pixels; Facebook 240 minutes and
// 10 GB; X 2 minutes 20 seconds for most accounts, 512 MB, up to 60 frames a second, at most
// 1920 × 1200.
const QString PLATFORM_LIMITS_CHECKED = QStringLiteral("2026-12-21");

const std::array<PlatformLimit, 11> PLATFORM_LIMITS = {{
    {QStringLiteral("16x9"), QStringLiteral("YouTube"), 12 * HOUR, 256 * GB, 0, 0, 0, 0},
    {QStringLiteral("16x9"), QStringLiteral("X"), 140, 512 * MB, 0, 60, 1920, 1200},
    {QStringLiteral("9x16"), QStringLiteral("YouTube Shorts"), 3 * MINUTE, 256 * GB, 0, 0, 0, 0},
    {QStringLiteral("9x16"),
     QStringLiteral("Instagram Reels"),
     3 * MINUTE,
     4 * GB,
     23,
     60,
     1920,
     1920},
    {QStringLiteral("9x16"), QStringLiteral("TikTok"), 10 * MINUTE, 4 * GB, 23, 60, 4096, 4096},
    {QStringLiteral("1x1"), QStringLiteral("Instagram"), 3 * MINUTE, 4 * GB, 23, 60, 1920, 1920},
    {QStringLiteral("1x1"), QStringLiteral("Facebook"), 4 * HOUR, 10 * GB, 0, 0, 0, 0},
    {QStringLiteral("1x1"), QStringLiteral("X"), 140, 512 * MB, 0, 60, 1920, 1200},
    {QStringLiteral("4x5"), QStringLiteral("Instagram"), 3 * MINUTE, 4 * GB, 23, 60, 1920, 1920},
    {QStringLiteral("4x5"), QStringLiteral("Facebook"), 4 * HOUR, 10 * GB, 0, 0, 0, 0},
    {QStringLiteral("4x5"), QStringLiteral("X"), 140, 512 * MB, 0, 60, 1920, 1200},
}};

QList<PlatformLimit> platform_limits(const FormatPreset &preset)
{
    QList<PlatformLimit> limits;
    for (const PlatformLimit &limit : PLATFORM_LIMITS) {
        if (limit.format_name == preset.format_name)
            limits << limit;
    }
    return limits;
}

QString limit_text(const PlatformLimit &limit)
{
    QStringList parts;
    if (limit.max_seconds > 0)
        parts << QStringLiteral("up to %1").arg(length_text(limit.max_seconds));
    if (limit.max_bytes > 0)
        parts << size_text(limit.max_bytes);
    if (limit.max_frame_rate > 0)
        parts << frame_rate_text(limit) + QStringLiteral(" frames a second");
    if (limit.max_long_side > 0)
        parts << QStringLiteral("at most %1\u00d7%2")
                     .arg(limit.max_long_side)
                     .arg(limit.max_short_side);
    return QStringLiteral("%1: %2").arg(limit.platform, parts.join(QStringLiteral(", ")));
}

QStringList length_warnings(const FormatPreset &preset, double seconds)
{
    QStringList warnings;
    for (const PlatformLimit &limit : platform_limits(preset)) {
        if (too_long(limit, seconds))
            warnings << length_warning(limit, seconds);
    }
    return warnings;
}

double fitting_end(const FormatPreset &preset, double start, double end)
{
    for (const PlatformLimit &limit : platform_limits(preset)) {
        if (limit.max_seconds > 0)
            end = std::min(end, start + limit.max_seconds);
    }
    return end;
}

QStringList finished_video_warnings(const FormatPreset &preset, const FinishedVideo &video)
{
    QStringList warnings;
    for (const PlatformLimit &limit : platform_limits(preset)) {
        if (too_long(limit, video.seconds))
            warnings << length_warning(limit, video.seconds);
        if (const std::optional<QString> warning = size_warning(limit, video.bytes))
            warnings << *warning;
        if (const std::optional<QString> warning = frame_rate_warning(limit, video.frame_rate))
            warnings << *warning;
    }
    return warnings;
}
