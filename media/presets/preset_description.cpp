#include "media/presets/preset_description.h"

#include "media/presets/platform_limits.h"

#include <QStringList>

namespace {

QString size_text(int width, int height)
{
    return QStringLiteral("%1\u00d7%2").arg(width).arg(height);
}

} // namespace

QString preset_description(const FormatPreset &preset)
{
    QStringList lines{QStringLiteral("%1, at the clip's own frame rate.")
                          .arg(size_text(preset.width, preset.height))};
    for (const PlatformLimit &limit : platform_limits(preset))
        lines << limit_text(limit) + QLatin1Char('.');
    return lines.join(QLatin1Char('\n'));
}

QString all_formats_description()
{
    QStringList sizes;
    for (const FormatPreset &preset : formats)
        sizes << size_text(preset.width, preset.height);
    return QStringLiteral("Every format, each with its own file: %1.")
        .arg(sizes.join(QStringLiteral(", ")));
}
