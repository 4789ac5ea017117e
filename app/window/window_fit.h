#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Where a window remembered at `window` goes among `screens` (their available areas), so
// that a damaged or outdated place never makes it larger than a screen or lost beside them:
// on the screen it overlaps most, else the first; no larger than that screen, yet not smaller
// than `minimum`; moved as little as needed to lie on it, its top-left corner first when it is
// still larger. Unchanged when there are no screens.
QRect fitted_to_screens(const QRect &window, const QList<QRect> &screens, const QSize &minimum);

// Moves and resizes `window`, not yet shown, onto the screens there are.
void fit_to_screens(QWidget &window);

// What a window manager may add around a window, allowed for before it is shown, when its
// own frame is not known yet: a title bar above, thin edges elsewhere.
inline constexpr QMargins FRAME_ALLOWANCE(8, 40, 8, 8);
// The largest first size: every panel in view without scrolling and room for the lists and
// the caption to grow, yet a window and not a wall on a large screen.
inline constexpr QSize LARGEST_FIRST_SIZE(1600, 1300);

// A window's first place when nothing is remembered: the position of its frame's top-left
// corner and the size of the window inside the frame.
struct FirstPlace
{
    QPoint frame_position;
    QSize size;
    bool operator==(const FirstPlace &) const = default;
};

// The first place among `screens` (their available areas, in the device-independent pixels
// Qt gives at any scale) of a window no smaller than `minimum`: on the screen under
// `pointer`, else the first; as large as that screen holds with FRAME_ALLOWANCE around it,
// up to LARGEST_FIRST_SIZE, and centred on it. Nothing when there are no screens.
std::optional<FirstPlace>
first_window_place(const QList<QRect> &screens, const QPoint &pointer, const QSize &minimum);

// Moves and resizes `window`, not yet shown, to its first place on the screens there are.
void place_first_window(QWidget &window);
