// The level 1 MOSFET: a square-law channel with a body-effect threshold and channel-length
// modulation, two bulk junctions and Meyer gate capacitances.
#include <algorithm>
#include <cmath>

#include "simulator/core/errors.h"
#include "simulator/devices/semiconductor/mos_common.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

using namespace mos;

namespace {

constexpr int real_param = param_real | param_io;
constexpr int cap_param = param_real | param_io | param_small_signal;
// Alias rows repeat the id and mp_ value of the main keyword: vt0 shares 101 with vto, and uo
// shares 123 with u0.
constexpr int alias = param_real | param_io | param_alias;

// One row ties a keyword to its id, its access flags and the shared mp_ parameter. The ids need
// not follow row order, but they must agree with what set_model and ask_model receive, since both
// hand this table on with the id.
const ModelRow model_rows[] = {
    {"type", 133, param_string | param_ask, mp_type},   {"vto", 101, real_param, mp_vto},
    {"vt0", 101, alias, mp_vto},      {"kp", 102, real_param, mp_kp},
    {"gamma", 103, real_param, mp_gamma}, {"phi", 104, real_param, mp_phi},
    {"lambda", 105, real_param, mp_lambda}, {"rd", 106, real_param, mp_rd},
    {"rs", 107, real_param, mp_rs},   {"cbd", 108, cap_param, mp_cbd},
    {"cbs", 109, cap_param, mp_cbs},  {"is", 110, real_param, mp_is},
    {"pb", 111, real_param, mp_pb},   {"cgso", 112, cap_param, mp_cgso},
    {"cgdo", 113, cap_param, mp_cgdo}, {"cgbo", 114, cap_param, mp_cgbo},
    {"rsh", 122, real_param, mp_rsh}, {"cj", 115, cap_param, mp_cj},
    {"mj", 116, real_param, mp_mj},   {"cjsw", 117, cap_param, mp_cjsw},
    {"mjsw", 118, real_param, mp_mjsw}, {"js", 119, real_param, mp_js},
    {"tox", 120, real_param, mp_tox}, {"ld", 121, real_param, mp_ld},
    {"u0", 123, real_param, mp_u0},   {"uo", 123, alias, mp_u0},
    {"fc", 124, real_param, mp_fc},   {"nmos", 128, param_flag | param_set, mp_nmos},
    {"pmos", 129, param_flag | param_set, mp_pmos},   {"nsub", 125, real_param, mp_nsub},
    {"tpg", 126, param_integer | param_io, mp_tpg},     {"nss", 127, real_param, mp_nss},
    {"tnom", 130, real_param, mp_tnom}, {"kf", 131, real_param, mp_kf},
    {"af", 132, real_param, mp_af},
};
constexpr int model_row_count = sizeof(model_rows) / sizeof(model_rows[0]);

ParamEntry model_params[model_row_count];
// instance_rows_fill gets no array length, so this size must be at least instance_row_count(1).
ParamEntry instance_params[78];

// Fills both parameter arrays as a side effect and returns the instance row count. model_params
// keeps the order of model_rows.
int fill_rows() {
    for (int i = 0; i < model_row_count; i++)
        model_params[i] = {model_rows[i].keyword, model_rows[i].id, model_rows[i].type, nullptr,
                           mos::model_domain(model_rows[i].param)};
    instance_rows_fill(1, instance_params);
    return instance_row_count(1);
}

// This initializer is what runs fill_rows, during static initialization. Replacing it with a plain
// number would leave both parameter arrays empty.
int instance_param_count = fill_rows();
int model_param_count = model_row_count;
int terminal_count = 4;
const char* terminal_names[] = {"Drain", "Gate", "Source", "Bulk"};

// The body term sqrt(phi - vbs), continued linearly (and held at 0) for forward bias.
double body_term(double phi, double lvbs) {
    if (lvbs <= 0.0) return std::sqrt(phi - lvbs);
    const double s = std::sqrt(phi);
    // The line is the tangent at lvbs = 0, so value and slope both match the square root there.
    // With phi = 0.64 and lvbs = 0.32, s is 0.8 and the result 0.8 - 0.32 / 1.6 = 0.6; it reaches
    // 0 at lvbs = 2 * phi.
    return std::max(s - lvbs / (2.0 * s), 0.0);
}

void evaluate(const MosModel& m, const Channel& c, ChannelResult& r) {
    const double sarg = body_term(c.tv->t_phi, c.lvbs);
    r.von = m.type * c.tv->t_vbi + m.gamma * sarg;
    const double vgst = c.lvgs - r.von;
    r.vdsat = std::max(vgst, 0.0);
    // For lvbs at or below 0 this is minus the slope of von against lvbs. The test avoids a
    // division by zero once the body term is held at 0.
    const double arg = sarg > 0.0 ? m.gamma / (2.0 * sarg) : 0.0;
    // In cutoff only von and vdsat are written; the current and conductances keep whatever the
    // caller put in r.
    if (vgst <= 0.0) return;
    const double betap = c.beta * (1.0 + m.lambda * c.lvds);
    // Saturation. With beta = 2e-4, lambda = 0.02, vgst = 1 and lvds = 3, betap is 2.12e-4, so
    // cdrain = 1.06e-4, gm = 2.12e-4 and gds = 2e-6. The lambda factor stays in both branches,
    // which keeps cdrain, gm and gds continuous at vgst = lvds.
    if (vgst <= c.lvds) {
        r.cdrain = betap * vgst * vgst / 2.0;
        r.gm = betap * vgst;
        r.gds = m.lambda * c.beta * vgst * vgst / 2.0;
    } else {
        r.cdrain = betap * c.lvds * (vgst - c.lvds / 2.0);
        r.gm = betap * c.lvds;
        // Product rule: the first term differentiates the square law, the second the lambda factor
        // inside betap.
        r.gds = betap * (vgst - c.lvds) + m.lambda * c.beta * c.lvds * (vgst - c.lvds / 2.0);
    }
    // The current depends on lvbs only through von, so the bulk transconductance is gm scaled by
    // arg.
    r.gmbs = r.gm * arg;
}

// The shared load, setup, temperature and ask routines receive this record, and evaluate reaches
// them through it.
const MosLevel level1 = {1, "drain", "source", "MOS1ask.c", true, true, true, evaluate};

// The square law's derivatives written out, in (lvgs, lvbs, lvds).
DerivRecord drain_derivatives(const MosModel& m, const Channel& ch, double& von, double& vdsat) {
    // In the record p, q and r stand for lvgs, lvbs and lvds. Entries are plain second and third
    // partial derivatives, without Taylor factors such as 1/2.
    const double beta = ch.beta;
    double sarg, von_b = 0.0, von_bb = 0.0, von_bbb = 0.0;
    if (ch.lvbs <= 0.0) {
        sarg = std::sqrt(ch.tv->t_phi - ch.lvbs);
        if (m.gamma != 0.0) {
            // Successive derivatives of von by lvbs, each built from the one before. With gamma =
            // 0.4 and sarg = 1 they are -0.2, -0.1 and -0.15.
            von_b = -m.gamma / (2.0 * sarg);
            von_bb = 0.5 * von_b / (sarg * sarg);
            von_bbb = 1.5 * von_bb / (sarg * sarg);
        }
    } else {
        const double s = std::sqrt(ch.tv->t_phi);
        sarg = s - ch.lvbs / (2.0 * s);
        // Under forward bias von is linear in lvbs, so the slope is constant and the higher
        // derivatives stay 0.
        von_b = -m.gamma / (2.0 * s);
        // Once the body term is held at 0, von no longer moves with lvbs and its slope must vanish
        // too.
        if (sarg <= 0.0) {
            sarg = 0.0;
            von_b = 0.0;
        }
    }
    von = m.type * ch.tv->t_vbi + m.gamma * sarg;
    const double vgst = ch.lvgs - von;
    vdsat = std::max(vgst, 0.0);
    // Zeroed first, so cutoff returns all zeros and each branch assigns only the terms that do not
    // vanish.
    DerivRecord I{};
    if (vgst <= 0.0) return I;
    const double lambda = m.lambda, lvds = ch.lvds;
    const double betap = beta * (1.0 + lambda * lvds);
    if (vgst <= lvds) {
        // In both branches c is the mixed derivative by lvgs and lvds. Here the current is linear
        // in lvds, so drr, drrr, dprr and dqrr remain 0.
        const double gm = betap * vgst, c = beta * lambda * vgst;
        I.dpp = betap;
        I.dqq = betap * von_b * von_b - gm * von_bb;
        I.dpq = -betap * von_b;
        I.dqr = -von_b * c;
        I.dpr = c;
        I.dqqq = 3.0 * betap * von_b * von_bb - gm * von_bbb;
        I.dppr = beta * lambda;
        I.dqqr = beta * lambda * von_b * von_b - c * von_bb;
        I.dpqq = -betap * von_bb;
        I.dpqr = -von_b * beta * lambda;
    } else {
        // Here the current is linear in vgst, so dpp vanishes and the lvbs curvature comes from
        // von_bb alone.
        const double gm = betap * lvds, c = betap + beta * lambda * lvds;
        I.dqq = -gm * von_bb;
        I.drr = 2.0 * beta * lambda * (vgst - lvds) - betap;
        I.dqr = -von_b * c;
        I.dpr = c;
        I.dqqq = -gm * von_bbb;
        I.drrr = -3.0 * beta * lambda;
        I.dqqr = -c * von_bb;
        I.dprr = 2.0 * beta * lambda;
        I.dqrr = -2.0 * beta * lambda * von_b;
    }
    return I;
}

int set_instance(int id, ParamValue* value, InstanceHeader* instance, ParamValue*) {
    return mos_set_instance(instance_param_of(1, id), value, instance);
}
int set_model(int id, ParamValue* value, ModelHeader* model) {
    return mos_set_model(model_rows, model_row_count, id, value, model);
}
int ask_instance(CircuitRecord* circuit, InstanceHeader* instance, int id, ParamValue* value,
                 ParamValue*) {
    return mos_ask_instance(level1, instance_param_of(1, id), circuit, instance, value);
}
int ask_model(CircuitRecord*, ModelHeader* model, int id, ParamValue* value) {
    return mos_ask_model(model_rows, model_row_count, id, value, model);
}
int load(ModelHeader* models, CircuitRecord* circuit) {
    return mos_load(level1, models, circuit);
}
int setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* states) {
    return mos_setup(level1, matrix, models, circuit, states);
}
int temperature(ModelHeader* models, CircuitRecord* circuit) {
    return mos_temperature(level1, models, circuit);
}
int distortion(int mode, ModelHeader* models, CircuitRecord* circuit) {
    // Distortion takes the derivative function directly instead of the level1 record, so a change
    // to the channel equations must be made in both evaluate and drain_derivatives.
    return mos_distortion(mode, models, circuit, drain_derivatives);
}

struct Mos1Model : MosModel {
    // Set at construction, so a model made through record_new already carries its level.
    Mos1Model() { level = 1; }
};
struct Mos1Instance : MosInstance {};

int instance_size = record_size<Mos1Instance>;
int model_size = record_size<Mos1Model>;

} // namespace

// The counts and sizes are passed by address, which is why they are variables with static storage.
// One setup function serves both the ordinary and the pole-zero entry, and terminal_count doubles
// as the name count, so terminal_names must hold that many strings.
DeviceTable mos1_table = {
    .name = "Mos1",
    .description = "Level 1 MOSfet model with Meyer capacitance model",
    .card = {.letter = "M",
             .nodes = 4,
             .model = CardModelToken::always,
             .leading_warning = "MOSFET has no unlabeled number - ignored"},
    .model_words = {"nmos", "pmos"},
    .model_level = 1,
    .element_prefix = "m",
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
    .instance_new = record_new<Mos1Instance, InstanceHeader>,
    .model_new = record_new<Mos1Model, ModelHeader>,
};
