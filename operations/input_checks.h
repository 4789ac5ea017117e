#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What is wrong with `path` as an input file ("No such file: …", "Not a file but a folder:
// …"), or "" when it is a regular file (through links too).
QString not_a_file_text(const QString &path);

// What is wrong with the first of `paths` that is no regular file; nothing when all are.
std::optional<QString> missing_input(const QStringList &paths);
