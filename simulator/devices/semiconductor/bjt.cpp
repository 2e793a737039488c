// The bipolar junction transistor: the Gummel-Poon model with series resistances, a base
// resistance that falls with current, leakage currents, high-injection roll-off, Early effects,
// excess phase, transit-time modulation and four depletion charges.
#include <algorithm>
#include <cmath>

#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/semiconductor/bjt.h"
#include "simulator/devices/semiconductor/limiting.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

using namespace semiconductor;
using namespace semiconductor::bjt;

namespace {

// Ids that tie the two parameter tables to the set and ask functions: 1 to 7 are the settable
// instance values, 202 to 242 the instance read-outs, and 101, 102 and 309 belong to the model.
// The remaining model ids stand as numbers in model_fields and model_params, so an id changed in
// one place must change in the others too.
enum BJTParam : int {
    bjt_area = 1,
    bjt_off = 2,
    bjt_icvbe = 3,
    bjt_icvce = 4,
    bjt_ic_vector = 5,
    bjt_sens_area = 6,
    bjt_temp = 7,
    bjt_colnode = 202,
    bjt_basenode = 203,
    bjt_emitnode = 204,
    bjt_substnode = 205,
    bjt_colprimenode = 206,
    bjt_baseprimenode = 207,
    bjt_emitprimenode = 208,
    bjt_vbe = 209,
    bjt_vbc = 210,
    bjt_cc = 211,
    bjt_cb = 212,
    bjt_gpi = 213,
    bjt_gmu = 214,
    bjt_gm = 215,
    bjt_go = 216,
    bjt_qbe = 217,
    bjt_cqbe = 218,
    bjt_qbc = 219,
    bjt_cqbc = 220,
    bjt_qcs = 221,
    bjt_cqcs = 222,
    bjt_qbx = 223,
    bjt_cqbx = 224,
    bjt_gx = 225,
    bjt_cexbc = 226,
    bjt_geqcb = 227,
    bjt_gccs = 228,
    bjt_geqbx = 229,
    bjt_sens_real = 230,
    bjt_sens_imag = 231,
    bjt_sens_mag = 232,
    bjt_sens_ph = 233,
    bjt_sens_cplx = 234,
    bjt_sens_dc = 235,
    bjt_ce = 236,
    bjt_cs = 237,
    bjt_power = 238,
    bjt_cpi = 239,
    bjt_cmu = 240,
    bjt_cbx = 241,
    bjt_ccs = 242,
    bjt_model_npn = 101,
    bjt_model_pnp = 102,
    bjt_model_type = 309,
};

// Both terminal_count and name_count in bjt_table point here, so the value must equal the number
// of entries in terminal_names.
int terminal_count = 4;
const char* terminal_names[] = {"collector", "base", "emitter", "substrate"};

// The name "ic" appears twice on purpose of direction: as a settable vector of one or two initial
// voltages (bjt_ic_vector) and as the collector current read back (bjt_cc). The "is" of this table
// is the substrate current, while "is" in model_params is the saturation current.
ParamEntry instance_params[] = {
    {"off", bjt_off, param_flag | param_io | param_redundant, nullptr},
    {"icvbe", bjt_icvbe, param_real | param_io | param_small_signal | param_redundant, nullptr, domain::any},
    {"icvce", bjt_icvce, param_real | param_io | param_small_signal | param_redundant, nullptr, domain::any},
    {"area", bjt_area, param_real | param_io | param_redundant, nullptr, domain::positive},
    {"ic", bjt_ic_vector, param_real | param_vector | param_set, nullptr, domain::any.elements(1, 2)},
    {"sens_area", bjt_sens_area, param_flag | param_set, nullptr},
    {"temp", bjt_temp, param_real | param_io | param_redundant, nullptr, domain::celsius},
    {"colnode", bjt_colnode, param_integer | param_ask | param_redundant, nullptr},
    {"basenode", bjt_basenode, param_integer | param_ask | param_redundant, nullptr},
    {"emitnode", bjt_emitnode, param_integer | param_ask | param_redundant, nullptr},
    {"substnode", bjt_substnode, param_integer | param_ask | param_redundant, nullptr},
    {"colprimenode", bjt_colprimenode, param_integer | param_ask | param_redundant, nullptr},
    {"baseprimenode", bjt_baseprimenode, param_integer | param_ask | param_redundant, nullptr},
    {"emitprimenode", bjt_emitprimenode, param_integer | param_ask | param_redundant, nullptr},
    {"ic", bjt_cc, param_real | param_ask, nullptr},
    {"ib", bjt_cb, param_real | param_ask, nullptr},
    {"ie", bjt_ce, param_real | param_ask, nullptr},
    {"is", bjt_cs, param_real | param_ask | param_redundant, nullptr},
    {"vbe", bjt_vbe, param_real | param_ask, nullptr},
    {"vbc", bjt_vbc, param_real | param_ask, nullptr},
    {"gm", bjt_gm, param_real | param_ask, nullptr},
    {"gpi", bjt_gpi, param_real | param_ask, nullptr},
    {"gmu", bjt_gmu, param_real | param_ask, nullptr},
    {"gx", bjt_gx, param_real | param_ask, nullptr},
    {"go", bjt_go, param_real | param_ask, nullptr},
    {"geqcb", bjt_geqcb, param_real | param_ask | param_redundant, nullptr},
    {"gccs", bjt_gccs, param_real | param_ask | param_redundant, nullptr},
    {"geqbx", bjt_geqbx, param_real | param_ask | param_redundant, nullptr},
    {"cpi", bjt_cpi, param_real | param_ask, nullptr},
    {"cmu", bjt_cmu, param_real | param_ask, nullptr},
    {"cbx", bjt_cbx, param_real | param_ask, nullptr},
    {"ccs", bjt_ccs, param_real | param_ask, nullptr},
    {"cqbe", bjt_cqbe, param_real | param_ask | param_redundant, nullptr},
    {"cqbc", bjt_cqbc, param_real | param_ask | param_redundant, nullptr},
    {"cqcs", bjt_cqcs, param_real | param_ask | param_redundant, nullptr},
    {"cqbx", bjt_cqbx, param_real | param_ask | param_redundant, nullptr},
    {"cexbc", bjt_cexbc, param_real | param_ask | param_redundant, nullptr},
    {"qbe", bjt_qbe, param_real | param_ask | param_redundant, nullptr},
    {"qbc", bjt_qbc, param_real | param_ask | param_redundant, nullptr},
    {"qcs", bjt_qcs, param_real | param_ask | param_redundant, nullptr},
    {"qbx", bjt_qbx, param_real | param_ask | param_redundant, nullptr},
    {"p", bjt_power, param_real | param_ask | param_redundant, nullptr},
    {"sens_dc", bjt_sens_dc, param_real | param_ask | param_redundant, nullptr},
    {"sens_real", bjt_sens_real, param_real | param_ask | param_redundant, nullptr},
    {"sens_imag", bjt_sens_imag, param_real | param_ask | param_redundant, nullptr},
    {"sens_mag", bjt_sens_mag, param_real | param_ask | param_redundant, nullptr},
    {"sens_ph", bjt_sens_ph, param_real | param_ask | param_redundant, nullptr},
    {"sens_cplx", bjt_sens_cplx, param_complex | param_ask | param_redundant, nullptr},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

// A real model parameter: its field and its bit in `given` (word 1) or `given2` (word 2); the
// derived values have no bit.
struct ModelField {
    // Aliases such as "vaf" and "va" carry the same id in model_params, so one entry here serves
    // both names.
    int id;
    double BJTModel::*field;
    // 1 selects `given`, 2 selects `given2`, and 0 marks a derived value, which bjt_set_model
    // refuses and bjt_ask_model still answers.
    int word;
    // A mask, not a bit position. The one for mjc, 0x80000000, takes the top bit of a 32-bit word,
    // so the type has to stay unsigned.
    unsigned bit;
};

// The masks are repeated in the given_ constants and in model_defaults and must agree there: with
// a mismatch, a default would overwrite a value that was set. The order is not quite regular: ids
// 109 and 116 are not used, tnom takes the lowest bit of word 1 although its id comes late, and af
// and kf have their bits in the reverse order of their ids.
constexpr ModelField model_fields[] = {
    {103, &BJTModel::is, 1, 0x2},
    {104, &BJTModel::bf, 1, 0x4},
    {105, &BJTModel::nf, 1, 0x8},
    {106, &BJTModel::vaf, 1, 0x10},
    {107, &BJTModel::ikf, 1, 0x20},
    {108, &BJTModel::ise, 1, 0x40},
    {110, &BJTModel::ne, 1, 0x100},
    {111, &BJTModel::br, 1, 0x200},
    {112, &BJTModel::nr, 1, 0x400},
    {113, &BJTModel::var, 1, 0x800},
    {114, &BJTModel::ikr, 1, 0x1000},
    {115, &BJTModel::isc, 1, 0x2000},
    {117, &BJTModel::nc, 1, 0x8000},
    {118, &BJTModel::rb, 1, 0x10000},
    {119, &BJTModel::irb, 1, 0x20000},
    {120, &BJTModel::rbm, 1, 0x40000},
    {121, &BJTModel::re, 1, 0x80000},
    {122, &BJTModel::rc, 1, 0x100000},
    {123, &BJTModel::cje, 1, 0x200000},
    {124, &BJTModel::vje, 1, 0x400000},
    {125, &BJTModel::mje, 1, 0x800000},
    {126, &BJTModel::tf, 1, 0x1000000},
    {127, &BJTModel::xtf, 1, 0x2000000},
    {128, &BJTModel::vtf, 1, 0x4000000},
    {129, &BJTModel::itf, 1, 0x8000000},
    {130, &BJTModel::ptf, 1, 0x10000000},
    {131, &BJTModel::cjc, 1, 0x20000000},
    {132, &BJTModel::vjc, 1, 0x40000000},
    {133, &BJTModel::mjc, 1, 0x80000000},
    {134, &BJTModel::xcjc, 2, 0x1},
    {135, &BJTModel::tr, 2, 0x2},
    {136, &BJTModel::cjs, 2, 0x4},
    {137, &BJTModel::vjs, 2, 0x8},
    {138, &BJTModel::mjs, 2, 0x10},
    {139, &BJTModel::xtb, 2, 0x20},
    {140, &BJTModel::eg, 2, 0x40},
    {141, &BJTModel::xti, 2, 0x80},
    {142, &BJTModel::fc, 2, 0x100},
    {143, &BJTModel::tnom, 1, 0x1},
    {144, &BJTModel::af, 2, 0x400},
    {145, &BJTModel::kf, 2, 0x200},
    {301, &BJTModel::invearlyvoltf, 0, 0},
    {302, &BJTModel::invearlyvoltr, 0, 0},
    {303, &BJTModel::invrollofff, 0, 0},
    {304, &BJTModel::invrolloffr, 0, 0},
    {305, &BJTModel::collectorconduct, 0, 0},
    {306, &BJTModel::emitterconduct, 0, 0},
    {307, &BJTModel::transtimevbcfact, 0, 0},
    {308, &BJTModel::excessphasefactor, 0, 0},
};

// These three ids get names because the ask function treats them apart from the other fields: tnom
// is converted between Celsius and kelvin, and af and kf depend on whether they were given.
constexpr int model_tnom = 143;
constexpr int model_af = 144;
constexpr int model_kf = 145;
// Copies of the masks in model_fields for those parameters whose presence is tested by name, in
// bjt_temperature and, for kf and af, in bjt_ask_model.
constexpr unsigned given_tnom = 0x1;
constexpr unsigned given_ise = 0x40;
constexpr unsigned given_isc = 0x2000;
constexpr unsigned given_rbm = 0x40000;
constexpr unsigned given_vaf = 0x10, given_ikf = 0x20, given_var = 0x800, given_ikr = 0x1000;
constexpr unsigned given_re = 0x80000, given_rc = 0x100000, given_vtf = 0x4000000;
constexpr unsigned given2_fc = 0x100, given2_kf = 0x200, given2_af = 0x400;

// Returns null for an id that has no field of type double, such as npn, pnp and type. Callers
// therefore deal with those ids first or answer err_bad_param.
const ModelField* model_field(int id) {
    for (const ModelField& entry : model_fields)
        if (entry.id == id) return &entry;
    return nullptr;
}

// The base currents are the junction currents divided by the current gains; the junctions'
// critical voltage needs a positive saturation current, their thermal voltages positive emission
// coefficients. A negative series resistance turns its own current around, negative transit
// times and junction capacitances store charge the wrong way, and a negative Early voltage makes
// the output conductance negative.
ParamEntry model_params[] = {
    {"npn", bjt_model_npn, param_flag | param_io | param_redundant, nullptr},
    {"pnp", bjt_model_pnp, param_flag | param_io | param_redundant, nullptr},
    {"is", 103, param_real | param_io, nullptr, domain::positive},
    {"bf", 104, param_real | param_io, nullptr, domain::positive},
    {"nf", 105, param_real | param_io, nullptr, domain::positive},
    {"vaf", 106, param_real | param_io, nullptr, domain::non_negative},
    {"va", 106, param_real | param_io | param_alias, nullptr},
    {"ikf", 107, param_real | param_io, nullptr, domain::non_negative},
    {"ik", 107, param_real | param_io | param_alias, nullptr},
    {"ise", 108, param_real | param_io, nullptr, domain::non_negative},
    {"ne", 110, param_real | param_io, nullptr, domain::positive},
    {"br", 111, param_real | param_io, nullptr, domain::positive},
    {"nr", 112, param_real | param_io, nullptr, domain::positive},
    {"var", 113, param_real | param_io, nullptr, domain::non_negative},
    {"vb", 113, param_real | param_io | param_alias, nullptr},
    {"ikr", 114, param_real | param_io, nullptr, domain::non_negative},
    {"isc", 115, param_real | param_io, nullptr, domain::non_negative},
    {"nc", 117, param_real | param_io, nullptr, domain::positive},
    {"rb", 118, param_real | param_io, nullptr, domain::non_negative},
    {"irb", 119, param_real | param_io, nullptr, domain::non_negative},
    {"rbm", 120, param_real | param_io, nullptr, domain::non_negative},
    {"re", 121, param_real | param_io, nullptr, domain::non_negative},
    {"rc", 122, param_real | param_io, nullptr, domain::non_negative},
    {"cje", 123, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"vje", 124, param_real | param_io | param_small_signal, nullptr, domain::positive},
    {"pe", 124, param_real | param_io | param_alias, nullptr},
    {"mje", 125, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"me", 125, param_real | param_io | param_alias, nullptr},
    {"tf", 126, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"xtf", 127, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"vtf", 128, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"itf", 129, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"ptf", 130, param_real | param_io | param_small_signal, nullptr, domain::any},
    {"cjc", 131, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"vjc", 132, param_real | param_io | param_small_signal, nullptr, domain::positive},
    {"pc", 132, param_real | param_io | param_alias, nullptr},
    {"mjc", 133, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"mc", 133, param_real | param_io | param_alias, nullptr},
    {"xcjc", 134, param_real | param_io | param_small_signal, nullptr, domain::fraction},
    {"tr", 135, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"cjs", 136, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"ccs", 136, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"vjs", 137, param_real | param_io, nullptr, domain::positive},
    {"ps", 137, param_real | param_io | param_alias, nullptr},
    {"mjs", 138, param_real | param_io, nullptr, domain::non_negative},
    {"ms", 138, param_real | param_io | param_alias, nullptr},
    {"xtb", 139, param_real | param_io, nullptr, domain::any},
    {"eg", 140, param_real | param_io, nullptr, domain::any},
    {"xti", 141, param_real | param_io, nullptr, domain::any},
    {"fc", 142, param_real | param_io, nullptr, domain::non_negative},
    {"tnom", model_tnom, param_real | param_io, nullptr, domain::celsius},
    {"af", model_af, param_real | param_io, nullptr, domain::positive},
    {"kf", model_kf, param_real | param_io, nullptr, domain::non_negative},
    {"invearlyvoltf", 301, param_real | param_ask | param_redundant, nullptr},
    {"invearlyvoltr", 302, param_real | param_ask | param_redundant, nullptr},
    {"invrollofff", 303, param_real | param_ask | param_redundant, nullptr},
    {"invrolloffr", 304, param_real | param_ask | param_redundant, nullptr},
    {"collectorconduct", 305, param_real | param_ask | param_redundant, nullptr},
    {"emitterconduct", 306, param_real | param_ask | param_redundant, nullptr},
    {"transtimevbcfact", 307, param_real | param_ask | param_redundant, nullptr},
    {"excessphasefactor", 308, param_real | param_ask | param_redundant, nullptr},
    {"type", bjt_model_type, param_string | param_ask, nullptr},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// Stores a value and marks it in `flags` as given. The marks matter as much as the values:
// bjt_setup, bjt_temperature and bjt_initial_conditions fill in whatever is not marked, so an
// area, temp, icvbe or icvce stored without its flag would be overwritten. The permitted ranges
// stand in instance_params and are not tested here.
int bjt_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& q = *static_cast<BJTInstance*>(header);
    switch (id) {
    case bjt_area:
        q.area = value->real;
        q.flags |= flag_area;
        return err_none;
    case bjt_off:
        // This setting has no field of its own. It lives only in the flag, so a zero value has to
        // clear the bit again.
        q.flags = integer_value(value) ? q.flags | flag_off : q.flags & ~flag_off;
        return err_none;
    case bjt_icvbe:
        q.icvbe = value->real;
        q.flags |= flag_icvbe;
        return err_none;
    case bjt_icvce:
        q.icvce = value->real;
        q.flags |= flag_icvce;
        return err_none;
    case bjt_temp:
        // Temperatures enter in Celsius and are held in kelvin, so 27 becomes about 300.
        // bjt_ask_instance takes the offset off again.
        q.temp = value->real + celsius_offset;
        q.flags |= flag_temp;
        return err_none;
    case bjt_sens_area:
        q.sens_area = integer_value(value);
        return err_none;
    case bjt_ic_vector:
        if (!(value->type & param_vector)) return err_bad_param;
        // The vector is ordered vbe, vce. With the values 0.7 and 5, icvce = 5 is stored first and
        // the fall-through then stores icvbe = 0.7. With 0.7 alone, only icvbe is marked and
        // bjt_initial_conditions supplies icvce. An empty vector or one of more than two elements
        // is refused before anything is stored.
        switch (value->vector.count) {
        case 2:
            q.icvce = value->vector.reals[1];
            q.flags |= flag_icvce;
            [[fallthrough]];
        case 1:
            q.icvbe = value->vector.reals[0];
            q.flags |= flag_icvbe;
            return err_none;
        default:
            return err_bad_param;
        }
    default:
        return err_bad_param;
    }
}

int bjt_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<BJTModel*>(header);
    if (id == bjt_model_npn || id == bjt_model_pnp) {
        // A zero value changes nothing: switching npn off does not make the model a pnp. If both
        // words are set, the last one with a nonzero value decides.
        if (integer_value(value)) m.type = id == bjt_model_npn ? 1 : -1;
        return err_none;
    }
    const ModelField* entry = model_field(id);
    // Unknown ids and the derived values 301 to 308 end here, since bjt_temperature computes the
    // latter and would overwrite whatever was set.
    if (!entry || entry->word == 0) return err_bad_param;
    m.*entry->field = id == model_tnom ? value->real + celsius_offset : value->real;
    (entry->word == 1 ? m.given : m.given2) |= entry->bit;
    return err_none;
}

int bjt_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    const auto& m = *static_cast<const BJTModel*>(header);
    switch (id) {
    case bjt_model_npn:
        value->integer = m.type == 1;
        return err_none;
    case bjt_model_pnp:
        value->integer = m.type == -1;
        return err_none;
    case bjt_model_type:
        // The string is a literal with static lifetime. The cast only fits it to the field's type,
        // so the receiver must neither change nor free it.
        value->string = const_cast<char*>(m.type == 1 ? "npn" : "pnp");
        return err_none;
    case model_kf:
        // kf and af read as 0 unless they were given. For af this differs from the stored field,
        // which model_defaults sets to 1.
        value->real = (m.given2 & given2_kf) ? m.kf : 0.0;
        return err_none;
    case model_af:
        value->real = (m.given2 & given2_af) ? m.af : 0.0;
        return err_none;
    case model_tnom:
        value->real = m.tnom - celsius_offset;
        return err_none;
    default:
        break;
    }
    // The derived values are found here as well. They show what the last bjt_temperature computed,
    // so they follow a changed parameter only after that has run again.
    const ModelField* entry = model_field(id);
    if (!entry) return err_bad_param;
    value->real = m.*entry->field;
    return err_none;
}

