#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QWidget;

// A label in the theme: its own background and text colour, and `font`.
QLabel *themed_label(QWidget *parent,
                     const QString &text,
                     const QString &background,
                     const QString &color,
                     const QFont &font);

// Gives `widget` the text colour `color`.
void set_text_color(QWidget *widget, const QString &color);

// A text area of `lines` lines that wraps at word boundaries.
QPlainTextEdit *new_text_area(QWidget *parent, int lines);

// Fixes a text area's height to `lines` lines of its current font.
void set_height_in_lines(QPlainTextEdit *area, int lines);
