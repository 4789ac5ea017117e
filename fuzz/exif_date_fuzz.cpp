#include "fuzz/fuzz_input.h"
#include "media/reading/exif_date.h"

// Any bytes, as a JPEG's start and as a TIFF block: whatever they hold, a date found is a real
// one, and the Exif block found lies inside the bytes given.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Copied, so that a read past the end is one past an allocation.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const std::optional<QDateTime> &taken : {date_taken_in(bytes), tiff_date_taken(bytes)})
        FUZZ_ASSERT(!taken || taken->isValid());
    if (const std::optional<QByteArrayView> block = jpeg_exif_block(bytes)) {
        FUZZ_ASSERT(block->data() >= bytes.constData());
        FUZZ_ASSERT(block->data() + block->size() <= bytes.constData() + bytes.size());
    }
    return 0;
}