// Answers come from three places: fields of the instance, the state slots that bjt_load fills, and
// the node voltages for the power. The slots therefore describe the last load and not the present
// settings. After a small-signal load the slots cqbe, cqbc, cqcs, cqbx and cexbc hold
// capacitances, not currents.
int bjt_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                     ParamValue*) {
    const auto& q = *static_cast<const BJTInstance*>(header);
    auto state = [&](int slot) { return state0(circuit, q.state + slot); };
    // The substrate current flows only once the transient has left its operating point.
    const bool substrate_flows = (circuit->current_analysis & 8) && !(circuit->mode & mode_tranop);
    // Kirchhoff's law: the terminal currents sum to zero and the substrate's share is -cqcs. With
    // ic = 1 mA, ib = 10 uA and no substrate current the emitter carries -1.01 mA.
    const double emitter_current =
        -state(state_ic) - state(state_ib) + (substrate_flows ? state(state_cqcs) : 0.0);
    switch (id) {
    case bjt_off:
        value->integer = (q.flags & flag_off) ? 1 : 0;
        return err_none;
    case bjt_icvbe:
        value->real = q.icvbe;
        return err_none;
    case bjt_icvce:
        value->real = q.icvce;
        return err_none;
    case bjt_area:
        value->real = q.area;
        return err_none;
    case bjt_temp:
        value->real = q.temp - celsius_offset;
        return err_none;
    case bjt_colnode:
        value->integer = q.col_node();
        return err_none;
    case bjt_basenode:
        value->integer = q.base_node();
        return err_none;
    case bjt_emitnode:
        value->integer = q.emit_node();
        return err_none;
    case bjt_substnode:
        value->integer = q.subst_node();
        return err_none;
    case bjt_colprimenode:
        value->integer = q.col_prime_node;
        return err_none;
    case bjt_baseprimenode:
        value->integer = q.base_prime_node;
        return err_none;
    case bjt_emitprimenode:
        value->integer = q.emit_prime_node;
        return err_none;
    case bjt_ce:
        if (ac_running(circuit))
            return ac_unavailable(111, "Current and power not available for ac analysis", "BJTask");
        value->real = emitter_current;
        return err_none;
    case bjt_cs: {
        if (ac_running(circuit))
            return ac_unavailable(111, "Current and power not available for ac analysis", "BJTask");
        const int analysis = circuit->current_analysis;
        // The slot is reported only where it is a current. For the analyses in bits 1 and 2, and
        // for a transient still at its operating point, the answer is 0, because no charge is
        // being integrated then and a small-signal load may have left a capacitance in the slot.
        const bool none = (analysis & 3) || ((analysis & 8) && (circuit->mode & mode_tranop));
        value->real = none ? 0.0 : -state(state_cqcs);
        return err_none;
    }
    case bjt_power: {
        if (ac_running(circuit))
            return ac_unavailable(112, "Current and power not available for ac analysis", "BJTask");
        auto v = [&](int node) { return solution_at(circuit, node); };
        value->real = state(state_ic) * v(q.col_node()) + state(state_ib) * v(q.base_node()) -
                      (substrate_flows ? state(state_cqcs) * v(q.subst_node()) : 0.0) +
                      emitter_current * v(q.emit_node());
        return err_none;
    }
    case bjt_cpi:
        value->real = q.cpi;
        return err_none;
    case bjt_cmu:
        value->real = q.cmu;
        return err_none;
    case bjt_cbx:
        value->real = q.cbx;
        return err_none;
    case bjt_ccs:
        value->real = q.ccs;
        return err_none;
    case bjt_sens_dc:
    case bjt_sens_real:
    case bjt_sens_imag:
    case bjt_sens_mag:
    case bjt_sens_ph:
    case bjt_sens_cplx:
        // The circuit never carries a sensitivity record, so there is nothing to answer.
        return err_none;
    default:
        break;
    }
    // The remaining read-outs are plain state slots, so one search serves them all. They are kept
    // in the npn sense, because bjt_load multiplies node voltages by the type first: a pnp whose
    // internal emitter lies 0.7 V above its internal base reads vbe = +0.7.
    static constexpr struct {
        int id;
        int slot;
    } slots[] = {
        {bjt_vbe, state_vbe},     {bjt_vbc, state_vbc},   {bjt_cc, state_ic},
        {bjt_cb, state_ib},       {bjt_gpi, state_gpi},   {bjt_gmu, state_gmu},
        {bjt_gm, state_gm},       {bjt_go, state_go},     {bjt_qbe, state_qbe},
        {bjt_cqbe, state_cqbe},   {bjt_qbc, state_qbc},   {bjt_cqbc, state_cqbc},
        {bjt_qcs, state_qcs},     {bjt_cqcs, state_cqcs}, {bjt_qbx, state_qbx},
        {bjt_cqbx, state_cqbx},   {bjt_gx, state_gx},     {bjt_cexbc, state_cexbc},
        {bjt_geqcb, state_geqcb}, {bjt_gccs, state_gccs}, {bjt_geqbx, state_geqbx},
    };
    for (const auto& entry : slots)
        if (entry.id == id) {
            value->real = state(entry.slot);
            return err_none;
        }
    return err_bad_param;
}

