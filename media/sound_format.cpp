#include "media/sound_format.h"

QString sound_format_filter()
{
    return QStringLiteral("aformat=sample_rates=48000:channel_layouts=mono|stereo");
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
