/*
 * Turns the drawing calls for a graph into one of two kinds of hardcopy file. In both drivers init
 * sets the sizes in the driver's slot of display_devices, new_viewport opens the graph's
 * device_file, the draw and style calls append to it, and close commits it. The PostScript side
 * collects segments into one open path, whose state sits in the current graph's ps_data, and
 * strokes that path before a dash change, a text or the end of the page. The plot5 side writes its
 * commands one by one and remembers just the line style. With no file open, drawing writes
 * nothing.
 */
#include "simulator/output/hardcopy_drivers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "simulator/output/display_devices.h"
#include "simulator/output/graphs.h"
#include "simulator/output/output_services.h"
#include "simulator/util/whole_file_save.h"

namespace {

DisplayDevice& plot5_device() {
    return display_devices[1];
}
DisplayDevice& ps_device() {
    return display_devices[2];
}

// The system's text for the last failure, on the error stream.
void system_error(const char* name) {
    // errno is read here, so call this right after the failed open, before another library call
    // can change it. A null name leaves the system's text alone on the line.
    if (name)
        std::fprintf(err_stream(), "%s: %s\n", name, std::strerror(errno));
    else
        std::fprintf(err_stream(), "%s\n", std::strerror(errno));
}

// A hardcopy file replaces the old one only when the whole page is in it; the name is kept for
// the message when that fails.
struct HardcopyFile {
    WholeFileSave save;
    std::string name;
};

std::FILE* hardcopy_open(HardcopyFile& file, const std::string& name, bool binary) {
    file.name = name;
    return file.save.open(name, false, binary);
}

// 1 after the message when the file could not be written.
int hardcopy_close(HardcopyFile& file) {
    if (file.save.commit()) return 0;
    std::fprintf(err_stream(), "%s\n", whole_file_failure(file.name).c_str());
    return 1;
}

// ---- plot5 ----

HardcopyFile plot5_output;
std::FILE* plot5_file = nullptr;
int plot5_line_style = 0;

const char* const plot5_style_names[] = {"solid", "dotted", "longdashed", "shortdashed",
                                         "dotdashed"};

void plot5_coordinate(int value) {
    // The casts give negative values in two's complement: 300 (0x012C) becomes the bytes 2C 01,
    // and -2 becomes FE FF. Values outside the 16-bit range wrap.
    const auto v = static_cast<unsigned short>(static_cast<short>(value));
    std::fputc(v & 0xff, plot5_file);
    std::fputc((v >> 8) & 0xff, plot5_file);
}

void plot5_command(char command, std::initializer_list<int> coordinates) {
    if (!plot5_file) return;
    std::fputc(command, plot5_file);
    for (int c : coordinates)
        plot5_coordinate(c);
}

void plot5_text(char command, const char* text) {
    if (!plot5_file) return;
    std::fputc(command, plot5_file);
    std::fputs(text, plot5_file);
    std::fputc('\n', plot5_file);
}

// ---- PostScript ----

HardcopyFile ps_output;
std::FILE* ps_file = nullptr;
// Device units per point: the page is scaled by 1/hcopy_scale, so a larger value gives finer
// coordinates at the same printed size.
double hcopy_scale = 1.0;
std::string hcopy_font = "Helvetica";
int hcopy_font_size = 10;
int ps_font_width = 6;
int ps_font_height = 14;
int ps_text_x_adjust = 0;
int ps_text_y_adjust = 0;
bool ps_graph_existed = false;
int ps_graph_id = 0;
bool ps_dotted_color = false;

// Longer font names are cut to what the page description takes.
constexpr size_t font_name_limit = 127;

const char* const ps_dash_patterns[] = {"[]",    "[1 2]",     "[7 7]",     "[3 3]",    "[7 2 2 2]",
                                        "[3 2 1 2]", "[8 3 2 3]", "[14 2]", "[3 5 1 5]"};
constexpr int ps_dash_count = 9;

PsDeviceData* ps_data() {
    // Stands in when there is no current graph or it has no PostScript state, so callers never get
    // null; such calls all share this one state.
    static PsDeviceData spare;
    return current_graph && current_graph->ps_data ? current_graph->ps_data.get() : &spare;
}

void ps_line(const char* text) {
    if (ps_file) std::fprintf(ps_file, "%s\n", text);
}

// Ends the open path so that a new dash pattern takes effect.
void ps_path_end() {
    // PostScript applies the dash in force when a path is stroked, so segments collected under the
    // old pattern must be stroked before setdash, or they would come out in the new one.
    PsDeviceData* d = ps_data();
    if (d->last_line_style != -1) {
        ps_line("stroke");
        ps_line("newpath");
        d->line_count = 0;
    }
}

// A text inside a PostScript string: parentheses and backslashes escaped, so that names such
// as "i(v1" keep the page readable.
std::string ps_string(const char* text) {
    std::string escaped;
    for (const char* c = text; *c; c++) {
        if (*c == '(' || *c == ')' || *c == '\\') escaped += '\\';
        escaped += *c;
    }
    return escaped;
}

void ps_dash(int style) {
    if (ps_file) std::fprintf(ps_file, "%s 0 setdash\n", ps_dash_patterns[style]);
    if (current_graph) current_graph->current_line_style = style;
}

} // namespace

