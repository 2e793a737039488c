// The pager of the front end's long listings: in interactive use the output stops after each
// screenful and asks how to go on. Redirected output, batch runs and "nomoremode" are not paged.
//
// Single-threaded.
#pragma once

#include <string_view>

// Output goes to a person. Output redirection clears it, io_reset sets it again, and
// paged_output_start clears it when paging is not wanted.
extern bool output_is_terminal;

// Begins one command's paged output: reads "nomoremode", "width" and "height".
void paged_output_start();

// Writes text through the pager to the output stream.
void paged_puts(std::string_view text);

// Formats (the format is the program's own text, never user text) and writes through the pager.
void paged_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
