#include "fuzz/fuzz_input.h"
#include "media/reading/heif_exif.h"

// Any bytes as a HEIF file: every read the Exif reader asks for lies inside the file and is
// bounded, whatever its boxes claim, and the block it finds is bounded too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Copied, so that a read past the end is one past an allocation.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<QByteArray> block =
        heif_exif_block(bytes.size(), [&bytes](qint64 offset, qint64 length) {
            FUZZ_ASSERT(offset >= 0 && length >= 0 && length <= HEIF_MOST_META_BYTES);
            FUZZ_ASSERT(offset + length <= bytes.size());
            return bytes.mid(offset, length);
        });
    FUZZ_ASSERT(!block || block->size() <= HEIF_MOST_EXIF_BYTES);
    return 0;
}
