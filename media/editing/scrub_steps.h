#pragma once

// The export's and the slideshow's scrubbers count milliseconds. These move them by whole
// frames of a clip of `frame_rate` frames a second, as frame_shown_at counts them; a rate that
// is not known (0) steps by frames of UNKNOWN_RATE_STEPS a second.
inline constexpr double UNKNOWN_RATE_STEPS = 30;

// The first millisecond of the frame `frames` after (before, when negative) the one shown at
// `ms`, kept within [0, last_ms]. 0 frames gives the first millisecond of the frame shown.
int frame_step_ms(int ms, int frames, double frame_rate, int last_ms);

// The End, in seconds, that keeps the frame shown at `ms` as an export's last: the
// millisecond at or just before the next frame begins. `ms` itself when the rate is not known.
double end_after_frame(int ms, double frame_rate);

// Where the scrubber shows the last frame a range that ends at `end` seconds keeps: the first
// millisecond of the last frame that begins before `end`. `end` itself when the rate is not
// known.
int last_frame_ms(double end, double frame_rate);
