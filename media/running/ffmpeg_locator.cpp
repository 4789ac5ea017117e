#include "media/running/ffmpeg_locator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ffmpeg_file_name()
{
#ifdef Q_OS_WIN
    return QStringLiteral("ffmpeg.exe");
#else
    return QStringLiteral("ffmpeg");
#endif
}

QStringList ffmpeg_local_candidates(const QString &current_dir, const QString &program_dir)
{
    const QString tools = QStringLiteral("tools");
    const QString name = ffmpeg_file_name();
    return {QDir(current_dir).filePath(name),
            QDir(QDir(current_dir).filePath(tools)).filePath(name),
            QDir(program_dir).filePath(name),
            QDir(QDir(program_dir).filePath(tools)).filePath(name)};
}

QString
find_ffmpeg_in(const QString &current_dir, const QString &program_dir, const QString &search_path)
{
    for (const QString &candidate : ffmpeg_local_candidates(current_dir, program_dir)) {
        const QFileInfo entry(candidate);
        // Any entry counts, a dangling link included.
        if (entry.exists() || entry.isSymLink())
            return QDir::toNativeSeparators(entry.absoluteFilePath());
    }
    const QStringList folders = search_path.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    if (folders.isEmpty())
        return {};
    return QDir::toNativeSeparators(
        QStandardPaths::findExecutable(QStringLiteral("ffmpeg"), folders));
}

QString find_ffmpeg()
{
    const QString program_dir = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
    return find_ffmpeg_in(QDir::currentPath(), program_dir, qEnvironmentVariable("PATH"));
}
