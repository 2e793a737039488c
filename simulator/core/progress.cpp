#include "simulator/core/progress.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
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
    if (!held || ++lines_since_check < lines_per_check) return;
    lines_since_check = 0;
    const Clock::time_point now = Clock::now();
    if (now - last_write < longest_hold) return;
    std::fflush(stderr);
    last_write = now;
}

// The conversions the progress lines use ("%.8e", "%s", "%d") into `text`, the scientific one
// through to_chars, which gives printf's digits at a fraction of its cost. Returns the length, or
// -1 for any other conversion or a text longer than `room`: vsnprintf takes those.
int format_quickly(char* text, std::size_t room, const char* format, std::va_list arguments) {
    char* at = text;
    char* const end = text + room;
    for (const char* f = format; *f; ++f) {
        if (*f != '%') {
            if (at == end) return -1;
            *at++ = *f;
            continue;
        }
        if (std::strncmp(f, "%.8e", 4) == 0) {
            const auto result =
                std::to_chars(at, end, va_arg(arguments, double), std::chars_format::scientific, 8);
            if (result.ec != std::errc()) return -1;
            at = result.ptr;
            f += 3;
        } else if (f[1] == 'd') {
            const auto result = std::to_chars(at, end, va_arg(arguments, int));
            if (result.ec != std::errc()) return -1;
            at = result.ptr;
            ++f;
        } else if (f[1] == 's') {
            const char* word = va_arg(arguments, const char*);
            if (!word) return -1;
            const std::size_t length = std::strlen(word);
            if (length > static_cast<std::size_t>(end - at)) return -1;
            at = std::copy(word, word + length, at);
            ++f;
        } else {
            return -1;
        }
    }
    return static_cast<int>(at - text);
}

// Formats once and hands the text to emit.
void format_and_emit(const char* format, std::va_list arguments, bool to_output) {
    char text[256];
    std::va_list copy;
    va_copy(copy, arguments);
    int length = format_quickly(text, sizeof text, format, copy);
    va_end(copy);
    if (length < 0) {
        va_copy(copy, arguments);
        length = std::vsnprintf(text, sizeof text, format, copy);
        va_end(copy);
    }
    if (length < 0) return;
    if (static_cast<std::size_t>(length) < sizeof text) {
        emit(text, static_cast<std::size_t>(length), to_output);
        return;
    }
    std::string long_text(static_cast<std::size_t>(length) + 1, '\0');
    va_copy(copy, arguments);
    std::vsnprintf(long_text.data(), long_text.size(), format, copy);
    va_end(copy);
    emit(long_text.data(), static_cast<std::size_t>(length), to_output);
}

} // namespace

void progress_output_set(bool on) {
    on_output = on;
}

void progress_error_set(bool on) {
    on_error = on;
}

void progress_line(const char* format, ...) {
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

void progress_stream_hold() {
    if (held) return;
    std::fflush(stderr);
    std::setvbuf(stderr, held_buffer, _IOFBF, sizeof held_buffer);
    held = true;
    last_write = Clock::now();
}

void progress_flush() {
    if (!held) return;
    std::fflush(stderr);
    last_write = Clock::now();
}
