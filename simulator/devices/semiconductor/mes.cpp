// The GaAs MESFET: a square-law channel divided by 1 + b times the overdrive, a cubic stand-in
// for the hyperbolic tangent in the drain voltage below 3 / alpha and channel-length modulation;
// two exponential gate junctions at the thermal voltage of 300.15 K, and one smoothed gate charge
// of both gate voltages split between source and drain.
#include <cmath>

#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/semiconductor/semiconductor_disto.h"
#include "simulator/devices/semiconductor/semiconductor_noise.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

using namespace semiconductor;

namespace {

// One bit per numeric model parameter, set by mes_set_model and tested by mes_setup, so that an
// explicit 0 is told apart from a value never given and is not replaced by the default. The
// channel type has no bit: a type of 0 marks it as not set.
enum MesModelGiven : unsigned {
    given_vto = 0x1,
    given_alpha = 0x2,
    given_beta = 0x4,
    given_lambda = 0x8,
    given_b = 0x10,
    given_rd = 0x20,
    given_rs = 0x40,
    given_cgs = 0x80,
    given_cgd = 0x100,
    given_pb = 0x200,
    given_is = 0x400,
    given_fc = 0x800,
    given_kf = 0x1000,
    given_af = 0x2000,
};

// While flag_area is clear, mes_setup sets the area to 1. The two initial-condition bits are
// handed to FetSlots as template arguments.
enum MesFlags : unsigned {
    flag_area = 0x1,
    flag_icvds = 0x2,
    flag_icvgs = 0x4,
};

// The input parameters come first, followed by the values mes_temperature derives from them, which
// stay 0 until it has run.
struct MESModel : ModelHeader {
    int type = 0; // +1 n-channel, -1 p-channel
    // Compared with voltages already multiplied by type, so a p-channel model takes the same sign
    // as an n-channel one: with the default of -2 V either conducts at vgs = 0.
    double vto = 0.0;
    // Its reciprocal is also the smoothing width of the gate charge, so 0 would break the charge
    // as well as the limit of the linear region.
    double alpha = 0.0; // 1/V
    double beta = 0.0;  // A/V^2
    double lambda = 0.0;
    double b = 0.0;
    double rd = 0.0;
    double rs = 0.0;
    double cgs = 0.0;
    double cgd = 0.0;
    double pb = 0.0;
    double is = 0.0;
    double fc = 0.0;
    double kf = 0.0;
    double af = 0.0;
    // Conductances gd and gs are for unit area; mes_frame multiplies them by the instance's area.
    double gd = 0.0;
    double gs = 0.0;
    // The product of fc and pb, hence a voltage: 0.5 V with the defaults.
    double depl_cap = 0.0;
    double f1 = 0.0;
    double f2 = 0.0;
    double f3 = 0.0;
    double vcrit = 0.0;
    unsigned given = 0;
};

constexpr int noise_sources = 5; // rd, rs, channel thermal, flicker, total

// Taylor coefficients of the distortion analysis: the channel in x = vgs and z = vds, the
// junctions in their own voltages, the gate charges in x and y = vgd.
struct MesDisto {
    int mode = 1; // -1: drain and source exchanged at the operating point
    // The terms of second and third order already contain the Taylor factors, such as 1/2 for x2
    // and x2z and 1/6 for x3, so mes_distortion passes them on unscaled.
    double ids_x, ids_z, ids_x2, ids_z2, ids_xz, ids_x3, ids_z3, ids_x2z, ids_xz2;
    double igs_3, igd_3, igs_2, igd_2;
    double qgs_x2, qgs_y2, qgs_xy, qgs_x3, qgs_y3, qgs_x2y, qgs_xy2;
    double qgd_x2, qgd_y2, qgd_xy, qgd_x3, qgd_y3, qgd_x2y, qgd_xy2;
};

struct MESInstance : InstanceHeader {
    // Returns a copy, so a change to the result does not reach the instance; mes_setup has to
    // store the internal nodes back itself. The last two entries are meaningful only after that.
    FetNodes nodes() const {
        return {terminal[0], terminal[1], terminal[2], drain_prime, source_prime};
    }

