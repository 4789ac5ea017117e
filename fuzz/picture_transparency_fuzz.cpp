#include "fuzz/fuzz_input.h"
#include "media/reading/picture_transparency.h"

// Any bytes as a picture's start: reading its transparency stays inside them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Copied, so that a read past the end is one past an allocation.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Transparency found = transparency_in(bytes);
    FUZZ_ASSERT(found == Transparency::Opaque || found == Transparency::Transparent);
    return 0;
}
