// Probe result files: after each sweep entry (or the single run without one) the vectors the
// ".probe" cards collected are written as raw files of their own, either with the analysis scale
// as the x axis and one variable per output and sweep value, or with the swept parameter as the
// x axis and one variable per output and analysis point. Unlike the run's raw file their counts
// are known when they are written.
//
// A file is named "./" + the run prefix + "_probe_" + the kind word or sweep name (+ "_" + the
// swept parameter when the deck has several sweeps) + ".raw"; it replaces a file of that name.
// Single-threaded.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "simulator/core/records.h"

struct ProbeRecord;

// The prefix of the probe files of a run (the front end gives the deck's base name); an empty
// slot, or an empty answer, gives "tarnsim".
extern std::string (*probe_run_prefix)(CircuitRecord* circuit);

// Writes one file per probe that follows the sweep entry just finished, then empties those
// probes for the next entry. `binary`: the run writes binary raw files. Nothing happens without
// probes; a file that can't be opened ends the writing after a message.
void probe_files_write(CircuitRecord* circuit, int binary);

// A number as a variable name takes it: "#" for a negative sign, "%7.5f" of the magnitude
// scaled into [0.001, 1000) by the suffixes K MEG G T or M U N P (500 gives 0.50000K, -0.5
// #0.50000).
std::string number_to_name(double value);

// "./" prefix "_probe" ["_" first] ["_" second] ".raw"; a null or empty part is left out.
std::string probe_file_name(const std::string& prefix, const char* first, const char* second);

// The header lines up to "Variables:", from the last plot begun.
void probe_header_write(std::FILE* stream, bool real, int variables, int points);

// Whether a probe of an AC analysis writes complex values: a voltage or current output whose
// first vector is complex, or any expression or ".let" output.
bool probe_group_is_complex(const ProbeRecord& probe);
