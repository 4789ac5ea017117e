#pragma once

#include <QList>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <utility>

// The layout of the settings file this program writes. A file with a higher number comes
// from a newer Tavimo: it is read as defaults and never written over.
inline constexpr int SETTINGS_FORMAT_VERSION = 1;

// The key that holds the layout version of a settings file.
inline const QString SETTINGS_VERSION_KEY = QStringLiteral("format_version");

// A settings file holds a few short texts; one larger than this is damaged, and is not read.
inline constexpr qint64 SETTINGS_FILE_LIMIT = qint64(1024) * 1024;

// Keys with texts or byte arrays, in the order they are written.
using StoredValues = QList<std::pair<QString, QVariant>>;

enum class SettingsFileState {
    Usable,     // missing (nothing stored), or of this program's layout
    Corrupt,    // not parseable, larger than SETTINGS_FILE_LIMIT, or with a version that is
                // not a positive whole number
    Newer,      // written by a newer version of the program
    Unreadable, // there, but not a file that can be read
};

// A settings file as it is on disk at this moment. QSettings keeps every file it has parsed
// in a process-wide cache and parses it again only when its size or time stamp changed: a
// second look at a corrupt file would report no error, and an edit of the same size within
// the same millisecond would go unseen. So the snapshot parses a private copy under a new name.
class SettingsSnapshot
{
public:
    explicit SettingsSnapshot(const QString &file);

    SettingsFileState state() const { return m_state; }
    // The stored value at `key`; an invalid value when there is none or the file is not Usable.
    QVariant value(const QString &key) const;
    // The file's bytes as they were read.
    const QByteArray &bytes() const { return m_bytes; }

private:
    QTemporaryDir m_copy_folder;
    QByteArray m_bytes;
    std::unique_ptr<QSettings> m_values;
    SettingsFileState m_state = SettingsFileState::Unreadable;
};

// Replaces `file` with an INI file of `values` in a single step, creating its folder if
// needed; false, with the old file as it was, when any part of the write failed.
bool write_settings_file(const QString &file, const StoredValues &values);
