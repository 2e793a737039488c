#include "simulator/core/progress.h"

#include <cstdarg>
#include <cstdio>

namespace {

bool on_output = true;
bool on_error = true;

} // namespace

void progress_output_set(bool on) {
    on_output = on;
}

void progress_error_set(bool on) {
    on_error = on;
}

void progress_line(const char* format, ...) {
    std::va_list arguments;
    if (on_output) {
        va_start(arguments, format);
        std::vfprintf(stdout, format, arguments);
        va_end(arguments);
    }
    if (on_error) {
        va_start(arguments, format);
        std::vfprintf(stderr, format, arguments);
        va_end(arguments);
    }
}

void progress_note(const char* format, ...) {
    if (!on_error) return;
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
}
