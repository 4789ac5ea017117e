#include "app/blocks/program_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QStandardPaths>

namespace {

// The sizes the install rules write into the hicolor theme.
constexpr int THEME_ICON_SIZES[] = {16, 32, 48, 64, 128, 256};

QIcon hicolor_icon(const QString &name)
{
    QIcon icon;
    for (const int size : THEME_ICON_SIZES) {
        const QString path = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation,
            QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(name));
        if (!path.isEmpty())
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

} // namespace

QIcon installed_icon(const QString &name)
{
    const QIcon themed = QIcon::fromTheme(name);
    return themed.isNull() ? hicolor_icon(name) : themed;
}

QIcon icon_or_installed(const QIcon &folder_icon)
{
    return folder_icon.isNull() ? installed_icon(APP_ID) : folder_icon;
}

QIcon icon_from_folder(const QString &folder)
{
    const QFileInfo file(QDir(folder).filePath(QStringLiteral("tavimo_icon.png")));
    if (!file.isFile())
        return {};
    const QImage image = QImageReader(file.filePath()).read();
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image));
}
