#include "media/running/own_files.h"

#include <QDir>

QStringList own_file_candidates(const QString &program_dir, const QString &inner)
{
    const QDir own(program_dir);
    return {QDir::cleanPath(own.filePath(inner)),
            QDir::cleanPath(own.filePath(QStringLiteral("../") + inner))};
}