    int drain_prime = 0;
    int source_prime = 0;
    double area = 0.0;
    double icvds = 0.0;
    double icvgs = 0.0;
    FetElements elements;
    int off = 0;
    unsigned flags = 0;
    // Filled by mes_distortion in its disto_setup mode and read by its other modes, so it
    // describes the operating point of the last setup.
    MesDisto disto{};
    double noise_ln_last[noise_sources] = {};
    double noise_out[noise_sources] = {};
    double noise_in[noise_sources] = {};
};

// Instance and model ids share one enum but are resolved by separate functions. Similar names
// differ in meaning: mes_cgd reads the state slot fet_cgd, while model_cgd is the capacitance
// parameter.
enum MesParam : int {
    mes_area = 1,
    mes_icvds = 2,
    mes_icvgs = 3,
    mes_off = 5,
    mes_cs = 6,
    mes_power = 7,
    mes_drain_node = 201,
    mes_gate_node = 202,
    mes_source_node = 203,
    mes_drain_prime_node = 204,
    mes_source_prime_node = 205,
    mes_vgs = 206,
    mes_vgd = 207,
    mes_cg = 208,
    mes_cd = 209,
    mes_cgd = 210,
    mes_gm = 211,
    mes_gds = 212,
    mes_ggs = 213,
    mes_ggd = 214,
    mes_qgs = 215,
    mes_cqgs = 216,
    mes_qgd = 217,
    mes_cqgd = 218,
    model_vto = 101,
    model_alpha = 102,
    model_beta = 103,
    model_lambda = 104,
    model_b = 105,
    model_rd = 106,
    model_rs = 107,
    model_cgs = 108,
    model_cgd = 109,
    model_pb = 110,
    model_is = 111,
    model_fc = 112,
    model_nmf = 113,
    model_pmf = 114,
    model_kf = 115,
    model_af = 116,
    model_gd = 301,
    model_gs = 302,
    model_depl_cap = 303,
    model_vcrit = 304,
    model_type = 305,
};

int terminal_count = 3;
const char* terminal_names[] = {"Drain", "Gate", "Source"};

ParamEntry instance_params[] = {
    {"off", mes_off, param_flag | param_ask | param_redundant, nullptr},
    {"area", mes_area, param_real | param_io | param_redundant, nullptr, domain::positive},
    {"icvds", mes_icvds, param_real | param_io | param_small_signal | param_redundant, nullptr, domain::any},
    {"icvgs", mes_icvgs, param_real | param_io | param_small_signal | param_redundant, nullptr, domain::any},
    {"dnode", mes_drain_node, param_integer | param_ask | param_redundant, nullptr},
    {"gnode", mes_gate_node, param_integer | param_ask | param_redundant, nullptr},
    {"snode", mes_source_node, param_integer | param_ask | param_redundant, nullptr},
    {"dprimenode", mes_drain_prime_node, param_integer | param_ask | param_redundant, nullptr},
    {"sprimenode", mes_source_prime_node, param_integer | param_ask | param_redundant, nullptr},
    {"vgs", mes_vgs, param_real | param_ask, nullptr},
    {"vgd", mes_vgd, param_real | param_ask, nullptr},
    {"cg", mes_cg, param_real | param_ask, nullptr},
    {"cd", mes_cd, param_real | param_ask, nullptr},
    {"cgd", mes_cgd, param_real | param_ask, nullptr},
    {"gm", mes_gm, param_real | param_ask, nullptr},
    {"gds", mes_gds, param_real | param_ask, nullptr},
    {"ggs", mes_ggs, param_real | param_ask, nullptr},
    {"ggd", mes_ggd, param_real | param_ask, nullptr},
    {"cqgs", mes_cqgs, param_real | param_ask, nullptr},
    {"cqgd", mes_cqgd, param_real | param_ask, nullptr},
    {"qgs", mes_qgs, param_real | param_ask | param_redundant, nullptr},
    {"qgd", mes_qgd, param_real | param_ask | param_redundant, nullptr},
    {"is", mes_cs, param_real | param_ask, nullptr},
    {"p", mes_power, param_real | param_ask, nullptr},
};
// Derived from the table, so a new row is counted by itself. The device table stores the address
// of this variable, not its value.
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

// 3 / alpha bounds the linear region: without a positive alpha there is no current.
ParamEntry model_params[] = {
    {"type", model_type, param_string | param_ask, nullptr},
    {"nmf", model_nmf, param_flag | param_set, nullptr},
    {"pmf", model_pmf, param_flag | param_set, nullptr},
    {"vt0", model_vto, param_real | param_io, nullptr, domain::any},
    {"vto", model_vto, param_real | param_io | param_alias, nullptr},
    {"alpha", model_alpha, param_real | param_io, nullptr, domain::positive},
    {"beta", model_beta, param_real | param_io, nullptr, domain::non_negative},
    {"lambda", model_lambda, param_real | param_io, nullptr, domain::non_negative},
    {"b", model_b, param_real | param_io, nullptr, domain::non_negative},
    {"rd", model_rd, param_real | param_io, nullptr, domain::non_negative},
    {"gd", model_gd, param_real | param_ask | param_redundant, nullptr},
    {"rs", model_rs, param_real | param_io, nullptr, domain::non_negative},
    {"gs", model_gs, param_real | param_ask | param_redundant, nullptr},
    {"cgs", model_cgs, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"cgd", model_cgd, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"pb", model_pb, param_real | param_io, nullptr, domain::positive},
    {"is", model_is, param_real | param_io, nullptr, domain::positive},
    {"fc", model_fc, param_real | param_io, nullptr, domain::non_negative},
    {"depl_cap", model_depl_cap, param_real | param_ask, nullptr},
    {"vcrit", model_vcrit, param_real | param_ask, nullptr},
    {"kf", model_kf, param_real | param_io, nullptr, domain::non_negative},
    {"af", model_af, param_real | param_io, nullptr, domain::positive},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// Ties a parameter id to its member, its given bit and its default. The set, ask and setup
// functions all work from this table, so a new numeric parameter needs a row here besides its id,
// its bit and its entry in model_params.
struct ModelField {
    int id;
    double MESModel::*field;
    unsigned bit;
    double fallback; // the setup's default
};
constexpr ModelField model_fields[] = {
    {model_vto, &MESModel::vto, given_vto, -2.0},
    {model_alpha, &MESModel::alpha, given_alpha, 2.0},
    {model_beta, &MESModel::beta, given_beta, 2.5e-3},
    {model_lambda, &MESModel::lambda, given_lambda, 0.0},
    {model_b, &MESModel::b, given_b, 0.3},
    {model_rd, &MESModel::rd, given_rd, 0.0},
    {model_rs, &MESModel::rs, given_rs, 0.0},
    {model_cgs, &MESModel::cgs, given_cgs, 0.0},
    {model_cgd, &MESModel::cgd, given_cgd, 0.0},
    {model_pb, &MESModel::pb, given_pb, 1.0},
    {model_is, &MESModel::is, given_is, 1e-14},
    {model_fc, &MESModel::fc, given_fc, 0.5},
    {model_kf, &MESModel::kf, given_kf, 0.0},
    {model_af, &MESModel::af, given_af, 1.0},
};

// Returns null for ids without a row: the nmf and pmf flags, the type and the derived values.
// Callers handle those ids first and treat null as a bad parameter.
const ModelField* model_field(int id) {
    for (const ModelField& f : model_fields)
        if (f.id == id) return &f;
    return nullptr;
}

// Stores the value and, for area and the initial conditions, the flag that marks it as given.
// Without flag_area a later mes_setup would overwrite the area with 1.
int mes_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& z = *static_cast<MESInstance*>(header);
    switch (id) {
    case mes_area:
        z.area = value->real;
        z.flags |= flag_area;
        return err_none;
    case mes_icvds:
        z.icvds = value->real;
        z.flags |= flag_icvds;
        return err_none;
    case mes_icvgs:
        z.icvgs = value->real;
        z.flags |= flag_icvgs;
        return err_none;
    case mes_off:
        z.off = integer_value(value);
        return err_none;
    default:
        return err_bad_param;
    }
}

int mes_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<MESModel*>(header);
    if (id == model_nmf || id == model_pmf) {
        // A flag with the value 0 changes nothing, so nmf = 0 does not select a p-channel device.
        // When both flags are set, the last one wins.
        if (integer_value(value)) m.type = id == model_nmf ? 1 : -1;
        return err_none;
    }
    const ModelField* f = model_field(id);
    if (!f) return err_bad_param;
    // The arrow binds tighter than the member-pointer operator, so this reads as m.*(f->field).
    m.*f->field = value->real;
    m.given |= f->bit;
    return err_none;
}

