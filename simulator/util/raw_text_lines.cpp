/*
 * Splits and checks single lines of a raw file in text form: variable descriptions, value lines,
 * and the line found where a next point might begin. The helpers take tokens off the front of a
 * string_view, so each step continues where the last one stopped. Nothing is copied: the text
 * fields handed back point into the caller's line and last only as long as it does. Faults are
 * returned as codes, which raw_value_fault_text turns into words.
 */
#include "simulator/util/raw_text_lines.h"

#include <charconv>

namespace {

bool is_blank(char c) {
    // The carriage return counts as blank so that lines with CR LF endings parse like the others.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text up to the first blank (or comma, when `at_comma`); `text` keeps the rest.
std::string_view take_token(std::string_view& text, bool at_comma) {
    // Leading blanks are not skipped here, so callers do that first; a text starting with a blank
    // yields an empty token.
    size_t end = 0;
    while (end < text.size() && !is_blank(text[end]) && !(at_comma && text[end] == ','))
        end++;
    const std::string_view token = text.substr(0, end);
    text.remove_prefix(end);
    return token;
}

void skip_blanks(std::string_view& text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
}

// The whole token as a number; independent of the locale, as the file is.
bool read_number(std::string_view token, double& number) {
    // std::from_chars accepts no leading plus, so one is dropped. In "+-5" it is kept, and the
    // token is refused rather than read as -5.
    if (token.size() > 1 && token.front() == '+' && token[1] != '-' && token[1] != '+')
        token.remove_prefix(1);
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, number);
    // Both tests are needed: "1.5x" parses without an error but stops before the end, and a number
    // out of range reports an error.
    return error == std::errc() && stop == end;
}

bool read_index(std::string_view token, long& index) {
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, index);
    return !token.empty() && error == std::errc() && stop == end;
}

} // namespace

std::string_view raw_next_word(std::string_view& text) {
    skip_blanks(text);
    return take_token(text, false);
}

bool raw_variable_fields(std::string_view line, RawVariableFields& fields) {
    line = trimmed(line);
    fields = RawVariableFields{};
    // Tab-separated: index, the whole name, then the type and the attributes.
    const size_t first_tab = line.find('\t');
    // The tab form lets a name contain blanks: index 0, a tab, "two words", a tab and "voltage"
    // give that whole name. Without a second tab, or with a first field that is no index, the line
    // is split at blanks instead.
    if (first_tab != std::string_view::npos) {
        const size_t second_tab = line.find('\t', first_tab + 1);
        long index = 0;
        if (second_tab != std::string_view::npos &&
            read_index(trimmed(line.substr(0, first_tab)), index)) {
            const std::string_view name =
                trimmed(line.substr(first_tab + 1, second_tab - first_tab - 1));
            std::string_view rest = line.substr(second_tab + 1);
            const std::string_view type = raw_next_word(rest);
            // An empty name or type between tabs is refused outright; splitting at blanks would
            // shift the later words into the wrong fields.
            if (name.empty() || type.empty()) return false;
            fields.index = trimmed(line.substr(0, first_tab));
            fields.name = name;
            fields.type = type;
            fields.attributes = rest;
            return true;
        }
    }
    std::string_view rest = line;
    fields.index = raw_next_word(rest);
    fields.name = raw_next_word(rest);
    fields.type = raw_next_word(rest);
    fields.attributes = rest;
    // Words are taken in order, so a type that is present means the index and the name are too.
    return !fields.type.empty();
}

// Reads one value, preceded by the point index on a point's first line. With point 3 and complex
// set, "3 1.5,2.5" gives index 3, real 1.5 and imaginary 2.5. The index is checked before the
// length, so an overlong line with a wrong index reports the index.
RawValueFault raw_value_line(std::string_view line, bool first_of_point, long point, bool complex,
                             RawValue& value) {
    value = RawValue{};
    std::string_view rest = line;
    skip_blanks(rest);
    if (first_of_point) {
        long index = 0;
        if (!read_index(take_token(rest, false), index)) return RawValueFault::no_index;
        if (index != point) return RawValueFault::wrong_index;
    }
    if (line.size() > raw_value_line_longest) return RawValueFault::too_long;
    skip_blanks(rest);
    if (first_of_point && rest.empty()) return RawValueFault::no_value;
    // The comma ends the token only for complex data; in real data "1,2" stays one token and is
    // refused as no number.
    value.real_text = take_token(rest, complex);
    if (!read_number(value.real_text, value.real)) return RawValueFault::not_a_number;
    if (complex) {
        skip_blanks(rest);
        // Without a comma the imaginary part keeps its initial value, and a second number after a
        // blank, as in "1 2", ends as extra_text.
        if (!rest.empty() && rest.front() == ',') {
            rest.remove_prefix(1);
            skip_blanks(rest);
            value.imaginary_text = take_token(rest, false);
            if (!read_number(value.imaginary_text, value.imaginary))
                return RawValueFault::not_a_number;
        }
    }
    skip_blanks(rest);
    return rest.empty() ? RawValueFault::none : RawValueFault::extra_text;
}

// Judges the line after a finished point. The expected index is accepted before points is
// consulted; any other index is wrong_index while points are still due and stray_value after that.
RawValueFault raw_point_follows(std::string_view line, long next_point, long points) {
    std::string_view rest = line;
    skip_blanks(rest);
    std::string_view first = take_token(rest, false);
    long index = 0;
    if (read_index(first, index)) {
        if (index == next_point) return RawValueFault::none;
        return next_point < points ? RawValueFault::wrong_index : RawValueFault::stray_value;
    }
    if (next_point < points) return RawValueFault::no_index;
    // Starts again from the whole line and cuts at a comma, so that "1.5,2" after the last point
    // is still recognised as a value, while ordinary text passes as none.
    rest = line;
    skip_blanks(rest);
    double number = 0.0;
    return read_number(take_token(rest, true), number) ? RawValueFault::stray_value
                                                       : RawValueFault::none;
}

const char* raw_value_fault_text(RawValueFault fault) {
    switch (fault) {
    case RawValueFault::none:
        return "a good value line";
    case RawValueFault::no_index:
        return "no point index where a point begins";
    case RawValueFault::wrong_index:
        return "another point index than the point's";
    case RawValueFault::no_value:
        return "no value after the point index";
    case RawValueFault::not_a_number:
        return "a value that is no number";
    case RawValueFault::extra_text:
        return "more than one value on the line";
    case RawValueFault::too_long:
        return "a line too long for a value";
    case RawValueFault::stray_value:
        return "a value line after the last point";
    }
    // Reached only by a value outside the listed faults.
    return "";
}

bool raw_line_is_blank(std::string_view line) {
    return trimmed(line).empty();
}
