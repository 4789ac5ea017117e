#pragma once

#include <QString>
#include <QStringList>

// Where a file the program ships beside itself (its HEIF decoder, its window's module) is
// looked for, as `inner` ("libexec/tavimo/…"): in the program's own folder, as in the build
// tree, then beside that folder, as under an installed "bin".
QStringList own_file_candidates(const QString &program_dir, const QString &inner);
