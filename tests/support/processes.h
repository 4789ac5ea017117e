#pragma once

#include <QtGlobal>

// Whether a process `pid` still runs. A zombie (ended, not yet reaped by whoever adopted
// it) counts as ended.
bool process_runs(qint64 pid);

// Kills a process a failing test would otherwise leave behind.
void kill_process(qint64 pid);

// The id of a process that has ended and been reaped: no process has it now.
qint64 ended_process_id();
