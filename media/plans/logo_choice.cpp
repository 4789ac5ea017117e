#include "media/plans/logo_choice.h"

#include "media/texts/number_text.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

const std::array<std::pair<LogoCorner, QString>, 4> CORNER_KEYS{{
    {LogoCorner::TopLeft, QStringLiteral("top-left")},
    {LogoCorner::TopRight, QStringLiteral("top-right")},
    {LogoCorner::BottomLeft, QStringLiteral("bottom-left")},
    {LogoCorner::BottomRight, QStringLiteral("bottom-right")},
}};

bool within(double value, double low, double high)
{
    return value >= low && value <= high;
}

} // namespace

QString logo_corner_key(LogoCorner corner)
{
    for (const auto &[known, key] : CORNER_KEYS) {
        if (known == corner)
            return key;
    }
    return {};
}

std::optional<LogoCorner> logo_corner_keyed(const QString &key)
{
    for (const auto &[corner, known] : CORNER_KEYS) {
        if (known == key)
            return corner;
    }
    return std::nullopt;
}

QString logo_corner_keys()
{
    QStringList keys;
    for (const auto &entry : CORNER_KEYS)
        keys << entry.second;
    return keys.join(QStringLiteral(", "));
}

std::optional<QString> logo_choice_failure(const LogoChoice &choice)
{
    if (!within(choice.size_percent, MIN_LOGO_SIZE, MAX_LOGO_SIZE)) {
        return QStringLiteral("The logo's size must be from %1 to %2 percent of the frame.")
            .arg(fixed_text(MIN_LOGO_SIZE, 0), fixed_text(MAX_LOGO_SIZE, 0));
    }
    if (!within(choice.opacity_percent, MIN_LOGO_OPACITY, MAX_LOGO_OPACITY)) {
        return QStringLiteral("The logo's opacity must be from %1 to %2 percent.")
            .arg(fixed_text(MIN_LOGO_OPACITY, 0), fixed_text(MAX_LOGO_OPACITY, 0));
    }
    return std::nullopt;
}
