// The first short-channel MOSFET model: size-dependent process parameters, a threshold with
// drain-induced lowering, a mobility that varies with gate field, drain and body bias, velocity
// saturation, a subthreshold current, and charge-based gate, bulk and drain charges with a 40/60
// or 0/100 channel partition.
//
// The device equations are evaluated in derivative records: the load takes its conductances and
// its nine intrinsic capacitances from the first derivatives, the distortion setup its Taylor
// coefficients from the higher ones.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <complex>
#include <string>

#include "simulator/core/errors.h"
#include "simulator/core/integration.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/semiconductor/limiting.h"
#include "simulator/devices/semiconductor/mos_common.h"
#include "simulator/devices/semiconductor/semiconductor_devices.h"
#include "simulator/devices/semiconductor/semiconductor_disto.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

using mos::Taylor;

namespace {

using semiconductor::Complex;

constexpr double vt0 = 0.02586418638455146; // V, at the reference temperature

// Model parameters by id - 101.
enum B1Param : int {
    p_vfb, p_lvfb, p_wvfb, p_phi, p_lphi, p_wphi, p_k1, p_lk1, p_wk1, p_k2, p_lk2, p_wk2, p_eta,
    p_leta, p_weta, p_x2e, p_lx2e, p_wx2e, p_x3e, p_lx3e, p_wx3e, p_dl, p_dw, p_muz, p_x2mz,
    p_lx2mz, p_wx2mz, p_mus, p_lmus, p_wmus, p_x2ms, p_lx2ms, p_wx2ms, p_x3ms, p_lx3ms, p_wx3ms,
    p_u0, p_lu0, p_wu0, p_x2u0, p_lx2u0, p_wx2u0, p_u1, p_lu1, p_wu1, p_x2u1, p_lx2u1, p_wx2u1,
    p_x3u1, p_lx3u1, p_wx3u1, p_n0, p_ln0, p_wn0, p_nb, p_lnb, p_wnb, p_nd, p_lnd, p_wnd, p_tox,
    p_temp, p_vdd, p_cgso, p_cgdo, p_cgbo, p_xpart, p_rsh, p_js, p_pb, p_mj, p_pbsw, p_mjsw,
    p_cj, p_cjsw, p_wdf, p_dell, real_params
};
constexpr int id_nmos = 178, id_pmos = 179;

struct B1Model : ModelHeader {
    int type = 0;
    double v[real_params] = {};
    double cox = 0.0;
    std::bitset<real_params + 1> given; // the last bit for the type keywords

    double operator[](B1Param p) const { return v[p]; }
};

// State slots from the instance's first state index.
enum B1State : int {
    s_vbd, s_vbs, s_vgs, s_vds, s_cd, s_cbs, s_cbd, s_gm, s_gds, s_gmbs, s_gbd, s_gbs, s_qb,
    s_cqb, s_qg, s_cqg, s_qd, s_cqd, s_cggb, s_cgdb, s_cgsb, s_cbgb, s_cbdb, s_cbsb, s_capbd,
    s_capbs = 26, s_cdgb = 28, s_cddb, s_cdsb, s_qbs = 33, s_qbd, b1_states
};

// One three-variable branch of the distortion: first derivatives, then 16 coefficients.
struct Block {
    double first[3];
    double c[16];
};

struct B1Instance : InstanceHeader {
    int drain() const { return terminal[0]; }
    int gate() const { return terminal[1]; }
    int source() const { return terminal[2]; }
    int bulk() const { return terminal[3]; }

