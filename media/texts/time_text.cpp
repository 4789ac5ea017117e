#include "media/texts/time_text.h"

#include "media/texts/number_text.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Seconds alone, or up to two colon-separated fields before two-digit seconds; the groups are
// the sign, hours, minutes, seconds with their fraction, and seconds alone.
const QRegularExpression TIME_PATTERN(QStringLiteral(
    R"(^\s*([+-]?)(?:(?:(?:(\d+):([0-5]\d)|(\d+)):([0-5]\d(?:\.\d+)?))|(\d+\.?\d*|\.\d+))\s*$)"));

double whole(const QString &digits)
{
    return digits.isEmpty() ? 0 : digits.toDouble();
}

} // namespace

std::optional<double> parse_time_text(const QString &text)
{
    const QRegularExpressionMatch match = TIME_PATTERN.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double hours = whole(match.captured(2));
    const double minutes = whole(match.captured(3)) + whole(match.captured(4));
    const QString seconds = match.captured(5).isEmpty() ? match.captured(6) : match.captured(5);
    const double value = (hours * 60 + minutes) * 60 + seconds.toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return match.captured(1) == QStringLiteral("-") ? -value : value;
}

QString time_text(double seconds)
{
    const double milliseconds = std::nearbyint(seconds * 1000);
    const double whole_seconds = std::floor(milliseconds / 1000);
    const double fraction = milliseconds - whole_seconds * 1000;
    const double hours = std::floor(whole_seconds / 3600);
    const double minutes = std::floor((whole_seconds - hours * 3600) / 60);
    const double rest = whole_seconds - hours * 3600 - minutes * 60;
    const QString tail = QStringLiteral("%1.%2")
                             .arg(fixed_text(rest, 0).rightJustified(2, QLatin1Char('0')))
                             .arg(fixed_text(fraction, 0).rightJustified(3, QLatin1Char('0')));
    if (hours > 0) {
        return QStringLiteral("%1:%2:%3")
            .arg(fixed_text(hours, 0),
                 fixed_text(minutes, 0).rightJustified(2, QLatin1Char('0')),
                 tail);
    }
    return QStringLiteral("%1:%2").arg(fixed_text(minutes, 0), tail);
}
