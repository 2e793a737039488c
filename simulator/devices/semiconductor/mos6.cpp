// The level 6 MOSFET: an n-th power law, with saturation voltage and current as powers of the
// gate overdrive, a threshold falling with body bias through a square-root and a linear term and
// with drain bias through sigma, and linear channel-length modulation with a body-dependent
// coefficient. Its small-signal loads are those of the other levels, from the conductances and
// capacitances its load leaves.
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

// The power-law parameters kv, nv, kc and nc stand beside the usual junction and overlap ones.
// There are no kf and af rows, in line with the absent noise entry in the device table.
const ModelRow model_rows[] = {
    {"vto", 101, real_param, mp_vto},       {"vt0", 101, alias, mp_vto},
    {"kv", 102, real_param, mp_kv},         {"nv", 103, real_param, mp_nv},
    {"kc", 104, real_param, mp_kc},         {"nc", 105, real_param, mp_nc},
    {"nvth", 106, real_param, mp_nvth},     {"ps", 107, real_param, mp_ps},
    {"gamma", 108, real_param, mp_gamma},   {"gamma1", 109, real_param, mp_gamma1},
    {"sigma", 110, real_param, mp_sigma},   {"phi", 111, real_param, mp_phi},
    {"lambda", 112, real_param, mp_lambda}, {"lambda0", 113, real_param, mp_lambda0},
    {"lambda1", 114, real_param, mp_lambda1}, {"rd", 115, real_param, mp_rd},
    {"rs", 116, real_param, mp_rs},         {"cbd", 117, cap_param, mp_cbd},
    {"cbs", 118, cap_param, mp_cbs},        {"is", 119, real_param, mp_is},
    {"pb", 120, real_param, mp_pb},         {"cgso", 121, cap_param, mp_cgso},
    {"cgdo", 122, cap_param, mp_cgdo},      {"cgbo", 123, cap_param, mp_cgbo},
    {"cj", 124, cap_param, mp_cj},          {"mj", 125, real_param, mp_mj},
    {"cjsw", 126, cap_param, mp_cjsw},      {"mjsw", 127, real_param, mp_mjsw},
    {"js", 128, real_param, mp_js},         {"tox", 129, real_param, mp_tox},
    {"ld", 130, real_param, mp_ld},         {"rsh", 131, real_param, mp_rsh},
    {"u0", 132, real_param, mp_u0},         {"uo", 132, alias, mp_u0},
    {"fc", 133, real_param, mp_fc},         {"nsub", 134, real_param, mp_nsub},
    {"tpg", 135, param_integer | param_io, mp_tpg},           {"nss", 136, real_param, mp_nss},
    {"nmos", 137, param_flag | param_set, mp_nmos},         {"pmos", 138, param_flag | param_set, mp_pmos},
    {"tnom", 139, real_param, mp_tnom},     {"type", 140, param_string | param_ask, mp_type},
};
constexpr int model_row_count = sizeof(model_rows) / sizeof(model_rows[0]);

ParamEntry model_params[model_row_count];
// Must hold at least instance_row_count(6) entries, as the fill call is given no length.
ParamEntry instance_params[78];

int fill_rows() {
    for (int i = 0; i < model_row_count; i++)
        model_params[i] = {model_rows[i].keyword, model_rows[i].id, model_rows[i].type, nullptr,
                           mos::model_domain(model_rows[i].param)};
    instance_rows_fill(6, instance_params);
    return instance_row_count(6);
}

// Initializing the count is what fills both arrays, so this line cannot move above them.
int instance_param_count = fill_rows();
int model_param_count = model_row_count;
int terminal_count = 4;
const char* terminal_names[] = {"Drain", "Gate", "Source", "Bulk"};

