/*
 * Provides the memory, string, token, timing, number and line-reading helpers. New strings, apart
 * from those of str_concat3, get their storage through mem_alloc, which exits the process when
 * memory runs out, so callers skip the null check. The namespace-level variables carry state
 * between calls: timer_start must run before the elapsed-time functions mean anything, and the
 * digits source set once shapes each later print_number. date_string and print_number hand out
 * pointers into shared strings instead of new storage.
 */
#include "simulator/util/utilities.h"

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <stdlib.h>
#include <unistd.h>

namespace {

[[noreturn]] void out_of_memory(const char* routine, std::size_t bytes) {
    std::fprintf(stderr, "%s: Internal Error: can't allocate %zu bytes.\n", routine, bytes);
    std::exit(1);
}

// The cast matters because tolower is undefined for negative values other than EOF, which a plain
// char above 127 may be.
int fold(char c) {
    return std::tolower(static_cast<unsigned char>(c));
}

bool is_blank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Writes no terminator: mem_alloc zeroes the storage, so the extra byte is already NUL.
char* copy_out(const std::string& text) {
    char* result = static_cast<char*>(mem_alloc(text.size() + 1));
    std::memcpy(result, text.data(), text.size());
    return result;
}

long long timer_start_ns = 0;
DigitsSource digits_source = nullptr;
std::string date_buffer;
// Refilling this string may move its storage, so an earlier print_number pointer can dangle, not
// merely show the new text.
std::string number_buffer;

long long now_ns() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void* mem_alloc(std::size_t bytes) {
    if (bytes == 0) return nullptr;
    void* storage = std::calloc(1, bytes);
    if (!storage) out_of_memory("malloc", bytes);
    return storage;
}

void* mem_realloc(void* storage, std::size_t bytes) {
    // Tested before the null case, so null storage with 0 bytes also ends here, and realloc never
    // sees size 0, whose result varies between libraries.
    if (bytes == 0) {
        std::free(storage);
        return nullptr;
    }
    if (!storage) return mem_alloc(bytes);
    void* resized = std::realloc(storage, bytes);
    if (!resized) out_of_memory("realloc", bytes);
    return resized;
}

void mem_free(void* storage) {
    std::free(storage);
}

char* str_copy(const char* text) {
    if (!text) return nullptr;
    std::size_t length = std::strlen(text);
    char* copy = static_cast<char*>(mem_alloc(length + 1));
    std::memcpy(copy, text, length);
    return copy;
}

int str_contains(const char* text, const char* part) {
    // Without this test, strstr would find an empty part in an empty text and give 1.
    if (!*text) return 0;
    return std::strstr(text, part) != nullptr;
}

int scan_decimal(const char* text) {
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Checking after every digit keeps the value small enough that the next multiplication by
        // ten cannot overflow long long, however many digits follow.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

int str_eq_nocase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (fold(*a) != fold(*b)) return 0;
    // At least one text has ended here, so the bytes match only if both have: "ab" against "abc"
    // compares NUL with 'c' and gives 0.
    return *a == *b;
}

// A text shorter than the prefix fails at its NUL, so the loop never reads past its end.
int str_prefix_nocase(const char* prefix, const char* text) {
    for (; *prefix; ++prefix, ++text)
        if (fold(*prefix) != fold(*text)) return 0;
    return 1;
}

char* next_token(const char** cursor) {
    const char* s = *cursor;
    while (is_blank(*s))
        ++s;
    if (!*s) {
        *cursor = s;
        return nullptr;
    }
    const char* start = s;
    int depth = 0;
    // "v(1,2), x" yields "v(1,2)", as depth is 1 at the first comma, and leaves the cursor at "x".
    // A comma at the very start yields an empty token, not null. An unmatched closing bracket
    // makes depth negative, and commas still separate.
    for (; *s && !is_blank(*s); ++s) {
        if (*s == '(' || *s == '[')
            ++depth;
        else if (*s == ')' || *s == ']')
            --depth;
        else if (*s == ',' && depth < 1)
            break;
    }
    std::string token(start, s);
    if (token.size() > max_token_length) token.resize(max_token_length);
    while (is_blank(*s) || *s == ',')
        ++s;
    *cursor = s;
    return copy_out(token);
}

char* next_token(char** cursor) {
    const char* s = *cursor;
    char* token = next_token(&s);
    *cursor = const_cast<char*>(s);
    return token;
}

void byte_copy(void* destination, const void* source, std::ptrdiff_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (std::ptrdiff_t i = 0; i < count; ++i)
        to[i] = from[i];
}

char* str_concat3(const char* first, const char* second, const char* third) {
    if (!first) return nullptr;
    std::size_t a = std::strlen(first);
    std::size_t b = second ? std::strlen(second) : 0;
    std::size_t c = third ? std::strlen(third) : 0;
    // Uses malloc directly so that failure can return null; the storage is not zeroed, hence the
    // explicit NUL below.
    char* result = static_cast<char*>(std::malloc(a + b + c + 1));
    if (!result) return nullptr;
    std::memcpy(result, first, a);
    if (b) std::memcpy(result + a, second, b);
    if (c) std::memcpy(result + a + b, third, c);
    result[a + b + c] = '\0';
    return result;
}

char* param_ref_name(int index, const char* device, const char* parameter) {
    if (!device || !parameter) return nullptr;
    std::string name = "@";
    name += device;
    name += '[';
    name += parameter;
    if (index >= 0) {
        name += ',';
        name += std::to_string(index);
    }
    name += ']';
    return copy_out(name);
}

char* temp_file_name(const char* prefix) {
    static const char suffix[] = ".tmp";
    std::string name = prefix ? prefix : "sp";
    name += "XXXXXX";
    name += suffix;
    // mkstemps needs the six X's right before the suffix, whose length excludes the NUL, and
    // overwrites them in place.
    int fd = mkstemps(name.data(), static_cast<int>(sizeof suffix - 1));
    if (fd < 0) return nullptr;
    close(fd);
    return copy_out(name);
}

const char* date_string() {
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Large enough for every field at its widest, including a year of INT_MAX.
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %2d %.2d:%.2d:%.2d  %lld", weekdays[local.tm_wday],
                  months[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<long long>(local.tm_year) + 1900);
    date_buffer = text;
    return date_buffer.c_str();
}

void timer_start() {
    timer_start_ns = now_ns();
}

double seconds_elapsed() {
    return 1e-9 * static_cast<double>(now_ns() - timer_start_ns);
}

double seconds_elapsed_coarse() {
#if defined(CLOCK_MONOTONIC_COARSE)
    timespec now{};
    // Subtracting a steady_clock start works because both clocks count from the same origin on
    // Linux.
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec) -
               1e-9 * static_cast<double>(timer_start_ns);
#endif
    return seconds_elapsed();
}

void print_number_set_digits_source(DigitsSource source) {
    digits_source = source;
}

const char* print_number(double value) {
    if (value == 0.0) value = 0.0; // no "-0.000000e+00"
    int digits = digits_source ? digits_source() : 0;
    if (digits <= 1) digits = 6;
    if (value < 0) --digits;
    // The first snprintf only measures. The second may write its NUL over the string's own
    // terminator, hence size() + 1.
    int length = std::snprintf(nullptr, 0, "%.*e", digits, value);
    number_buffer.assign(static_cast<std::size_t>(length), '\0');
    std::snprintf(number_buffer.data(), number_buffer.size() + 1, "%.*e", digits, value);
    return number_buffer.c_str();
}

char* read_line(std::FILE* stream) {
    std::string line;
    // An int, so that EOF stays distinct from a byte of value 255.
    int c;
    while ((c = std::getc(stream)) == '\n') {
    }
    // Starts with the character that ended the skipping loop: "\n\nab\ncd" gives "ab\n", then
    // "cd", then null.
    for (; c != EOF; c = std::getc(stream)) {
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    if (line.empty()) return nullptr;
    return copy_out(line);
}
