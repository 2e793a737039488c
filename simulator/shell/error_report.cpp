/*
 * Carries messages of the simulator core to the front end's streams and turns signals into flags
 * or jumps. During a simulation an interrupt only leaves interrupt_pending set, and the run stops
 * when the core next calls pause_requested, which consumes the flag. Outside a simulation the
 * handler resets the control state and jumps to the command loop, provided the jump point is
 * armed.
 */
#include "simulator/shell/error_report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "simulator/core/errors.h"
#include "simulator/core/sim_interface.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/plot_access.h"
#include "simulator/shell/shell_variables.h"

volatile std::sig_atomic_t interrupt_pending = 0;
volatile std::sig_atomic_t stop_requested = 0;
volatile std::sig_atomic_t sim_running = 0;

// Holds a valid target only after sigsetjmp has filled it, which is why the handlers test
// top_level_jump_armed before they jump.
sigjmp_buf top_level_jump;
volatile std::sig_atomic_t top_level_jump_armed = 0;

namespace {

constexpr std::size_t message_limit = 511;

struct SeverityWord {
    int bit;
    const char* word;
};

// The order of the entries is the order of printing: severity 17 (1 + 16) gives "Warning: Error:
// ".
constexpr SeverityWord severity_words[] = {
    {severity_warning, "Warning"}, {severity_error, "Error"}, {severity_fatal, "Fatal error"},
    {severity_panic, "Panic"},     {severity_note, "Note"},
};

// Fixed texts from the signal handlers go straight to the descriptor: stdio is not safe there.
void handler_write(const char* text) {
    int descriptor = error_stream ? fileno(error_stream) : -1;
    if (descriptor < 0) descriptor = STDERR_FILENO;
    ssize_t ignored = write(descriptor, text, std::strlen(text));
    (void)ignored;
}

void update_display() {
    if (PlotAccess* plots = plot_access()) plots->display_update();
}

[[noreturn]] void fatal_signal_handler(int signal_number) {
    handler_write(signal_number == SIGILL ? "\ninternal error -- illegal instruction\n"
                                          : "\ninternal error -- segmentation violation\n");
    // _exit runs no exit handlers and flushes no stdio buffers, which may be damaged after such a
    // signal.
    _exit(1);
}

} // namespace

void error_report_names(int severity, const char* format, std::span<const char* const> names) {
    // An equality and not a bit test: a Note combined with an Error (8 + 16 = 24) is printed
    // whatever the variable says.
    if (severity == severity_note) {
        bool printinfo = false;
        if (cp_getvar("printinfo", &printinfo)) return;
    }
    for (const SeverityWord& entry : severity_words)
        if (severity & entry.bit) std::fprintf(error_stream, "%s: ", entry.word);

    std::string message;
    std::size_t next_name = 0;
    for (const char* s = format ? format : ""; *s; ++s) {
        // The test against the start of the format keeps s[-1] inside the string. With the single
        // name "r1", "%s: no %s" becomes "r1: no (null)", while "%%s" is copied unchanged with
        // both percent signs.
        if (s[0] == '%' && s[1] == 's' && !(s != format && s[-1] == '%')) {
            const char* name = next_name < names.size() ? names[next_name] : nullptr;
            ++next_name;
            message += name ? name : "(null)";
            ++s;
        } else {
            message += *s;
        }
    }
    // The cut comes after the names are filled in; the severity words, already printed, do not
    // count towards it.
    if (message.size() > message_limit) message.resize(message_limit);
    std::fprintf(error_stream, "%s\n", message.c_str());
    std::fflush(error_stream);
    std::fprintf(output_stream, "%s\n", message.c_str());
    std::fflush(output_stream);
}

void error_report(int severity, const char* format, Uid name) {
    const char* names[] = {name};
    error_report_names(severity, format, names);
}

int pause_requested() {
    // Output that no longer reaches its file (a full disk) ends the run like an interrupt; the
    // run command then reports it.
    if (interrupt_pending || stop_requested || std::ferror(stdout) || std::ferror(stderr)) {
        // Clearing both flags lets a resumed run continue instead of pausing again for the same
        // request. A stream's error state is not cleared here, so it keeps answering 1.
        interrupt_pending = 0;
        stop_requested = 0;
        return 1;
    }
    return 0;
}

void sim_error_print(int code, const char* routine) {
    std::string text = error_text.empty() ? std::string(error_code_text(code)) : error_text;
    // The detail text belongs to one failure; left in place, it would hide the code's text at the
    // next one.
    error_text.clear();
    if (error_routine)
        text += std::string(" detected in routine \"") + error_routine + "\"\n";
    else
        text += '\n';
    std::fprintf(error_stream, "%s: %s\n", routine, text.c_str());
}

void fatal_exit() {
    std::exit(1);
}

void interrupt_handler(int) {
    update_display();
    // Some systems reset a signal to its default action on delivery, so the handler installs
    // itself again before it may jump away.
    std::signal(SIGINT, interrupt_handler);
    if (interrupt_pending) {
        handler_write("Interrupt (ouch)\n");
    } else {
        handler_write("Interrupt\n");
        interrupt_pending = 1;
    }
    // Jumping out of a running analysis would abandon the core in the middle of its work, so the
    // flag alone is left for pause_requested.
    if (sim_running) return;
    interactive = true;
    if (control_block_open()) handler_write("Warning: EOF before block terminated\n");
    reset_control();
    if (top_level_jump_armed) siglongjmp(top_level_jump, 1);
}

void floating_point_handler(int) {
    update_display();
    handler_write("Error: floating point exception.\n");
    if (output_stream) rewind(output_stream);
    std::signal(SIGFPE, floating_point_handler);
    if (top_level_jump_armed) siglongjmp(top_level_jump, 1);
}

void signals_install(bool interactive_mode) {
    if (interactive_mode) {
        std::signal(SIGINT, interrupt_handler);
        std::signal(SIGFPE, floating_point_handler);
    }
    std::signal(SIGILL, fatal_signal_handler);
    std::signal(SIGSEGV, fatal_signal_handler);
}