// Answers the type and the derived values by hand and leaves the plain parameters to the
// model_fields table. Derived values reflect the last run of mes_temperature, not parameters
// changed since.
int mes_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    const auto& m = *static_cast<const MESModel*>(header);
    switch (id) {
    case model_type:
        // The cast only satisfies the field's type: the text is a string literal, which the
        // receiver must neither write to nor free.
        value->string = const_cast<char*>(m.type == 1 ? "nmf" : "pmf");
        return err_none;
    case model_gd:
        value->real = m.gd;
        return err_none;
    case model_gs:
        value->real = m.gs;
        return err_none;
    case model_depl_cap:
        value->real = m.depl_cap;
        return err_none;
    case model_vcrit:
        value->real = m.vcrit;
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

// Quantities of the operating point come straight from the state vector, the rest from the
// instance or from the shared FET helpers. State reads need the offset that mes_setup assigned.
int mes_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                     ParamValue*) {
    const auto& z = *static_cast<const MESInstance*>(header);
    const FetNodes n = z.nodes();
    // Maps parameter ids to slots relative to the instance's first state, so these thirteen
    // quantities need no case of their own in the switch below.
    const struct {
        int id, slot;
    } states[] = {
        {mes_vgs, fet_vgs},   {mes_vgd, fet_vgd}, {mes_cg, fet_cg},     {mes_cd, fet_cd},
        {mes_cgd, fet_cgd},   {mes_gm, fet_gm},   {mes_gds, fet_gds},   {mes_ggs, fet_ggs},
        {mes_ggd, fet_ggd},   {mes_qgs, fet_qgs}, {mes_cqgs, fet_cqgs}, {mes_qgd, fet_qgd},
        {mes_cqgd, fet_cqgd},
    };
    for (const auto& s : states)
        if (s.id == id) {
            value->real = state0(circuit, z.state + s.slot);
            return err_none;
        }
    switch (id) {
    case mes_area:
        value->real = z.area;
        return err_none;
    case mes_icvds:
        value->real = z.icvds;
        return err_none;
    case mes_icvgs:
        value->real = z.icvgs;
        return err_none;
    case mes_off:
        value->integer = z.off;
        return err_none;
    case mes_drain_node:
        value->integer = n.d;
        return err_none;
    case mes_gate_node:
        value->integer = n.g;
        return err_none;
    case mes_source_node:
        value->integer = n.s;
        return err_none;
    case mes_drain_prime_node:
        value->integer = n.dp;
        return err_none;
    case mes_source_prime_node:
        value->integer = n.sp;
        return err_none;
    case mes_cs:
        // Source current and power are refused while an ac analysis runs; the same guard stands
        // before both.
        if (ac_running(circuit))
            return ac_unavailable(111, "Current and power not available in ac analysis", "MESask");
        value->real = fet_source_current(circuit, z.state);
        return err_none;
    case mes_power:
        if (ac_running(circuit))
            return ac_unavailable(112, "Current and power not available in ac analysis", "MESask");
        value->real = fet_power(circuit, z.state, n);
        return err_none;
    default:
        return err_bad_param;
    }
}

