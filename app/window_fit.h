#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window remembered at `window` goes among `screens` (their available areas), so
// that a damaged or outdated place never makes it larger than a screen or lost beside them:
// on the screen it overlaps most, else the first; no larger than that screen, yet not smaller
// than `minimum`; moved as little as needed to lie on it, its top-left corner first when it is
// still larger. Unchanged when there are no screens.
QRect fitted_to_screens(const QRect &window, const QList<QRect> &screens, const QSize &minimum);

// Moves and resizes `window`, not yet shown, onto the screens there are.
void fit_to_screens(QWidget &window);
