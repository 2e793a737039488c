// The raw-file reader and the load command: raw files of the streaming writer and of the write
// command, text or binary, one or more plots per file, back into plots.
//
// Counts in a header are checked against the file: storage grows with the data actually read,
// and a file that ends before its point count (a run cut short) gives the points it holds.
#pragma once

#include <memory>
#include <string>

#include "simulator/output/vectors.h"
#include "simulator/shell/word_lists.h"

// Parses a file into plots chained through `next`, newest first (not yet in the plot list);
// null when nothing could be read.
std::unique_ptr<PlotRecord> raw_read(const std::string& file_name);

// Reads a file and adds its plots in file order; returns the last plot added or null.
PlotRecord* raw_load(const std::string& file_name);

// Gives a read plot its type name and completion words and makes it the current plot.
PlotRecord* plot_add_loaded(std::unique_ptr<PlotRecord> plot);

// The load command: each word a file name; none: the current raw-file name.
void com_load(const WordList& words);
