#pragma once

#include <QString>

// The slideshow's frame rate. Every picture shows for at least one frame.
inline constexpr int SLIDESHOW_FRAME_RATE = 30;

// The slideshow's cut ("-t") for `total` seconds: the whole number of frames nearest to
// `total`, as seconds with six decimals rounded down, so the cut falls before the next frame
// would start and the music never runs past the last picture. 7.77 s gives 233 frames and
// "7.766666"; 8 s gives "8.000000". `total` is finite, at least one frame and at most
// 9e12 seconds, far beyond what the timing rule lets through (see slideshow_timing.h).
QString frame_grid_cut_text(double total);
