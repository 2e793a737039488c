// The four linear controlled sources. The voltage-output kinds own a branch-current unknown; the
// current-controlled kinds sense the branch current of a named source, found at setup through
// the find_branch slots of all kinds. One real stamp serves DC, transient, AC and pole-zero
// loads. A gain may be a formula, evaluated again at every temperature pass.
#include "simulator/core/formula_setters.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/linear_support.h"

namespace {

// Bit set in an instance's given field by gain_or_control_set, whether the gain arrived as a
// number or as a formula text.
constexpr unsigned given_gain = 0x1;

// Ids every kind shares; the rest differ per kind.
enum SharedParam : int {
    // Ids 1 and 2 are also the numbers the parameter rows and the set and ask functions use. The
    // current-controlled kinds therefore start their own ids at 3, while the voltage-controlled
    // ones, having no "control", reuse 2 for something else.
    ctl_gain = 1,
    ctl_control = 2,
    // The sensitivity ids must stay one unbroken run, 201 to 206, because is_sensitivity tests
    // only the two ends. They also lie well above the per-kind ids, the highest of which is 12.
    ctl_sens_real = 201,
    ctl_sens_imag = 202,
    ctl_sens_mag = 203,
    ctl_sens_ph = 204,
    ctl_sens_cplx = 205,
    ctl_sens_dc = 206,
};

// Id 2 is the positive node here and not ctl_control, so code shared between kinds must not test
// for ctl_control on this kind.
enum VcvsParam : int {
    vcvs_pos_node = 2,
    vcvs_neg_node = 3,
    vcvs_cont_p_node = 4,
    vcvs_cont_n_node = 5,
    vcvs_ic = 7,
    vcvs_sens_gain = 9,
    vcvs_current = 10,
    vcvs_power = 11,
    vcvs_voltage = 12,
};

// Id 2 means the initial condition here, again overlapping ctl_control. The same quantity can have
// different numbers in different kinds: the output current is 9 here but 10 in VcvsParam, so ids
// must not be passed between kinds.
enum VccsParam : int {
    vccs_ic = 2,
    vccs_pos_node = 3,
    vccs_neg_node = 4,
    vccs_cont_p_node = 5,
    vccs_cont_n_node = 6,
    vccs_sens_trans = 8,
    vccs_current = 9,
    vccs_power = 10,
    vccs_voltage = 11,
};

enum CcvsParam : int {
    ccvs_pos_node = 3,
    ccvs_neg_node = 4,
    ccvs_sens_trans = 7,
    ccvs_current = 8,
    ccvs_power = 9,
    ccvs_voltage = 10,
};

enum CccsParam : int {
    cccs_pos_node = 3,
    cccs_neg_node = 4,
    cccs_sens_gain = 6,
    cccs_current = 7,
    cccs_power = 8,
    cccs_voltage = 9,
};

// The accessors fix the meaning of the terminal order, which must agree with vcvs_terminals:
// output pair first, then control pair. electrical_ask reads terminals 0 and 1 directly and relies
// on the output pair coming first.
struct VcvsInstance : InstanceHeader {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }
    int cont_pos_node() const { return terminal[2]; }
    int cont_neg_node() const { return terminal[3]; }

    // Equation number of this source's own current, where 0 means not yet made. It may be filled
    // in before this source's own setup, when another source asks for it through branch_find.
    int branch = 0;
    double init_cond = 0.0;
    double gain = 0.0;
    // Holds the formula when the gain was given as text. Until the temperature pass evaluates it,
    // gain keeps its earlier value, 0.0 for a new instance.
    FormulaText gain_text;
    // Matrix cells, named row first and column second. Setup fills them and the load function
    // writes through them without a null check, so setup must have succeeded before any load.
    double* pos_branch = nullptr;
    double* neg_branch = nullptr;
    double* branch_pos = nullptr;
    double* branch_neg = nullptr;
    double* branch_cont_pos = nullptr;
    double* branch_cont_neg = nullptr;
    unsigned given = 0;
    int sens_param = 0;
};

