/*
 * Puts the front end's function pointers behind plain calls, with a default where a slot is empty,
 * so that output code can run with or without a front end. A slot is looked up at each call, so
 * filling one takes effect at the next call. The variable readers all go through out_variable and
 * differ in the kinds they accept; an unset variable and one of the wrong kind get the same
 * answer. Formatted output goes from out_page_printf to out_page_puts and then to the pager or
 * out_stream.
 */
#include "simulator/output/output_services.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdlib>

OutputServices output_services;

namespace {

// Without one surrounding pair of double quotes and without quote marks.
std::string unquoted(std::string_view text) {
    // Each end is tested by itself, so a lone leading or trailing quote goes too. The second empty
    // test is needed for a text that is just one quote mark.
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return without_quote_marks(text);
}

} // namespace

std::FILE* out_stream() {
    return output_services.output_stream ? output_services.output_stream() : stdout;
}

std::FILE* err_stream() {
    return output_services.error_stream ? output_services.error_stream() : stderr;
}

std::FILE* in_stream() {
    return output_services.input_stream ? output_services.input_stream() : stdin;
}

std::optional<std::string> in_line(std::size_t limit) {
    std::optional<std::string> line;
    if (output_services.input_line) {
        line = output_services.input_line(limit);
    } else {
        // fgets stores at most limit - 1 characters and a terminator, so limit bytes are enough;
        // the assignment from a C string then drops the unused rest.
        std::string buffer(limit, '\0');
        if (std::fgets(buffer.data(), static_cast<int>(limit), in_stream())) line = buffer.c_str();
    }
    if (line && !line->empty() && line->back() == '\n') line->pop_back();
    return line;
}

std::optional<VariableRecord> out_variable(std::string_view name) {
    if (!output_services.variable) return std::nullopt;
    return output_services.variable(name);
}

bool out_flag(std::string_view name) {
    const auto variable = out_variable(name);
    // A variable set to a number or a string counts as off, whatever its value.
    return variable && variable->type == var_bool && variable->boolean;
}

std::optional<std::string> out_text(std::string_view name) {
    const auto variable = out_variable(name);
    if (!variable) return std::nullopt;
    char number[64];
    switch (variable->type) {
    case var_string:
        return unquoted(variable->string);
    case var_int:
        std::snprintf(number, sizeof number, "%d", variable->integer);
        return std::string(number);
    case var_real:
        std::snprintf(number, sizeof number, "%f", variable->real);
        return std::string(number);
    default:
        return std::nullopt;
    }
}

bool debug_class_on(std::string_view debug_class) {
    const auto variable = out_variable("debug");
    if (!variable) return false;
    if (variable->type == var_bool) return variable->boolean;
    if (variable->type == var_string) return unquoted(variable->string) == debug_class;
    // The list matches when one string element equals the class; elements of other kinds are
    // passed over.
    if (variable->type == var_list)
        for (const VariableRecord& element : variable->list)
            if (element.type == var_string && unquoted(element.string) == debug_class) return true;
    return false;
}

bool vector_debug() {
    return debug_class_on("vecdb");
}

std::optional<int> out_integer(std::string_view name) {
    const auto variable = out_variable(name);
    if (!variable) return std::nullopt;
    if (variable->type == var_int) return variable->integer;
    if (variable->type == var_real) {
        // Converting a real outside the int range is undefined, so it is refused first. The
        // negated comparison refuses NaN as well.
        if (!(std::fabs(variable->real) < 2147483647.0)) return std::nullopt;
        return static_cast<int>(variable->real);
    }
    return std::nullopt;
}

std::optional<double> out_number(std::string_view name) {
    const auto variable = out_variable(name);
    if (!variable) return std::nullopt;
    if (variable->type == var_int) return variable->integer;
    if (variable->type == var_real) return variable->real;
    return std::nullopt;
}

std::optional<double> out_numparse(const char** cursor) {
    if (output_services.numparse) return output_services.numparse(cursor);
    const char* start = *cursor;
    // strtod would also skip leading blanks and accept words such as "inf" and "nan"; this test on
    // the first character keeps those out.
    if (!std::isdigit(static_cast<unsigned char>(*start)) && *start != '.' && *start != '+' &&
        *start != '-')
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (end == start) return std::nullopt;
    *cursor = end;
    return value;
}

void out_page_start() {
    if (output_services.paged_output_start) output_services.paged_output_start();
}

void out_page_puts(const std::string& text) {
    if (output_services.paged_puts)
        output_services.paged_puts(text.c_str());
    else
        std::fputs(text.c_str(), out_stream());
}

void out_page_printf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    // The first vsnprintf only measures and uses up its argument list, so the second needs a copy
    // made beforehand.
    std::va_list again;
    va_copy(again, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (size > 0) {
        std::string text(static_cast<size_t>(size), '\0');
        // size leaves out the terminator; the extra 1 lets vsnprintf write it over the string's
        // own closing null.
        std::vsnprintf(text.data(), text.size() + 1, format, again);
        out_page_puts(text);
    }
    va_end(again);
}

bool out_no_page() {
    if (output_services.no_page) return output_services.no_page();
    return out_flag("nopage");
}
