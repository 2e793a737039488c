// The junction FET: a channel current quadratic in the gate overdrive with a doping-tail cubic
// term and channel-length modulation, two exponential gate junctions with depletion charges that
// turn linear above fc times the junction potential, and optional drain and source resistances.
#include <cmath>

#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/semiconductor/semiconductor_disto.h"
#include "simulator/devices/semiconductor/semiconductor_noise.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

using namespace semiconductor;

namespace {

// Each bit records that jfet_set_model received a value for that parameter. This lets
// model_defaults and jfet_temperature tell an explicit zero from an omitted parameter: rd = 0 on
// the card sets given_rd, while an absent rd leaves it clear. The channel type has no bit, because
// JFETModel::type uses 0 for "not set".
enum JfetModelGiven : unsigned {
    given_vto = 0x1,
    given_beta = 0x2,
    given_lambda = 0x4,
    given_rd = 0x8,
    given_rs = 0x10,
    given_cgs = 0x20,
    given_cgd = 0x40,
    given_pb = 0x80,
    given_is = 0x100,
    given_fc = 0x200,
    given_b = 0x400,
    given_tnom = 0x800,
    given_kf = 0x1000,
    given_af = 0x2000,
};

// Instance counterpart of the model's given bits. With flag_area clear, setup uses an area of 1,
// and with flag_temp clear the instance takes the circuit temperature again on each temperature
// pass. The two initial-condition bits are also handed to FetSlots as template arguments, so their
// values are part of that instantiation.
enum JfetFlags : unsigned {
    flag_off = 0x1,
    flag_area = 0x2,
    flag_icvds = 0x4,
    flag_icvgs = 0x8,
    flag_temp = 0x10,
};

// Holds the card's values next to constants derived from them. gd and gs are computed in both
// setup and the temperature pass, while f2, f3 and b_fac come from the temperature pass alone, so
// a changed fc, b, pb or vto has no effect on those three until jfet_temperature runs again.
struct JFETModel : ModelHeader {
    // 0 means no type has been chosen; model_defaults turns it into +1.
    int type = 0; // +1 n-channel, -1 p-channel
    double vto = 0.0;
    double beta = 0.0; // A/V^2
    double lambda = 0.0;
    double rd = 0.0;
    double rs = 0.0;
    double cgs = 0.0;
    double cgd = 0.0;
    double pb = 0.0;
    double is = 0.0;
    double fc = 0.0;
    double kf = 0.0;
    double af = 0.0;
    // Conductance of the drain resistance for unit area; jfet_frame multiplies it by the instance
    // area. Zero stands for "no resistor", not for an open circuit, and gs follows the same
    // convention.
    double gd = 0.0;
    double gs = 0.0;
    // f2 = (1 - fc)^1.5 and f3 = 1 - 1.5 fc shape the linear part of the depletion capacitance.
    // For fc = 0.5 they are about 0.3536 and 0.25.
    double f2 = 0.0;
    double f3 = 0.0;
    double b = 0.0;
    // Slope of the doping-tail factor b + b_fac (vgs - vto), chosen so that the factor reaches 1
    // at vgs = pb. With b = 1 it is zero and the plain square law remains; with b = 0.5, pb = 1
    // and vto = -2 it is 0.5 / 3, about 0.167 per volt.
    double b_fac = 0.0;
    double tnom = 0.0; // K
    unsigned given = 0;
};

constexpr int noise_sources = 5; // rd, rs, channel thermal, flicker, total

// Taylor coefficients of the distortion analysis, in the voltages x = vgs, z = vds, y = vgd.
struct JfetDisto {
    int mode = 1; // -1: drain and source exchanged at the operating point
    double ids_x, ids_z, ids_x2, ids_z2, ids_xz, ids_x3, ids_z3, ids_x2z, ids_xz2;
    double igs_1, igd_1, igs_2, igd_2, igs_3, igd_3;
    double qgs_1, qgd_1, qgs_2, qgd_2, qgs_3, qgd_3;
};

// Per-device record. Its t_ fields, cor_dep_cap, vcrit and f1 are written by jfet_temperature and
// hold values for unit area; the multiplication by area happens where they are used.
struct JFETInstance : InstanceHeader {
    // Builds the node set afresh on each call from the three terminals in drain, gate, source
    // order and the two internal nodes. Before setup has stored the internal nodes, the last two
    // are still 0.
    FetNodes nodes() const {
        return {terminal[0], terminal[1], terminal[2], drain_prime, source_prime};
    }