// This kind needs no branch unknown, since its output current follows directly from the two
// control voltages. That is why it has four cells linking output rows to control columns and no
// branch field.
struct VccsInstance : InstanceHeader {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }
    int cont_pos_node() const { return terminal[2]; }
    int cont_neg_node() const { return terminal[3]; }

    double gain = 0.0; // transconductance
    FormulaText gain_text;
    double* pos_cont_pos = nullptr;
    double* pos_cont_neg = nullptr;
    double* neg_cont_pos = nullptr;
    double* neg_cont_neg = nullptr;
    unsigned given = 0;
    int sens_param = 0;
};

struct CcvsInstance : InstanceHeader {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }

    // Kept as the pointer it was given, not as a copy of the text. branch_find compares such names
    // by address, so this must be the same pointer that the controlling instance carries as its
    // name.
    Uid control = nullptr; // instance name of the controlling source
    int branch = 0;
    // Unknown that carries the controlling current. It is looked up anew at each setup and belongs
    // to the other source, which may be of another kind.
    int cont_branch = 0;
    double gain = 0.0; // transresistance
    FormulaText gain_text;
    double* pos_branch = nullptr;
    double* neg_branch = nullptr;
    double* branch_pos = nullptr;
    double* branch_neg = nullptr;
    // The only cell that depends on the gain; the other four hold plain plus or minus ones that
    // tie the branch current to the output nodes.
    double* branch_cont_branch = nullptr;
    unsigned given = 0;
    int sens_param = 0;
};

struct CccsInstance : InstanceHeader {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }

    // Column of the controlling current in the matrix. cccs_ask also reads the solution at this
    // index to work out the output current, so it must remain valid after setup.
    int cont_branch = 0;
    Uid control = nullptr;
    double gain = 0.0; // current gain
    FormulaText gain_text;
    double* pos_cont_branch = nullptr;
    double* neg_cont_branch = nullptr;
    unsigned given = 0;
    int sens_param = 0;
};

// Variables rather than literals because the device tables store the addresses of these counts.
int four_terminals = 4;
int two_terminals = 2;
const char* vcvs_terminals[] = {"V+", "V-", "VC+", "VC-"};
const char* vccs_terminals[] = {"V+", "V-", "VC+", "VC-"};
const char* ccvs_terminals[] = {"H+", "H-"};
const char* cccs_terminals[] = {"F+", "F-"};
// The gain belongs to the instance, so the models of all four kinds have no parameters and are
// bare ModelHeader records.
int no_model_params = 0;

// Shared by the four parameter lists so that the sensitivity ids cannot drift apart between kinds.
// The last row has no trailing comma; each list adds it after the macro name.
#define SENSITIVITY_ROWS                                                                           \
    {"sens_dc", ctl_sens_dc, param_real | param_ask | param_redundant, "DC sensitivity"},          \
    {"sens_real", ctl_sens_real, param_real | param_ask | param_redundant, "Real part of the AC sensitivity"}, \
    {"sens_imag", ctl_sens_imag, param_real | param_ask | param_redundant, "Imaginary part of the AC sensitivity"}, \
    {"sens_mag", ctl_sens_mag, param_real | param_ask | param_redundant, "Sensitivity of the AC magnitude"}, \
    {"sens_ph", ctl_sens_ph, param_real | param_ask | param_redundant, "Sensitivity of the AC phase"}, \
    {"sens_cplx", ctl_sens_cplx, param_complex | param_ask | param_redundant, "AC sensitivity"}

// Rows are tied to the set and ask functions by id, so a new row also needs a case there. The
// formulas() domain on "gain" is what marks this parameter as one that may be given as text.
ParamEntry vcvs_params[] = {
    {"gain", ctl_gain, param_real | param_io | param_redundant, "Voltage gain", domain::any.formulas()},
    {"sens_gain", vcvs_sens_gain, param_flag | param_set, "Sensitivity parameter number"},
    {"pos_node", vcvs_pos_node, param_integer | param_ask | param_redundant, "Node of the positive output"},
    {"neg_node", vcvs_neg_node, param_integer | param_ask | param_redundant, "Node of the negative output"},
    {"cont_p_node", vcvs_cont_p_node, param_integer | param_ask | param_redundant, "Node of the positive control input"},
    {"cont_n_node", vcvs_cont_n_node, param_integer | param_ask | param_redundant, "Node of the negative control input"},
    {"ic", vcvs_ic, param_real | param_set, "Initial condition (not used)", domain::any},
    {"i", vcvs_current, param_real | param_ask, "Current through the output"},
    {"v", vcvs_voltage, param_real | param_ask, "Voltage across the output"},
    {"p", vcvs_power, param_real | param_ask, "Power"},
    SENSITIVITY_ROWS,
};
// Computed from the array, so adding a row, or a row to the shared macro, updates the count that
// the device table points to.
int vcvs_param_count = sizeof(vcvs_params) / sizeof(vcvs_params[0]);

