#pragma once

#include <QList>
#include <QString>

// One aspect-ratio preset: the letterbox size of its video and of its thumbnail, the label
// its messages show, the suffix of its file names and the text of its button.
struct FormatPreset
{
    QString format_name;
    int width = 0;
    int height = 0;
    QString label;
    QString suffix;
    int thumbnail_width = 0;
    int thumbnail_height = 0;
    QString button;
};

// The presets in the order of their buttons.
inline const QList<FormatPreset> formats = {
    {QStringLiteral("16x9"),
     1920,
     1080,
     QStringLiteral("1920x1080"),
     QStringLiteral("youtube_16x9"),
     1280,
     720,
     QStringLiteral("Export 16:9 YouTube")},
    {QStringLiteral("9x16"),
     1080,
     1920,
     QStringLiteral("1080x1920"),
     QStringLiteral("shorts_reels_9x16"),
     1080,
     1920,
     QStringLiteral("Export 9:16 Shorts/Reels")},
    {QStringLiteral("1x1"),
     1080,
     1080,
     QStringLiteral("1080x1080"),
     QStringLiteral("feed_1x1"),
     1080,
     1080,
     QStringLiteral("Export 1:1 Feed")},
    {QStringLiteral("4x5"),
     1080,
     1350,
     QStringLiteral("1080x1350"),
     QStringLiteral("feed_4x5"),
     1080,
     1350,
     QStringLiteral("Export 4:5 Feed portrait")},
};

// The preset of `format_name`, or nullptr for an unknown name.
const FormatPreset *format_preset(const QString &format_name);