int plot5_init() {
    DisplayDevice& device = plot5_device();
    device.line_style_count = 4;
    device.color_count = 2;
    device.width = 1000;
    device.height = 1000;
    return 0;
}

int plot5_new_viewport(GraphRecord* graph) {
    plot5_file = hardcopy_open(plot5_output, graph->device_file, true);
    if (!plot5_file) {
        system_error(nullptr);
        graph->device_file.clear();
        return 1;
    }
    // A graph that already has a size keeps it as the plot space; one without takes the device's
    // 1000 by 1000 and a character cell of 12 by 24.
    if (graph->abs_width) {
        plot5_command('s', {0, 0, graph->abs_width, graph->abs_height});
        gr_fit_styles(graph);
    } else {
        const DisplayDevice& device = plot5_device();
        plot5_command('s', {0, 0, device.width, device.height});
        graph->font_width = 12;
        graph->font_height = 24;
        graph->abs_width = device.width;
        graph->abs_height = device.height;
    }
    graph->device_file.clear();
    return 0;
}

int plot5_close() {
    // Cleared before the commit, so that no later command writes to the finished stream.
    plot5_file = nullptr;
    return hardcopy_close(plot5_output);
}

int plot5_draw_line(int x1, int y1, int x2, int y2) {
    plot5_command('l', {x1, y1, x2, y2});
    return 0;
}

int plot5_draw_text(const char* text, int x, int y) {
    const int kept = plot5_line_style;
    plot5_text('f', "solid");
    plot5_line_style = 0;
    plot5_command('m', {x, y});
    plot5_text('t', text);
    plot5_set_line_style(kept);
    return 0;
}

int plot5_set_line_style(int style) {
    if (style < 0 || style > plot5_device().line_style_count) {
        internal_error("bad linestyleid");
        return 0;
    }
    plot5_text('f', plot5_style_names[style]);
    plot5_line_style = style;
    return 0;
}

int plot5_update() {
    if (plot5_file) std::fflush(plot5_file);
    return 0;
}

int ps_init() {
    hcopy_scale = 1.0;
    if (std::optional<std::string> text = out_text("hcopyscale")) {
        double scale = 0.0;
        // A scale above 0 and up to 10 is taken; other texts leave it at 1. A scale of 2 makes the
        // device 1116 units square.
        if (std::sscanf(text->c_str(), "%lf", &scale) == 1 && scale > 0.0 && scale <= 10.0)
            hcopy_scale = scale;
    }
    DisplayDevice& device = ps_device();
    device.line_style_count = 9;
    device.color_count = 2;
    device.width = device.height = static_cast<int>(558 * hcopy_scale);

    hcopy_font = out_text("hcopyfont").value_or("Helvetica").substr(0, font_name_limit);
    hcopy_font_size = 10;
    if (std::optional<std::string> text = out_text("hcopyfontsize")) {
        int size = 10;
        if (std::sscanf(text->c_str(), "%d", &size) != 1 || size < 10 || size > 14) size = 10;
        hcopy_font_size = size;
    }
    ps_font_width = static_cast<int>(hcopy_font_size * 0.6 + 0.5);
    ps_font_height = static_cast<int>(hcopy_font_size * 1.2 + 2.5);
    ps_text_x_adjust = 0;
    ps_text_y_adjust = static_cast<int>(hcopy_scale * 4 * hcopy_font_size / 10);
    ps_graph_existed = false;
    ps_graph_id = 0;
    ps_dotted_color = false;
    device.x_offset = device.y_offset = static_cast<int>(48 / hcopy_scale);
    return 0;
}

