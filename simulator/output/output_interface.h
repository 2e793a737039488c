// The output slots of SimFrontEnd: the analyses begin a plot, append one point at a time and end
// the plot; this side decides which outputs are kept (the save list and device-parameter
// references), sends the points to a raw stream or to an in-memory plot, and lets the front end's
// breakpoints stop the run after each point.
//
// Single-threaded.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/output/vectors.h"

struct RawStream;

// One output variable of a plot.
// What a device-parameter entry reads; a plot of every node of a large circuit has none.
struct ParamReference {
    std::string device; // element or model
    std::string param;
    int index = -1;
    int device_type = -1;       // cached by the first fetch
    void* device_ptr = nullptr; // instance or model cached by the first fetch
};

struct OutputEntry {
    std::string name;
    int data_type = 0; // 4 real, 8 complex; 0 for a device parameter before its first fetch
    int kind = 0;      // 3 voltage, 4 current, 5-8 mechanical unknowns, else a vector type
    int grid = 1;      // 3 after a logarithmic attribute
    int from_analysis = 1;
    int data_index = 0;                        // into the analysis's data; -1 the scale
    bool fetch_warned = false;                 // a failed fetch has been reported for this plot
    std::unique_ptr<ParamReference> reference; // device-parameter entries only
    VectorRecord* vector = nullptr;            // the in-memory vector
};

// One plot an analysis has begun; handed to the analysis as its plot handle.
struct RunDescriptor {
    JobHeader* job = nullptr;
    CircuitRecord* circuit = nullptr;
    std::string title;
    std::string plot_name;
    int scale_index = -1;
    std::vector<OutputEntry> entries;
    int has_file = 0;
    int binary = 0;
    PlotRecord* plot = nullptr;
    std::FILE* file = nullptr;
    RawStream* stream = nullptr; // the stream state `file` belongs to
    long points_field_pos = -1;
    int point_count = 0;
    int complex = 0;
    int has_sweep = 0;
    int single_file = 0;
    // The data go into the one-file sweep form ("#Sweep" header, one block per sweep point).
    int sweep_form = 0;
    // The in-memory vectors are filled also while the points go to a file: the circuit's
    // measurements, probes and saved expressions read them.
    int keep_vectors = 0;
    std::string sweep_name;
    double sweep_value = 0.0;
    std::vector<char> point_text; // one point's data, kept so its storage is reused
    // Length of the file up to the last whole point (or up to where this plot began); -1 where
    // the stream can't tell (the standard output).
    long whole_length = -1;
    int points_in_file = 0;    // points written into the file (the rest wait in a batch)
    bool write_failed = false; // a write of this plot's points failed; no more are written
};

// Set attributes.
enum OutputAttribute : int {
    attribute_linear = 1,
    attribute_logarithmic = 2,
};

int out_begin_plot(CircuitRecord* circuit, JobHeader* job, const char* plot_name, Uid scale_name,
                   int scale_type, int scale_kind, int name_count, Uid* names, int data_type,
                   int* kinds, void** descriptor);
int OUTpData(void* descriptor, double scale_value, ParamValue* data);
int out_end_plot(void* descriptor);
int out_attributes(void* descriptor, Uid name, int attribute, ParamValue* value);
int no_op();

// Fills the output slots of a front-end record (begin_plot to set_attributes); the pause test,
// uids, clock and error reports stay the front end's own.
void output_interface_install(SimFrontEnd* record);

// The raw stream of a run: the run command hands over the stream it opened for the whole run
// (null when it opened none), whether the run writes binary and the raw-file name it was asked
// to write (empty for none: without "rawfileIsSingle" each plot then goes to the file named by
// "rawfile", or to memory when that is unset or empty); the run's count of "#Sweep" blocks
// starts again. A swept run of several analyses writes every plot in the normal form with its
// sweep value in the plot name (`several_analyses`): the "#Sweep" form holds the plots of one
// analysis. At the end of the run it calls raw_run_end, which closes a per-plot file still open
// (the run command closes its own stream).
// The stream that a raw file of the empty name (the standard output) goes to: stdout, or in
// server mode the process's original standard output, while stdout itself then carries every
// other text to the error stream. Raw data written there can't be patched in place: the counts
// follow as "@@@" lines on the error stream.
extern std::FILE* raw_standard_output;

void raw_run_begin(std::FILE* stream, bool binary, const std::string& file_name = {},
                   bool several_analyses = false);
void raw_run_end();
// Writes the points still gathered for the raw file (and their count) into it: before a paused
// run waits for the user.
void raw_points_flush();
// Whether a raw-file write of this run failed (a full disk): the run was stopped then, and the
// file was cut back to its last whole point.
bool raw_write_failed();
// True when a plot of the run could not open its raw file (its data stayed in memory).
bool raw_run_file_failed();

// Splits "@element[parameter]" or "@element[parameter,index]"; false when malformed.
bool split_param_ref(const std::string& text, std::string* element, std::string* parameter,
                     std::string* index);
// The index of a waveform parameter ("sin", "va" gives 1) or a plain number; -1 when unknown.
int source_param_index(const std::string& parameter, const std::string& index);
// The index of a mechanical component ("x" 0 ... "pz" 5) or a plain number; -1 when unknown.
int mech_component_index(const std::string& index);
// Save-list matching: a name with "(" stands for the text inside the parentheses.
bool output_names_equal(const std::string& saved, const char* name);

// What the probe writer reads of the last plot begun.
struct LastPlotInfo {
    std::string title;
    std::string date;
    std::string name;
    std::string version;
};
extern LastPlotInfo last_plot_info;

// The measurement report's stream, opened for a plot of a circuit with measurements.
extern std::FILE* measure_output;
