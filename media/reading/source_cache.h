#pragma once

#include "media/reading/frame_times.h"
#include "media/reading/media_facts.h"
#include "media/reading/mp4_index.h"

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
// A listing holds a line for each frame, some 50 bytes: a few MB for an hour.
inline constexpr int KEPT_LISTINGS = 16;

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

// The probe's listing of every frame of `source` and its description of the input, of the
// file stamped `before` as the probe began: the frames' times around any moment are then read
// from it, whichever FFmpeg listed them (they are the file's own).
void remember_listing(const SourceStamp &before,
                      const QString &messages,
                      const QByteArray &listing);
// The frames' times around `seconds` of `source` from a kept listing of it, when the file is
// still as it was then (frame_times_in_listing).
std::optional<FrameTimes> cached_frame_times(const QString &source, double seconds);

// What the index of `source` told (mp4_index.h), of the file stamped `before` as its reading
// began: its facts and its frames' times, whichever FFmpeg is chosen (they are the file's own).
// cached_frame_times then answers from it too.
void remember_indexed_source(const SourceStamp &before, const IndexedSource &indexed);
std::optional<IndexedSource> cached_indexed_source(const QString &source);

// Forgets everything kept, so the next use of every file reads it again.
void forget_read_sources();
