#pragma once

#include "media/presets/format_presets.h"

#include <QString>

// Where the platforms' own buttons and texts cover a preset's video: insets in pixels of the
// preset's frame from each edge. Inside them a logo or a subtitle stays visible.
struct SafeArea
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The day the figures of the safe-area table were last compared with what the platforms
// publish.
extern const QString SAFE_AREAS_CHECKED;

// The safe area of `preset`: the largest inset any platform of the preset covers on each edge.
SafeArea safe_area(const FormatPreset &preset);
