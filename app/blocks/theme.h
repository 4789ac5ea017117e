#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

inline const QString GOLD = QStringLiteral("#d99a18");
inline const QString GOLD_LIGHT = QStringLiteral("#f1c75b");
inline const QString BG = QStringLiteral("#101010");
inline const QString PANEL = QStringLiteral("#1f1f1f");
inline const QString TEXT = QStringLiteral("#ffffff");
inline const QString MUTED = QStringLiteral("#b8b8b8");
inline const QString FIELD = QStringLiteral("#303336");
inline const QString PRESSED_TEXT = QStringLiteral("#111111");
// A figure past its limit: a warm red that reads on PANEL.
inline const QString ALARM = QStringLiteral("#ff6b5b");
// Solid edges of entries, text areas, lists and the slider's track: 3:1 or more against
// PANEL and BG, as an edge a user must find needs.
inline const QString BORDER = QStringLiteral("#7a7a7a");
// The edge of the field that has the keyboard: 3:1 or more against BORDER, which it replaces,
// so the change itself is seen.
inline const QString FOCUS_EDGE = TEXT;
// The fill of a focused button (its text turns PRESSED_TEXT) and the ring of a focused choice
// or slider: 3:1 or more against BG, the fill it replaces, and against PANEL around a ring.
inline const QString FOCUS_MARK = GOLD_LIGHT;

inline const QString FONT_FAMILY = QStringLiteral("Segoe UI");

// Maps "Segoe UI" to an installed sans-serif family when it is missing, so that every
// widget keeps asking for "Segoe UI" and gets a font of the same kind.
void install_font_substitution();
QFont theme_font(int points, bool bold);

// Paints `widget`'s own background in `color` (and only its own: children keep theirs).
void set_background(QWidget *widget, const QString &color);
// The background colour a widget shows, as set by set_background or its palette.
QColor background_of(const QWidget *widget);
