#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/plans/format_export_plan.h"
#include "media/presets/fill_mode.h"

#include <QString>

// Every preset of one video as one job: the reading of the video, once for all presets,
// then one stage of each preset's video, then its thumbnail when a picture is given, in the
// order of `formats`, the same runs and files as that preset's own export, each preset named
// as plan_format_export names it, claimed in `outputs`. No step of that stage reads what
// another writes, so they may run side by side; the progress counts the presets done, and a
// failing step is told by its preset's label and file:
// "The 1080x1350 thumbnail could not be created:\n{file}". A HEIF thumbnail is decoded once,
// before that stage, into `choices.work_folder`. Every video is made as `choices`
// say, with what `overlays` draws, as that preset's own export is.
FfmpegPlan plan_all_formats(const QString &video,
                            const QString &thumbnail,
                            const QString &folder,
                            FillMode fill,
                            RunOutputs &outputs,
                            const ExportChoices &choices = {},
                            const Overlays &overlays = {});
// The same as a run of its own, whose inputs are `video` and `thumbnail`.
FfmpegPlan plan_all_formats(const QString &video,
                            const QString &thumbnail,
                            const QString &folder,
                            FillMode fill = DEFAULT_FILL_MODE,
                            const ExportChoices &choices = {},
                            const Overlays &overlays = {});
