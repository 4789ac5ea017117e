#pragma once

// Runs Tavimo as a command: the same engine as the window, with no window and no display.
// Returns the exit status; a run stopped by Ctrl+C or SIGTERM ends the program by that
// signal once it has cleaned up.
int run_command_line(int &argc, char *argv[]);
