// The level 2 MOSFET: threshold with short- and narrow-channel corrections, field-dependent
// mobility, the Grove-Frohman saturation voltage or, with vmax, the root of the velocity
// saturation quartic, channel-length modulation with a punch-through limit and an exponential
// weak-inversion region.
//
// The drain current is written once for two kinds of derivative record: the load evaluates it in
// slopes and takes its three conductances from the first derivatives, the distortion setup in
// Taylor records for the higher ones, so both agree with the current itself.
#include <algorithm>
#include <cmath>

#include "simulator/core/errors.h"
#include "simulator/devices/semiconductor/mos_common.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

using namespace mos;

namespace {

// These masks tag the rows below: plain readable and settable reals, capacitances that also carry
// the small-signal flag, and second spellings of a parameter already listed.
constexpr int real_param = param_real | param_io;
constexpr int cap_param = param_real | param_io | param_small_signal;
constexpr int alias = param_real | param_io | param_alias;

// Each row ties a keyword to its public id, its type flags and the mp_ code handed to the shared
// routines. An alias repeats both id and code, as vt0 does with vto at 101 and uo with u0 at 123,
// so either spelling reaches the same parameter. Ids belong to this level: rd is 106 here and 105
// at level 3.
const ModelRow model_rows[] = {
    {"vto", 101, real_param, mp_vto},     {"vt0", 101, alias, mp_vto},
    {"kp", 102, real_param, mp_kp},       {"gamma", 103, real_param, mp_gamma},
    {"phi", 104, real_param, mp_phi},     {"lambda", 105, real_param, mp_lambda},
    {"rd", 106, real_param, mp_rd},       {"rs", 107, real_param, mp_rs},
    {"cbd", 108, cap_param, mp_cbd},      {"cbs", 109, cap_param, mp_cbs},
    {"is", 110, real_param, mp_is},       {"pb", 111, real_param, mp_pb},
    {"cgso", 112, cap_param, mp_cgso},    {"cgdo", 113, cap_param, mp_cgdo},
    {"cgbo", 114, cap_param, mp_cgbo},    {"cj", 115, cap_param, mp_cj},
    {"mj", 116, real_param, mp_mj},       {"cjsw", 117, cap_param, mp_cjsw},
    {"mjsw", 118, real_param, mp_mjsw},   {"js", 119, real_param, mp_js},
    {"tox", 120, real_param, mp_tox},     {"ld", 121, real_param, mp_ld},
    {"rsh", 122, real_param, mp_rsh},     {"u0", 123, real_param, mp_u0},
    {"uo", 123, alias, mp_u0},            {"fc", 124, real_param, mp_fc},
    {"nsub", 125, real_param, mp_nsub},   {"tpg", 126, param_integer | param_io, mp_tpg},
    {"nss", 127, real_param, mp_nss},     {"nfs", 128, real_param, mp_nfs},
    {"delta", 129, real_param, mp_delta}, {"uexp", 130, real_param, mp_uexp},
    {"vmax", 131, real_param, mp_vmax},   {"xj", 132, real_param, mp_xj},
    {"neff", 133, real_param, mp_neff},   {"ucrit", 134, real_param, mp_ucrit},
    {"nmos", 135, param_flag | param_set, mp_nmos},       {"pmos", 136, param_flag | param_set, mp_pmos},
    {"tnom", 137, param_real | param_io | param_redundant, mp_tnom},    {"kf", 139, real_param, mp_kf},
    {"af", 140, real_param, mp_af},       {"type", 141, param_string | param_ask, mp_type},
};
constexpr int model_row_count = sizeof(model_rows) / sizeof(model_rows[0]);

ParamEntry model_params[model_row_count];
// The size must be at least instance_row_count(2), because fill_rows passes the bare array without
// its length.
ParamEntry instance_params[79];

// Copies the model rows into the form the device table publishes, has the shared code write the
// level 2 instance rows, and returns how many of those there are.
int fill_rows() {
    for (int i = 0; i < model_row_count; i++)
        model_params[i] = {model_rows[i].keyword, model_rows[i].id, model_rows[i].type, nullptr,
                           mos::model_domain(model_rows[i].param)};
    instance_rows_fill(2, instance_params);
    return instance_row_count(2);
}

// The call fills both parameter arrays as a side effect of static initialization. Keep this
// definition below the arrays, since objects in one source file are initialized in order of
// definition.
int instance_param_count = fill_rows();
int model_param_count = model_row_count;
int terminal_count = 4;
const char* terminal_names[] = {"Drain", "Gate", "Source", "Bulk"};

// Electron charge in coulombs and silicon permittivity in farads per metre; inputs given in
// centimetre units are converted where they are used.
constexpr double charge = 1.6021918e-19;
constexpr double eps_si = 1.0359431399069999e-10;

// Chooses by value but returns the whole record, so the derivatives follow the chosen side. A tie
// takes a.
template <class T> T min_of(const T& a, const T& b) {
    return a.value() <= b.value() ? a : b;
}

// |v|^(1/3), 0 at 0.
template <class T> T cube_root_abs(const T& v) {
    // The cube root has an infinite slope at zero, so a zero input returns a constant record
    // without going through pow.
    return v.value() == 0.0 ? T(0.0) : pow(abs(v), 1.0 / 3.0);
}

// The velocity-saturation quartic x^4 + a1 x^3 + b1 x^2 + c1 x + d1 = 0 by its resolvent cubic:
// the smallest positive root within the residual tolerance, or false.
template <class T> bool quartic_root(const T& a1, const T& b1, const T& c1, const T& d1,
                  T& root) {
    // These are the coefficients of the resolvent y^3 + a y^2 + b y + c = 0. Shifting y by a/3
    // removes the square term and leaves z^3 + r z + s = 0, and the sign of p then tells one real
    // root from three.
    const T a = -b1;
    const T b = a1 * c1 - 4.0 * d1;
    const T c = -d1 * (a1 * a1 - 4.0 * b1) - c1 * c1;
    const T r = -a * a / 3.0 + b;
    const T s = 2.0 * a * a * a / 27.0 - a * b / 3.0 + c;
    const T p = s * s / 4.0 + r * r * r / 27.0;
    const T p2 = sqrt(abs(p));
    T y3;
    if (p.value() >= 0.0) {
        y3 = cube_root_abs(-s / 2.0 + p2) + cube_root_abs(-s / 2.0 - p2) - a / 3.0;
    } else {
        const T ro = pow(sqrt(s * s / 4.0 + abs(p)), 1.0 / 3.0);
        const T fi = atan(-2.0 * p2 / s);
        y3 = 2.0 * ro * cos(fi / 3.0) - a / 3.0;
    }
    // With y3 known the quartic splits into two quadratics x^2 + a4 x + b4, where a4 is a1/2 plus
    // or minus a3 and b4 is y3/2 plus or minus b3.
    const T a3 = sqrt(a1 * a1 / 4.0 - b1 + y3);
    const T b3 = sqrt(y3 * y3 / 4.0 - d1);
    const double sig1[4] = {1, -1, 1, -1};
    const double sig2[4] = {1, 1, -1, -1};
    bool found = false;
    // Keeps a candidate if it is positive, solves the original quartic and is no larger than the
    // one held. The negated comparisons also throw out NaN. The found flag is needed because root
    // holds no meaningful value before the first hit.
    auto consider = [&](const T& x) {
        const double v = x.value();
        if (!(v > 0.0)) return;
        const double residual =
            v * v * v * v + a1.value() * v * v * v + b1.value() * v * v + c1.value() * v +
            d1.value();
        if (!(std::fabs(residual) <= 1e-6)) return;
        if (!found || v <= root.value()) root = x;
        found = true;
    };
    // The right pairing of signs is not known beforehand, so four are tried and the residual sorts
    // them out. For x^4 - 6x^2 + 3x + 2, y3 = 3, a3 = 3 and b3 = 0.5; the second pairing gives a4
    // = -3, b4 = 2 and roots 2 and 1, the fourth gives 2.618 and 0.382, which fail the residual,
    // and 1 is returned.
    for (int i = 0; i < 4; i++) {
        const T a4 = a1 / 2.0 + sig1[i] * a3;
        const T b4 = y3 / 2.0 + sig2[i] * b3;
        const T disc = a4 * a4 / 4.0 - b4;
        if (!(disc.value() >= 0.0)) continue;
        const T root_disc = sqrt(disc);
        consider(-a4 / 2.0 + root_disc);
        consider(-a4 / 2.0 - root_disc);
    }
    return found;
}

// The drain current in records of (lvgs, lvbs, lvds); von and vdsat as values.
template <class T>
T drain_current(const MosModel& m, const Channel& c, double& von_out, double& vdsat_out) {
    // The indices 0, 1 and 2 fix the order of the derivatives in the record, so they must match
    // what the series helpers read back.
    const T lvgs = T::variable(0, c.lvgs);
    const T lvbs = T::variable(1, c.lvbs);
    const T lvds = T::variable(2, c.lvds);
    const double phi = c.tv->t_phi, leff = c.leff, cox_t = c.oxide_cap;
    von_out = vdsat_out = 0.0;

    // Square-root body terms at the source and the drain end.
    const T P = phi - lvbs;
    const double sphi = std::sqrt(phi), sphi3 = phi * sphi;
    T S, dS, Bd, dBd;
    // Under forward body bias P can reach zero, so the square root gives way to a rational form
    // that stays positive. The two meet at lvbs = 0 with value sphi and slope -0.5/sphi. With phi
    // = 0.64 and lvbs = 0.32, S = 0.8/1.25 = 0.64.
    if (c.lvbs <= 0.0) {
        S = sqrt(P);
        // The bulk derivative is written out as a record of its own because the weak-inversion
        // slope xn uses it as a quantity and needs its derivatives in turn.
        dS = -0.5 / S;
    } else {
        S = sphi / (1.0 + 0.5 * lvbs / phi);
        dS = -0.5 * S * (S / sphi3);
    }
    if (c.lvds - c.lvbs >= 0.0) {
        Bd = sqrt(P + lvds);
        dBd = -0.5 / Bd;
    } else {
        Bd = sphi / (1.0 + 0.5 * (lvbs - lvds) / phi);
        dBd = -0.5 * Bd * (Bd / sphi3);
    }

    // The narrow-channel term. Dividing by the whole gate capacitance and multiplying by the
    // length leaves a dependence on width. It enters twice, in the threshold through fn * P and in
    // the channel charge through eta.
    const double fn = 0.125 * m.delta * 2.0 * M_PI * eps_si / cox_t * leff;
    const double eta = 1.0 + fn;
    // The threshold without its square-root body term, which is added as G * S below and
    // integrated separately in the current.
    const T vb = m.type * c.tv->t_vbi + fn * P;

    // Short-channel body factor and its bulk derivative.
    T G = m.gamma, dGb = 0.0;
    if (m.gamma > 0.0 || m.nsub > 0.0) {
        T a_s = 0.0, a_d = 0.0, das = 0.0, dad = 0.0;
        if (m.xj > 0.0) {
            const double t = 2.0 / m.xj;
            // a_s and a_d are the shares of the body charge taken over by the source and drain
            // junctions. If xd * S is 1.5 xj, rs is 2 and a_s is 0.5 xj/leff, so at leff = 5 xj
            // the source end takes a tenth of gamma.
            const T rs = sqrt(1.0 + m.xd * S * t);
            const T rd = sqrt(1.0 + m.xd * Bd * t);
            const double half = 0.5 * m.xj / leff;
            a_s = half * (rs - 1.0);
            a_d = half * (rd - 1.0);
            das = (0.5 / leff) * (m.xd * dS) / rs;
            dad = (0.5 / leff) * (m.xd * dBd) / rd;
        }
        G = m.gamma * (1.0 - a_s - a_d);
        dGb = -m.gamma * (das + dad);
    }

    const bool weak = m.nfs != 0.0 && cox_t != 0.0;
    T von = vb + G * S;
    T xn = 1.0, argg = 0.0;
    // With nfs set, von moves up by vt * xn and marks where the exponential region joins, so the
    // evaluation goes on below it. Without nfs the device is cut off at von and returns zero
    // current, with von reported and vdsat left at 0.
    if (weak) {
        xn = 1.0 + (charge * m.nfs * 1e4) / cox_t * c.w * leff + (fn - (G * dS + dGb * S));
        von = von + c.vt * xn;
        argg = 1.0 / (c.vt * xn);
    } else if (c.lvgs <= von.value()) {
        von_out = von.value();
        return 0.0;
    }
    const T vgst = lvgs - von;

    T uf = 1.0;
    // The overdrive at which mobility starts to fall, with ucrit turned from V/cm into V/m. The
    // ratio is 1 there, so uf is continuous. At ten times tc with uexp = 0.1, uf is about 0.79.
    const double tc = m.ucrit * 100.0 * eps_si / m.cox;
    if (cox_t > 0.0 && vgst.value() > tc) uf = pow(tc / vgst, m.uexp);
    const T ueff = m.u0 * 1e-4 * uf;

    // Saturation voltage, Grove-Frohman.
    const T vgsx = weak && c.lvgs < von.value() ? von : lvgs;
    const T gv = G / eta;
    T vdsat = 0.0;
    if (gv.value() > 0.0) {
        const T g2 = gv * gv;
        const T av = (vgsx - vb) / eta + P;
        if (av.value() > 0.0) {
            const T r = sqrt(1.0 + 4.0 * av / g2);
            // Solves vgsx - vb - eta v = G sqrt(v + P) for v. With eta = 1, G = 1, vgsx - vb = 3
            // and P = 0.75, r is 4 and vdsat is 3 - 1.5 = 1.5.
            vdsat = (vgsx - vb) / eta + g2 * (1.0 - r) / 2.0;
            if (vdsat.value() < 0.0) vdsat = 0.0;
        }
    } else {
        vdsat = (vgsx - vb) / eta;
        if (vdsat.value() < 0.0) vdsat = 0.0;
    }
    const T S3 = S * S * S;
    if (m.vmax > 0.0) {
        // The quartic's unknown is x = sqrt(vdsat + P), hence the interest in positive roots and
        // the x * x - P that recovers the voltage. If no root is accepted, the Grove-Frohman value
        // stands.
        const T h1 = (vgsx - vb) / eta + P;
        const T h2 = P;
        const T xv = m.vmax * leff / ueff;
        const T a1 = gv / 0.75;
        const T b1 = -2.0 * (h1 + xv);
        const T c1 = -2.0 * gv * xv;
        const T d1 = 2.0 * h1 * (h2 + xv) - h2 * h2 - (4.0 / 3.0) * gv * S3;
        T x;
        if (quartic_root(a1, b1, c1, d1, x)) vdsat = x * x - P;
    }

    // Channel-length modulation.
    T lam = m.lambda, bs = 0.0, bodys = 0.0;
    // The derived lam divides by lvds, so zero drain bias skips this block.
    if (c.lvds != 0.0) {
        if (c.lvbs - vdsat.value() <= 0.0)
            bs = sqrt(vdsat + P);
        else
            bs = sphi / (1.0 + 0.5 * (lvbs - vdsat) / phi);
        bodys = bs * bs * bs - S3;
        // A positive lambda from the model card wins; lam is derived only when lambda is not
        // positive and nsub is nonzero.
        if (!(m.nsub == 0.0 || m.lambda > 0.0)) {
            if (m.vmax <= 0.0) {
                const T av = (lvds - vdsat) / 4.0;
                // The sum av + sv stays positive even below saturation, so the expression needs no
                // switch at vdsat. For lvds - vdsat = 3, av is 0.75, sv is 1.25 and the root is
                // about 1.41.
                const T sv = sqrt(1.0 + av * av);
                lam = m.xd / (leff * lvds) * sqrt(av + sv);
            } else {
                const double xdv = m.xd / std::sqrt(m.neff);
                const T xlv = m.vmax * xdv / (2.0 * ueff);
                // Below saturation the excess is zero, xls falls back to xlv and the shortening
                // vanishes.
                const T beyond = c.lvds > vdsat.value() ? lvds - vdsat : T(0.0);
                const T xls = sqrt(xlv * xlv + beyond);
                lam = xdv / (leff * lvds) * (xls - xlv);
            }
        }
    }

    // Punch-through limit.
    double xwb = m.xd * std::sqrt(c.tv->t_pb);
    // Taken from the depletion width before the fixed width may replace it, so the order of these
    // lines matters.
    const double xld = leff - xwb;
    T clf = 1.0 - lam * lvds;
    const T xleff = leff * clf;
    const T deltal = lam * lvds * leff;
    if (m.nsub == 0.0) xwb = 2.5e-7;
    // Once the remaining channel is shorter than xwb, a hyperbola keeps its length positive. With
    // nsub set, leff = 2 um and xwb = 0.5 um, a deltal of 2 um gives 0.25 um instead of zero.
    if (xleff.value() < xwb) clf = xwb / (1.0 + (deltal - xld) / xwb) / leff;

    const T beta1 = c.beta * uf / clf;
    von_out = von.value();
    vdsat_out = vdsat.value();
    const T body = Bd * Bd * Bd - S3;

    if (c.lvds <= 1e-10) {
        // No current; the channel conductance alone, as a linear term in lvds.
        T g = 0.0;
        // The slope of the linear-region current at the origin: the body term's derivative there
        // is 1.5 S, which cancels the division by 1.5 and leaves G * S.
        if (c.lvgs > von.value())
            g = beta1 * (lvgs - vb - G * S);
        else if (weak)
            g = beta1 * (von - vb - G * S) * exp(argg * (lvgs - von));
        return through_origin_in_r(g);
    }
    if (c.lvgs <= von.value()) {
        if (vdsat.value() <= 0.0) return 0.0;
        const bool beyond = c.lvds > vdsat.value();
        // The current at lvgs = von, with the drain voltage capped at vdsat and the body term
        // picked to match. The exponential is 1 at von, so this region meets strong inversion
        // without a step.
        const T vdson = min_of(vdsat, lvds);
        const T cdson = beta1 * ((von - vb - eta * vdson * 0.5) * vdson -
                                      G * (beyond ? bodys : body) / 1.5);
        return cdson * exp(argg * (lvgs - von));
    }
    if (c.lvds <= vdsat.value())
        return beta1 * ((lvgs - vb - eta * lvds / 2.0) * lvds - G * body / 1.5);
    // Saturation freezes the drain voltage at vdsat; lvds still acts through the shortened channel
    // in beta1.
    return beta1 * ((lvgs - vb - eta * vdsat / 2.0) * vdsat - G * bodys / 1.5);
}

const MosLevel level2 = {2,     "internal#drain", "internal#source", "MOS2ask.c", false,
                         false, false,            series_evaluate<drain_current<Slope>>};

// This and the functions after it adapt the device table's signatures to the shared MOS code,
// adding the level record, the row table or the translation from public id to instance parameter.
int set_instance(int id, ParamValue* value, InstanceHeader* instance, ParamValue*) {
    return mos_set_instance(instance_param_of(2, id), value, instance);
}
int set_model(int id, ParamValue* value, ModelHeader* model) {
    return mos_set_model(model_rows, model_row_count, id, value, model);
}
int ask_instance(CircuitRecord* circuit, InstanceHeader* instance, int id, ParamValue* value,
                 ParamValue*) {
    return mos_ask_instance(level2, instance_param_of(2, id), circuit, instance, value);
}
int ask_model(CircuitRecord*, ModelHeader* model, int id, ParamValue* value) {
    return mos_ask_model(model_rows, model_row_count, id, value, model);
}
int load(ModelHeader* models, CircuitRecord* circuit) {
    return mos_load(level2, models, circuit);
}
int setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* states) {
    return mos_setup(level2, matrix, models, circuit, states);
}
int temperature(ModelHeader* models, CircuitRecord* circuit) {
    return mos_temperature(level2, models, circuit);
}
int distortion(int mode, ModelHeader* models, CircuitRecord* circuit) {
    return mos_distortion(mode, models, circuit, series_derivatives<drain_current<Taylor>>);
}

// The constructor stamps the level, so a newly built model record already carries it.
struct Mos2Model : MosModel {
    Mos2Model() { level = 2; }
};
struct Mos2Instance : MosInstance {};

int instance_size = record_size<Mos2Instance>;
int model_size = record_size<Mos2Model>;

} // namespace

// The one name here with external linkage. It stores addresses of the counts and arrays, so it may
// be built before or after they are filled, but readers must wait until static initialization is
// done.
DeviceTable mos2_table = {
    .name = "Mos2",
    .description = "Level 2 MOSfet model with Meyer capacitance model",
    .model_words = {"nmos", "pmos"},
    .model_level = 2,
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
    .truncation_step = mos_truncation,
    .ac_load = mos_ac_load,
    .destroy = model_list_free,
    .set_initial_conditions = mos_initial_conditions,
    .ask_instance = ask_instance,
    .ask_model = ask_model,
    .pz_load = mos_pz_load,
    .convergence_test = mos_convergence_test,
    .distortion = distortion,
    .noise = mos_noise,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<Mos2Instance, InstanceHeader>,
    .model_new = record_new<Mos2Model, ModelHeader>,
};