    int drain_prime = 0, source_prime = 0;
    double l = 0.0, w = 0.0, ad = 0.0, as = 0.0, nrd = 0.0, nrs = 0.0, pd = 0.0, ps = 0.0;
    double source_conductance = 0.0, drain_conductance = 0.0;
    double ic_vbs = 0.0, ic_vds = 0.0, ic_vgs = 0.0;
    double von = 0.0, vdsat = 0.0;
    int off = 0;
    int mode = 1;
    double vfb = 0.0, phi = 0.0, k1 = 0.0, k2 = 0.0, eta = 0.0, x2e = 0.0, x3e = 0.0;
    double beta_zero = 0.0, beta_zero_b = 0.0, beta_vdd = 0.0, beta_vdd_b = 0.0;
    double beta_vdd_d = 0.0;
    double ugs = 0.0, ugs_b = 0.0, uds = 0.0, uds_b = 0.0, uds_d = 0.0;
    double n0 = 0.0, nb = 0.0, nd = 0.0;
    double gd_overlap_cap = 0.0, gs_overlap_cap = 0.0, gb_overlap_cap = 0.0;
    double vt0 = 0.0;
    std::bitset<13> given; // by instance id - 1
    double* element[mos::mos_elements] = {};
    Block qg{}, qb{}, qd{}, ids{};
    double gbs = 0.0, ibs_2 = 0.0, ibs_3 = 0.0, gbd = 0.0, ibd_2 = 0.0, ibd_3 = 0.0;
};

int terminal_count = 4;
const char* terminal_names[] = {"Drain", "Gate", "Source", "Bulk"};

ParamEntry instance_params[] = {
    {"l", 2, 0x3004, nullptr},   {"w", 1, 0x3004, nullptr},   {"ad", 4, 0x3004, nullptr},
    {"as", 3, 0x3004, nullptr},  {"pd", 6, 0x3004, nullptr},  {"ps", 5, 0x3004, nullptr},
    {"nrd", 8, 0x3004, nullptr}, {"nrs", 7, 0x3004, nullptr}, {"off", 9, 0x3001, nullptr},
    {"vds", 11, 0x3004, nullptr}, {"vgs", 12, 0x3004, nullptr}, {"vbs", 10, 0x3004, nullptr},
    {"ic", 13, 0xa004, nullptr},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

const char* const model_keywords[real_params] = {
    "vfb",  "lvfb",  "wvfb",  "phi",  "lphi",  "wphi",  "k1",   "lk1",  "wk1",  "k2",
    "lk2",  "wk2",   "eta",   "leta", "weta",  "x2e",   "lx2e", "wx2e", "x3e",  "lx3e",
    "wx3e", "dl",    "dw",    "muz",  "x2mz",  "lx2mz", "wx2mz", "mus", "lmus", "wmus",
    "x2ms", "lx2ms", "wx2ms", "x3ms", "lx3ms", "wx3ms", "u0",   "lu0",  "wu0",  "x2u0",
    "lx2u0", "wx2u0", "u1",   "lu1",  "wu1",   "x2u1",  "lx2u1", "wx2u1", "x3u1", "lx3u1",
    "wx3u1", "n0",   "ln0",   "wn0",  "nb",    "lnb",   "wnb",  "nd",   "lnd",  "wnd",
    "tox",  "temp",  "vdd",   "cgso", "cgdo",  "cgbo",  "xpart", "rsh", "js",   "pb",
    "mj",   "pbsw",  "mjsw",  "cj",   "cjsw",  "wdf",   "dell"};

ParamEntry model_params[real_params + 2];

int fill_model_rows() {
    for (int i = 0; i < real_params; i++) {
        const bool capacitance = i == p_cgso || i == p_cgdo || i == p_cgbo || i == p_mj ||
                                 i == p_pbsw || i == p_mjsw || i == p_cj || i == p_cjsw;
        model_params[i] = {model_keywords[i], 101 + i, capacitance ? 0x43004 : 0x3004, nullptr};
    }
    model_params[real_params] = {"nmos", id_nmos, 0x2001, nullptr};
    model_params[real_params + 1] = {"pmos", id_pmos, 0x2001, nullptr};
    return real_params + 2;
}
int model_param_count = fill_model_rows();

// ---- Parameters -------------------------------------------------------------------------------

double* instance_field(B1Instance& d, int id) {
    switch (id) {
    case 1: return &d.w;
    case 2: return &d.l;
    case 3: return &d.as;
    case 4: return &d.ad;
    case 5: return &d.ps;
    case 6: return &d.pd;
    case 7: return &d.nrs;
    case 8: return &d.nrd;
    case 10: return &d.ic_vbs;
    case 11: return &d.ic_vds;
    case 12: return &d.ic_vgs;
    default: return nullptr;
    }
}

int set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& d = *static_cast<B1Instance*>(header);
    if (id == 13) {
        if (!(value->type & param_vector)) return err_bad_param;
        const int count = value->vector.count;
        if (count < 1 || count > 3) return err_bad_param;
        const double* v = value->vector.reals;
        d.ic_vds = v[0];
        d.given.set(10);
        if (count >= 2) {
            d.ic_vgs = v[1];
            d.given.set(11);
        }
        if (count == 3) {
            d.ic_vbs = v[2];
            d.given.set(9);
        }
        return err_none;
    }
    if (semiconductor::is_text(value)) return err_param_value;
    if (id == 9) {
        d.off = semiconductor::integer_value(value);
        return err_none;
    }
    double* field = instance_field(d, id);
    if (!field) return err_bad_param;
    *field = value->real;
    d.given.set(static_cast<size_t>(id - 1));
    return err_none;
}

int set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<B1Model*>(header);
    if (semiconductor::is_text(value)) return err_param_value;
    if (id == id_nmos || id == id_pmos) {
        if (semiconductor::integer_value(value)) {
            m.type = id == id_nmos ? 1 : -1;
            m.given.set(real_params);
        }
        return err_none;
    }
    if (id < 101 || id >= 101 + real_params) return err_bad_param;
    m.v[id - 101] = value->real;
    m.given.set(static_cast<size_t>(id - 101));
    return err_none;
}

int ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    const auto& m = *static_cast<const B1Model*>(header);
    if (id < 101 || id >= 101 + real_params) return err_bad_param;
    value->real = m.v[id - 101];
    return err_none;
}

int ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                 ParamValue*) {
    auto& d = *static_cast<B1Instance*>(header);
    auto state = [&](int slot) { return semiconductor::state0(circuit, d.state + slot); };
    if (id == 9) {
        value->real = d.off ? 1.0 : 0.0;
        return err_none;
    }
    if (double* field = instance_field(d, id)) {
        value->real = *field;
        return err_none;
    }
    const int nodes[] = {d.drain(), d.gate(), d.source(), d.bulk(), d.drain_prime,
                         d.source_prime};
    if (id >= 201 && id <= 206) {
        value->integer = nodes[id - 201];
        return err_none;
    }
    int slot = -1;
    if (id >= 207 && id <= 228) slot = id - 207;
    if (id >= 231 && id <= 237) slot = id - 231 + 24;
    if (id == 238) slot = 31;
    if (id == 239 || id == 240) slot = id - 239 + 33;
    if (slot >= 0) {
        value->real = state(slot);
        return err_none;
    }
    if (id == 241 || id == 242) {
        value->real = id == 241 ? d.source_conductance : d.drain_conductance;
        return err_none;
    }
    return err_bad_param;
}

// ---- Setup and size-dependent parameters ------------------------------------------------------

int setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* state_count) {
    using mos::MosElement;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<B1Model*>(header);
        for (int i = 0; i < real_params; i++)
            if (!m.given[static_cast<size_t>(i)]) m.v[i] = 0.0;
        if (!m.given[real_params]) m.type = 1;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<B1Instance*>(ih);
            d.state = *state_count;
            *state_count += b1_states;
            auto fallback = [&](int id, double& field, double value) {
                if (!d.given[static_cast<size_t>(id - 1)]) field = value;
            };
            fallback(2, d.l, 5e-6);
            fallback(1, d.w, 5e-6);
            fallback(8, d.nrd, 1.0);
            fallback(7, d.nrs, 1.0);
            fallback(4, d.ad, 0.0);
            fallback(3, d.as, 0.0);
            fallback(6, d.pd, 0.0);
            fallback(5, d.ps, 0.0);
            fallback(10, d.ic_vbs, 0.0);
            fallback(11, d.ic_vds, 0.0);
            fallback(12, d.ic_vgs, 0.0);
            // An internal node, once made, is kept by later setups.
            if (int error = semiconductor::prime_node(circuit, d.name, "drain", d.drain(),
                                                      m[p_rsh] != 0.0 && d.nrd != 0.0,
                                                      d.drain_prime))
                return error;
            if (int error = semiconductor::prime_node(circuit, d.name, "source", d.source(),
                                                      m[p_rsh] != 0.0 && d.nrs != 0.0,
                                                      d.source_prime))
                return error;
            const int D = d.drain(), G = d.gate(), S = d.source(), B = d.bulk();
            const int DP = d.drain_prime, SP = d.source_prime;
            const int rows[mos::mos_elements][2] = {
                {D, D},  {G, G},  {S, S},   {B, B},  {DP, DP}, {SP, SP}, {D, DP}, {G, B},
                {G, DP}, {G, SP}, {S, SP},  {B, DP}, {B, SP},  {DP, SP}, {DP, D}, {B, G},
                {DP, G}, {SP, G}, {SP, S},  {DP, B}, {SP, B},  {SP, DP}};
            for (int e = 0; e < mos::mos_elements; e++)
                if (int error = semiconductor::matrix_element(matrix, rows[e][0], rows[e][1],
                                                              d.element[e]))
                    return error;
        }
    }
    return err_none;
}

