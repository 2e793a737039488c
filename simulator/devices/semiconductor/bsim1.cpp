// The first short-channel MOSFET model: size-dependent process parameters, a threshold with
// drain-induced lowering, a mobility that varies with gate field, drain and body bias, velocity
// saturation, a subthreshold current, and charge-based gate, bulk and drain charges with a 40/60
// or 0/100 channel partition.
//
// The device equations are written once for two kinds of derivative record: the load evaluates
// them in slopes and takes its conductances and its nine intrinsic capacitances from the first
// derivatives, the distortion setup in Taylor records for the higher ones.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>

#include "simulator/core/errors.h"
#include "simulator/core/integration.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/semiconductor/bsim_common.h"
#include "simulator/devices/semiconductor/limiting.h"
#include "simulator/devices/semiconductor/mos_common.h"
#include "simulator/devices/semiconductor/semiconductor_disto.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

using mos::Slope;
using mos::Taylor;
using bsim::at_least;
using bsim::Evaluation;
using bsim::vt0;

namespace {

using semiconductor::Complex;

// Model parameters by id - 101.
enum B1Param : int {
    // The position of an enumerator is its parameter id minus 101: p_muz is 23, so muz has id 124.
    // Size-dependent parameters come in threes, the value followed by its length and width
    // coefficients, and the sizing in temperature() reads p + 1 and p + 2 on that basis. The
    // keyword table follows the same order, so a new entry has to go into both at the same place.
    p_vfb, p_lvfb, p_wvfb, p_phi, p_lphi, p_wphi, p_k1, p_lk1, p_wk1, p_k2, p_lk2, p_wk2, p_eta,
    p_leta, p_weta, p_x2e, p_lx2e, p_wx2e, p_x3e, p_lx3e, p_wx3e, p_dl, p_dw, p_muz, p_x2mz,
    p_lx2mz, p_wx2mz, p_mus, p_lmus, p_wmus, p_x2ms, p_lx2ms, p_wx2ms, p_x3ms, p_lx3ms, p_wx3ms,
    p_u0, p_lu0, p_wu0, p_x2u0, p_lx2u0, p_wx2u0, p_u1, p_lu1, p_wu1, p_x2u1, p_lx2u1, p_wx2u1,
    p_x3u1, p_lx3u1, p_wx3u1, p_n0, p_ln0, p_wn0, p_nb, p_lnb, p_wnb, p_nd, p_lnd, p_wnd, p_tox,
    p_temp, p_vdd, p_cgso, p_cgdo, p_cgbo, p_xpart, p_rsh, p_js, p_pb, p_mj, p_pbsw, p_mjsw,
    p_cj, p_cjsw, p_wdf, p_dell, real_params
};
// The real parameters take ids 101 to 177, so these two follow directly. Another enumerator before
// real_params would need id 178, and set_model tests for the type keywords first.
constexpr int id_nmos = 178, id_pmos = 179;

struct B1Model : bsim::BsimModel {
    double v[real_params] = {};
    // Gate oxide capacitance in F/cm², computed by temperature() from tox.
    double cox = 0.0;
    std::bitset<real_params + 1> given; // the last bit for the type keywords

