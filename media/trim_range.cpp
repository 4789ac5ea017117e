#include "media/trim_range.h"

#include "media/number_text.h"
#include "media/time_text.h"

namespace {

const QString START = QStringLiteral("Start");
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

QStringList trim_input_arguments(const TrimRange &range)
{
    QStringList arguments;
    if (range.start > 0)
        arguments << QStringLiteral("-ss") << fixed_text(range.start, 6);
    if (range.end)
        arguments << QStringLiteral("-t") << fixed_text(*range.end - range.start, 6);
    return arguments;
}
