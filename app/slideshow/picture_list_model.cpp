#include "app/slideshow/picture_list_model.h"

#include "app/blocks/theme.h"
#include "media/reading/drop_targets.h"
#include "media/reading/slideshow_pictures.h"
#include "media/texts/natural_sort.h"
#include "pictures/picture_thumbnail.h"

#include <QColor>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QUrl>

#include <algorithm>

namespace {

// What a drag of rows carries: their numbers, "0,3,4". Only this list reads it.
const QString ROWS_TYPE = QStringLiteral("application/x-tavimo-picture-rows");

QImage placeholder(bool unreadable)
{
    QImage image(PictureListModel::THUMBNAIL_BOX, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(FIELD));
    if (unreadable) {
        QPainter painter(&image);
        painter.setPen(QColor(MUTED));
        painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
        painter.drawLine(image.rect().topRight(), image.rect().bottomLeft());
    }
    return image;
}

QList<int> sorted_rows(QList<int> rows, int count)
{
    rows.removeIf([count](int row) { return row < 0 || row >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::optional<QList<int>> rows_in(const QMimeData *data)
{
    QList<int> rows;
    for (const QByteArray &item : data->data(ROWS_TYPE).split(',')) {
        bool ok = false;
        rows << item.toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return rows;
}

QStringList local_paths(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls)
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    return paths;
}

} // namespace

PictureListModel::PictureListModel(QObject *parent,
                                   ThumbnailLoader::Reader reader,
                                   int thumbnail_threads)
    : QAbstractListModel(parent)
    , m_thumbnails(new ThumbnailLoader(THUMBNAIL_BOX, std::move(reader), this, thumbnail_threads))
    , m_placeholder(placeholder(false))
    , m_unreadable(placeholder(true))
{
    connect(m_thumbnails, &ThumbnailLoader::made, this, &PictureListModel::show_thumbnail);
}

ThumbnailLoader::Reader PictureListModel::default_thumbnail_reader()
{
    // Centred in a clear box of the full size, so every row's name starts at the same place.
    return [](const QString &path, QSize box) {
        const QImage picture = read_picture_thumbnail(path, box);
        if (picture.isNull())
            return QImage();
        QImage boxed(box, QImage::Format_ARGB32_Premultiplied);
        boxed.fill(Qt::transparent);
        QPainter painter(&boxed);
        painter.drawImage(
            (box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2, picture);
        return boxed;
    };
}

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
    case Qt::DecorationRole: {
        const std::optional<QImage> made = m_thumbnails->thumbnail(path);
        if (!made)
            return m_placeholder;
        return made->isNull() ? m_unreadable : *made;
    }
    case THUMBNAIL_READY_ROLE:
        return m_thumbnails->thumbnail(path).has_value();
    default:
        return {};
    }
}

Qt::ItemFlags PictureListModel::flags(const QModelIndex &index) const
{
    // Drops go between rows, never onto one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
           Qt::ItemNeverHasChildren;
}

Qt::DropActions PictureListModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

Qt::DropActions PictureListModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

QStringList PictureListModel::mimeTypes() const
{
    return {ROWS_TYPE, QStringLiteral("text/uri-list")};
}

QMimeData *PictureListModel::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rows;
    for (const QModelIndex &index : indexes)
        rows << index.row();
    QByteArrayList texts;
    for (int row : sorted_rows(rows, rowCount()))
        texts << QByteArray::number(row);
    auto *data = new QMimeData;
    data->setData(ROWS_TYPE, texts.join(','));
    return data;
}

bool PictureListModel::canDropMimeData(
    const QMimeData *data, Qt::DropAction action, int, int, const QModelIndex &) const
{
    return (data->hasFormat(ROWS_TYPE) && action == Qt::MoveAction) || data->hasUrls();
}

bool PictureListModel::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const int at =
        row >= 0 ? std::min(row, rowCount()) : (parent.isValid() ? parent.row() : rowCount());
    if (data->hasFormat(ROWS_TYPE)) {
        const std::optional<QList<int>> rows = rows_in(data);
        if (!rows)
            return false;
        move_pictures(*rows, at);
        return true;
    }
    const QStringList paths = local_paths(data->urls());
    QList<DroppedFile> files;
    for (const QString &path : paths)
        files << dropped_file(path);
    const DropDecision decision = decide_drop(DropPlace::Anywhere, files);
    if (decision.target == DropTarget::Pictures)
        add_pictures(decision.paths, at);
    else
        Q_EMIT other_files_dropped(paths);
    return true;
}

bool PictureListModel::moveRows(const QModelIndex &source_parent,
                                int source_row,
                                int count,
                                const QModelIndex &destination_parent,
                                int destination_child)
{
    if (source_parent.isValid() || destination_parent.isValid() || count < 1 || source_row < 0 ||
        source_row + count > rowCount() || destination_child < 0 || destination_child > rowCount())
        return false;
    QList<int> rows;
    for (int row = source_row; row < source_row + count; ++row)
        rows << row;
    move_pictures(rows, destination_child);
    return true;
}

void PictureListModel::add_pictures(const QStringList &batch, int at)
{
    const int present = rowCount();
    const QStringList taken =
        natural_order(batch).mid(0, std::max(0, MAX_SLIDESHOW_IMAGES - present));
    if (!taken.isEmpty()) {
        const QStringList before = m_pictures;
        insert_rows(at < 0 || at > present ? present : at, taken);
        remember(before);
    }
    Q_EMIT pictures_added(present + static_cast<int>(batch.size()));
}