// Fills in defaults, reserves state slots and lets fet_setup_instance provide the internal nodes
// and matrix elements. It also serves as the pole-zero setup. The first error ends the walk,
// leaving the remaining instances without state offsets and nodes.
int mes_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<MESModel*>(header);
        if (m.type != 1 && m.type != -1) m.type = 1;
        // Defaults are written again on each setup for every parameter whose bit is clear, while
        // given values are left alone.
        for (const ModelField& f : model_fields)
            if (!(m.given & f.bit)) m.*f.field = f.fallback;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& z = *static_cast<MESInstance*>(ih);
            if (!(z.flags & flag_area)) z.area = 1.0;
            // Each instance owns the fet_states consecutive slots from this offset. The counter
            // must advance by that same number, or neighbouring instances would overwrite each
            // other's states.
            z.state = *state_count;
            *state_count += fet_states;
            FetNodes n = z.nodes();
            // The two flags tell whether a source and a drain resistance exist, source first.
            if (int error = fet_setup_instance(matrix, circuit, z.name, m.rs != 0.0, m.rd != 0.0, n,
                                               z.elements))
                return error;
            // n is a local copy, so the internal nodes have to be stored here for later calls of
            // nodes().
            z.drain_prime = n.dp;
            z.source_prime = n.sp;
        }
    }
    return err_none;
}

// The model has no temperature dependence: only its derived values.
int mes_temperature(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<MESModel*>(header);
        // A resistance of 0 means no resistor, and its conductance is set to 0 rather than divided
        // out.
        m.gd = m.rd != 0.0 ? 1.0 / m.rd : 0.0;
        m.gs = m.rs != 0.0 ? 1.0 / m.rs : 0.0;
        m.depl_cap = m.fc * m.pb;
        const double xfc = std::sqrt(1.0 - m.fc);
        m.f1 = 2.0 * m.pb * (1.0 - xfc);
        m.f2 = xfc * xfc * xfc;
        m.f3 = 1.0 - 1.5 * m.fc;
        // The logarithm needs a positive is. With the default of 1e-14 A and a thermal voltage of
        // about 0.02587 V this gives roughly 0.73 V.
        m.vcrit = const_vt0 * std::log(const_vt0 / (const_root2 * m.is));
    }
    return err_none;
}

// Gathers what the shared FET code needs to know about one instance. The initialiser is
// positional, so its order must follow the members of FetFrame. Saturation current and
// conductances are scaled by area here, whereas beta and the capacitances are scaled in mes_load.
// The frame holds pointers into the instance and relies on mes_setup and mes_temperature having
// run.
FetFrame mes_frame(const MESModel& m, MESInstance& z) {
    return {&z,    z.nodes(), &z.elements, m.type,        z.off != 0,    z.icvds,      z.icvgs,
            m.vto, const_vt0, m.vcrit,     m.is * z.area, m.gd * z.area, m.gs * z.area};
}

// The Statz channel current in the normal orientation (vds >= 0).
FetChannel statz_normal(const MESModel& m, double beta, double vgs, double vds) {
    const double vgst = vgs - m.vto;
    // At cutoff the current and both slopes are 0, the same values the formulas below approach as
    // vgst falls to 0, so there is no step at the threshold.
    if (vgst <= 0.0) return {0.0, 0.0, 0.0};
    const double a = m.alpha, lambda = m.lambda;
    const double prod = 1.0 + lambda * vds;
    const double betap = beta * prod;
    // Since b * vgst is denom - 1, the slope of vgst squared over denom is vgst * (1 + denom) /
    // denom squared, which is the form of gm below. With the defaults and vgst = 2 V, denom is 1.6
    // and the saturated current 2.5e-3 * 4 / 1.6 = 6.25 mA for unit area.
    const double denom = 1.0 + m.b * vgst;
    const double inv = 1.0 / denom;
    // tf rises from 0 at vds = 0 to 1 at 3 / alpha, where its slope is 0, so current, gm and gds
    // all join the saturated formulas without a step. With alpha = 2 the limit is 1.5 V; at 0.75 V
    // lfact is 0.5 and tf is 0.875.
    if (vds < 3.0 / a) {
        const double lfact = 1.0 - a * vds / 3.0;
        const double tf = 1.0 - lfact * lfact * lfact;
        return {betap * vgst * vgst * inv * tf, betap * vgst * (1.0 + denom) * inv * inv * tf,
                beta * vgst * vgst * inv * (lambda * tf + a * lfact * lfact * prod)};
    }
    return {betap * vgst * vgst * inv, betap * vgst * (1.0 + denom) * inv * inv,
            beta * lambda * vgst * vgst * inv};
}

// Takes vgd besides vgs because it acts as the gate voltage once the drain lies below the source.
FetChannel statz_channel(const MESModel& m, double beta, double vgs, double vgd, double vds) {
    if (vds >= 0.0) return statz_normal(m, beta, vgs, vds);
    // Drain and source exchanged: the current of the mirrored device, its gm in vgs and its
    // gds in vds at fixed vgs.
    const FetChannel r = statz_normal(m, beta, vgd, -vds);
    // The current is minus the normal one at gate voltage vgs - vds and drain voltage -vds. Here
    // vds enters through both arguments, so its slope is the sum of r.gds and r.gm, while vgs
    // enters through the first only and gives -r.gm.
    return {-r.cdrain, -r.gm, r.gds + r.gm};
}

