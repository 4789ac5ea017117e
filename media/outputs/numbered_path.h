#pragma once

#include <QString>

// " (2)" for 2; nothing for 1, the name as it is.
QString number_mark(int number);

// `path` with `number`'s mark before its extension: "x.mp4" and 3 give "x (3).mp4".
QString numbered_path(const QString &path, int number);

// `path` with the next number before its extension: "x.mp4" gives "x (2).mp4", "x (2).mp4"
// gives "x (3).mp4".
QString next_numbered_path(const QString &path);
