#pragma once

#include <QString>

// The program's version, "1.0.2", as the build gives it (the project's version in CMake):
// one number for the window's title, the command line's --version and the package.
QString program_version();
