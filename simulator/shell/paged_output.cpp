/*
 * Counts the columns and lines of a listing and stops after each screenful to ask the person how
 * to go on. paged_output_start must run before a command's output, since it resets the counts and
 * the answer given to the last listing. paged_printf formats its text and passes it to paged_puts,
 * which does the counting. The answers set flags in pager that hold until the next start.
 */
#include "simulator/shell/paged_output.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "simulator/shell/lexer.h"
#include "simulator/shell/shell_variables.h"

bool output_is_terminal = true;

namespace {

constexpr int default_columns = 80;
constexpr int default_lines = 24;
constexpr std::size_t buffer_size = 512;

// column and line count from the last pause, and buffer is empty whenever paged_puts returns.
struct Pager {
    bool discard = false;
    bool no_pause = false;
    int columns = default_columns;
    int lines = default_lines - 2;
    int column = 0;
    int line = 0;
    std::string buffer;
};
Pager pager;

// An integer variable, or a real one cut to an integer; `fallback` when unset or 0.
int size_variable(const char* name, int fallback) {
    int value = 0;
    if (!cp_getvar(name, &value) || value == 0) return fallback;
    return value;
}

void buffer_write() {
    std::fwrite(pager.buffer.data(), 1, pager.buffer.size(), output_stream);
    pager.buffer.clear();
}

// Asks how to go on after a screenful.
void user_ask() {
    for (;;) {
        std::fputs("\n\t-- hit return for more, ? for help -- ", output_stream);
        std::fflush(output_stream);
        // Only the first character of the answer counts, so "quit" works like "q".
        const std::optional<std::string> answer = read_input_line(input_stream, 16);
        if (!answer) {
            std::clearerr(input_stream);
            pager.discard = true;
            return;
        }
        switch (answer->front()) {
        case '\n':
        case ' ':
            return;
        case 'c':
            pager.no_pause = true;
            return;
        case 'q':
            pager.discard = true;
            return;
        case '?':
            std::fputs("\nPossible responses:\n\t<cr>   : Print another screenful\n\tq <cr> : "
                       "Discard the rest of the output\n\tc <cr> : Continuously print the rest "
                       "of the output\n\t? <cr> : Print this help message\n",
                       output_stream);
            break;
        default:
            std::fprintf(output_stream, "Character %d is no good\n",
                         static_cast<unsigned char>(answer->front()));
            break;
        }
    }
}

} // namespace

void paged_output_start() {
    pager.discard = false;
    pager.no_pause = false;
    bool no_more = false;
    if (cp_getvar("nomoremode", &no_more) || !interactive) {
        output_is_terminal = false;
        return;
    }
    if (!output_is_terminal) return;
    pager.columns = size_variable("width", default_columns);
    // Two rows are left for the question: height 24 gives 22 lines. At least 1 is kept, as 0 would
    // ask before every character.
    pager.lines = std::max(size_variable("height", default_lines) - 2, 1);
    pager.column = 0;
    pager.line = 0;
}

void paged_puts(std::string_view text) {
    if (pager.discard) return;
    if (!output_is_terminal || pager.no_pause) {
        std::fwrite(text.data(), 1, text.size(), output_stream);
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            // On to the next multiple of 8: column 5 goes to 8, column 8 to 16.
            pager.column = (pager.column / 8 + 1) * 8;
        } else if (c == '\n') {
            pager.line++;
            pager.column = 0;
        } else if (c == '\f') {
            pager.line = pager.lines;
            pager.column = 0;
        } else {
            pager.column++;
        }
        // A negative width turns the wrapping off; the test also keeps the loop from running
        // forever.
        if (pager.columns > 0)
            while (pager.column >= pager.columns) {
                pager.column -= pager.columns;
                pager.line++;
            }
        // The character is counted before it is written, so the one that fills the screen, often a
        // newline, comes out after the answer and is not counted for the next screenful.
        if (pager.line >= pager.lines) {
            buffer_write();
            user_ask();
            std::fflush(output_stream);
            pager.column = 0;
            pager.line = 0;
            if (pager.discard) return;
            if (pager.no_pause) {
                std::fwrite(text.data() + i, 1, text.size() - i, output_stream);
                return;
            }
        }
        if (pager.buffer.size() >= buffer_size) buffer_write();
        pager.buffer.push_back(c);
    }
    buffer_write();
}

void paged_printf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy. An empty result or a
    // format error (negative length) prints nothing.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, arguments);
        paged_puts(std::string_view(text.data(), static_cast<std::size_t>(length)));
    }
    va_end(arguments);
}
