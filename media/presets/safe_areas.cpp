#include "media/presets/safe_areas.h"

// Provisional figures until the table of the platforms' own UI is written: on 9:16 the
// caption, name and buttons cover the bottom fifth and a column on the right.
const QString SAFE_AREAS_CHECKED = QStringLiteral("provisional");

SafeArea safe_area(const FormatPreset &preset)
{
    if (preset.format_name == u"9x16")
        return {.left = 60, .top = 220, .right = 180, .bottom = 440};
    if (preset.format_name == u"4x5")
        return {.left = 54, .top = 68, .right = 54, .bottom = 200};
    if (preset.format_name == u"1x1")
        return {.left = 54, .top = 54, .right = 54, .bottom = 120};
    return {.left = 96, .top = 54, .right = 96, .bottom = 108};
}
