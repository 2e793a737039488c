// The uniform RC line. It has no analysis operations of its own: its setup replaces each line by
// a ladder of lumped resistors and capacitors (or diodes, for a line with distributed junctions)
// whose values grow geometrically from both ports towards the middle. The lumps are ordinary
// instances of those kinds, which then carry every analysis.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/linear_support.h"
#include "simulator/devices/parameter_refusal.h"

namespace {

constexpr double pi = 3.141592653589793;

enum UrcGiven : unsigned {
    given_length = 0x1,
    given_lumps = 0x2,
};

// Each bit's position equals its parameter's distance from urc_model_k. urc_set_model computes the
// bit by shifting, so this order must follow the ids.
enum UrcModelGiven : unsigned {
    given_k = 0x1,
    given_fmax = 0x2,
    given_rperl = 0x4,
    given_cperl = 0x8,
    given_isperl = 0x10,
    given_rsperl = 0x20,
};

// The ids from urc_model_k to urc_model_rsperl must stay consecutive and in this order, because
// they index the field arrays of urc_set_model and urc_ask_model.
enum UrcParam : int {
    urc_length = 1,
    urc_lumps = 2,
    urc_pos_node = 3,
    urc_neg_node = 4,
    urc_gnd = 5,
    urc_model_k = 101,
    urc_model_fmax = 102,
    urc_model_rperl = 103,
    urc_model_cperl = 104,
    urc_model_isperl = 105,
    urc_model_rsperl = 106,
    urc_model_kind = 107,
};

struct UrcModel : ModelHeader {
    double k = 0.0; // ratio of successive lump values
    // Used only to estimate the number of lumps for a line that gives no n.
    double fmax = 0.0;
    double rperl = 0.0;
    double cperl = 0.0;
    // Giving this value, whatever it is, makes the shunts diodes instead of capacitors.
    double isperl = 0.0;
    double rsperl = 0.0;
    unsigned given = 0;
};

// Holds what was set for one line. The lumps built from it are separate instances, and no pointer
// to them is kept here.
struct UrcInstance : InstanceHeader {
    int port1() const { return terminal[0]; }
    int port2() const { return terminal[1]; }
    int reference() const { return terminal[2]; }

    // A line left at 0 has no resistance to divide, so Ladder::build refuses it.
    double length = 0.0;
    // Stays 0 when n is not given, because Ladder::build keeps its estimate in a local variable.
    int lumps = 0;
    unsigned given = 0;
};

// A ladder of more lumps than this is no model of a line but a circuit too large to run.
constexpr double most_lumps = 1e6;
// The refusal text in Ladder::build spells this limit out as 1e+06, so the two must change
// together.
constexpr ParamDomain lump_count = domain::of(domain::range(1.0, most_lumps));

int terminal_count = 3;
const char* terminal_names[] = {"P1", "P2", "Ref"};

ParamEntry instance_params[] = {
    {"l", urc_length, param_real | param_io | param_redundant, "Length of the line", domain::positive},
    {"n", urc_lumps, param_real | param_io | param_redundant, "Number of lumps", lump_count},
    {"pos_node", urc_pos_node, param_integer | param_ask | param_redundant, "Node of P1"},
    {"neg_node", urc_neg_node, param_integer | param_ask | param_redundant, "Node of P2"},
    {"gnd", urc_gnd, param_integer | param_ask | param_redundant, "Node of Ref"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"k", urc_model_k, param_real | param_io, "Ratio of successive lump values", domain::positive},
    {"fmax", urc_model_fmax, param_real | param_io | param_small_signal, "Maximum frequency of interest", domain::positive},
    {"rperl", urc_model_rperl, param_real | param_io, "Resistance per length", domain::positive},
    {"cperl", urc_model_cperl, param_real | param_io | param_small_signal, "Capacitance per length", domain::non_negative},
    {"isperl", urc_model_isperl, param_real | param_io, "Diode saturation current per length", domain::positive},
    {"rsperl", urc_model_rsperl, param_real | param_io, "Diode series resistance per length", domain::non_negative},
    {"urc", urc_model_kind, param_flag | param_set, "Marks a uniform RC line model"},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

int urc_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& u = *static_cast<UrcInstance*>(header);
    switch (id) {
    case urc_length:
        u.length = value->real;
        u.given |= given_length;
        return err_none;
    case urc_lumps: {
        // The cast drops the fraction: n = 4.7 gives 4 lumps.
        u.lumps = static_cast<int>(value->real);
        u.given |= given_lumps;
        return err_none;
    }
    default:
        return err_bad_param;
    }
}

int urc_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<UrcModel*>(header);
    // The marker flag is accepted and stores nothing.
    if (id == urc_model_kind) return err_none;
    double* fields[] = {&m.k, &m.fmax, &m.rperl, &m.cperl, &m.isperl, &m.rsperl};
    // The range check has to come before the indexing. For cperl, id 104 gives index 3 and bit
    // 0x8, which is given_cperl.
    if (id < urc_model_k || id > urc_model_rsperl) return err_bad_param;
    *fields[id - urc_model_k] = value->real;
    m.given |= 1u << (id - urc_model_k);
    return err_none;
}

