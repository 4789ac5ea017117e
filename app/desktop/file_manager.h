#pragma once

#include <QString>

#include <functional>

// Shows `file` selected in the platform's file manager: Explorer's "/select", the Finder's
// "reveal", or the desktop's file manager over D-Bus elsewhere. Where that cannot be done, or
// the file manager refuses, `open_folder` is called instead (perhaps later, once the file
// manager has answered).
void select_in_file_manager(const QString &file, const std::function<void()> &open_folder);
