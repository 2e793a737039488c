#pragma once

#include <QString>

// What a netlist asks the simulator to run, read before the run: the analysis lines, the
// parametric sweep lines and the stop time of the transient analysis (for the progress bar).
struct NetlistAnalyses {
    int analyses = 0;          // .ac, .dc, .tran, .op, .tf, .pz, .noise, .disto and .sens lines
    int sweeps = 0;            // .st lines
    double transientStop = 0;  // of the first .tran line; 0 when there is none or it is no number
};

// Comment lines ("*") do not count; keywords are read case-insensitively, numbers with the
// unit suffixes of the formula language.
NetlistAnalyses scanNetlist(const QString& text);
