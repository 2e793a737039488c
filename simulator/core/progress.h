// The analyses' progress lines ("DC Operating Analysis ...", "time = ... - Analyzing..."): each
// goes to the standard output and again to the error stream. In server mode the standard output
// carries the raw data, so start-up sends the lines to the error stream alone; with an error log
// ("-e") the log keeps the errors, so start-up keeps the lines on the standard output alone.
//
// A transient writes two lines per time point to the error stream, which is unbuffered by
// nature; in batch mode start-up holds it in a buffer instead (progress_stream_hold). The held
// stream is written out before every prompt, when a run pauses, at exit, and whenever a progress
// line comes more than a tenth of a second after the last write, so a log someone watches stays
// current.
#pragma once

#include <string_view>

// Whether progress lines go to the standard output too (on unless start-up turns it off).
void progress_output_set(bool on);
// Whether progress lines and notes go to the error stream (on unless start-up turns it off).
void progress_error_set(bool on);

// One progress line, printf-formatted.
void progress_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A per-point note of the error stream alone (an iteration count), kept out of an error log as
// the progress lines are.
void progress_note(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The per-point lines of a sweep, which come by the million: "<before><value as %.8e><after>"
// as a progress line, and the note "<before><count>\n"; the same text as the printf forms.
// The texts are views, so that a literal's length is known where it is written.
void progress_value_line(std::string_view before, double value, std::string_view after);
void progress_count_note(std::string_view before, int count);

// Gives the error stream a large buffer (once; later calls do nothing).
void progress_stream_hold();
// Writes out what the held error stream keeps; nothing while it is not held.
void progress_flush();
