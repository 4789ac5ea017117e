#include "fuzz/fuzz_input.h"
#include "heif_decoder/icc_primaries.h"

// The decoder reads the ICC profile of a picture that may be hostile: every read stays inside
// the profile, and the answer is one of the three codes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int code = icc_primaries_code(data, size);
    FUZZ_ASSERT(code == 1 || code == 2 || code == 12);
    return 0;
}