void PictureListModel::insert_rows(int first, const QStringList &pictures)
{
    beginInsertRows({}, first, first + static_cast<int>(pictures.size()) - 1);
    for (qsizetype i = 0; i < pictures.size(); ++i)
        m_pictures.insert(first + i, pictures[i]);
    endInsertRows();
    follow_count();
}

void PictureListModel::move_one(int from, int to)
{
    // `to` is the row the picture goes before, as beginMoveRows counts.
    if (to == from || to == from + 1)
        return;
    beginMoveRows({}, from, from, {}, to);
    m_pictures.move(from, to > from ? to - 1 : to);
    endMoveRows();
}

void PictureListModel::move_pictures(const QList<int> &rows, int destination)
{
    const QList<int> picked_rows = sorted_rows(rows, rowCount());
    if (picked_rows.isEmpty())
        return;
    const QStringList earlier = m_pictures;
    // They go before the first picture at or after `destination` that does not move.
    int before = std::clamp(destination, 0, rowCount());
    while (before < rowCount() && picked_rows.contains(before))
        ++before;
    const QPersistentModelIndex anchor = before < rowCount() ? index(before) : QModelIndex();
    QList<QPersistentModelIndex> picked;
    for (int row : picked_rows)
        picked << QPersistentModelIndex(index(row));
    for (qsizetype i = 0; i < picked.size(); ++i) {
        const int to =
            i > 0 ? picked[i - 1].row() + 1 : (anchor.isValid() ? anchor.row() : rowCount());
        move_one(picked[i].row(), to);
    }
    remember(earlier);
}

void PictureListModel::move_up(const QList<int> &rows)
{
    const QStringList before = m_pictures;
    QList<int> stuck;
    for (int row : sorted_rows(rows, rowCount())) {
        if (row == 0 || stuck.contains(row - 1))
            stuck << row;
        else
            move_one(row, row - 1);
    }
    remember(before);
}

void PictureListModel::move_down(const QList<int> &rows)
{
    const QStringList before = m_pictures;
    QList<int> stuck;
    const QList<int> sorted = sorted_rows(rows, rowCount());
    for (auto row = sorted.rbegin(); row != sorted.rend(); ++row) {
        if (*row == rowCount() - 1 || stuck.contains(*row + 1))
            stuck << *row;
        else
            move_one(*row, *row + 2);
    }
    remember(before);
}

void PictureListModel::remove_pictures(const QList<int> &rows)
{
    const QStringList before = m_pictures;
    remove_rows(sorted_rows(rows, rowCount()));
    remember(before);
}

void PictureListModel::remove_rows(const QList<int> &sorted)
{
    if (sorted.isEmpty())
        return;
    for (auto row = sorted.rbegin(); row != sorted.rend(); ++row) {
        beginRemoveRows({}, *row, *row);
        m_pictures.removeAt(*row);
        endRemoveRows();
    }
    m_thumbnails->keep_only(m_pictures);
    follow_count();
}

void PictureListModel::sort_by_name()
{
    const QStringList before = m_pictures;
    take_order(pictures_in_order(m_pictures, PictureOrder::Name));
    remember(before);
}

void PictureListModel::sort_by_dates(const PictureDates &dates)
{
    const QStringList before = m_pictures;
    take_order(pictures_in_date_order(m_pictures, dates));
    remember(before);
}

bool PictureListModel::undo()
{
    const std::optional<QStringList> earlier = m_history.undo(m_pictures);
    if (earlier)
        restore(*earlier);
    return earlier.has_value();
}

bool PictureListModel::redo()
{
    const std::optional<QStringList> later = m_history.redo(m_pictures);
    if (later)
        restore(*later);
    return later.has_value();
}

void PictureListModel::restore(const QStringList &wanted)
{
    // Rows `wanted` holds fewer times than the list go; its pictures still missing come at
    // the end; then the order is taken, the rows kept keeping their selection.
    QHash<QString, int> left;
    for (const QString &path : wanted)
        ++left[path];
    QList<int> gone;
    for (int row = 0; row < rowCount(); ++row) {
        if (left.value(m_pictures[row]) > 0)
            --left[m_pictures[row]];
        else
            gone << row;
    }
    remove_rows(gone);
    QStringList missing;
    for (const QString &path : wanted) {
        if (left.value(path) > 0) {
            --left[path];
            missing << path;
        }
    }
    if (!missing.isEmpty())
        insert_rows(rowCount(), missing);
    take_order(wanted);
}

void PictureListModel::remember(const QStringList &before)
{
    m_history.record(before, m_pictures);
}

void PictureListModel::take_order(const QStringList &sorted)
{
    if (sorted == m_pictures)
        return;
    // Where each row goes; a picture listed twice keeps its two places in their order.
    QHash<QString, QList<int>> new_rows;
    for (int row = 0; row < sorted.size(); ++row)
        new_rows[sorted[row]] << row;
    QList<int> moved_to(m_pictures.size());
    for (int row = 0; row < m_pictures.size(); ++row)
        moved_to[row] = new_rows[m_pictures[row]].takeFirst();
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &old : before)
        after << index(moved_to[old.row()]);
    m_pictures = sorted;
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}

void PictureListModel::follow_count()
{
    const int count = rowCount();
    m_count.set(count);
    m_entry_text.set(pictures_selected_text(count));
}

void PictureListModel::show_thumbnail(const QString &path)
{
    for (int row = 0; row < rowCount(); ++row) {
        if (m_pictures[row] == path)
            Q_EMIT dataChanged(index(row), index(row), {Qt::DecorationRole, THUMBNAIL_READY_ROLE});
    }
}
