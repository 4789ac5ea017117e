#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/plans/overlays.h"
#include "media/plans/slideshow_look.h"
#include "media/plans/slideshow_timing.h"
#include "media/presets/fill_mode.h"

#include <QString>
#include <QStringList>

// The frame of a slideshow at one moment, without building the video.

// The frame of the slideshow of `pictures` (`timing`, `look`, `fill` as its build would
// have them) shown at `seconds` (a moment past the end shows the last frame), as a PNG at
// `output`: the pictures that frame holds (one, or two inside a crossfade) are prepared in
// `work_folder` as the build prepares them, then the frame is made by the graph of the
// segment it falls in, so it is the build's own frame before its encode, with the logo of
// `overlays` over it as the build puts it.
FfmpegPlan plan_slideshow_preview(const QStringList &pictures,
                                  const SlideshowTiming &timing,
                                  const SlideshowLook &look,
                                  double seconds,
                                  const QString &work_folder,
                                  const QString &output,
                                  FillMode fill = DEFAULT_FILL_MODE,
                                  const Overlays &overlays = {});