ParamEntry vccs_params[] = {
    {"gain", ctl_gain, param_real | param_io | param_redundant, "Transconductance", domain::any.formulas()},
    {"sens_trans", vccs_sens_trans, param_flag | param_set, "Sensitivity parameter number"},
    {"pos_node", vccs_pos_node, param_integer | param_ask | param_redundant, "Node of the positive output"},
    {"neg_node", vccs_neg_node, param_integer | param_ask | param_redundant, "Node of the negative output"},
    {"cont_p_node", vccs_cont_p_node, param_integer | param_ask | param_redundant, "Node of the positive control input"},
    {"cont_n_node", vccs_cont_n_node, param_integer | param_ask | param_redundant, "Node of the negative control input"},
    {"ic", vccs_ic, param_real | param_set, "Initial condition (not used)", domain::any},
    {"i", vccs_current, param_real | param_ask, "Current through the output"},
    {"v", vccs_voltage, param_real | param_ask, "Voltage across the output"},
    {"p", vccs_power, param_real | param_ask, "Power"},
    SENSITIVITY_ROWS,
};
int vccs_param_count = sizeof(vccs_params) / sizeof(vccs_params[0]);

// Unlike the voltage-controlled lists, this one has a "control" row naming the sensed source, and
// no control nodes.
ParamEntry ccvs_params[] = {
    {"gain", ctl_gain, param_real | param_io | param_redundant, "Transresistance", domain::any.formulas()},
    {"control", ctl_control, param_instance | param_io | param_redundant, "Source whose current controls the output"},
    {"sens_trans", ccvs_sens_trans, param_flag | param_set, "Sensitivity parameter number"},
    {"pos_node", ccvs_pos_node, param_integer | param_ask | param_redundant, "Node of the positive output"},
    {"neg_node", ccvs_neg_node, param_integer | param_ask | param_redundant, "Node of the negative output"},
    {"i", ccvs_current, param_real | param_ask, "Current through the output"},
    {"v", ccvs_voltage, param_real | param_ask, "Voltage across the output"},
    {"p", ccvs_power, param_real | param_ask, "Power"},
    SENSITIVITY_ROWS,
};
int ccvs_param_count = sizeof(ccvs_params) / sizeof(ccvs_params[0]);

ParamEntry cccs_params[] = {
    {"gain", ctl_gain, param_real | param_io | param_redundant, "Current gain", domain::any.formulas()},
    {"control", ctl_control, param_instance | param_io | param_redundant, "Source whose current controls the output"},
    {"sens_gain", cccs_sens_gain, param_flag | param_set, "Sensitivity parameter number"},
    {"neg_node", cccs_neg_node, param_integer | param_ask | param_redundant, "Node of the negative output"},
    {"pos_node", cccs_pos_node, param_integer | param_ask | param_redundant, "Node of the positive output"},
    {"i", cccs_current, param_real | param_ask, "Current through the output"},
    {"v", cccs_voltage, param_real | param_ask, "Voltage across the output"},
    {"p", cccs_power, param_real | param_ask, "Power"},
    SENSITIVITY_ROWS,
};
int cccs_param_count = sizeof(cccs_params) / sizeof(cccs_params[0]);

#undef SENSITIVITY_ROWS

// "gain" (a real, or a formula text kept for the temperature pass), "control" and the kind's
// sensitivity flag; every other id, "ic" included, is refused.
template <class Instance>
int gain_or_control_set(Instance& source, int id, const ParamValue* value, int sens_id) {
    // A number leaves gain_text untouched, so a formula given earlier is still evaluated at every
    // later temperature pass. A text leaves gain untouched until that pass.
    if (id == ctl_gain) {
        if (is_text_value(value))
            source.gain_text = value->string ? value->string : "";
        else
            source.gain = value->real;
        source.given |= given_gain;
        return err_none;
    }
    if (id == sens_id) {
        source.sens_param = value->integer;
        return err_none;
    }
    // Compiled only for the kinds that have a control field. Besides not compiling for the others,
    // the test would catch the wrong parameter there: id 2 is the positive node of a VCVS and the
    // initial condition of a VCCS, and both must fall through to the refusal.
    if constexpr (requires { source.control; }) {
        if (id == ctl_control) {
            // Stores the pointer without copying or checking the name. Whether such a source
            // exists is found out only in controlling_branch at setup, so the controlling source
            // may come later in the netlist.
            source.control = value->string;
            return err_none;
        }
    }
    return err_bad_param;
}

