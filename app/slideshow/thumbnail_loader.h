#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <functional>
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

    ThumbnailLoader(QSize box, Reader reader, QObject *parent = nullptr);
    // Waits for the reads under way; those not begun are dropped.
    ~ThumbnailLoader() override;

    // The thumbnail of `path` when it is made (a null image for a file that could not be
    // read); otherwise nothing, and it is asked for once, to come with `made`.
    std::optional<QImage> thumbnail(const QString &path);
    QSize box() const { return m_box; }

Q_SIGNALS:
    void made(const QString &path);

private:
    void receive(const QString &key, const QString &path, const QImage &image);

    QSize m_box;
    Reader m_reader;
    QCache<QString, QImage> m_made;
    QSet<QString> m_asked;
    QThreadPool m_pool;
};