// The total gate charge and its partial derivatives with respect to vgs and vgd.
struct GateCharge {
    double charge, cgs, cgd;
};

// The gate charge of both gate voltages, smoothed across vgs = vgd and held linear above 0.5 V,
// with its partial capacitances.
GateCharge mes_gate_charge(double ugs, double ugd, double phib, double vcap, double vto, double cgs,
                           double cgd) {
    // Adding vcap squared keeps the root above 0, so the divisions by veroot below are defined
    // even at ugs = ugd.
    const double veroot = std::sqrt((ugs - ugd) * (ugs - ugd) + vcap * vcap);
    // veff1 is a smooth maximum of the two voltages and veff2 a smooth minimum; their sum is
    // exactly ugs + ugd. For ugs = 0, ugd = -2 and vcap = 0.5, veroot is about 2.062, veff1 about
    // 0.031 and veff2 about -2.031.
    const double veff1 = 0.5 * (ugs + ugd + veroot);
    const double veff2 = veff1 - veroot;
    const double vnroot = std::sqrt((veff1 - vto) * (veff1 - vto) + 0.04000000000000001);
    // The same smoothing again, now between veff1 and vto: far below the threshold vnew1 settles
    // at vto, so the depletion charge stops changing.
    double vnew1 = 0.5 * (veff1 + vto + vnroot);
    double ext = 0.0;
    if (vnew1 >= 0.5) {
        // The divisor is the value qroot takes at 0.5 V, so the linear part continues with the
        // slope the square-root charge has there and the capacitance does not jump.
        ext = (vnew1 - 0.5) / std::sqrt(1.0 - 0.5 / phib);
        vnew1 = 0.5;
    }
    const double qroot = std::sqrt(1.0 - vnew1 / phib);
    // par1 is the slope of vnew1 in veff1, going from 0 far below vto to 1 far above it. cplus and
    // cminus below are the slopes of veff1 in ugs and ugd; for veff2 they change places, which is
    // why cgd takes them crossed.
    const double par1 = 0.5 * (1.0 + (veff1 - vto) / vnroot);
    const double cfact = (ugs - ugd) / veroot;
    const double cplus = 0.5 * (1.0 + cfact);
    const double cminus = cplus - cfact;
    return {cgs * (2.0 * phib * (1.0 - qroot) + ext) + cgd * veff2,
            cgs / qroot * par1 * cplus + cgd * cminus, cgs / qroot * par1 * cminus + cgd * cplus};
}

// Supplies the channel and gate-charge formulas as callables and leaves the rest of the load to
// fet_load. An error from one instance ends the load at once.
int mes_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    // Charges are wanted in a transient, when small-signal values are being set up, and at a
    // transient operating point that starts from the user's initial conditions.
    const bool charged =
        (mode & (mode_tran | init_small_signal)) || ((mode & mode_tranop) && (mode & mode_uic));
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const MESModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& z = *static_cast<MESInstance*>(ih);
            const double beta = m.beta * z.area;
            double* st = circuit->states[0].data() + z.state;
            // No past states before a transient or a sweep: they read as zero.
            double* st1 =
                circuit->states[1].empty() ? nullptr : circuit->states[1].data() + z.state;
            auto past = [st1](int slot) { return st1 ? st1[slot] : 0.0; };
            auto channel = [&](double vgs, double vgd, double vds) {
                return statz_channel(m, beta, vgs, vgd, vds);
            };
            // The charge moves by the average of its changes along each voltage from the last
            // time point, so that the two partial charges stay consistent.
            auto charges = [&](double vgs, double vgd) {
                // Capacitances are scaled by area here, so mes_gate_charge works on values for the
                // whole device.
                const double czgs = m.cgs * z.area, czgd = m.cgd * z.area, vcap = 1.0 / m.alpha;
                const double vgs1 = past(fet_vgs), vgd1 = past(fet_vgd);
                auto q = [&](double a, double b) {
                    return mes_gate_charge(a, b, m.pb, vcap, m.vto, czgs, czgd);
                };
                // The four charges sit at the corners spanned by the old and new voltages. The
                // change along vgs is averaged over old and new vgd, and the other way round, so
                // the two changes add up to exactly qa - qd and no charge is lost in the split.
                const GateCharge qa = q(vgs, vgd);
                const double qb = q(vgs1, vgd).charge, qc = q(vgs, vgd1).charge,
                             qd = q(vgs1, vgd1).charge;
                // Seeds the charges of the last time point; this has to come before the next two
                // lines, which read them through past().
                if (mode & init_tran) st1[fet_qgs] = st1[fet_qgd] = qa.charge;
                st[fet_qgs] = past(fet_qgs) + 0.5 * (qa.charge - qb + qc - qd);
                st[fet_qgd] = past(fet_qgd) + 0.5 * (qa.charge - qc + qb - qd);
                // The capacitances belong to the new voltages alone, not to the averaged path.
                return FetCaps{qa.cgs, qa.cgd};
            };
            if (int error = fet_load(circuit, mes_frame(m, z), charged, channel, charges))
                return error;
        }
    }
    return err_none;
}