// Fills each listed field whose given bit is clear and leaves the bit clear, so later code can
// still tell a default from a given value and a second setup has the same result. Ten parameters
// are not listed: vaf, ikf, ise, var, ikr, isc, rbm, vtf, fc and tnom. Their absence has a meaning
// of its own or their value depends on others, and bjt_temperature settles them.
void model_defaults(BJTModel& m) {
    // Afterwards the type is exactly 1 or -1, which the loads rely on when they use it as a sign
    // factor.
    if (m.type != -1) m.type = 1;
    struct Default {
        double BJTModel::*field;
        int word;
        unsigned bit;
        double value;
    };
    static constexpr Default defaults[] = {
        {&BJTModel::is, 1, 0x2, 1e-16},        {&BJTModel::bf, 1, 0x4, 100.0},
        {&BJTModel::nf, 1, 0x8, 1.0},          {&BJTModel::ne, 1, 0x100, 1.5},
        {&BJTModel::br, 1, 0x200, 1.0},        {&BJTModel::nr, 1, 0x400, 1.0},
        {&BJTModel::nc, 1, 0x8000, 2.0},       {&BJTModel::rb, 1, 0x10000, 0.0},
        {&BJTModel::irb, 1, 0x20000, 0.0},     {&BJTModel::re, 1, 0x80000, 0.0},
        {&BJTModel::rc, 1, 0x100000, 0.0},     {&BJTModel::cje, 1, 0x200000, 0.0},
        {&BJTModel::vje, 1, 0x400000, 0.75},   {&BJTModel::mje, 1, 0x800000, 0.33},
        {&BJTModel::tf, 1, 0x1000000, 0.0},    {&BJTModel::xtf, 1, 0x2000000, 0.0},
        {&BJTModel::itf, 1, 0x8000000, 0.0},   {&BJTModel::ptf, 1, 0x10000000, 0.0},
        {&BJTModel::cjc, 1, 0x20000000, 0.0},  {&BJTModel::vjc, 1, 0x40000000, 0.75},
        {&BJTModel::mjc, 1, 0x80000000, 0.33}, {&BJTModel::xcjc, 2, 0x1, 1.0},
        {&BJTModel::tr, 2, 0x2, 0.0},          {&BJTModel::cjs, 2, 0x4, 0.0},
        {&BJTModel::vjs, 2, 0x8, 0.75},        {&BJTModel::mjs, 2, 0x10, 0.0},
        {&BJTModel::xtb, 2, 0x20, 0.0},        {&BJTModel::eg, 2, 0x40, 1.11},
        {&BJTModel::xti, 2, 0x80, 3.0},        {&BJTModel::kf, 2, 0x200, 0.0},
        {&BJTModel::af, 2, 0x400, 1.0},
    };
    for (const Default& d : defaults)
        if (!((d.word == 1 ? m.given : m.given2) & d.bit)) m.*d.field = d.value;
}

