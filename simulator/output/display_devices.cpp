/*
 * Sends drawing requests to the current device through a table of function pointers, and converts
 * data points to device coordinates. A hardcopy is bracketed by DevSwitch, which saves the current
 * device and starts the driver, and dev_switch_back, which closes the driver and restores what was
 * saved. In between, the forwarders look up current_device on each call, so callers never hold a
 * driver themselves. There is one slot for the saved device, so switches can't be nested.
 */
#include "simulator/output/display_devices.h"

#include <cmath>
#include <cstring>
#include <string>

#include "simulator/output/graphs.h"
#include "simulator/output/hardcopy_drivers.h"

// Both pointers refer to rows of display_devices and own nothing.
DisplayDevice* current_device = nullptr;
DisplayDevice* saved_device = nullptr;

namespace {

// Every request on the "error" device fails.
template <class... Arguments> int error_operation(Arguments...) {
    return 1;
}

// The argument list is deduced from the table slot being filled, so this template fits operations
// of any signature. The device named in the message is the one current at the time of the call.
template <class... Arguments> int undefined_operation(Arguments...) {
    const std::string text = std::string("This operation is not defined for display type ") +
                             (current_device ? current_device->name : "(none)") + ".";
    internal_error(text.c_str());
    return 1;
}

// Unlike undefined_operation, this reports success without a message, so the caller carries on as
// if the request had been carried out.
template <class... Arguments> int driver_no_op(Arguments...) {
    return 0;
}

// Far outside any viewport, but small enough that the clipping arithmetic stays exact.
constexpr double position_bound = 1e6;

// Converting a NaN or an out-of-range double to int is undefined, so both are dealt with first.
// NaN needs its own test because fmin returns its other argument, which would put the point at
// +1000000 instead of -1000000.
int screen_position(double position) {
    if (std::isnan(position)) return static_cast<int>(-position_bound);
    return static_cast<int>(std::fmax(-position_bound, std::fmin(position_bound, position)));
}

// Values without a logarithm become minus infinity, which screen_position later turns into
// -1000000.
double log_or_minus_infinity(double value) {
    return value > 0.0 ? std::log10(value) : -HUGE_VAL;
}

// A logarithmic axis maps the value's share of the range low to high onto `size`; a linear one
// divides by `aspect`, the data units per device unit. The 0.5 makes the later truncation round to
// nearest. On a logarithmic axis from 1 to 1000 that is 300 wide, the value 10 gives 1/3 * 300 +
// 0.5 = 100.5 and so position 100.
double axis_position(bool logarithmic, double value, double low, double high, int size,
                     double aspect) {
    if (logarithmic) {
        const double lo = log_or_minus_infinity(low);
        const double hi = log_or_minus_infinity(high);
        return (log_or_minus_infinity(value) - lo) / (hi - lo) * size + 0.5;
    }
    return (value - low) / aspect + 0.5;
}

} // namespace

// The "error" row must stay first: display_device_find falls back to row 0, and DevSwitch
// recognises a failed lookup by comparing with it. The initialisers are positional, so a new field
// in DisplayDevice has to be added at the same place in all rows.
std::array<DisplayDevice, 4> display_devices = {{
    {"error", 0, 0, 0, 0, 0, 0, error_operation, error_operation, error_operation,
     error_operation, error_operation, error_operation, error_operation, error_operation,
     error_operation, error_operation, error_operation, error_operation, error_operation,
     error_operation, error_operation, char_read_input, error_operation},
    {"plot5", 0, 0, 1000, 1000, 0, 0, plot5_init, plot5_new_viewport, plot5_close, driver_no_op,
     plot5_draw_line, driver_no_op, plot5_draw_text, undefined_operation, undefined_operation,
     plot5_set_line_style, driver_no_op, plot5_update, undefined_operation, undefined_operation,
     undefined_operation, undefined_operation, graph_data_to_screen},
    {"postscript", 0, 0, 1000, 1000, 0, 0, ps_init, ps_new_viewport, ps_close, driver_no_op,
     ps_draw_line, ps_draw_arc, ps_draw_text, undefined_operation, undefined_operation,
     ps_set_line_style, ps_set_color, ps_update, undefined_operation, undefined_operation,
     undefined_operation, undefined_operation, graph_data_to_screen},
    {"printf", 0, 0, 24, 80, 0, 0, undefined_operation, undefined_operation,
     undefined_operation, undefined_operation, undefined_operation, undefined_operation,
     undefined_operation, undefined_operation, undefined_operation, undefined_operation,
     undefined_operation, undefined_operation, undefined_operation, undefined_operation,
     undefined_operation, char_read_input, undefined_operation},
}};

