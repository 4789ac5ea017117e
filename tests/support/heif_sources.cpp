#include "tests/support/heif_sources.h"

#include "tests/support/exif_pictures.h"
#include "tests/support/media_sources.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>

namespace {

QString hex(QRgb colour)
{
    return QStringLiteral("0x%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace

void make_pattern_png(const QString &path)
{
    const QString half = QString::number(PATTERN_WIDTH / 2);
    const QString mark = QString::number(PATTERN_MARK_SIZE);
    const QString filter = QStringLiteral("color=%1:s=%2x%3,drawbox=x=%4:y=0:w=%4:h=%3:c=%5:t=fill,"
                                          "drawbox=x=0:y=0:w=%6:h=%6:c=%7:t=fill")
                               .arg(hex(PATTERN_LEFT))
                               .arg(PATTERN_WIDTH)
                               .arg(PATTERN_HEIGHT)
                               .arg(half, hex(PATTERN_RIGHT), mark, hex(PATTERN_MARK));
    make_still(filter, path);
}

void make_solid_png(const QString &path, QRgb colour, bool display_p3)
{
    QImage picture(PATTERN_WIDTH, PATTERN_HEIGHT, QImage::Format_RGB888);
    picture.fill(colour);
    if (display_p3)
        picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    picture.save(path);
}

void make_heic(const QString &png, const QString &heic, int thumbnail)
{
    QStringList options{QStringLiteral("-q"), QStringLiteral("95")};
    if (thumbnail > 0)
        options << QStringLiteral("-t") << QString::number(thumbnail);
    run_tool(installed_tool(QStringLiteral("heif-enc")),
             options + QStringList{QStringLiteral("-o"), heic, png});
}

void make_avif(const QString &png, const QString &avif, const QStringList &options)
{
    run_tool(installed_tool(QStringLiteral("avifenc")),
             QStringList{QStringLiteral("--min"),
                         QStringLiteral("0"),
                         QStringLiteral("--max"),
                         QStringLiteral("0")} +
                 options + QStringList{png, avif});
}

namespace {

void write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

void make_heic_with_exif(const QString &heic, QRgb colour, const QByteArray &tiff)
{
    QImage picture(PATTERN_WIDTH, PATTERN_HEIGHT, QImage::Format_RGB888);
    picture.fill(colour);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 95);
    const QString source = heic + QStringLiteral(".jpg");
    write_file(source, jpeg_with_exif(jpeg, tiff));
    run_tool(installed_tool(QStringLiteral("heif-enc")),
             {QStringLiteral("-q"), QStringLiteral("95"), QStringLiteral("-o"), heic, source});
    QFile::remove(source);
}

void make_avif_with_exif(const QString &avif, QRgb colour, const QByteArray &tiff)
{
    const QString png = avif + QStringLiteral(".png");
    make_solid_png(png, colour, false);
    const QString exif = avif + QStringLiteral(".exif");
    write_file(exif, tiff);
    make_avif(png, avif, {QStringLiteral("--exif"), exif});
    QFile::remove(png);
    QFile::remove(exif);
}

QString installed_tool(const QString &name)
{
    return TestWorld::real_tool(name);
}
