// The ideal switches: a conductance between the two output terminals that is the model's on or
// off conductance. The voltage switch follows the voltage between its control nodes, the current
// switch the branch current of a named source. The state (0 off, 1 on) is one state entry; it
// changes past a threshold with a hysteresis band, and a change during the Newton iteration
// counts as a non-convergence so that the iteration goes on.
#include <cmath>

#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/linear_support.h"
#include "simulator/devices/linear/thermal_noise.h"

namespace {

// Set by switch_set_model and read by model_defaults, which fills in only what has no bit here.
enum SwitchModelGiven : unsigned {
    given_on_resistance = 0x1,
    given_off_resistance = 0x2,
    given_threshold = 0x4,
    given_hysteresis = 0x8,
};

// A bit of SwitchElements::given, not of the model's field of the same name, where the value 0x1
// has another meaning.
constexpr unsigned given_starts_on = 0x1;

// Both kinds of switch model use these ids. Their tables only differ in the names, such as "vt"
// and "it" for the threshold, so one setter and one asker serve both.
enum SwitchModelParam : int {
    sw_model_kind = 101,
    sw_model_ron = 102,
    sw_model_roff = 103,
    sw_model_threshold = 104,
    sw_model_hysteresis = 105,
    sw_model_gon = 106,
    sw_model_goff = 107,
};

enum SwitchParam : int {
    sw_on = 1,
    sw_off = 2,
    sw_pos_node = 3,
    sw_neg_node = 4,
    sw_cont_p_node = 5,
    sw_cont_n_node = 6,
    sw_current = 7,
    sw_power = 8,
};

// The numbers differ from those of the voltage switch: "on" is 2 here and 1 there. Code shared by
// the two kinds must therefore not take a raw id.
enum CSwitchParam : int {
    csw_control = 1,
    csw_on = 2,
    csw_off = 3,
    csw_pos_node = 4,
    csw_neg_node = 5,
    csw_current = 6,
    csw_power = 7,
};

// Each resistance is kept with its reciprocal. The loads read only the conductances and queries
// read both, so whoever writes one must write the other.
struct SwitchModel : ModelHeader {
    double on_resistance = 0.0;
    double off_resistance = 0.0;
    double threshold = 0.0; // volts or amperes
    // Half the width of the band: the state changes at the threshold plus and minus this value. It
    // is never negative, since the setter takes the magnitude.
    double hysteresis = 0.0;
    double on_conductance = 0.0;
    double off_conductance = 0.0;
    unsigned given = 0;
};

// What both kinds keep after their terminals and control.
struct SwitchElements {
    // Null until elements_make has run, and stamped through without a check.
    double* pos_pos = nullptr;
    double* neg_pos = nullptr;
    double* pos_neg = nullptr;
    double* neg_neg = nullptr;
    // Written by state_load only; the small-signal loads stamp without changing it.
    double conductance = 0.0; // the conductance last loaded
    unsigned given = 0;
    ThermalNoiseState noise;
};

// Having two bases, one object can be passed both as the header and as the elements, which is why
// the calls below name the same instance twice.
struct SwitchInstance : InstanceHeader, SwitchElements {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }
    // The control nodes are only read. No matrix elements are made for them, so the matrix does
    // not show how the conductance depends on the control voltage.
    int cont_pos_node() const { return terminal[2]; }
    int cont_neg_node() const { return terminal[3]; }
};

struct CSwitchInstance : InstanceHeader, SwitchElements {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }

    // The index of the source's current in the solution, looked up at each setup; 0 means that
    // none was found.
    int cont_branch = 0;
    // The pointer is kept as the setter received it, without a copy of the name, so the name must
    // outlive the instance.
    Uid control = nullptr; // instance name of the controlling source
};

int four_terminals = 4;
int two_terminals = 2;
const char* switch_terminals[] = {"S+", "S-", "SC+", "SC-"};
const char* cswitch_terminals[] = {"W+", "W-"};

