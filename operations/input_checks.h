#pragma once

#include "media/plans/overlays.h"
#include "operations/requests.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// What is wrong with `path` as an input file ("No such file: …", "Not a file but a folder:
// …"), or "" when it is a regular file (through links too).
QString not_a_file_text(const QString &path);

// What is wrong with the first of `paths` that is no regular file; nothing when all are.
std::optional<QString> missing_input(const QStringList &paths);

// The subtitles at `path` read whole (nothing for ""), or why they cannot be: the reader's
// "{file}:{line}: {reason}" for a broken line.
std::variant<std::optional<SubtitleChoice>, QString> read_subtitles_at(const QString &path);

// The logo of `logo` when it has a path (nothing without one), or why it cannot be used,
// naming its file: not there, no file, unreadable, no picture the program reads, or its size
// or opacity outside their limits.
std::variant<std::optional<LogoChoice>, QString> read_logo(const std::optional<LogoChoice> &logo);

// What `request` draws over an export's picture, each file read whole before anything runs;
// or the text its front shows: a logo as read_logo tells it; subtitles that are not there as
// `check` asks (the window's own words for a file it chose, else not_a_file_text's), broken
// ones with their line.
std::variant<Overlays, QString> read_overlays(const OverlayRequest &request, InputCheck check);
