#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/plans/overlays.h"

#include <QList>

// A HEIC or AVIF logo, which FFmpeg cannot read, made into a PNG in the run's own temporary
// folder before anything reads it: decoded by the program's HEIF decoder as slideshow
// pictures are, its primaries made BT.709 and its transparency kept.

// Whether the logo of `overlays` needs the run's temporary folder (a HEIF picture).
bool logo_needs_work_folder(const Overlays &overlays);

struct LogoPreparation
{
    // The stages that decode and prepare the logo, first the decoding's (whose description
    // is one print-only step); none for a logo FFmpeg reads itself.
    QList<FfmpegStage> stages{};
    // `overlays` with the logo read from the prepared PNG.
    Overlays overlays{};
};

// The preparation of the logo of `overlays` into its choice's work folder, for a plan in
// which `earlier_prints` print-only steps come before.
LogoPreparation logo_preparation(const Overlays &overlays, int earlier_prints);
