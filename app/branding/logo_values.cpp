#include "app/branding/logo_values.h"

#include "media/plans/logo_choice.h"

#include <algorithm>

void observe_logo(LogoValues &values, const std::function<void()> &changed)
{
    const auto follow = [changed](const QString &) { changed(); };
    values.path.observe(follow);
    values.corner_key.observe(follow);
    values.size.observe(follow);
    values.opacity.observe(follow);
}

std::optional<LogoChoice> chosen_logo(const LogoValues &values)
{
    const QString path = values.path.get().trimmed();
    if (path.isEmpty())
        return std::nullopt;
    LogoChoice logo{.path = path, .corner = values.corner.get()};
    logo.size_percent =
        std::clamp(values.size.get().value_or(logo.size_percent), MIN_LOGO_SIZE, MAX_LOGO_SIZE);
    logo.opacity_percent = std::clamp(
        values.opacity.get().value_or(logo.opacity_percent), MIN_LOGO_OPACITY, MAX_LOGO_OPACITY);
    return logo;
}
