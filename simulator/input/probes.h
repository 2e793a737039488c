// Saved expressions (".let") and probes (".probe"). A ".let" defines a vector by an expression
// of the vector language, evaluated into the current plot after every run of the jobs; a
// ".probe" names outputs (node voltages, currents, device parameters, ".let" vectors, quoted
// expressions) whose vectors are collected at every point of a ".st" sweep and written into
// probe files after the sweep (simulator/output/probe_files.h).
//
// The deck side reaches the vector language, the front end's save list and its output-name
// mapping through deck_vector_services, which start-up fills.
//
// The records live as long as their circuit (CircuitRecord::extension_records owns them); the
// vectors they point at belong to the plots. Messages go to standard error. Single-threaded.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "simulator/core/records.h"
#include "simulator/input/card.h"
#include "simulator/input/sweeps.h"

struct VectorRecord;

// The points of a result vector as the deck side reads them: a real vector's values or a complex
// vector's, the other pointer null.
struct VectorPoints {
    bool is_real = true;
    const double* real = nullptr;
    const ComplexValue* complex = nullptr;
    size_t count = 0;
};

// What binding reads of a plot being begun: its job's name and its output vectors by name, the
// first being the plot's scale when `scale_first`.
struct PlotVectors {
    const char* job = "";
    bool scale_first = false;
    std::vector<std::pair<std::string_view, VectorRecord*>> outputs;
};

// What the saved expressions, probes and measurements use of the vector language and the front
// end. An empty slot: no vector can be assigned, nothing is saved, an output word names itself,
// the measurement report goes to standard error.
struct DeckVectorServices {
    // Assigns the expression's value to the vector `name` of the current plot; null on failure
    // (after the vector language's own message).
    VectorRecord* (*let_assign)(const std::string& name, const std::string& expression) = nullptr;
    // Save entries for the words, for one analysis ("dc", "ac", "tran") or all (null).
    int (*save_list_add)(const char* analysis, const std::vector<std::string>& words) = nullptr;
    // The save names of one output word: "v(a)" gives a, "i(v1)" v1#branch, "x(n)" n$$x ...
    std::vector<std::string> (*output_names)(const char* word) = nullptr;
    // The stream of the measurement report.
    std::FILE* (*report_stream)() = nullptr;
    // The points of a vector; nothing can be measured without it.
    VectorPoints (*vector_points)(const VectorRecord* vector) = nullptr;
};
extern DeckVectorServices deck_vector_services;

// One assignment of a ".let" card; the circuit keeps them in card order (let_head).
struct LetRecord {
    std::string name;       // the left-hand side
    std::string expression; // the right-hand side, without its quotes
    VectorRecord* result = nullptr; // what the last evaluation produced
    LetRecord* next = nullptr;
};

enum ProbeKind : int {
    probe_kind_unknown = -1,
    probe_voltage = 0, // a swept voltage source, or a DC transfer curve
    probe_time = 1,
    probe_frequency = 2,
    probe_list = 3, // another swept parameter
    probe_current = 4,
};

enum ProbeAnalysis : int {
    probe_analysis_dc = 0,
    probe_analysis_other = 1, // transient and the rest
    probe_analysis_ac = 2,
};

enum ProbeItemKind : int {
    probe_item_voltage = 0,
    probe_item_current = 1,
    probe_item_expression = 2,
    probe_item_let = 3, // a plain name: a ".let" vector
    probe_item_param = 4,
};

struct ProbeItem {
    std::string name;        // the vector name; i(x) gives x#branch
    std::string expression;  // a quoted expression, without its quotes
    std::string result_name; // the vector an expression is evaluated into
    LetRecord* let_link = nullptr;
    int item_kind = probe_item_voltage;
    // One per plot bound, that is per sweep point; expression and ".let" items get theirs when
    // the run's results are collected.
    std::vector<VectorRecord*> vectors;
};

