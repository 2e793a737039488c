// The analyses' progress lines ("DC Operating Analysis ...", "time = ... - Analyzing..."): each
// goes to the standard output and again to the error stream. In server mode the standard output
// carries the raw data, so start-up sends the lines to the error stream alone; with an error log
// ("-e") the log keeps the errors, so start-up keeps the lines on the standard output alone.
#pragma once

// Whether progress lines go to the standard output too (on unless start-up turns it off).
void progress_output_set(bool on);
// Whether progress lines and notes go to the error stream (on unless start-up turns it off).
void progress_error_set(bool on);

// One progress line, printf-formatted.
void progress_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A per-point note of the error stream alone (an iteration count), kept out of an error log as
// the progress lines are.
void progress_note(const char* format, ...) __attribute__((format(printf, 1, 2)));