int urc_ask_instance(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                     ParamValue*) {
    auto& u = *static_cast<UrcInstance*>(header);
    switch (id) {
    case urc_length:
        value->real = u.length;
        return err_none;
    case urc_lumps:
        value->real = u.lumps;
        return err_none;
    case urc_pos_node:
        value->integer = u.port1();
        return err_none;
    case urc_neg_node:
        value->integer = u.port2();
        return err_none;
    case urc_gnd:
        value->integer = u.reference();
        return err_none;
    default:
        return err_bad_param;
    }
}

int urc_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& m = *static_cast<UrcModel*>(header);
    const double fields[] = {m.k, m.fmax, m.rperl, m.cperl, m.isperl, m.rsperl};
    // The marker's id lies just past this range, so it can be set but not asked.
    if (id < urc_model_k || id > urc_model_rsperl) return err_bad_param;
    value->real = fields[id - urc_model_k];
    return err_none;
}

// The %g format keeps six significant digits, and even a result such as -1.79769e+308 fits the
// buffer easily.
std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

ParamValue real_value(double real) {
    ParamValue value{};
    value.type = param_real;
    value.real = real;
    return value;
}

// Builds the lumps of one line in the circuit.
class Ladder {
public:
    // Keeps a reference to the line, which must outlive the ladder. urc_setup makes a fresh ladder
    // for each line.
    Ladder(CircuitRecord* circuit, UrcInstance& line) : circuit_(circuit), line_(line) {}

    // A model of the named kind for this line ("<line>#<suffix>"). One that a setup before this
    // one made is taken again.
    int model(const char* device, const char* suffix, ModelHeader** model) {
        const int type = device_type_index(device);
        if (type < 0) return err_no_device;
        // lump writes terminal[0] and terminal[1], so a kind with fewer than two terminals cannot
        // serve.
        const int* terminals = device_array[type]->terminal_count;
        if (!terminals || *terminals < 2) return err_no_terminal;
        Uid name = nullptr;
        if (int error =
                sim_front_end->new_uid(circuit_, &name, line_.name, suffix, uid_model, nullptr))
            return error;
        *model = nullptr;
        const int result = sim_interface.model_create(circuit_, type, model, name);
        // An existing model counts as success, so a repeated setup goes on to write fresh values
        // into it.
        return result == err_exists ? static_cast<int>(err_none) : result;
    }

    // The prefix and index form the node's suffix, such as hi3. The number is written only on
    // success.
    int node(const char* prefix, int index, int* number) {
        NodeRecord* node = nullptr;
        const std::string suffix = prefix + std::to_string(index);
        if (int error = internal_node_create(circuit_, &node, line_.name, suffix.c_str()))
            return error;
        *number = node->number;
        return err_none;
    }