// Unlike levels 2 and 3, this writes the conductances out by hand, so a change to the current or
// threshold needs the matching change in gm, gds and gmbs.
void evaluate(const MosModel& m, const Channel& c, ChannelResult& r) {
    const double phi = c.tv->t_phi;
    double sb;
    if (c.lvbs <= 0.0) {
        sb = std::sqrt(phi - c.lvbs);
    } else {
        // The tangent to the square root at zero body bias, held at 0 from lvbs = 2 phi upward.
        // With phi = 0.64 and lvbs = 0.32 it gives 0.8 - 0.2 = 0.6.
        sb = std::max(std::sqrt(phi) - c.lvbs / (2.0 * std::sqrt(phi)), 0.0);
    }
    r.von = m.type * c.tv->t_vbi + m.gamma * sb - m.gamma1 * c.lvbs - m.sigma * c.lvds;
    const double vgon = c.lvgs - r.von;
    // In cutoff von is the one field written; the current, conductances and vdsat keep what the
    // caller put there. The exit also protects the logarithm and the divisions by vgon below.
    if (vgon <= 0.0) return;
    // Where the square-root term is held at 0 its slope is 0 and only gamma1 remains.
    double ab = m.gamma1;
    if (sb > 0.0)
        ab += c.lvbs <= 0.0 ? m.gamma / (2.0 * sb) : 0.5 * m.gamma / std::sqrt(phi);
    // One logarithm serves both powers: exp(nc * lv) is vgon to the power nc, so vgon = 2 with nc
    // = 2 multiplies beta by 4.
    const double lv = std::log(vgon);
    r.vdsat = m.kv * std::exp(m.nv * lv);
    const double idsat = c.beta * std::exp(m.nc * lv);
    const double lam = m.lambda0 - m.lambda1 * c.lvbs;
    // The modulation factor is applied before the region is known, so the linear region inherits
    // it and the two branches agree at vdsat.
    r.cdrain = idsat * (1.0 + lam * c.lvds);
    // The saturation derivatives. Drain bias acts by lowering von through sigma and by the
    // explicit lam term; body bias acts through ab and through lam, which drops by lambda1 per
    // volt.
    r.gm = r.cdrain * m.nc / vgon;
    r.gds = r.gm * m.sigma + idsat * lam;
    r.gmbs = ab * r.gm - idsat * m.lambda1 * c.lvds;
    // The linear region scales the saturation current by k2 = (2 - ratio) ratio, for example 0.75
    // at half of vdsat. At ratio 1, k2 is 1 and its slope 0, so the current and conductances join
    // smoothly.
    if (c.lvds < r.vdsat) {
        const double ratio = c.lvds / r.vdsat;
        const double k2 = (2.0 - ratio) * ratio;
        // The change of ratio with overdrive, negative because vdsat grows with vgon. Multiplied
        // by sigma or ab it also serves the drain and body derivatives.
        const double kg = -ratio * m.nv / vgon;
        // The slope of k2 times the unscaled current, so it has to be taken before cdrain is
        // reduced at the end of the block.
        const double i1 = (2.0 - ratio - ratio) * r.cdrain;
        r.gm = k2 * r.gm + i1 * kg;
        r.gds = k2 * r.gds + i1 * (1.0 / r.vdsat + kg * m.sigma);
        r.gmbs = k2 * r.gmbs + i1 * kg * ab;
        r.cdrain = k2 * r.cdrain;
    }
}

// The evaluator is the plain function above rather than a series wrapper. With no Taylor form of
// the current, the device table uses the absent-distortion entry.
const MosLevel level6 = {6, "drain", "source", "MOS6ask.c", true, false, true, evaluate};

// Thin adapters to the shared routines, with 6 as the level in each place where an id or record is
// looked up.
int set_instance(int id, ParamValue* value, InstanceHeader* instance, ParamValue*) {
    return mos_set_instance(instance_param_of(6, id), value, instance);
}
int set_model(int id, ParamValue* value, ModelHeader* model) {
    return mos_set_model(model_rows, model_row_count, id, value, model);
}
int ask_instance(CircuitRecord* circuit, InstanceHeader* instance, int id, ParamValue* value,
                 ParamValue*) {
    return mos_ask_instance(level6, instance_param_of(6, id), circuit, instance, value);
}
int ask_model(CircuitRecord*, ModelHeader* model, int id, ParamValue* value) {
    return mos_ask_model(model_rows, model_row_count, id, value, model);
}
int load(ModelHeader* models, CircuitRecord* circuit) {
    return mos_load(level6, models, circuit);
}
int setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* states) {
    return mos_setup(level6, matrix, models, circuit, states);
}
int temperature(ModelHeader* models, CircuitRecord* circuit) {
    return mos_temperature(level6, models, circuit);
}

// Carries the shared model data unchanged and sets level 6 when constructed.
struct Mos6Model : MosModel {
    Mos6Model() { level = 6; }
};
struct Mos6Instance : MosInstance {};

int instance_size = record_size<Mos6Instance>;
int model_size = record_size<Mos6Model>;

} // namespace

// Small-signal, convergence, truncation and initial-condition entries point straight at shared MOS
// routines, while load, setup and temperature go through the wrappers that supply level6.
DeviceTable mos6_table = {
    .name = "Mos6",
    .description = "Level 6 MOSfet model with Meyer capacitance model",
    .model_words = {"nmos", "pmos"},
    .model_level = 6,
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
    .distortion = semiconductor::distortion_absent,
    .noise = semiconductor::noise_absent,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<Mos6Instance, InstanceHeader>,
    .model_new = record_new<Mos6Model, ModelHeader>,
};
