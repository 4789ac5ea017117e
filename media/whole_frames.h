#pragma once

#include "media/trim_range.h"

#include <QString>

#include <variant>

// Where an export of a clip of `frame_rate` frames a second ends for an End at `end`: at the
// start of the frame shown there, so that the frame shown at End is the first one left out
// and the sound stops where the last frame kept ends. An End on a frame's start stays; `end`
// itself when the rate is not known (0).
double end_on_frame(double end, double frame_rate);

// `range`, as typed for a clip of `frame_rate` frames a second, as an export keeps it: whole
// frames, from the frame shown at its Start (on_frame_grid) up to the frame shown at its End,
// picture and sound cut at the same two frame starts. Or the message that says it keeps no
// frame (its Start and End show the same one), naming the shortest range: one frame, or
// SHORTEST_CUT_SECONDS when the rate is not known.
std::variant<TrimRange, QString> whole_frames_of(const TrimRange &range, double frame_rate);
