#include "simulator/core/device_stop.h"

#include <cstdio>

#include "simulator/core/sim_interface.h"

int device_stop(CircuitRecord* circuit, InstanceHeader* instance, const char* kind,
                const std::string& line, const std::string& cause, int code) {
    // A transient retries a stopped time point with shorter steps, and the same stop must not
    // fill the log; the front end empties the cause at every run and after printing it, so an
    // empty cause means a new stop.
    static const InstanceHeader* last_instance = nullptr;
    static std::string last_kind, first_cause;
    if (error_text.empty() || instance != last_instance || kind != last_kind) {
        std::fputs(line.c_str(), stderr);
        last_instance = instance;
        last_kind = kind;
        first_cause = cause;
    }
    error_text = first_cause;
    error_routine = nullptr;
    if (circuit) {
        circuit->trouble_node = 0;
        circuit->trouble_instance = instance;
    }
    return code;
}