int vcvs_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    return gain_or_control_set(*static_cast<VcvsInstance*>(header), id, value, vcvs_sens_gain);
}
int vccs_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    return gain_or_control_set(*static_cast<VccsInstance*>(header), id, value, vccs_sens_trans);
}
int ccvs_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    return gain_or_control_set(*static_cast<CcvsInstance*>(header), id, value, ccvs_sens_trans);
}
int cccs_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    return gain_or_control_set(*static_cast<CccsInstance*>(header), id, value, cccs_sens_gain);
}

// Instances with a plain numeric gain are passed over. The first formula that fails ends the walk,
// and whatever the cause, the caller sees err_instance_params.
template <class Instance> int gain_formula_update(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<Instance>(models, [&](Instance& source) {
        // The result is addressed to ctl_gain, the id that all four kinds share, which lets one
        // template serve them all.
        if (source.gain_text && instance_param_set_formula(nullptr, source.gain_text->c_str(),
                                                           &source, circuit, ctl_gain))
            return static_cast<int>(err_instance_params);
        // Both returns must have the same type for the lambda's return type to be deduced, hence
        // the cast to int on the error above.
        return 0;
    });
}

// Makes the current unknown once and keeps it on later calls. This matters because setup order is
// open: if a CCCS senses an H source that is not yet set up, branch_find makes the branch, say
// number 7, and ccvs_setup later finds 7 and keeps it. A second unknown would leave the CCCS
// reading a current that no stamp drives.
int branch_make(CircuitRecord* circuit, Uid name, int& branch) {
    if (branch) return err_none;
    NodeRecord* node = nullptr;
    if (int error = branch_node_create(circuit, name, &node)) return error;
    branch = node->number;
    return err_none;
}

// The branch of the controlling source: the first kind that knows the name answers, and makes
// the branch when the source has none yet.
int controlling_branch(CircuitRecord* circuit, InstanceHeader& source, Uid control, int& branch) {
    // A missing control name is treated like an unknown one: both give 0 and end in the fatal
    // report below. Among the kinds here only VCVS and CCVS offer find_branch, as VCCS and CCCS
    // have no branch current to sense.
    branch = control ? circuit_find_branch(circuit, control) : 0;
    if (branch) return err_none;
    device_report(severity_fatal, "%s: unknown controlling source %s", source.name,
                  control ? control : "");
    return err_bad_param;
}

// Reserves the cells for one extra row and column per source. Column b carries the output current
// into the two node equations, and row b holds the equation that fixes the output voltage. The
// pole-zero setup slot uses this function too, which works because branch_make keeps an existing
// branch.
int vcvs_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    return for_each_instance<VcvsInstance>(models, [&](VcvsInstance& e) {
        // Must come first: every cell below uses the branch number as its row or column.
        if (int error = branch_make(circuit, e.name, e.branch)) return error;
        const int p = e.pos_node(), n = e.neg_node(), b = e.branch;
        if (int error = matrix_element(matrix, p, b, e.pos_branch)) return error;
        if (int error = matrix_element(matrix, n, b, e.neg_branch)) return error;
        if (int error = matrix_element(matrix, b, n, e.branch_neg)) return error;
        if (int error = matrix_element(matrix, b, p, e.branch_pos)) return error;
        if (int error = matrix_element(matrix, b, e.cont_pos_node(), e.branch_cont_pos))
            return error;
        return matrix_element(matrix, b, e.cont_neg_node(), e.branch_cont_neg);
    });
}

// Each output row gets a cell in each control column. No unknown is added, so the circuit argument
// is not needed.
int vccs_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord*, int*) {
    return for_each_instance<VccsInstance>(models, [&](VccsInstance& g) {
        const int p = g.pos_node(), n = g.neg_node();
        const int cp = g.cont_pos_node(), cn = g.cont_neg_node();
        if (int error = matrix_element(matrix, p, cp, g.pos_cont_pos)) return error;
        if (int error = matrix_element(matrix, p, cn, g.pos_cont_neg)) return error;
        if (int error = matrix_element(matrix, n, cp, g.neg_cont_pos)) return error;
        return matrix_element(matrix, n, cn, g.neg_cont_neg);
    });
}

