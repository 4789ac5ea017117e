#include "fuzz/fuzz_input.h"
#include "media/reading/media_facts.h"
#include "media/reading/picture_listing.h"

#include <cmath>

// Whatever FFmpeg lists, a span is read without a crash and begins no later than it ends, and
// the clip's length a listed picture gives is never negative nor endless. The bytes up to the first
// "|" stand for its messages, the rest for its listing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype cut = bytes.indexOf('|');
    const QByteArrayView listing = cut < 0 ? bytes : bytes.sliced(cut + 1);
    const std::optional<PictureSpan> span = picture_span(listing);
    if (span) {
        FUZZ_ASSERT(std::isfinite(span->first) && std::isfinite(span->end));
        FUZZ_ASSERT(span->first <= span->end);
    }
    const MediaFacts facts = media_facts(cut < 0 ? QByteArrayView() : bytes.first(cut), listing);
    FUZZ_ASSERT(!span || (facts.seconds && *facts.seconds >= 0 && std::isfinite(*facts.seconds)));
    return 0;
}
