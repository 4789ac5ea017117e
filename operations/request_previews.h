#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "operations/requests.h"

#include <QString>

#include <functional>
#include <variant>

// The plan that writes a preview picture to `output`, preparing what it needs in
// `work_folder`: what a preview request becomes, the same for the window's background
// renders and the command line's preview.
using PreviewPlan = std::function<FfmpegPlan(const QString &work_folder, const QString &output)>;

// The still of `request`, through the export's own filter for the source its facts describe
// (none known: as for an SDR source), from the frame the export would start with there, with
// the cues its subtitles show at that moment burned in as the export burns them (read now,
// whole), the logo over it as the export puts it; or why the subtitles cannot be read:
// "{file}:{line}: {reason}" for a broken line, or the logo (read_logo).
std::variant<PreviewPlan, QString> preview_plan(const PreviewRequest &request);
PreviewPlan preview_plan(const ThumbnailPreviewRequest &request);
// The frame of `request` with its logo over it as the slideshow puts it, or why the logo
// cannot be used (read_logo).
std::variant<PreviewPlan, QString> preview_plan(const SlideshowPreviewRequest &request);
