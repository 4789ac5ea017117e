#include "media/atomic_output.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

QString temporary_output_path(const QString &final_path, quint32 token)
{
    const QFileInfo info(final_path);
    const QString name = QStringLiteral(".tavimo-part-%1-%2")
                             .arg(token, 8, 16, QLatin1Char('0'))
                             .arg(info.fileName());
    return QDir(info.path()).filePath(name);
}

QString replace_with(const QString &temporary_path, const QString &final_path)
{
    // Unlike QFile::rename, this replaces an existing file, atomically on POSIX and Windows.
    std::error_code error;
    std::filesystem::rename(QFileInfo(temporary_path).filesystemFilePath(),
                            QFileInfo(final_path).filesystemFilePath(),
                            error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}
