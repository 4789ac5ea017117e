#pragma once

#include "cli/command_options.h"
#include "media/plans/slideshow_look.h"
#include "media/plans/slideshow_timing.h"

#include <QString>

#include <variant>

// `--transition none|crossfade`, `--transition-seconds S` and `--motion none|zoom|pan` of the
// slideshow command.
void add_look_options(CommandOptions &options);

// The look asked for, for pictures of `timing`, or the text that says why it cannot be used.
std::variant<SlideshowLook, QString> look_from(const CommandOptions &options,
                                               const SlideshowTiming &timing);
