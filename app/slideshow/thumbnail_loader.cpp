#include "app/slideshow/thumbnail_loader.h"

#include <QFileInfo>
#include <QSet>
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

ThumbnailLoader::ThumbnailLoader(QSize box, Reader reader, QObject *parent, int threads)
    : QObject(parent)
    , m_box(box)
    , m_reader(std::move(reader))
    , m_made(MEMORY_KEPT)
{
    // One core is left to the window, which paints them as they come.
    m_pool.setMaxThreadCount(threads > 0 ? threads : std::max(1, QThread::idealThreadCount() - 1));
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
    const Asked asked{path, std::make_shared<std::atomic<bool>>(false)};
    m_asked.insert(key, asked);
    m_pool.start([this, key, asked] {
        if (*asked.dropped)
            return;
        const QImage image = m_reader(asked.path, m_box);
        // Delivered on the window's thread; dropped with this loader if it is gone by then.
        QMetaObject::invokeMethod(
            this, [this, key, asked, image] { receive(key, asked, image); }, Qt::QueuedConnection);
    });
    return std::nullopt;
}

void ThumbnailLoader::keep_only(const QStringList &paths)
{
    const QSet<QString> kept(paths.begin(), paths.end());
    for (auto asked = m_asked.begin(); asked != m_asked.end();) {
        if (kept.contains(asked->path)) {
            ++asked;
            continue;
        }
        *asked->dropped = true;
        asked = m_asked.erase(asked);
    }
}

void ThumbnailLoader::receive(const QString &key, const Asked &asked, const QImage &image)
{
    // A picture dropped and asked for again has a read of its own under way.
    if (const auto current = m_asked.constFind(key);
        current != m_asked.cend() && current->dropped == asked.dropped)
        m_asked.erase(current);
    m_made.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    Q_EMIT made(asked.path);
}
