#pragma once

#include <QString>

// Entries that are no regular file, which no output may ever replace or open, made by name so
// that tables can list them: "folder", "named pipe", "device" (a character device like
// /dev/null, made with mknod, which needs root), "socket", "link to a device" (a link to
// /dev/null itself, which the test never touches).

// Makes the entry `kind` at `path`; false when it cannot be made here (a device without
// root), for the test to skip.
bool make_non_file_entry(const QString &kind, const QString &path);

// What stands at `path` itself, links not followed: one of the kinds above but the link's,
// "link", "file" or "none".
QString entry_kind(const QString &path);