int temperature(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<B1Model*>(header);
        m.v[p_pb] = std::max(m.v[p_pb], 0.1);
        m.v[p_pbsw] = std::max(m.v[p_pbsw], 0.1);
        m.cox = 3.453e-13 / (m[p_tox] * 1e-4);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<B1Instance*>(ih);
            const double leff = d.l - m[p_dl] * 1e-6;
            const double weff = d.w - m[p_dw] * 1e-6;
            if (leff <= 0.0 || weff <= 0.0) {
                // The report takes one name: the instance goes into the text, the model fills
                // the remaining "%s".
                const std::string text = std::string("B1: mosfet ") + (d.name ? d.name : "") +
                                         ", model %s: Effective channel " +
                                         (leff <= 0.0 ? "length" : "width") + " <=0";
                semiconductor::report(severity_fatal, text.c_str(), m.name);
                return err_bad_param;
            }
            d.gd_overlap_cap = weff * m[p_cgdo];
            d.gs_overlap_cap = weff * m[p_cgso];
            d.gb_overlap_cap = d.l * m[p_cgbo];
            const double drain_r = d.nrd * m[p_rsh], source_r = d.nrs * m[p_rsh];
            d.drain_conductance = drain_r != 0.0 ? 1.0 / drain_r : 0.0;
            d.source_conductance = source_r != 0.0 ? 1.0 / source_r : 0.0;
            const double Leff = 1e6 * leff, Weff = 1e6 * weff;
            auto sized = [&](B1Param p) { return m.v[p] + m.v[p + 1] / Leff + m.v[p + 2] / Weff; };
            d.vfb = sized(p_vfb);
            d.phi = std::max(sized(p_phi), 0.1);
            d.k1 = std::max(sized(p_k1), 0.0);
            d.k2 = std::max(sized(p_k2), 0.0);
            d.eta = sized(p_eta);
            d.x2e = sized(p_x2e);
            d.x3e = sized(p_x3e);
            d.beta_zero = m[p_muz];
            d.beta_zero_b = sized(p_x2mz);
            d.beta_vdd = sized(p_mus);
            d.beta_vdd_b = sized(p_x2ms);
            d.beta_vdd_d = sized(p_x3ms);
            d.ugs = sized(p_u0);
            d.ugs_b = sized(p_x2u0);
            d.uds = sized(p_u1);
            d.uds_b = sized(p_x2u1);
            d.uds_d = sized(p_x3u1);
            d.n0 = sized(p_n0);
            d.nb = sized(p_nb);
            d.nd = sized(p_nd);
            d.vt0 = d.vfb + d.phi + d.k1 * std::sqrt(d.phi) - d.k2 * d.phi;
            d.von = d.vt0;
            const double cwl = m.cox * Weff / Leff;
            d.beta_zero *= cwl;
            d.beta_zero_b *= cwl;
            d.beta_vdd *= cwl;
            d.beta_vdd_b *= cwl;
            d.beta_vdd_d = std::max(cwl * d.beta_vdd_d, 0.0);
        }
    }
    return err_none;
}

int initial_conditions(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& d = *static_cast<B1Instance*>(ih);
            auto v = [&](int n) { return circuit->rhs[static_cast<size_t>(n)]; };
            if (!d.given[9]) d.ic_vbs = v(d.bulk()) - v(d.source());
            if (!d.given[10]) d.ic_vds = v(d.drain()) - v(d.source());
            if (!d.given[11]) d.ic_vgs = v(d.gate()) - v(d.source());
        }
    }
    return err_none;
}

// ---- Evaluation -------------------------------------------------------------------------------

Taylor at_least(const Taylor& a, double floor) {
    return a.value() < floor ? Taylor(floor) : a;
}

struct Evaluation {
    Taylor cdrain, qg, qb, qd;
    double von = 0.0, vdsat = 0.0;
};

