#include "media/reading/slideshow_pictures.h"

#include <QFileInfo>

QStringList slideshow_order(const QStringList &given, PictureOrder order)
{
    return pictures_in_order(given, order).mid(0, MAX_SLIDESHOW_IMAGES);
}

QString pictures_selected_text(int count)
{
    return QStringLiteral("%1 picture(s) selected").arg(count);
}

QString pictures_capped_text(int count)
{
    return QStringLiteral("Using first %1 of %2 selected pictures")
        .arg(MAX_SLIDESHOW_IMAGES)
        .arg(count);
}

QStringList existing_regular_files(const QStringList &paths)
{
    QStringList found;
    for (const QString &path : paths) {
        if (QFileInfo(path).isFile())
            found << path;
    }
    return found;
}