// Lays out the same output cells as vcvs_setup, but the branch equation has a single control cell,
// in the column of the sensed current.
int ccvs_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    return for_each_instance<CcvsInstance>(models, [&](CcvsInstance& h) {
        if (int error = branch_make(circuit, h.name, h.branch)) return error;
        // May create the branch of a source whose own setup has not run yet. The number is needed
        // below as the column of the control cell.
        if (int error = controlling_branch(circuit, h, h.control, h.cont_branch)) return error;
        const int p = h.pos_node(), n = h.neg_node(), b = h.branch;
        if (int error = matrix_element(matrix, p, b, h.pos_branch)) return error;
        if (int error = matrix_element(matrix, n, b, h.neg_branch)) return error;
        if (int error = matrix_element(matrix, b, n, h.branch_neg)) return error;
        if (int error = matrix_element(matrix, b, p, h.branch_pos)) return error;
        return matrix_element(matrix, b, h.cont_branch, h.branch_cont_branch);
    });
}

int cccs_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    return for_each_instance<CccsInstance>(models, [&](CccsInstance& f) {
        // This kind makes no unknown of its own. It only adds the sensed source's branch column to
        // its two output rows, so setup fails for an instance whose controlling source cannot be
        // found.
        if (int error = controlling_branch(circuit, f, f.control, f.cont_branch)) return error;
        if (int error = matrix_element(matrix, f.pos_node(), f.cont_branch, f.pos_cont_branch))
            return error;
        return matrix_element(matrix, f.neg_node(), f.cont_branch, f.neg_cont_branch);
    });
}

// Stamps the branch equation V+ - V- - gain * (VC+ - VC-) = 0. With gain 10, VC+ at 0.3 V and VC-
// at 0.1 V, the output is held at 2 V. Nothing goes to the right-hand side and no earlier solution
// is read, so the stamp is the same at each iteration.
int vcvs_load(ModelHeader* models, CircuitRecord*) {
    // The stamps add to the cells instead of assigning, since other devices contribute to the same
    // matrix and two of these pointers can meet in one cell. With the positive output wired to
    // VC-, for example, that cell must end up with 1 + gain.
    return for_each_instance<VcvsInstance>(models, [](VcvsInstance& e) {
        *e.pos_branch += 1.0;
        *e.neg_branch -= 1.0;
        *e.branch_pos += 1.0;
        *e.branch_neg -= 1.0;
        *e.branch_cont_pos -= e.gain;
        *e.branch_cont_neg += e.gain;
        return 0;
    });
}

// A current of gain * (VC+ - VC-) leaves the positive node, passes through the source and enters
// the negative node. With gain 0.002 and 1.5 V of control that is 3 mA. The signs in each control
// column cancel over the two rows, so what leaves one node enters the other.
int vccs_load(ModelHeader* models, CircuitRecord*) {
    return for_each_instance<VccsInstance>(models, [](VccsInstance& g) {
        *g.pos_cont_pos += g.gain;
        *g.pos_cont_neg -= g.gain;
        *g.neg_cont_pos -= g.gain;
        *g.neg_cont_neg += g.gain;
        return 0;
    });
}

// Stamps the branch equation V+ - V- - gain * i = 0, where i is the sensed branch current. With
// gain 50 and 2 mA sensed, the output is held at 0.1 V.
int ccvs_load(ModelHeader* models, CircuitRecord*) {
    return for_each_instance<CcvsInstance>(models, [](CcvsInstance& h) {
        *h.pos_branch += 1.0;
        *h.neg_branch -= 1.0;
        *h.branch_pos += 1.0;
        *h.branch_neg -= 1.0;
        *h.branch_cont_branch -= h.gain;
        return 0;
    });
}

// Takes gain times the sensed current out of the positive node and puts it into the negative one.
// With gain 3 and 2 mA sensed, 6 mA flows through the source from F+ to F-.
int cccs_load(ModelHeader* models, CircuitRecord*) {
    return for_each_instance<CccsInstance>(models, [](CccsInstance& f) {
        *f.pos_cont_branch += f.gain;
        *f.neg_cont_branch -= f.gain;
        return 0;
    });
}