// The channel current and the three intrinsic charges at vds >= 0; the voltages are records
// in whatever variables the caller seeded.
Evaluation evaluate(const B1Model& m, const B1Instance& d, const Taylor& vgs, const Taylor& vbs,
                    const Taylor& vds, bool charges, bool subthreshold_window) {
    Evaluation e;
    const double vdd = m[p_vdd];
    Taylor ugs = d.ugs + d.ugs_b * vbs;
    if (ugs.value() <= 0.0) ugs = 0.0;
    Taylor uds = d.uds + d.uds_b * vbs + d.uds_d * (vds - vdd);
    uds = uds.value() > 0.0 ? uds / (1e6 * d.l - m[p_dl]) : Taylor(0.0);
    Taylor eta = d.eta + d.x2e * vbs + d.x3e * (vds - vdd);
    if (eta.value() <= 0.0) eta = 0.0;
    if (eta.value() > 1.0) eta = 1.0;

    const Taylor vpb = vbs.value() < 0.0 ? d.phi - vbs : Taylor(d.phi);
    const Taylor sqrt_vpb = sqrt(vpb);
    const Taylor von = d.vfb + d.phi + d.k1 * sqrt_vpb - d.k2 * vpb - eta * vds;
    e.von = von.value();
    const Taylor vgs_vth = vgs - von;
    const Taylor g = 1.0 - 1.0 / (0.8364 * vpb + 1.744);
    const Taylor a = at_least(1.0 + 0.5 * g * d.k1 / sqrt_vpb, 1.0);
    const Taylor arg = at_least(1.0 + ugs * vgs_vth, 1.0);

    Taylor idrain = 0.0;
    if (vgs_vth.value() >= 0.0) {
        const Taylor beta0 = d.beta_zero + d.beta_zero_b * vbs;
        const Taylor beta_vdd = d.beta_vdd + d.beta_vdd_b * vbs;
        const double slope = std::max(d.beta_vdd_d, 0.0);
        Taylor beta;
        if (vds.value() <= vdd) {
            const Taylor c1 = (slope * vdd + beta0 - beta_vdd) / (vdd * vdd);
            const Taylor c2 = 2.0 * (beta_vdd - beta0) / vdd - slope;
            beta = c1 * vds * vds + c2 * vds + beta0;
        } else {
            beta = beta_vdd + slope * (vds - vdd);
        }
        beta = beta / arg;
        const Taylor vc = at_least(uds * vgs_vth / a, 0.0);
        const Taylor term1 = sqrt(1.0 + 2.0 * vc);
        const Taylor k = 0.5 * (1.0 + vc + term1);
        const Taylor vdsat = at_least(vgs_vth / (a * sqrt(k)), 0.0);
        e.vdsat = vdsat.value();
        if (vds.value() >= vdsat.value()) {
            const Taylor args1 = vgs_vth / (a * k);
            idrain = 0.5 * beta * args1 * vgs_vth;
        } else {
            const Taylor args1 = at_least(1.0 + uds * vds, 1.0);
            idrain = beta * (vgs_vth - 0.5 * a * vds) * vds / args1;
        }
    }
    const double window = d.n0 * vt0;
    if (d.n0 < 200.0 && (!subthreshold_window || (vgs_vth.value() >= -40.0 * window &&
                                                  vgs_vth.value() <= 20.0 * window))) {
        const Taylor n = at_least(d.n0 + d.nb * vbs + d.nd * vds, 0.5);
        const Taylor wds = 1.0 - exp(-vds / vt0);
        const Taylor wgs = exp(vgs_vth / (n * vt0));
        const double warg2 = 6.04965 * vt0 * vt0 * d.beta_zero;
        const double ilimit = 4.5 * vt0 * vt0 * d.beta_zero;
        const Taylor iexp = warg2 * wgs * wds;
        // A limit of 0 (no beta_zero) or a vanishing exponential adds nothing; an overflowing
        // one adds the limit.
        if (!std::isfinite(iexp.value()))
            idrain = idrain + ilimit;
        else if (ilimit + iexp.value() != 0.0)
            idrain = idrain + ilimit * iexp / (ilimit + iexp);
    }
    e.cdrain = idrain.value() < 0.0 ? Taylor(0.0) : idrain;
    if (!charges) return e;

    const double wlcox = (d.l - m[p_dl] * 1e-6) * (d.w - m[p_dw] * 1e-6) * m.cox * 1e4;
    const double phi = std::max(d.phi, 0.1);
    const Taylor vth0 = d.vfb + phi + d.k1 * sqrt_vpb;
    const Taylor vgst = vgs - vth0;
    const Taylor arg1 = a * vds;
    const Taylor arg2 = vgst - 0.5 * arg1;
    const Taylor arg3 = vds - arg1;
    const Taylor arg5 = arg1 * arg1;
    const bool clamped = arg2.value() <= 1e-8;
    const Taylor ent = clamped ? Taylor(1e-8) : arg2;
    const Taylor vcom = vgst * vgst / 6.0 - 0.125 * arg1 * vgst + 0.025 * arg5;
    const double pinchoff = std::max(vgst.value() / a.value(), 0.0);
    const Taylor vgb_vfb = vgs - vbs - d.vfb;
    const bool zero_hundred = m[p_xpart] >= 1.0;
    if (vgb_vfb.value() < 0.0) {
        e.qg = wlcox * vgb_vfb;
        e.qb = -e.qg;
        e.qd = 0.0;
    } else if (vgs.value() < vth0.value()) {
        // With no body factor the depletion charge vanishes.
        e.qg = d.k1 == 0.0 ? Taylor(0.0)
                           : 0.5 * wlcox * d.k1 * d.k1 *
                                 (sqrt(1.0 + 4.0 * vgb_vfb / (d.k1 * d.k1)) - 1.0);
        e.qb = -e.qg;
        e.qd = 0.0;
    } else if (vds.value() < pinchoff) {
        const Taylor argl5 = clamped ? Taylor(2.0) : arg1 / ent;
        const Taylor argl7 = argl5 / 12.0;
        e.qg = wlcox * (vgs - d.vfb - phi - 0.5 * vds + vds * argl7);
        e.qb = wlcox * (-vth0 + d.vfb + phi + 0.5 * arg3 - arg3 * argl7);
        if (zero_hundred) {
            e.qd = -wlcox * (0.5 * vgst - 0.75 * arg1 + 0.125 * arg1 * argl5);
        } else {
            const Taylor argl6 = clamped ? Taylor(4.0 / 15.0) : vcom / (ent * ent);
            e.qd = -wlcox * (0.5 * (vgst - arg1) + arg1 * argl6);
        }
    } else {
        const Taylor args1 = 1.0 / (3.0 * a);
        e.qg = wlcox * (vgs - d.vfb - phi - vgst * args1);
        e.qb = wlcox * (d.vfb + phi - vth0 + (1.0 - a) * vgst * args1);
        e.qd = zero_hundred ? Taylor(0.0) : -(4.0 / 15.0) * wlcox * vgst;
    }
    return e;
}

// Capacitances of a charge against gate, drain and source, bulk held, from its derivatives in
// (vgs, vbs, vds).
struct Caps {
    double g, d, s;
};
Caps caps_of(const Taylor& q) {
    return {q.d.dp, q.d.dr, -(q.d.dp + q.d.dq + q.d.dr)};
}

// The depletion charge of one junction with bottom and sidewall parts; a forward bias takes the
// quadratic continuation.
Taylor junction_charge(const Taylor& v, double czb, double czbsw, double pb, double pbsw,
                       double mj, double mjsw, double& cap) {
    Taylor q;
    if (v.value() >= 0.0) {
        q = v * (czb + czbsw) + v * v * (czb * mj * 0.5 / pb + czbsw * mjsw * 0.5 / pbsw);
        cap = czb + czbsw + v.value() * (czb * mj / pb + czbsw * mjsw / pbsw);
    } else {
        const Taylor arg = 1.0 - v / pb, argsw = 1.0 - v / pbsw;
        const Taylor sarg = pow(arg, -mj), sargsw = pow(argsw, -mjsw);
        q = pb * czb * (1.0 - arg * sarg) / (1.0 - mj) +
            pbsw * czbsw * (1.0 - argsw * sargsw) / (1.0 - mjsw);
        cap = czb * sarg.value() + czbsw * sargsw.value();
    }
    return q;
}

bool charges_needed(int mode) {
    return (mode & (mode_tran | mode_ac)) || (mode & init_small_signal) ||
           ((mode & mode_tranop) && (mode & mode_uic));
}

