// The display devices: one record per driver with the size of its drawing surface and its
// seventeen operations in a fixed order, the fixed table of the four drivers, and the current
// device that the graph code draws on. This program has no window system: the devices that draw
// are the two file drivers "plot5" and "postscript"; interactive use selects the "error" device,
// on which every drawing request fails, and batch mode selects none.
//
// Messages of this layer go to the process's standard error stream. Single-threaded.
#pragma once

#include <array>
#include <cstdio>

struct GraphRecord;

// An input request of read_input: kind 2 reads one character from the stream.
struct InputRequest {
    int kind = 0;
    std::FILE* stream = nullptr;
};
struct InputResponse {
    int kind = 0;
    int character = 0;
};

// Coordinates are device units with the origin at the lower left; every operation returns 0
// for success.
struct DisplayDevice {
    const char* name;
    int x_offset;
    int y_offset;
    int width;
    int height;
    int line_style_count;
    int color_count;
    int (*init)();
    int (*new_viewport)(GraphRecord* graph); // 1: the output can't be opened
    int (*close)();
    int (*clear)();
    int (*draw_line)(int x1, int y1, int x2, int y2);
    // Counter-clockwise from `start` to `end` (radians).
    int (*draw_arc)(int x, int y, int radius, double start, double end);
    int (*draw_text)(const char* text, int x, int y); // lower left corner at (x, y)
    int (*reserved_7)();
    int (*reserved_8)();
    int (*set_line_style)(int style);
    int (*set_color)(int color);
    int (*update)();
    int (*reserved_12)();
    int (*reserved_13)();
    int (*reserved_14)();
    int (*read_input)(InputRequest* request, InputResponse* response);
    int (*data_to_screen)(GraphRecord* graph, double x, double y, int* screen_x, int* screen_y);
};

// "error", "plot5", "postscript", "printf", in lookup order.
extern std::array<DisplayDevice, 4> display_devices;

// The device drawing goes to (none at first and in batch mode), and the one a hardcopy returns
// to (none while no switch is in progress).
extern DisplayDevice* current_device;
extern DisplayDevice* saved_device;

// The lines "internal error:  %s\n" and "external error:  %s\n" on standard error.
void internal_error(const char* text);
void external_error(const char* text);

// The device of that name (exact); the "error" device after "Can't find device %s.".
DisplayDevice* display_device_find(const char* name);
// Interactive start-up: there is no graphics interface here, so the "error" device is selected.
void display_init();
// Switches to a hardcopy device and runs its init: 0, or 1 (the previous device stays) when a
// switch is already in progress or the name is not a drawing device.
int DevSwitch(const char* name);
// Closes the hardcopy device and returns to the device saved by DevSwitch: the device's close
// result, 1 when its file could not be written.
int dev_switch_back();

// Forwarders to the current device, used by the grid code; 1 without a current device.
int dev_draw_arc(int x, int y, int radius, double start, double end);
int dev_draw_text(const char* text, int x, int y);

// The read_input of the character devices: kind 2 reads one character. 0.
int char_read_input(InputRequest* request, InputResponse* response);
// A data point of the graph in device units (the data_to_screen of the file drivers): linear
// or logarithmic per axis by the graph's grid type; a value that is not positive on a
// logarithmic axis lands far below or left of the viewport. 0.
int graph_data_to_screen(GraphRecord* graph, double x, double y, int* screen_x, int* screen_y);

// The graph code's view of the current device: operations that do nothing and fail without one.
namespace device {
int clear();
int draw_line(int x1, int y1, int x2, int y2);
int draw_text(const char* text, int x, int y);
int set_line_style(int style);
int set_color(int color);
int update();
int data_to_screen(GraphRecord* graph, double x, double y, int* screen_x, int* screen_y);
int line_styles();
int colors();
} // namespace device