ParamEntry switch_params[] = {
    {"on", sw_on, param_flag | param_set, "Switch initially closed"},
    {"off", sw_off, param_flag | param_set, "Switch initially open"},
    {"pos_node", sw_pos_node, param_integer | param_io | param_redundant, "Node of S+", domain::terminal_unknowns},
    {"neg_node", sw_neg_node, param_integer | param_io | param_redundant, "Node of S-", domain::terminal_unknowns},
    {"cont_p_node", sw_cont_p_node, param_integer | param_ask | param_redundant, "Node of SC+"},
    {"cont_n_node", sw_cont_n_node, param_integer | param_ask | param_redundant, "Node of SC-"},
    {"i", sw_current, param_real | param_ask, "Switch current"},
    {"p", sw_power, param_real | param_ask, "Switch power"},
};
int switch_param_count = sizeof(switch_params) / sizeof(switch_params[0]);

// The control is a named source and not a pair of nodes, so this kind has two terminals and takes
// one more parameter than the flags.
ParamEntry cswitch_params[] = {
    {"control", csw_control, param_instance | param_io, "Source whose current controls the switch"},
    {"on", csw_on, param_flag | param_set, "Switch initially closed"},
    {"off", csw_off, param_flag | param_set, "Switch initially open"},
    {"pos_node", csw_pos_node, param_integer | param_ask | param_redundant, "Node of W+"},
    {"neg_node", csw_neg_node, param_integer | param_ask | param_redundant, "Node of W-"},
    {"i", csw_current, param_real | param_ask, "Switch current"},
    {"p", csw_power, param_real | param_ask, "Switch power"},
};
int cswitch_param_count = sizeof(cswitch_params) / sizeof(cswitch_params[0]);

ParamEntry switch_model_params[] = {
    {"sw", sw_model_kind, param_flag | param_io | param_redundant, "Marks a voltage controlled switch model"},
    {"vt", sw_model_threshold, param_real | param_io | param_redundant, "Threshold voltage", domain::any},
    {"vh", sw_model_hysteresis, param_real | param_io | param_redundant, "Hysteresis voltage", domain::any},
    {"ron", sw_model_ron, param_real | param_io | param_redundant, "Resistance when closed", domain::positive},
    {"gon", sw_model_gon, param_real | param_ask | param_redundant, "Conductance when closed"},
    {"roff", sw_model_roff, param_real | param_io | param_redundant, "Resistance when open", domain::positive},
    {"goff", sw_model_goff, param_real | param_ask | param_redundant, "Conductance when open"},
};
int switch_model_param_count = sizeof(switch_model_params) / sizeof(switch_model_params[0]);

ParamEntry cswitch_model_params[] = {
    {"csw", sw_model_kind, param_flag | param_io | param_redundant, "Marks a current controlled switch model"},
    {"it", sw_model_threshold, param_real | param_io | param_redundant, "Threshold current", domain::any},
    {"ih", sw_model_hysteresis, param_real | param_io | param_redundant, "Hysteresis current", domain::any},
    {"ron", sw_model_ron, param_real | param_io | param_redundant, "Resistance when closed", domain::positive},
    {"roff", sw_model_roff, param_real | param_io | param_redundant, "Resistance when open", domain::positive},
    {"gon", sw_model_gon, param_real | param_ask | param_redundant, "Conductance when closed"},
    {"goff", sw_model_goff, param_real | param_ask | param_redundant, "Conductance when open"},
};
int cswitch_model_param_count = sizeof(cswitch_model_params) / sizeof(cswitch_model_params[0]);

// "on" with a nonzero flag makes the switch start closed, "off" with a nonzero flag open.
int start_state_set(SwitchElements& s, const ParamValue* value, bool on) {
    // A zero flag leaves the earlier choice alone. When both words are given with nonzero flags,
    // the later one decides.
    if (value->integer) {
        if (on)
            s.given |= given_starts_on;
        else
            s.given &= ~given_starts_on;
    }
    return err_none;
}