// Adapts a real load function to the pole-zero slot, which passes a complex frequency as well. It
// can be dropped because no stamp here depends on frequency.
template <int (*Load)(ModelHeader*, CircuitRecord*)>
int pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue*) {
    return Load(models, circuit);
}

// The instance of that name gives its branch, made on first request.
template <class Instance> int branch_find(CircuitRecord* circuit, ModelHeader* models, Uid name) {
    // Stays 0 when no instance of this kind has the name, which lets the search go on to other
    // kinds.
    int branch = 0;
    for_each_instance<Instance>(models, [&](Instance& source) {
        // Compares pointers, not characters, so it relies on equal names sharing one address.
        if (source.name != name) return 0;
        const int error = branch_make(circuit, source.name, source.branch);
        branch = error ? error : source.branch;
        // Only a signal to end the walk once the name has matched. The value is not an error,
        // which is why the result of for_each_instance is ignored here.
        return 1;
    });
    return branch;
}

// The order of the arguments sets the sign: nodes at 2 V and 5 V give -3 V.
double across(const CircuitRecord* circuit, int pos, int neg) {
    return solution_value(circuit, pos) - solution_value(circuit, neg);
}

// "i", "p" and "v" of a source whose output current is `current()`; the first two are refused
// while an AC analysis runs.
template <class Current>
int electrical_ask(CircuitRecord* circuit, const InstanceHeader& source, int which,
                   ParamValue* value, const char* routine, Current current) {
    // Terminals 0 and 1 are the output pair in all four kinds. The voltage is worked out first
    // because both "v" and "p" need it.
    const double v = across(circuit, source.terminal[0], source.terminal[1]);
    // The codes are 0 for current, 1 for power and 2 for voltage. Voltage is answered before the
    // AC test below, so it stays available while an AC analysis runs.
    if (which == 2) {
        value->real = v;
        return err_none;
    }
    if (ac_analysis_running(circuit))
        return ac_current_unavailable(which == 0 ? 111 : 112,
                                      "Current and power not available for ac analysis", routine);
    // Positive current flows from the positive terminal through the source to the negative one, so
    // positive power is absorbed. A VCVS holding 5 V across a 1 kOhm load therefore reports -5 mA
    // and -25 mW.
    value->real = which == 0 ? current() : current() * v;
    return err_none;
}

bool is_sensitivity(int id) {
    // Works only while ctl_sens_real is the lowest and ctl_sens_dc the highest of the sensitivity
    // ids.
    return id >= ctl_sens_real && id <= ctl_sens_dc;
}

int vcvs_ask(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
             ParamValue*) {
    auto& e = *static_cast<VcvsInstance*>(header);
    // The output current is itself an unknown of the solved system. It is passed as a callable, so
    // it is read only for "i" and "p", and only once the AC test has let the request through.
    auto current = [&] { return solution_value(circuit, e.branch); };
    switch (id) {
    case ctl_gain:
        // Gives the number now in use. For a formula gain that is the result of the last
        // temperature pass, not the text.
        value->real = e.gain;
        return err_none;
    case vcvs_pos_node:
        value->integer = e.pos_node();
        return err_none;
    case vcvs_neg_node:
        value->integer = e.neg_node();
        return err_none;
    case vcvs_cont_p_node:
        value->integer = e.cont_pos_node();
        return err_none;
    case vcvs_cont_n_node:
        value->integer = e.cont_neg_node();
        return err_none;
    case vcvs_ic:
        value->real = e.init_cond;
        return err_none;
    case vcvs_current:
        return electrical_ask(circuit, e, 0, value, "VCVSask", current);
    case vcvs_power:
        return electrical_ask(circuit, e, 1, value, "VCVSask", current);
    case vcvs_voltage:
        return electrical_ask(circuit, e, 2, value, "VCVSask", current);
    default:
        return is_sensitivity(id) ? err_none : err_bad_param;
    }
}

