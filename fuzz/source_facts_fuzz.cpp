#include "fuzz/fuzz_input.h"
#include "media/reading/source_facts.h"

// Whatever FFmpeg prints, the facts are read without a crash, sizes stay within what FFmpeg
// writes, and a picture or sound is found only on a stream line of input #0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString messages = utf8_text(data, size);
    const SourceFacts facts = source_facts(messages);
    FUZZ_ASSERT(facts.picture.width >= 0 && facts.picture.width <= 999999);
    FUZZ_ASSERT(facts.picture.height >= 0 && facts.picture.height <= 999999);
    const bool input_zero = messages.contains(QStringLiteral("Input #0,"));
    FUZZ_ASSERT(!facts.has_sound || (input_zero && messages.contains(QStringLiteral(": Audio: "))));
    FUZZ_ASSERT(facts.picture.pixel_format.isEmpty() ||
                (input_zero && messages.contains(QStringLiteral(": Video: "))));
    return 0;
}
