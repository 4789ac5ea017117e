#pragma once

#include <QString>
#include <QStringList>

// The plain text of a cue from its lines as the file holds them: tags dropped ("<i>",
// "</b>", "<c.yellow>", "<v Name>", "<00:01.000>", an override such as "{\an8}"), each line
// trimmed, lines left empty by that dropped, the rest joined by '\n'. A '<' or '{' that
// begins no tag stays as it is.
QString srt_cue_text(const QStringList &lines);
// The same for a WebVTT cue, whose character references ("&amp;", "&lt;", "&#233;") are read
// after its tags are dropped.
QString webvtt_cue_text(const QStringList &lines);
