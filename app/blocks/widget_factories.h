#pragma once

#include "app/blocks/bound_value.h"
#include "app/blocks/theme.h"

#include <QFont>
#include <QString>

#include <functional>

class QAbstractSpinBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;
struct Padding;

// A label in the theme: its own background and text colour, and `font`.
QLabel *themed_label(QWidget *parent,
                     const QString &text,
                     const QString &background,
                     const QString &color,
                     const QFont &font);

// Says `text` as `widget`'s tooltip and as its description to screen readers, where its own
// label is not enough.
void describe(QWidget *widget, const QString &text);

// Gives `widget` the text colour `color`.
void set_text_color(QWidget *widget, const QString &color);

// A text area of `lines` lines that wraps at word boundaries. Tab and Shift+Tab move the focus
// on and back, as in every other field, and never type a tab.
QPlainTextEdit *new_text_area(QWidget *parent, int lines);

// Ctrl+Tab types a tab into `area`, for a text where one is wanted.
void allow_typed_tabs(QPlainTextEdit *area);

// Fixes a text area's height to `lines` lines of its current font.
void set_height_in_lines(QPlainTextEdit *area, int lines);
// Lets a text area grow from `lines` lines of its current font.
void set_least_lines(QPlainTextEdit *area, int lines);

// A bold label of `size` points on its parent's own background.
QLabel *
heading_label(QWidget *parent, const QString &text, int size = 13, const QString &color = TEXT);

// A themed button about `width` average characters wide (never narrower than its text) that
// calls `command` when pressed.
QPushButton *
theme_button(QWidget *parent, const QString &text, std::function<void()> command, int width = 20);

// A themed one-line entry bound both ways to `var`.
QLineEdit *theme_entry(QWidget *parent, TextValue &var);

// The theme's field colours, arrows and font for a spin box, and `name` for screen readers on
// it and on the entry inside it, which has the focus while it is typed into.
void style_spin_box(QAbstractSpinBox *spin, const QString &name);

// The theme's field colours and font for a text area.
void style_text_area(QPlainTextEdit *widget);

// A themed radio button that writes `value` into `var` and is checked while `var` holds it.
QRadioButton *
theme_radio_button(QWidget *parent, const QString &text, TextValue &var, const QString &value);

// A themed check box that sets `var` to 1 while it is checked, 0 while not, and follows it.
QCheckBox *theme_check_box(QWidget *parent, const QString &text, IntValue &var);

// Gives a horizontal slider the theme, the handle dimmed while it is disabled.
void style_slider(QSlider *slider);

// A heading or a centred button stacked under the items of a column frame made by new_stack.
QLabel *column_heading(QFrame *column, const QString &text, const Padding &padding);
QPushButton *column_button(QFrame *column,
                           const QString &text,
                           std::function<void()> command,
                           int width,
                           const Padding &padding);
