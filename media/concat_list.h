#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// `path` as FFmpeg's concat list reads it inside single quotes: backslashes become "/",
// then every apostrophe becomes '\'' (close the quote, an escaped apostrophe, reopen).
QString ffmpeg_concat_path(const QString &path);

// The concat list for the prepared pictures, each shown `image_duration` seconds: per picture
// "file '{quoted}'", "option framerate 30", "option pattern_type none" and
// "duration {seconds}" (six decimals), then the last picture's three lines once more.
// UTF-8 without a byte-order mark, each line ending in a line feed.
QByteArray concat_list_text(const QStringList &prepared, double image_duration);
