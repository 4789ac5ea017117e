#pragma once

#include "app/blocks/bound_value.h"
#include "app/blocks/typed_value.h"
#include "media/plans/overlays.h"

#include <QString>

#include <functional>
#include <optional>

// The bound values of the logo put on every export and slideshow, shared with the rest of the
// window.
struct LogoValues
{
    // "" for no logo.
    TextValue &path;
    // The corner's key (logo_corner_key): "bottom-right" …, the view of `corner`.
    TextValue &corner_key;
    const TypedValue<LogoCorner> &corner;
    // Percent of the frame's shorter side, and the logo's opacity in percent.
    RealValue &size;
    RealValue &opacity;
};

// Calls `changed` on every change of the logo's choices.
void observe_logo(LogoValues &values, const std::function<void()> &changed);

// The logo the window's choices ask for, as a request takes it: none without a file. A size or
// opacity that is no number is taken as its default, one outside its limits as the nearest
// limit; the run checks the file.
std::optional<LogoChoice> chosen_logo(const LogoValues &values);
