// Measurements (".measure", ".meas"): one number taken from the results of a DC, AC or
// transient analysis after every run of the jobs (so once per sweep point): the delay between a
// trigger and a target crossing, a statistic of a vector over a window, the scale value where
// two vectors (or a vector and a number) meet, or the value at a point index. The measured
// quantity is v(node), i(source), "@dev[param]", a ".let" vector or a quoted expression, which
// the vector language evaluates into a vector of its own ("meas_alge" and a number).
//
// The records live as long as their circuit (CircuitRecord::extension_records owns them); the
// bound vectors belong to the plots. The report goes to deck_vector_services.report_stream (the
// error stream unless start-up says otherwise), card errors into the card's error text.
// Single-threaded.
#pragma once

#include <string>
#include <variant>

#include "simulator/core/records.h"
#include "simulator/input/card.h"
#include "simulator/input/probes.h"

struct RunDescriptor;
struct VectorRecord;

enum MeasureAnalysis : int {
    measure_dc = 1,
    measure_ac = 2,
    measure_tran = 3,
};

enum MeasureFunction : int {
    measure_delay = 1,
    measure_statistic = 2,
    measure_cross = 3,
    measure_index = 4,
};

enum MeasureOperandType : int {
    operand_none = 0,
    operand_voltage = 1,    // v(node)
    operand_current = 2,    // i(source)
    operand_param = 3,      // @dev[param]
    operand_vector = 4,     // a ".let" vector
    operand_expression = 5, // a quoted expression
};

enum MeasureEdge : int {
    edge_none = 0,
    edge_rise = 1,
    edge_fall = 2,
    edge_cross = 3,
};

struct MeasureOperand {
    int type = operand_none;
    // v(node): the node; i(source): source#branch, the name its current is kept under; a
    // parameter or vector name as written; an expression without its quotes.
    std::string text;
    VectorRecord* vector = nullptr;  // bound when a plot begins, or evaluated after a run
    LetRecord* let_link = nullptr;   // a ".let" vector
    std::string generated_name;      // an expression's vector

    bool linked() const { return let_link || !generated_name.empty(); }
};

struct MeasurePoint {
    int given = 0; // bit 0: a level was given
    int mode = 0;  // 1 a variable, 2 a time given by "at"
    MeasureOperand operand;
    double from = -1e9;
    double to = 1e9;
    double coef = 0.1;
    double diff = 0.0; // read, not used
    double val = -1e9;
    double val0 = 0.0;
    bool val0_given = false;
    double val1 = 0.0;
    bool val1_given = false;
    double at = -1e9;
    bool at_given = false;
    double td = 0.0; // crossings before this time are not counted
    bool td_given = false;
    int edge_kind = edge_none;
    int last = 0; // 1 a count was given, 2 the word "last"
    int count = 0;
};

struct DelayDetail {
    MeasurePoint trig;
    MeasurePoint targ;
    bool has_trig = false;
    bool has_targ = false;
};

enum StatisticKind : int {
    statistic_avg = 1,
    statistic_rms = 2,
    statistic_min = 3,
    statistic_max = 4,
    statistic_pp = 5,
};

struct StatDetail {
    int kind = statistic_avg;
    MeasureOperand operand;
    double from = -1e9;
    double to = 1e9;
};

struct CrossDetail {
    MeasureOperand first;
    double val = 0.0;
    bool against_value = false; // "val" was given: the first vector meets that number
    MeasureOperand second;
    int occur = 1;
};

struct IndexDetail {
    MeasureOperand operand;
    int index = -1;
};

using MeasureDetail = std::variant<std::monostate, DelayDetail, StatDetail, CrossDetail, IndexDetail>;

struct MeasureRecord {
    int analysis = measure_tran;
    std::string name;
    int function = measure_delay;
    VectorRecord* scale = nullptr; // of the plot being measured
    MeasureDetail detail;
    double goal = 0.0; // goal, minval and weight are kept; nothing reads them
    double minval = 1e-12;
    double weight = 1.0;
    bool bound = false; // a plot of its analysis began since the last report
    MeasureRecord* next = nullptr;
};

// The card handler (dot_extension_handlers): 0 when read; nonzero after an error, which goes
// into the card's error text (the deck is then refused) and ends the card pass at the card.
int dot_measure(CircuitRecord* circuit, TaskRecord* task, CardRecord* card, char* rest,
                NameTables* tables);

// Before the first job of a run and of every sweep entry: links the ".let" operands and saves
// the vectors of the others. The number of operands that could not be prepared.
int measure_prepare(CircuitRecord* circuit);
// When a plot begins (output_services.measure_setup): the measurements of the plot's analysis
// take its scale and vectors. 0, or 1 when a measured vector is not in the plot.
int measure_bind(const PlotVectors& plot, CircuitRecord* circuit);
// After every run of the jobs: the ".let" and expression operands of the measurements bound
// since the last report are evaluated again. 0.
int measure_evaluate(CircuitRecord* circuit);
// After every run of the jobs: the result lines of the measurements bound since the last
// report, grouped by analysis under a "Printname:" line. 0.
int measure_report(CircuitRecord* circuit);

// Puts the card handler into dot_extension_handlers and the run steps into
// deck_extension_hooks.
void measurements_install();