// ---- Load -------------------------------------------------------------------------------------

int load(ModelHeader* models, CircuitRecord* circuit) {
    using namespace mos;
    const int cmode = circuit->mode;
    const double gmin = circuit->gmin;
    double* s0 = circuit->states[0].data();
    double* s1 = circuit->states[1].data();
    const double* x = circuit->rhs_old.data();
    double* rhs = circuit->rhs.data();
    const bool charges = charges_needed(cmode);
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const B1Model*>(header);
        const double t = m.type;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<B1Instance*>(ih);
            double* st = s0 + d.state;
            double* prev = s1 + d.state;
            const double drain_sat = std::max(d.ad * m[p_js], 1e-15);
            const double source_sat = std::max(d.as * m[p_js], 1e-15);
            const double GS = m[p_cgso] * d.w, GD = m[p_cgdo] * d.w;
            const double GB = m[p_cgbo] * (d.l - m[p_dl] * 1e-6);
            const double von_prev = t * d.von;
            int check = 1;

            double vbs, vgs, vds;
            if (cmode & init_small_signal) {
                vbs = st[s_vbs];
                vgs = st[s_vgs];
                vds = st[s_vds];
            } else if (cmode & init_tran) {
                vbs = prev[s_vbs];
                vgs = prev[s_vgs];
                vds = prev[s_vds];
            } else if ((cmode & init_junction) && !d.off) {
                vds = t * d.ic_vds;
                vgs = t * d.ic_vgs;
                vbs = t * d.ic_vbs;
                if (vds == 0.0 && vgs == 0.0 && vbs == 0.0 &&
                    ((cmode & (mode_tran | mode_ac | mode_dcop | mode_dc_sweep)) ||
                     !(cmode & mode_uic))) {
                    vbs = -1.0;
                    vgs = t * d.vt0;
                    vds = 0.0;
                }
            } else if ((cmode & (init_junction | init_fix)) && d.off) {
                vbs = vgs = vds = 0.0;
            } else {
                vbs = t * (x[d.bulk()] - x[d.source_prime]);
                vgs = t * (x[d.gate()] - x[d.source_prime]);
                vds = t * (x[d.drain_prime] - x[d.source_prime]);
                double vgd = vgs - vds;
                const double vgdo = st[s_vgs] - st[s_vds];
                if (st[s_vds] >= 0.0) {
                    vgs = limit_fet_gate(vgs, st[s_vgs], von_prev);
                    vds = limit_vds(vgs - vgd, st[s_vds]);
                } else {
                    vgd = limit_fet_gate(vgd, vgdo, von_prev);
                    vds = -limit_vds(-(vgs - vgd), -st[s_vds]);
                    vgs = vgd + vds;
                }
                if (vds >= 0.0) {
                    const double vcrit = vt0 * std::log(vt0 / (const_root2 * source_sat));
                    vbs = limit_junction_voltage(vbs, st[s_vbs], vt0, vcrit, &check);
                } else {
                    const double vcrit = vt0 * std::log(vt0 / (const_root2 * drain_sat));
                    vbs = limit_junction_voltage(vbs - vds, st[s_vbd], vt0, vcrit, &check) + vds;
                }
            }
            const double vbd = vbs - vds, vgd = vgs - vds, vgb = vgs - vbs;

            auto junction = [&](double v, double sat, double& g, double& i) {
                if (v > 0.0) {
                    const double e = std::exp(v / vt0);
                    g = sat * e / vt0 + gmin;
                    i = sat * (e - 1.0) + gmin * v;
                } else {
                    g = sat / vt0 + gmin;
                    i = g * v;
                }
            };
            double gbs, cbs, gbd, cbd;
            junction(vbs, source_sat, gbs, cbs);
            junction(vbd, drain_sat, gbd, cbd);

            d.mode = vds >= 0.0 ? 1 : -1;
            const bool normal = d.mode == 1;
            const Evaluation e =
                normal ? evaluate(m, d, Taylor::variable(0, vgs), Taylor::variable(1, vbs),
                                  Taylor::variable(2, vds), charges, false)
                       : evaluate(m, d, Taylor::variable(0, vgd), Taylor::variable(1, vbd),
                                  Taylor::variable(2, -vds), charges, false);
            const double cdrain = e.cdrain.value();
            const double gm = std::max(e.cdrain.d.dp, 0.0);
            const double gmbs = std::max(e.cdrain.d.dq, 0.0);
            const double gds = std::max(e.cdrain.d.dr, 0.0);
            d.von = t * e.von;
            d.vdsat = t * e.vdsat;
            const double cd = d.mode * cdrain - cbd;

            // Intrinsic capacitances in the external orientation: the evaluation's drain is the
            // source in inverse mode.
            Caps cg = caps_of(e.qg), cb = caps_of(e.qb), cx = caps_of(e.qd);
            if (!normal) {
                std::swap(cg.d, cg.s);
                std::swap(cb.d, cb.s);
                std::swap(cx.d, cx.s);
            }
            double capbs = 0.0, capbd = 0.0;
            if (charges) {
                const double czbd = m[p_cj] * d.ad, czbs = m[p_cj] * d.as;
                const double czbdsw = m[p_cjsw] * d.pd, czbssw = m[p_cjsw] * d.ps;
                st[s_qbs] = junction_charge(vbs, czbs, czbssw, m[p_pb], m[p_pbsw], m[p_mj],
                                            m[p_mjsw], capbs)
                                .value();
                st[s_qbd] = junction_charge(vbd, czbd, czbdsw, m[p_pb], m[p_pbsw], m[p_mj],
                                            m[p_mjsw], capbd)
                                .value();
            }
            if (check && (!d.off || !(cmode & init_fix))) {
                circuit->noncon++;
                circuit->trouble_instance = &d;
            }
            // The drain capacitances follow from charge conservation in inverse mode.
            const Caps cdr = normal ? cx
                                    : Caps{-(cg.g + cb.g + cx.g), -(cg.d + cb.d + cx.d),
                                           -(cg.s + cb.s + cx.s)};
            st[s_vbs] = vbs;
            st[s_vbd] = vbd;
            st[s_vgs] = vgs;
            st[s_vds] = vds;
            st[s_cd] = cd;
            st[s_cbs] = cbs;
            st[s_cbd] = cbd;
            st[s_gm] = gm;
            st[s_gds] = gds;
            st[s_gmbs] = gmbs;
            st[s_gbd] = gbd;
            st[s_gbs] = gbs;
            auto store_caps = [&] {
                st[s_cggb] = cg.g;
                st[s_cgdb] = cg.d;
                st[s_cgsb] = cg.s;
                st[s_cbgb] = cb.g;
                st[s_cbdb] = cb.d;
                st[s_cbsb] = cb.s;
                st[s_cdgb] = cdr.g;
                st[s_cddb] = cdr.d;
                st[s_cdsb] = cdr.s;
                st[s_capbs] = capbs;
                st[s_capbd] = capbd;
            };
            store_caps();

            double gcggb = 0, gcgdb = 0, gcgsb = 0, gcbgb = 0, gcbdb = 0, gcbsb = 0;
            double gcdgb = 0, gcddb = 0, gcdsb = 0, gcsgb = 0, gcsdb = 0, gcssb = 0;
            double ceqqg = 0, ceqqb = 0, ceqqd = 0;
            if (charges) {
                const double ag0 = circuit->ag[0];
                gcggb = (cg.g + GD + GS + GB) * ag0;
                gcgdb = (cg.d - GD) * ag0;
                gcgsb = (cg.s - GS) * ag0;
                gcbgb = (cb.g - GB) * ag0;
                gcbdb = (cb.d - capbd) * ag0;
                gcbsb = (cb.s - capbs) * ag0;
                if (normal) {
                    gcdgb = (cx.g - GD) * ag0;
                    gcddb = (cx.d + capbd + GD) * ag0;
                    gcdsb = cx.s * ag0;
                    gcsgb = -(cg.g + cb.g + cx.g + GS) * ag0;
                    gcsdb = -(cg.d + cb.d + cx.d) * ag0;
                    gcssb = (capbs + GS - (cg.s + cb.s + cx.s)) * ag0;
                } else {
                    gcsgb = (cx.g - GS) * ag0;
                    gcssb = (cx.s + capbs + GS) * ag0;
                    gcsdb = cx.d * ag0;
                    gcdgb = -(cg.g + cb.g + cx.g + GD) * ag0;
                    gcdsb = -(cg.s + cb.s + cx.s) * ag0;
                    gcddb = (capbd + GD - (cg.d + cb.d + cx.d)) * ag0;
                }
                const double qgate = e.qg.value() + GD * vgd + GS * vgs + GB * vgb;
                const double qbulk = e.qb.value() - GB * vgb;
                const double qdrn = normal ? e.qd.value() - GD * vgd
                                           : -(qgate + qbulk + e.qd.value() - GS * vgs);
                st[s_qg] = qgate;
                st[s_qd] = qdrn - st[s_qbd];
                st[s_qb] = qbulk + st[s_qbd] + st[s_qbs];
                const bool companion =
                    !((cmode & mode_tranop) && (cmode & mode_uic) && !(cmode & (mode_tran | mode_ac)));
                if (cmode & init_small_signal) continue;
                if (companion) {
                    if (cmode & init_tran) {
                        prev[s_qb] = st[s_qb];
                        prev[s_qg] = st[s_qg];
                        prev[s_qd] = st[s_qd];
                    }
                    double geq = 0.0, ceq = 0.0;
                    for (int slot : {s_qb, s_qg, s_qd})
                        if (int error = integrate_state(circuit, &geq, &ceq, 0.0, d.state + slot))
                            return error;
                    ceqqg = st[s_cqg] - gcggb * vgb + gcgdb * vbd + gcgsb * vbs;
                    ceqqb = st[s_cqb] - gcbgb * vgb + gcbdb * vbd + gcbsb * vbs;
                    ceqqd = st[s_cqd] - gcdgb * vgb + gcddb * vbd + gcdsb * vbs;
                    if (cmode & init_tran) {
                        prev[s_cqb] = st[s_cqb];
                        prev[s_cqg] = st[s_cqg];
                        prev[s_cqd] = st[s_cqd];
                    }
                } else {
                    gcggb = gcgdb = gcgsb = gcbgb = gcbdb = gcbsb = 0.0;
                    gcdgb = gcddb = gcdsb = gcsgb = gcsdb = gcssb = 0.0;
                }
            }

            // The junction currents already hold their gmin share: the companion current takes
            // the whole conductance out, so gmin is counted once.
            const double ceqbs = t * (cbs - gbs * vbs);
            const double ceqbd = t * (cbd - gbd * vbd);
            const double xnrm = normal ? 1.0 : 0.0, xrev = normal ? 0.0 : 1.0;
            const double cdreq = normal ? t * (cdrain - gds * vds - gm * vgs - gmbs * vbs)
                                        : -t * (cdrain + gds * vds - gm * vgd - gmbs * vbd);
            rhs[d.gate()] -= t * ceqqg;
            rhs[d.bulk()] -= ceqbs + ceqbd + t * ceqqb;
            rhs[d.drain_prime] += ceqbd - cdreq - t * ceqqd;
            rhs[d.source_prime] += cdreq + ceqbs + t * ceqqg + t * ceqqb + t * ceqqd;

            double** el = d.element;
            const double gdpr = d.drain_conductance, gspr = d.source_conductance;
            const double sign = xnrm - xrev;
            *el[e_dd] += gdpr;
            *el[e_gg] += gcggb;
            *el[e_ss] += gspr;
            *el[e_bb] += gbd + gbs - gcbgb - gcbdb - gcbsb;
            *el[e_dpdp] += gdpr + gds + gbd + xrev * (gm + gmbs) + gcddb;
            *el[e_spsp] += gspr + gds + gbs + xnrm * (gm + gmbs) + gcssb;
            *el[e_ddp] -= gdpr;
            *el[e_gb] -= gcggb + gcgdb + gcgsb;
            *el[e_gdp] += gcgdb;
            *el[e_gsp] += gcgsb;
            *el[e_ssp] -= gspr;
            *el[e_bg] += gcbgb;
            *el[e_bdp] += gcbdb - gbd;
            *el[e_bsp] += gcbsb - gbs;
            *el[e_dpd] -= gdpr;
            *el[e_dpg] += sign * gm + gcdgb;
            *el[e_dpb] += -gbd + sign * gmbs - gcdgb - gcddb - gcdsb;
            *el[e_dpsp] += -gds - xnrm * (gm + gmbs) + gcdsb;
            *el[e_spg] += -sign * gm + gcsgb;
            *el[e_sps] -= gspr;
            *el[e_spb] += -gbs - sign * gmbs - gcsgb - gcsdb - gcssb;
            *el[e_spdp] += -gds - xrev * (gm + gmbs) + gcsdb;
        }
    }
    return err_none;
}

