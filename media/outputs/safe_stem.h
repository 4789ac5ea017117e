#pragma once

#include <QString>

// The stem used when a video's name yields no usable characters.
inline const QString DEFAULT_STEM = QStringLiteral("orlenta_video");

// A file stem safe in file names, from the last component of `path` without its last
// extension: letters, characters with a numeric value, "-" and "_" kept, spaces trimmed and
// each inner one turned into "_", everything else dropped; DEFAULT_STEM when nothing is left.
QString safe_stem(const QString &path);