    int drain_prime = 0;
    int source_prime = 0;
    FetElements elements;
    // The empty braces matter: they zero the coefficients, which have no initializers of their own
    // in JfetDisto.
    JfetDisto disto{};
    double noise_ln_last[noise_sources] = {};
    double noise_out[noise_sources] = {};
    double noise_in[noise_sources] = {};
    unsigned flags = 0;
    double area = 0.0;
    double icvds = 0.0;
    double icvgs = 0.0;
    double temp = 0.0; // K
    double t_sat_cur = 0.0;
    double t_gate_pot = 0.0;
    double t_cgs = 0.0;
    double t_cgd = 0.0;
    // Despite its name this is a voltage: fc times the junction potential at the device
    // temperature, where the depletion formulas change from square root to linear.
    double cor_dep_cap = 0.0;
    double vcrit = 0.0;
    // Depletion charge at the break point per unit of zero-bias capacitance. It is the constant
    // that makes the linear branch start where the square-root branch ends.
    double f1 = 0.0;
};

// Ids are unique within the instance group and within the model group, but not across them: 301 is
// both jfet_drain_node and model_gd, and 305 both jfet_source_prime_node and model_type. That
// works because instance and model requests go to separate functions; a switch mixing the two
// groups would meet duplicate case values.
enum JfetParam : int {
    jfet_area = 1,
    jfet_icvds = 2,
    jfet_icvgs = 3,
    jfet_ic = 4,
    jfet_off = 5,
    jfet_temp = 6,
    jfet_drain_node = 301,
    jfet_gate_node = 302,
    jfet_source_node = 303,
    jfet_drain_prime_node = 304,
    jfet_source_prime_node = 305,
    jfet_vgs = 306,
    jfet_vgd = 307,
    jfet_cg = 308,
    jfet_cd = 309,
    jfet_cgd = 310,
    jfet_gm = 311,
    jfet_gds = 312,
    jfet_ggs = 313,
    jfet_ggd = 314,
    jfet_qgs = 315,
    jfet_cqgs = 316,
    jfet_qgd = 317,
    jfet_cqgd = 318,
    jfet_cs = 319,
    jfet_power = 320,
    model_vto = 101,
    model_beta = 102,
    model_lambda = 103,
    model_rd = 104,
    model_rs = 105,
    model_cgs = 106,
    model_cgd = 107,
    model_pb = 108,
    model_is = 109,
    model_fc = 110,
    model_njf = 111,
    model_pjf = 112,
    model_tnom = 113,
    model_kf = 114,
    model_af = 115,
    model_b = 116,
    model_gd = 301,
    model_gs = 302,
    model_type = 305,
};

int terminal_count = 3;
// The order has to agree with terminal[0], terminal[1] and terminal[2] as read in
// JFETInstance::nodes.
const char* terminal_names[] = {"Drain", "Gate", "Source"};

// Maps each instance keyword to the id that jfet_set_instance and jfet_ask_instance switch on.
// Note that "is" here is the source current, while the same word in the model table is the
// saturation current, and that jfet_cgd is the gate-drain current, while model_cgd is a
// capacitance.
ParamEntry instance_params[] = {
    {"off", jfet_off, param_flag | param_io | param_redundant, nullptr},
    {"ic", jfet_ic, param_real | param_vector | param_io | param_small_signal | param_redundant, nullptr, domain::any.elements(1, 2)},
    {"area", jfet_area, param_real | param_io | param_redundant, nullptr, domain::positive},
    {"ic-vds", jfet_icvds, param_real | param_io | param_small_signal | param_redundant, nullptr, domain::any},
    {"ic-vgs", jfet_icvgs, param_real | param_io | param_small_signal | param_redundant, nullptr, domain::any},
    {"temp", jfet_temp, param_real | param_io | param_redundant, nullptr, domain::celsius},
    {"drain-node", jfet_drain_node, param_integer | param_ask | param_redundant, nullptr},
    {"gate-node", jfet_gate_node, param_integer | param_ask | param_redundant, nullptr},
    {"source-node", jfet_source_node, param_integer | param_ask | param_redundant, nullptr},
    {"drain-prime-node", jfet_drain_prime_node, param_integer | param_ask | param_redundant, nullptr},
    {"source-prime-node", jfet_source_prime_node, param_integer | param_ask | param_redundant, nullptr},
    {"vgs", jfet_vgs, param_real | param_ask, nullptr},
    {"vgd", jfet_vgd, param_real | param_ask, nullptr},
    {"ig", jfet_cg, param_real | param_ask, nullptr},
    {"id", jfet_cd, param_real | param_ask, nullptr},
    {"is", jfet_cs, param_real | param_ask, nullptr},
    {"igd", jfet_cgd, param_real | param_ask, nullptr},
    {"gm", jfet_gm, param_real | param_ask, nullptr},
    {"gds", jfet_gds, param_real | param_ask, nullptr},
    {"ggs", jfet_ggs, param_real | param_ask, nullptr},
    {"ggd", jfet_ggd, param_real | param_ask, nullptr},
    {"qgs", jfet_qgs, param_real | param_ask | param_redundant, nullptr},
    {"qgd", jfet_qgd, param_real | param_ask | param_redundant, nullptr},
    {"cqgs", jfet_cqgs, param_real | param_ask | param_redundant, nullptr},
    {"cqgd", jfet_cqgd, param_real | param_ask | param_redundant, nullptr},
    {"p", jfet_power, param_real | param_ask | param_redundant, nullptr},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

// "vt0" and "vto" share one id, so they write the same field and whichever is set last wins. "gd"
// and "gs" can be asked but not set, since they are derived from rd and rs.
ParamEntry model_params[] = {
    {"type", model_type, param_string | param_ask, nullptr},     {"njf", model_njf, param_flag | param_io, nullptr},
    {"pjf", model_pjf, param_flag | param_io, nullptr},       {"vt0", model_vto, param_real | param_io, nullptr, domain::any},
    {"vto", model_vto, param_real | param_io | param_alias, nullptr},      {"beta", model_beta, param_real | param_io, nullptr, domain::non_negative},
    {"lambda", model_lambda, param_real | param_io, nullptr, domain::non_negative}, {"rd", model_rd, param_real | param_io, nullptr, domain::non_negative},
    {"gd", model_gd, param_real | param_ask | param_redundant, nullptr},      {"rs", model_rs, param_real | param_io, nullptr, domain::non_negative},
    {"gs", model_gs, param_real | param_ask | param_redundant, nullptr},      {"cgs", model_cgs, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"cgd", model_cgd, param_real | param_io | param_small_signal, nullptr, domain::non_negative},      {"pb", model_pb, param_real | param_io, nullptr, domain::positive},
    {"is", model_is, param_real | param_io, nullptr, domain::positive},         {"fc", model_fc, param_real | param_io, nullptr, domain::non_negative},
    {"b", model_b, param_real | param_io, nullptr, domain::non_negative},           {"tnom", model_tnom, param_real | param_io | param_redundant, nullptr, domain::celsius},
    {"kf", model_kf, param_real | param_io, nullptr, domain::non_negative},         {"af", model_af, param_real | param_io, nullptr, domain::positive},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// Ties a model id to the field it stores into and the bit that marks it as given, so that plain
// real parameters need no case of their own in the set and ask functions.
struct ModelField {
    int id;
    double JFETModel::*field;
    unsigned bit;
};
// Holds just the parameters stored without conversion. tnom is absent because it is converted
// between Celsius and kelvin, and the type words because they are flags. A new plain parameter
// needs a row here and a default in model_defaults.
constexpr ModelField model_fields[] = {
    {model_vto, &JFETModel::vto, given_vto},
    {model_beta, &JFETModel::beta, given_beta},
    {model_lambda, &JFETModel::lambda, given_lambda},
    {model_rd, &JFETModel::rd, given_rd},
    {model_rs, &JFETModel::rs, given_rs},
    {model_cgs, &JFETModel::cgs, given_cgs},
    {model_cgd, &JFETModel::cgd, given_cgd},
    {model_pb, &JFETModel::pb, given_pb},
    {model_is, &JFETModel::is, given_is},
    {model_fc, &JFETModel::fc, given_fc},
    {model_b, &JFETModel::b, given_b},
    {model_kf, &JFETModel::kf, given_kf},
    {model_af, &JFETModel::af, given_af},
};

// Returns nullptr for an id outside the table; both callers turn that into err_bad_param.
const ModelField* model_field(int id) {
    for (const ModelField& f : model_fields)
        if (f.id == id) return &f;
    return nullptr;
}

int jfet_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& j = *static_cast<JFETInstance*>(header);
    switch (id) {
    case jfet_area:
        j.area = value->real;
        j.flags |= flag_area;
        return err_none;
    case jfet_icvds:
        j.icvds = value->real;
        j.flags |= flag_icvds;
        return err_none;
    case jfet_icvgs:
        j.icvgs = value->real;
        j.flags |= flag_icvgs;
        return err_none;
    case jfet_temp:
        // Temperatures come in as Celsius and are kept in kelvin; jfet_ask_instance subtracts the
        // same offset. A value of 27 therefore reads back as 27.
        j.temp = value->real + celsius_offset;
        j.flags |= flag_temp;
        return err_none;
    case jfet_off:
        // Looks at the lowest bit of the value, and a zero there clears a flag set earlier.
        j.flags = (integer_value(value) & 1) ? j.flags | flag_off : j.flags & ~flag_off;
        return err_none;
    case jfet_ic:
        // The vector is ordered vds, vgs. With two elements, say 5 and -1, the first case stores
        // icvgs = -1 and falls through to store icvds = 5; with one element icvgs and its flag
        // stay as they were. Any other count is refused before anything is written.
        switch (value->vector.count) {
        case 2:
            j.icvgs = value->vector.reals[1];
            j.flags |= flag_icvgs;
            [[fallthrough]];
        case 1:
            j.icvds = value->vector.reals[0];
            j.flags |= flag_icvds;
            return err_none;
        default:
            return err_bad_param;
        }
    default:
        return err_bad_param;
    }
}

int jfet_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<JFETModel*>(header);
    if (id == model_njf || id == model_pjf) {
        // A false flag is ignored, so turning "pjf" off does not select n-channel. When both words
        // are given as true, the later one decides.
        if (integer_value(value)) m.type = id == model_njf ? 1 : -1;
        return err_none;
    }
    if (id == model_tnom) {
        m.tnom = value->real + celsius_offset;
        m.given |= given_tnom;
        return err_none;
    }
    const ModelField* f = model_field(id);
    if (!f) return err_bad_param;
    m.*f->field = value->real;
    m.given |= f->bit;
    return err_none;
}

int jfet_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    const auto& m = *static_cast<const JFETModel*>(header);
    switch (id) {
    case model_type:
        value->string = const_cast<char*>(m.type == 1 ? "njf" : "pjf");
        return err_none;
    case model_tnom:
        value->real = m.tnom - celsius_offset;
        return err_none;
    case model_gd:
        value->real = m.gd;
        return err_none;
    case model_gs:
        value->real = m.gs;
        return err_none;
    case model_kf:
    case model_af:
        return err_bad_param;
    default:
        break;
    }
    const ModelField* f = model_field(id);
    if (!f) return err_bad_param;
    value->real = m.*f->field;
    return err_none;
}