// Conductances into the real parts, capacitances times s = (s_re, s_im) into both parts.
void small_signal(ModelHeader* models, CircuitRecord* circuit, double s_re, double s_im) {
    using namespace mos;
    for (ModelHeader* header = models; header; header = header->next) {
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& d = *static_cast<B1Instance*>(ih);
            auto st = [&](int slot) { return semiconductor::state0(circuit, d.state + slot); };
            const double normal = d.mode >= 0 ? 1.0 : 0.0, rev = 1.0 - normal;
            const double GD = d.gd_overlap_cap, GS = d.gs_overlap_cap, GB = d.gb_overlap_cap;
            const double capbd = st(s_capbd), capbs = st(s_capbs);
            const double cggb = st(s_cggb), cgdb = st(s_cgdb), cgsb = st(s_cgsb);
            const double cbgb = st(s_cbgb), cbdb = st(s_cbdb), cbsb = st(s_cbsb);
            const double cdgb = st(s_cdgb), cddb = st(s_cddb), cdsb = st(s_cdsb);
            const double xcdgb = cdgb - GD, xcddb = cddb + capbd + GD, xcdsb = cdsb;
            const double xcsgb = -(cggb + cbgb + cdgb + GS);
            const double xcsdb = -(cgdb + cbdb + cddb);
            const double xcssb = capbs + GS - (cgsb + cbsb + cdsb);
            const double xcggb = cggb + GD + GS + GB, xcgdb = cgdb - GD, xcgsb = cgsb - GS;
            const double xcbgb = cbgb - GB, xcbdb = cbdb - capbd, xcbsb = cbsb - capbs;
            double** e = d.element;
            auto cap = [&](MosElement el, double c) {
                e[el][0] += c * s_re;
                e[el][1] += c * s_im;
            };
            cap(e_gg, xcggb);
            cap(e_bb, -(xcbgb + xcbdb + xcbsb));
            cap(e_dpdp, xcddb);
            cap(e_spsp, xcssb);
            cap(e_gb, -(xcggb + xcgdb + xcgsb));
            cap(e_gdp, xcgdb);
            cap(e_gsp, xcgsb);
            cap(e_bg, xcbgb);
            cap(e_bdp, xcbdb);
            cap(e_bsp, xcbsb);
            cap(e_dpg, xcdgb);
            cap(e_dpb, -(xcdgb + xcddb + xcdsb));
            cap(e_dpsp, xcdsb);
            cap(e_spg, xcsgb);
            cap(e_spb, -(xcsgb + xcsdb + xcssb));
            cap(e_spdp, xcsdb);

            const double gdpr = d.drain_conductance, gspr = d.source_conductance;
            const double gm = st(s_gm), gds = st(s_gds), gmbs = st(s_gmbs);
            const double gbd = st(s_gbd), gbs = st(s_gbs);
            const double sign = normal - rev;
            e[e_dd][0] += gdpr;
            e[e_ss][0] += gspr;
            e[e_bb][0] += gbd + gbs;
            e[e_dpdp][0] += gdpr + gds + gbd + rev * (gm + gmbs);
            e[e_spsp][0] += gspr + gds + gbs + normal * (gm + gmbs);
            e[e_ddp][0] -= gdpr;
            e[e_ssp][0] -= gspr;
            e[e_bdp][0] -= gbd;
            e[e_bsp][0] -= gbs;
            e[e_dpd][0] -= gdpr;
            e[e_dpg][0] += sign * gm;
            e[e_dpb][0] += -gbd + sign * gmbs;
            e[e_dpsp][0] -= gds + normal * (gm + gmbs);
            e[e_spg][0] -= sign * gm;
            e[e_sps][0] -= gspr;
            e[e_spb][0] -= gbs + sign * gmbs;
            e[e_spdp][0] -= gds + rev * (gm + gmbs);
        }
    }
}