using Slots = FetSlots<MESModel, MESInstance, mes_frame, flag_icvds, flag_icvgs>;

// This and the following wrappers return the result by value instead of through a pointer, so the
// formulas below can be nested like ordinary expressions. Each record carries a value with its
// partial derivatives up to third order.
DerivRecord deriv_sum(const DerivRecord& a, const DerivRecord& b) {
    DerivRecord r{};
    deriv_add(&r, &a, &b);
    return r;
}
DerivRecord deriv_product(const DerivRecord& a, const DerivRecord& b) {
    DerivRecord r{};
    deriv_mult(&r, &a, &b);
    return r;
}
DerivRecord deriv_scaled(const DerivRecord& a, double k) {
    DerivRecord r{};
    deriv_scale(&r, &a, k);
    return r;
}
// A constant shifts only the value; the derivatives are copied unchanged.
DerivRecord deriv_plus(const DerivRecord& a, double k) {
    DerivRecord r = a;
    r.value += k;
    return r;
}
// The argument must stay above 0, as the derivatives of a square root grow without bound there.
// The two smoothing roots below meet this through the positive constant added to a square.
DerivRecord deriv_root(const DerivRecord& a) {
    DerivRecord r{};
    deriv_sqrt(&r, &a);
    return r;
}
DerivRecord deriv_quotient(const DerivRecord& a, const DerivRecord& b) {
    DerivRecord r{};
    deriv_div(&r, &a, &b);
    return r;
}

// The gate charges vgs cgs(vgs, vgd) and vgd cgd(vgs, vgd) in the variables p = vgs, q = vgd,
// with the partial capacitances of the load's gate charge.
void gate_charge_records(const MESModel& m, double area, double vgs, double vgd, DerivRecord& qgs,
                         DerivRecord& qgd) {
    // Repeats the steps of mes_gate_charge on derivative records. A change to the capacitance
    // formulas there must be made here as well, or distortion would no longer match the load.
    const double czgs = m.cgs * area, czgd = m.cgd * area, phib = m.pb, vcap = 1.0 / m.alpha;
    // The first argument picks the variable: 0 for p, 1 for q. The 1.0 is the variable's slope in
    // itself, and its higher derivatives are 0.
    const DerivRecord p = deriv_of(0, vgs, 1.0, 0.0, 0.0), q = deriv_of(1, vgd, 1.0, 0.0, 0.0);
    const DerivRecord diff = deriv_sum(p, deriv_scaled(q, -1.0));
    const DerivRecord veroot = deriv_root(deriv_plus(deriv_product(diff, diff), vcap * vcap));
    const DerivRecord veff1 = deriv_scaled(deriv_sum(deriv_sum(p, q), veroot), 0.5);
    const DerivRecord over = deriv_plus(veff1, -m.vto);
    const DerivRecord vnroot =
        deriv_root(deriv_plus(deriv_product(over, over), 0.04000000000000001));
    DerivRecord vnew1 = deriv_scaled(deriv_plus(deriv_sum(veff1, vnroot), m.vto), 0.5);
    // Above 0.5 V the load holds vnew1 fixed, so its derivatives must vanish too. A constant
    // record does that; resetting only the value would leave stale slopes in qroot.
    if (vnew1.value >= 0.5) vnew1 = deriv_constant(0.5);
    const DerivRecord qroot = deriv_root(deriv_plus(deriv_scaled(vnew1, -1.0 / phib), 1.0));
    const DerivRecord par1 = deriv_scaled(deriv_plus(deriv_quotient(over, vnroot), 1.0), 0.5);
    const DerivRecord cfact = deriv_quotient(diff, veroot);
    const DerivRecord cplus = deriv_plus(deriv_scaled(cfact, 0.5), 0.5);
    // Equal to cplus - cfact in the load, written out directly.
    const DerivRecord cminus = deriv_plus(deriv_scaled(cfact, -0.5), 0.5);
    const DerivRecord junction = deriv_quotient(par1, qroot);
    const DerivRecord cgs_n =
        deriv_sum(deriv_scaled(deriv_product(cplus, junction), czgs), deriv_scaled(cminus, czgd));
    const DerivRecord cgd_n =
        deriv_sum(deriv_scaled(deriv_product(cminus, junction), czgs), deriv_scaled(cplus, czgd));
    // These are products of voltage and capacitance, not the integrated charge of the load. The
    // product rule therefore adds a term with the capacitance itself to each derivative.
    qgs = deriv_product(p, cgs_n);
    qgd = deriv_product(q, cgd_n);
}