int jfet_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                      ParamValue*) {
    const auto& j = *static_cast<const JFETInstance*>(header);
    const FetNodes n = j.nodes();
    // Quantities that can be read straight from the device's slots in the current state vector, so
    // they reflect the values last stored there. Ids not found here fall through to the switch
    // below.
    const struct {
        int id, slot;
    } states[] = {
        {jfet_vgs, fet_vgs},   {jfet_vgd, fet_vgd}, {jfet_cg, fet_cg},     {jfet_cd, fet_cd},
        {jfet_cgd, fet_cgd},   {jfet_gm, fet_gm},   {jfet_gds, fet_gds},   {jfet_ggs, fet_ggs},
        {jfet_ggd, fet_ggd},   {jfet_qgs, fet_qgs}, {jfet_cqgs, fet_cqgs}, {jfet_qgd, fet_qgd},
        {jfet_cqgd, fet_cqgd},
    };
    for (const auto& s : states)
        if (s.id == id) {
            value->real = state0(circuit, j.state + s.slot);
            return err_none;
        }
    switch (id) {
    case jfet_area:
        value->real = j.area;
        return err_none;
    case jfet_icvds:
        value->real = j.icvds;
        return err_none;
    case jfet_icvgs:
        value->real = j.icvgs;
        return err_none;
    case jfet_temp:
        value->real = j.temp - celsius_offset;
        return err_none;
    case jfet_off:
        value->integer = (j.flags & flag_off) ? 1 : 0;
        return err_none;
    case jfet_drain_node:
        value->integer = n.d;
        return err_none;
    case jfet_gate_node:
        value->integer = n.g;
        return err_none;
    case jfet_source_node:
        value->integer = n.s;
        return err_none;
    case jfet_drain_prime_node:
        value->integer = n.dp;
        return err_none;
    case jfet_source_prime_node:
        value->integer = n.sp;
        return err_none;
    case jfet_cs:
        // Source current and power are computed on request and not read from a state slot. During
        // an ac analysis the request ends in an error instead of a value.
        if (ac_running(circuit))
            return ac_unavailable(111, "Current and power not available for ac analysis",
                                  "JFETask");
        value->real = fet_source_current(circuit, j.state);
        return err_none;
    case jfet_power:
        if (ac_running(circuit))
            return ac_unavailable(112, "Current and power not available for ac analysis",
                                  "JFETask");
        value->real = fet_power(circuit, j.state, n);
        return err_none;
    default:
        return err_bad_param;
    }
}

