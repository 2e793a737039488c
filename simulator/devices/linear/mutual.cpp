// The mutual inductor: the coupling k between two inductors named by instance name. It has no
// load of its own; the inductor load stamps the coupling. A coupling that names a missing
// inductor, or one inductor twice, is refused in setup.
#include <cmath>
#include <cstdio>

#include "simulator/core/analyses/sens.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/inductor_records.h"
#include "simulator/devices/linear/linear_support.h"
#include "simulator/devices/parameter_refusal.h"

namespace {

// These ids link instance_params to the switches of mutual_set_instance and mutual_ask_instance,
// so a new parameter needs a table entry and a case in each switch that should accept it. The ids
// from 601 on appear only in the ask switch.
enum MutualParam : int {
    mut_coupling = 401,
    mut_inductor1 = 402,
    mut_inductor2 = 403,
    mut_sens_coeff = 404,
    mut_sens_real = 601,
    mut_sens_imag = 602,
    mut_sens_mag = 603,
    mut_sens_ph = 604,
    mut_sens_cplx = 605,
    mut_sens_dc = 606,
};

// A coupling connects to inductors by name and has no circuit nodes of its own, so the device
// table uses this zero for both the terminal and the name count.
int terminal_count = 0;

// "k" and "coefficient" share one id and therefore set the same field; "k" is the principal entry
// and the other is its alias.
ParamEntry instance_params[] = {
    {"k", mut_coupling, param_real | param_io | param_principal | param_small_signal, "Coupling coefficient", domain::coefficient},
    {"coefficient", mut_coupling, param_real | param_io | param_alias, "Coupling coefficient"},
    {"inductor1", mut_inductor1, param_instance | param_io, "First inductor"},
    {"inductor2", mut_inductor2, param_instance | param_io, "Second inductor"},
    {"sens_coeff", mut_sens_coeff, param_flag | param_set, "Sensitivity parameter number"},
    {"sens_dc", mut_sens_dc, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_real", mut_sens_real, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_imag", mut_sens_imag, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_mag", mut_sens_mag, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_ph", mut_sens_ph, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_cplx", mut_sens_cplx, param_complex | param_ask | param_redundant, "Sensitivity"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);
int model_param_count = 0;

// Instance references (value kind 0x40) carry the interned instance name in `string`.
int mutual_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& m = *static_cast<MutualInstance*>(header);
    switch (id) {
    case mut_coupling:
        m.coupling = value->real;
        // The bit records that k was set at all, so mutual_setup can tell an explicit k = 0, which
        // it accepts, from an absent one, which it refuses.
        m.given |= 0x1;
        return err_none;
    case mut_inductor1:
        // Only the pointer is stored. mutual_setup compares the two names by address, which works
        // because equal interned names share one pointer.
        m.inductor1_name = value->string;
        return err_none;
    case mut_inductor2:
        m.inductor2_name = value->string;
        return err_none;
    case mut_sens_coeff:
        // Before mutual_sens_setup runs this is just a mark, with nonzero meaning selected; that
        // function then replaces it with the parameter number.
        m.sens_param = value->integer;
        return err_none;
    default:
        return err_bad_param;
    }
}

int mutual_ask_instance(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                        ParamValue*) {
    auto& m = *static_cast<MutualInstance*>(header);
    switch (id) {
    case mut_coupling:
        value->real = m.factor;
        return err_none;
    case mut_inductor1:
        value->string = const_cast<char*>(m.inductor1_name);
        return err_none;
    case mut_inductor2:
        value->string = const_cast<char*>(m.inductor2_name);
        return err_none;
    case mut_sens_dc:
    case mut_sens_real:
    case mut_sens_imag:
    case mut_sens_mag:
    case mut_sens_ph:
    case mut_sens_cplx:
        return err_none;
    default:
        return err_bad_param;
    }
}

// The named inductor; null with `error` set when the search fails. A coupling to an inductor
// the circuit lacks is refused: it would run as no coupling at all.
InductorInstance* inductor_find(CircuitRecord* circuit, int type, const MutualInstance& m, Uid name,
                                int& error) {
    int search_type = type;
    InstanceHeader* found = nullptr;
    error = instance_find(circuit, &search_type, &found, name, nullptr, nullptr);
    // Only the two not-found results become a parameter refusal that names the coupling and the
    // inductor; other failures go back with the search's own error code.
    if (error == err_no_device || error == err_no_model) {
        error = refuse(err_param_value,
                       std::string("%s: coupling to non-existant inductor ") +
                           (name ? name : "(null)") + ".",
                       m.name);
        return nullptr;
    }
    return error ? nullptr : static_cast<InductorInstance*>(found);
}

// Checks the coupling, resolves both names to inductor records, derives the factor and fetches the
// two matrix elements that the AC and pole-zero loads write through. The inductors' branch numbers
// are read here and not created, so they must be assigned before this runs. Two unset names are
// both null and so are refused as a coupling of an inductor with itself.
int mutual_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    return for_each_instance<MutualInstance>(models, [&](MutualInstance& m) {
        // Two inductors share at most all of their flux; a coupling left out would run as none.
        if (!(m.given & 0x1))
            return refuse(err_param_value, "%s: the coupling coefficient k is not given", m.name);
        // An inductor's flux through itself is its inductance; "coupling" it to itself would
        // run as one inductor of twice the inductance.
        if (m.inductor1_name == m.inductor2_name)
            return refuse(err_param_value,
                          std::string("%s: couples inductor ") +
                              (m.inductor1_name ? m.inductor1_name : "") + " with itself",
                          m.name);
        const int type = device_type_index("Inductor");
        // A negative index means the inductor device is not registered, which is a fault of the
        // program's setup and not of the netlist, hence the internal error.
        if (type < 0) {
            device_report(severity_panic, "mutual inductor, but inductors not available!", nullptr);
            return static_cast<int>(err_internal);
        }
        int error = err_none;
        m.inductor1 = inductor_find(circuit, type, m, m.inductor1_name, error);
        // The error has to be tested before the next step, because a failed search leaves a null
        // pointer that the factor and branch lines would dereference.
        if (error) return error;
        m.inductor2 = inductor_find(circuit, type, m, m.inductor2_name, error);
        if (error) return error;
        // This is the mutual inductance: k = 0.5 with inductances 4 and 9 gives 0.5 * 6 = 3. The
        // loads below use the stored value and do not recompute it, so a changed k or inductance
        // reaches them only once the factor is updated.
        m.factor = m.coupling * std::sqrt(m.inductor1->inductance * m.inductor2->inductance);
        const int b1 = m.inductor1->branch, b2 = m.inductor2->branch;
        // Each inductor's branch equation gains a term in the other's current, so the pair sits at
        // mirrored positions, (b1, b2) and (b2, b1).
        if (int failed = matrix_element(matrix, b1, b2, m.branch1_branch2)) return failed;
        return matrix_element(matrix, b2, b1, m.branch2_branch1);
    });
}

// Subtracts j omega times the factor from both cross elements. The real part is left alone and the
// imaginary part is the double after it; a factor of 3 at omega = 2 changes each by -6. The values
// accumulate, so the matrix must be cleared before each new load.
int mutual_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<MutualInstance>(models, [&](MutualInstance& m) {
        if (!m.active()) return 0;
        *(m.branch1_branch2 + 1) -= m.factor * circuit->omega;
        *(m.branch2_branch1 + 1) -= m.factor * circuit->omega;
        return 0;
    });
}

