#include "app/slideshow/picture_list_model.h"

#include "media/slideshow_pictures.h"

#include <QFileInfo>

PictureListModel::PictureListModel(QObject *parent)
    : QAbstractListModel(parent)
{}

int PictureListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_pictures.size());
}

QVariant PictureListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.row() >= rowCount())
        return {};
    const QString &path = m_pictures.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QFileInfo(path).fileName();
    case Qt::ToolTipRole:
    case Qt::UserRole:
        return path;
    default:
        return {};
    }
}

void PictureListModel::set_pictures(const QStringList &chosen)
{
    beginResetModel();
    m_pictures = slideshow_order(chosen);
    endResetModel();
    const int count = static_cast<int>(m_pictures.size());
    m_count.set(count);
    m_entry_text.set(pictures_selected_text(count));
}
