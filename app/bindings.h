#pragma once

#include "app/bound_value.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class StatusLabel;

// Two-way: typing writes the value, a write of the value changes the shown text.
void bind_line_edit(QLineEdit *edit, TextValue &value);
// Shows `value` and follows every write of it.
void bind_status_label(StatusLabel *label, TextValue &value);
// Each press of the button writes `choice` into `value`; a write of `value` checks the button
// whose choice it is.
void bind_radio_button(QRadioButton *radio, TextValue &value, const QString &choice);

// The property that holds the number of lines a text area was made for.
inline constexpr char TEXT_LINES_PROPERTY[] = "text_lines";

// Fixes a text area's height to `lines` lines of its current font.
void set_height_in_lines(QPlainTextEdit *area, int lines);
