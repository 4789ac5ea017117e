#include "fuzz/fuzz_input.h"
#include "media/reading/h264_parameters.h"
#include "media/reading/mp4_index.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

// Any bytes as an MP4's index and as an "avcC": the reading ends, and what it says of a
// source holds together: the frames in order, every keyframe one of them, a length that is a
// number and never negative.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (const std::optional<H264Parameters> parameters = h264_parameters(bytes)) {
        FUZZ_ASSERT(parameters->width > 0 && parameters->height > 0);
        h264_picture_facts(*parameters, std::nullopt, std::nullopt);
    }
    const std::optional<IndexedSource> source = indexed_source(bytes);
    if (!source)
        return 0;
    const QList<double> &frames = source->times.frames;
    FUZZ_ASSERT(!frames.isEmpty() && std::is_sorted(frames.begin(), frames.end()));
    for (const double key : source->times.keyframes)
        FUZZ_ASSERT(std::binary_search(frames.begin(), frames.end(), key));
    FUZZ_ASSERT(source->facts.seconds && std::isfinite(*source->facts.seconds) &&
                *source->facts.seconds >= 0);
    return 0;
}
