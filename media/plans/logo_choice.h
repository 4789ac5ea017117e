#pragma once

#include "media/plans/overlays.h"

#include <QString>

#include <optional>

// The limits of a logo's choices, shared by the window's boxes and the command line.
inline constexpr double MIN_LOGO_SIZE = 1;
inline constexpr double MAX_LOGO_SIZE = 50;
inline constexpr double MIN_LOGO_OPACITY = 1;
inline constexpr double MAX_LOGO_OPACITY = 100;

// The corner's key, as the command line and the settings write it: "top-left",
// "top-right", "bottom-left" or "bottom-right".
QString logo_corner_key(LogoCorner corner);
std::optional<LogoCorner> logo_corner_keyed(const QString &key);
// The keys in the order of the corners, for messages: "top-left, top-right, …".
QString logo_corner_keys();

// What is wrong with the size and opacity of `choice`, or nothing when both are in their
// limits.
std::optional<QString> logo_choice_failure(const LogoChoice &choice);
