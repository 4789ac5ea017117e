#pragma once

#include <Qt>

class QBoxLayout;
class QWidget;

// Outer space around a stacked item, in pixels.
struct Padding
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// How an item sits in its parcel of a stacking layout: with its padding, stretched across
// the stacking direction (`fill`) or aligned, and with a share of the layout's spare room.
struct Placement
{
    Padding padding;
    bool fill = false;
    Qt::Alignment align = Qt::AlignCenter;
    int stretch = 0;
};

// `horizontal` pixels on either side, `top` above and `bottom` below.
constexpr Padding sides(int horizontal, int top, int bottom)
{
    return {horizontal, top, horizontal, bottom};
}

// Centred across the stacking direction, at its own size.
inline Placement centred(Padding padding = {}, Qt::Alignment align = Qt::AlignCenter)
{
    return {.padding = padding, .align = align};
}
inline Placement aligned_left(Padding padding = {})
{
    return {.padding = padding, .align = Qt::AlignLeft};
}
// Stretched across the stacking direction, with `stretch` shares of the spare room along it.
inline Placement filling(Padding padding = {}, int stretch = 0)
{
    return {.padding = padding, .fill = true, .stretch = stretch};
}

// A stacking layout without spacing or margins: items touch but for their own padding.
QBoxLayout *new_stack(QWidget *parent, Qt::Orientation orientation);
void stack(QBoxLayout *layout, QWidget *widget, const Placement &placement);

// The stacking layout that new_stack gave `frame`.
QBoxLayout *stack_of(QWidget *frame);
