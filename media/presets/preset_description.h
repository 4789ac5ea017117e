#pragma once

#include "media/plans/format_export_plan.h"

#include <QString>

// What an export of `preset` gives, for its button's tooltip and accessible description: its
// size, that it keeps the clip's frame rate, and a line for each platform's limits.
QString preset_description(const FormatPreset &preset);

// The same for "Export all formats": every preset's size, in the order of the buttons.
QString all_formats_description();
