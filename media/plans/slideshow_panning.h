#pragma once

#include "media/plans/slideshow_timing.h"
#include "media/presets/fill_mode.h"

#include <QString>

// The slow pan of a slideshow. A picture is prepared covering the frame and keeps what goes
// past it, so the frame can glide across that overhang while the picture shows.

// The least overhang along each side: a picture of the frame's own shape is enlarged by this
// part of its size and glides from one corner towards the other.
inline constexpr double PAN_LEAST = 0.08;
// The most a pan travels along a side, as a part of the frame: a panorama keeps this much
// past the frame around its centre, the rest cut off as crop to fill cuts it, so the glide
// stays slow and its frames small.
inline constexpr double PAN_MOST = 0.5;

// The "-vf" filter that makes a picture into a prepared picture for a pan in a frame of
// `width` × `height` (both even), whatever the fill mode: its pixels made square, scaled to
// cover the frame enlarged by PAN_LEAST along its longer overhang (a picture wider than the
// frame's shape is as high as the frame, a taller one as wide), what goes past the frame by
// more than PAN_MOST cut around the centre, both sides even. A Transparent picture is put onto
// black first, as crop to fill puts it.
QString pan_picture_filter(int width, int height, Transparency transparency);

// How far picture `picture` is through its motion at frame `on` of a chain that starts
// `offset` frames into its span, as an expression from 0 to 1 over the span, or from 1 back to
// 0 for odd pictures: the zoom and the pan follow it alike.
QString motion_progress(const SlideshowTimeline &timeline, int picture, qint64 offset);

// The filter that shows the `width` × `height` part of a prepared picture for picture
// `picture` at frame `on` of a chain that starts `offset` frames into its span: the part moves
// from the top-left corner towards the bottom-right over the span for even pictures, back for
// odd ones, along whichever side has an overhang. Evaluated for every frame with sub-pixel
// corners and sampled bilinearly, as the zoom is, so it moves on every frame and never jumps
// by whole pixels.
QString
pan_filter(const SlideshowTimeline &timeline, int picture, qint64 offset, int width, int height);