    double operator[](B1Param p) const { return v[p]; }
};

// One three-variable branch of the distortion: first derivatives, then 16 coefficients.
struct Block {
    double first[3];
    double c[16];
};

// The electrical parameters after scaling to the channel size, filled by temperature() and read by
// evaluate(). The suffix _b marks a coefficient of vbs, and _d on uds and beta_vdd one of vds -
// vdd; nb and nd multiply vbs and vds directly.
struct B1Instance : bsim::BsimInstance {
    double vfb = 0.0, phi = 0.0, k1 = 0.0, k2 = 0.0, eta = 0.0, x2e = 0.0, x3e = 0.0;
    double beta_zero = 0.0, beta_zero_b = 0.0, beta_vdd = 0.0, beta_vdd_b = 0.0;
    double beta_vdd_d = 0.0;
    double ugs = 0.0, ugs_b = 0.0, uds = 0.0, uds_b = 0.0, uds_d = 0.0;
    double n0 = 0.0, nb = 0.0, nd = 0.0;
    // Coefficients at the operating point: coefficient_setup() writes them, and the later
    // distortion passes only read them.
    Block qg{}, qb{}, qd{}, ids{};
    double gbs = 0.0, ibs_2 = 0.0, ibs_3 = 0.0, gbd = 0.0, ibd_2 = 0.0, ibd_3 = 0.0;
};

int terminal_count = 4;
const char* terminal_names[] = {"Drain", "Gate", "Source", "Bulk"};

const char* const model_keywords[real_params] = {
    "vfb",  "lvfb",  "wvfb",  "phi",  "lphi",  "wphi",  "k1",   "lk1",  "wk1",  "k2",
    "lk2",  "wk2",   "eta",   "leta", "weta",  "x2e",   "lx2e", "wx2e", "x3e",  "lx3e",
    "wx3e", "dl",    "dw",    "muz",  "x2mz",  "lx2mz", "wx2mz", "mus", "lmus", "wmus",
    "x2ms", "lx2ms", "wx2ms", "x3ms", "lx3ms", "wx3ms", "u0",   "lu0",  "wu0",  "x2u0",
    "lx2u0", "wx2u0", "u1",   "lu1",  "wu1",   "x2u1",  "lx2u1", "wx2u1", "x3u1", "lx3u1",
    "wx3u1", "n0",   "ln0",   "wn0",  "nb",    "lnb",   "wnb",  "nd",   "lnd",  "wnd",
    "tox",  "temp",  "vdd",   "cgso", "cgdo",  "cgbo",  "xpart", "rsh", "js",   "pb",
    "mj",   "pbsw",  "mjsw",  "cj",   "cjsw",  "wdf",   "dell"};

// One row for each real parameter in enum order, then the rows for nmos and pmos.
ParamEntry model_params[real_params + 2];

// Builds the rows from the keyword list, so index, id and keyword cannot drift apart, and returns
// the row count. The initializer of model_param_count calls it, which fills the table during
// static initialization.
int fill_model_rows() {
    for (int i = 0; i < real_params; i++) {
        const bool capacitance = i == p_cgso || i == p_cgdo || i == p_cgbo || i == p_mj ||
                                 i == p_pbsw || i == p_mjsw || i == p_cj || i == p_cjsw;
        model_params[i] = {model_keywords[i], 101 + i,
                           capacitance ? param_real | param_io | param_small_signal
                                       : param_real | param_io,
                           nullptr, bsim::model_domain(model_keywords[i])};
    }
    model_params[real_params] = {"nmos", id_nmos, param_flag | param_set, nullptr};
    model_params[real_params + 1] = {"pmos", id_pmos, param_flag | param_set, nullptr};
    return real_params + 2;
}
int model_param_count = fill_model_rows();

// ---- Parameters -------------------------------------------------------------------------------

int set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<B1Model*>(header);
    if (id == id_nmos || id == id_pmos) {
        // A type keyword set to zero changes nothing and is not recorded as given, so setup() can
        // still choose the n-channel default.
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
    // The two type keywords are refused here, as only the real parameters have a value to return.
    // For pb and pbsw the answer after temperature() is the raised value, not necessarily the one
    // on the card.
    if (id < 101 || id >= 101 + real_params) return err_bad_param;
    value->real = m.v[id - 101];
    return err_none;
}

// ---- Setup and size-dependent parameters ------------------------------------------------------

// The drain bias of the mobility interpolation.
double frame_vdd(const B1Model& m) {
    return bsim::frame_bias(m.type, m[p_vdd]);
}

// The values are matched to the members of bsim::Frame by position, so the order here has to
// follow that declaration.
bsim::Frame frame(const B1Model& m) {
    return {m.type,   m[p_dl], m[p_cgso], m[p_cgdo], m[p_cgbo], m[p_js],  m[p_pb],
            m[p_pbsw], m[p_mj], m[p_mjsw], m[p_cj],   m[p_cjsw], m[p_rsh]};
}

int setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<B1Model*>(header);
        // The zeroing is needed when setup runs again: temperature() writes raised values of pb
        // and pbsw back into v, and a parameter that was not given has to start from 0 once more.
        for (int i = 0; i < real_params; i++)
            if (!m.given[static_cast<size_t>(i)]) m.v[i] = 0.0;
        if (!m.given[real_params]) m.type = 1;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next)
            if (int error = bsim::instance_setup(frame(m), matrix, circuit,
                                                 *static_cast<B1Instance*>(ih), state_count))
                return error;
    }
    return err_none;
}

