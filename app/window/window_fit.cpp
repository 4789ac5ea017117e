#include "app/window/window_fit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The rectangle's edges as wide numbers: a damaged one may span more than an int holds.
struct Span
{
    qint64 left;
    qint64 top;
    qint64 right; // one past
    qint64 bottom;
};

Span span_of(const QRect &rect)
{
    return {rect.left(),
            rect.top(),
            static_cast<qint64>(rect.right()) + 1,
            static_cast<qint64>(rect.bottom()) + 1};
}

qint64 overlap(const Span &a, const Span &b)
{
    const qint64 wide = std::min(a.right, b.right) - std::max(a.left, b.left);
    const qint64 high = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return wide > 0 && high > 0 ? wide * high : 0;
}

const QRect &screen_of(const QRect &window, const QList<QRect> &screens)
{
    const Span place = span_of(window);
    return *std::max_element(screens.begin(), screens.end(), [&](const QRect &a, const QRect &b) {
        return overlap(place, span_of(a)) < overlap(place, span_of(b));
    });
}

// The start of a length `size` on [low, low + room): as near `start` as it can be, else `low`.
int placed(qint64 start, int size, int low, int room)
{
    const qint64 highest = std::max<qint64>(low, static_cast<qint64>(low) + room - size);
    return static_cast<int>(std::clamp<qint64>(start, low, highest));
}

// The start of a length `size` centred on [low, low + room), or `low` when it is longer.
int centred_start(int size, int low, int room)
{
    return low + std::max(0, (room - size) / 2);
}

QList<QRect> available_areas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace

QRect fitted_to_screens(const QRect &window, const QList<QRect> &screens, const QSize &minimum)
{
    if (screens.isEmpty())
        return window;
    const QRect &screen = screen_of(window, screens);
    const Span place = span_of(window);
    const QSize size(static_cast<int>(std::min<qint64>(place.right - place.left, screen.width())),
                     static_cast<int>(std::min<qint64>(place.bottom - place.top, screen.height())));
    const QSize fitted = size.expandedTo(minimum);
    return {placed(place.left, fitted.width(), screen.left(), screen.width()),
            placed(place.top, fitted.height(), screen.top(), screen.height()),
            fitted.width(),
            fitted.height()};
}

void fit_to_screens(QWidget &window)
{
    const QRect fitted =
        fitted_to_screens(window.geometry(), available_areas(), window.minimumSize());
    if (fitted != window.geometry())
        window.setGeometry(fitted);
}

std::optional<FirstPlace>
first_window_place(const QList<QRect> &screens, const QPoint &pointer, const QSize &minimum)
{
    if (screens.isEmpty())
        return std::nullopt;
    const auto under = std::find_if(
        screens.begin(), screens.end(), [&](const QRect &area) { return area.contains(pointer); });
    const QRect &area = under != screens.end() ? *under : screens.first();
    const QSize room = area.marginsRemoved(FRAME_ALLOWANCE).size();
    const QSize size = room.boundedTo(LARGEST_FIRST_SIZE).expandedTo(minimum);
    const QSize framed = size.grownBy(FRAME_ALLOWANCE);
    return FirstPlace{{centred_start(framed.width(), area.left(), area.width()),
                       centred_start(framed.height(), area.top(), area.height())},
                      size};
}

void place_first_window(QWidget &window)
{
    const std::optional<FirstPlace> place =
        first_window_place(available_areas(), QCursor::pos(), window.minimumSize());
    if (!place)
        return;
    window.resize(place->size);
    // A top-level window's position is its frame's.
    window.move(place->frame_position);
}
