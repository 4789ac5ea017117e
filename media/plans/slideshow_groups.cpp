#include "media/plans/slideshow_groups.h"

#include <algorithm>

int most_pictures_a_group(const SlideshowTimeline &timeline)
{
    return timeline.transition_frames > 0 ? MOST_PICTURES_A_SEGMENT - 1 : MOST_PICTURES_A_SEGMENT;
}

QList<PictureGroup> picture_groups(const SlideshowTimeline &timeline, int slots)
{
    const int pictures = timeline.pictures();
    const int side_by_side = std::max(slots, 1);
    const int most = most_pictures_a_group(timeline);
    // Rounds of groups, each of one group a slot, so that no segment reads too many pictures.
    const int rounds = (pictures + side_by_side * most - 1) / (side_by_side * most);
    const int groups = std::min(side_by_side * rounds, pictures);
    QList<PictureGroup> grouped;
    int first = 0;
    for (int k = 0; k < groups; ++k) {
        const int size = pictures / groups + (k < pictures % groups ? 1 : 0);
        grouped << PictureGroup{first, first + size - 1};
        first += size;
    }
    return grouped;
}

QList<PictureGroup> one_group_a_picture(const SlideshowTimeline &timeline)
{
    return picture_groups(timeline, timeline.pictures());
}

FrameSpan group_span(const SlideshowTimeline &timeline, const PictureGroup &group)
{
    return {segment_span(timeline, group.first).first, segment_span(timeline, group.last).end};
}
