#pragma once

#include "media/plans/trim_range.h"

#include <QString>

#include <variant>

// Where an export of a clip of `frame_rate` frames a second ends for an End at `end`: at the
// start of the frame shown there, so that the frame shown at End is the first one left out
// and the sound stops where the last frame kept ends. An End on a frame's start stays; `end`
// itself when the rate is not known (0).
double end_on_frame(double end, double frame_rate);

// `range`, as typed for a clip of `frame_rate` frames a second, as an export keeps it: its
// Start as typed (the export begins with the frame shown there, found from the frames' own
// times) and its End moved to the start of the frame shown there, so that picture and sound
// end at the same frame start. Or the message that says it keeps no
// frame (its Start and End show the same one), naming the shortest range: one frame, or
// SHORTEST_CUT_SECONDS when the rate is not known.
std::variant<TrimRange, QString> whole_frames_of(const TrimRange &range, double frame_rate);

// `range` as its length is counted before the frames' own times are read: from the start of
// the frame shown at its Start on the grid of `frame_rate` (the Start itself when it is not
// known), so that an End set to fit a limit leaves the frame that straddles the Start in.
TrimRange counted_range(const TrimRange &range, double frame_rate);