int temperature(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<B1Model*>(header);
        // The floor of 0.1 V is stored in the model itself, so the charge and junction code sees
        // it too. An omitted pb, 0 after setup, becomes 0.1.
        m.v[p_pb] = std::max(m.v[p_pb], 0.1);
        m.v[p_pbsw] = std::max(m.v[p_pbsw], 0.1);
        // Nothing defaults these two: without them the gain and the mobility interpolation
        // up to vdd divide by zero. vdd is a drain bias in the model's n-channel frame; a
        // p-channel card gives it as a supply of either sign.
        if (!(m[p_tox] > 0.0))
            return semiconductor::refuse_value(m.name, "tox", m[p_tox], "positive");
        // The negated comparison also refuses a NaN, which a test for <= 0 would let through.
        if (!(frame_vdd(m) > 0.0))
            return semiconductor::refuse_value(m.name, "vdd", m[p_vdd], "positive");
        // The factor 1e-4 turns tox from micrometres into centimetres. With tox = 0.02 the
        // thickness is 2e-6 cm and cox is 1.73e-7 F/cm².
        m.cox = 3.453e-13 / (m[p_tox] * 1e-4);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<B1Instance*>(ih);
            // l and w are in metres, dl and dw in micrometres: l = 1.2e-6 with dl = 0.2 leaves
            // 1.0e-6. Refusing a result of zero or less here is what allows the sizing below and
            // evaluate() to divide by the effective length.
            const double leff = d.l - m[p_dl] * 1e-6;
            const double weff = d.w - m[p_dw] * 1e-6;
            if (leff <= 0.0 || weff <= 0.0) {
                // The report takes one name: the instance goes into the text, the model fills
                // the remaining "%s".
                const std::string text = std::string("B1: mosfet ") + (d.name ? d.name : "") +
                                         ", model %s: Effective channel " +
                                         (leff <= 0.0 ? "length" : "width") + " <=0";
                return semiconductor::refuse(err_bad_param, text, m.name);
            }
            d.gd_overlap_cap = weff * m[p_cgdo];
            d.gs_overlap_cap = weff * m[p_cgso];
            d.gb_overlap_cap = d.l * m[p_cgbo];
            const double drain_r = d.nrd * m[p_rsh], source_r = d.nrs * m[p_rsh];
            // No series resistance is expressed as conductance 0, which avoids an infinite value.
            d.drain_conductance = drain_r != 0.0 ? 1.0 / drain_r : 0.0;
            d.source_conductance = source_r != 0.0 ? 1.0 / source_r : 0.0;
            const double Leff = 1e6 * leff, Weff = 1e6 * weff;
            // Adds the length and width corrections, with the effective sizes in micrometres. For
            // vfb = -0.8, lvfb = 0.1, wvfb = 0.2, Leff = 2 and Weff = 10 the result is -0.8 + 0.05
            // + 0.02 = -0.73. It may only be used on the first member of a group of three.
            auto sized = [&](B1Param p) { return m.v[p] + m.v[p + 1] / Leff + m.v[p + 2] / Weff; };
            d.vfb = sized(p_vfb);
            // The lower bound keeps the square root of the surface potential real and well away
            // from zero, since evaluate() divides by it.
            d.phi = std::max(sized(p_phi), 0.1);
            d.k1 = std::max(sized(p_k1), 0.0);
            d.k2 = std::max(sized(p_k2), 0.0);
            d.eta = sized(p_eta);
            d.x2e = sized(p_x2e);
            d.x3e = sized(p_x3e);
            // muz has no length and width coefficients: the entries after it are x2mz and lx2mz,
            // so sized() would add unrelated parameters.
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
            // Threshold at zero body and drain bias, the value that evaluate() gives for von when
            // vbs and vds are 0. This member is not the vt0 used without a prefix elsewhere, which
            // is the thermal voltage from bsim.
            d.vt0 = d.vfb + d.phi + d.k1 * std::sqrt(d.phi) - d.k2 * d.phi;
            d.von = d.vt0;
            // Turns mobilities in cm²/Vs into gain factors in A/V². With cox = 1.73e-7 and Weff /
            // Leff = 10, a muz of 600 gives about 1.04e-3.
            const double cwl = m.cox * Weff / Leff;
            d.beta_zero *= cwl;
            d.beta_zero_b *= cwl;
            d.beta_vdd *= cwl;
            d.beta_vdd_b *= cwl;
            // A negative slope is cut to 0, so that the gain does not fall with vds beyond vdd,
            // where it is extrapolated linearly.
            d.beta_vdd_d = std::max(cwl * d.beta_vdd_d, 0.0);
        }
    }
    return err_none;
}

