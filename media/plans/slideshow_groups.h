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

// The most pictures one segment holds. Past it there are more segments than slots, so a
// slot that ends early takes another and slower cores of a busy machine hold up less, and
// FFmpeg, which holds every input's decoded picture from its start, stays small.
inline constexpr int MOST_PICTURES_A_SEGMENT = 4;

// The pictures of `timeline` in order, in as many groups as `slots` (encodes that run side by
// side), or a multiple of it when a group would read more than MOST_PICTURES_A_SEGMENT, so
// every slot gets the same share; never more groups than pictures. The larger groups come
// first, no two more than one picture apart. The join then opens a handful of files, not one
// a picture.
QList<PictureGroup> picture_groups(const SlideshowTimeline &timeline, int slots);

// One group a picture: a segment each.
QList<PictureGroup> one_group_a_picture(const SlideshowTimeline &timeline);

// The frames of `group`'s segment: from its first picture's segment to the end of its last.
FrameSpan group_span(const SlideshowTimeline &timeline, const PictureGroup &group);
