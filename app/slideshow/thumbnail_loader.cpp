#include "app/slideshow/thumbnail_loader.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

// Thumbnails kept, in bytes: some thousand at a list's size, far more than a slideshow has.
constexpr qsizetype MEMORY_KEPT = qsizetype{32} * 1024 * 1024;

QString cache_key(const QString &path, QSize box)
{
    const QFileInfo file(path);
    return QStringLiteral("%1\n%2x%3\n%4\n%5")
        .arg(file.absoluteFilePath())
        .arg(box.width())
        .arg(box.height())
        .arg(file.lastModified().toMSecsSinceEpoch())
        .arg(file.size());
}

} // namespace

ThumbnailLoader::ThumbnailLoader(QSize box, Reader reader, QObject *parent)
    : QObject(parent)
    , m_box(box)
    , m_reader(std::move(reader))
    , m_made(MEMORY_KEPT)
{
    // One core is left to the window, which paints them as they come.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

ThumbnailLoader::~ThumbnailLoader()
{
    m_pool.clear();
    m_pool.waitForDone();
}

std::optional<QImage> ThumbnailLoader::thumbnail(const QString &path)
{
    const QString key = cache_key(path, m_box);
    if (const QImage *image = m_made.object(key))
        return *image;
    if (m_asked.contains(key))
        return std::nullopt;
    m_asked.insert(key);
    m_pool.start([this, key, path] {
        const QImage image = m_reader(path, m_box);
        // Delivered on the window's thread; dropped with this loader if it is gone by then.
        QMetaObject::invokeMethod(
            this, [this, key, path, image] { receive(key, path, image); }, Qt::QueuedConnection);
    });
    return std::nullopt;
}

void ThumbnailLoader::receive(const QString &key, const QString &path, const QImage &image)
{
    m_asked.remove(key);
    m_made.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    Q_EMIT made(path);
}
