// How a device ends the analysis it is loaded in: its electrodes touch, it pulls in, or its
// model cannot be evaluated at the present solution.
#pragma once

#include <string>

#include "simulator/core/records.h"

// Writes `line` (the whole line, newline included) on the error stream unless this instance
// already reported a stop of this `kind` in the run, and leaves `cause` (the first one of that
// stop) as the failed analysis's own text, naming the instance as the trouble. Returns `code`,
// which the load hands on: no operating-point fall-back retries it (newton_failure_retryable).
int device_stop(CircuitRecord* circuit, InstanceHeader* instance, const char* kind,
                const std::string& line, const std::string& cause, int code);
