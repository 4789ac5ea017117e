#pragma once

#include "app/bound_value.h"

#include <QAbstractListModel>
#include <QStringList>

// The pictures chosen for the slideshow, in the order the slideshow shows them. The one
// place that changes them, so the list, its count and the text of the picture entry
// ("3 picture(s) selected") always agree. A row shows the picture's file name; its
// Qt::UserRole is the whole path.
class PictureListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit PictureListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Puts chosen or dropped pictures in: natural order, the first MAX_SLIDESHOW_IMAGES.
    void set_pictures(const QStringList &chosen);

    const QStringList &pictures() const { return m_pictures; }
    IntValue &count() { return m_count; }
    TextValue &entry_text() { return m_entry_text; }

private:
    QStringList m_pictures;
    IntValue m_count{0};
    TextValue m_entry_text;
};
