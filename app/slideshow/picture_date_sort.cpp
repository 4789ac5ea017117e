#include "app/slideshow/picture_date_sort.h"

#include "app/slideshow/picture_list_model.h"

#include <utility>

PictureDateSort::PictureDateSort(PictureListModel &pictures, Reader reader, QObject *parent)
    : QObject(parent)
    , m_pictures(pictures)
    , m_reader(std::move(reader))
{
    // One picture after another: side by side they would only make a slow disk seek more.
    m_pool.setMaxThreadCount(1);
}

PictureDateSort::~PictureDateSort()
{
    if (m_stopped)
        *m_stopped = true;
    m_pool.clear();
    m_pool.waitForDone();
}

bool PictureDateSort::start()
{
    if (m_running)
        return false;
    m_running = true;
    ++m_round;
    m_dates.clear();
    Q_EMIT running_changed(true);
    read(m_pictures.pictures());
    return true;
}

void PictureDateSort::stop()
{
    if (!m_running)
        return;
    *m_stopped = true;
    ++m_round;
    finish();
}

void PictureDateSort::read(const QStringList &pictures)
{
    m_stopped = std::make_shared<std::atomic<bool>>(false);
    m_pool.start([this, pictures, stopped = m_stopped, round = m_round] {
        PictureDates dates;
        for (const QString &path : pictures) {
            if (*stopped)
                return;
            dates.insert(path, m_reader(path));
        }
        // Delivered on the window's thread; the destructor waits for this run to end.
        QMetaObject::invokeMethod(
            this, [this, round, dates] { receive(round, dates); }, Qt::QueuedConnection);
    });
}

void PictureDateSort::receive(int round, const PictureDates &dates)
{
    if (round != m_round)
        return;
    m_dates.insert(dates);
    const QStringList added = undated_pictures(m_pictures.pictures(), m_dates);
    if (!added.isEmpty())
        return read(added);
    m_pictures.sort_by_dates(m_dates);
    finish();
}

void PictureDateSort::finish()
{
    m_running = false;
    m_dates.clear();
    Q_EMIT running_changed(false);
}
