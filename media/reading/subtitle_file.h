#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// One cue of a subtitle file: shown from `start` to `end` (seconds into the clip), its text
// plain, lines apart by '\n', without the file's tags.
struct SubtitleCue
{
    double start = 0;
    double end = 0;
    QString text{};

    bool operator==(const SubtitleCue &) const = default;
};

// The largest subtitle file read: a film's worth of cues is well under a megabyte.
inline constexpr qsizetype MAX_SUBTITLE_FILE_MIB = 4;
inline constexpr qsizetype MAX_SUBTITLE_FILE_BYTES = MAX_SUBTITLE_FILE_MIB * 1024 * 1024;

// The cues of an SRT or WebVTT file's `content` (UTF-8 with or without a BOM, LF, CRLF or CR
// line ends), WebVTT when it begins with "WEBVTT" or `shown` ends in ".vtt", else SRT; or what
// is wrong, as "{shown}:{line}: {reason}" for the first broken line: a time that is no time, a
// cue's end before its start, a cue without text, two cues without a blank line between them,
// bytes that are not UTF-8. Tags (<i>, <b>, <c.yellow>, <v Name>, "{\an8}") are dropped and
// WebVTT's character references (&amp;) read; notes, styles and regions of a WebVTT file skipped.
std::variant<QList<SubtitleCue>, QString> read_subtitles(const QByteArray &content,
                                                         const QString &shown);

// The cues of the file at `path` as read_subtitles reads them, named as `path` is given; the
// failure when it cannot be read, is larger than MAX_SUBTITLE_FILE_BYTES or holds no cue.
std::variant<QList<SubtitleCue>, QString> read_subtitle_file(const QString &path);
