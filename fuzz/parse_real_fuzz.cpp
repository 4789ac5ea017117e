#include "fuzz/fuzz_input.h"
#include "media/texts/number_text.h"

#include <cmath>

// Whatever is typed, a number read is finite and reads back from the program's own text of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<double> value = parse_real(utf8_text(data, size));
    if (!value)
        return 0;
    FUZZ_ASSERT(std::isfinite(*value));
    FUZZ_ASSERT(parse_real(real_text(*value)) == value);
    FUZZ_ASSERT(parse_real(fixed_text(*value, 6)).has_value());
    return 0;
}
