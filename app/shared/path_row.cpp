#include "app/shared/path_row.h"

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
