#pragma once

#include <QListView>

class PictureListModel;

// The chosen pictures as a list with their thumbnails, named "picture_list". Rows are
// dragged to a new place; Ctrl+Up and Ctrl+Down move the selected rows, Delete removes them;
// picture files dropped between rows go in there.
class PictureListView : public QListView
{
    Q_OBJECT
public:
    PictureListView(QWidget *parent, PictureListModel &model);

    // The selected rows, top first.
    QList<int> selected_rows() const;
    void move_selected_up();
    void move_selected_down();
    void remove_selected();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    PictureListModel &m_model;
};
