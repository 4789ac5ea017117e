#pragma once

#include "app/blocks/bound_value.h"

#include <QFrame>

class QLineEdit;
class QPushButton;

// A section of the left panel: a label over an entry bound to a path, and the button that
// opens its chooser, named "path_label", "path_entry" and "choose_button"; the label names
// the entry (its buddy).
class PathRow : public QFrame
{
    Q_OBJECT
public:
    PathRow(QWidget *parent, const QString &label, TextValue &var, const QString &button_text);

    QLineEdit *entry() const { return m_entry; }
    QPushButton *button() const { return m_button; }

Q_SIGNALS:
    void choose_requested();

private:
    QLineEdit *m_entry = nullptr;
    QPushButton *m_button = nullptr;
};

// For a narrow column: `row`'s label and entry across the column's width, and under them its
// chooser's button beside a button `clear_text` ("`clear_name`"), which empties `path`. The
// frame holds `row`; `parent` is its parent.
QFrame *path_with_clear(QWidget *parent,
                        PathRow *row,
                        TextValue &path,
                        const QString &clear_text,
                        const QString &clear_name);
