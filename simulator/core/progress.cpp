/*
 * Formats progress text once and writes it to whichever of the two standard streams are enabled.
 * The variadic calls go through format_and_emit, while the value and count calls build their text
 * by hand and fall back to printf formatting when it does not fit. Every path ends in emit, which
 * also decides when a held error stream is flushed. The switches and flush bookkeeping are plain
 * globals without locks, so calls must stay on one thread.
 */
#include "simulator/core/progress.h"

#include "simulator/util/scientific_text.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

bool on_output = true;
bool on_error = true;
bool held = false;
Clock::time_point last_write;
int lines_since_check = 0;
constexpr auto longest_hold = std::chrono::milliseconds(100);
// The clock is looked at once in so many lines only; a transient writes them by the million.
constexpr int lines_per_check = 32;
// Lives to the end of the process: the stream writes it out at exit.
char held_buffer[1 << 16];

// The simulator runs on one thread: the streams need not lock for every line.
void put(const char* text, std::size_t length, std::FILE* stream) {
#if defined(__GLIBC__)
    fwrite_unlocked(text, 1, length, stream);
#else
    std::fwrite(text, 1, length, stream);
#endif
}

void emit(const char* text, std::size_t length, bool to_output) {
    if (to_output) put(text, length, stdout);
    if (!on_error) return;
    put(text, length, stderr);
    // While the stream is held, 31 lines return here and the 32nd reads the clock. If only 40 ms
    // have passed since last_write, that line returns too and the next look comes 32 lines later.
    if (!held || ++lines_since_check < lines_per_check) return;
    lines_since_check = 0;
    const Clock::time_point now = Clock::now();
    if (now - last_write < longest_hold) return;
    std::fflush(stderr);
    last_write = now;
}

// Formats once and hands the text to emit.
void format_and_emit(const char* format, std::va_list arguments, bool to_output) {
    char text[256];
    std::va_list copy;
    // vsnprintf consumes the list it is given, so each pass works on a fresh copy and `arguments`
    // stays usable for the second.
    va_copy(copy, arguments);
    int length = std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    if (length < 0) return;
    if (static_cast<std::size_t>(length) < sizeof text) {
        emit(text, static_cast<std::size_t>(length), to_output);
        return;
    }
    // A text of 255 characters still fits above with its terminator; one of 300 gets 301 bytes
    // here.
    std::string long_text(static_cast<std::size_t>(length) + 1, '\0');
    va_copy(copy, arguments);
    std::vsnprintf(long_text.data(), long_text.size(), format, copy);
    va_end(copy);
    emit(long_text.data(), static_cast<std::size_t>(length), to_output);
}

// Appends `word` to the text at `at` when it fits before `end`.
bool append(char*& at, const char* end, std::string_view word) {
    if (word.size() > static_cast<std::size_t>(end - at)) return false;
    at = std::copy(word.begin(), word.end(), at);
    return true;
}

} // namespace

void progress_output_set(bool on) {
    on_output = on;
}

void progress_error_set(bool on) {
    on_error = on;
}

void progress_line(const char* format, ...) {
    if (!on_output && !on_error) return;
    std::va_list arguments;
    va_start(arguments, format);
    format_and_emit(format, arguments, on_output);
    va_end(arguments);
}

void progress_note(const char* format, ...) {
    if (!on_error) return;
    std::va_list arguments;
    va_start(arguments, format);
    format_and_emit(format, arguments, false);
    va_end(arguments);
}

void progress_value_line(std::string_view before, double value, std::string_view after) {
    if (!on_output && !on_error) return;
    char text[256];
    char* at = text;
    const char* const end = text + sizeof text;
    if (append(at, end, before) && end - at >= scientific_text_size(8)) {
        at = scientific_text(at, value, 8);
        if (append(at, end, after)) {
            emit(text, static_cast<std::size_t>(at - text), on_output);
            return;
        }
    }
    // Nothing has been emitted yet, so the partial local text is dropped and the line starts over.
    // The copies supply the terminator that %s needs and a view does not promise.
    const std::string before_text(before), after_text(after);
    progress_line("%s%.8e%s", before_text.c_str(), value, after_text.c_str());
}

void progress_count_note(std::string_view before, int count) {
    if (!on_error) return;
    char text[256];
    char* at = text;
    const char* const end = text + sizeof text;
    // The longest int, -2147483648, takes 11 characters and the newline one more, so to_chars
    // cannot run out of room and its error code needs no check.
    if (append(at, end, before) && end - at > 12) {
        at = std::to_chars(at, at + 11, count).ptr;
        *at++ = '\n';
        emit(text, static_cast<std::size_t>(at - text), false);
        return;
    }
    const std::string before_text(before);
    progress_note("%s%d\n", before_text.c_str(), count);
}

void progress_stream_hold() {
    if (held) return;
    std::fflush(stderr);
    std::setvbuf(stderr, held_buffer, _IOFBF, sizeof held_buffer);
    held = true;
    // Starts the 100 ms count now rather than at the clock's epoch.
    last_write = Clock::now();
}

void progress_flush() {
    if (!held) return;
    std::fflush(stderr);
    last_write = Clock::now();
}
