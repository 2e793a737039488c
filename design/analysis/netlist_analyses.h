#pragma once

#include <QString>
#include <QStringList>

// What a netlist asks the simulator to run, read before the run: the analysis lines, the
// parametric sweep lines and the stop time of the transient analysis (for the progress bar).
struct NetlistAnalyses {
    int analyses = 0;          // .ac, .dc, .tran, .op, .tf, .pz, .noise, .disto and .sens lines
    int sweeps = 0;            // .st lines
    double transientStop = 0;  // of the first .tran line; 0 when there is none or it is no number
    QStringList sweptParameters; // what .st lines sweep that a .param line of the netlist defines
};

// Comment lines ("*") do not count; keywords are read case-insensitively, numbers with the
// unit suffixes of the formula language.
NetlistAnalyses scanNetlist(const QString& text);

// The names among `names` that no element or model card of the netlist uses in its formulas,
// neither directly nor through the formula of a parameter that one uses. The simulator folds its
// deck to lower case, so letter case is not told apart. A parameter that only a sweep or another
// unused parameter names changes nothing the simulator computes.
QStringList unusedParameters(const QString& text, const QStringList& names);
// "%1 is used by no element of the netlist" for each name, one line each.
QString unusedParametersMessage(const QStringList& names);
