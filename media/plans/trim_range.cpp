#include "media/plans/trim_range.h"

#include "media/running/ffmpeg_command.h"
#include "media/texts/number_text.h"
#include "media/texts/time_text.h"

#include <algorithm>
#include <cmath>

namespace {

const QString START = QStringLiteral("Start");

// A time's microseconds are more than any frame rate needs; a thousandth of one keeps a time
// that is a frame's own from falling just below it by rounding.
constexpr double MICROSECOND = 1e-6;

// `seconds` rounded down to whole microseconds, in the C locale.
QString seek_text(double seconds)
{
    return fixed_text(std::floor(seconds / MICROSECOND + 1e-3) * MICROSECOND, 6);
}

const QString END = QStringLiteral("End");

// The time in `text`, nothing for blank text, or the message for a text that is no time.
std::variant<std::optional<double>, QString> read_time(const QString &field, const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::optional<double>();
    const std::optional<double> value = parse_time_text(text);
    if (!value) {
        return QStringLiteral("The %1 \"%2\" is not a time: %3.").arg(field, text, TIME_FORMS);
    }
    if (*value < 0)
        return QStringLiteral("The %1 cannot be before the clip's beginning (0:00).").arg(field);
    return value;
}

std::optional<QString> past_clip_end(const QString &field, double value, double clip_seconds)
{
    if (value <= clip_seconds + CLIP_LENGTH_RESOLUTION)
        return std::nullopt;
    return QStringLiteral("The %1 (%2) is past the clip's end (%3).")
        .arg(field, time_text(value), time_text(clip_seconds));
}

} // namespace

std::optional<QString> trim_range_failure(const TrimRange &range,
                                          std::optional<double> clip_seconds)
{
    if (range.end && *range.end <= range.start) {
        return QStringLiteral("The End (%1) must come after the Start (%2).")
            .arg(time_text(*range.end), time_text(range.start));
    }
    if (!clip_seconds)
        return std::nullopt;
    if (range.start >= *clip_seconds) {
        return QStringLiteral("The Start (%1) must come before the clip's end (%2).")
            .arg(time_text(range.start), time_text(*clip_seconds));
    }
    return range.end ? past_clip_end(END, *range.end, *clip_seconds) : std::nullopt;
}

std::variant<TrimRange, QString>
read_trim_range(const QString &start, const QString &end, std::optional<double> clip_seconds)
{
    const auto from = read_time(START, start);
    if (const auto *failure = std::get_if<QString>(&from))
        return *failure;
    const auto to = read_time(END, end);
    if (const auto *failure = std::get_if<QString>(&to))
        return *failure;
    const TrimRange range{std::get<0>(from).value_or(0), std::get<0>(to)};
    if (const std::optional<QString> failure = trim_range_failure(range, clip_seconds))
        return *failure;
    return range;
}

double exact_frame_rate(double rate)
{
    const double whole = std::round(rate * 1.001);
    const bool ntsc = std::abs(rate - whole / 1.001) < 0.006 && std::abs(rate - whole) > 0.01;
    return ntsc ? whole * 1000 / 1001 : rate;
}

double frame_shown_at(double seconds, double frame_rate)
{
    if (!(frame_rate > 0))
        return seconds;
    const double rate = exact_frame_rate(frame_rate);
    // Products like 0.7 × 30 = 20.999… still name their frame.
    return std::floor(seconds * rate + 1e-3) / rate;
}

QStringList trim_input_arguments(const TrimRange &range, const QString &video)
{
    QStringList arguments;
    if (has_picture_ending(video))
        return arguments;
    if (range.start > 0)
        arguments << QStringLiteral("-ss") << seek_text(range.start);
    if (range.end)
        arguments << QStringLiteral("-t")
                  << seek_text(std::max(*range.end - range.start, SHORTEST_CUT_SECONDS));
    return arguments;
}

QString seek_time_text(double seconds)
{
    return seek_text(seconds);
}
