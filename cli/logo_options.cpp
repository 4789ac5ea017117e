#include "cli/logo_options.h"

#include "media/plans/logo_choice.h"
#include "media/texts/number_text.h"

#include <QStringList>

namespace {

const QString LOGO = QStringLiteral("logo");
const QString CORNER = QStringLiteral("logo-corner");
const QString SIZE = QStringLiteral("logo-size");
const QString OPACITY = QStringLiteral("logo-opacity");

// The percentage of `name`, `fallback` when it is not given; nothing when it is no number.
std::optional<double>
percent_from(const CommandOptions &options, const QString &name, double fallback)
{
    return options.is_set(name) ? parse_real(options.value(name)) : fallback;
}

} // namespace

void add_logo_options(CommandOptions &options)
{
    const LogoChoice defaults;
    options.add(LOGO,
                QStringLiteral("A picture put over the video (PNG with transparency, JPEG, WebP, "
                               "HEIC or AVIF), inside the platforms' safe area."),
                QStringLiteral("FILE"));
    options.add(CORNER,
                QStringLiteral("The logo's corner: %1 (default %2).")
                    .arg(logo_corner_keys(), logo_corner_key(defaults.corner)),
                QStringLiteral("CORNER"));
    options.add(SIZE,
                QStringLiteral("The logo's width in percent of the frame's shorter side, from %1 "
                               "to %2 (default %3).")
                    .arg(fixed_text(MIN_LOGO_SIZE, 0),
                         fixed_text(MAX_LOGO_SIZE, 0),
                         fixed_text(defaults.size_percent, 0)),
                QStringLiteral("PERCENT"));
    options.add(OPACITY,
                QStringLiteral("The logo's opacity in percent, from %1 to %2 (default %3).")
                    .arg(fixed_text(MIN_LOGO_OPACITY, 0),
                         fixed_text(MAX_LOGO_OPACITY, 0),
                         fixed_text(defaults.opacity_percent, 0)),
                QStringLiteral("PERCENT"));
}

std::variant<std::optional<LogoChoice>, QString> logo_from(const CommandOptions &options)
{
    if (!options.is_set(LOGO)) {
        for (const QString &name : {CORNER, SIZE, OPACITY}) {
            if (options.is_set(name))
                return QStringLiteral("--%1 needs --logo FILE.").arg(name);
        }
        return std::optional<LogoChoice>();
    }
    LogoChoice logo{.path = options.value(LOGO)};
    if (logo.path.isEmpty())
        return QStringLiteral("Give the logo's file: --logo FILE.");
    const QString corner = options.value_or(CORNER, logo_corner_key(logo.corner));
    const std::optional<LogoCorner> keyed = logo_corner_keyed(corner.toLower());
    if (!keyed)
        return QStringLiteral("Unknown corner \"%1\": use one of %2.")
            .arg(corner, logo_corner_keys());
    logo.corner = *keyed;
    const std::optional<double> size = percent_from(options, SIZE, logo.size_percent);
    if (!size)
        return real_conversion_message(options.value(SIZE));
    const std::optional<double> opacity = percent_from(options, OPACITY, logo.opacity_percent);
    if (!opacity)
        return real_conversion_message(options.value(OPACITY));
    logo.size_percent = *size;
    logo.opacity_percent = *opacity;
    if (const std::optional<QString> failure = logo_choice_failure(logo))
        return *failure;
    return std::optional(logo);
}