void model_defaults(JFETModel& m) {
    if (m.type != 1 && m.type != -1) m.type = 1;
    const struct {
        double JFETModel::*field;
        unsigned bit;
        double value;
    } defaults[] = {
        {&JFETModel::vto, given_vto, -2.0},      {&JFETModel::beta, given_beta, 1e-4},
        {&JFETModel::lambda, given_lambda, 0.0}, {&JFETModel::rd, given_rd, 0.0},
        {&JFETModel::rs, given_rs, 0.0},         {&JFETModel::cgs, given_cgs, 0.0},
        {&JFETModel::cgd, given_cgd, 0.0},       {&JFETModel::pb, given_pb, 1.0},
        {&JFETModel::is, given_is, 1e-14},       {&JFETModel::fc, given_fc, 0.5},
        {&JFETModel::b, given_b, 1.0},           {&JFETModel::kf, given_kf, 0.0},
        {&JFETModel::af, given_af, 1.0},
    };
    for (const auto& d : defaults)
        if (!(m.given & d.bit)) m.*d.field = d.value;
}

// The test for zero avoids dividing by an absent resistance and leaves the conductance at 0. Setup
// uses the same test on rd and rs when it asks for internal nodes, so the two must stay in
// agreement.
void series_conductances(JFETModel& m) {
    m.gd = m.rd != 0.0 ? 1.0 / m.rd : 0.0;
    m.gs = m.rs != 0.0 ? 1.0 / m.rs : 0.0;
}

// Completes the models and gives each device its state slots, internal nodes and matrix elements.
// It also serves as the pole-zero setup. The first failing device ends the walk, leaving later
// ones without state offsets or nodes.
int jfet_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
               int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<JFETModel*>(header);
        model_defaults(m);
        series_conductances(m);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& j = *static_cast<JFETInstance*>(ih);
            if (!(j.flags & flag_area)) j.area = 1.0;
            // The device owns fet_states consecutive slots from this offset; the shared counter
            // moves on at once so that the next device's block cannot overlap.
            j.state = *state_count;
            *state_count += fet_states;
            FetNodes n = j.nodes();
            if (int error = fet_setup_instance(matrix, circuit, j.name, m.rs != 0.0, m.rd != 0.0, n,
                                               j.elements))
                return error;
            // n is a local copy, so the internal nodes have to be written back to the instance;
            // later calls of nodes() depend on it.
            j.drain_prime = n.dp;
            j.source_prime = n.sp;
        }
    }
    return err_none;
}

