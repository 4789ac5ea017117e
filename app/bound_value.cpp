#include "app/bound_value.h"

#include "app/number_text.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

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

RealValue::RealValue(double initial)
{
    set(initial);
}

void RealValue::set(double value)
{
    m_text.set(real_text(value));
}