// Settles the defaults, then gives each instance its internal nodes, its state slots and its
// matrix elements. It has to run before bjt_temperature, which computes with the defaults, and
// before any load, which uses q.state and the element pointers. The pole-zero setup is this same
// function. The first failing call ends it with that call's error code.
int bjt_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<BJTModel*>(header);
        model_defaults(m);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& q = *static_cast<BJTInstance*>(ih);
            if (!(q.flags & flag_area)) q.area = 1.0;
            // A separate internal node is asked for only when there is a resistance to put in
            // front of it. With rc = 0, collectorconduct is 0 as well and its matrix terms connect
            // nothing, so the internal node must then be the terminal itself or it would be cut
            // off from the circuit.
            if (int error = prime_node(circuit, q.name, "collector", q.col_node(), m.rc != 0.0,
                                       q.col_prime_node))
                return error;
            if (int error = prime_node(circuit, q.name, "base", q.base_node(), m.rb != 0.0,
                                       q.base_prime_node))
                return error;
            if (int error = prime_node(circuit, q.name, "emitter", q.emit_node(), m.re != 0.0,
                                       q.emit_prime_node))
                return error;
            // q.state is the offset of this instance's block in each state vector, and a slot is
            // always addressed as q.state plus its state_ constant. The count moves on by the full
            // block, so neighbouring instances never share a slot.
            q.state = *state_count;
            *state_count += bjt_states;
            const int c = q.col_node(), b = q.base_node(), e = q.emit_node(), s = q.subst_node();
            const int cp = q.col_prime_node, bp = q.base_prime_node, ep = q.emit_prime_node;
            // Every element that a load writes has to be requested here, since the loads go
            // through these pointers without testing them. A new matrix term therefore needs its
            // pair of nodes in this list. Where an internal node is its terminal, several entries
            // name the same row and column, which is harmless because the loads only add and
            // subtract.
            const struct {
                int row, col;
                double** element;
            } elements[] = {
                {c, cp, &q.col_col_prime},
                {b, bp, &q.base_base_prime},
                {e, ep, &q.emit_emit_prime},
                {cp, c, &q.col_prime_col},
                {cp, bp, &q.col_prime_base_prime},
                {cp, ep, &q.col_prime_emit_prime},
                {bp, b, &q.base_prime_base},
                {bp, cp, &q.base_prime_col_prime},
                {bp, ep, &q.base_prime_emit_prime},
                {ep, e, &q.emit_prime_emit},
                {ep, cp, &q.emit_prime_col_prime},
                {ep, bp, &q.emit_prime_base_prime},
                {c, c, &q.col_col},
                {b, b, &q.base_base},
                {e, e, &q.emit_emit},
                {cp, cp, &q.col_prime_col_prime},
                {bp, bp, &q.base_prime_base_prime},
                {ep, ep, &q.emit_prime_emit_prime},
                {s, s, &q.subst_subst},
                {cp, s, &q.col_prime_subst},
                {s, cp, &q.subst_col_prime},
                {b, cp, &q.base_col_prime},
                {cp, b, &q.col_prime_base},
            };
            for (const auto& entry : elements)
                if (int error = matrix_element(matrix, entry.row, entry.col, *entry.element))
                    return error;
        }
    }
    return err_none;
}

// Reciprocal of a given, nonzero parameter; 0 stands for "absent".
double inverse_if_given(unsigned given, unsigned bit, double value) {
    // A reciprocal of 0 switches the effect off without a special case in the loads: vaf = 50
    // gives 0.02 per volt, while vaf = 0 or no vaf at all gives 0, meaning no Early effect. The
    // test for zero also prevents the division by zero that a permitted value of 0 would cause.
    return (given & bit) && value != 0.0 ? 1.0 / value : 0.0;
}

// Computes what depends on temperature, first per model and then per instance, from the nominal
// parameters and never from its own earlier results for the instance, so it may be repeated after
// a change of temperature or parameters. It needs the defaults of bjt_setup, and the loads need
// its results.
int bjt_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<BJTModel*>(header);
        if (!(m.given & given_tnom)) m.tnom = circuit->nominal_temp;
        const double fact1 = m.tnom / reference_temp;
        if (!(m.given & given_ise)) m.ise = 0.0;
        if (!(m.given & given_isc)) m.isc = 0.0;
        // With rbm equal to rb, the variable part rbpi in bjt_load is zero and the base resistance
        // is constant.
        if (!(m.given & given_rbm)) m.rbm = m.rb;
        m.invearlyvoltf = inverse_if_given(m.given, given_vaf, m.vaf);
        m.invrollofff = inverse_if_given(m.given, given_ikf, m.ikf);
        m.invearlyvoltr = inverse_if_given(m.given, given_var, m.var);
        m.invrolloffr = inverse_if_given(m.given, given_ikr, m.ikr);
        m.collectorconduct = inverse_if_given(m.given, given_rc, m.rc);
        m.emitterconduct = inverse_if_given(m.given, given_re, m.re);
        // Zero here means that the transit time does not depend on vbc. A vtf of 10 gives 1 /
        // 14.4, about 0.069 per volt, which bjt_load multiplies by vbc in an exponent.
        m.transtimevbcfact = inverse_if_given(m.given, given_vtf, 1.44 * m.vtf);
        // ptf is in degrees, and the divisor turns it into radians. Multiplied by tf the result is
        // a delay in seconds: ptf = 30 and tf = 1 ns give about 0.52 ns. The transient load uses
        // it as a time constant, and the AC load multiplies it by omega to get an angle.
        m.excessphasefactor = (m.ptf / 57.29577951308232) * m.tf;
        if (m.given2 & given2_fc) {
            // The logarithm below needs fc to be less than 1. The limited value is written back,
            // so a repeated call finds 0.9999 and does not warn again.
            if (m.fc > 0.9999) {
                m.fc = 0.9999;
                report(severity_warning, "BJT model %s, parameter fc limited to 0.9999", m.name);
            }
        } else {
            m.fc = 0.5;
        }
        // The factors for the part of the depletion curve above fc times the potential: f2 and f3
        // serve the base-emitter junction, f6 and f7 the base-collector junction. With fc = 0.5
        // and mje = 0.33, f2 = 0.5^1.33, about 0.398, and f3 = 1 - 0.5 * 1.33 = 0.335. They depend
        // on no temperature, so they are kept once per model.
        const double xfc = std::log(1.0 - m.fc);
        m.cap_f2 = std::exp((1.0 + m.mje) * xfc);
        m.cap_f3 = 1.0 - m.fc * (1.0 + m.mje);
        m.cap_f6 = std::exp((1.0 + m.mjc) * xfc);
        m.cap_f7 = 1.0 - m.fc * (1.0 + m.mjc);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& q = *static_cast<BJTInstance*>(ih);
            if (!(q.flags & flag_temp)) q.temp = circuit->temp;
            const double vt = const_k_over_q * q.temp;
            const double fact2 = q.temp / reference_temp;
            const double pbfact = potential_shift(vt, q.temp);
            const double ratlog = std::log(q.temp / m.tnom);
            // The saturation current grows as (T / tnom)^xti times an exponential in the energy
            // gap eg. At T = tnom the logarithm is 0 and the factor 1. With the defaults eg = 1.11
            // and xti = 3, going from 300 K to 310 K gives about 1.385 + 0.098 = 1.483, which is a
            // factor of about 4.4. The logarithm is kept because the leakage currents need it
            // divided by their emission coefficients.
            const double factlog = (q.temp / m.tnom - 1.0) * m.eg / vt + m.xti * ratlog;
            const double factor = std::exp(factlog);
            q.t_is = m.is * factor;
            // The gains follow (T / tnom)^xtb, so the default xtb = 0 leaves them unchanged. The
            // two leakage currents are divided by the same factor.
            const double bfactor = std::exp(ratlog * m.xtb);
            q.t_bf = m.bf * bfactor;
            q.t_br = m.br * bfactor;
            q.t_ise = m.ise * std::exp(factlog / m.ne) / bfactor;
            q.t_isc = m.isc * std::exp(factlog / m.nc) / bfactor;

            // Moves a junction potential and its zero-bias capacitance in two steps, from tnom
            // back to the reference temperature (pbo and the division) and from there to the
            // instance temperature. When the instance is at tnom the two steps cancel, and vj and
            // cj come back as they were given.
            auto junction = [&](double vj, double cj, double mj, double& t_vj, double& t_cj) {
                const double pbo = (vj - pbfact) / fact1;
                const double gmaold = (vj - pbo) / pbo;
                t_cj = cj / (1.0 + mj * (4e-4 * (m.tnom - reference_temp) - gmaold));
                t_vj = pbfact + fact2 * pbo;
                const double gmanew = (t_vj - pbo) / pbo;
                t_cj *= 1.0 + mj * (4e-4 * (q.temp - reference_temp) - gmanew);
            };
            junction(m.vje, m.cje, m.mje, q.t_vje, q.t_cje);
            junction(m.vjc, m.cjc, m.mjc, q.t_vjc, q.t_cjc);
            // The voltage where the power law hands over to its tangent, and the charge reached
            // there per unit of capacitance. With vje = 0.75, fc = 0.5 and mje = 0.33 these are
            // 0.375 V and about 0.416 V. `depletion` needs both to agree with its power-law
            // branch, or the charge would jump at the boundary.
            q.t_fc_vje = m.fc * q.t_vje;
            q.t_cap_f1 = q.t_vje * (1.0 - std::exp((1.0 - m.mje) * xfc)) / (1.0 - m.mje);
            q.t_fc_vjc = m.fc * q.t_vjc;
            q.t_cap_f5 = q.t_vjc * (1.0 - std::exp((1.0 - m.mjc) * xfc)) / (1.0 - m.mjc);
            // The voltage above which the exponential is steep enough for the Newton steps to need
            // limiting; bjt_load also takes it as the first guess for vbe. With is = 1e-16 and vt
            // = 0.02585 it is about 0.85 V.
            q.t_vcrit = vt * std::log(vt / (const_root2 * m.is));
        }
    }
    return err_none;
}