// Takes the model values, which hold at tnom, back to the reference temperature, then forward to
// each device's own temperature. When the device sits at tnom the two steps cancel: t_gate_pot
// returns to pb, t_cgs to cgs, and t_sat_cur equals is. That makes a useful check after a change
// here.
int jfet_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<JFETModel*>(header);
        // The given bit stays clear, so a model without its own tnom picks up a changed nominal
        // temperature on the next pass.
        if (!(m.given & given_tnom)) m.tnom = circuit->nominal_temp;
        const double vtnom = const_k_over_q * m.tnom;
        const double fact1 = m.tnom / reference_temp;
        const double pbfact1 = potential_shift(vtnom, m.tnom);
        // Junction potential at the reference temperature, found by undoing the scaling and shift
        // that line up with t_gate_pot further down.
        const double pbo = (m.pb - pbfact1) / fact1;
        const double gmaold = (m.pb - pbo) / pbo;
        // The reciprocal of the capacitance correction at tnom. Multiplying by it removes that
        // correction, and cjfact1 then applies the one for the device temperature.
        const double cjfact = 1.0 / (1.0 + 0.5 * (4e-4 * (m.tnom - reference_temp) - gmaold));
        series_conductances(m);
        // At fc = 1 the logarithm below would be minus infinity and f2 zero, and f2 is a divisor
        // in the depletion formulas. The limit is written back into the model, so a later query
        // returns 0.95.
        if (m.fc > 0.95) {
            report(severity_warning, "%s: Depletion cap. coefficient too large, limited to .95",
                   m.name);
            m.fc = 0.95;
        }
        const double xfc = std::log(1.0 - m.fc);
        m.f2 = std::exp(1.5 * xfc);
        m.f3 = 1.0 - 1.5 * m.fc;
        m.b_fac = (1.0 - m.b) / (m.pb - m.vto);
        // Together with t_gate_pot this gives f1. For fc = 0.5 it is 1 - sqrt(0.5), about 0.2929,
        // so a 1 V potential yields f1 of about 0.5858.
        const double e1 = 1.0 - std::exp(0.5 * xfc);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& j = *static_cast<JFETInstance*>(ih);
            if (!(j.flags & flag_temp)) j.temp = circuit->temp;
            const double vt = const_k_over_q * j.temp;
            const double fact2 = j.temp / reference_temp;
            const double ratio1 = j.temp / m.tnom - 1.0;
            // The exponent is zero at tnom and grows with temperature, so the saturation current
            // rises steeply above tnom and falls below it.
            j.t_sat_cur = m.is * std::exp(1.11 * ratio1 / vt);
            j.t_cgs = m.cgs * cjfact;
            j.t_cgd = m.cgd * cjfact;
            j.t_gate_pot = fact2 * pbo + potential_shift(vt, j.temp);
            const double gmanew = (j.t_gate_pot - pbo) / pbo;
            const double cjfact1 = 1.0 + 0.5 * (4e-4 * (j.temp - reference_temp) - gmanew);
            j.t_cgs *= cjfact1;
            j.t_cgd *= cjfact1;
            j.cor_dep_cap = m.fc * j.t_gate_pot;
            j.f1 = 2.0 * j.t_gate_pot * e1;
            // Critical voltage of the gate junction, where its exponential bends most sharply.
            // With a saturation current of 1e-14 A and vt = 0.02585 V it is about 0.73 V.
            j.vcrit = vt * std::log(vt / (const_root2 * j.t_sat_cur));
        }
    }
    return err_none;
}

// Gathers what the shared FET routines need for one device, scaled by its area. The initializers
// are positional and many are doubles, so swapping two of them, such as icvds and icvgs, would
// still compile. The frame points into j and does not own it.
FetFrame jfet_frame(const JFETModel& m, JFETInstance& j) {
    return {&j,
            j.nodes(),
            &j.elements,
            m.type,
            (j.flags & flag_off) != 0,
            j.icvds,
            j.icvgs,
            m.vto,
            const_k_over_q * j.temp,
            j.vcrit,
            j.t_sat_cur * j.area,
            m.gd * j.area,
            m.gs * j.area};
}