int ac_load(ModelHeader* models, CircuitRecord* circuit) {
    small_signal(models, circuit, 0.0, circuit->omega);
    return err_none;
}

int pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue* s) {
    small_signal(models, circuit, s->real, s->imag);
    return err_none;
}

int truncation(ModelHeader* models, CircuitRecord* circuit, double* step) {
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next)
            for (int slot : {s_qb, s_qg, s_qd})
                lte_timestep(circuit, ih->state + slot, step);
    return err_none;
}

// The solution just solved (rhs) against the linearisation of the last load.
int convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    const double* x = circuit->rhs.data();
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const B1Model*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<B1Instance*>(ih);
            auto st = [&](int slot) { return semiconductor::state0(circuit, d.state + slot); };
            const double vbs = m.type * (x[d.bulk()] - x[d.source_prime]);
            const double vgs = m.type * (x[d.gate()] - x[d.source_prime]);
            const double vds = m.type * (x[d.drain_prime] - x[d.source_prime]);
            const double vbd = vbs - vds, vgd = vgs - vds;
            const double delvbs = vbs - st(s_vbs), delvbd = vbd - st(s_vbd);
            const double delvgs = vgs - st(s_vgs), delvds = vds - st(s_vds);
            const double delvgd = vgd - (st(s_vgs) - st(s_vds));
            const double cd = st(s_cd);
            const double cdhat =
                d.mode >= 0 ? cd - st(s_gbd) * delvbd + st(s_gmbs) * delvbs + st(s_gm) * delvgs +
                                  st(s_gds) * delvds
                            : cd - (st(s_gbd) - st(s_gmbs)) * delvbd - st(s_gm) * delvgd +
                                  st(s_gds) * delvds;
            const double ib = st(s_cbs) + st(s_cbd);
            const double cbhat = ib + st(s_gbd) * delvbd + st(s_gbs) * delvbs;
            if (d.off && (circuit->mode & init_fix)) continue;
            const bool drain_off = std::fabs(cdhat - cd) >=
                                   circuit->reltol * std::max(std::fabs(cdhat), std::fabs(cd)) +
                                       circuit->abstol;
            const bool bulk_off =
                std::fabs(cbhat - ib) >
                circuit->reltol * std::max(std::fabs(cbhat), std::fabs(ib)) + circuit->abstol;
            if (drain_off || bulk_off) {
                circuit->noncon++;
                circuit->trouble_instance = &d;
                return err_none;
            }
        }
    }
    return err_none;
}

