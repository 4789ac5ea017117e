#include "pictures/picture_thumbnail.h"

#include <QImageReader>

QImage read_picture_thumbnail(const QString &path, QSize box)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid() && !box.isEmpty()) {
        // The scaled size is of the picture as stored, before it is turned upright.
        QSize fit = box;
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            fit.transpose();
        if (stored.width() > fit.width() || stored.height() > fit.height())
            reader.setScaledSize(stored.scaled(fit, Qt::KeepAspectRatio).expandedTo({1, 1}));
    }
    return reader.read();
}