// The start state is all that can be set on this kind; the two ids are reduced to a bool for the
// helper shared with the current switch.
int switch_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& s = *static_cast<SwitchInstance*>(header);
    if (id == sw_on || id == sw_off) return start_state_set(s, value, id == sw_on);
    return err_bad_param;
}

int cswitch_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& s = *static_cast<CSwitchInstance*>(header);
    if (id == csw_on || id == csw_off) return start_state_set(s, value, id == csw_on);
    if (id == csw_control) {
        // Only the name is stored. It is looked up at setup, so the source need not exist yet when
        // this is set.
        s.control = value->string;
        return err_none;
    }
    return err_bad_param;
}

// The table's domains keep formulas, zero and negative resistances away.
int switch_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<SwitchModel*>(header);
    switch (id) {
    case sw_model_ron:
        m.on_resistance = value->real;
        // A resistance of 0.5 ohm is loaded as 2 siemens.
        m.on_conductance = 1.0 / value->real;
        m.given |= given_on_resistance;
        return err_none;
    case sw_model_roff:
        m.off_resistance = value->real;
        m.off_conductance = 1.0 / value->real;
        m.given |= given_off_resistance;
        return err_none;
    case sw_model_threshold:
        m.threshold = value->real;
        m.given |= given_threshold;
        return err_none;
    case sw_model_hysteresis:
        // With a negative value the upper limit would lie below the lower one. A threshold of 1
        // with -0.5 is therefore treated as 0.5, which gives the limits 1.5 and 0.5.
        m.hysteresis = std::fabs(value->real);
        m.given |= given_hysteresis;
        return err_none;
    // Only names the kind of model, so there is nothing to store.
    case sw_model_kind:
        return err_none;
    default:
        return err_bad_param;
    }
}

// After setup, the values reported for parameters that were not given are the defaults, including
// the off resistance derived from gmin.
int switch_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& m = *static_cast<SwitchModel*>(header);
    switch (id) {
    case sw_model_ron:
        value->real = m.on_resistance;
        return err_none;
    case sw_model_roff:
        value->real = m.off_resistance;
        return err_none;
    case sw_model_threshold:
        value->real = m.threshold;
        return err_none;
    case sw_model_hysteresis:
        value->real = m.hysteresis;
        return err_none;
    case sw_model_gon:
        value->real = m.on_conductance;
        return err_none;
    case sw_model_goff:
        value->real = m.off_conductance;
        return err_none;
    default:
        return err_bad_param;
    }
}

// "i" and "p" through the last loaded conductance; refused while an AC analysis runs.
int current_or_power_ask(CircuitRecord* circuit, const InstanceHeader& header,
                         const SwitchElements& s, bool power, ParamValue* value,
                         const char* routine) {
    if (ac_analysis_running(circuit))
        return ac_current_unavailable(power ? 112 : 111,
                                      "Current and power not available in ac analysis", routine);
    // In both kinds the first two terminals are the switched ones, so this helper needs no
    // accessor of its own for each kind.
    const double v =
        solution_value(circuit, header.terminal[0]) - solution_value(circuit, header.terminal[1]);
    // A closed switch of 1 ohm with 0.2 V across it reports 0.2 A and 0.04 W.
    value->real = power ? s.conductance * v * v : s.conductance * v;
    return err_none;
}

int switch_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                        ParamValue*) {
    auto& s = *static_cast<SwitchInstance*>(header);
    switch (id) {
    case sw_pos_node:
        value->integer = s.pos_node();
        return err_none;
    case sw_neg_node:
        value->integer = s.neg_node();
        return err_none;
    case sw_cont_p_node:
        value->integer = s.cont_pos_node();
        return err_none;
    case sw_cont_n_node:
        value->integer = s.cont_neg_node();
        return err_none;
    case sw_current:
    case sw_power:
        // The routine name is passed along only for the message given while an AC analysis runs.
        return current_or_power_ask(circuit, s, s, id == sw_power, value, "SWask");
    default:
        return err_bad_param;
    }
}

