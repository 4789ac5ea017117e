#pragma once

#include "app/blocks/bound_value.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class StatusLabel;

// Two-way: typing writes the value, a write of the value changes the shown text.
void bind_line_edit(QLineEdit *edit, TextValue &value);
// Shows `value` and follows every write of it.
void bind_status_label(StatusLabel *label, TextValue &value);
// Each press of the button writes `choice` into `value`; a write of `value` checks the button
// whose choice it is.
void bind_radio_button(QRadioButton *radio, TextValue &value, const QString &choice);
// Two-way: a tick writes 1, no tick 0; a write of `value` ticks the box when it is not 0.
void bind_check_box(QCheckBox *box, IntValue &value);
