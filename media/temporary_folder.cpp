#include "media/temporary_folder.h"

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
    auto folder = std::make_unique<QTemporaryDir>(system_temp + QStringLiteral("/tavimo_XXXXXX"));
    if (!folder->isValid()) {
        return {nullptr,
                QStringLiteral("The temporary folder could not be created in:\n%1\n\n%2")
                    .arg(QDir::toNativeSeparators(system_temp), folder->errorString())};
    }
    return {std::move(folder), {}};
}
