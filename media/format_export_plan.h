#pragma once

#include "media/ffmpeg_plan.h"
#include "media/fill_mode.h"
#include "media/trim_range.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// The runs of one export: the video, then the thumbnail when a picture is given.
struct FormatExportPlan
{
    FfmpegStep video;
    FfmpegStep thumbnail; // without an output when there is no thumbnail
};

// The export of `video` (and of `thumbnail`, unless it is empty) into `folder`, named after
// the video's stem and the preset: "{stem}_{suffix}.mp4" and "{stem}_{suffix}_thumbnail.jpg".
// Video and thumbnail fill their frames as `fill` says; the video keeps `trim` of the clip,
// the thumbnail is made from its picture as ever.
FormatExportPlan plan_format_export(const FormatPreset &preset,
                                    const QString &video,
                                    const QString &thumbnail,
                                    const QString &folder,
                                    FillMode fill = DEFAULT_FILL_MODE,
                                    const TrimRange &trim = {});
