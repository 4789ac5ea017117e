#include "app/blocks/placement.h"

#include <QBoxLayout>
#include <QWidget>

QBoxLayout *new_stack(QWidget *parent, Qt::Orientation orientation)
{
    auto *layout = new QBoxLayout(
        orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

void stack(QBoxLayout *layout, QWidget *widget, const Placement &placement)
{
    const bool vertical = layout->direction() == QBoxLayout::TopToBottom;
    // Each item gets a cell of its own whose margins are the item's padding, so paddings
    // of neighbours add up instead of collapsing.
    auto *cell = new QBoxLayout(vertical ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const Padding &p = placement.padding;
    cell->setContentsMargins(p.left, p.top, p.right, p.bottom);
    cell->setSpacing(0);
    if (placement.fill)
        cell->addWidget(widget);
    else
        cell->addWidget(widget, 0, placement.align);
    layout->addLayout(cell, placement.stretch);
}

QBoxLayout *stack_of(QWidget *frame)
{
    return qobject_cast<QBoxLayout *>(frame->layout());
}