int vccs_ask(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
             ParamValue*) {
    auto& g = *static_cast<VccsInstance*>(header);
    // There is no branch unknown to read, so the current is rebuilt from the control voltages with
    // the same sign as in vccs_load. The two must be changed together.
    auto current = [&] { return g.gain * across(circuit, g.cont_pos_node(), g.cont_neg_node()); };
    switch (id) {
    case ctl_gain:
        value->real = g.gain;
        return err_none;
    case vccs_pos_node:
        value->integer = g.pos_node();
        return err_none;
    case vccs_neg_node:
        value->integer = g.neg_node();
        return err_none;
    case vccs_cont_p_node:
        value->integer = g.cont_pos_node();
        return err_none;
    case vccs_cont_n_node:
        value->integer = g.cont_neg_node();
        return err_none;
    case vccs_current:
        return electrical_ask(circuit, g, 0, value, "VCCSask", current);
    case vccs_power:
        return electrical_ask(circuit, g, 1, value, "VCCSask", current);
    case vccs_voltage:
        return electrical_ask(circuit, g, 2, value, "VCCSask", current);
    default:
        return is_sensitivity(id) ? err_none : err_bad_param;
    }
}

int ccvs_ask(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
             ParamValue*) {
    auto& h = *static_cast<CcvsInstance*>(header);
    // Reads the source's own output branch; the sensed current sits at cont_branch and is not what
    // "i" reports.
    auto current = [&] { return solution_value(circuit, h.branch); };
    switch (id) {
    case ctl_gain:
        value->real = h.gain;
        return err_none;
    case ctl_control:
        // Hands out the stored pointer itself, not a copy, so the caller must not change or free
        // it. The cast is there only because the value's string field is not const.
        value->string = const_cast<char*>(h.control);
        return err_none;
    case ccvs_pos_node:
        value->integer = h.pos_node();
        return err_none;
    case ccvs_neg_node:
        value->integer = h.neg_node();
        return err_none;
    case ccvs_current:
        return electrical_ask(circuit, h, 0, value, "CCVSask", current);
    case ccvs_power:
        return electrical_ask(circuit, h, 1, value, "CCVSask", current);
    case ccvs_voltage:
        return electrical_ask(circuit, h, 2, value, "CCVSask", current);
    default:
        return is_sensitivity(id) ? err_none : err_bad_param;
    }
}

int cccs_ask(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
             ParamValue*) {
    auto& f = *static_cast<CccsInstance*>(header);
    // Scales the sensed branch current as cccs_load does, so the reported current matches the one
    // stamped into the output nodes.
    auto current = [&] { return f.gain * solution_value(circuit, f.cont_branch); };
    switch (id) {
    case ctl_gain:
        value->real = f.gain;
        return err_none;
    case ctl_control:
        value->string = const_cast<char*>(f.control);
        return err_none;
    case cccs_pos_node:
        value->integer = f.pos_node();
        return err_none;
    case cccs_neg_node:
        value->integer = f.neg_node();
        return err_none;
    case cccs_current:
        return electrical_ask(circuit, f, 0, value, "CCCSask", current);
    case cccs_power:
        return electrical_ask(circuit, f, 1, value, "CCCSask", current);
    case cccs_voltage:
        return electrical_ask(circuit, f, 2, value, "CCCSask", current);
    default:
        return is_sensitivity(id) ? err_none : err_bad_param;
    }
}

// Kept in variables because the tables take their addresses. Each size must belong to the same
// type that the table's instance_new slot creates.
int vcvs_size = record_size<VcvsInstance>;
int vccs_size = record_size<VccsInstance>;
int ccvs_size = record_size<CcvsInstance>;
int cccs_size = record_size<CccsInstance>;
int bare_model_size = record_size<ModelHeader>;

} // namespace

// The same load function fills the DC, transient and AC slots, and pole-zero goes through pz_load,
// so a change to vcvs_load reaches every analysis. find_branch lets current-controlled sources
// sense this kind's output current.
DeviceTable vcvs_table = {
    .name = "VCVS",
    .description = "Voltage controlled voltage source",
    .card = {.letter = "E", .nodes = 4, .leading_param = "gain"},
    .element_prefix = "e",
    .terminal_count = &four_terminals,
    .name_count = &four_terminals,
    .terminal_names = vcvs_terminals,
    .instance_param_count = &vcvs_param_count,
    .instance_params = vcvs_params,
    .model_param_count = &no_model_params,
    .flags = 1,
    .linear = true,
    .set_instance_param = vcvs_set_instance,
    .load = vcvs_load,
    .setup = vcvs_setup,
    .unsetup = unsetup_nothing,
    .pz_setup = vcvs_setup,
    .update_temperature = gain_formula_update<VcvsInstance>,
    .find_branch = branch_find<VcvsInstance>,
    .ac_load = vcvs_load,
    .destroy = model_list_free,
    .ask_instance = vcvs_ask,
    .pz_load = pz_load<vcvs_load>,
    .instance_size = &vcvs_size,
    .model_size = &bare_model_size,
    .instance_new = record_new<VcvsInstance, InstanceHeader>,
    .model_new = record_new<ModelHeader, ModelHeader>,
};

