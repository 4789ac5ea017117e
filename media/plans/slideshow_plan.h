#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/plans/overlays.h"
#include "media/plans/slideshow_look.h"
#include "media/plans/slideshow_timing.h"
#include "media/presets/fill_mode.h"
#include "media/reading/heif_decoding.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// `total` seconds with one decimal and "p" for the point: 28.0 gives "28p0", 9.96 "10p0".
QString duration_label(double total);

// "Tavimo_slideshow_{label}s_{language}_{stamp}.mp4" for the 16:9 frame, as it has always
// been named; "Tavimo_slideshow_{label}s_{language}_{format}_{stamp}.mp4" for the others
// ("…_EN_9x16_…").
QString slideshow_file_name(const QString &label,
                            const QString &language,
                            const QString &stamp,
                            const FormatPreset &format = formats.first());

// The time stamp of a slideshow's name, "yyyyMMdd_HHmmss", written in the C locale.
QString slideshow_stamp(const QDateTime &when);

// The arguments after "-y" that turn `picture` into one PNG `prepared` of the frame of
// `look` (1920×1080 by default), the picture filling the frame as `fill` says (letterboxed
// by default), or, for a pan, covering it with the overhang it glides across
// (pan_picture_filter), after `colour_filter` when there is one (a decoded HEIF picture's
// primaries made BT.709), a transparent picture put onto the fill.
QStringList picture_run_arguments(const QString &picture,
                                  const QString &prepared,
                                  FillMode fill = DEFAULT_FILL_MODE,
                                  const QString &colour_filter = {},
                                  Transparency transparency = Transparency::Opaque,
                                  const SlideshowLook &look = {});

// The texts a picture that could not be prepared is told with, named by its file.
PictureFailure picture_failure(const QString &picture);

// The step that prepares `picture`, entry `index` of `decoded`, as the PNG `prepared` for
// the frame and motion of `look`: it reads what `decoded` says (a HEIF picture's decoded copy,
// its primaries made BT.709), and is named by the picture when it fails.
FfmpegStep picture_step(const QString &picture,
                        const DecodedPictures &decoded,
                        qsizetype index,
                        const QString &prepared,
                        FillMode fill,
                        const SlideshowLook &look = {});

// The music of a slideshow: the trimmed `audio_text` when something exists there (a dangling
// link counts as nothing), else none.
std::optional<QString> slideshow_music(const QString &audio_text);

// Every run of one slideshow: the list of its segments written into `work_folder` first,
// naming them as they will be encoded there; when there are HEIF pictures, a stage that
// decodes those there (plan_heif_decoding); a stage that prepares the pictures side by side,
// one step a picture in slideshow order; for even loudness (`loudness` LUFS) a print-only step
// that measures the music; then each picture's segment, with the crossfade and motion `look`
// gives it (hard cuts of still pictures have neither), and the music, encoded side by side;
// then the join of both by stream copy (slideshow_segments.h). Everything is made in the
// frame of `look`'s format. With `slots`, the encodes that
// run side by side, neighbouring pictures share a segment (picture_groups); without, each
// picture has its own. The logo of `overlays` goes over every frame, a HEIC or AVIF one
// prepared in `work_folder` first (logo_preparation).
FfmpegPlan plan_slideshow(const QStringList &pictures,
                          const SlideshowTiming &timing,
                          const std::optional<QString> &music,
                          const QString &work_folder,
                          const QString &output,
                          FillMode fill = DEFAULT_FILL_MODE,
                          std::optional<double> loudness = std::nullopt,
                          const SlideshowLook &look = {},
                          std::optional<int> slots = std::nullopt,
                          const Overlays &overlays = {});

// The command line's brief failure of the slideshow's encode, join or a full disk.
inline const QString SLIDESHOW_NOT_MADE = QStringLiteral("The slideshow could not be made");

// What the user is told when `picture` could not be prepared: its name, without the folder.
QString picture_failure_text(const QString &picture);

// The message of a finished slideshow.
QString slideshow_ready_text(int count, double total, const QString &output);
