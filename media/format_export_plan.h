#pragma once

#include "media/ffmpeg_plan.h"
#include "media/fill_mode.h"
#include "media/trim_range.h"

#include <QList>
#include <QString>
#include <QStringList>

class RunOutputs;

// One aspect-ratio preset: the letterbox size of its video and of its thumbnail, the label
// its messages show, the suffix of its file names and the text of its button.
struct FormatPreset
{
    QString format_name;
    int width = 0;
    int height = 0;
    QString label;
    QString suffix;
    int thumbnail_width = 0;
    int thumbnail_height = 0;
    QString button;
};

// The presets in the order of their buttons.
inline const QList<FormatPreset> formats = {
    {QStringLiteral("16x9"),
     1920,
     1080,
     QStringLiteral("1920x1080"),
     QStringLiteral("youtube_16x9"),
     1280,
     720,
     QStringLiteral("Export 16:9 YouTube")},
    {QStringLiteral("9x16"),
     1080,
     1920,
     QStringLiteral("1080x1920"),
     QStringLiteral("shorts_reels_9x16"),
     1080,
     1920,
     QStringLiteral("Export 9:16 Shorts/Reels")},
    {QStringLiteral("1x1"),
     1080,
     1080,
     QStringLiteral("1080x1080"),
     QStringLiteral("feed_1x1"),
     1080,
     1080,
     QStringLiteral("Export 1:1 Feed")},
    {QStringLiteral("4x5"),
     1080,
     1350,
     QStringLiteral("1080x1350"),
     QStringLiteral("feed_4x5"),
     1080,
     1350,
     QStringLiteral("Export 4:5 Feed portrait")},
};

// The preset of `format_name`, or nullptr for an unknown name.
const FormatPreset *format_preset(const QString &format_name);

// FFmpeg's arguments (after "-y") that re-encode `video` into `preset` as H.264 and AAC,
// the picture filling the frame as `fill` says, picture and sound cut to `trim`.
QStringList video_arguments(const QString &video,
                            const FormatPreset &preset,
                            const QString &output,
                            FillMode fill = DEFAULT_FILL_MODE,
                            const TrimRange &trim = {});
// FFmpeg's arguments (after "-y") that write one JPEG frame of `picture` at the thumbnail size.
QStringList thumbnail_arguments(const QString &picture,
                                const FormatPreset &preset,
                                const QString &output,
                                FillMode fill = DEFAULT_FILL_MODE);

// The video's step and the thumbnail's step of one export, written to `output` and each
// failing with `what`; the video keeps `trim` of the clip and, when the range has an end,
// expects that length.
FfmpegStep format_video_step(const FormatPreset &preset,
                             const QString &video,
                             const QString &output,
                             FillMode fill,
                             const TrimRange &trim = {});
FfmpegStep format_thumbnail_step(const FormatPreset &preset,
                                 const QString &thumbnail,
                                 const QString &output,
                                 FillMode fill);

// The export of `video` (and of `thumbnail`, unless it is empty) into `folder`, named after
// the video's stem and the preset: "{stem}_{suffix}.mp4" and "{stem}_{suffix}_thumbnail.jpg",
// or under the first free number (see export_file_names) when those would write over a file
// of `outputs`' run, which claims them: one stage with the video, then one with the
// thumbnail. Video and thumbnail fill their frames as `fill` says; the video keeps `trim` of
// the clip, the thumbnail is made from its picture as ever; either failing is told as
// FFMPEG_RUN_FAILED.
FfmpegPlan plan_format_export(const FormatPreset &preset,
                              const QString &video,
                              const QString &thumbnail,
                              const QString &folder,
                              FillMode fill,
                              RunOutputs &outputs,
                              const TrimRange &trim = {});
// The same as a run of its own, whose inputs are `video` and `thumbnail`.
FfmpegPlan plan_format_export(const FormatPreset &preset,
                              const QString &video,
                              const QString &thumbnail,
                              const QString &folder,
                              FillMode fill = DEFAULT_FILL_MODE,
                              const TrimRange &trim = {});

// One video file a plan of exports makes, with the preset it is made for.
struct PlannedVideo
{
    QString output;
    const FormatPreset *preset = nullptr;
};

// The videos `plan` makes: each step's MP4, with `preset` when one is given (one preset's
// export), else the preset its step's part names (all formats).
QList<PlannedVideo> planned_videos(const FfmpegPlan &plan, const FormatPreset *preset = nullptr);