// Has neither find_branch nor unsetup, since this kind owns no branch unknown. As a result its
// output current cannot be named as the control of a CCVS or CCCS.
DeviceTable vccs_table = {
    .name = "VCCS",
    .description = "Voltage controlled current source",
    .card = {.letter = "G", .nodes = 4, .leading_param = "gain"},
    .element_prefix = "g",
    .terminal_count = &four_terminals,
    .name_count = &four_terminals,
    .terminal_names = vccs_terminals,
    .instance_param_count = &vccs_param_count,
    .instance_params = vccs_params,
    .model_param_count = &no_model_params,
    .flags = 1,
    .linear = true,
    .set_instance_param = vccs_set_instance,
    .load = vccs_load,
    .setup = vccs_setup,
    .pz_setup = vccs_setup,
    .update_temperature = gain_formula_update<VccsInstance>,
    .ac_load = vccs_load,
    .destroy = model_list_free,
    .ask_instance = vccs_ask,
    .pz_load = pz_load<vccs_load>,
    .instance_size = &vccs_size,
    .model_size = &bare_model_size,
    .instance_new = record_new<VccsInstance, InstanceHeader>,
    .model_new = record_new<ModelHeader, ModelHeader>,
};

// Offers find_branch as the VCVS does, so one CCVS can be the controlling source of another,
// whichever of them is set up first.
DeviceTable ccvs_table = {
    .name = "CCVS",
    .description = "Linear current controlled current source",
    .card = {.letter = "H", .nodes = 2, .leading_param = "gain"},
    .element_prefix = "h",
    .terminal_count = &two_terminals,
    .name_count = &two_terminals,
    .terminal_names = ccvs_terminals,
    .instance_param_count = &ccvs_param_count,
    .instance_params = ccvs_params,
    .model_param_count = &no_model_params,
    .flags = 1,
    .linear = true,
    .set_instance_param = ccvs_set_instance,
    .load = ccvs_load,
    .setup = ccvs_setup,
    .unsetup = unsetup_nothing,
    .pz_setup = ccvs_setup,
    .update_temperature = gain_formula_update<CcvsInstance>,
    .find_branch = branch_find<CcvsInstance>,
    .ac_load = ccvs_load,
    .destroy = model_list_free,
    .ask_instance = ccvs_ask,
    .pz_load = pz_load<ccvs_load>,
    .instance_size = &ccvs_size,
    .model_size = &bare_model_size,
    .instance_new = record_new<CcvsInstance, InstanceHeader>,
    .model_new = record_new<ModelHeader, ModelHeader>,
};

// Depends on another source's branch but offers none itself, so find_branch is left out and a CCCS
// cannot control a further source directly.
DeviceTable cccs_table = {
    .name = "CCCS",
    .description = "Current controlled current source",
    .card = {.letter = "F", .nodes = 2, .leading_param = "gain"},
    .element_prefix = "f",
    .terminal_count = &two_terminals,
    .name_count = &two_terminals,
    .terminal_names = cccs_terminals,
    .instance_param_count = &cccs_param_count,
    .instance_params = cccs_params,
    .model_param_count = &no_model_params,
    .flags = 1,
    .linear = true,
    .set_instance_param = cccs_set_instance,
    .load = cccs_load,
    .setup = cccs_setup,
    .pz_setup = cccs_setup,
    .update_temperature = gain_formula_update<CccsInstance>,
    .ac_load = cccs_load,
    .destroy = model_list_free,
    .ask_instance = cccs_ask,
    .pz_load = pz_load<cccs_load>,
    .instance_size = &cccs_size,
    .model_size = &bare_model_size,
    .instance_new = record_new<CccsInstance, InstanceHeader>,
    .model_new = record_new<ModelHeader, ModelHeader>,
};
