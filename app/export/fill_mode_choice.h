#pragma once

#include "app/blocks/bound_value.h"

#include <QFrame>

// "Fill mode" and one radio button a mode ("fill_mode_{key}": "fill_mode_crop-to-fill"), bound
// to the shown name in `fill_mode`; the label's buddy is the first. A frame of
// its own, so its buttons exclude one another and no other radio button.
class FillModeChoice : public QFrame
{
    Q_OBJECT
public:
    FillModeChoice(QWidget *parent, TextValue &fill_mode);
};
