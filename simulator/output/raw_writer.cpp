/*
 * Writes the raw file of a run as it goes: headers, variable lists, single values, and at the end
 * the counts that weren't known at the start. An ordinary plot has a full header of its own; the
 * sweep form has one shared header and then a short block per sweep value. A header leaves a
 * blank-filled count field and stores its position in the run descriptor or its stream record, and
 * raw_counts_patch() later writes the number there. So a header must come before raw_data_begin(),
 * and that before the first value.
 */
#include "simulator/output/raw_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "simulator/core/sim_interface.h"
#include "simulator/output/output_interface.h"
#include "simulator/output/output_services.h"
#include "simulator/util/scientific_text.h"
#include "simulator/output/text_util.h"
#include "simulator/util/utilities.h"

namespace {

// The field is 8 characters wide, a zero and 7 blanks, so it takes numbers up to
// largest_field_count. A ninth digit would overwrite the line feed and join two header lines.
// Until it is patched, the count reads as 0.
constexpr const char* empty_count_field = "0       \n";
constexpr int largest_field_count = 99999999;

std::string format(const char* pattern, auto... values) {
    // The first call only measures, the second writes. The extra 1 is for the closing null, which
    // falls on the string's own terminator. A format error gives an empty string.
    const int length = std::snprintf(nullptr, 0, pattern, values...);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, values...);
    return text;
}

void write_all(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Writes the header text so far and takes the position of the count field that follows it. On
// the standard output (which a reader patches from the "@@@" lines) and where the stream can't
// tell, the position counts from the first byte of this header.
long count_field_position(std::FILE* stream, const std::string& header_so_far) {
    write_all(stream, header_so_far);
    std::fflush(stream);
    const long position = std::ftell(stream);
    // A pipe makes ftell() return -1, so the length of the header text stands in as the offset of
    // the field.
    if (stream == raw_standard_output || position < 1)
        return static_cast<long>(header_so_far.size());
    return position;
}

const char* flags_text(const RunDescriptor& d) {
    return d.complex ? "complex" : "real";
}

bool axis_letter(char c, char* upper) {
    switch (c) {
    case 'x':
    case 'X':
        *upper = 'X';
        return true;
    case 'y':
    case 'Y':
        *upper = 'Y';
        return true;
    case 'z':
    case 'Z':
        *upper = 'Z';
        return true;
    default:
        return false;
    }
}

// "<prefix><axis>(<base>)" with the axis letter after the last `mark` and the base before the
// first "$" (or the last "d" for velocities); the name as given when a part is missing.
std::string mechanical_name(const std::string& name, const char* prefix, char mark,
                            bool base_before_last_d) {
    // With mark '$', "m1$x" becomes "X(m1)". With prefix "VP", mark 'p' and the base ending at the
    // last 'd', "m1d$px" becomes "VPX(m1)". The search for the mark runs from the end, so the same
    // letter earlier in the name does no harm.
    const size_t mark_at = name.rfind(mark);
    const size_t base_end = base_before_last_d ? name.rfind('d') : name.find('$');
    char axis = 0;
    if (mark_at == std::string::npos || mark_at + 1 >= name.size() ||
        base_end == std::string::npos || !axis_letter(name[mark_at + 1], &axis))
        return name;
    return std::string(prefix) + axis + "(" + name.substr(0, base_end) + ")";
}

#if defined(__unix__) || defined(__APPLE__)
// The count goes straight to its place in the file, so the stream needs no seeking to and fro
// (each seek would flush once more).
void patch_field(std::FILE* stream, long position, int count) {
    if (position < 0) return;
    char text[16];
    // Only the digits are written, with no null, and the field's blanks stay behind them: 12 turns
    // "0       " into "12      ".
    const auto length = std::to_chars(text, text + sizeof text, count).ptr - text;
    if (pwrite(fileno(stream), text, static_cast<size_t>(length), position) != length) return;
}

void patch_fields(std::FILE* stream, long points_position, int points, long blocks_position,
                  int blocks) {
    // The header may still sit in the stream's buffer. Without the flush it would reach the file
    // after the direct write and put the 0 back over the count.
    std::fflush(stream);
    patch_field(stream, points_position, points);
    if (blocks_position >= 0) patch_field(stream, blocks_position, blocks);
}
#else
void patch_field(std::FILE* stream, long position, int count) {
    if (position < 0) return;
    std::fseek(stream, position, SEEK_SET);
    std::fprintf(stream, "%d", count);
}

void patch_fields(std::FILE* stream, long points_position, int points, long blocks_position,
                  int blocks) {
    // The stream must return to where it was, or the next values would be written over the data
    // behind the count field. Where the position can't be told nothing is patched.
    const long here = std::ftell(stream);
    if (here >= 0) {
        patch_field(stream, points_position, points);
        if (blocks_position >= 0) patch_field(stream, blocks_position, blocks);
        std::fseek(stream, here, SEEK_SET);
    }
    std::fflush(stream);
}
#endif

} // namespace

