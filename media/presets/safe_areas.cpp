#include "media/presets/safe_areas.h"

const QString SAFE_AREAS_CHECKED = QStringLiteral("2027-01-03");

namespace {

struct PresetSafeArea
{
    QString format_name;
    SafeArea area;
};

// For each preset the largest inset any of its platforms publishes on each edge, in pixels
// of the preset's own frame, made even so a logo's corner never falls between two chroma
// samples. Where the figures come from: docs/DECISIONS.md, "Logo and safe areas".
const PresetSafeArea SAFE_AREA_TABLE[] = {
    // A widescreen video in its own player: the HD title-safe margin on every edge, twice
    // that at the bottom, where the player's progress bar and buttons show.
    {QStringLiteral("16x9"), {.left = 96, .top = 54, .right = 96, .bottom = 108}},
    // Reels, TikTok and Shorts: the status and tabs band at the top, the right-hand column of
    // buttons, the caption, name and sound band at the bottom.
    {QStringLiteral("9x16"), {.left = 66, .top = 270, .right = 184, .bottom = 672}},
    // Nothing covers a square feed post; the feed's own margin for text, its rounded corners
    // and the screen's edge.
    {QStringLiteral("1x1"), {.left = 64, .top = 64, .right = 64, .bottom = 64}},
    // The profile grid shows the portrait post cut to a square: its top and bottom bands; the
    // feed's margin at the sides.
    {QStringLiteral("4x5"), {.left = 64, .top = 136, .right = 64, .bottom = 136}},
};

} // namespace

SafeArea safe_area(const FormatPreset &preset)
{
    for (const PresetSafeArea &entry : SAFE_AREA_TABLE) {
        if (entry.format_name == preset.format_name)
            return entry.area;
    }
    return {};
}
