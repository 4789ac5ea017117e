#pragma once

#include "app/blocks/bound_value.h"

#include <QAbstractSpinBox>

// A spin box whose text is whatever the user types: nothing is clamped or checked while
// typing (a QDoubleSpinBox would do both). It edits a RealValue both ways: typing writes
// the text, a write of the value changes the shown text, and the arrows step by 1 within
// [minimum, maximum].
class FreeSpinBox : public QAbstractSpinBox
{
    Q_OBJECT
public:
    FreeSpinBox(QWidget *parent, RealValue &value, double minimum, double maximum, int width_chars);

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    RealValue &m_value;
    double m_minimum;
    double m_maximum;
    int m_width_chars;
};

// The value that `steps` arrow presses give from `current`, kept within [minimum, maximum].
// A text that is not a number steps to the minimum, the nearest value that is valid.
double stepped_value(std::optional<double> current, int steps, double minimum, double maximum);