std::string raw_decorated_name(const std::string& name, int kind) {
    switch (kind) {
    case 3:
        // A vector called "sweep" keeps its plain name although its kind would make it a node
        // voltage.
        return equal_nocase(name, "sweep") ? name : "V(" + name + ")";
    case 4:
        // What follows "#" is cut off, so "v1#branch" gives "I(v1)"; a name without "#" is used
        // whole.
        return "I(" + name.substr(0, name.find('#')) + ")";
    case 5:
        return mechanical_name(name, "", '$', false);
    case 6:
        return mechanical_name(name, "P", 'p', false);
    case 7:
        return mechanical_name(name, "V", '$', true);
    case 8:
        return mechanical_name(name, "VP", 'p', true);
    default:
        return name;
    }
}

const std::string* raw_unit(int kind) {
    return type_abbreviation(kind);
}

// Room for the longest case: two numbers plus the tab, the comma and the line feed of a complex
// text value.
static_assert(raw_value_room >= 2 * scientific_text_size(raw_stream_precision) + 3);

// Returns the place after the value, so that calls can be chained into one buffer. The caller must
// have raw_value_room bytes free at `out`.
char* raw_real_put(char* out, bool binary, double value) {
    if (binary) {
        // Copied as bytes because `out` need not be aligned for a double. The value is in the
        // machine's own byte order, as the reader expects it.
        std::memcpy(out, &value, sizeof value);
        return out + sizeof value;
    }
    *out++ = '\t';
    out = scientific_text(out, value, raw_stream_precision);
    *out++ = '\n';
    return out;
}

char* raw_complex_put(char* out, bool binary, double real, double imaginary) {
    if (binary) {
        std::memcpy(out, &real, sizeof real);
        std::memcpy(out + sizeof real, &imaginary, sizeof imaginary);
        return out + 2 * sizeof real;
    }
    *out++ = '\t';
    out = scientific_text(out, real, raw_stream_precision);
    *out++ = ',';
    out = scientific_text(out, imaginary, raw_stream_precision);
    *out++ = '\n';
    return out;
}

// Stops after the "Variables:" line; the list itself comes with raw_data_begin(). The text goes
// out in two parts because the position of the count field is taken between them.
void raw_header_write(RunDescriptor& d) {
    std::string header = "Title: " + d.title + "\n";
    header += format("Date: %s\n", date_string());
    if (d.has_sweep)
        header += format("Plotname: %s (Parameter Sweep: %s=%g)\n", d.plot_name.c_str(),
                         d.sweep_name.c_str(), d.sweep_value);
    else
        header += "Plotname: " + d.plot_name + "\n";
    header += format("Flags: %s\n", flags_text(d));
    header += format("No. Variables: %d\n", static_cast<int>(d.entries.size()));
    header += "No. Points: ";
    d.points_field_pos = count_field_position(d.file, header);
    std::string rest = empty_count_field;
    rest += format("Command: version %s\n", sim_interface.version);
    rest += "Variables:\n";
    write_all(d.file, rest);
}

namespace {

std::string variable_lines(const RunDescriptor& d) {
    std::string lines;
    for (size_t i = 0; i < d.entries.size(); i++) {
        const OutputEntry& entry = d.entries[i];
        const std::string* unit = raw_unit(entry.kind);
        std::string unit_text;
        // The abbreviation is preferred, then the type's name from the table; a kind outside the
        // table is written as having no type.
        if (unit)
            unit_text = *unit;
        else if (entry.kind >= 0 && entry.kind < type_table_size)
            unit_text = type_table[entry.kind].name;
        else
            unit_text = type_table[vtype_notype].name;
        lines += format("\t%d\t%s\t%s", static_cast<int>(i),
                        raw_decorated_name(entry.name, entry.kind).c_str(), unit_text.c_str());
        if (entry.grid == 3) lines += "\tgrid=3";
        lines += "\n";
    }
    return lines;
}

// All that blocks under one header must share, as one string to compare: plot name, real or
// complex, and the variables with their order and types.
std::string sweep_layout(const RunDescriptor& d) {
    return d.plot_name + "\n" + flags_text(d) + "\n" + variable_lines(d);
}

} // namespace

