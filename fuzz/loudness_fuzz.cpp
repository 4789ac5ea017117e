#include "fuzz/fuzz_input.h"
#include "media/plans/loudness.h"

// A measurement is only ever taken whole, from loudnorm's own block, with every value one
// the second pass accepts; the second pass's filter then holds each of them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString messages = utf8_text(data, size);
    const std::optional<LoudnessMeasure> measured = loudness_measure(messages);
    if (!measured)
        return 0;
    FUZZ_ASSERT(messages.contains(QStringLiteral("[Parsed_loudnorm_")));
    FUZZ_ASSERT(measured->integrated >= -99 && measured->integrated <= 0);
    FUZZ_ASSERT(measured->true_peak >= -99 && measured->true_peak <= 99);
    FUZZ_ASSERT(measured->range >= 0 && measured->range <= 99);
    FUZZ_ASSERT(measured->threshold >= -99 && measured->threshold <= 0);
    FUZZ_ASSERT(measured->offset >= -99 && measured->offset <= 99);
    const QString filter = loudness_apply_filter(EVEN_LOUDNESS_LUFS, *measured);
    FUZZ_ASSERT(filter.startsWith(QStringLiteral("loudnorm=")));
    FUZZ_ASSERT(!filter.contains(QLatin1Char(',')) && !filter.contains(QLatin1Char(';')));
    FUZZ_ASSERT(!filter.contains(QStringLiteral("nan")) && !filter.contains(QStringLiteral("inf")));
    return 0;
}
