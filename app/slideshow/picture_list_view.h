#pragma once

#include <QListView>

#include <functional>

class PictureListModel;

// The chosen pictures as a list with their thumbnails, named "picture_list". Rows are
// dragged to a new place; Ctrl+Up and Ctrl+Down move the selected rows, Delete removes them;
// picture files dropped between rows go in there.
class PictureListView : public QListView
{
    Q_OBJECT
public:
    // While `ready` says no (a run is reading the pictures), nothing can be dropped.
    PictureListView(QWidget *parent, PictureListModel &model, std::function<bool()> ready);

    // The selected rows, top first.
    QList<int> selected_rows() const;
    void move_selected_up();
    void move_selected_down();
    void remove_selected();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    PictureListModel &m_model;
    std::function<bool()> m_ready;
};
