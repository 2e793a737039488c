// Error reporting of the simulator core through the front end, the run flags shared with the
// analysis commands and the output side, and the process's reaction to signals.
#pragma once

#include <csetjmp>
#include <csignal>
#include <span>

#include "simulator/core/records.h"

// An interrupt arrived and has not been consumed (set by the interrupt handler).
extern volatile std::sig_atomic_t interrupt_pending;
// The running analysis must pause (a breakpoint was hit).
extern volatile std::sig_atomic_t stop_requested;
// A simulation runs: an interrupt only sets interrupt_pending and does not jump.
extern volatile std::sig_atomic_t sim_running;

// Reports a message: for each severity bit present, in the order Warning (1), Error (16),
// Fatal error (2), Panic (4), Note (8), "<word>: " on the front end's error stream; then the
// message on the error stream and again on the output stream, each followed by a newline and
// flushed. Every "%s" of `format` not preceded by "%" stands for the next entry of `names`
// ("(null)" for a null or missing entry); nothing else in the format is interpreted, so user
// text is safe in it. The message is cut at 511 characters. A Note alone is not printed while the
// variable "printinfo" is set as a boolean.
void error_report_names(int severity, const char* format, std::span<const char* const> names);

// The SimFrontEnd slot error_report: the message with one name (or none) for its "%s".
void error_report(int severity, const char* format, Uid name);

// The SimFrontEnd pause test: 1, clearing both flags, when interrupt_pending or stop_requested is
// set; otherwise 0.
int pause_requested();

// Prints "<routine>: <message>\n" on the front end's error stream. The message is the core's
// detail text when a failing operation left one (it is then cleared), else the text of `code`;
// with a routine name recorded by the core it reads "<text> detected in routine \"<name>\"\n",
// else "<text>\n".
void sim_error_print(int code, const char* routine);

// Ends the process with status 1.
[[noreturn]] void fatal_exit();

// The top-level jump point of the command loop: main arms it with sigsetjmp (then sets
// top_level_jump_armed); the interrupt and floating-point-exception handlers return there.
extern sigjmp_buf top_level_jump;
extern volatile std::sig_atomic_t top_level_jump_armed;

// Installs the signal handlers: interrupt and floating-point exception only when `interactive`
// (batch mode catches neither); illegal instruction and segmentation violation always (they
// print "\ninternal error -- <what>\n" and exit 1).
void signals_install(bool interactive);

// The handlers themselves, callable directly (tests, and the re-installing handler).
void interrupt_handler(int signal_number);
void floating_point_handler(int signal_number);
