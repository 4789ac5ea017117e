#include "pictures/picture_thumbnail.h"

#include "media/reading/heif_picture.h"
#include "media/reading/heif_preview.h"

#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QImage read_scaled(const QString &path, QSize box)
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

// Qt reads no HEIF picture: the program's own decoder writes it small and upright (from the
// file's stored thumbnail where that is large enough) into a folder of its own, which goes
// with the thumbnail read from it.
QImage read_heif_scaled(const QString &path, QSize box)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString decoded = folder.filePath(QStringLiteral("thumbnail.ppm"));
    if (!decode_heif_picture_to(path, decoded, std::max(box.width(), box.height())).isEmpty())
        return {};
    return read_scaled(decoded, box);
}

} // namespace

QImage read_picture_thumbnail(const QString &path, QSize box)
{
    if (is_heif_picture(path))
        return read_heif_scaled(path, box);
    return read_scaled(path, box);
}
