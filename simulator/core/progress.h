// The analyses' progress lines ("DC Operating Analysis ...", "time = ... - Analyzing..."): each
// goes to the standard output and again to the error stream. In server mode the standard output
// carries the raw data, so start-up sends the lines to the error stream alone.
#pragma once

// Whether progress lines go to the standard output too (on unless start-up turns it off).
void progress_output_set(bool on);

// One progress line, printf-formatted.
void progress_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
