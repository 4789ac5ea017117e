#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Makes the small pictures of a list in the background and keeps them in memory, each under
// its file's path, size and modification time, so that a changed file is read anew and an
// unchanged one never twice. The window's thread only asks and receives; reading and
// decoding run on a pool of their own.
class ThumbnailLoader : public QObject
{
    Q_OBJECT
public:
    // Reads one picture into a thumbnail that fits a box; a null image when it cannot.
    using Reader = std::function<QImage(const QString &path, QSize box)>;

    // Reads on `threads` threads; 0 for one a core but one (the window's).
    ThumbnailLoader(QSize box, Reader reader, QObject *parent = nullptr, int threads = 0);
    // Waits for the reads under way; those not begun are dropped.
    ~ThumbnailLoader() override;

    // The thumbnail of `path` when it is made (a null image for a file that could not be
    // read); otherwise nothing, and it is asked for once, to come with `made`.
    std::optional<QImage> thumbnail(const QString &path);
    // Drops the reads asked for and not yet begun of every picture but `paths`, the ones
    // still listed. A read under way ends as it would: its thumbnail is kept under its own
    // file, and `made` names that file, which no longer listed shows in no row.
    void keep_only(const QStringList &paths);
    QSize box() const { return m_box; }

Q_SIGNALS:
    void made(const QString &path);

private:
    // A read asked for, under its cache key: the picture's path, and whether it was dropped
    // (set on the window's thread, read on the pool's).
    struct Asked
    {
        QString path;
        std::shared_ptr<std::atomic<bool>> dropped;
    };

    void receive(const QString &key, const Asked &asked, const QImage &image);

    QSize m_box;
    Reader m_reader;
    QCache<QString, QImage> m_made;
    QHash<QString, Asked> m_asked;
    QThreadPool m_pool;
};