// ---- Evaluation -------------------------------------------------------------------------------

// The channel current and the three intrinsic charges at vds >= 0; the voltages are records
// in whatever variables the caller seeded.
template <class T>
bsim::EvaluationOf<T> evaluate(const B1Model& m, const B1Instance& d, const T& vgs, const T& vbs,
                               const T& vds, bool charges, bool subthreshold_window) {
    // The steps build on each other: bias-dependent coefficients, threshold, strong-inversion
    // current, subthreshold term, then the charges if requested. Branches are chosen on value()
    // alone, and the derivatives are those of the branch taken. The caller swaps source and drain
    // beforehand if vds would be negative.
    bsim::EvaluationOf<T> e;
    const double vdd = frame_vdd(m);
    T ugs = d.ugs + d.ugs_b * vbs;
    if (ugs.value() <= 0.0) ugs = 0.0;
    T uds = d.uds + d.uds_b * vbs + d.uds_d * (vds - vdd);
    // The divisor is the effective length in micrometres, which temperature() has already found to
    // be positive. A coefficient that is not positive switches velocity saturation off.
    uds = uds.value() > 0.0 ? uds / (1e6 * d.l - m[p_dl]) : T(0.0);
    // The drain-induced lowering is itself linear in the biases and then limited to 0 to 1. With
    // eta = 0.05, x3e = 0.01, vdd = 5, vds = 2 and no body bias it is 0.05 - 0.03 = 0.02.
    T eta = d.eta + d.x2e * vbs + d.x3e * (vds - vdd);
    if (eta.value() <= 0.0) eta = 0.0;
    if (eta.value() > 1.0) eta = 1.0;

    // Under forward body bias vpb stays at phi, so the root below never gets an argument smaller
    // than phi.
    const T vpb = vbs.value() < 0.0 ? d.phi - vbs : T(d.phi);
    const T sqrt_vpb = sqrt(vpb);
    const T von = d.vfb + d.phi + d.k1 * sqrt_vpb - d.k2 * vpb - eta * vds;
    e.von = von.value();
    const T vgs_vth = vgs - von;
    const T g = 1.0 - 1.0 / (0.8364 * vpb + 1.744);
    // Body-effect factor, held at 1 or more because the saturation voltage and current divide by
    // it. For phi = 0.8, k1 = 0.6 and vbs = 0, g is 0.586 and a is 1.196.
    const T a = at_least(1.0 + 0.5 * g * d.k1 / sqrt_vpb, 1.0);
    // Below threshold the product is zero or negative; the floor then leaves the gain undegraded
    // instead of raising it.
    const T arg = at_least(1.0 + ugs * vgs_vth, 1.0);

    T idrain = 0.0;
    if (vgs_vth.value() >= 0.0) {
        const T beta0 = d.beta_zero + d.beta_zero_b * vbs;
        const T beta_vdd = d.beta_vdd + d.beta_vdd_b * vbs;
        const double slope = std::max(d.beta_vdd_d, 0.0);
        T beta;
        if (vds.value() <= vdd) {
            // This parabola passes through beta0 at vds = 0 and reaches beta_vdd at vdd with the
            // given slope, so it joins the straight line of the other branch in value and first
            // derivative. With beta0 = 1, beta_vdd = 1.5, slope = 0.05 and vdd = 5, c1 is -0.01
            // and c2 is 0.15: at vds = 5 that makes -0.25 + 0.75 + 1 = 1.5.
            const T c1 = (slope * vdd + beta0 - beta_vdd) / (vdd * vdd);
            const T c2 = 2.0 * (beta_vdd - beta0) / vdd - slope;
            beta = c1 * vds * vds + c2 * vds + beta0;
        } else {
            beta = beta_vdd + slope * (vds - vdd);
        }
        beta = beta / arg;
        // Velocity saturation lowers vdsat through k. Without it vc is 0, k is 1 and vdsat is
        // vgs_vth / a; with vc = 1.5, term1 is 2, k is 2.25 and vdsat drops to two thirds of that.
        const T vc = at_least(uds * vgs_vth / a, 0.0);
        const T term1 = sqrt(1.0 + 2.0 * vc);
        const T k = 0.5 * (1.0 + vc + term1);
        const T vdsat = at_least(vgs_vth / (a * sqrt(k)), 0.0);
        e.vdsat = vdsat.value();
        // The two current formulas agree at vdsat. For vc = 1.5 both give 0.222 beta vgs_vth² / a,
        // so a change to k or to either formula has to preserve this match or the current jumps.
        if (vds.value() >= vdsat.value()) {
            const T args1 = vgs_vth / (a * k);
            idrain = 0.5 * beta * args1 * vgs_vth;
        } else {
            const T args1 = at_least(1.0 + uds * vds, 1.0);
            idrain = beta * (vgs_vth - 0.5 * a * vds) * vds / args1;
        }
    }
    // An n0 of 200 or more turns the subthreshold term off. With subthreshold_window set, as the
    // distortion setup does, the term is also left out far from threshold: for n0 = 1.5 it counts
    // from -60 to 30 thermal voltages around von.
    const double window = d.n0 * vt0;
    if (d.n0 < 200.0 && (!subthreshold_window || (vgs_vth.value() >= -40.0 * window &&
                                                  vgs_vth.value() <= 20.0 * window))) {
        const T n = at_least(d.n0 + d.nb * vbs + d.nd * vds, 0.5);
        // This factor is 0 at vds = 0, so the subthreshold term carries no current without a drain
        // bias.
        const T wds = 1.0 - exp(-vds / vt0);
        const T wgs = exp(vgs_vth / (n * vt0));
        const double warg2 = 6.04965 * vt0 * vt0 * d.beta_zero;
        // Upper limit of the subthreshold contribution. The blend ilimit iexp / (ilimit + iexp)
        // follows iexp while that is small, gives half the limit when the two are equal, and
        // levels off at ilimit in strong inversion.
        const double ilimit = 4.5 * vt0 * vt0 * d.beta_zero;
        const T iexp = warg2 * wgs * wds;
        // In strong inversion the blended term reaches its limit within vt0 ilimit / (warg2 wgs)
        // of vds = 0: a current step there. Where the channel's own current is no larger, the
        // Newton steps jump across it from one side to the other.
        if (vgs_vth.value() > 0.0 && iexp.value() > ilimit && idrain.value() <= 2.0 * ilimit)
            e.subthreshold_step = ilimit;
        // A limit of 0 (no beta_zero) or a vanishing exponential adds nothing; an overflowing
        // one adds the limit.
        if (!std::isfinite(iexp.value()))
            idrain = idrain + ilimit;
        else if (ilimit + iexp.value() != 0.0)
            idrain = idrain + ilimit * iexp / (ilimit + iexp);
    }
    // A negative current is replaced by a constant 0.
    e.cdrain = idrain.value() < 0.0 ? T(0.0) : idrain;
    if (!charges) return e;

    // Total oxide capacitance in farads; 1e4 takes cox from F/cm² to F/m². A channel of 1 by 10
    // micrometres with cox = 1.73e-7 gives 1.73e-14 F.
    const double wlcox = (d.l - m[p_dl] * 1e-6) * (d.w - m[p_dw] * 1e-6) * m.cox * 1e4;
    const double phi = std::max(d.phi, 0.1);
    // The charges use their own threshold, without the k2 and eta terms of von, so the charge
    // regions and the current regions do not change over at the same vgs.
    const T vth0 = d.vfb + phi + d.k1 * sqrt_vpb;
    const T vgst = vgs - vth0;
    const T arg1 = a * vds;
    const T arg2 = vgst - 0.5 * arg1;
    const T arg3 = vds - arg1;
    const T arg5 = arg1 * arg1;
    // ent is a divisor below, so it may not reach zero. When the floor applies, the two quotients
    // are replaced by 2 and 4/15, the values they take at pinch-off, where arg1 equals vgst and
    // arg2 is half of it.
    const bool clamped = arg2.value() <= 1e-8;
    const T ent = clamped ? T(1e-8) : arg2;
    const T vcom = vgst * vgst / 6.0 - 0.125 * arg1 * vgst + 0.025 * arg5;
    const double pinchoff = std::max(vgst.value() / a.value(), 0.0);
    const T vgb_vfb = vgs - vbs - d.vfb;
    // Only the threshold at 1 matters: an xpart of 0.5 selects the 40/60 split just as 0 does.
    const bool zero_hundred = m[p_xpart] >= 1.0;
    // Below flat band there is no channel: the gate charge is that of the plain oxide capacitor,
    // balanced by the bulk.
    if (vgb_vfb.value() < 0.0) {
        e.qg = wlcox * vgb_vfb;
        e.qb = -e.qg;
        e.qd = 0.0;
    } else if (vgs.value() < vth0.value()) {
        // With no body factor the depletion charge vanishes.
        e.qg = d.k1 == 0.0 ? T(0.0)
                           : 0.5 * wlcox * d.k1 * d.k1 *
                                 (sqrt(1.0 + 4.0 * vgb_vfb / (d.k1 * d.k1)) - 1.0);
        e.qb = -e.qg;
        e.qd = 0.0;
    } else if (vds.value() < pinchoff) {
        // Triode region. At vds = 0 both partitions give the drain half of the channel charge,
        // -0.5 wlcox vgst. At pinch-off argl7 is 1/6, and the charges meet those of the saturation
        // branch below.
        const T argl5 = clamped ? T(2.0) : arg1 / ent;
        const T argl7 = argl5 / 12.0;
        e.qg = wlcox * (vgs - d.vfb - phi - 0.5 * vds + vds * argl7);
        e.qb = wlcox * (-vth0 + d.vfb + phi + 0.5 * arg3 - arg3 * argl7);
        if (zero_hundred) {
            e.qd = -wlcox * (0.5 * vgst - 0.75 * arg1 + 0.125 * arg1 * argl5);
        } else {
            const T argl6 = clamped ? T(4.0 / 15.0) : vcom / (ent * ent);
            e.qd = -wlcox * (0.5 * (vgst - arg1) + arg1 * argl6);
        }
    } else {
        const T args1 = 1.0 / (3.0 * a);
        e.qg = wlcox * (vgs - d.vfb - phi - vgst * args1);
        e.qb = wlcox * (d.vfb + phi - vth0 + (1.0 - a) * vgst * args1);
        // In saturation the channel holds two thirds of wlcox vgst; 40 percent of that is the 4/15
        // here.
        e.qd = zero_hundred ? T(0.0) : -(4.0 / 15.0) * wlcox * vgst;
    }
    return e;
}

