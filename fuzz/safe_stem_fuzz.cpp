#include "fuzz/fuzz_input.h"
#include "media/outputs/safe_stem.h"

// A stem is never empty, holds no separator, dot or white space, and is its own stem.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = utf16_text(data, size);
    const QString stem = safe_stem(path);
    FUZZ_ASSERT(!stem.isEmpty());
    for (const QChar c : stem)
        FUZZ_ASSERT(c != u'/' && c != u'\\' && c != u'.' && c != u':' && !c.isSpace());
    FUZZ_ASSERT(safe_stem(stem) == stem);
    return 0;
}
