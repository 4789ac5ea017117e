#include "tests/support/heif_sources.h"

#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

#include <QColorSpace>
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
    run_tool(TestWorld::real_ffmpeg(),
             {QStringLiteral("-y"),
              QStringLiteral("-v"),
              QStringLiteral("error"),
              QStringLiteral("-f"),
              QStringLiteral("lavfi"),
              QStringLiteral("-i"),
              filter,
              QStringLiteral("-frames:v"),
              QStringLiteral("1"),
              QStringLiteral("-update"),
              QStringLiteral("1"),
              path});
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

QString installed_tool(const QString &name)
{
    return TestWorld::real_tool(name);
}
