#pragma once

#include "cli/command_options.h"
#include "media/plans/overlays.h"

#include <QString>

#include <optional>
#include <variant>

// `--logo FILE [--logo-corner CORNER] [--logo-size PERCENT] [--logo-opacity PERCENT]` of the
// export, preview and slideshow commands.
void add_logo_options(CommandOptions &options);

// The logo asked for (none without --logo), or the text that says why it cannot be used.
// Whether the file is a picture is for the run to find out.
std::variant<std::optional<LogoChoice>, QString> logo_from(const CommandOptions &options);
