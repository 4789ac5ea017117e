#pragma once

#include "media/reading/media_facts.h"

#include <QString>
#include <QStringList>

#include <optional>

// What reading a source told, kept for the program's life so that the preview after a change,
// the export and every format ask FFmpeg only once. An entry holds while the file keeps the
// size and modification time it had when its reading began; a changed file is read again.

// A file as the cache knows it; nothing for a path that is no readable file.
struct SourceStamp
{
    QString path{};
    qint64 size = 0;
    qint64 modified_ms = 0;
    bool operator==(const SourceStamp &) const = default;
};
std::optional<SourceStamp> source_stamp(const QString &path);

// At most this many readings are kept, the oldest forgotten first: the frames' times around a
// moment are read anew for every moment of a scrubbed preview.
inline constexpr int KEPT_READINGS = 128;
inline constexpr int KEPT_FACTS = 256;

// What `run` (the program, then its arguments) printed when it read `source`, when the file is
// still as it was then.
std::optional<QString> cached_reading(const QString &source, const QStringList &run);
// Keeps what `run` printed of the file stamped `before` as its reading began, unless the file
// has changed since.
void remember_reading(const SourceStamp &before, const QStringList &run, const QString &printed);

// What FFmpeg at `program` said of `source`, when the file is still as it was then.
std::optional<MediaFacts> cached_media_facts(const QString &program, const QString &source);
void remember_media_facts(const SourceStamp &before,
                          const QString &program,
                          const MediaFacts &facts);