// Charge and capacitance of a graded depletion layer with zero-bias capacitance cz, potential
// pb and grading mj: the power law below fc pb (`fc_pb`), its tangent extension above it.
struct Depletion {
    // Zero at v = 0 and negative in reverse bias.
    double charge;
    // The derivative of the charge with respect to the voltage, which the Newton iteration relies
    // on when it linearises the charge.
    double capacitance;
};
Depletion depletion(double v, double cz, double pb, double mj, double fc_pb, double cap_f1,
                    double cap_f2, double cap_f3) {
    // Here 1 - v / pb stays above 1 - fc and so is positive, which the logarithm needs. At v = -3
    // with pb = 0.75 and mj = 0.33, arg is 5 and the capacitance falls to about 0.59 cz.
    if (v < fc_pb) {
        const double arg = 1.0 - v / pb;
        const double sarg = std::exp(-mj * std::log(arg));
        return {pb * cz * (1.0 - arg * sarg) / (1.0 - mj), cz * sarg};
    }
    // At v = fc_pb this branch gives the charge cz * cap_f1 and the capacitance cz / (1 - fc)^mj,
    // the same as the power law, so neither jumps. Above it the capacitance rises in a straight
    // line instead of running into the pole at v = pb.
    const double czf2 = cz / cap_f2;
    return {cz * cap_f1 +
                czf2 * (cap_f3 * (v - fc_pb) + (mj / (2.0 * pb)) * (v * v - fc_pb * fc_pb)),
            czf2 * (cap_f3 + mj * v / pb)};
}

// Forward or reverse diode of the transport model with its leakage diode.
struct DiodePair {
    // The main diode includes the gmin path in both current and conductance, while the leakage
    // pair does not. They stay apart because the main current is divided by a gain to give base
    // current, whereas the leakage flows into the base in full.
    double current, conductance, leakage, leakage_conductance;
};
DiodePair junction_currents(double v, double csat, double vtn, double cleak, double vtl,
                            double gmin) {
    DiodePair d{};
    // Below five thermal voltages of reverse bias the exponential is under 0.007 of its value at
    // zero, and the diode is replaced by its saturation value. The same boundary, taken from vtn,
    // also switches the leakage diode.
    if (v > -5.0 * vtn) {
        const double ev = std::exp(v / vtn);
        d.current = csat * (ev - 1.0) + gmin * v;
        d.conductance = csat * ev / vtn + gmin;
        if (cleak != 0.0) {
            const double evl = std::exp(v / vtl);
            d.leakage = cleak * (evl - 1.0);
            d.leakage_conductance = cleak * evl / vtl;
        }
    } else {
        // The conductance is the slope of the straight line from the origin to the operating
        // point, positive because v is negative. It makes the current come out as -csat + gmin * v
        // and leaves some conductance even where the true slope has all but vanished.
        d.conductance = -csat / v + gmin;
        d.current = d.conductance * v;
        d.leakage_conductance = -cleak / v;
        d.leakage = d.leakage_conductance * v;
    }
    return d;
}