    // A two-terminal lump "<line>#<prefix><index>" between the nodes, with one parameter set.
    int lump(ModelHeader* model, const char* prefix, int index, int from, int to,
             const char* keyword, double real) {
        Uid name = nullptr;
        const std::string suffix = prefix + std::to_string(index);
        if (int error = sim_front_end->new_uid(circuit_, &name, line_.name, suffix.c_str(),
                                               uid_instance, nullptr))
            return error;
        InstanceHeader* instance = nullptr;
        const int result = sim_interface.instance_create(circuit_, model, &instance, name);
        // A lump that exists already is let through, and its terminals and value are written
        // again, so a changed length or model value reaches it.
        if (result != err_none && result != err_exists) return result;
        instance->terminal[0] = from;
        instance->terminal[1] = to;
        ParamValue value = real_value(real);
        return instance_param_set_by_name(keyword, &value, model->type, instance);
    }

    static int model_set(ModelHeader* model, const char* keyword, double real) {
        ParamValue value = real_value(real);
        return model_param_set_by_name(keyword, &value, model->type, model);
    }

    int build(const UrcModel& m);

private:
    CircuitRecord* circuit_;
    UrcInstance& line_;
};

// Settles the number of lumps, scales the first lump so that the ladder adds up to the line's
// totals, refuses values that cannot be built, and then works inwards from both ports. An error
// part way returns at once and leaves the lumps made so far in the circuit.
int Ladder::build(const UrcModel& m) {
    const double p = m.k;
    const double r = line_.length * m.rperl, c = m.cperl * line_.length;
    const double is = m.isperl * line_.length;
    double lumps = line_.lumps;
    if (!(line_.given & given_lumps)) {
        // The lump count grows with this product of the top angular frequency and the line's total
        // R and C. Defaults with length 1 give b = 6.28 and so 3 lumps; length 10 gives b = 628,
        // an estimate of 10.47 and so 10 lumps.
        const double b = 2.0 * pi * m.fmax * r * c;
        const double estimate =
            std::max(3.0, std::log(b * ((p - 1.0) / p) * ((p - 1.0) / p)) / std::log(p));
        // When k is 1 the estimate is minus infinity divided by zero, which stays minus infinity,
        // and the maximum turns it into 3.
        lumps = b < 35.0 ? 3.0 : std::trunc(estimate);
    }
    // The lump values sum to the line's totals; equal lumps when k is 1.
    const double resistor_scales =
        p == 1.0 ? 2.0 * lumps : 2.0 * (std::pow(p, lumps) - 1.0) / (p - 1.0);
    // There is one shunt fewer than there are resistors, because the two halves share the middle
    // node. For k = 1.5 and 3 lumps the resistor scales sum to 2 * (1 + 1.5 + 2.25) = 9.5 and the
    // shunt scales to 4.75 + 2.5 = 7.25.
    const double shunt_scales =
        p == 1.0 ? 2.0 * lumps - 1.0 : (std::pow(p, lumps - 1) * (p + 1.0) - 2.0) / (p - 1.0);
    // These are the values of the lumps next to the ports. Continuing the example, a line of 950
    // ohms gets r0 = 100, hence 100, 150 and 225 ohms on each side.
    const double r0 = r / resistor_scales, c0 = c / shunt_scales, is0 = is / shunt_scales;
    const double rs = lumps * line_.length * m.rsperl;
    // Values each within their domains may still ask for more lumps than a line can have, or
    // for lumps whose values leave the doubles.
    if (!(lumps <= most_lumps) || !(r0 > 0.0 && std::isfinite(r0)) ||
        !(std::isfinite(c0) && std::isfinite(is0) && std::isfinite(rs) &&
          std::isfinite(std::pow(p, lumps))))
        return refuse(err_param_value,
                      "%s: the line of l = " + number_text(line_.length) + " on model " +
                          m.name + " (k = " + number_text(p) + ", fmax = " +
                          number_text(m.fmax) + ", rperl = " + number_text(m.rperl) +
                          ", cperl = " + number_text(m.cperl) + ", isperl = " +
                          number_text(m.isperl) + ", rsperl = " + number_text(m.rsperl) +
                          ") takes no ladder of at most 1e+06 lumps of finite values",
                      line_.name);
    // The limit has to be tested before this cast, as converting a double beyond the range of int
    // is undefined.
    const int n = static_cast<int>(lumps);

    // The given bit decides, not the value, because isperl has no default in urc_setup.
    const bool diodes = m.given & given_isperl;
    ModelHeader* shunt_model = nullptr;
    ModelHeader* resistor_model = nullptr;
    if (diodes) {
        // The diode model carries the unscaled values of the first lump; each diode's area then
        // supplies its growth factor. Capacitors instead get their full value one by one.
        if (int error = model("Diode", "diodemod", &shunt_model)) return error;
        if (int error = model_set(shunt_model, "cjo", c0)) return error;
        if (int error = model_set(shunt_model, "rs", rs)) return error;
        if (int error = model_set(shunt_model, "is", is0)) return error;
    } else {
        if (int error = model("Capacitor", "capmod", &shunt_model)) return error;
    }
    if (int error = model("Resistor", "resmod", &resistor_model)) return error;

    const char* shunt_keyword = diodes ? "area" : "capacitance";
    // left and right are the ends reached so far from port 1 and port 2. Each pass moves both one
    // lump inwards until they meet.
    int left = line_.port1(), right = line_.port2();
    for (int j = 1; j <= n; j++) {
        const double s = std::pow(p, j - 1);
        // Each pass makes a hi and a lo node except the last, where one node serves both sides.
        // Three lumps thus make 5 nodes, 6 resistors and 5 shunts; a single lump makes one node
        // with a resistor to each port and one shunt.
        int hi = 0, lo = 0;
        if (int error = node("hi", j, &hi)) return error;
        if (j < n) {
            if (int error = node("lo", j, &lo)) return error;
        } else {
            lo = hi; // the middle of the line
        }
        if (int error = lump(resistor_model, "rlo", j, left, lo, "resistance", r0 * s))
            return error;
        if (int error = lump(resistor_model, "rhi", j, hi, right, "resistance", r0 * s))
            return error;
        // A diode's area is the bare factor because c0 is already in its model; a capacitance
        // needs the product.
        const double shunt = diodes ? s : s * c0;
        if (int error = lump(shunt_model, diodes ? "dlo" : "clo", j, lo, line_.reference(),
                             shunt_keyword, shunt))
            return error;
        // In the last pass hi and lo are the same node, so a second shunt there would count the
        // middle twice and break the total.
        if (j < n) {
            if (int error = lump(shunt_model, diodes ? "dhi" : "chi", j, hi, line_.reference(),
                                 shunt_keyword, shunt))
                return error;
        }
        left = lo;
        right = hi;
    }
    return err_none;
}

