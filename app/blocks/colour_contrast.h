#pragma once

#include <QColor>

// A colour's relative luminance as WCAG 2 defines it: 0 for black, 1 for white, from the
// sRGB channels made linear.
double relative_luminance(const QColor &colour);

// How far apart two colours are for the eye, as WCAG 2 measures it: from 1 (the same
// luminance) to 21 (black on white), the same whichever comes first.
double contrast_ratio(const QColor &a, const QColor &b);
