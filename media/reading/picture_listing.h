#pragma once

#include <QByteArrayView>
#include <QStringList>

#include <optional>

// FFmpeg's arguments, after those of the input, that list the packets of its first picture
// stream (never a cover picture) on standard output, copied, not decoded: one line for each
// frame with its times in the stream's own units. With "-copyts" before the input the times
// are those the file holds, so they can be set against the input's stated start.
QStringList picture_listing_arguments();

// When the picture of a listing begins and ends: the time of its first frame and the end of
// its last one (the latest time plus length), in seconds of the file's own clock.
struct PictureSpan
{
    double first = 0;
    double end = 0;
};

// The span of the frames in `listing` (FFmpeg's "framecrc" lines: "#tb 0: 1/1000", then
// "0, dts, pts, duration, size, crc" for each packet); nothing when it lists no frame with a
// time. A frame stated without a length lasts as long as the longest the listing states.
std::optional<PictureSpan> picture_span(QByteArrayView listing);
