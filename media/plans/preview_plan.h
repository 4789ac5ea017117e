#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/overlays.h"
#include "media/presets/fill_mode.h"
#include "media/reading/source_facts.h"

#include <QString>

#include <optional>

// A still of what an export will look like, as one PNG (or JPEG) run of FFmpeg.

// The kinds of picture a preview is written as, by the ending of its file's name in any case:
// ".png" a PNG, ".jpg" or ".jpeg" a JPEG; nothing for any other ending.
enum class PreviewFormat { Png, Jpeg };
std::optional<PreviewFormat> preview_format_of(const QString &path);
// The endings preview_format_of takes, for messages.
inline const QString PREVIEW_ENDINGS = QStringLiteral(".png, .jpg or .jpeg");

// The frame of `video` shown at `seconds` (as an export trimmed to start there begins: the
// frames' times around it are read first, `frame_rate` guesses them when they cannot be), through
// the export's own filter for a source of `picture` (as media_facts reads it), at the preset's
// full size, written to `output` as the kind its ending names (a PNG for any other); it fails
// when the frame kept is not that one. What `overlays` draws goes over it as over the export:
// the subtitles' cues shown at `seconds`, from a script the plan writes into their work folder.
FfmpegPlan plan_video_preview(const FormatPreset &preset,
                              const QString &video,
                              double seconds,
                              const QString &output,
                              FillMode fill = DEFAULT_FILL_MODE,
                              const PictureFacts &picture = {},
                              double frame_rate = 0,
                              const Overlays &overlays = {});

// The thumbnail the export of `preset` makes from `picture`, through the thumbnail's own
// filter, at the thumbnail's size, written to `output` as a PNG; a HEIF picture is first
// decoded into `work_folder` and its colours converted, as the export's thumbnail does.
FfmpegPlan plan_thumbnail_preview(const FormatPreset &preset,
                                  const QString &picture,
                                  const QString &work_folder,
                                  const QString &output,
                                  FillMode fill = DEFAULT_FILL_MODE);
