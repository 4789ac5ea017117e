#include "app/blocks/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// One 8-bit sRGB channel as linear light, with the formula's own threshold and gamma.
double linear_channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relative_luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear_channel(rgb.red()) + 0.7152 * linear_channel(rgb.green()) +
           0.0722 * linear_channel(rgb.blue());
}

double contrast_ratio(const QColor &a, const QColor &b)
{
    const double first = relative_luminance(a);
    const double second = relative_luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
