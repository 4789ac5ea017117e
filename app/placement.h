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

// A stacking layout without spacing or margins: items touch but for their own padding.
QBoxLayout *new_stack(QWidget *parent, Qt::Orientation orientation);
void stack(QBoxLayout *layout, QWidget *widget, const Placement &placement);

// The stacking layout that new_stack gave `frame`.
QBoxLayout *stack_of(QWidget *frame);
