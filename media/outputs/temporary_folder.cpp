#include "media/outputs/temporary_folder.h"

#include "media/outputs/leftover_removal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Qt gives an empty path when the system's temporary folder does not exist; the folder the
// user set is then the one to name.
QString system_temporary_place()
{
    QString system_temp = QDir::tempPath();
    if (!system_temp.isEmpty())
        return system_temp;
    return qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp"));
}

QString own_cache_place()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/Tavimo");
}

struct Attempt
{
    std::unique_ptr<QTemporaryDir> folder;
    QString reason;
};

bool holds_line_break(const QString &path)
{
    return path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'));
}

Attempt attempt_in(const QString &place, bool made_when_missing)
{
    if (made_when_missing && !place.isEmpty() && !holds_line_break(place) &&
        !QFileInfo::exists(place) && !QDir().mkpath(place))
        return {nullptr, QStringLiteral("It could not be created.")};
    const QString reason = unusable_place_reason(place);
    if (!reason.isEmpty())
        return {nullptr, reason};
    // The owner's process id in the name lets a later start remove what a killed run left.
    auto folder = std::make_unique<QTemporaryDir>(
        temporary_folder_template(place, QCoreApplication::applicationPid()));
    if (!folder->isValid())
        return {nullptr, folder->errorString()};
    return {std::move(folder), {}};
}

} // namespace

QStringList temporary_folder_places()
{
    return {system_temporary_place(), own_cache_place()};
}

QString unusable_place_reason(const QString &place)
{
    if (place.isEmpty())
        return QStringLiteral("There is no such folder.");
    if (holds_line_break(place))
        return QStringLiteral("Its path holds a line break.");
    const QFileInfo info(place);
    if (!info.exists())
        return QStringLiteral("It does not exist.");
    if (!info.isDir())
        return QStringLiteral("It is not a folder.");
    return {};
}

TemporaryFolder make_temporary_folder()
{
    const QStringList places = temporary_folder_places();
    QString failure = QStringLiteral("The temporary folder could not be created in:\n");
    for (qsizetype i = 0; i < places.size(); ++i) {
        // The system's own place is the user's or the system's to make; the cache one is ours.
        Attempt attempt = attempt_in(places[i], i > 0);
        if (attempt.folder)
            return {std::move(attempt.folder), {}};
        if (i > 0)
            failure += QStringLiteral("\n\nnor in:\n");
        failure += QDir::toNativeSeparators(places[i]) + QLatin1Char('\n') + attempt.reason;
    }
    return {nullptr, failure};
}

QStringList remove_stale_temporary_folders_everywhere()
{
    QStringList removed;
    for (const QString &place : temporary_folder_places()) {
        if (unusable_place_reason(place).isEmpty())
            removed << remove_stale_temporary_folders(place);
    }
    return removed;
}
