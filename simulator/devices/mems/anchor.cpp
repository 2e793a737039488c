// The anchor: names a fixed mechanical node. It only makes the diagonal elements of the node's
// six displacement unknowns; nothing is ever stamped on them.
#include <array>

#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"
#include "simulator/devices/mems/mech_support.h"

namespace {

// Adds nothing to the header, because an anchor model has no values to keep; it exists so that
// instances have a list to hang on.
struct AnchorModel : ModelHeader {};

struct AnchorInstance : InstanceHeader {
    // Equation numbers of the node's unknowns, filled by anchor_set_instance. Setup uses the same
    // number as row and column, so they must be set before it runs.
    std::array<int, 6> disp{};
    std::array<double*, 6> diagonal{};
};

int terminal_count = 6;
const char* terminal_names[] = {"X", "Y", "Z", "Px", "Py", "Pz"};

ParamEntry instance_params[] = {
    {"node", 0, param_integer | param_vector | param_io, "displacement unknowns", domain::terminal_unknowns},
};
int instance_param_count = 1;

ParamEntry model_params[] = {
    {"anchor", 100, param_flag | param_io, "anchor model"},
};
int model_param_count = 1;

// The single instance parameter has id 0 and is a vector, handed over whole to unknown_vector_set,
// which writes into disp. A different id is refused before the value is looked at.
int anchor_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& anchor = *static_cast<AnchorInstance*>(header);
    if (id != 0) return err_bad_param;
    return unknown_vector_set(value, anchor.disp.data(), mech_components);
}

// The model's one parameter is a bare flag with nothing to store, so the call succeeds without
// reading its arguments.
int anchor_set_model(int, ParamValue*, ModelHeader*) {
    return err_none;
}

// Serves the pole-zero setup as well, and takes no state slots, so the state counter stays as it
// was.
int anchor_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord*, int*) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& anchor = *static_cast<AnchorInstance*>(header);
            // With disp holding 4 to 9 this asks for elements (4,4), (5,5) up to (9,9). A null
            // address means the matrix ran out of memory and ends the whole setup.
            for (int k = 0; k < 6; k++)
                if (!(anchor.diagonal[static_cast<size_t>(k)] =
                          sparse_element_address(matrix, anchor.disp[static_cast<size_t>(k)],
                                                 anchor.disp[static_cast<size_t>(k)])))
                    return err_no_memory;
        }
    return err_none;
}

int anchor_no_op(ModelHeader*, CircuitRecord*) {
    return err_none;
}

int instance_size = record_size<AnchorInstance>;
int model_size = record_size<AnchorModel>;

} // namespace

DeviceTable anchor_table = {
    .name = "Anchor",
    .description = "anchor",
    .element_prefix = "_a",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = anchor_set_instance,
    .set_model_param = anchor_set_model,
    .load = anchor_no_op,
    .setup = anchor_setup,
    .pz_setup = anchor_setup,
    .ac_load = anchor_no_op,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<AnchorInstance, InstanceHeader>,
    .model_new = record_new<AnchorModel, ModelHeader>,
};