int ps_new_viewport(GraphRecord* graph) {
    ps_graph_id = graph->graph_id;
    ps_file = hardcopy_open(ps_output, graph->device_file, false);
    if (!ps_file) {
        system_error(graph->device_file.c_str());
        graph->device_file.clear();
        return 1;
    }
    // Must be tested before abs_width is overwritten below: a graph that already had a size
    // existed before this page, and ps_close then leaves it alone.
    if (graph->abs_width) ps_graph_existed = true;
    DisplayDevice& device = ps_device();
    graph->font_width = static_cast<int>(ps_font_width * hcopy_scale);
    graph->font_height = static_cast<int>(ps_font_height * hcopy_scale);
    graph->abs_width = device.width;
    graph->abs_height = device.height;
    graph->viewport_x_offset = ps_font_width * 8;
    graph->viewport_y_offset = ps_font_height * 4;
    device.x_offset = device.y_offset = static_cast<int>(hcopy_scale * 48);

    std::fputs("%!PS-Adobe-3.0 EPSF-3.0\n", ps_file);
    std::fputs("%%Creator: tarnsim\n", ps_file);
    std::fprintf(ps_file, "%%%%BoundingBox: %d %d %d %d\n", 54, 54, 612, 612);
    // Brings device units back to points: at hcopy_scale 2 the 1116 units print as 558 points and
    // the offset of 96 units as 48. The bounding box above is in points, so it does not depend on
    // the scale.
    std::fprintf(ps_file, "%g %g scale\n", 1.0 / hcopy_scale, 1.0 / hcopy_scale);
    std::fprintf(ps_file, "/%s findfont %d scalefont setfont\n", hcopy_font.c_str(),
                 static_cast<int>(hcopy_font_size * hcopy_scale));
    graph->device_file.clear();
    graph->ps_data = std::make_unique<PsDeviceData>();
    // With no style on record, the first ps_set_line_style for this graph is not taken for a
    // repeat and does write its setdash.
    graph->current_line_style = -1;
    return 0;
}

int ps_draw_line(int x1, int y1, int x2, int y2) {
    PsDeviceData* d = ps_data();
    const DisplayDevice& device = ps_device();
    const int style = current_graph ? current_graph->current_line_style : 0;
    // A changed style or more than 1000 segments starts a new path, so a long curve cannot grow
    // one path without end. newpath drops the current point; the zero line_count makes the test
    // below write a moveto again.
    if (d->last_line_style != style || d->line_count > 1000) {
        ps_line("stroke");
        ps_line("newpath");
        d->line_count = 0;
    }
    // A segment that starts where the last one ended needs no moveto: (0,0) to (5,5) and then
    // (5,5) to (9,2) gives one moveto and two linetos.
    if (ps_file && (d->line_count == 0 || x1 != d->last_x || y1 != d->last_y))
        std::fprintf(ps_file, "%d %d moveto ", x1 + device.x_offset, y1 + device.y_offset);
    if (x1 != x2 || y1 != y2) {
        if (ps_file) std::fprintf(ps_file, "%d %d lineto\n", x2 + device.x_offset, y2 + device.y_offset);
        d->line_count++;
    }
    d->last_x = x2;
    d->last_y = y2;
    d->last_line_style = style;
    return 0;
}