// ---- Distortion -------------------------------------------------------------------------------

void store_block(const Taylor& f, int type, Block& b) {
    b.first[0] = f.d.dp;
    b.first[1] = f.d.dq;
    b.first[2] = f.d.dr;
    mos::taylor_coefficients(f.d, type, b.c);
}

// Expands the junction current around v: g is its slope, c2 half and c3 a sixth of the next two
// derivatives. gmin is linear, so it is taken out before c2 is formed. At zero or reverse bias the
// junction counts as a plain conductance.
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
            // The floor gives a junction without area, or a model without js, a small saturation
            // current in place of zero.
            const double drain_sat = std::max(d.ad * m[p_js], 1e-15);
            const double source_sat = std::max(d.as * m[p_js], 1e-15);
            auto v = [&](int n) { return semiconductor::solution_at(circuit, n); };
            // Voltages are multiplied by type, so a p-channel device is expanded in the same
            // n-channel frame. The solution has to hold the operating point by now, and
            // temperature() must have sized the instance.
            const Taylor X = Taylor::variable(0, type * (v(d.gate()) - v(d.source_prime)));
            const Taylor Y = Taylor::variable(1, type * (v(d.bulk()) - v(d.source_prime)));
            const Taylor Z = Taylor::variable(2, type * (v(d.drain_prime) - v(d.source_prime)));
            d.mode = Z.value() >= 0.0 ? 1 : -1;
            const bool normal = d.mode == 1;
            const bsim::EvaluationOf<Taylor> e =
                normal ? evaluate(m, d, X, Y, Z, true, true)
                       : evaluate(m, d, X - Z, Y - Z, -Z, true, true);

            junction_taylor(Y.value(), source_sat, circuit->gmin, d.gbs, d.ibs_2, d.ibs_3);
            junction_taylor(Y.value() - Z.value(), drain_sat, circuit->gmin, d.gbd, d.ibd_2,
                            d.ibd_3);
            // Current and voltage both change sign for a p-channel device. In the quadratic term
            // the two voltage signs cancel and that of the current remains; in the cubic term they
            // all cancel, so ibs_3 and ibd_3 stay as they are.
            d.ibs_2 *= type;
            d.ibd_2 *= type;

            double cap = 0.0;
            const Taylor qbs = bsim::junction_charge(Y, m[p_cj] * d.as, m[p_cjsw] * d.ps, m[p_pb],
                                               m[p_pbsw], m[p_mj], m[p_mjsw], cap);
            const Taylor qbd = bsim::junction_charge(Y - Z, m[p_cj] * d.ad, m[p_cjsw] * d.pd, m[p_pb],
                                               m[p_pbsw], m[p_mj], m[p_mjsw], cap);
            const Taylor qgate = e.qg + GD * (X - Z) + GS * X + GB * (X - Y);
            const Taylor qbulk = e.qb - GB * (X - Y);
            // In inverse mode e.qd belongs to the terminal named source. With its overlap charge
            // it makes up the source charge, and the drain gets whatever brings the sum of the
            // four terminals to zero.
            const Taylor qdrn =
                normal ? e.qd - GD * (X - Z) : -(qgate + qbulk + (e.qd - GS * X));
            store_block(qgate, type, d.qg);
            // The junction charges are added on the bulk side; the drain junction's share is taken
            // off the drain charge in the next statement.
            store_block(qbulk + qbd + qbs, type, d.qb);
            store_block(qdrn - qbd, type, d.qd);
            // In inverse mode the channel current flows from source to drain, hence the minus
            // sign.
            store_block(normal ? e.cdrain : -e.cdrain, type, d.ids);
        }
    }
    return err_none;
}

