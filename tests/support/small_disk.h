#pragma once

#include <QString>

// A small tmpfs mounted on `folder` for as long as it lives. Only root may mount one: a test
// asks mounted() and skips with its reason otherwise.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Fills the disk with real bytes (a file "filler") until only `left` bytes are free.
    bool fill_until(qint64 left) const;
    // Mounts it again read-only, as a locked card or a share mounted so.
    bool make_read_only() const;

private:
    QString m_folder;
    bool m_mounted = false;
};

// The length of an MP4's index ("moov") box, or 0 when it has none.
qint64 mp4_index_size(const QString &mp4);
