#pragma once

#include "app/bound_value.h"

#include <QFrame>

// "Fill mode" and one radio button a mode, bound to the shown name in `fill_mode`. A frame of
// its own, so its buttons exclude one another and no other radio button.
class FillModeChoice : public QFrame
{
    Q_OBJECT
public:
    FillModeChoice(QWidget *parent, TextValue &fill_mode);
};