void internal_error(const char* text) {
    std::fprintf(stderr, "internal error:  %s\n", text);
}

void external_error(const char* text) {
    std::fprintf(stderr, "external error:  %s\n", text);
}

// The result is never null; a null or unknown name prints the message and yields the "error"
// device.
DisplayDevice* display_device_find(const char* name) {
    for (DisplayDevice& device : display_devices)
        if (name && std::strcmp(device.name, name) == 0) return &device;
    const std::string text = std::string("Can't find device ") + (name ? name : "") + ".";
    internal_error(text.c_str());
    return &display_devices[0];
}

void display_init() {
    current_device = nullptr;
    external_error("no graphics interface; please check compiling instructions");
    current_device = display_device_find("error");
}

int DevSwitch(const char* name) {
    if (saved_device) {
        internal_error("DevSwitch w/o changing back");
        return 1;
    }
    saved_device = current_device;
    current_device = display_device_find(name);
    // Asking for "error" by name ends here as well, the same as an unknown name: the previous
    // device is put back and the saved slot is freed for the next switch.
    if (current_device != &display_devices[0]) {
        current_device->init();
        return 0;
    }
    internal_error("no hardcopy device");
    current_device = saved_device;
    saved_device = nullptr;
    return 1;
}

// Close has to run while current_device still points to the hardcopy driver, and its result is
// kept across the restore. Without a current device there is nothing to close and the result is 0.
int dev_switch_back() {
    const int closed = current_device ? current_device->close() : 0;
    current_device = saved_device;
    saved_device = nullptr;
    return closed;
}

int dev_draw_arc(int x, int y, int radius, double start, double end) {
    return current_device ? current_device->draw_arc(x, y, radius, start, end) : 1;
}

int dev_draw_text(const char* text, int x, int y) {
    return current_device ? current_device->draw_text(text, x, y) : 1;
}

// The return value is 0 in every case, so a caller has to look at the response: kind 2 carries a
// character, kind 0 means nothing was read. A null request counts as one of another kind.
int char_read_input(InputRequest* request, InputResponse* response) {
    if (request && request->kind == 2) {
        // The int from fgetc is kept as it is, so EOF stays distinct from a character of value
        // 255. A missing stream also reads as EOF.
        const int c = request->stream ? std::fgetc(request->stream) : EOF;
        if (response) {
            response->kind = 2;
            response->character = c;
        }
        return 0;
    }
    if (response) response->kind = 0;
    return 0;
}

// data_window holds x low, y low, x high, y high in that order. Grid types other than the three
// logarithmic ones get linear axes. The viewport offset is added before the limit is applied, so
// the final coordinate stays within -1000000 to 1000000.
int graph_data_to_screen(GraphRecord* graph, double x, double y, int* screen_x, int* screen_y) {
    const bool y_log = graph->grid_type == grid_loglog || graph->grid_type == grid_ylog;
    const bool x_log = graph->grid_type == grid_loglog || graph->grid_type == grid_xlog;
    const double py = axis_position(y_log, y, graph->data_window[1], graph->data_window[3],
                                    graph->viewport_height, graph->aspect_y);
    const double px = axis_position(x_log, x, graph->data_window[0], graph->data_window[2],
                                    graph->viewport_width, graph->aspect_x);
    *screen_y = screen_position(py + graph->viewport_y_offset);
    *screen_x = screen_position(px + graph->viewport_x_offset);
    return 0;
}

namespace device {

int clear() {
    return current_device ? current_device->clear() : 1;
}
int draw_line(int x1, int y1, int x2, int y2) {
    return current_device ? current_device->draw_line(x1, y1, x2, y2) : 1;
}
int draw_text(const char* text, int x, int y) {
    return dev_draw_text(text, x, y);
}
int set_line_style(int style) {
    return current_device ? current_device->set_line_style(style) : 1;
}
int set_color(int color) {
    return current_device ? current_device->set_color(color) : 1;
}
int update() {
    return current_device ? current_device->update() : 1;
}
int data_to_screen(GraphRecord* graph, double x, double y, int* screen_x, int* screen_y) {
    if (!current_device) {
        *screen_x = *screen_y = 0;
        // Both coordinates have been set to 0 by now, so a caller that ignores the failure still
        // reads defined values.
        return 1;
    }
    return current_device->data_to_screen(graph, x, y, screen_x, screen_y);
}
// Without a device both counts are 0, not the 1 that the drawing forwarders return as failure.
int line_styles() {
    return current_device ? current_device->line_style_count : 0;
}
int colors() {
    return current_device ? current_device->color_count : 0;
}

} // namespace device