void raw_sweep_header_write(RunDescriptor& d) {
    std::string header = "#Sweep\n";
    header += "Title: " + d.title + "\n";
    header += format("Date: %s\n", date_string());
    header += format("Plotname: %s (Sweep %s)\n", d.plot_name.c_str(), d.sweep_name.c_str());
    header += format("Flags: %s\n", flags_text(d));
    header += "Sweepname: " + d.sweep_name + "\n";
    header += "No. Sweepvalue: ";
    d.stream->sweep_count_pos = count_field_position(d.file, header);
    std::string rest = empty_count_field;
    rest += format("No. Variables: %d\n", static_cast<int>(d.entries.size()));
    rest += "Variables:\n";
    rest += variable_lines(d);
    rest += "Results:\n";
    write_all(d.file, rest);
    d.stream->sweep_header_written = true;
    // Counts the blocks under this header only, while sweep_blocks runs on through the file. If a
    // second header follows 3 blocks, its first block is "#4" but its own count starts at 1.
    d.stream->header_blocks = 0;
    d.stream->header_layout = sweep_layout(d);
}

bool raw_sweep_header_fits(const RunDescriptor& d) {
    // False also before the first header is written, so the answer tells whether the next block
    // may go under the last header or needs a new one.
    return d.stream && d.stream->sweep_header_written && d.stream->header_layout == sweep_layout(d);
}

void raw_variables_write(RunDescriptor& d) {
    write_all(d.file, variable_lines(d));
}

void raw_sweep_point_write(RunDescriptor& d) {
    d.stream->sweep_blocks++;
    d.stream->header_blocks++;
    std::string header = format("#%d,%g\n", d.stream->sweep_blocks, d.sweep_value);
    header += "No. Points: ";
    write_all(d.file, header);
    std::fflush(d.file);
    d.points_field_pos = std::ftell(d.file);
    std::string rest = empty_count_field;
    rest += d.binary ? "Binary:\n" : "Values:\n";
    write_all(d.file, rest);
}

void raw_data_begin(RunDescriptor& d) {
    // The shared header already holds the variable list, so a sweep block starts its data without
    // one.
    if (d.sweep_form) {
        raw_sweep_point_write(d);
        return;
    }
    raw_variables_write(d);
    write_all(d.file, d.binary ? "Binary:\n" : "Values:\n");
}

void raw_plot_end(RunDescriptor& d) {
    if (!d.file) return;
    // A plot without points never began its data, so its header still lacks the variables it
    // announced. They are written now, with an empty data section, so that the plot can be read
    // back.
    if (d.point_count == 0 && !d.sweep_form) raw_data_begin(d);
    raw_counts_patch(d);
}

// Can be called again while the run goes on, as it only overwrites the fields with the latest
// counts. The data written so far is then readable even if the run breaks off.
void raw_counts_patch(RunDescriptor& d) {
    if (!d.file) return;
    const bool sweep_form = d.sweep_form && d.stream;
    int points = d.point_count;
    // Caps the count at what the field can hold; the values themselves are still written. The flag
    // in the stream record keeps the warning to one per stream.
    if (points > largest_field_count) {
        if (!d.stream || !d.stream->overflow_warned)
            std::fprintf(err_stream(),
                         "Warning: more than %d points; the raw file's point count stays at %d\n",
                         largest_field_count, largest_field_count);
        if (d.stream) d.stream->overflow_warned = true;
        points = largest_field_count;
    }
    const int blocks = sweep_form ? std::min(d.stream->header_blocks, largest_field_count) : 0;
    // Standard output may be a pipe that can't be patched, so the position and number go to the
    // error stream for the receiving program: "@@@ 118 250" means 250 belongs at byte 118.
    if (d.file == raw_standard_output) {
        std::fprintf(err_stream(), "@@@ %ld %d\n", d.points_field_pos, points);
        if (sweep_form)
            std::fprintf(err_stream(), "@@@ %ld %d\n", d.stream->sweep_count_pos, blocks);
        std::fflush(raw_standard_output);
        return;
    }
    // The -1 tells patch_fields() that there is no block count to write.
    patch_fields(d.file, d.points_field_pos, points, sweep_form ? d.stream->sweep_count_pos : -1,
                 blocks);
}