int distortion(int mode, ModelHeader* models, CircuitRecord* circuit) {
    // The setup call comes first and needs no job; the other modes use the coefficients it stored.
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
            // Each contribution is stamped between its terminal and the internal source, so the
            // source receives the opposite of the gate, bulk and drain parts without a stamp of
            // its own. Charge products are turned into currents with omega.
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
                            // The drain junction sees the bulk-to-drain voltage, the difference of
                            // the y and z responses.
                            return t.y - t.z;
                        }));
        }
    }
    return err_none;
}

bsim::Frame frame_of(const ModelHeader& model) {
    return frame(static_cast<const B1Model&>(model));
}

// The hook the shared load code calls for the current and charges. It never restricts the
// subthreshold term to the window, so the term is present at any gate bias while n0 is below 200.
Evaluation evaluate_load(const ModelHeader& model, const bsim::BsimInstance& d, const Slope& vgs,
                         const Slope& vbs, const Slope& vds, bool charges) {
    const auto& instance = static_cast<const B1Instance&>(d);
    Evaluation e =
        evaluate(static_cast<const B1Model&>(model), instance, vgs, vbs, vds, charges, false);
    // evaluate() only flags the step; the explanation is written here, where the instance and
    // model names are known. A later device with the same condition replaces the text.
    if (e.subthreshold_step > 0.0) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "%s: with n0 = %g (model %s) the subthreshold term adds up to %g A in "
                      "strong inversion as soon as vds leaves 0, and the transistor cannot "
                      "carry less there; n0 >= 200 leaves the term out",
                      d.name ? d.name : "", instance.n0, model.name ? model.name : "",
                      e.subthreshold_step);
        nonconvergence_cause = text;
    }
    return e;
}

