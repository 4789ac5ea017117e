#include "media/atomic_output.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace {

constexpr quint32 TOKEN_MASK = 0xffffff;
constexpr qint64 LARGEST_OWNER = 2147483647;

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
    // Unlike QFile::rename, this replaces an existing file, atomically on POSIX and Windows.
    std::error_code error;
    std::filesystem::rename(QFileInfo(temporary_path).filesystemFilePath(),
                            QFileInfo(final_path).filesystemFilePath(),
                            error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}