// The channel current with the doping tail: b + b_fac vgst in place of 1 in the square law.
FetChannel jfet_channel(const JFETModel& m, double beta, double vgs, double vgd, double vds) {
    const double b = m.b, bf = m.b_fac, lambda = m.lambda;
    // Returns the current, its derivative in vgs at fixed vds, and its derivative in vds at fixed
    // vgs. The voltages are in n-channel sense. For negative vds the source and drain swap roles,
    // and vgd takes the place of vgs as the controlling voltage.
    if (vds >= 0.0) {
        const double vgst = vgs - m.vto;
        if (vgst <= 0.0) return {0.0, 0.0, 0.0};
        const double betap = beta * (1.0 + lambda * vds);
        // Saturation. With beta = 1e-4, vto = -2, b = 1, lambda = 0, vgs = 0 and vds = 5, vgst is
        // 2 and the current 1e-4 * 4 = 4e-4 A.
        if (vgst < vds) {
            const double tail = b + bf * vgst;
            return {betap * vgst * vgst * tail, betap * vgst * (2.0 * b + 3.0 * bf * vgst),
                    beta * lambda * vgst * vgst * tail};
        }
        // Linear region. For the same device at vds = 1, a is 2 and p is 1 * (2 * 2 - 1) = 3,
        // giving 3e-4 A. At vds = vgst, p becomes vgst^2 (b + bf vgst), so current and both
        // derivatives join the saturation branch without a step.
        const double a = 2.0 * b + 3.0 * bf * (vgst - vds);
        const double p = vds * (vgst * a + vds * (bf * vds - b));
        return {betap * p, betap * vds * (3.0 * bf * vgst + a),
                beta * lambda * p + betap * (vgst - vds) * a};
    }
    const double vgst = vgd - m.vto;
    if (vgst <= 0.0) return {0.0, 0.0, 0.0};
    // vds is negative here, so the minus sign makes channel-length modulation increase the current
    // as it does in the forward direction.
    const double betap = beta * (1.0 - lambda * vds);
    if (vgst + vds < 0.0) {
        const double tail = b + bf * vgst;
        // The negative sign is right for a derivative at fixed vds: raising vgs then raises vgd
        // equally, which makes the already negative current larger in size.
        const double gm = -betap * vgst * (2.0 * b + 3.0 * bf * vgst);
        // At fixed vgs, vgd falls as vds rises. The chain rule therefore brings in -gm beside the
        // channel-length term; the linear branch below needs the same correction.
        return {-betap * vgst * vgst * tail, gm, beta * lambda * vgst * vgst * tail - gm};
    }
    const double a = 2.0 * b + 3.0 * bf * (vgst + vds);
    const double p = vds * (vgst * a + vds * (bf * vds + b));
    const double gm = betap * vds * (3.0 * bf * vgst + a);
    return {betap * p, gm, (vgst + vds) * betap * a - beta * lambda * p - gm};
}

struct Depletion {
    double charge, cap;
};

// The gate junction's depletion charge per unit zero-bias capacitance cz, linear in its
// capacitance above the break point.
Depletion jfet_depletion(const JFETModel& m, const JFETInstance& j, double v, double cz) {
    const double twop = 2.0 * j.t_gate_pot;
    // In this branch v / t_gate_pot stays below fc, at most 0.95, so the square root is of a
    // positive number and the division by it is bounded. The charge is zero at v = 0 and the
    // capacitance there is cz.
    if (v < j.cor_dep_cap) {
        const double sarg = std::sqrt(1.0 - v / j.t_gate_pot);
        return {twop * cz * (1.0 - sarg), cz / sarg};
    }
    const double czf2 = cz / m.f2;
    const double fcpb2 = j.cor_dep_cap * j.cor_dep_cap;
    // Integral of the linear capacitance from the break point, added to the charge reached there.
    // With fc = 0.5 and a 1 V potential, both branches give a charge of about 0.5858 cz and a
    // capacitance of about 1.414 cz at 0.5 V, so neither jumps. Changing one formula means
    // changing the other.
    return {cz * j.f1 + czf2 * (m.f3 * (v - j.cor_dep_cap) + (v * v - fcpb2) / (2.0 * twop)),
            czf2 * (m.f3 + v / twop)};
}

// Evaluates each device through fet_load, passing channel and charge equations as callables. It
// relies on the constants from setup and temperature. A device that reports an error stops the
// load at once.
int jfet_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    // Charges are wanted in transient, ac and small-signal initialisation, and also for the
    // transient operating point when initial conditions are imposed by the user.
    const bool charged = (mode & (mode_tran | mode_ac | init_small_signal)) ||
                         ((mode & mode_tranop) && (mode & mode_uic));
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const JFETModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& j = *static_cast<JFETInstance*>(ih);
            const double beta = m.beta * j.area;
            double* st = circuit->states[0].data() + j.state;
            auto channel = [&](double vgs, double vgd, double vds) {
                return jfet_channel(m, beta, vgs, vgd, vds);
            };
            // Besides returning the capacitances, this stores both gate charges in the current
            // state vector, where jfet_ask_instance also finds them. The zero-bias capacitances
            // are scaled by area here.
            auto charges = [&](double vgs, double vgd) {
                const Depletion gs = jfet_depletion(m, j, vgs, j.t_cgs * j.area);
                const Depletion gd = jfet_depletion(m, j, vgd, j.t_cgd * j.area);
                st[fet_qgs] = gs.charge;
                st[fet_qgd] = gd.charge;
                return FetCaps{gs.cap, gd.cap};
            };
            if (int error = fet_load(circuit, jfet_frame(m, j), charged, channel, charges))
                return error;
        }
    }
    return err_none;
}

using Slots = FetSlots<JFETModel, JFETInstance, jfet_frame, flag_icvds, flag_icvgs>;

// Coefficients of v, v^2 and v^3 about the operating point. The factorials are already divided in,
// so c2 is half the second derivative and c3 a sixth of the third.
struct Taylor1 {
    double c1, c2, c3;
};

// A gate junction's current as a one-variable series (below -5 vt its straight line).
Taylor1 junction_series(double v, double csat, double vt, double gmin) {
    if (v > -5.0 * vt) {
        // gmin adds to the slope alone. It is taken out again before the higher terms, since a
        // linear conductance has no curvature.
        const double g = csat * std::exp(v / vt) / vt + gmin;
        const double g2 = (g - gmin) / (2.0 * vt);
        return {g, g2, g2 / (3.0 * vt)};
    }
    // Deep in reverse bias the current is about -csat, and this is the slope of the line from the
    // origin to it. v is negative here, so -csat / v is positive and cannot divide by zero.
    return {gmin - csat / v, 0.0, 0.0};
}

