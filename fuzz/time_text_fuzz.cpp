#include "fuzz/fuzz_input.h"
#include "media/plans/trim_range.h"
#include "media/plans/whole_frames.h"
#include "media/texts/time_text.h"

#include <cmath>

namespace {

// A range on whole frames keeps at least one and never ends after its End; its cut is one
// FFmpeg reads as a cut.
void check_whole_frames(const TrimRange &typed, double frame_rate)
{
    const auto kept = whole_frames_of(typed, frame_rate);
    if (const auto *failure = std::get_if<QString>(&kept)) {
        FUZZ_ASSERT(!failure->isEmpty() && typed.end);
        return;
    }
    const TrimRange &range = std::get<TrimRange>(kept);
    // A time a thousandth of a frame short of a frame's start names that frame.
    const double slack = frame_rate > 0 ? 1e-3 / frame_rate : 0;
    FUZZ_ASSERT(range.start <= typed.start + slack && range.start >= 0);
    FUZZ_ASSERT(!range.end || (*range.end > range.start && *range.end <= *typed.end + slack));
    const QStringList cut = trim_input_arguments(range, QStringLiteral("/v/clip.mp4"));
    const qsizetype at = cut.indexOf(QStringLiteral("-t"));
    FUZZ_ASSERT(at < 0 || cut.value(at + 1).toDouble() >= SHORTEST_CUT_SECONDS);
}

} // namespace

// Whatever is typed, a time read is finite, its own text reads back within half a millisecond,
// and a range of two typed times is either refused with a message or in order, and on whole
// frames of a rate the first byte gives (0 to 60 frames a second, 0: not known) as above.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = utf8_text(data, size);
    const std::optional<double> value = parse_time_text(text);
    if (value) {
        FUZZ_ASSERT(std::isfinite(*value));
        if (*value >= 0 && *value < 1e12) {
            const std::optional<double> back = parse_time_text(time_text(*value));
            FUZZ_ASSERT(back && std::abs(*back - *value) <= 0.0005 + *value * 1e-15);
        }
    }
    const qsizetype cut = text.indexOf(QLatin1Char('|'));
    const auto range =
        read_trim_range(text.left(cut), cut < 0 ? QString() : text.mid(cut + 1), 100);
    if (const auto *trim = std::get_if<TrimRange>(&range)) {
        FUZZ_ASSERT(trim->start >= 0 && trim->start < 100);
        FUZZ_ASSERT(!trim->end || (*trim->end > trim->start && *trim->end <= 100.01));
        check_whole_frames(*trim, size > 0 ? data[0] % 121 / 2.0 : 0);
    } else {
        FUZZ_ASSERT(!std::get<QString>(range).isEmpty());
    }
    return 0;
}
