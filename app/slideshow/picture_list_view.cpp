#include "app/slideshow/picture_list_view.h"

#include "app/blocks/theme.h"
#include "app/slideshow/picture_list_model.h"

#include <QDragEnterEvent>
#include <QKeyEvent>

#include <algorithm>

PictureListView::PictureListView(QWidget *parent, PictureListModel &model)
    : QListView(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("picture_list"));
    setModel(&model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setIconSize(PictureListModel::THUMBNAIL_BOX);
    setUniformItemSizes(true);
    setSpacing(1);
    setFont(theme_font(9, false));
    setStyleSheet(QStringLiteral("QListView { background-color: %1; color: %2;"
                                 " border: 2px solid %3; }"
                                 "QListView:focus { border-color: %6; }"
                                 "QListView::item:selected { background-color: %4; color: %5; }")
                      .arg(FIELD, TEXT, BORDER, GOLD, PRESSED_TEXT, FOCUS_EDGE));
}

QList<int> PictureListView::selected_rows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PictureListView::move_selected_up()
{
    m_model.move_up(selected_rows());
}

void PictureListView::move_selected_down()
{
    m_model.move_down(selected_rows());
}

void PictureListView::remove_selected()
{
    const QList<int> rows = selected_rows();
    if (rows.isEmpty())
        return;
    m_model.remove_pictures(rows);
    // The picture after the removed ones is selected, so Delete can go on down the list.
    const int next = std::min(rows.first(), m_model.rowCount() - 1);
    if (next >= 0)
        setCurrentIndex(m_model.index(next));
}

void PictureListView::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_Up)
        return move_selected_up();
    if (ctrl && event->key() == Qt::Key_Down)
        return move_selected_down();
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier)
        return remove_selected();
    QListView::keyPressEvent(event);
}

void PictureListView::dropEvent(QDropEvent *event)
{
    // Files are copied in, never moved away from where they are.
    if (event->source() != this)
        event->setDropAction(Qt::CopyAction);
    QListView::dropEvent(event);
}
