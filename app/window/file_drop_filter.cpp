#include "app/window/file_drop_filter.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// The local paths of a drag's URLs; a URL that names no local file stays as its text, so
// that it is seen as nothing that can be used.
QStringList dropped_paths(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls)
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    return paths;
}

} // namespace

FileDropFilter::FileDropFilter(QObject *parent, Handler handler)
    : QObject(parent)
    , m_handler(std::move(handler))
{}

void FileDropFilter::watch(QWidget *widget, DropPlace place)
{
    // A widget that accepts drops receives them itself instead of passing them up to the
    // window, so the place it stands for is known.
    widget->setAcceptDrops(true);
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    for (QWidget *inner : widgets) {
        if (!m_places.contains(inner))
            inner->installEventFilter(this);
        m_places.insert(inner, place);
    }
}

void FileDropFilter::leave(QWidget *widget)
{
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    for (QWidget *inner : widgets) {
        inner->removeEventFilter(this);
        m_places.remove(inner);
    }
}

bool FileDropFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    if (!drop->mimeData()->hasUrls())
        return false;
    if (type == QEvent::Drop)
        return take(drop, m_places.value(watched));
    // Every list of files is accepted, so that one which fits nowhere still arrives and the
    // window can say so. Copying leaves the files where they are, whatever the source offers.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    return true;
}

bool FileDropFilter::take(QDropEvent *event, DropPlace place)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    m_handler(dropped_paths(event->mimeData()->urls()), place);
    return true;
}
