#pragma once

#include "media/plans/slideshow_timing.h"

#include <QList>

// Neighbouring pictures of a slideshow encoded as one segment, `first` to `last` both
// included, with their cuts or crossfades between them.
struct PictureGroup
{
    int first = 0;
    int last = 0;
    bool operator==(const PictureGroup &) const = default;
};

// The most pictures one segment reads. Past it there are more segments than slots, so a
// slot that ends early takes another and slower cores of a busy machine hold up less, and
// FFmpeg, which holds every input's decoded picture and its filters from its start (some
// 60 MB a picture beside x264's 300 MB at 1920x1080), stays small. A segment with crossfades
// also reads the picture before its first, which fades into it, so its group holds one fewer.
inline constexpr int MOST_PICTURES_A_SEGMENT = 4;

// The pictures one group of `timeline` may hold: MOST_PICTURES_A_SEGMENT, one fewer with
// crossfades.
int most_pictures_a_group(const SlideshowTimeline &timeline);

// The pictures of `timeline` in order, in as many groups as `slots` (encodes that run side by
// side), or a multiple of it when a segment would read more than MOST_PICTURES_A_SEGMENT, so
// every slot gets the same share; never more groups than pictures. The larger groups come
// first, no two more than one picture apart. The join then opens a handful of files, not one
// a picture.
QList<PictureGroup> picture_groups(const SlideshowTimeline &timeline, int slots);

// One group a picture: a segment each.
QList<PictureGroup> one_group_a_picture(const SlideshowTimeline &timeline);

// The frames of `group`'s segment: from its first picture's segment to the end of its last.
FrameSpan group_span(const SlideshowTimeline &timeline, const PictureGroup &group);