// One Newton iteration for each instance: choose the junction voltages, evaluate currents and
// charges there, keep the results in the state, and add the linearised device to matrix and
// right-hand side. All of it is computed as for an npn. The type multiplies voltages on the way in
// and currents on the way out, and conductances need no sign because the two factors cancel.
int bjt_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    const double gmin = circuit->gmin;
    double* s0 = circuit->states[0].data();
    double* s1 = circuit->states[1].data();
    double* s2 = circuit->states[2].data();
    const double* x = circuit->rhs_old.data();
    double* rhs = circuit->rhs.data();
    // A transient's operating point that starts from given initial conditions needs the charges,
    // so that the first time step has something to start from, but has no time step to integrate
    // them over. Step 9 therefore computes them and stops short of the integration.
    const bool hold_charges = (mode & mode_tranop) && (mode & mode_uic);
    const bool charges = (mode & (mode_tran | mode_ac | init_small_signal)) || hold_charges;
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const BJTModel*>(header);
        const double type = m.type;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& q = *static_cast<BJTInstance*>(ih);
            double* st = s0 + q.state;
            const bool off = q.flags & flag_off;
            const double vt = const_k_over_q * q.temp;
            const double area = q.area;
            const double csat = q.t_is * area;
            // Currents, capacitances and conductances grow with the area; resistances and the
            // reciprocal knee currents shrink with it. The base resistance is split into its floor
            // rbpr and the part rbpi that can fall: rb = 100, rbm = 20 and area = 2 give rbpr = 10
            // and rbpi = 40.
            const double rbpr = m.rbm / area;
            const double rbpi = m.rb / area - rbpr;
            const double gcpr = m.collectorconduct * area;
            const double gepr = m.emitterconduct * area;
            const double oik = m.invrollofff / area;
            const double c2 = q.t_ise * area;
            const double vte = m.ne * vt;
            const double oikr = m.invrolloffr / area;
            const double c4 = q.t_isc * area;
            const double vtc = m.nc * vt;
            const double td = m.excessphasefactor;
            const double xjrb = m.irb * area;
            const int b = q.base_node(), s = q.subst_node();
            const int cp = q.col_prime_node, bp = q.base_prime_node, ep = q.emit_prime_node;

            // 1. The junction voltages to evaluate.
            int limited = 1;
            // `limited` begins as 1 so that branches which impose voltages, rather than take them
            // from the solution, count as not yet converged in step 10. Only the last branch lets
            // the limiter report through it.
            double vbe, vbc, vbx, vcs;
            // The voltages of the finished operating point are taken unchanged, so that the
            // capacitances belong to the same bias as the conductances already in the state.
            if (mode & init_small_signal) {
                vbe = st[state_vbe];
                vbc = st[state_vbc];
                vbx = type * (x[b] - x[cp]);
                vcs = type * (x[s] - x[cp]);
            } else if (mode & init_tran) {
                // The first iteration of the first time step starts from the previous time point,
                // held in the second state vector.
                vbe = s1[q.state + state_vbe];
                vbc = s1[q.state + state_vbc];
                vbx = type * (x[b] - x[cp]);
                vcs = type * (x[s] - x[cp]);
                if ((mode & mode_tran) && (mode & mode_uic)) {
                    // Starting from initial conditions, the node voltages do not yet reflect them,
                    // so the outer base-collector voltage is built from the given pair: icvbe =
                    // 0.7 and icvce = 5 give -4.3 V for an npn.
                    vbx = type * (q.icvbe - q.icvce);
                    vcs = 0.0;
                }
            } else if ((mode & init_junction) && (mode & mode_tranop) && (mode & mode_uic)) {
                vbe = type * q.icvbe;
                vbc = vbe - type * q.icvce;
                vbx = vbc;
                vcs = 0.0;
            } else if ((mode & init_junction) && !off) {
                // Beginning with a conducting base-emitter junction gives the first iteration a
                // useful gm. From 0 V the device would look almost open.
                vbe = q.t_vcrit;
                vbc = vbx = vcs = 0.0;
            } else if ((mode & init_junction) || ((mode & init_fix) && off)) {
                // An instance marked off is held at zero volts through these two phases and then
                // takes part like the others.
                vbe = vbc = vbx = vcs = 0.0;
            } else {
                vbx = type * (x[b] - x[cp]);
                vcs = type * (x[s] - x[cp]);
                int limited_bc = 0;
                // The new voltage is limited against the one used in the previous iteration, which
                // is still in the state at this point. vbx and vcs need no limiting, since they
                // drive only depletion charges and no exponential current.
                vbe = limit_junction_voltage(type * (x[bp] - x[ep]), st[state_vbe], vt, q.t_vcrit,
                                             &limited);
                vbc = limit_junction_voltage(type * (x[bp] - x[cp]), st[state_vbc], vt, q.t_vcrit,
                                             &limited_bc);
                if (limited_bc) limited = 1;
            }

            // 2, 3. The two diodes with their leakage diodes.
            const DiodePair be = junction_currents(vbe, csat, m.nf * vt, c2, vte, gmin);
            const DiodePair bc = junction_currents(vbc, csat, m.nr * vt, c4, vtc, gmin);
            // These two are not constant because step 9 turns them into the current and
            // conductance behind the transit-time charge. Whatever needs the plain diode values
            // has to be computed before that.
            double cbe = be.current, gbe = be.conductance;
            const double cben = be.leakage, gben = be.leakage_conductance;
            const double cbc = bc.current, gbc = bc.conductance;
            const double cbcn = bc.leakage, gbcn = bc.leakage_conductance;

            // 4. Normalised base charge.
            const double q1 = 1.0 / (1.0 - m.invearlyvoltf * vbc - m.invearlyvoltr * vbe);
            double qb, dqbdve, dqbdvc;
            // Without knee currents there is no high-injection term and the square root is
            // skipped. The result is the same as below with q2 = 0, where sqarg is 1.
            if (oik == 0.0 && oikr == 0.0) {
                qb = q1;
                dqbdve = q1 * q1 * m.invearlyvoltr;
                dqbdvc = q1 * q1 * m.invearlyvoltf;
            } else {
                // With ikf = 10 mA, cbe = 20 mA, a unit area and no Early effect or reverse
                // current, q2 is 2, arg is 9 and qb is (1 + 3) / 2 = 2, so the transport current
                // is halved to 10 mA.
                const double q2 = oik * cbe + oikr * cbc;
                const double arg = std::max(0.0, 1.0 + 4.0 * q2);
                // arg can be cut off at 0 above, and the root divides in both derivatives below,
                // hence the 1 in its place.
                const double sqarg = arg != 0.0 ? std::sqrt(arg) : 1.0;
                qb = q1 * (1.0 + sqarg) / 2.0;
                dqbdve = q1 * (qb * m.invearlyvoltr + oik * gbe / sqarg);
                dqbdvc = q1 * (qb * m.invearlyvoltf + oikr * gbc / sqarg);
            }

            // 5. Excess phase: a second-order delay of the forward current, integrated by
            // backward Euler over the time steps (the small-signal loads handle it themselves).
            double cc = 0.0, cex = cbe, gex = gbe;
            if ((mode & mode_tran) && td != 0.0) {
                // arg1 becomes 3 (delta / td)^2 and arg2 is 3 delta / td. With a step equal to td
                // they are both 3, denom is 7, and 3/7 of the new current appears at once while
                // the rest comes from the history. For steps much longer than td the fraction arg3
                // approaches 1 and the delay disappears.
                double arg1 = circuit->delta / td;
                const double arg2 = 3.0 * arg1;
                arg1 = arg2 * arg1;
                const double denom = 1.0 + arg1 + arg2;
                const double arg3 = arg1 / denom;
                // Both history entries start at the present current. With equal entries c, the
                // history gives c (1 + arg2) / denom and the direct part c arg1 / denom, which add
                // up to c, so the delay starts from rest and adds no step of its own.
                if (mode & init_tran) {
                    s1[q.state + state_cexbc] = cbe / qb;
                    s2[q.state + state_cexbc] = cbe / qb;
                }
                // The ratio of this step to the one before weights the two history values, which
                // allows the steps to be unequal.
                const double ratio = circuit->delta / circuit->delta_old[1];
                cc = (s1[q.state + state_cexbc] * (1.0 + ratio + arg2) -
                      s2[q.state + state_cexbc] * ratio) /
                     denom;
                cex = cbe * arg3;
                gex = gbe * arg3;
                // The delayed current, already divided by qb, becomes history for the following
                // time steps.
                st[state_cexbc] = cc + cex / qb;
            }

            // 6. Terminal currents.
            cc = cc + (cex - cbc) / qb - cbc / q.t_br - cbcn;
            // The base current is each junction's current divided by its gain, plus the two
            // leakage currents: 1 mA at a forward gain of 100 contributes 10 uA. It takes the
            // undelayed cbe and no division by qb, so roll-off and excess phase act on the
            // collector current alone.
            double cb = cbe / q.t_bf + cben + cbc / q.t_br + cbcn;

            // 7. Base resistance, falling with current when irb is given.
            double gx = rbpr + rbpi / qb;
            // Up to step 8, gx holds a resistance. Without irb the variable part shrinks with the
            // base charge, as set above; with irb that value is replaced by one that falls with
            // the base current.
            if (xjrb != 0.0) {
                // The floor keeps z above zero for a base current that is zero or negative, since
                // z and its tangent are divisors below. With a tiny ratio the expression tends to
                // the full rbpr + rbpi. At cb = irb the ratio is 1, z is about 1.21 and its
                // tangent about 2.67, which leaves about half of rbpi.
                const double a = std::max(cb / xjrb, 1e-9);
                const double z = (std::sqrt(1.0 + 14.59025 * a) - 1.0) / 2.4317 / std::sqrt(a);
                const double t = std::tan(z);
                gx = rbpr + 3.0 * rbpi * (t - z) / (z * t * t);
            }
            // Now a conductance. Zero resistance stays 0 instead of becoming infinite, which fits
            // a base without a separate internal node.
            if (gx != 0.0) gx = 1.0 / gx;

            // 8. Small-signal conductances.
            double gpi = gbe / q.t_bf + gben;
            double gmu = gbc / q.t_br + gbcn;
            // go is the fall of the transport current with vbc, and that current's full slope with
            // vbe is gm + go. Subtracting go in gm lets the current be written as gm * vbe + go *
            // vce, and it is why gm + go recurs in the equations below.
            const double go = (gbc + (cex - cbc) * dqbdvc / qb) / qb;
            const double gm = (gex - (cex - cbc) * dqbdve / qb) / qb - go;

            // 9. Charges.
            double geqcb = 0.0, capcs = 0.0, capbx = 0.0;
            if (charges) {
                const double czbe = q.t_cje * area;
                const double ctot = q.t_cjc * area;
                // xcjc divides the base-collector capacitance between the internal base and the
                // base terminal: a total of 2 pF with xcjc = 0.75 gives 1.5 pF inside and 0.5 pF
                // outside. The default of 1 leaves nothing outside.
                const double czbc = m.xcjc * ctot;
                const double czbx = ctot - czbc;
                const double czcs = m.cjs * area;
                const double xjtf = m.itf * area;
                const double ovtf = m.transtimevbcfact;
                // The modulation applies only in forward bias. Otherwise the plain diode current
                // goes into the charge, and geqcb stays 0.
                if (m.tf != 0.0 && vbe > 0.0) {
                    double argtf = 0.0, t2 = 0.0, t3 = 0.0;
                    if (m.xtf != 0.0) {
                        argtf = m.xtf;
                        if (ovtf != 0.0) argtf *= std::exp(vbc * ovtf);
                        t2 = argtf;
                        if (xjtf != 0.0) {
                            // w says how far the current has risen towards itf. At cbe = itf it is
                            // 0.5, so argtf is a quarter of its full value and t2 twice that
                            // quarter. t2 includes the growth of w itself, so 1 + t2 is the
                            // correct slope of cbe * (1 + argtf).
                            const double w = cbe / (cbe + xjtf);
                            argtf *= w * w;
                            t2 = argtf * (3.0 - 2.0 * w);
                        }
                        t3 = cbe * argtf * ovtf;
                    }
                    // From here cbe is the modulated current over qb, and gbe its slope with vbe.
                    // The next line uses the new cbe, so the order matters. geqcb is how the
                    // base-emitter charge changes with vbc, through both vtf and the base charge.
                    cbe = cbe * (1.0 + argtf) / qb;
                    gbe = (gbe * (1.0 + t2) - cbe * dqbdve) / qb;
                    geqcb = m.tf * (t3 - cbe * dqbdvc) / qb;
                }
                const Depletion qe = depletion(vbe, czbe, q.t_vje, m.mje, q.t_fc_vje, q.t_cap_f1,
                                               m.cap_f2, m.cap_f3);
                // The charge has to be in its slot before integrate_state runs, because that call
                // receives the slot number and the capacitance but not the charge.
                st[state_qbe] = m.tf * cbe + qe.charge;
                const double capbe = m.tf * gbe + qe.capacitance;
                const Depletion qc = depletion(vbc, czbc, q.t_vjc, m.mjc, q.t_fc_vjc, q.t_cap_f5,
                                               m.cap_f6, m.cap_f7);
                st[state_qbc] = m.tr * cbc + qc.charge;
                const double capbc = m.tr * gbc + qc.capacitance;
                const Depletion qx = depletion(vbx, czbx, q.t_vjc, m.mjc, q.t_fc_vjc, q.t_cap_f5,
                                               m.cap_f6, m.cap_f7);
                st[state_qbx] = qx.charge;
                capbx = qx.capacitance;
                // The substrate junction changes formula at 0 V: a power law in reverse bias and a
                // straight-line capacitance in forward bias. At the boundary both give zero charge
                // and czcs, so the join is smooth. With the default mjs = 0 both reduce to a
                // constant capacitance.
                if (vcs < 0.0) {
                    const double arg = 1.0 - vcs / m.vjs;
                    const double sarg = std::exp(-m.mjs * std::log(arg));
                    st[state_qcs] = m.vjs * czcs * (1.0 - arg * sarg) / (1.0 - m.mjs);
                    capcs = czcs * sarg;
                } else {
                    st[state_qcs] = vcs * czcs * (1.0 + m.mjs * vcs / (2.0 * m.vjs));
                    capcs = czcs * (1.0 + m.mjs * vcs / m.vjs);
                }
                q.cpi = capbe;
                q.cmu = capbc;
                q.ccs = capcs;
                q.cbx = capbx;
                if (!hold_charges) {
                    // This pass only records capacitances. They go into the slots that otherwise
                    // hold charge currents, and the cross term into the excess-phase slot, where
                    // bjt_small_signal reads them. The `continue` leaves the operating point's
                    // conductances in the state and adds nothing to the matrix.
                    if (mode & init_small_signal) {
                        st[state_cqbe] = capbe;
                        st[state_cqbc] = capbc;
                        st[state_cqcs] = capcs;
                        st[state_cqbx] = capbx;
                        st[state_cexbc] = geqcb;
                        continue;
                    }
                    // The previous time point gets the same charges as the present one, so the
                    // first integration sees no change and does not invent a charging current.
                    if (mode & init_tran) {
                        for (int slot : {state_qbe, state_qbc, state_qbx, state_qcs})
                            s1[q.state + slot] = st[slot];
                    }
                    double geq = 0.0, ceq = 0.0;
                    if (int error =
                            integrate_state(circuit, &geq, &ceq, capbe, q.state + state_qbe))
                        return error;
                    // Still a capacitance up to here. Multiplying by the leading integration
                    // coefficient makes it a conductance that can enter the matrix beside gmu.
                    geqcb *= circuit->ag[0];
                    gpi += geq;
                    cb += st[state_cqbe];
                    if (int error =
                            integrate_state(circuit, &geq, &ceq, capbc, q.state + state_qbc))
                        return error;
                    // The charging current of qbc enters at the base and leaves at the collector,
                    // so it is added to cb and taken from cc. That of qbe leaves at the emitter
                    // and appears in cb alone, the emitter current being formed from cc + cb.
                    gmu += geq;
                    cb += st[state_cqbc];
                    cc -= st[state_cqbc];
                    // An integration method that uses the previous current as well as the previous
                    // charge finds a consistent one here.
                    if (mode & init_tran) {
                        s1[q.state + state_cqbe] = st[state_cqbe];
                        s1[q.state + state_cqbc] = st[state_cqbc];
                    }
                }
            }

            // 10. Convergence.
            if (limited && !((mode & init_fix) && off)) {
                // One count is enough to ask for another iteration. The instance kept is the
                // latest to report, so that a failed analysis can name it. A device held off in
                // init_fix is left out, because its voltages are imposed and would never count as
                // settled.
                circuit->noncon++;
                circuit->trouble_instance = &q;
            }

            // 11. The extrinsic charges' companion models; outside the transient their currents
            // are 0 (a current slot may still hold a capacitance from a small-signal load).
            double gccs = 0.0, geqbx = 0.0, cqcs = 0.0, cqbx = 0.0;
            if (mode & (mode_tran | mode_ac)) {
                double ceq = 0.0;
                if (int error = integrate_state(circuit, &gccs, &ceq, capcs, q.state + state_qcs))
                    return error;
                if (int error = integrate_state(circuit, &geqbx, &ceq, capbx, q.state + state_qbx))
                    return error;
                if (mode & init_tran) {
                    s1[q.state + state_cqbx] = st[state_cqbx];
                    s1[q.state + state_cqcs] = st[state_cqcs];
                }
                cqcs = st[state_cqcs];
                cqbx = st[state_cqbx];
            }

            // 12. State.
            st[state_vbe] = vbe;
            // The voltages kept are those at which the device was evaluated, after limiting. The
            // next iteration's limiter and bjt_convergence_test both measure from them, so storing
            // the raw node differences would hide a step that had been cut short.
            st[state_vbc] = vbc;
            st[state_ic] = cc;
            st[state_ib] = cb;
            st[state_gpi] = gpi;
            st[state_gmu] = gmu;
            st[state_gm] = gm;
            st[state_go] = go;
            st[state_gx] = gx;
            st[state_geqcb] = geqcb;
            st[state_gccs] = gccs;
            st[state_geqbx] = geqbx;

            // 13. Right-hand side.
            const double ceqcs = type * (cqcs - vcs * gccs);
            const double ceqbx = type * (cqbx - vbx * geqbx);
            // Each of these is a current at the evaluated voltages minus its conductances times
            // those voltages: the constant left when the device is replaced by its tangent. In the
            // sum cc + cb the gmu terms cancel, since that current enters at the base and leaves
            // at the collector.
            const double ceqbe = type * (cc + cb - vbe * (gm + go + gpi) + vbc * (go - geqcb));
            const double ceqbc = type * (-cc + vbe * (gm + go) - vbc * (gmu + go));
            // The five entries sum to zero, because what leaves one node enters another. The
            // matrix terms below likewise cancel along every row and every column, which makes a
            // quick check after changing one of them.
            rhs[b] -= ceqbx;
            rhs[cp] += ceqcs + ceqbx + ceqbc;
            rhs[bp] -= ceqbe + ceqbc;
            rhs[ep] += ceqbe;
            rhs[s] -= ceqcs;

            // 14. Matrix.
            *q.col_col += gcpr;
            *q.base_base += gx + geqbx;
            *q.emit_emit += gepr;
            *q.col_prime_col_prime += gmu + go + gcpr + gccs + geqbx;
            *q.base_prime_base_prime += gx + gpi + gmu + geqcb;
            *q.emit_prime_emit_prime += gpi + gepr + gm + go;
            *q.col_col_prime -= gcpr;
            *q.base_base_prime -= gx;
            *q.emit_emit_prime -= gepr;
            *q.col_prime_col -= gcpr;
            *q.col_prime_base_prime += gm - gmu;
            *q.col_prime_emit_prime -= gm + go;
            *q.base_prime_base -= gx;
            *q.base_prime_col_prime -= gmu + geqcb;
            *q.base_prime_emit_prime -= gpi;
            *q.emit_prime_emit -= gepr;
            *q.emit_prime_col_prime += geqcb - go;
            *q.emit_prime_base_prime -= gpi + gm + geqcb;
            *q.subst_subst += gccs;
            *q.col_prime_subst -= gccs;
            *q.subst_col_prime -= gccs;
            *q.base_col_prime -= geqbx;
            *q.col_prime_base -= geqbx;
        }
    }
    return err_none;
}

