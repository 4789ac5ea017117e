#include "media/plans/slideshow_panning.h"

#include <algorithm>
#include <cmath>

namespace {

// `size` times `factor`, to the even number at or above it.
int even_above(int size, double factor)
{
    return 2 * static_cast<int>(std::ceil(size * factor / 2 - 1e-9));
}

// Scales the picture to cover the frame, enlarged by PAN_LEAST along the side the picture
// goes past the frame by more: wider than the frame's shape, its height is the frame's.
QString covering_scale(int width, int height)
{
    const QString wider = QStringLiteral("gte(iw*%1,ih*%2)").arg(height).arg(width);
    return QStringLiteral("scale=w='if(%1,%2,%3)':h='if(%1,%4,%5)':"
                          "force_original_aspect_ratio=increase")
        .arg(wider)
        .arg(even_above(width, 1 + PAN_LEAST))
        .arg(width)
        .arg(height)
        .arg(even_above(height, 1 + PAN_LEAST));
}

// Keeps at most PAN_MOST past the frame on each side, around the centre, both sides even.
QString longest_overhang(int width, int height)
{
    return QStringLiteral("crop=w='min(trunc(iw/2)*2,%1)':h='min(trunc(ih/2)*2,%2)':exact=1")
        .arg(even_above(width, 1 + PAN_MOST))
        .arg(even_above(height, 1 + PAN_MOST));
}

} // namespace

QString pan_picture_filter(int width, int height, Transparency transparency)
{
    const QString onto_black =
        transparency == Transparency::Transparent ? onto_black_filter() + u',' : QString();
    return onto_black + shown_picture_filter() + u',' + covering_scale(width, height) + u',' +
           longest_overhang(width, height) + QStringLiteral(",setsar=1");
}

QString motion_progress(const SlideshowTimeline &timeline, int picture, qint64 offset)
{
    const qint64 last = std::max<qint64>(picture_span(timeline, picture).length() - 1, 1);
    const QString part = QStringLiteral("(%1+on)/%2").arg(offset).arg(last);
    return picture % 2 == 0 ? part : QStringLiteral("(1-%1)").arg(part);
}

QString
pan_filter(const SlideshowTimeline &timeline, int picture, qint64 offset, int width, int height)
{
    const QString progress = motion_progress(timeline, picture, offset);
    // The corners of the picture are moved by the same amount: a translation, whose part at
    // the top-left, the frame's size, is kept.
    const QString across = QStringLiteral("(W-%1)*%2").arg(width).arg(progress);
    const QString down = QStringLiteral("(H-%1)*%2").arg(height).arg(progress);
    return QStringLiteral("perspective=x0=%1:y0=%2:x1=W+%1:y1=%2:x2=%1:y2=H+%2:x3=W+%1:y3=H+%2:"
                          "interpolation=linear:eval=frame,crop=%3:%4:0:0")
        .arg(across, down)
        .arg(width)
        .arg(height);
}