// Connects this model to the load and query code shared in bsim: load() and ask_instance() below
// only pass it on.
const bsim::BsimKind kind = {frame_of, evaluate_load, 201, true, 0.0};

int ask_instance(CircuitRecord* circuit, InstanceHeader* instance, int id, ParamValue* value,
                 ParamValue*) {
    return bsim::ask_instance(kind, circuit, instance, id, value);
}
int load(ModelHeader* models, CircuitRecord* circuit) {
    return bsim::load(kind, models, circuit);
}

int instance_size = record_size<B1Instance>;
int model_size = record_size<B1Model>;

} // namespace

// The entries that depend on the BSIM1 equations or parameters come from above, the rest from
// shared code. The pole-zero analysis uses the ordinary setup, and the device contributes no
// noise.
DeviceTable bsim1_table = {
    .name = "BSIM1",
    .description = "Short Channel IGFET Model",
    .model_words = {"nmos", "pmos"},
    .model_level = 4,
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &bsim::instance_param_count,
    .instance_params = bsim::instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = 1,
    .set_instance_param = bsim::set_instance,
    .set_model_param = set_model,
    .load = load,
    .setup = setup,
    .unsetup = semiconductor::unsetup_none,
    .pz_setup = setup,
    .update_temperature = temperature,
    .truncation_step = bsim::truncation,
    .ac_load = bsim::ac_load,
    .destroy = model_list_free,
    .set_initial_conditions = bsim::initial_conditions,
    .ask_instance = ask_instance,
    .ask_model = ask_model,
    .pz_load = bsim::pz_load,
    .convergence_test = bsim::convergence_test,
    .distortion = distortion,
    .noise = semiconductor::noise_absent,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<B1Instance, InstanceHeader>,
    .model_new = record_new<B1Model, ModelHeader>,
};
