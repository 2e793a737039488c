// The two display devices that draw: "plot5" writes a graph as a binary file of plot(5)
// commands (each command a byte, coordinates 16-bit little-endian, texts ended by a newline),
// "postscript" writes an Encapsulated PostScript page. The hardcopy command switches to one of
// them for one graph; the graph's device_data names the file until new_viewport opens it.
//
// Each driver keeps one open file at a time. Single-threaded.
#pragma once

struct GraphRecord;

int plot5_init();
int plot5_new_viewport(GraphRecord* graph);
int plot5_close();
int plot5_draw_line(int x1, int y1, int x2, int y2);
int plot5_draw_text(const char* text, int x, int y);
int plot5_set_line_style(int style);
int plot5_update();

int ps_init();
int ps_new_viewport(GraphRecord* graph);
int ps_close();
int ps_draw_line(int x1, int y1, int x2, int y2);
int ps_draw_arc(int x, int y, int radius, double start, double end);
int ps_draw_text(const char* text, int x, int y);
int ps_set_line_style(int style);
int ps_set_color(int color);
int ps_update();

// The PostScript path state of a graph drawn on that device (its device_data).
struct PsDeviceData {
    int last_line_style = -1; // of the open path; -1 no path yet
    int last_x = -1;
    int last_y = -1;
    int line_count = 0; // segments in the open path
};
