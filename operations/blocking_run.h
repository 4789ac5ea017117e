#pragma once

#include "media/reading/media_facts.h"

#include <QString>

#include <functional>

class Operation;
class OperationFront;

// For a front without an event loop of its own (the command line): runs `operation`,
// telling `front`, and returns once it has ended; `started` is called once it runs, with the
// means to cancel it.
void run_to_end(Operation &operation,
                OperationFront &front,
                const std::function<void()> &started = {});

// What FFmpeg at `program` says of `file`, learnt by the window's own probe, returning once
// it is known.
MediaFacts probe_to_end(const QString &program, const QString &file);