// A gate depletion charge as a one-variable series.
Taylor1 depletion_series(const JFETModel& m, const JFETInstance& j, double v, double cz) {
    const double twop = 2.0 * j.t_gate_pot;
    // The same break point as in jfet_depletion, with v exactly on it taken as linear. The
    // capacitance is a straight line there, so the cubic coefficient is zero.
    if (v >= j.cor_dep_cap) {
        const double czf2 = cz / m.f2;
        return {czf2 * (m.f3 + v / twop), 0.5 * czf2 / twop, 0.0};
    }
    const double s = std::sqrt(1.0 - v / j.t_gate_pot);
    const double c = cz / s;
    // Each higher coefficient follows from the one before by differentiating the inverse square
    // root. At v = 0 with a 1 V potential the series is cz, cz / 4 and cz / 8.
    const double c2 = c / (4.0 * j.t_gate_pot * s * s);
    return {c, c2, c2 / (2.0 * j.t_gate_pot * s * s)};
}

// The square-law channel's derivatives in the gate and drain voltages of the conducting
// orientation, as full derivatives.
struct ChannelDerivatives {
    double x, z, xx, zz, xz, xxx, zzz, xxz, xzz;
};

// Derivatives of the current that jfet_channel gives at b = 1, where b_fac is zero. vds must
// already be non-negative, and a channel at or below threshold yields all zeros.
ChannelDerivatives square_law(double beta, double lambda, double vgst, double vds) {
    if (vgst <= 0.0) return {};
    // For beta = 1e-4, lambda = 0, vgst = 2 and vds = 1 the linear region gives x = 2e-4, z =
    // 2e-4, zz = -2e-4 and xz = 2e-4. The first derivatives agree with saturation at vgst = vds,
    // but zz does not, so the second-order terms jump at that boundary.
    if (vgst > vds)
        return {2.0 * beta * vds * (1.0 + lambda * vds),
                beta * (2.0 * (vgst - vds) + 4.0 * lambda * vgst * vds - 3.0 * lambda * vds * vds),
                0.0,
                2.0 * beta * (2.0 * lambda * vgst - 1.0 - 3.0 * lambda * vds),
                2.0 * beta * (1.0 + 2.0 * lambda * vds),
                0.0,
                -6.0 * beta * lambda,
                0.0,
                4.0 * beta * lambda};
    return {2.0 * beta * (1.0 + lambda * vds) * vgst,
            beta * lambda * vgst * vgst,
            2.0 * beta * (1.0 + lambda * vds),
            0.0,
            2.0 * beta * lambda * vgst,
            0.0,
            0.0,
            2.0 * beta * lambda,
            0.0};
}

void jfet_disto_setup(const JFETModel& m, JFETInstance& j, const CircuitRecord* circuit) {
    const double type = m.type;
    const double beta = m.beta * j.area, csat = j.t_sat_cur * j.area;
    const double vt = const_k_over_q * j.temp, gmin = circuit->gmin;
    const FetNodes n = j.nodes();
    auto v = [&](int node) { return solution_at(circuit, node); };
    // Multiplying by type turns a p-channel device into its n-channel mirror image, so one set of
    // formulas serves both. The internal nodes are used, which leaves out the drops across rd and
    // rs.
    const double vgs = type * (v(n.g) - v(n.sp)), vgd = type * (v(n.g) - v(n.dp));
    double vds = vgs - vgd;
    JfetDisto& d = j.disto;
    d.mode = vds >= 0.0 ? 1 : -1;
    double vg1 = vgs, vg2 = vgd;
    if (d.mode < 0) {
        vds = -vds;
        vg1 = vgd;
        vg2 = vgs;
    }
    const Taylor1 g1 = junction_series(vg1, csat, vt, gmin);
    const Taylor1 g2 = junction_series(vg2, csat, vt, gmin);
    const Taylor1 c1 = depletion_series(m, j, vg1, j.t_cgs * j.area);
    const Taylor1 c2 = depletion_series(m, j, vg2, j.t_cgd * j.area);
    const ChannelDerivatives c = square_law(beta, m.lambda, vg1 - m.vto, vds);
    Taylor1 gs = g1, gd = g2, qs = c1, qd = c2;
    if (d.mode > 0) {
        d.ids_x = c.x;
        d.ids_z = c.z;
        d.ids_x2 = c.xx;
        d.ids_z2 = c.zz;
        d.ids_xz = c.xz;
        d.ids_x3 = c.xxx;
        d.ids_z3 = c.zzz;
        d.ids_x2z = c.xxz;
        d.ids_xz2 = c.xzz;
    } else {
        // Back to the gate-source and drain-source voltages of the actual nodes.
        d.ids_x = -c.x;
        // With the channel reversed, the drain current is -I(x - z, -z). Differentiating that by
        // the chain rule gives this block: one z derivative yields I_x + I_z, a second -(I_xx + 2
        // I_xz + I_zz), and so on for the third order.
        d.ids_z = c.z + c.x;
        d.ids_x2 = -c.xx;
        d.ids_z2 = -(c.zz + 2.0 * c.xz + c.xx);
        d.ids_xz = c.xz + c.xx;
        d.ids_x3 = -c.xxx;
        d.ids_z3 = c.zzz + c.xxx + 3.0 * (c.xzz + c.xxz);
        d.ids_x2z = c.xxz + c.xxx;
        d.ids_xz2 = -(2.0 * c.xxz + c.xxx + c.xzz);
        gs = g2;
        gd = g1;
        qs = c2;
        qd = c1;
    }
    // Converts derivatives to Taylor coefficients: 1/2 for squares, 1/6 for cubes, 1 for xz, and
    // 1/2 for x2z and xz2. The true current is type * I(type * v), so second-order terms change
    // sign for a p-channel device while first- and third-order terms do not.
    d.ids_x2 *= 0.5 * type;
    d.ids_z2 *= 0.5 * type;
    d.ids_xz *= type;
    d.ids_x3 /= 6.0;
    d.ids_z3 /= 6.0;
    d.ids_x2z *= 0.5;
    d.ids_xz2 *= 0.5;
    d.igs_1 = gs.c1;
    d.igs_2 = type * gs.c2;
    d.igs_3 = gs.c3;
    d.igd_1 = gd.c1;
    d.igd_2 = type * gd.c2;
    d.igd_3 = gd.c3;
    d.qgs_1 = qs.c1;
    d.qgs_2 = type * qs.c2;
    d.qgs_3 = qs.c3;
    d.qgd_1 = qd.c1;
    d.qgd_2 = type * qd.c2;
    d.qgd_3 = qd.c3;
}

