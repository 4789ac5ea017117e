#include "media/plans/sound_format.h"

#include "media/texts/number_text.h"

#include <QRegularExpression>

#include <algorithm>

QString sound_format_filter()
{
    return QStringLiteral("aformat=sample_rates=48000:channel_layouts=mono|stereo");
}

bool is_mixed_down(const QString &layout)
{
    // FFmpeg names a layout it knows ("quad", "2.1", "7.1(wide)"), else counts its channels.
    static const QRegularExpression counted(QStringLiteral("^([0-9]+) channels?\\b"));
    const QRegularExpressionMatch count = counted.match(layout);
    if (count.hasMatch())
        return count.captured(1).toInt() > 2;
    return !layout.isEmpty() && layout != QLatin1String("mono") &&
           layout != QLatin1String("stereo") && layout != QLatin1String("downmix");
}

QString sound_mixdown_filter(const QString &layout)
{
    // One layout, not the list of sound_format_filter: FFmpeg 5.1 cannot choose from a list
    // for a link into loudnorm, which takes any layout.
    return is_mixed_down(layout)
               ? QStringLiteral("aformat=sample_rates=48000:channel_layouts=stereo")
               : QString();
}

QStringList sound_arguments(const QStringList &filters)
{
    return {QStringLiteral("-af"),
            (filters + QStringList{sound_format_filter()}).join(u','),
            QStringLiteral("-c:a"),
            QStringLiteral("aac"),
            QStringLiteral("-profile:a"),
            QStringLiteral("aac_low"),
            QStringLiteral("-b:a"),
            QStringLiteral("192k")};
}

QString fade_filter(double total)
{
    return QStringLiteral("afade=t=out:st=%1:d=%2")
        .arg(fixed_text(std::max(0.0, total - 2), 3), fixed_text(std::min(2.0, total), 3));
}
