#pragma once

#include <QString>

// How a file system counts the length of a name.
enum class NameEncoding { Utf8Bytes, Utf16Units };

// Windows counts UTF-16 code units; Linux and macOS count UTF-8 bytes (which never count
// fewer than UTF-16 units, so they are also safe for a volume that counts units).
NameEncoding native_name_encoding();

// The longest name one folder entry may have, in the file system's units.
inline constexpr qsizetype FILE_NAME_LIMIT = 255;

// Room every output name keeps free for the temporary name it is written under before it
// is renamed into place.
inline constexpr qsizetype TEMPORARY_NAME_RESERVE = 32;

qsizetype name_length(const QString &name, NameEncoding encoding);

// `stem`, cut at the last boundary between user-perceived characters (an accent stays with
// its letter, an emoji sequence stays whole), so that stem + `tail` plus the reserve fits in
// FILE_NAME_LIMIT. A single character too long for the room is cut between code points.
// `tail` is the longest ending the stem will carry, e.g. "_shorts_reels_9x16_thumbnail.jpg".
QString stem_fitting(const QString &stem,
                     const QString &tail,
                     NameEncoding encoding = native_name_encoding());
