#include "media/running/full_disk.h"

#include "media/outputs/leftover_removal.h"

#include <QDir>
#include <QFileInfo>

bool tells_of_full_disk(const QString &messages)
{
    return messages.contains(QLatin1String("No space left on device")) ||
           messages.contains(QLatin1String("Disk quota exceeded"));
}

QString full_folder_text(const QString &output)
{
    const QFileInfo folder(QFileInfo(output).absolutePath());
    if (temporary_folder_owner(folder.fileName())) {
        return QStringLiteral("The temporary folder may be full:\n%1")
            .arg(QDir::toNativeSeparators(folder.path()));
    }
    return QStringLiteral("The output folder may be full:\n%1")
        .arg(QDir::toNativeSeparators(folder.filePath()));
}
