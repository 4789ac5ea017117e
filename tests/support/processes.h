#pragma once

#include <QtGlobal>

// Whether a process `pid` that this test started (directly or through the program) still
// runs. A zombie (ended, not yet reaped by whoever adopted it) counts as ended. Process ids
// are reused as soon as they are free, by any process of the machine, so a process without
// this test's mark (TEST_PROCESS_MARK) counts as ended too: it is another's.
bool process_runs(qint64 pid);

// Kills a process of this test's that a failing test would otherwise leave behind.
void kill_process(qint64 pid);

// The id of a process that has ended and been reaped: no process has it now.
qint64 ended_process_id();
