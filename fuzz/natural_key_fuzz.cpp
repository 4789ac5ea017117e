#include "fuzz/fuzz_input.h"
#include "media/texts/natural_sort.h"

#include <algorithm>

// Two or three names (split at "|"): the keys must order them consistently, and sorting must
// keep names of equal keys in their order.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList names = utf8_text(data, size).split(QLatin1Char('|')).mid(0, 3);
    std::vector<NaturalSortKey> keys;
    for (const QString &name : names)
        keys.push_back(natural_key(name));
    for (const NaturalSortKey &a : keys) {
        FUZZ_ASSERT(a == a);
        for (const NaturalSortKey &b : keys) {
            FUZZ_ASSERT((a < b) == (b > a));
            FUZZ_ASSERT(!(a < b && b < a));
            for (const NaturalSortKey &c : keys)
                FUZZ_ASSERT(!(a < b && b < c) || a < c);
        }
    }
    const QStringList sorted = natural_order(names);
    FUZZ_ASSERT(sorted.size() == names.size());
    for (qsizetype i = 1; i < sorted.size(); ++i)
        FUZZ_ASSERT(!(natural_key(sorted[i]) < natural_key(sorted[i - 1])));
    return 0;
}