// Turns the operating point in the solution vector into Taylor coefficients for one instance.
// Junctions, channel and gate charges are expanded one after the other, each with its own sign
// handling for p-channel devices.
void mes_disto_setup(const MESModel& m, MESInstance& z, const CircuitRecord* circuit) {
    const double type = m.type, vt0 = const_vt0;
    const double beta = m.beta * z.area, csat = m.is * z.area;
    const FetNodes n = z.nodes();
    auto v = [&](int node) { return solution_at(circuit, node); };
    // Uses the internal nodes, so voltage drops across rs and rd are excluded. Multiplying by type
    // lets the n-channel formulas serve both polarities.
    const double vgs = type * (v(n.g) - v(n.sp)), vgd = type * (v(n.g) - v(n.dp));
    MesDisto& d = z.disto;
    auto junction = [&](double u, double& c2, double& c3) {
        c2 = c3 = 0.0;
        // At -5 vt0 the exponential is down to about 0.0067, and below that the curvature is taken
        // as 0. Above it, c2 is half the second derivative of csat * exp(u / vt0) and c3 a sixth
        // of the third, which is c2 / (3 * vt0).
        if (u > -5.0 * vt0) {
            c2 = csat * std::exp(u / vt0) / vt0 / (2.0 * vt0);
            c3 = c2 / (3.0 * vt0);
        }
    };
    junction(vgs, d.igs_2, d.igs_3);
    junction(vgd, d.igd_2, d.igd_3);
    d.igs_2 *= type;
    d.igd_2 *= type;

    double vds = vgs - vgd, vg1 = vgs;
    // The channel is expanded with a non-negative vds. When drain and source are exchanged, vgd
    // takes the role of the gate voltage, as in statz_channel.
    d.mode = vds >= 0.0 ? 1 : -1;
    if (d.mode < 0) {
        vds = -vds;
        vg1 = vgd;
    }
    // Stays in place below the threshold, so all channel coefficients come out as 0.
    DerivRecord cdrain = deriv_constant(0.0);
    const double vgst = vg1 - m.vto;
    if (vgst > 0.0) {
        // vto is constant, so derivatives in the overdrive equal those in the gate voltage. The
        // drain voltage uses variable 2, which is why its derivatives are read from the r members
        // below.
        const DerivRecord overdrive = deriv_of(0, vgst, 1.0, 0.0, 0.0);
        const DerivRecord r = deriv_of(2, vds, 1.0, 0.0, 0.0);
        const DerivRecord betap = deriv_scaled(deriv_plus(deriv_scaled(r, m.lambda), 1.0), beta);
        DerivRecord inv{};
        const DerivRecord denom = deriv_plus(deriv_scaled(overdrive, m.b), 1.0);
        deriv_inverse(&inv, &denom);
        cdrain = deriv_product(deriv_product(deriv_product(betap, overdrive), overdrive), inv);
        // The same limit as in the load. At the limit the factor and its first two derivatives
        // agree with the saturated case; only the third derivative steps.
        if (vds < 3.0 / m.alpha) {
            DerivRecord cube{};
            const DerivRecord afact = deriv_plus(deriv_scaled(r, -m.alpha / 3.0), 1.0);
            deriv_cube(&cube, &afact);
            cdrain = deriv_product(cdrain, deriv_plus(deriv_scaled(cube, -1.0), 1.0));
        }
    }
    // Plain derivatives, without Taylor factors: x stands for the gate voltage and z for the drain
    // voltage of the orientation chosen above.
    const double x = cdrain.dp, zz = cdrain.dr, xx = cdrain.dpp, z2 = cdrain.drr, xz = cdrain.dpr;
    const double xxx = cdrain.dppp, zzz = cdrain.drrr, xxz = cdrain.dppr, xzz = cdrain.dprr;
    if (d.mode > 0) {
        d.ids_x = x;
        d.ids_z = zz;
        d.ids_x2 = xx;
        d.ids_z2 = z2;
        d.ids_xz = xz;
        d.ids_x3 = xxx;
        d.ids_z3 = zzz;
        d.ids_x2z = xxz;
        d.ids_xz2 = xzz;
    } else {
        // Back to the gate-source and drain-source voltages of the actual nodes.
        d.ids_x = -x;
        // The chain rule for minus the current at gate voltage vgs - vds and drain voltage -vds.
        // Each derivative in vds brings a factor -1 and adds the gate and drain slopes, so the
        // third one is the cube of that sum: 1, 3, 3, 1 times zzz, xzz, xxz, xxx.
        d.ids_z = zz + x;
        d.ids_x2 = -xx;
        d.ids_z2 = -(z2 + 2.0 * xz + xx);
        d.ids_xz = xz + xx;
        d.ids_x3 = -xxx;
        d.ids_z3 = zzz + xxx + 3.0 * (xzz + xxz);
        d.ids_x2z = xxz + xxx;
        d.ids_xz2 = -(2.0 * xxz + xxx + xzz);
    }
    // Here the Taylor factors come in. The current is type times a function of type times the
    // voltages, so second-order terms carry type three times and keep its sign, while third-order
    // terms carry it four times and lose it.
    d.ids_x2 *= 0.5 * type;
    d.ids_z2 *= 0.5 * type;
    d.ids_xz *= type;
    d.ids_x3 /= 6.0;
    d.ids_z3 /= 6.0;
    d.ids_x2z *= 0.5;
    d.ids_xz2 *= 0.5;

    DerivRecord qgs{}, qgd{};
    // Takes the unswapped vgs and vgd, since the charge formula treats both voltages alike and
    // needs no mode.
    gate_charge_records(m, z.area, vgs, vgd, qgs, qgd);
    auto store = [&](const DerivRecord& q, double& x2, double& y2, double& xy, double& x3,
                     double& y3, double& x2y, double& xy2) {
        // Same factors and signs as for the channel: type appears in the second-order terms only.
        x2 = 0.5 * type * q.dpp;
        y2 = 0.5 * type * q.dqq;
        xy = type * q.dpq;
        x3 = q.dppp / 6.0;
        y3 = q.dqqq / 6.0;
        x2y = 0.5 * q.dppq;
        xy2 = 0.5 * q.dpqq;
    };
    store(qgs, d.qgs_x2, d.qgs_y2, d.qgs_xy, d.qgs_x3, d.qgs_y3, d.qgs_x2y, d.qgs_xy2);
    store(qgd, d.qgd_x2, d.qgd_y2, d.qgd_xy, d.qgd_x3, d.qgd_y3, d.qgd_x2y, d.qgd_xy2);
}

