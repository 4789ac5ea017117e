#pragma once

#include <QString>
#include <QStringList>

// Where the window's module is looked for: the program's library folder ("lib/tavimo", on
// Debian "lib/x86_64-linux-gnu/tavimo") in the program's own folder (the build tree) or
// beside it (an installed "bin").
QString window_module_file_name();
QStringList window_module_candidates(const QString &program_dir);

// The folder of the running program's file, known before any Qt application exists.
QString running_program_folder(const char *argv0);

// What the program says when the window's module cannot be loaded.
QString window_module_failure(const QString &module, const QString &reason);

// Loads the window's module and runs the window; when the module is missing or damaged, says
// so on standard error and returns 1.
int open_window(int &argc, char *argv[]);
