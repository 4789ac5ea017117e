#include "media/texts/number_text.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>

QString fixed_text(double value, int decimals)
{
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString real_text(double value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) &&
        !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> parse_real(const QString &text)
{
    static const QRegularExpression plain_decimal(
        QStringLiteral("^\\s*([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)\\s*$"));
    const QRegularExpressionMatch match = plain_decimal.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QByteArray number = match.captured(1).toLatin1();
    if (number.startsWith('+'))
        number.remove(0, 1);
    double value = 0;
    const auto result =
        std::from_chars(number.constData(), number.constData() + number.size(), value);
    if (result.ec != std::errc() || result.ptr != number.constData() + number.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString real_conversion_message(const QString &text)
{
    return QStringLiteral("\"%1\" is not a number.").arg(text);
}