int mutual_pz_load(ModelHeader* models, CircuitRecord*, ComplexValue* s) {
    return for_each_instance<MutualInstance>(models, [&](MutualInstance& m) {
        // Inactive couplings leave before the element pointers are used.
        if (!m.active()) return 0;
        for (double* element : {m.branch1_branch2, m.branch2_branch1}) {
            // The same stamp for a general complex s: a factor of 3 with s = -1 + 2j adds 3 to the
            // real part and subtracts 6 from the imaginary part. A purely imaginary s gives the AC
            // stamp.
            element[0] -= m.factor * s->real;
            element[1] -= m.factor * s->imag;
        }
        return 0;
    });
}

// Numbers the couplings marked for sensitivity in the record's parameter count.
int mutual_sens_setup(void* sens_info, ModelHeader* models) {
    auto* info = static_cast<SensInfo*>(sens_info);
    // Without a sensitivity record there is nothing to number, which counts as success.
    if (!info) return err_none;
    return for_each_instance<MutualInstance>(models, [&](MutualInstance& m) {
        // The count is raised before it is assigned, so numbering continues after parameters
        // already counted: with 4 present, the next two marked couplings get 5 and 6. Unmarked
        // ones keep 0.
        if (m.sens_param != 0) m.sens_param = ++info->param_count;
        return 0;
    });
}

void mutual_sens_print(ModelHeader* models, CircuitRecord*) {
    std::printf("MUTUAL INDUCTORS-----------------\n");
    for_each_instance<MutualInstance>(models, [](MutualInstance& m) {
        // A null name is printed as an empty string, since passing null to %s is undefined. The k
        // shown is the coefficient as entered, not the derived factor.
        std::printf("    %s: k = %g, sensitivity parameter %d\n", m.name ? m.name : "",
                    m.coupling, m.sens_param);
        return 0;
    });
}

// The sizes are variables because the device table stores their addresses. Models need no fields
// beyond the common header, so ModelHeader serves directly as the model record.
int instance_size = record_size<MutualInstance>;
int model_size = record_size<ModelHeader>;

} // namespace

// Pole-zero analysis shares mutual_setup, as it needs the same factor and elements. Designated
// initializers must follow the member order of DeviceTable, and members not named here take their
// defaults.
DeviceTable mutual_table = {
    .name = "mutual",
    .description = "Mutual inductors",
    .card = {.letter = "K", .leading_param = "coefficient"},
    .element_prefix = "k",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .linear = true,
    .set_instance_param = mutual_set_instance,
    .setup = mutual_setup,
    .pz_setup = mutual_setup,
    .ac_load = mutual_ac_load,
    .destroy = model_list_free,
    .ask_instance = mutual_ask_instance,
    .pz_load = mutual_pz_load,
    .sens_setup = mutual_sens_setup,
    .sens_print = mutual_sens_print,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<MutualInstance, InstanceHeader>,
    .model_new = record_new<ModelHeader, ModelHeader>,
};