// The small-signal model of the last operating point: conductances in the real parts, the five
// capacitances of the small-signal load times s = (s_re, s_im) in both parts, and for the AC
// load the excess phase as a rotated transconductance.
void bjt_small_signal(ModelHeader* models, CircuitRecord* circuit, double s_re, double s_im,
                      bool excess_phase) {
    const double* s0 = circuit->states[0].data();
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const BJTModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& q = *static_cast<BJTInstance*>(ih);
            const double* st = s0 + q.state;
            // The conductances were scaled by area when they were stored, but the two series
            // conductances are not in the state and have to be scaled again.
            const double gcpr = m.collectorconduct * q.area;
            const double gepr = m.emitterconduct * q.area;
            const double gpi = st[state_gpi];
            const double gmu = st[state_gmu];
            double gm = st[state_gm];
            const double go = st[state_go];
            const double gx = st[state_gx];
            double xgm = 0.0;
            // The whole slope gm + go is turned by the angle, and go is then taken off the real
            // part again so that the output conductance stays as it was. A delay of 1 ns at omega
            // = 1e8 gives 0.1 rad. With a zero angle gm is unchanged and xgm is 0.
            if (excess_phase && m.excessphasefactor != 0.0) {
                const double arg = m.excessphasefactor * circuit->omega;
                const double gmo = gm + go;
                xgm = -gmo * std::sin(arg);
                gm = gmo * std::cos(arg) - go;
            }
            // These slots hold capacitances only after a load in the small-signal mode, which must
            // therefore come before this function. cmcb is the cross term geqcb, stored in the
            // cexbc slot.
            const double cpi = st[state_cqbe], cmu = st[state_cqbc], cbx = st[state_cqbx];
            const double ccs = st[state_cqcs], cmcb = st[state_cexbc];

            q.col_col[0] += gcpr;
            q.base_base[0] += gx;
            q.emit_emit[0] += gepr;
            q.col_prime_col_prime[0] += gmu + go + gcpr;
            q.base_prime_base_prime[0] += gx + gpi + gmu;
            q.emit_prime_emit_prime[0] += gpi + gepr + gm + go;
            q.col_col_prime[0] -= gcpr;
            q.base_base_prime[0] -= gx;
            q.emit_emit_prime[0] -= gepr;
            q.col_prime_col[0] -= gcpr;
            q.col_prime_base_prime[0] += gm - gmu;
            q.col_prime_emit_prime[0] -= gm + go;
            q.base_prime_base[0] -= gx;
            q.base_prime_col_prime[0] -= gmu;
            q.base_prime_emit_prime[0] -= gpi;
            q.emit_prime_emit[0] -= gepr;
            q.emit_prime_col_prime[0] -= go;
            q.emit_prime_base_prime[0] -= gpi + gm;

            // The transconductance's quadrature part is a conductance of the imaginary parts.
            q.emit_prime_emit_prime[1] += xgm;
            q.col_prime_base_prime[1] += xgm;
            q.col_prime_emit_prime[1] -= xgm;
            q.emit_prime_base_prime[1] -= xgm;

            // An element is a pair of doubles, real part first. For AC the real part of s is 0 and
            // only the imaginary part receives anything.
            auto add = [&](double* element, double c) {
                element[0] += c * s_re;
                element[1] += c * s_im;
            };
            add(q.base_base, cbx);
            add(q.col_prime_col_prime, cmu + ccs + cbx);
            // cmcb belongs to the base-emitter charge but is driven by vbc. It therefore appears
            // in the rows of the internal base and emitter, under the columns of the internal base
            // and collector, and makes the matrix unsymmetric.
            add(q.base_prime_base_prime, cpi + cmu + cmcb);
            add(q.emit_prime_emit_prime, cpi);
            add(q.col_prime_base_prime, -cmu);
            add(q.base_prime_col_prime, -(cmu + cmcb));
            add(q.base_prime_emit_prime, -cpi);
            add(q.emit_prime_col_prime, cmcb);
            add(q.emit_prime_base_prime, -(cpi + cmcb));
            add(q.subst_subst, ccs);
            add(q.col_prime_subst, -ccs);
            add(q.subst_col_prime, -ccs);
            add(q.base_col_prime, -cbx);
            add(q.col_prime_base, -cbx);
        }
    }
}