int cswitch_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                         ParamValue*) {
    auto& s = *static_cast<CSwitchInstance*>(header);
    switch (id) {
    case csw_control:
        // The cast is needed only because the value's string is not const. The caller receives the
        // switch's own name pointer and must not write through it.
        value->string = const_cast<char*>(s.control);
        return err_none;
    case csw_pos_node:
        value->integer = s.pos_node();
        return err_none;
    case csw_neg_node:
        value->integer = s.neg_node();
        return err_none;
    case csw_current:
    case csw_power:
        return current_or_power_ask(circuit, s, s, id == csw_power, value, "CSWask");
    default:
        return err_bad_param;
    }
}

// Called from setup, before any load needs the conductances. No bits are set, so every setup
// applies the defaults again.
void model_defaults(SwitchModel& m, const CircuitRecord* circuit) {
    if (!(m.given & given_threshold)) m.threshold = 0.0;
    // With threshold and hysteresis both 0, the switch closes for any positive control value,
    // opens for any negative one and keeps its state at exactly 0.
    if (!(m.given & given_hysteresis)) m.hysteresis = 0.0;
    if (!(m.given & given_on_resistance)) {
        m.on_conductance = 1.0;
        m.on_resistance = 1.0;
    }
    if (!(m.given & given_off_resistance)) {
        // An open switch still conducts a little: a gmin of 1e-12 gives 1e12 ohms. The value must
        // not be zero here, because its reciprocal is taken.
        m.off_conductance = circuit->gmin;
        m.off_resistance = 1.0 / circuit->gmin;
    }
}

int elements_make(SparseMatrix* matrix, InstanceHeader& header, SwitchElements& s,
                  int* state_count) {
    const int p = header.terminal[0], n = header.terminal[1];
    if (int error = matrix_element(matrix, p, p, s.pos_pos)) return error;
    if (int error = matrix_element(matrix, p, n, s.pos_neg)) return error;
    if (int error = matrix_element(matrix, n, p, s.neg_pos)) return error;
    if (int error = matrix_element(matrix, n, n, s.neg_neg)) return error;
    // Reserves one state entry: if the count is 7, this switch gets index 7 and the next device
    // starts at 8. It comes after the elements, so a failed setup takes no entry.
    header.state = *state_count;
    *state_count += 1;
    return err_none;
}

// All models receive their defaults first, then every switch its elements and its state entry.
int switch_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
                 int* state_count) {
    for (ModelHeader* model = models; model; model = model->next)
        model_defaults(*static_cast<SwitchModel*>(model), circuit);
    return for_each_instance<SwitchInstance>(
        models, [&](SwitchInstance& s) { return elements_make(matrix, s, s, state_count); });
}

int cswitch_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
                  int* state_count) {
    for (ModelHeader* model = models; model; model = model->next)
        model_defaults(*static_cast<SwitchModel*>(model), circuit);
    return for_each_instance<CSwitchInstance>(models, [&](CSwitchInstance& s) {
        // A switch without a control name is treated like one whose source is not found: both give
        // branch 0 and end the setup with an error that names the switch.
        s.cont_branch = s.control ? circuit_find_branch(circuit, s.control) : 0;
        if (!s.cont_branch) {
            device_report(severity_fatal, "%s: unknown controlling source %s", s.name,
                          s.control ? s.control : "");
            // The cast gives all returns of the lambda the type int; without it, the return type
            // could not be deduced.
            return static_cast<int>(err_bad_param);
        }
        return elements_make(matrix, s, s, state_count);
    });
}

// Takes the conductance as an argument and not from the elements, so the small-signal loads can
// stamp without touching the stored value. It adds, because other devices share the matrix
// elements.
void conductance_stamp(SwitchElements& s, double g) {
    *s.pos_pos += g;
    *s.neg_neg += g;
    *s.pos_neg -= g;
    *s.neg_pos -= g;
}

