#pragma once

#include <QByteArray>
#include <QString>

// The first bytes of files of a few kinds, enough for the system's content types to know
// them: "mp4", "mkv", "png", "jpeg", "heic", "avif", "mp3", "wav"; anything else is plain
// text.
inline QByteArray typed_bytes(const QString &kind)
{
    if (kind == QStringLiteral("mp4"))
        return QByteArray("\0\0\0\x18"
                          "ftypisom\0\0\x02\0isomiso2",
                          24) +
               QByteArray(64, '\0');
    if (kind == QStringLiteral("mkv"))
        return QByteArray("\x1a\x45\xdf\xa3\xa3\x42\x86\x81\x01\x42\x82\x88matroska", 20) +
               QByteArray(64, '\0');
    if (kind == QStringLiteral("png"))
        return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + QByteArray(64, '\0');
    if (kind == QStringLiteral("jpeg"))
        return QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0", 11) + QByteArray(64, '\0');
    // HEIF pictures: an ISO file whose brands are a picture's.
    if (kind == QStringLiteral("heic"))
        return QByteArray("\0\0\0\x18"
                          "ftypheic\0\0\0\0mif1heic",
                          24) +
               QByteArray(64, '\0');
    if (kind == QStringLiteral("avif"))
        return QByteArray("\0\0\0\x18"
                          "ftypavif\0\0\0\0avifmif1",
                          24) +
               QByteArray(64, '\0');
    if (kind == QStringLiteral("mp3"))
        return QByteArray("ID3\x03\0\0\0\0\0\0", 10) + QByteArray(64, '\0');
    if (kind == QStringLiteral("wav"))
        return QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(64, '\0');
    return "Just some words, no media.\n";
}
