// Writes the program icon at the icon theme's sizes, so the repository keeps only the
// largest picture:
//     tavimo_icon_sizes SOURCE FOLDER NAME SIZE...
// Size N goes to FOLDER/NxN/apps/NAME.png, scaled down from SOURCE, which must be square
// and at least as large as every size asked for.

#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <optional>

namespace {

void complain(const QString &message)
{
    std::fprintf(stderr, "tavimo_icon_sizes: %s\n", qPrintable(message));
}

std::optional<int> size_argument(const char *text, const QImage &source)
{
    bool ok = false;
    const int size = QByteArray(text).toInt(&ok);
    if (!ok || size < 1 || size > source.width()) {
        complain(QStringLiteral("%1 is not a size between 1 and %2")
                     .arg(QString::fromLocal8Bit(text))
                     .arg(source.width()));
        return std::nullopt;
    }
    return size;
}

bool write_size(const QImage &source, const QString &folder, const QString &name, int size)
{
    const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString path = QStringLiteral("%1/%2.png").arg(apps, name);
    const QImage scaled = source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    if (!QDir().mkpath(apps) || !scaled.save(path, "PNG")) {
        complain(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5) {
        complain(QStringLiteral("usage: tavimo_icon_sizes SOURCE FOLDER NAME SIZE..."));
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage source = reader.read();
    if (source.isNull()) {
        complain(QStringLiteral("cannot read %1: %2").arg(reader.fileName(), reader.errorString()));
        return 1;
    }
    if (source.width() != source.height()) {
        complain(QStringLiteral("%1 is not square").arg(reader.fileName()));
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        const std::optional<int> size = size_argument(argv[i], source);
        if (!size || !write_size(source, folder, name, *size))
            return 1;
    }
    return 0;
}
