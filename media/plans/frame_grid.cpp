#include "media/plans/frame_grid.h"

#include <cmath>

QString frame_grid_cut_text(double total)
{
    const qint64 frames = std::llround(total * SLIDESHOW_FRAME_RATE);
    // Whole microseconds of `frames`, rounded down, without overflowing for the longest total.
    constexpr qint64 MICROSECONDS = 1000000;
    const qint64 microseconds = frames / SLIDESHOW_FRAME_RATE * MICROSECONDS +
                                frames % SLIDESHOW_FRAME_RATE * MICROSECONDS / SLIDESHOW_FRAME_RATE;
    return QStringLiteral("%1.%2")
        .arg(microseconds / MICROSECONDS)
        .arg(microseconds % MICROSECONDS, 6, 10, QLatin1Char('0'));
}
