#include "fuzz/fuzz_input.h"
#include "media/outputs/file_name_limit.h"

// A fitted stem is a prefix of the stem, fits with its tail, splits no surrogate pair, and is
// the stem itself when that already fits. The first byte sets the tail's length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString tail(data[0], u'x');
    const QString stem = utf16_text(data + 1, size - 1);
    for (const NameEncoding encoding : {NameEncoding::Utf8Bytes, NameEncoding::Utf16Units}) {
        const QString fitted = stem_fitting(stem, tail, encoding);
        const qsizetype room = FILE_NAME_LIMIT - TEMPORARY_NAME_RESERVE - tail.size();
        FUZZ_ASSERT(stem.startsWith(fitted));
        FUZZ_ASSERT(name_length(fitted, encoding) <= std::max<qsizetype>(room, 0));
        if (name_length(stem, encoding) <= room)
            FUZZ_ASSERT(fitted == stem);
        const qsizetype cut = fitted.size();
        if (cut > 0 && cut < stem.size())
            FUZZ_ASSERT(!(stem.at(cut - 1).isHighSurrogate() && stem.at(cut).isLowSurrogate()));
    }
    return 0;
}