// Decides the state from the control value x by the iteration's mode and stamps its conductance.
void state_load(const SwitchModel& m, InstanceHeader& header, SwitchElements& s,
                CircuitRecord* circuit, double x) {
    const size_t index = static_cast<size_t>(header.state);
    // A reference into the current state vector: assigning to it stores the state for the
    // following iterations and for the small-signal loads.
    double& now = circuit->states[0][index];
    // A threshold of 2 with a hysteresis of 0.5 closes the switch above 2.5 and opens it below
    // 1.5. At the limits themselves and between them the state is kept.
    const double upper = m.threshold + m.hysteresis, lower = m.threshold - m.hysteresis;
    const int mode = circuit->mode;
    // At the start of an iteration there is no meaningful control value yet, so the state comes
    // from the "on" and "off" flags alone.
    if (mode & (init_junction | init_fix)) {
        now = (s.given & given_starts_on) ? 1.0 : 0.0;
    } else if (mode & init_small_signal) {
        // The operating point's state stays.
    } else if (mode & init_float) {
        // Remembered so that a change can be noticed. Inside the band neither branch below
        // assigns, and the state of the previous iteration remains.
        const double before = now;
        if (x > upper)
            now = 1.0;
        else if (x < lower)
            now = 0.0;
        if (now != before) {
            // The solution just read was computed with the old conductance, so it cannot be
            // accepted as converged; at least one more iteration has to use the new one.
            circuit->noncon++;
            circuit->trouble_instance = &header;
        }
    } else if (mode & (init_tran | init_predict)) {
        // For a new time point, a value inside the band takes its state from the preceding point
        // in states[1], not from the current entry, which may be left from an attempt that was
        // given up. A change here is not counted as non-convergence.
        if (x > upper)
            now = 1.0;
        else if (x >= lower)
            now = circuit->states[1][index] != 0.0 ? 1.0 : 0.0;
        else
            now = 0.0;
    }
    // The conductance is also stored, since queries for current and power use it later.
    s.conductance = now != 0.0 ? m.on_conductance : m.off_conductance;
    conductance_stamp(s, s.conductance);
}

int switch_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next) {
        const auto& m = *static_cast<SwitchModel*>(model);
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& s = *static_cast<SwitchInstance*>(header);
            // The control value is the voltage of the latest solution, SC+ minus SC-, so the state
            // lags one iteration behind the solution being computed.
            const double x = solution_value(circuit, s.cont_pos_node()) -
                             solution_value(circuit, s.cont_neg_node());
            state_load(m, s, s, circuit, x);
        }
    }
    return err_none;
}

int cswitch_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next) {
        const auto& m = *static_cast<SwitchModel*>(model);
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& s = *static_cast<CSwitchInstance*>(header);
            // The same decision as for the voltage switch, with the source's branch current as the
            // control value and the threshold in amperes.
            state_load(m, s, s, circuit, solution_value(circuit, s.cont_branch));
        }
    }
    return err_none;
}

// The small-signal loads stamp the conductance of the state the operating point left.
template <class Instance> int small_signal_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next) {
        const auto& m = *static_cast<SwitchModel*>(model);
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& s = *static_cast<Instance*>(header);
            // The entry holds exactly 0.0 or 1.0, so the conversion to an integer loses nothing.
            const bool on = static_cast<int>(state_value(circuit, 0, s.state)) != 0;
            // The control has no part here: in small-signal analysis the switch is a fixed
            // conductance, and a small change of its control does not show.
            conductance_stamp(s, on ? m.on_conductance : m.off_conductance);
        }
    }
    return err_none;
}

// Only adapts the signature to what the table expects. The complex frequency is not needed, as the
// stamp does not depend on it.
template <class Instance>
int small_signal_pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue*) {
    return small_signal_load<Instance>(models, circuit);
}

