#pragma once

#include "media/failure_cause.h"
#include "media/source_facts.h"

#include <QByteArrayView>

#include <optional>

// What FFmpeg says of an input when it opens it ("ffmpeg -i FILE"): its length and the frame
// rate of its first picture stream that is a video (a cover picture is none), and what its
// export needs to know of its picture and sound (its colour tags, for the preview's filter).
struct MediaFacts
{
    std::optional<double> seconds;
    std::optional<double> frame_rate;
    SourceFacts source{};
    // Why FFmpeg could not open it, when its messages say so.
    std::optional<NamedCause> unopened{};
};

// The facts in FFmpeg's messages about its first input; nothing for what they do not state.
MediaFacts media_facts(QByteArrayView messages);
