/*
 * Formats a refusal, passes it to the front end's error hook if one is set, and leaves it in the
 * shared error text; refuse_value builds its message for refuse.
 */
#include "simulator/devices/parameter_refusal.h"

#include <cstdio>

#include "simulator/core/errors.h"
#include "simulator/core/sim_interface.h"

int refuse(int code, const std::string& message, Uid name) {
    if (sim_front_end && sim_front_end->error_report)
        sim_front_end->error_report(severity_fatal, message.c_str(), name);
    error_text = message;
    // The hook got the raw template; only the stored copy has its first %s filled, with nothing
    // for a null name.
    if (const std::size_t at = error_text.find("%s"); at != std::string::npos)
        error_text.replace(at, 2, name ? name : "");
    error_routine = nullptr;
    return code;
}

int refuse_value(Uid name, const char* keyword, double value, const char* rule) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", value);
    return refuse(err_param_value,
                  std::string("%s: ") + keyword + " = " + number + " must be " + rule, name);
}