// Thermal noise of the conductance of the state the operating point left.
template <class Instance>
int switch_noise(int mode, int operation, ModelHeader* models, CircuitRecord* circuit,
                 void* noise_data, double* summed) {
    for (ModelHeader* model = models; model; model = model->next) {
        const auto& m = *static_cast<SwitchModel*>(model);
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& s = *static_cast<Instance*>(header);
            // The state is read again and the conductance chosen from the model, as in
            // small_signal_load, so that noise and AC agree about the same switch.
            const bool on = static_cast<int>(state_value(circuit, 0, s.state)) != 0;
            if (int error = thermal_noise(mode, operation, circuit, noise_data, summed, s.name,
                                          s.pos_node(), s.neg_node(),
                                          on ? m.on_conductance : m.off_conductance, s.noise))
                return error;
        }
    }
    return err_none;
}

// The table takes these by address. There is one model size, because both kinds use the same model
// record.
int switch_instance_size = record_size<SwitchInstance>;
int cswitch_instance_size = record_size<CSwitchInstance>;
int switch_model_size = record_size<SwitchModel>;

} // namespace

// There is no temperature entry, since nothing in the switch depends on temperature; this is why
// the model defaults are set in setup. The linear mark is left out too, as the conductance changes
// with the solution.
DeviceTable switch_table = {
    .name = "Switch",
    .description = "Ideal voltage controlled switch",
    .card = {.letter = "S",
             .nodes = 4,
             .model = CardModelToken::always,
             .leading_warning = "Switch has no unlabeled number - ignored"},
    .model_words = {"sw"},
    .element_prefix = "s",
    .terminal_count = &four_terminals,
    .name_count = &four_terminals,
    .terminal_names = switch_terminals,
    .instance_param_count = &switch_param_count,
    .instance_params = switch_params,
    .model_param_count = &switch_model_param_count,
    .model_params = switch_model_params,
    .set_instance_param = switch_set_instance,
    .set_model_param = switch_set_model,
    .load = switch_load,
    .setup = switch_setup,
    .pz_setup = switch_setup,
    .ac_load = small_signal_load<SwitchInstance>,
    .destroy = model_list_free,
    .ask_instance = switch_ask_instance,
    .ask_model = switch_ask_model,
    .pz_load = small_signal_pz_load<SwitchInstance>,
    .noise = switch_noise<SwitchInstance>,
    .instance_size = &switch_instance_size,
    .model_size = &switch_model_size,
    .instance_new = record_new<SwitchInstance, InstanceHeader>,
    .model_new = record_new<SwitchModel, ModelHeader>,
};

// Shares the model setter, asker and record with the voltage switch; only the instance functions,
// the load and the setup are its own. The card has two nodes, because the control is a source
// name.
DeviceTable cswitch_table = {
    .name = "CSwitch",
    .description = "Current controlled ideal switch",
    .card = {.letter = "W",
             .nodes = 2,
             .model = CardModelToken::always,
             .leading_warning = "CSwitch has no unlabeled number - ignored"},
    .model_words = {"csw"},
    .element_prefix = "w",
    .terminal_count = &two_terminals,
    .name_count = &two_terminals,
    .terminal_names = cswitch_terminals,
    .instance_param_count = &cswitch_param_count,
    .instance_params = cswitch_params,
    .model_param_count = &cswitch_model_param_count,
    .model_params = cswitch_model_params,
    .set_instance_param = cswitch_set_instance,
    .set_model_param = switch_set_model,
    .load = cswitch_load,
    .setup = cswitch_setup,
    .pz_setup = cswitch_setup,
    .ac_load = small_signal_load<CSwitchInstance>,
    .destroy = model_list_free,
    .ask_instance = cswitch_ask_instance,
    .ask_model = switch_ask_model,
    .pz_load = small_signal_pz_load<CSwitchInstance>,
    .noise = switch_noise<CSwitchInstance>,
    .instance_size = &cswitch_instance_size,
    .model_size = &switch_model_size,
    .instance_new = record_new<CSwitchInstance, InstanceHeader>,
    .model_new = record_new<SwitchModel, ModelHeader>,
};
