// The lines of a raw file's text form as every reader of it takes them: tarnsim's load and
// Korvath's graph data both read variable and value lines through these functions, so that one
// file gives the same numbers, or stops at the same line, in each.
//
// A point of text data is one line per value: its first line holds the point index and the first
// value, every other line one value. Empty lines (the write command puts one after each point)
// hold nothing and are passed over. A line that does not hold what its place calls for (a value
// split by a tab, a repeated or lost line, a number cut short) is malformed: the reader stops
// there and keeps the points before it, instead of shifting every later value by one place. A
// point counts as read only when the line after it fits too (the next point's index, or after
// the last point no lone value), since a line repeated or lost inside a point shows first there.
#pragma once

#include <cstddef>
#include <string_view>

// The longest value line the readers take; a longer one is malformed. A reader keeps at least
// one character more of a line, so that it can tell.
inline constexpr std::size_t raw_value_line_longest = 511;

// The fields of a variable line: index, name, type or unit, then attributes. The writers
// separate the first three by tabs, so a name may hold blanks ("v(out) + 1"); a line without
// tabs between them is split at blanks.
struct RawVariableFields {
    std::string_view index;
    std::string_view name;
    std::string_view type;
    std::string_view attributes; // the rest of the line after the type, blanks and tabs included
};

// False when the line lacks an index, a name or a type.
bool raw_variable_fields(std::string_view line, RawVariableFields& fields);

// The words of `text` separated by blanks and tabs, one at a time: the next word, or empty at
// the end; `text` keeps what follows it.
std::string_view raw_next_word(std::string_view& text);

// One value of a value line: the texts as the file has them and their numbers. A complex value
// is its real part, a comma and its imaginary part; a single number in complex data is a real
// value (imaginary part 0, `imaginary_text` empty).
struct RawValue {
    std::string_view real_text;
    std::string_view imaginary_text;
    double real = 0.0;
    double imaginary = 0.0;
};

enum class RawValueFault {
    none,
    no_index,     // a point's first line that does not begin with a whole number
    wrong_index,  // ... with another number than the point's
    no_value,     // a point's first line with nothing after its index
    not_a_number, // a value that does not read as a number (or as a pair in complex data)
    extra_text,   // more than the one value on the line
    too_long,     // a line longer than raw_value_line_longest
    stray_value,  // a value line after the last point (other than a point past the count)
};

// Reads one line of text data: the first line of point `point` when `first_of_point`, another
// line of it otherwise. `complex` is the plot's data form.
RawValueFault raw_value_line(std::string_view line, bool first_of_point, long point, bool complex,
                             RawValue& value);

// Whether `line`, the line after a point, lets that point stand: it begins point `next_point`
// (with its index; the rest is read with that point), or, when `next_point` is the point count,
// it is no value line (a header line; a point a run wrote past its count also passes).
RawValueFault raw_point_follows(std::string_view line, long next_point, long points);

// What the fault says, in a few words ("more than one value on the line").
const char* raw_value_fault_text(RawValueFault fault);

// Whether the line holds nothing but blanks, tabs and a carriage return.
bool raw_line_is_blank(std::string_view line);
