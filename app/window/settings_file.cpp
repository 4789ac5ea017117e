#include "app/window/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

SettingsFileState state_of(const QSettings &settings)
{
    if (settings.status() != QSettings::NoError)
        return SettingsFileState::Corrupt;
    const QVariant version = settings.value(SETTINGS_VERSION_KEY);
    if (!version.isValid())
        return SettingsFileState::Usable;
    bool ok = false;
    const int number = version.toString().toInt(&ok);
    if (!ok || number < 1)
        return SettingsFileState::Corrupt;
    return number > SETTINGS_FORMAT_VERSION ? SettingsFileState::Newer : SettingsFileState::Usable;
}

// The INI text of `values` as QSettings writes it. QSettings in Qt 6.4 takes a write that
// fails as its file is closed (a full disk) for a success, so the text is read back and
// compared value by value before it is used.
std::optional<QByteArray> ini_text(const StoredValues &values)
{
    const QTemporaryDir staging;
    if (!staging.isValid())
        return std::nullopt;
    const QString path = staging.filePath(QStringLiteral("staged.conf"));
    {
        QSettings staged(path, QSettings::IniFormat);
        for (const auto &[key, value] : values)
            staged.setValue(key, value);
        staged.sync();
        if (staged.status() != QSettings::NoError)
            return std::nullopt;
    }
    const SettingsSnapshot written(path);
    for (const auto &[key, value] : values) {
        if (written.value(key) != value)
            return std::nullopt;
    }
    return written.bytes();
}

} // namespace

SettingsSnapshot::SettingsSnapshot(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists()) {
        m_state = SettingsFileState::Usable;
        return;
    }
    QFile stored(file);
    if (!info.isFile() || !m_copy_folder.isValid() || !stored.open(QIODevice::ReadOnly))
        return;
    m_bytes = stored.read(SETTINGS_FILE_LIMIT + 1);
    if (m_bytes.size() > SETTINGS_FILE_LIMIT) {
        m_bytes.clear();
        m_state = SettingsFileState::Corrupt;
        return;
    }
    QFile copy(m_copy_folder.filePath(QStringLiteral("settings.conf")));
    if (stored.error() != QFileDevice::NoError || !copy.open(QIODevice::WriteOnly) ||
        copy.write(m_bytes) != m_bytes.size() || !copy.flush())
        return;
    copy.close();
    m_values = std::make_unique<QSettings>(copy.fileName(), QSettings::IniFormat);
    m_state = state_of(*m_values);
}

QVariant SettingsSnapshot::value(const QString &key) const
{
    if (!m_values || m_state != SettingsFileState::Usable)
        return {};
    return m_values->value(key);
}

bool write_settings_file(const QString &file, const StoredValues &values)
{
    const std::optional<QByteArray> text = ini_text(values);
    if (!text || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    // QSaveFile writes a new file beside the old one and renames it over the old one in
    // commit(). In Qt 6.4 commit() also renames a file that was written only in part, so a
    // short write is caught here and never committed; without commit() the new file is dropped.
    QSaveFile out(file);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(*text) != text->size())
        return false;
    return out.commit();
}
