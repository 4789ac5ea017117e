#include "app/shared/path_row.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PathRow::PathRow(QWidget *parent, const QString &label, TextValue &var, const QString &button_text)
    : QFrame(parent)
{
    set_background(this, PANEL);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    auto *title = heading_label(this, label, 11);
    title->setObjectName(QStringLiteral("path_label"));
    title->setContentsMargins(0, 1, 0, 1);
    grid->addWidget(title, 0, 0, Qt::AlignLeft);
    auto *entry_cell = new QHBoxLayout;
    entry_cell->setContentsMargins(0, 0, 8, 0);
    m_entry = theme_entry(this, var);
    m_entry->setObjectName(QStringLiteral("path_entry"));
    m_entry->setAccessibleName(label);
    entry_cell->addWidget(m_entry);
    title->setBuddy(m_entry);
    grid->addLayout(entry_cell, 1, 0);
    m_button = theme_button(
        this, button_text, [this] { Q_EMIT choose_requested(); }, 15);
    m_button->setObjectName(QStringLiteral("choose_button"));
    grid->addWidget(m_button, 1, 1, Qt::AlignCenter);
}

QFrame *path_with_clear(QWidget *parent,
                        PathRow *row,
                        TextValue &path,
                        const QString &clear_text,
                        const QString &clear_name)
{
    auto *frame = new QFrame(parent);
    set_background(frame, PANEL);
    auto *column = new_stack(frame, Qt::Vertical);
    row->setParent(frame);
    stack(column, row, filling());
    auto *buttons = new QWidget(frame);
    auto *line = new_stack(buttons, Qt::Horizontal);
    row->layout()->removeWidget(row->button());
    stack(line, row->button(), centred({.right = 4}));
    QPushButton *clear = theme_button(
        buttons, clear_text, [&path] { path.set(QString()); }, 14);
    clear->setObjectName(clear_name);
    stack(line, clear, centred());
    stack(column, buttons, centred({.top = 3}));
    return frame;
}
