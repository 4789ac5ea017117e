#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/plans/overlays.h"
#include "media/plans/trim_range.h"
#include "media/presets/fill_mode.h"
#include "media/presets/format_presets.h"
#include "media/reading/frame_times.h"
#include "media/reading/heif_decoding.h"
#include "media/reading/source_facts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class RunOutputs;

// FFmpeg's arguments (after "-y") that re-encode `video` into `preset` as H.264 and AAC,
// the picture filling the frame as `fill` says, picture and sound cut to `trim`, its colours
// converted to BT.709 SDR as `source` needs, its sound through `sound_filters` (even loudness)
// when there are any. With `seek` the start is where it says, and the first frame kept is told
// in FFmpeg's messages (first_frame_failure). What `overlays` draws goes over the frame.
QStringList video_arguments(const QString &video,
                            const FormatPreset &preset,
                            const QString &output,
                            FillMode fill = DEFAULT_FILL_MODE,
                            const TrimRange &trim = {},
                            const SourceFacts &source = {},
                            const QStringList &sound_filters = {},
                            const std::optional<FrameSeek> &seek = std::nullopt,
                            const Overlays &overlays = {});
// FFmpeg's arguments (after "-y") that write one JPEG frame of `picture` at the thumbnail size,
// after `colour_filter` when there is one (a decoded HEIF picture's primaries made BT.709),
// a transparent picture put onto the fill.
QStringList thumbnail_arguments(const QString &picture,
                                const FormatPreset &preset,
                                const QString &output,
                                FillMode fill = DEFAULT_FILL_MODE,
                                const QString &colour_filter = {},
                                Transparency transparency = Transparency::Opaque);

// What the user chose for an export's video beyond its preset and fill mode: the part of the
// clip it keeps, and the loudness in LUFS its sound is evened out to, if any.
struct ExportChoices
{
    TrimRange trim{};
    std::optional<double> loudness{};
    // Where a HEIF thumbnail is decoded (export_needs_work_folder); "" when none is.
    QString work_folder{};
};

// What an export reads of its video before it encodes, each a print-only step of a stage of
// its own: the video's description (its colour tags, its size, whether it has sound), then,
// for even loudness, the measurement of the sound of the part the export keeps, then for a
// range with a Start the times of the frames around it. Steps whose arguments are built from
// them find the description first, the measurement second and the frame times last among
// what was printed. A failing step of it is told with `what` and `what_brief`, those of what
// it is read for.
QList<FfmpegStage> plan_video_reading(const QString &video,
                                      const ExportChoices &choices,
                                      const QString &what,
                                      const QString &what_brief);

// The video's step and the thumbnail's step of one export, written to `output`. The video
// keeps `choices.trim` of the clip, from the frame shown at its Start, and, when the range has
// an end, expects that length; its arguments are built from what the reading of the video with
// the same `choices` printed, and it fails when its first frame is not the one at the Start.
// What `overlays` draws goes over its picture, subtitles from the script the plan writes.
FfmpegStep format_video_step(const FormatPreset &preset,
                             const QString &video,
                             const QString &output,
                             FillMode fill,
                             const ExportChoices &choices = {},
                             const Overlays &overlays = {});
// `decoded` is the thumbnail's decoding (thumbnail_decoding), or none for a picture FFmpeg
// reads itself.
FfmpegStep format_thumbnail_step(const FormatPreset &preset,
                                 const QString &thumbnail,
                                 const QString &output,
                                 FillMode fill,
                                 const DecodedPictures &decoded = {});

// Whether an export with `thumbnail` needs a temporary folder: a HEIF picture is decoded
// into one before its thumbnails are made.
bool export_needs_work_folder(const QString &thumbnail);

// The decoding of a HEIF `thumbnail` into `work_folder` for a plan with `earlier_prints`
// print-only steps before it; none for any other picture or for no thumbnail.
DecodedPictures
thumbnail_decoding(const QString &thumbnail, const QString &work_folder, int earlier_prints);

// The export of `video` (and of `thumbnail`, unless it is empty) into `folder`, named after
// the video's stem and the preset: "{stem}_{suffix}.mp4" and "{stem}_{suffix}_thumbnail.jpg",
// or under the first free number (see export_file_names) when those would write over a file
// of `outputs`' run, which claims them: the reading of the video, one stage with the video,
// then one with the thumbnail. Video and thumbnail fill their frames as `fill` says; the video
// is made as `choices` say, the thumbnail from its picture as ever; either failing is told as
// FFMPEG_RUN_FAILED. A HEIF thumbnail is decoded into `choices.work_folder` in a stage before
// its own. Subtitles among `overlays` are burned into the video (never the thumbnail), their
// cues moved with the trim, from a script the plan writes into their work folder first.
FfmpegPlan plan_format_export(const FormatPreset &preset,
                              const QString &video,
                              const QString &thumbnail,
                              const QString &folder,
                              FillMode fill,
                              RunOutputs &outputs,
                              const ExportChoices &choices = {},
                              const Overlays &overlays = {});
// The same as a run of its own, whose inputs are `video` and `thumbnail`.
FfmpegPlan plan_format_export(const FormatPreset &preset,
                              const QString &video,
                              const QString &thumbnail,
                              const QString &folder,
                              FillMode fill = DEFAULT_FILL_MODE,
                              const ExportChoices &choices = {},
                              const Overlays &overlays = {});

// One video file a plan of exports makes, with the preset it is made for.
struct PlannedVideo
{
    QString output;
    const FormatPreset *preset = nullptr;
};

// The videos `plan` makes: each step's MP4, with `preset` when one is given (one preset's
// export), else the preset its step's part names (all formats).
QList<PlannedVideo> planned_videos(const FfmpegPlan &plan, const FormatPreset *preset = nullptr);
