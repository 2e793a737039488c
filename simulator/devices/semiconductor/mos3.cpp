// The level 3 MOSFET: threshold with static drain feedback, a fitted short-channel body factor
// and a narrow-width term, gate-field mobility reduction, velocity saturation as a series
// factor, channel-length modulation from the drain field or the square-root law, a
// punch-through limit and an exponential weak-inversion region.
//
// As in level 2, one evaluation written for both kinds of record gives the load its
// conductances from slopes and the distortion setup its Taylor coefficients.
#include <algorithm>
#include <cmath>

#include "simulator/core/errors.h"
#include "simulator/devices/semiconductor/mos_common.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

using namespace mos;

namespace {

constexpr int real_param = param_real | param_io;
constexpr int cap_param = param_real | param_io | param_small_signal;
constexpr int alias = param_real | param_io | param_alias;

// The level 3 ids, which differ from level 2 for many shared keywords. The rows xd, alpha and
// input_delta are tagged for asking and not for setting, since they report quantities rather than
// take them.
const ModelRow model_rows[] = {
    {"vto", 101, real_param, mp_vto},     {"vt0", 101, alias, mp_vto},
    {"kp", 102, real_param, mp_kp},       {"gamma", 103, real_param, mp_gamma},
    {"phi", 104, real_param, mp_phi},     {"rd", 105, real_param, mp_rd},
    {"rs", 106, real_param, mp_rs},       {"cbd", 107, cap_param, mp_cbd},
    {"cbs", 108, cap_param, mp_cbs},      {"is", 109, real_param, mp_is},
    {"pb", 110, real_param, mp_pb},       {"cgso", 111, cap_param, mp_cgso},
    {"cgdo", 112, cap_param, mp_cgdo},    {"cgbo", 113, cap_param, mp_cgbo},
    {"rsh", 114, real_param, mp_rsh},     {"cj", 115, cap_param, mp_cj},
    {"mj", 116, real_param, mp_mj},       {"cjsw", 117, cap_param, mp_cjsw},
    {"mjsw", 118, real_param, mp_mjsw},   {"js", 119, param_real | param_io | param_redundant, mp_js},
    {"tox", 120, real_param, mp_tox},     {"ld", 121, real_param, mp_ld},
    {"u0", 122, real_param, mp_u0},       {"uo", 122, alias, mp_u0},
    {"fc", 123, real_param, mp_fc},       {"nsub", 124, real_param, mp_nsub},
    {"tpg", 125, param_integer | param_io, mp_tpg},         {"nss", 126, real_param, mp_nss},
    {"eta", 127, real_param, mp_eta},     {"delta", 128, real_param, mp_delta},
    {"nfs", 129, real_param, mp_nfs},     {"theta", 130, real_param, mp_theta},
    {"vmax", 131, real_param, mp_vmax},   {"kappa", 132, real_param, mp_kappa},
    {"nmos", 133, param_flag | param_set, mp_nmos},       {"pmos", 134, param_flag | param_set, mp_pmos},
    {"xj", 135, real_param, mp_xj},       {"xd", 138, param_real | param_ask, mp_xd},
    {"alpha", 139, param_real | param_ask, mp_alpha},     {"input_delta", 140, param_real | param_ask | param_alias, mp_input_delta},
    {"tnom", 141, param_real | param_io | param_redundant, mp_tnom},    {"kf", 142, real_param, mp_kf},
    {"af", 143, real_param, mp_af},       {"type", 144, param_string | param_ask, mp_type},
};
constexpr int model_row_count = sizeof(model_rows) / sizeof(model_rows[0]);

ParamEntry model_params[model_row_count];
ParamEntry instance_params[79];

// Fills both published arrays and returns the instance row count; the level passed to the two
// instance calls must be the same, or the count would not fit the rows.
int fill_rows() {
    for (int i = 0; i < model_row_count; i++)
        model_params[i] = {model_rows[i].keyword, model_rows[i].id, model_rows[i].type, nullptr,
                           mos::model_domain(model_rows[i].param)};
    instance_rows_fill(3, instance_params);
    return instance_row_count(3);
}

// Runs fill_rows during static initialization, so it has to stay below the two arrays.
int instance_param_count = fill_rows();
int model_param_count = model_row_count;
int terminal_count = 4;
const char* terminal_names[] = {"Drain", "Gate", "Source", "Bulk"};

constexpr double charge = 1.6021918e-19;
// Coefficients of the quadratic in u used for the short-channel factor below.
constexpr double coeff0 = 0.0631353, coeff1 = 0.8013292, coeff2 = -0.01110777;

// Both helpers compare values and return the complete record, so derivatives come from the winning
// side; on a tie that is the first argument.
template <class T> T max_of(const T& a, const T& b) {
    return a.value() >= b.value() ? a : b;
}
template <class T> T min_of(const T& a, const T& b) {
    return a.value() <= b.value() ? a : b;
}

// The drain current in records of (lvgs, lvbs, lvds); von and vdsat as values.
template <class T>
T drain_current(const MosModel& m, const Channel& c, double& von_out, double& vdsat_out) {
    const T lvgs = T::variable(0, c.lvgs);
    const T lvbs = T::variable(1, c.lvbs);
    const T lvds = T::variable(2, c.lvds);
    const double phi = c.tv->t_phi, leff = c.leff;
    von_out = vdsat_out = 0.0;
    // Drain feedback on the threshold goes with the inverse cube of the length: halving leff makes
    // es eight times larger.
    const double es = m.eta * 8.15e-22 / (m.cox * leff * leff * leff);

    T pb, sb;
    // In forward bias sb turns into a rational form that cannot reach zero, and pb is squared back
    // from it so that the two stay consistent. With phi = 0.64 and lvbs = 0.32, sb = 0.8/1.25 =
    // 0.64 and pb = 0.4096.
    if (c.lvbs <= 0.0) {
        pb = phi - lvbs;
        sb = sqrt(pb);
    } else {
        const double sp = std::sqrt(phi);
        sb = sp / (1.0 + lvbs / (phi + phi));
        pb = sb * sb;
    }

    T fs = 1.0;
    // Without a junction depth or a depletion coefficient the factor stays 1, which also avoids
    // dividing by a zero xj.
    if (m.xj != 0.0 && m.xd != 0.0) {
        // u is the depletion width in units of the junction depth. For u = 1, ld = 0 and leff = 5
        // xj, ga is 0.853, gb is 0.866 and fs comes out near 0.85, so about 15% of gamma is lost.
        const T u = m.xd * sb / m.xj;
        const double dj = m.ld / m.xj;
        const T ga = coeff0 + coeff1 * u + coeff2 * u * u + dj;
        const T gc = u / (1.0 + u);
        const T gb = sqrt(1.0 - gc * gc);
        fs = 1.0 - (ga * gb - dj) * m.xj / leff;
    }

    const T gs = m.gamma * fs;
    // fbody gathers the square-root and narrow-width body effects into one linear coefficient,
    // which is why the current below is a plain quadratic in the drain voltage, without the 3/2
    // powers of level 2.
    const T fb1 = 0.5 * gs / (sb + sb);
    const double fn = m.narrow_factor / c.w;
    const T fbody = fb1 + fn;
    const T ofb = 1.0 / (1.0 + fbody);
    const T qb = gs * sb + fn * pb;

    // Since vth falls linearly with lvds, its record carries a drain derivative, and that gives
    // output conductance even in saturation.
    const T vth = m.type * c.tv->t_vbi - es * lvds + qb;
    T von = vth, xn = 1.0;
    // Interface states, given per square centimetre and converted to square metres, widen the
    // subthreshold slope factor xn. They also move von above vth by vt * xn. Without them the
    // device simply cuts off at vth.
    if (m.nfs != 0.0) {
        const double cs = charge * m.nfs * 1e4 * leff * c.w / c.oxide_cap;
        xn = 1.0 + cs + qb / (pb + pb);
        von = vth + c.vt * xn;
    } else if (c.lvgs <= von.value()) {
        von_out = von.value();
        return 0.0;
    }
    von_out = von.value();
    const bool weak = m.nfs != 0.0 && c.lvgs < von.value();

    // Below von the strong-inversion equations are held at von. The overdrive there is vt * xn,
    // and the exponential factor applied later supplies the decay.
    const T vgsx = max_of(lvgs, von);
    // Gate-field mobility reduction: theta = 0.1 and an overdrive of 2 V give 1/1.2, or about
    // 0.83.
    const T ff = 1.0 / (1.0 + m.theta * (vgsx - vth));
    const T us = c.tv->t_u0 * 1e-4 * ff;

    T vdsat = (vgsx - vth) * ofb;
    T ovc = 0.0;
    if (m.vmax > 0.0) {
        // vc is the voltage at which the average field along the channel would give the velocity
        // vmax at mobility us.
        const T vc = leff * m.vmax / us;
        ovc = 1.0 / vc;
        const T wa = (vgsx - vth) * ofb;
        const T wb = sqrt(wa * wa + vc * vc);
        // A smooth combination that, for positive overdrive, lies below both limits: wa = 3 and vc
        // = 4 give 3 + 4 - 5 = 2.
        vdsat = wa + vc - wb;
    }
    vdsat_out = vdsat.value();

    const T vdsx = min_of(lvds, vdsat);
    // True when either the drain voltage or vdsat is exactly zero. The velocity factor is 1 at
    // this point, so it is left out of g.
    if (vdsx.value() == 0.0) {
        // No current; the channel conductance alone, as a linear term in lvds.
        T g = c.beta * ff * (vgsx - vth);
        if (weak) g = g * exp((lvgs - von) / (c.vt * xn));
        return through_origin_in_r(g);
    }

    const T cdo = vgsx - vth - 0.5 * (1.0 + fbody) * vdsx;
    T cdrain = c.beta * ff * (cdo * vdsx);
    T fd = 1.0;
    if (m.vmax > 0.0) {
        // Velocity saturation acts as a series factor; continuing with vdsx = 2 and vc = 4, fd is
        // 1/1.5, about 0.67.
        fd = 1.0 / (1.0 + vdsx * ovc);
        cdrain = fd * cdrain;
    }

    // From here the current computed at vdsat is raised by shortening the channel by dl. The
    // strict comparison keeps the square-root law off zero excess voltage, where its slope is
    // infinite.
    if (c.lvds > vdsat.value()) {
        T dl;
        bool modulated = true;
        if (m.vmax > 0.0) {
            if (m.alpha == 0.0) {
                modulated = false;
            } else {
                const T cdsat = cdrain;
                T gdsat = cdsat * (1.0 - fd) * ovc;
                // gdsat is a divisor in the next step, so it is held at a small constant that
                // carries no derivatives.
                if (gdsat.value() < 1e-12) gdsat = 1e-12;
                // The field at the saturation point, from the current and conductance there. The
                // bad_mos3 option leaves kappa out here, while lc below keeps it.
                const T em = (c.bad_mos3 ? 1.0 : m.kappa) * cdsat / leff / gdsat;
                const T la = 0.5 * em * m.alpha;
                const double lc = m.kappa * m.alpha;
                // The positive root of dl^2 + 2 la dl = lc (lvds - vdsat). It starts from zero at
                // vdsat; with la = 3 and a right side of 16, lb is 5 and dl is 2.
                const T lb = sqrt(la * la + lc * (lvds - vdsat));
                dl = lb - la;
            }
        } else {
            dl = sqrt(m.kappa * (lvds - vdsat) * m.alpha);
        }
        if (modulated) {
            // Punch-through limit. At dl = leff/2 the replacement matches in value and slope, and
            // beyond that it approaches leff without reaching it, so the divisor below stays
            // positive. A raw dl equal to leff becomes 0.75 leff and multiplies the current by 4.
            if (dl.value() > 0.5 * leff) dl = leff - leff * leff / (4.0 * dl);
            cdrain = cdrain / (1.0 - dl / leff);
        }
    }
    // Applied last, so that saturation and length modulation at von scale together with the rest.
    // At lvgs = von the factor is 1 and the regions join.
    if (weak) cdrain = cdrain * exp((lvgs - von) / (c.vt * xn));
    return cdrain;
}

// The load's evaluator is drain_current in first-order records; the distortion function below
// instantiates the same template with Taylor, so both instantiations must keep compiling when an
// equation changes.
const MosLevel level3 = {3,     "internal#drain", "internal#source", "MOS3ask.c", true,
                         false, false,            series_evaluate<drain_current<Slope>>};

// The wrappers from here on bind the shared MOS routines to level 3. The 3 in instance_param_of
// must agree with the one used in fill_rows, or ids would map to another level's parameters.
int set_instance(int id, ParamValue* value, InstanceHeader* instance, ParamValue*) {
    return mos_set_instance(instance_param_of(3, id), value, instance);
}
int set_model(int id, ParamValue* value, ModelHeader* model) {
    return mos_set_model(model_rows, model_row_count, id, value, model);
}
int ask_instance(CircuitRecord* circuit, InstanceHeader* instance, int id, ParamValue* value,
                 ParamValue*) {
    return mos_ask_instance(level3, instance_param_of(3, id), circuit, instance, value);
}
int ask_model(CircuitRecord*, ModelHeader* model, int id, ParamValue* value) {
    return mos_ask_model(model_rows, model_row_count, id, value, model);
}
int load(ModelHeader* models, CircuitRecord* circuit) {
    return mos_load(level3, models, circuit);
}
int setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* states) {
    return mos_setup(level3, matrix, models, circuit, states);
}
int temperature(ModelHeader* models, CircuitRecord* circuit) {
    return mos_temperature(level3, models, circuit);
}
int distortion(int mode, ModelHeader* models, CircuitRecord* circuit) {
    return mos_distortion(mode, models, circuit, series_derivatives<drain_current<Taylor>>);
}

// Adds no data to the shared model; it exists to set the level on construction and to give the
// size and allocation templates a type.
struct Mos3Model : MosModel {
    Mos3Model() { level = 3; }
};
struct Mos3Instance : MosInstance {};

int instance_size = record_size<Mos3Instance>;
int model_size = record_size<Mos3Model>;

} // namespace

// Pole-zero analysis reuses the ordinary setup, and the terminal count also serves as the name
// count. The count pointers refer to variables filled at static initialization.
DeviceTable mos3_table = {
    .name = "Mos3",
    .description = "Level 3 MOSfet model with Meyer capacitance model",
    .model_words = {"nmos", "pmos"},
    .model_level = 3,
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
    .instance_new = record_new<Mos3Instance, InstanceHeader>,
    .model_new = record_new<Mos3Model, ModelHeader>,
};
