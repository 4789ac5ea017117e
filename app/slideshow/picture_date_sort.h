#pragma once

#include "media/reading/picture_order.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class PictureListModel;

// Puts the picture list in date order with the dates read off the window's thread, so a slow
// disk never stalls the window. The dates are read for the list as it is when asked; when
// they come, the list as it is then goes in order: pictures added meanwhile have their dates
// read first, removed ones stay gone, and pictures of one moment and one name keep their
// present order. One sort at a time.
class PictureDateSort : public QObject
{
    Q_OBJECT
public:
    // Reads one picture's date (picture_date); called on a thread of the sort's own.
    using Reader = std::function<QDateTime(const QString &path)>;

    explicit PictureDateSort(PictureListModel &pictures,
                             Reader reader = picture_date,
                             QObject *parent = nullptr);
    // Stops the reading under way at its next picture and waits for it.
    ~PictureDateSort() override;

    // Begins a sort; false, and nothing more read, while one is under way.
    bool start();
    // Drops the sort under way: the list stays as it is, whatever dates come.
    void stop();
    bool running() const { return m_running; }

Q_SIGNALS:
    void running_changed(bool running);

private:
    void read(const QStringList &pictures);
    void receive(int round, const PictureDates &dates);
    void finish();

    PictureListModel &m_pictures;
    Reader m_reader;
    PictureDates m_dates;
    bool m_running = false;
    // Which sort the dates coming belong to: those of a dropped one change nothing.
    int m_round = 0;
    std::shared_ptr<std::atomic<bool>> m_stopped;
    QThreadPool m_pool;
};
