#pragma once

#include "app/blocks/bound_value.h"
#include "app/slideshow/thumbnail_loader.h"
#include "media/editing/list_history.h"
#include "media/reading/picture_order.h"

#include <QAbstractListModel>
#include <QImage>
#include <QStringList>

// The pictures chosen for the slideshow, in the order the slideshow shows them. The one
// place that changes them, so the list, its count and the text of the picture entry
// ("3 picture(s) selected") always agree. A row shows the picture's file name and its
// thumbnail (a placeholder until it is made in the background); its Qt::UserRole is the
// whole path. Views move rows by dragging them (moveRows, or the model's own mime type) and
// drop picture files where they are to go. Every change (an addition, a drop, a move, a
// removal, a sort) can be undone and redone.
class PictureListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Whether a row's thumbnail is made (true) or still the placeholder (false).
    static constexpr int THUMBNAIL_READY_ROLE = Qt::UserRole + 1;
    // The thumbnails' box, in pixels.
    static constexpr QSize THUMBNAIL_BOX{48, 36};

    // The thumbnails are read on `thumbnail_threads` threads (ThumbnailLoader).
    explicit PictureListModel(QObject *parent = nullptr,
                              ThumbnailLoader::Reader reader = default_thumbnail_reader(),
                              int thumbnail_threads = 0);
    // read_picture_thumbnail, the picture centred in the whole box.
    static ThumbnailLoader::Reader default_thumbnail_reader();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data,
                         Qt::DropAction action,
                         int row,
                         int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data,
                      Qt::DropAction action,
                      int row,
                      int column,
                      const QModelIndex &parent) override;
    bool moveRows(const QModelIndex &source_parent,
                  int source_row,
                  int count,
                  const QModelIndex &destination_parent,
                  int destination_child) override;

    // Puts a batch of chosen or dropped pictures in before row `at` (-1: after the present
    // ones), in natural order, as many as fit under MAX_SLIDESHOW_IMAGES; then tells
    // `pictures_added`.
    void add_pictures(const QStringList &batch, int at = -1);
    // The pictures of `rows` (any order), kept in their order, put together before the row
    // `destination` (rowCount() for the end).
    void move_pictures(const QList<int> &rows, int destination);
    // Each picture of `rows` one place up (or down), unless it is at the top (bottom) or
    // behind one of `rows` that cannot move.
    void move_up(const QList<int> &rows);
    void move_down(const QList<int> &rows);
    // Takes out the pictures of `rows`; the thumbnails asked for and not yet begun of those
    // no longer listed are not read.
    void remove_pictures(const QList<int> &rows);
    // Natural order of the names (picture_order's name order).
    void sort_by_name();
    // Date order by dates read before (pictures_in_date_order), of the list as it is now.
    void sort_by_dates(const PictureDates &dates);

    // Takes the list back to before its last change (forward to after the last one undone);
    // false when there is none.
    bool undo();
    bool redo();

    const QStringList &pictures() const { return m_pictures; }
    IntValue &count() { return m_count; }
    TextValue &entry_text() { return m_entry_text; }

Q_SIGNALS:
    // After an addition: how many pictures there were with the batch, before the cap.
    void pictures_added(int offered);
    // Files dropped on the list that are not pictures only: they go where a drop on the
    // window would send them.
    void other_files_dropped(const QStringList &paths);

private:
    void insert_rows(int first, const QStringList &pictures);
    void remove_rows(const QList<int> &sorted);
    void move_one(int from, int to);
    void take_order(const QStringList &sorted);
    // Makes the list `wanted` with as few rows taken out and put in as it can.
    void restore(const QStringList &wanted);
    void remember(const QStringList &before);
    void follow_count();
    void show_thumbnail(const QString &path);

    QStringList m_pictures;
    ListHistory m_history;
    IntValue m_count{0};
    TextValue m_entry_text;
    ThumbnailLoader *m_thumbnails;
    QImage m_placeholder;
    QImage m_unreadable;
};