// ---- Distortion -------------------------------------------------------------------------------

void store_block(const Taylor& f, int type, Block& b) {
    b.first[0] = f.d.dp;
    b.first[1] = f.d.dq;
    b.first[2] = f.d.dr;
    mos::taylor_coefficients(f.d, type, b.c);
}

void junction_taylor(double v, double sat, double gmin, double& g, double& c2, double& c3) {
    if (v <= 0.0) {
        g = sat / vt0 + gmin;
        c2 = c3 = 0.0;
    } else {
        g = sat * std::exp(v / vt0) / vt0 + gmin;
        c2 = (g - gmin) / (2.0 * vt0);
        c3 = c2 / (3.0 * vt0);
    }
}

// Taylor coefficients of the load's current and state charges in the external x, y, z; in
// inverse mode the evaluation runs on (x - z, y - z, -z), so its records are already in them.
int coefficient_setup(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const B1Model*>(header);
        const int type = m.type;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<B1Instance*>(ih);
            const double GD = m[p_cgdo] * d.w, GS = m[p_cgso] * d.w;
            const double GB = m[p_cgbo] * (d.l - m[p_dl] * 1e-6);
            const double drain_sat = std::max(d.ad * m[p_js], 1e-15);
            const double source_sat = std::max(d.as * m[p_js], 1e-15);
            auto v = [&](int n) { return semiconductor::solution_at(circuit, n); };
            const Taylor X = Taylor::variable(0, type * (v(d.gate()) - v(d.source_prime)));
            const Taylor Y = Taylor::variable(1, type * (v(d.bulk()) - v(d.source_prime)));
            const Taylor Z = Taylor::variable(2, type * (v(d.drain_prime) - v(d.source_prime)));
            d.mode = Z.value() >= 0.0 ? 1 : -1;
            const bool normal = d.mode == 1;
            const Evaluation e = normal ? evaluate(m, d, X, Y, Z, true, true)
                                        : evaluate(m, d, X - Z, Y - Z, -Z, true, true);

            junction_taylor(Y.value(), source_sat, circuit->gmin, d.gbs, d.ibs_2, d.ibs_3);
            junction_taylor(Y.value() - Z.value(), drain_sat, circuit->gmin, d.gbd, d.ibd_2,
                            d.ibd_3);
            d.ibs_2 *= type;
            d.ibd_2 *= type;

            double cap = 0.0;
            const Taylor qbs = junction_charge(Y, m[p_cj] * d.as, m[p_cjsw] * d.ps, m[p_pb],
                                               m[p_pbsw], m[p_mj], m[p_mjsw], cap);
            const Taylor qbd = junction_charge(Y - Z, m[p_cj] * d.ad, m[p_cjsw] * d.pd, m[p_pb],
                                               m[p_pbsw], m[p_mj], m[p_mjsw], cap);
            const Taylor qgate = e.qg + GD * (X - Z) + GS * X + GB * (X - Y);
            const Taylor qbulk = e.qb - GB * (X - Y);
            const Taylor qdrn =
                normal ? e.qd - GD * (X - Z) : -(qgate + qbulk + (e.qd - GS * X));
            store_block(qgate, type, d.qg);
            store_block(qbulk + qbd + qbs, type, d.qb);
            store_block(qdrn - qbd, type, d.qd);
            store_block(normal ? e.cdrain : -e.cdrain, type, d.ids);
        }
    }
    return err_none;
}

int distortion(int mode, ModelHeader* models, CircuitRecord* circuit) {
    if (mode == disto_setup) return coefficient_setup(models, circuit);
    if (mode < disto_second_harmonic || mode > disto_im_third) return err_bad_param;
    const auto* job = static_cast<const DistoJob*>(circuit->cur_job);
    if (!job) return err_internal;
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next) {
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            const auto& d = *static_cast<const B1Instance*>(ih);
            const mos::Responses r =
                mos::disto_responses(*job, d.gate(), d.bulk(), d.drain_prime, d.source_prime);
            using semiconductor::charge_current;
            using semiconductor::disto_stamp;
            disto_stamp(circuit, d.drain_prime, d.source_prime,
                        mos::three_variable_product(mode, d.ids.c, r));
            disto_stamp(circuit, d.gate(), d.source_prime,
                        charge_current(omega, mos::three_variable_product(mode, d.qg.c, r)));
            disto_stamp(circuit, d.bulk(), d.source_prime,
                        charge_current(omega, mos::three_variable_product(mode, d.qb.c, r)));
            disto_stamp(circuit, d.drain_prime, d.source_prime,
                        charge_current(omega, mos::three_variable_product(mode, d.qd.c, r)));
            disto_stamp(circuit, d.bulk(), d.source_prime,
                        mos::one_variable_product(mode, d.ibs_2, d.ibs_3, r,
                                                  [](const mos::Triple& t) { return t.y; }));
            disto_stamp(circuit, d.bulk(), d.drain_prime,
                        mos::one_variable_product(mode, d.ibd_2, d.ibd_3, r, [](const mos::Triple& t) {
                            return t.y - t.z;
                        }));
        }
    }
    return err_none;
}

int instance_size = record_size<B1Instance>;
int model_size = record_size<B1Model>;

} // namespace

DeviceTable bsim1_table = {
    .name = "BSIM1",
    .description = "Short Channel IGFET Model",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = 1,
    .set_instance_param = set_instance,
    .set_model_param = set_model,
    .load = load,
    .setup = setup,
    .unsetup = semiconductor::unsetup_none,
    .pz_setup = setup,
    .update_temperature = temperature,
    .truncation_step = truncation,
    .find_branch = nullptr,
    .ac_load = ac_load,
    .accept_time_point = nullptr,
    .destroy = model_list_free,
    .delete_model = nullptr,
    .delete_instance = nullptr,
    .set_initial_conditions = initial_conditions,
    .ask_instance = ask_instance,
    .ask_model = ask_model,
    .pz_load = pz_load,
    .convergence_test = convergence_test,
    .sens_setup = nullptr,
    .sens_load = nullptr,
    .sens_update = nullptr,
    .sens_ac_load = nullptr,
    .sens_print = nullptr,
    .sens_trunc = nullptr,
    .distortion = distortion,
    .noise = nullptr,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<B1Instance, InstanceHeader>,
    .model_new = record_new<B1Model, ModelHeader>,
};