int ps_draw_arc(int x, int y, int radius, double start, double end) {
    constexpr double two_pi = 2.0 * 3.141592653589793;
    constexpr double degrees = 57.29577951308232;
    // An end at or before the start is raised by whole turns, so 0 to 0 is a full circle.
    if (end <= start) end += two_pi * (std::floor((start - end) / two_pi) + 1.0);
    const DisplayDevice& device = ps_device();
    if (ps_file) {
        // The arc operator draws a line from the current point to the start of the arc; moving to
        // that start first leaves no visible line.
        std::fprintf(ps_file, "%lf %lf moveto ", radius * std::cos(start) + x + device.x_offset,
                     radius * std::sin(start) + y + device.y_offset);
        std::fprintf(ps_file, "%d %d %d %lf %lf arc\n", x + device.x_offset, y + device.y_offset,
                     radius, start * degrees, end * degrees);
    }
    ps_line("stroke");
    ps_data()->line_count = 0;
    return 0;
}

int ps_draw_text(const char* text, int x, int y) {
    PsDeviceData* d = ps_data();
    const DisplayDevice& device = ps_device();
    // Text is shown under the solid pattern and the kept style is restored at the end: style 3
    // gives a [] setdash, the text, then a [3 3] setdash.
    const int kept = current_graph ? current_graph->current_line_style : 0;
    if (device.line_style_count < 0) {
        internal_error("bad linestyleid");
    } else if (kept != 0) {
        if (d->last_line_style != -1) {
            ps_line("stroke");
            ps_line("newpath");
            d->line_count = 0;
        }
        ps_dash(0);
    }
    // When the style was solid already, the path is still open here and has to be stroked before
    // the text moves the current point.
    if (d->line_count != 0) {
        ps_line("stroke");
        ps_line("newpath");
        d->line_count = 0;
    }
    if (ps_file) {
        std::fprintf(ps_file, "%d %d moveto\n", x + device.x_offset + ps_text_x_adjust,
                     y + device.y_offset + ps_text_y_adjust);
        std::fprintf(ps_file, "(%s) show\n", ps_string(text).c_str());
    }
    d->last_x = d->last_y = -1;
    ps_set_line_style(kept);
    return 0;
}

int ps_set_line_style(int style) {
    // -1 just forgets the style, so that the next real one is written even when it is the same
    // pattern as before.
    if (style == -1) {
        if (current_graph) current_graph->current_line_style = -1;
        return 0;
    }
    if (style < 0 || style >= ps_dash_count) {
        internal_error("bad linestyleid");
        return 0;
    }
    if (current_graph && style == current_graph->current_line_style) return 0;
    ps_path_end();
    ps_dash(style);
    return 0;
}

int ps_set_color(int color) {
    const int style = current_graph ? current_graph->current_line_style : 0;
    // Colors 18 and 19 are drawn with dash pattern 1, and ps_dotted_color remembers that; color 1
    // then goes back to solid, while other colors leave the pattern in place.
    if (color == 18 || color == 19) {
        if (style != 1) {
            if (ps_device().line_style_count <= 0) {
                internal_error("bad linestyleid");
            } else {
                ps_path_end();
                ps_dash(1);
            }
        }
        ps_dotted_color = true;
        return 0;
    }
    if (!ps_dotted_color || color != 1) return 0;
    if (style != 0) {
        ps_path_end();
        ps_dash(0);
    }
    ps_dotted_color = false;
    return 0;
}

int ps_close() {
    if (ps_file) {
        // The path state belongs to the graph, so the last stroke must come before the
        // graph_destroy below.
        PsDeviceData* d = ps_data();
        if (d->last_line_style != -1) {
            ps_line("stroke");
            d->line_count = 0;
        }
        ps_line("showpage");
        ps_file = nullptr;
    }
    const int failed = hardcopy_close(ps_output);
    // A graph that was never opened on this device is not this driver's to destroy.
    if (!ps_graph_existed && ps_graph_id) {
        graph_destroy(ps_graph_id);
        graph_set_current(1);
    }
    return failed;
}

int ps_update() {
    if (ps_file) std::fflush(ps_file);
    return 0;
}
