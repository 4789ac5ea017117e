#include "media/outputs/leftover_removal.h"

#include "media/outputs/atomic_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

bool belongs_to_this_user(const QFileInfo &info)
{
#ifdef Q_OS_UNIX
    return info.ownerId() == getuid();
#else
    Q_UNUSED(info);
    return true;
#endif
}

} // namespace

QString temporary_folder_template(const QString &system_temp, qint64 pid)
{
    return QDir(system_temp).filePath(QStringLiteral("tavimo_%1_XXXXXX").arg(pid));
}

std::optional<qint64> temporary_folder_owner(const QString &name)
{
    static const QRegularExpression naming(
        QStringLiteral("^tavimo_([1-9][0-9]{0,9})_[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = naming.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 pid = match.captured(1).toLongLong();
    if (pid > std::numeric_limits<int>::max())
        return std::nullopt;
    return pid;
}

bool process_is_gone(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
#else
    Q_UNUSED(pid);
    return false;
#endif
}

QStringList remove_stale_temporary_folders(const QString &folder)
{
    QStringList removed;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const std::optional<qint64> owner = temporary_folder_owner(entry.fileName());
        // Looked at again right before: a link must never lead the removal elsewhere.
        const QFileInfo now(entry.absoluteFilePath());
        if (!owner || now.isSymLink() || !now.isDir() || !belongs_to_this_user(now) ||
            !process_is_gone(*owner))
            continue;
        if (QDir(now.absoluteFilePath()).removeRecursively())
            removed << now.absoluteFilePath();
    }
    return removed;
}

QStringList remove_stale_part_files(const QString &folder)
{
    QStringList removed;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const std::optional<qint64> owner = temporary_output_owner(entry.fileName());
        const QFileInfo now(entry.absoluteFilePath());
        if (!owner || now.isSymLink() || !now.isFile() || !belongs_to_this_user(now) ||
            !process_is_gone(*owner))
            continue;
        if (QFile::remove(now.absoluteFilePath()))
            removed << now.absoluteFilePath();
    }
    return removed;
}
