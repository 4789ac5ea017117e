#include "fuzz/fuzz_input.h"
#include "media/running/stream_map_failure.h"

#include <QByteArray>

// An input number is only ever read from a line of FFmpeg's own about that input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray output(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<int> input = input_without_mapped_stream(output);
    if (!input)
        return 0;
    FUZZ_ASSERT(*input >= 0 && *input <= 999);
    bool named = false;
    const QByteArray start = "Stream map '";
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith(start) && line.contains("' matches no streams."))
            named = named || line.mid(start.size()).split(':').first().toInt() == *input;
    }
    FUZZ_ASSERT(named);
    return 0;
}
