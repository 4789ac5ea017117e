#pragma once

#include "media/reading/picture_order.h"

#include <QFrame>
#include <QStringList>

class PictureDateSort;
class PictureListModel;
class PictureListView;
class QPushButton;
class WindowServices;

// "Images for slideshow" in the left panel: the path row with its count and "Choose
// pictures", and under it the pictures in the slideshow's order with the buttons that
// rearrange them ("move_up", "move_down", "remove_pictures", "sort_by_name", "sort_by_date").
class PictureListBox : public QFrame
{
    Q_OBJECT
public:
    PictureListBox(QWidget *parent, PictureListModel &pictures, WindowServices &services);

    // Adds the chosen pictures after the present ones.
    void choose_images();
    // Adds chosen or dropped pictures before row `at` (-1: after the present ones): each
    // batch in natural order, up to MAX_SLIDESHOW_IMAGES in all, reported in the status line.
    void take_pictures(const QStringList &pictures, int at = -1);
    // Name order at once; date order once the dates are read in the background, while
    // "sort_by_date" says "Reading dates..." and takes no click. Name order drops a date sort
    // under way: the last order asked for is the one the list gets.
    void sort_pictures(PictureOrder order);
    // Takes the list back before its last change, or forward again, and tells its count in
    // the status line; either drops a date sort under way, as the change it would undo.
    void undo_pictures();
    void redo_pictures();

    PictureListView *list() const { return m_list; }

Q_SIGNALS:
    // Files dropped on the list that are no pictures, for the window to place.
    void other_files_dropped(const QStringList &paths);

private:
    void report_added(int offered);
    void show_date_sort(bool running);

    PictureListModel &m_pictures;
    WindowServices &m_services;
    PictureListView *m_list = nullptr;
    PictureDateSort *m_date_sort = nullptr;
    QPushButton *m_sort_by_date = nullptr;
    // What it says while no sort is under way.
    QString m_sort_by_date_text;
};
