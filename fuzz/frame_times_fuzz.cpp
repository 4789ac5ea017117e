#include "fuzz/fuzz_input.h"
#include "media/plans/frame_seek_arguments.h"
#include "media/reading/frame_times.h"

#include <algorithm>

// Whatever FFmpeg prints, the frames' times are read without a crash and in order, the seek
// they give never keeps a frame after the moment nor seeks before the clip's beginning or after
// its frame, and the check of the first frame reads the same print without a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString printed = utf8_text(data, size);
    const std::optional<FrameTimes> times = read_frame_times(printed);
    if (times) {
        FUZZ_ASSERT(!times->frames.isEmpty());
        FUZZ_ASSERT(std::is_sorted(times->frames.begin(), times->frames.end()));
        FUZZ_ASSERT(times->keyframes.size() <= times->frames.size());
    }
    for (const double moment : {0.5, 3.25, 3600.0}) {
        const FrameSeek seek = frame_seek(times, moment, 30);
        FUZZ_ASSERT(seek.frame <= moment + 1e-6);
        FUZZ_ASSERT(!seeks(seek) || (seek.input >= 0 && seek.input <= seek.frame));
        const QString headline = wrong_first_frame_headline(QStringLiteral("out.mp4"));
        const QString failure = first_frame_failure(seek, printed, headline);
        FUZZ_ASSERT(failure.isEmpty() || failure.startsWith(headline));
    }
    return 0;
}
