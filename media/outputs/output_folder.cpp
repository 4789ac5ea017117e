#include "media/outputs/output_folder.h"

#include "media/outputs/leftover_removal.h"

#include <QDir>

#include <filesystem>
#include <system_error>

#ifndef Q_OS_WIN
#include <pwd.h>
#endif

QString default_output_folder()
{
    return QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/Videos/Tavimo"));
}

QString folder_failure_text(const QString &folder, const QString &reason)
{
    return QStringLiteral("The output folder could not be created:\n%1\n\n%2").arg(folder, reason);
}

std::optional<QString> home_of_user(const QString &name)
{
#ifdef Q_OS_WIN
    Q_UNUSED(name);
    return std::nullopt;
#else
    const passwd *entry = getpwnam(name.toLocal8Bit().constData());
    if (!entry || !entry->pw_dir)
        return std::nullopt;
    return QString::fromLocal8Bit(entry->pw_dir);
#endif
}

std::optional<QString> expand_home(const QString &path)
{
    if (!path.startsWith(QLatin1Char('~')))
        return path;
    qsizetype end = path.indexOf(QLatin1Char('/'));
#ifdef Q_OS_WIN
    const qsizetype backslash = path.indexOf(QLatin1Char('\\'));
    if (backslash >= 0 && (end < 0 || backslash < end))
        end = backslash;
#endif
    const QString first = end < 0 ? path : path.left(end);
    const QString rest = end < 0 ? QString() : path.mid(end);
    const std::optional<QString> home =
        first.size() == 1 ? std::optional<QString>(QDir::homePath()) : home_of_user(first.mid(1));
    if (!home)
        return std::nullopt;
    return QDir::toNativeSeparators(*home) + rest;
}

QString create_folder(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const std::filesystem::path path(folder.toStdU16String());
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error && !std::filesystem::is_directory(path, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

QString output_file(const QString &folder, const QString &file_name)
{
    if (folder.isEmpty())
        return file_name;
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native + file_name
                                              : native + QDir::separator() + file_name;
}

PreparedFolder prepare_output_folder(const QString &text)
{
    const std::optional<QString> folder = expand_home(text);
    if (!folder)
        return {.failure = folder_failure_text(
                    text, QStringLiteral("Its user's home folder is not known."))};
    const QString reason = create_folder(*folder);
    if (!reason.isEmpty())
        return {.failure = folder_failure_text(*folder, reason)};
    // What a killed run left in the folder it wrote to, and only what its owner left.
    remove_stale_part_files(*folder);
    return {.folder = QDir::toNativeSeparators(*folder)};
}
