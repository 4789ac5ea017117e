#include "operations/input_checks.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

QString not_a_file_text(const QString &path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type = fs::status(QFileInfo(path).filesystemFilePath(), error).type();
    switch (type) {
    case fs::file_type::regular:
        return {};
    case fs::file_type::directory:
        return QStringLiteral("Not a file but a folder: %1").arg(path);
    case fs::file_type::block:
    case fs::file_type::character:
        return QStringLiteral("Not a file but a device: %1").arg(path);
    case fs::file_type::fifo:
        return QStringLiteral("Not a file but a named pipe: %1").arg(path);
    case fs::file_type::socket:
        return QStringLiteral("Not a file but a socket: %1").arg(path);
    case fs::file_type::not_found:
        return QStringLiteral("No such file: %1").arg(path);
    case fs::file_type::none:
        // It cannot even be looked at: a folder on its way without permission, say.
        return QStringLiteral("Cannot be read: %1 (%2)")
            .arg(path, QString::fromLocal8Bit(error.message()));
    default:
        return QStringLiteral("Not a regular file: %1").arg(path);
    }
}

std::optional<QString> missing_input(const QStringList &paths)
{
    for (const QString &path : paths) {
        QString text = not_a_file_text(path);
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}