int bjt_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    bjt_small_signal(models, circuit, 0.0, circuit->omega, true);
    return err_none;
}

int bjt_pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue* s) {
    // A trial value of s need not lie on the imaginary axis, while the excess phase is an angle
    // formed from the circuit's real frequency, so it is left out here.
    bjt_small_signal(models, circuit, s->real, s->imag, false);
    return err_none;
}

// Called after the solve: the currents predicted at the new solution in rhs through the last
// linearisation must agree with those of the iterate just loaded.
int bjt_convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    const double* s0 = circuit->states[0].data();
    const double* x = circuit->rhs.data();
    const double reltol = circuit->reltol, abstol = circuit->abstol;
    for (ModelHeader* header = models; header; header = header->next) {
        const double type = static_cast<const BJTModel*>(header)->type;
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& q = *static_cast<BJTInstance*>(ih);
            // Held at zero in init_fix, where the solution cannot judge it; judged once released.
            if ((q.flags & flag_off) && (circuit->mode & init_fix)) continue;
            const double* st = s0 + q.state;
            const double vbe = type * (x[q.base_prime_node] - x[q.emit_prime_node]);
            const double vbc = type * (x[q.base_prime_node] - x[q.col_prime_node]);
            // These use the raw node voltages, so a limited iteration shows up as a large
            // difference.
            const double delvbe = vbe - st[state_vbe];
            const double delvbc = vbc - st[state_vbc];
            const double cc = st[state_ic], cb = st[state_ib];
            // Both predictions use the signs of the load: the collector current rises with vbe by
            // gm + go and falls with vbc by go + gmu. With reltol = 1e-3 and cc = 1 mA, a
            // predicted change of up to about 1 uA passes; abstol takes over as the currents
            // approach zero.
            const double cchat = cc + (st[state_gm] + st[state_go]) * delvbe -
                                 (st[state_go] + st[state_gmu]) * delvbc;
            const double cbhat = cb + st[state_gpi] * delvbe + st[state_gmu] * delvbc;
            if (std::fabs(cchat - cc) >
                    abstol + reltol * std::max(std::fabs(cchat), std::fabs(cc)) ||
                std::fabs(cbhat - cb) >
                    abstol + reltol * std::max(std::fabs(cbhat), std::fabs(cb))) {
                // The first failing instance settles the matter, so the function adds at most one
                // to the count and returns a normal status: not converging is no error.
                circuit->noncon++;
                circuit->trouble_instance = &q;
                return err_none;
            }
        }
    }
    return err_none;
}

// Lets the local integration error of three charges, base-emitter, base-collector and substrate,
// bear on the next time step through `step`. It needs the slots filled by a transient load.
int bjt_truncation(ModelHeader* models, CircuitRecord* circuit, double* step) {
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            lte_timestep(circuit, ih->state + state_qbe, step);
            lte_timestep(circuit, ih->state + state_qbc, step);
            lte_timestep(circuit, ih->state + state_qcs, step);
        }
    return err_none;
}

// Derives the initial voltages that were not given from the node voltages in rhs, measured from
// the emitter terminal. They are kept with their actual sign, since bjt_load applies the type. The
// flags stay clear, so a later call derives them afresh.
int bjt_initial_conditions(ModelHeader* models, CircuitRecord* circuit) {
    const std::vector<double>& v = circuit->rhs;
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& q = *static_cast<BJTInstance*>(ih);
            const double ve = v[static_cast<size_t>(q.emit_node())];
            if (!(q.flags & flag_icvbe)) q.icvbe = v[static_cast<size_t>(q.base_node())] - ve;
            if (!(q.flags & flag_icvce)) q.icvce = v[static_cast<size_t>(q.col_node())] - ve;
        }
    return err_none;
}

// The table holds pointers to the sizes, so these have to be objects with static lifetime and not
// mere constants.
int instance_size = record_size<BJTInstance>;
int model_size = record_size<BJTModel>;

} // namespace

// The one name here that is visible outside; the simulator reaches the functions above through its
// pointers. The expected order is setup, temperature, then loads, with the convergence test after
// each solve. Setting a parameter afterwards calls for the temperature step again.
DeviceTable bjt_table = {
    .name = "BJT",
    .description = "Bipolar Junction Transistor",
    .card = {.letter = "Q", .nodes = 3, .model = CardModelToken::always, .leading_param = "area"},
    .model_words = {"npn", "pnp"},
    .element_prefix = "q",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = 1,
    .set_instance_param = bjt_set_instance,
    .set_model_param = bjt_set_model,
    .load = bjt_load,
    .setup = bjt_setup,
    .unsetup = unsetup_none,
    .pz_setup = bjt_setup,
    .update_temperature = bjt_temperature,
    .truncation_step = bjt_truncation,
    .ac_load = bjt_ac_load,
    .destroy = model_list_free,
    .set_initial_conditions = bjt_initial_conditions,
    .ask_instance = bjt_ask_instance,
    .ask_model = bjt_ask_model,
    .pz_load = bjt_pz_load,
    .convergence_test = bjt_convergence_test,
    .distortion = bjt_distortion,
    .noise = bjt_noise,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<BJTInstance, InstanceHeader>,
    .model_new = record_new<BJTModel, ModelHeader>,
};
