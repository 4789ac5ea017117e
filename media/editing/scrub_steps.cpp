#include "media/editing/scrub_steps.h"

#include "media/plans/trim_range.h"

#include <algorithm>
#include <cmath>

namespace {

// As frame_shown_at: products like 0.7 × 30 = 20.999… still name their frame.
constexpr double FRAME_TOLERANCE = 1e-3;

double steps_a_second(double frame_rate)
{
    return frame_rate > 0 ? exact_frame_rate(frame_rate) : UNKNOWN_RATE_STEPS;
}

long long frame_at(int ms, double rate)
{
    return static_cast<long long>(std::floor(ms / 1000.0 * rate + FRAME_TOLERANCE));
}

// The first whole millisecond frame_at counts as `frame`.
double first_ms_of(long long frame, double rate)
{
    return std::ceil((static_cast<double>(frame) - FRAME_TOLERANCE) * 1000 / rate);
}

} // namespace

int frame_step_ms(int ms, int frames, double frame_rate, int last_ms)
{
    const double rate = steps_a_second(frame_rate);
    const long long frame = std::max(0LL, frame_at(ms, rate) + frames);
    return static_cast<int>(
        std::clamp(first_ms_of(frame, rate), 0.0, double(std::max(0, last_ms))));
}

double end_after_frame(int ms, double frame_rate)
{
    if (!(frame_rate > 0))
        return ms / 1000.0;
    const double rate = exact_frame_rate(frame_rate);
    const double next_start = static_cast<double>(frame_at(ms, rate) + 1) / rate;
    // Rounded down to the millisecond a time is typed in, so the next frame stays out.
    return std::floor(next_start * 1000 + 1e-6) / 1000;
}

int last_frame_ms(double end, double frame_rate)
{
    if (!(frame_rate > 0))
        return static_cast<int>(std::round(end * 1000));
    const double rate = exact_frame_rate(frame_rate);
    const auto last = static_cast<long long>(std::ceil(end * rate - FRAME_TOLERANCE)) - 1;
    return static_cast<int>(first_ms_of(std::max(0LL, last), rate));
}
