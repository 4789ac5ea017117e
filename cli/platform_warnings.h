#pragma once

#include "media/plans/format_export_plan.h"
#include "media/plans/trim_range.h"

#include <QString>

class Console;

// What the command line says, on standard error, of the platforms' limits: warnings only, the
// export runs and its exit status stays the same.

// Before the export of `range` of a clip `clip_seconds` long named `name` as each of
// `presets`: each platform of each preset that takes no video that long, then once the End
// that fits them all, as one End applies to every preset of the run.
void warn_of_length(const QString &name,
                    const QList<const FormatPreset *> &presets,
                    const TrimRange &range,
                    double clip_seconds,
                    Console &console);

// After the export: each limit of a platform of `preset` the finished `video` goes past: the
// length and frame rate of its picture track, its file size.
void warn_of_finished(const QString &video, const FormatPreset &preset, Console &console);
