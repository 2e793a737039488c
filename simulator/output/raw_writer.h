// The streaming raw-file writer: the header of the normal form (one block per plot) and of the
// one-file sweep form (one "#Sweep" header, one block per sweep point), the variable lines with
// decorated names and units, the values in text or binary, and the count fields, patched in place
// after every point so that a run cut short leaves a file whose counts match the points written.
#pragma once

#include <cstdio>
#include <string>

struct RunDescriptor;

// One raw stream and the counts of the one-file sweep form written into it. The counts belong to
// the stream: a new run stream starts with no "#Sweep" header and block 1.
//
// A "#Sweep" header describes the plot that wrote it (name, flags, variables); a later plot of
// another layout (a second plot of the same analysis at a sweep point, such as noise's
// integrated plot) starts a header of its own, so that every block lies under a header that
// describes it and each "No. Sweepvalue" counts the blocks under its header.
struct RawStream {
    std::FILE* file = nullptr;
    bool binary = false;
    bool sweep_header_written = false;
    int sweep_blocks = 0;      // sweep blocks begun in this stream (numbers them)
    int header_blocks = 0;     // sweep blocks under the last "#Sweep" header
    long sweep_count_pos = -1; // byte position of that header's "No. Sweepvalue" field
    std::string header_layout; // that header's plot name, flags and variable lines
    bool overflow_warned = false;
};

// Width of the count fields ("0" and seven blanks).
inline constexpr int raw_count_field_width = 8;
// Digits after the point of the streaming writer's text values.
inline constexpr int raw_stream_precision = 15;

void raw_header_write(RunDescriptor& descriptor);
void raw_sweep_header_write(RunDescriptor& descriptor);
// Whether the plot's layout is the one the stream's last "#Sweep" header describes.
bool raw_sweep_header_fits(const RunDescriptor& descriptor);
void raw_variables_write(RunDescriptor& descriptor);
void raw_sweep_point_write(RunDescriptor& descriptor);
// The first point's variable lines and data line (normal form) or block header (sweep form).
void raw_data_begin(RunDescriptor& descriptor);
// At the end of a plot: a normal-form plot that got no point is completed with its variable lines
// and data line, so it reads as a plot of no points; then the counts are patched.
void raw_plot_end(RunDescriptor& descriptor);

// The same at `out` in the streaming writer's precision, with room for raw_value_room
// characters; return the end.
char* raw_real_put(char* out, bool binary, double value);
char* raw_complex_put(char* out, bool binary, double real, double imaginary);
inline constexpr size_t raw_value_room = 2 * (raw_stream_precision + 16) + 3;

// Patches the point count (and in the sweep form the block count) in place, or reports them as
// "@@@" lines when the stream is the standard output.
void raw_counts_patch(RunDescriptor& descriptor);

// The written name and unit of an output by its kind (3 V(n1), 4 I(v1), 5-8 the mechanical
// forms); the unit is none above the type table or for a type without one.
std::string raw_decorated_name(const std::string& name, int kind);
const std::string* raw_unit(int kind);