// Works in two stages: the setup mode stores each device's coefficients at the operating point,
// and the harmonic and intermodulation modes read them to stamp distortion currents. Setup
// therefore has to run first, and again when the operating point changes.
int jfet_distortion(int mode, ModelHeader* models, CircuitRecord* circuit) {
    if (mode != disto_setup && (mode < disto_second_harmonic || mode > disto_im_third))
        return err_bad_param;
    const auto* job = static_cast<const DistoJob*>(circuit->cur_job);
    // Setup needs no job, but the other modes take the computed responses from it, so a missing
    // job is refused before any device is touched.
    if (mode != disto_setup && !job) return err_internal;
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const JFETModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& j = *static_cast<JFETInstance*>(ih);
            if (mode == disto_setup) {
                jfet_disto_setup(m, j, circuit);
                continue;
            }
            const JfetDisto& d = j.disto;
            const FetNodes n = j.nodes();
            const FetResponses r = fet_responses(mode, *job, n);
            // The channel depends on x and z alone, so every coefficient involving the third
            // voltage is zero. The positions are fixed by the kernel's layout.
            const Kernel16 channel = {{d.ids_x2, d.ids_z2, 0, d.ids_xz, 0, 0, d.ids_x3, d.ids_z3, 0,
                                       d.ids_x2z, 0, d.ids_xz2, 0, 0, 0, 0}};
            auto one = [&](double c2, double c3, Complex FetValues::*u) {
                return disto_product1(mode, c2, c3, r.f1.*u, r.f2.*u, r.f11.*u, r.f12.*u);
            };
            const double omega = circuit->omega;
            disto_stamp(
                circuit, n.dp, n.sp,
                disto_product3(mode, channel, r.f1.xz(), r.f2.xz(), r.f11.xz(), r.f12.xz()));
            disto_stamp(circuit, n.g, n.sp, one(d.igs_2, d.igs_3, &FetValues::x));
            disto_stamp(circuit, n.g, n.dp, one(d.igd_2, d.igd_3, &FetValues::y));
            // The charge coefficients give a distortion charge, and charge_current turns it into a
            // current at the present angular frequency. It is stamped between the same nodes as
            // the junction current.
            disto_stamp(circuit, n.g, n.sp,
                        charge_current(omega, one(d.qgs_2, d.qgs_3, &FetValues::x)));
            disto_stamp(circuit, n.g, n.dp,
                        charge_current(omega, one(d.qgd_2, d.qgd_3, &FetValues::y)));
        }
    }
    return err_none;
}

int instance_size = record_size<JFETInstance>;
int model_size = record_size<JFETModel>;

} // namespace

// The one name here with external linkage; the rest sits in the unnamed namespace and is reached
// through these pointers. Counts and sizes are passed by address, so they are variables that
// outlive any call. Setup must precede the temperature update, and both must precede loading.
DeviceTable jfet_table = {
    .name = "JFET",
    .description = "Junction Field effect transistor",
    .card = {.letter = "J", .nodes = 3, .model = CardModelToken::always, .leading_param = "area"},
    .model_words = {"njf", "pjf"},
    .element_prefix = "j",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = 1,
    .set_instance_param = jfet_set_instance,
    .set_model_param = jfet_set_model,
    .load = jfet_load,
    .setup = jfet_setup,
    .unsetup = unsetup_none,
    .pz_setup = jfet_setup,
    .update_temperature = jfet_temperature,
    .truncation_step = fet_truncation,
    .ac_load = Slots::ac_load,
    .destroy = model_list_free,
    .set_initial_conditions = Slots::initial_conditions,
    .ask_instance = jfet_ask_instance,
    .ask_model = jfet_ask_model,
    .pz_load = Slots::pz_load,
    .distortion = jfet_distortion,
    .noise = fet_noise<JFETModel, JFETInstance>,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<JFETInstance, InstanceHeader>,
    .model_new = record_new<JFETModel, ModelHeader>,
};
