#include "media/outputs/atomic_output.h"

#include "media/outputs/numbered_path.h"
#include "media/outputs/output_refusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr quint32 TOKEN_MASK = 0xffffff;
constexpr qint64 LARGEST_OWNER = 2147483647;

// 0 when `from` took the name `to`, EEXIST when something has that name, else the error.
int rename_without_replacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef Q_OS_LINUX
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    // A file system without this kind of rename says so; anything else is the answer.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
#endif
#ifdef Q_OS_UNIX
    // A hard link, too, is only ever made under a free name.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
#endif
    // A file system without either: the name is looked at just before the rename.
    std::error_code error;
    if (std::filesystem::exists(
            std::filesystem::symlink_status(QFileInfo(to).filesystemFilePath(), error)))
        return EEXIST;
    return std::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

} // namespace

QString temporary_output_path(const QString &final_path, qint64 owner, quint32 token)
{
    const QFileInfo info(final_path);
    const QString name = QStringLiteral(".tavimo-part-%1-%2-%3")
                             .arg(owner)
                             .arg(token & TOKEN_MASK, 6, 16, QLatin1Char('0'))
                             .arg(info.fileName());
    return QDir(info.path()).filePath(name);
}

std::optional<qint64> temporary_output_owner(const QString &file_name)
{
    static const QRegularExpression naming(
        QStringLiteral("^\\.tavimo-part-([1-9][0-9]{0,9})-[0-9a-f]{6}-."),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = naming.match(file_name);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 owner = match.captured(1).toLongLong();
    if (owner > LARGEST_OWNER)
        return std::nullopt;
    return owner;
}

QString replace_with(const QString &temporary_path, const QString &final_path)
{
    // Looked at again just before: something may have taken the name while FFmpeg ran.
    if (const std::optional<QString> refusal = output_refusal(final_path))
        return *refusal;
    // Unlike QFile::rename, this replaces an existing file, atomically on POSIX and Windows.
    std::error_code error;
    std::filesystem::rename(QFileInfo(temporary_path).filesystemFilePath(),
                            QFileInfo(final_path).filesystemFilePath(),
                            error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

PlacedOutput place_under_free_name(const QString &temporary_path, const QString &final_path)
{
    for (QString path = final_path;; path = next_numbered_path(path)) {
        const int error = rename_without_replacing(temporary_path, path);
        if (error == 0)
            return {path, {}};
        if (error != EEXIST)
            return {{}, QString::fromLocal8Bit(std::strerror(error))};
    }
}
