#pragma once

#include "media/reading/source_facts.h"
#include "media/running/failure_cause.h"

#include <QByteArrayView>

#include <optional>

// What FFmpeg says of an input when it opens it ("ffmpeg -i FILE"): its length and the frame
// rate of its first picture stream that is a video (a cover picture is none), and what its
// export needs to know of its picture and sound (its colour tags, for the preview's filter).
struct MediaFacts
{
    // The clip's length: where its picture ends, counted from the input's start as FFmpeg's
    // seek counts Start and End. The file's own length (its longest track, an offset before
    // its first time) only when its picture's frames were not listed.
    std::optional<double> seconds;
    std::optional<double> frame_rate;
    SourceFacts source{};
    // Why FFmpeg could not open it, when its messages say so.
    std::optional<NamedCause> unopened{};
};

// The facts in FFmpeg's messages about its first input, with the length its picture's
// `listing` (see picture_listing.h) gives; nothing for what they do not state.
MediaFacts media_facts(QByteArrayView messages, QByteArrayView listing = {});