// One ".probe" card (a later card that names the same swept source adds its items).
struct ProbeRecord {
    int kind = probe_kind_unknown;
    int card_kind = probe_kind_unknown; // the kind its card gave (a kind word), kept for resets
    int analysis = probe_analysis_dc;   // of the plots it was bound to
    VectorRecord* scale = nullptr;      // the scale of the last plot bound
    std::string sweep_name;             // the sweep it follows; empty until one is run
    std::string card_sweep_name;        // the swept source its card named
    std::string bound_job;              // the job whose plots it collects in this sweep
    std::vector<double> values;         // the sweep value of each point
    std::vector<ProbeItem> items;
    ProbeRecord* next = nullptr;

    int item_count() const { return static_cast<int>(items.size()); }
};

// The card handlers (dot_extension_handlers): 0 when read; 1 after an error, which goes into the
// card's error text (the deck is then refused) and ends the card pass at the card.
int dot_let(CircuitRecord* circuit, TaskRecord* task, CardRecord* card, char* rest,
            NameTables* tables);
int dot_probe(CircuitRecord* circuit, TaskRecord* task, CardRecord* card, char* rest,
              NameTables* tables);

// The token reader of these cards: as ext_token, but a token opened by a single quote runs to
// the next single quote and keeps both quotes ("'v(a)*2'").
int quoted_ext_token(char** position, std::string* token);

// The names under which the vectors an output text names are saved: the v(), i() and mechanical
// forms through the output-name mapping, "@dev[param]" and other names as they stand; numbers,
// operators and function names give nothing. None for a null text, after a warning.
std::optional<std::vector<std::string>> output_name_words(const char* text);

// Before the first job of a run and of every sweep entry: save entries for everything the
// ".let" expressions name (the SimInterface's let_save_vectors). 0 or 1.
int let_save_prepare(CircuitRecord* circuit);
// After every run of the jobs: every ".let" into the current plot. 0, or 1 when one failed.
int let_evaluate(CircuitRecord* circuit);

// Before a run: links the ".let" items and saves what the other items name. 0, or 1 when an
// item names no ".let" vector.
int probe_save_prepare(CircuitRecord* circuit);
// At every sweep value: records the value in the probes that follow the sweep `name`. 0, or 1
// when no probe follows it.
int probe_point_add(CircuitRecord* circuit, const char* name, double value);
// When a plot begins: the kinds of probes that follow a swept source. 0.
int probe_kind_set(CircuitRecord* circuit);
// When a plot begins: the probes that follow the sweep take the plot's scale and one vector per
// item. Only plots with a scale are probed, each probe keeping to one analysis for a sweep. 0,
// or 1 when an item's vector is not in the plot.
int probe_bind(CircuitRecord* circuit, const PlotVectors& plot);
// After every run of the jobs: the vectors of expression and ".let" items. 0 or 1.
int probe_collect(CircuitRecord* circuit);

// The name a sweep entry's values are recorded under: the model's or instance's name, or the
// ".param" name.
inline const char* sweep_label(const SweepEntry* entry) {
    switch (entry->kind) {
    case SweepEntry::model_param:
        return static_cast<const ModelHeader*>(entry->object)->name;
    case SweepEntry::instance_param:
        return static_cast<const InstanceHeader*>(entry->object)->name;
    default:
        return entry->name.c_str();
    }
}

// Whether a probe follows the sweep the circuit runs (every probe when it runs none).
inline bool probe_follows_sweep(const ProbeRecord& probe, const CircuitRecord* circuit) {
    if (!circuit->st_current) return true;
    const char* label = sweep_label(circuit->st_current);
    return label && probe.sweep_name == label;
}

// After the probe files of a sweep were written: the probes that followed it start empty again.
inline void probe_reset(CircuitRecord* circuit) {
    for (ProbeRecord* probe = circuit->probe_head; probe; probe = probe->next) {
        if (!probe_follows_sweep(*probe, circuit)) continue;
        probe->values.clear();
        for (ProbeItem& item : probe->items)
            item.vectors.clear();
        probe->sweep_name = probe->card_sweep_name;
        probe->kind = probe->card_kind;
        probe->bound_job.clear();
        probe->scale = nullptr;
    }
}

// Puts the card handlers into dot_extension_handlers and the run steps into
// deck_extension_hooks.
void probes_install();
