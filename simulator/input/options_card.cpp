/*
 * Applies the settings of an options card to a task. dot_options finds the analysis table named
 * "options", then takes one name at a time, looks up its row with option_row, reads a value of the
 * row's type and passes it to job_set_param. A bad option leaves a message and the loop goes on,
 * so one card can report several problems.
 */
#include "simulator/input/options_card.h"

#include <cstring>
#include <string>

#include "simulator/core/sim_interface.h"
#include "simulator/input/card_tokens.h"
#include "simulator/input/card_values.h"

namespace {

const AnalysisRecord* options_analysis() {
    for (int i = 0; i < sim_interface.analysis_count; i++) {
        const AnalysisRecord* analysis = sim_interface.analysis_array[i];
        if (analysis && analysis->name && std::strcmp(analysis->name, "options") == 0)
            return analysis;
    }
    return nullptr;
}

// The first row named `name` that can be set or that is accepted without effect; ask-only rows
// do not count.
const ParamEntry* option_row(const AnalysisRecord& options, const std::string& name) {
    for (int i = 0; i < options.param_count; i++) {
        const ParamEntry& row = options.params[i];
        if (name != row.keyword) continue;
        if (row.type < param_ask || (row.type & param_set)) return &row;
    }
    return nullptr;
}

} // namespace

int dot_options(CircuitRecord* circuit, TaskRecord* task, CardRecord* card, char* rest,
                NameTables* tables) {
    const AnalysisRecord* options = options_analysis();
    if (!options) {
        text_append_line(card->error_text(), "errr:  analysis options table not found\n");
        return 0;
    }
    const char* position = rest ? rest : "";
    while (*position) {
        const std::string name = card_token(&position);
        if (name.empty()) break;
        const ParamEntry* row = option_row(*options, name);
        if (!row) {
            text_append_line(card->error_text(), " Error: unknown option - ignored\n");
            continue;
        }
        if (!(row->type & param_set)) {
            text_append_line(card->error_text(),
                             " Warning: " + name + " not yet implemented - ignored \n");
            // The value is read and dropped to move the position behind it; otherwise it would be
            // taken for the next option's name.
            card_value_read(row->type, circuit, tables, &position);
            continue;
        }
        ParamValue* value =
            card_value_read(row->type & value_kind_mask, circuit, tables, &position);
        // A null value ends the test before job_set_param is called, so the simulator is not
        // handed one; both failures share the message.
        if (!value || sim_interface.job_set_param(circuit, task, row->id, value) != 0)
            text_append_line(card->error_text(), "Warning:  can't set optione " + name + "\n");
    }
    return 0;
}
