#pragma once

#include <QtGlobal>

// The window is a module of its own, loaded only when the program opens it, so that a command
// starts without loading the graphical libraries. This is the one function it exports: it
// runs the window with the program's arguments and returns the exit status.
extern "C" Q_DECL_EXPORT int tavimo_window_main(int *argc, char **argv);

inline constexpr char WINDOW_ENTRY_NAME[] = "tavimo_window_main";
