#pragma once

#include <QString>

#include <optional>

// Whether the file at `path` can be a logo: a PNG, JPEG, WebP, HEIC or AVIF picture. What is
// wrong, naming the file as given, or nothing when it is such a picture. Only its first bytes
// are read, before anything runs.
std::optional<QString> logo_problem(const QString &path);
