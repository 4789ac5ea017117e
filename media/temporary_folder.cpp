#include "media/temporary_folder.h"

#include "media/temporary_folders.h"

#include <QCoreApplication>
#include <QDir>

TemporaryFolder make_temporary_folder()
{
    // Qt gives an empty path when the system's temporary folder does not exist; the template
    // would then name a folder at the root of the file system.
    const QString system_temp = QDir::tempPath();
    if (system_temp.isEmpty()) {
        return {nullptr,
                QStringLiteral("The temporary folder could not be created: the system's "
                               "temporary folder does not exist.")};
    }
    // The owner's process id in the name lets a later start remove what a killed run left.
    auto folder = std::make_unique<QTemporaryDir>(
        temporary_folder_template(system_temp, QCoreApplication::applicationPid()));
    if (!folder->isValid()) {
        return {nullptr,
                QStringLiteral("The temporary folder could not be created in:\n%1\n\n%2")
                    .arg(QDir::toNativeSeparators(system_temp), folder->errorString())};
    }
    return {std::move(folder), {}};
}
