#pragma once

class QProcess;

// Makes the child that `process` starts die with this program, so no FFmpeg keeps writing
// after the program is gone. On Linux the child asks the system for a kill signal when its
// parent ends; the system ties that to the thread that starts the child, so start children
// from a thread that lives as long as the program (the main thread). Elsewhere it does
// nothing yet.
void end_with_parent(QProcess &process);