// Runs in two phases: disto_setup computes the coefficients of every instance, and later calls
// with a harmonic or intermodulation mode combine them with the stored responses and stamp the
// results. Setup has to come first, as the later modes only read z.disto.
int mes_distortion(int mode, ModelHeader* models, CircuitRecord* circuit) {
    if (mode != disto_setup && (mode < disto_second_harmonic || mode > disto_im_third))
        return err_bad_param;
    const auto* job = static_cast<const DistoJob*>(circuit->cur_job);
    // Setup needs no job, but the other modes dereference it to get the responses.
    if (mode != disto_setup && !job) return err_internal;
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const MESModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& z = *static_cast<MESInstance*>(ih);
            if (mode == disto_setup) {
                mes_disto_setup(m, z, circuit);
                continue;
            }
            const MesDisto& d = z.disto;
            const FetNodes n = z.nodes();
            const FetResponses r = fet_responses(mode, *job, n);
            // Each kernel describes a function of two variables, so the slots that belong to a
            // third stay 0. The channel puts vds where the charges have vgd, and must therefore be
            // paired with xz() below, the charges with xy().
            const Kernel16 channel = {{d.ids_x2, d.ids_z2, 0, d.ids_xz, 0, 0, d.ids_x3, d.ids_z3, 0,
                                       d.ids_x2z, 0, d.ids_xz2, 0, 0, 0, 0}};
            const Kernel16 qgs = {{d.qgs_x2, d.qgs_y2, 0, d.qgs_xy, 0, 0, d.qgs_x3, d.qgs_y3, 0,
                                   d.qgs_x2y, 0, d.qgs_xy2, 0, 0, 0, 0}};
            const Kernel16 qgd = {{d.qgd_x2, d.qgd_y2, 0, d.qgd_xy, 0, 0, d.qgd_x3, d.qgd_y3, 0,
                                   d.qgd_x2y, 0, d.qgd_xy2, 0, 0, 0, 0}};
            // A junction depends on its own voltage alone, so the member pointer picks x for the
            // gate-source and y for the gate-drain junction.
            auto one = [&](double c2, double c3, Complex FetValues::*u) {
                return disto_product1(mode, c2, c3, r.f1.*u, r.f2.*u, r.f11.*u, r.f12.*u);
            };
            auto two = [&](const Kernel16& k) {
                return disto_product3(mode, k, r.f1.xy(), r.f2.xy(), r.f11.xy(), r.f12.xy());
            };
            const double omega = circuit->omega;
            // Channel current flows between the internal drain and source; junction and charge
            // currents run from the gate to one of these nodes.
            disto_stamp(
                circuit, n.dp, n.sp,
                disto_product3(mode, channel, r.f1.xz(), r.f2.xz(), r.f11.xz(), r.f12.xz()));
            disto_stamp(circuit, n.g, n.sp, one(d.igs_2, d.igs_3, &FetValues::x));
            disto_stamp(circuit, n.g, n.dp, one(d.igd_2, d.igd_3, &FetValues::y));
            // The products of the charge kernels are charges, so charge_current turns them into
            // currents with omega. Channel and junction products are currents already.
            disto_stamp(circuit, n.g, n.sp, charge_current(omega, two(qgs)));
            disto_stamp(circuit, n.g, n.dp, charge_current(omega, two(qgd)));
        }
    }
    return err_none;
}

// The sizes must be of the same structs that the table's record_new entries create. They are
// variables because the table holds their addresses.
int instance_size = record_size<MESInstance>;
int model_size = record_size<MESModel>;

} // namespace

DeviceTable mes_table = {
    .name = "MES",
    .description = "GaAs MESFET model",
    .card = {.letter = "Z", .nodes = 3, .model = CardModelToken::always, .leading_param = "area"},
    .model_words = {"nmf", "pmf"},
    .element_prefix = "z",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = 1,
    .set_instance_param = mes_set_instance,
    .set_model_param = mes_set_model,
    .load = mes_load,
    .setup = mes_setup,
    .unsetup = unsetup_none,
    .pz_setup = mes_setup,
    .update_temperature = mes_temperature,
    .truncation_step = fet_truncation,
    .ac_load = Slots::ac_load,
    .destroy = model_list_free,
    .set_initial_conditions = Slots::initial_conditions,
    .ask_instance = mes_ask_instance,
    .ask_model = mes_ask_model,
    .pz_load = Slots::pz_load,
    .distortion = mes_distortion,
    .noise = fet_noise<MESModel, MESInstance>,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<MESInstance, InstanceHeader>,
    .model_new = record_new<MESModel, ModelHeader>,
};
