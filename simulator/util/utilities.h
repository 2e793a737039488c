// Small services the whole simulator uses: storage that never fails, string helpers, the deck
// token reader, temporary files, the date text, the run timer, number formatting and the line
// reader.
//
// Ownership: every `char*` or `void*` these functions return as "new" storage belongs to the
// caller and is released with mem_free. Texts returned as `const char*` live in a process-wide
// buffer that the next call of the same function overwrites.
//
// Single-threaded, like the rest of the front end.
#pragma once

#include <cstddef>
#include <cstdio>

// New storage of `bytes` bytes, every byte zero; null (and no message) for 0 bytes. When memory
// runs out: "malloc: Internal Error: can't allocate <bytes> bytes.\n" on stderr and exit(1), so
// the result never needs testing.
void* mem_alloc(std::size_t bytes);

// Resizes `storage` to `bytes` bytes, keeping the contents; new bytes are not cleared. Null
// storage: as mem_alloc (zero-filled). 0 bytes: the storage is freed and null returned. When
// memory runs out: "realloc: Internal Error: can't allocate <bytes> bytes.\n" on stderr, exit(1).
void* mem_realloc(void* storage, std::size_t bytes);

// Releases storage from any function here; null is ignored.
void mem_free(void* storage);

// A copy of `text` in new storage; null for a null text. Allocation failure as mem_alloc.
char* str_copy(const char* text);

// 1 when `part` occurs in `text`, else 0; always 0 for an empty text.
int str_contains(const char* text, const char* part);

// The value of the leading decimal digits of `text` (no sign; 0 when there are none). Values
// past INT_MAX give INT_MAX.
int scan_decimal(const char* text);

// 1 when `a` and `b` are equal ignoring letter case, else 0.
int str_eq_nocase(const char* a, const char* b);

// 1 when `text` begins with `prefix` ignoring letter case (an empty prefix always matches).
int str_prefix_nocase(const char* prefix, const char* text);

// Longest token next_token returns; longer tokens are cut to this many characters (the cursor
// still moves past the whole token).
inline constexpr std::size_t max_token_length = 511;

// Reads one token of a deck or command line from `*cursor` and moves the cursor past it and past
// the blanks and commas that follow. A token ends at white space (also inside brackets), at the
// end of the text, or at a "," outside "(" ")" and "[" "]"; commas and brackets inside brackets
// belong to it. Returns the token in new storage, or null when only white space is left.
char* next_token(const char** cursor);
char* next_token(char** cursor);

// Copies `count` bytes from `source` to `destination` forward, one byte at a time (so an
// overlap with destination after source repeats the leading bytes); nothing for count <= 0.
void byte_copy(void* destination, const void* source, std::ptrdiff_t count);

// first + second + third in new storage; second and third may be null. Null when first is null
// or when storage cannot be had (this one does not exit).
char* str_concat3(const char* first, const char* second, const char* third);

// "@device[parameter]" when index < 0, else "@device[parameter,index]", in new storage; null
// when either name is null.
char* param_ref_name(int index, const char* device, const char* parameter);

// Creates a new, empty, uniquely named file "<prefix>XXXXXX.tmp" (the X replaced by random
// characters; prefix "sp" when null) without replacing any file, and returns its name in new
// storage. A prefix without a directory puts the file in the current directory. The caller
// opens, uses and removes the file. Null, with errno set, when the file cannot be created.
char* temp_file_name(const char* prefix);

// The local time as "Www Mmm dd hh:mm:ss  yyyy" (day blank-padded to two characters, two blanks
// before the year, no newline), the "Date:" text of raw files and listings. Process-wide buffer.
const char* date_string();

// Remembers the current time as the start of the run.
void timer_start();

// Seconds since timer_start, from the precise monotonic clock (nanosecond resolution).
double seconds_elapsed();

// The same from the system's coarse monotonic clock, of a few milliseconds' resolution. The
// simulator reads its clock around every load, factorisation and solve, millions of times in a
// long transient, where the precise clock's reading cost a fifth of the run; sums of many such
// intervals still come out right on average, but a short run's phases read 0.
double seconds_elapsed_coarse();

// Supplies the "numdgt" setting to print_number: a function returning the number of digits
// asked for. Null (the initial state) means no setting.
using DigitsSource = int (*)();
void print_number_set_digits_source(DigitsSource source);

// `value` in "%.*le" form with the "numdgt" digits after the point (6 when the setting is 1 or
// less, or absent), one digit fewer for a negative value so the sign takes its place. Process-wide
// buffer.
const char* print_number(double value);

// The next line of `stream` including its newline, in new storage of exactly its length + 1.
// Newlines before any other character are skipped, so empty lines never come back. At the end of
// the stream: the text read so far (a last line without newline), or null when there is none.
// Lines have no length limit; allocation failure as mem_alloc.
char* read_line(std::FILE* stream);
