#include "fuzz/fuzz_input.h"
#include "media/time_text.h"
#include "media/trim_range.h"

#include <cmath>

// Whatever is typed, a time read is finite, its own text reads back within half a millisecond,
// and a range of two typed times is either refused with a message or in order.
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
    } else {
        FUZZ_ASSERT(!std::get<QString>(range).isEmpty());
    }
    return 0;
}