// Needs no matrix of its own, since the line adds no stamps. It stops at the first line that
// fails.
int urc_setup(SparseMatrix*, ModelHeader* models, CircuitRecord* circuit, int*) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<UrcModel*>(header);
        // Defaults go into the model itself, so asking for them afterwards returns them, while the
        // given bits stay clear. isperl and rsperl are left alone, as their absence has a meaning
        // of its own.
        if (!(m.given & given_k)) m.k = 1.5;
        if (!(m.given & given_fmax)) m.fmax = 1e9;
        if (!(m.given & given_rperl)) m.rperl = 1000.0;
        if (!(m.given & given_cperl)) m.cperl = 1e-12;
        for (InstanceHeader* instance = m.instances; instance; instance = instance->next) {
            Ladder ladder(circuit, *static_cast<UrcInstance*>(instance));
            if (int error = ladder.build(m)) return error;
        }
    }
    return err_none;
}

int instance_size = record_size<UrcInstance>;
int model_size = record_size<UrcModel>;

} // namespace

// There is no load, AC or truncation slot, because the lumps bring their own. Pole-zero analysis
// uses the same setup, so it gets the same ladder.
DeviceTable urc_table = {
    .name = "URC",
    .description = "Uniform R.C. line",
    .card = {.letter = "U",
             .nodes = 3,
             .model = CardModelToken::always,
             .leading_warning = "URC has no unlabeled number - ignored"},
    .model_words = {"urc"},
    .element_prefix = "u",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .set_instance_param = urc_set_instance,
    .set_model_param = urc_set_model,
    .setup = urc_setup,
    .unsetup = unsetup_nothing,
    .pz_setup = urc_setup,
    .destroy = model_list_free,
    .ask_instance = urc_ask_instance,
    .ask_model = urc_ask_model,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<UrcInstance, InstanceHeader>,
    .model_new = record_new<UrcModel, ModelHeader>,
};
