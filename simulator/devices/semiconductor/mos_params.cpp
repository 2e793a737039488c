// The parameter rows of the MOSFET levels and their set and ask operations.
#include <cmath>

#include "simulator/core/errors.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/semiconductor/mos_common.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

namespace mos {

using namespace semiconductor;

// ---- Instance parameter rows ------------------------------------------------------------------

namespace {

// Bit n stands for level n, so the mask is 0x02 + 0x04 + 0x08 + 0x40. A level whose bit is in no
// row, such as 4 (0x10), gets an empty table and not an error.
constexpr unsigned all_levels = 0x4e; // bits 1, 2, 3, 6

// One row serves several levels at once. What differs between levels is held in the two id columns
// and the levels mask, and the few remaining exceptions are patched in spec_id and
// instance_rows_fill.
struct InstanceRowSpec {
    const char* keyword;
    int id_a; // levels 1 and 6
    int id_b; // levels 2 and 3
    // The param_set and param_ask bits tell which direction a row offers; param_io rows are both
    // set and asked.
    int type;
    InstanceParam param;
    // Bit n admits the row to level n: 0x0e means levels 1 to 3, 0x4c means 2, 3 and 6, and 0x40
    // means level 6 alone.
    unsigned levels;
    // Flags and ask-only rows leave this at its default, since they take no number whose range
    // could matter.
    ParamDomain domain = {};
};

constexpr int ask_real = param_real | param_ask;
// Same as ask_real but with param_redundant added, used for the less prominent asks such as
// capacitances, charges and node voltages.
constexpr int ask_minor = param_real | param_ask | param_redundant;

// Order matters twice: rows are handed out in this order, and the first row with a matching id
// answers a lookup. Within a level an id may repeat only for an alias of the same parameter, as
// with id and cd (215 or 34). A keyword may repeat only if the masks do not overlap: gmbs is an
// alias of gmb on levels 1 to 3 (0x0e) but the main name on level 6 (0x40).
const InstanceRowSpec instance_specs[] = {
    {"w", 1, 1, param_real | param_io | param_redundant, ip_w, all_levels, domain::positive},
    {"l", 2, 2, param_real | param_io | param_redundant, ip_l, all_levels, domain::positive},
    {"as", 3, 3, param_real | param_io | param_redundant, ip_as, all_levels, domain::non_negative},
    {"ad", 4, 4, param_real | param_io | param_redundant, ip_ad, all_levels, domain::non_negative},
    {"ps", 5, 5, param_real | param_io | param_redundant, ip_ps, all_levels, domain::non_negative},
    {"pd", 6, 6, param_real | param_io | param_redundant, ip_pd, all_levels, domain::non_negative},
    {"nrs", 7, 7, param_real | param_io | param_redundant, ip_nrs, all_levels, domain::non_negative},
    {"nrd", 8, 8, param_real | param_io | param_redundant, ip_nrd, all_levels, domain::non_negative},
    {"off", 9, 9, param_flag | param_io | param_redundant, ip_off, all_levels},
    {"ic", 10, 10, param_real | param_vector | param_set, ip_ic, all_levels, domain::any.elements(1, 3)},
    {"icvbs", 11, 11, param_real | param_io | param_small_signal | param_redundant, ip_icvbs, all_levels, domain::any},
    {"icvds", 12, 12, param_real | param_io | param_small_signal | param_redundant, ip_icvds, all_levels, domain::any},
    {"icvgs", 13, 13, param_real | param_io | param_small_signal | param_redundant, ip_icvgs, all_levels, domain::any},
    {"sens_w", 14, 14, param_flag | param_set, ip_sens_w, all_levels},
    {"sens_l", 15, 15, param_flag | param_set, ip_sens_l, all_levels},
    {"ib", 16, 16, ask_real, ip_ib, all_levels},
    {"ig", 17, 17, ask_real, ip_ig, all_levels},
    {"is", 18, 18, ask_real, ip_is, all_levels},
    {"p", 19, 19, ask_real, ip_p, all_levels},
    {"temp", 20, 77, param_real | param_io | param_redundant, ip_temp, all_levels, domain::celsius},
    {"dnode", 203, 22, param_integer | param_ask | param_redundant, ip_dnode, all_levels},
    {"gnode", 204, 23, param_integer | param_ask | param_redundant, ip_gnode, all_levels},
    {"snode", 205, 24, param_integer | param_ask | param_redundant, ip_snode, all_levels},
    {"bnode", 206, 25, param_integer | param_ask | param_redundant, ip_bnode, all_levels},
    {"dnodeprime", 207, 26, param_integer | param_ask | param_redundant, ip_dnodeprime, all_levels},
    {"snodeprime", 208, 27, param_integer | param_ask | param_redundant, ip_snodeprime, all_levels},
    {"sourceconductance", 209, 28, ask_minor, ip_sourceconductance, all_levels},
    {"drainconductance", 210, 29, ask_minor, ip_drainconductance, all_levels},
    {"von", 211, 30, ask_real, ip_von, all_levels},
    {"vdsat", 212, 31, ask_real, ip_vdsat, all_levels},
    {"sourcevcrit", 213, 32, ask_minor, ip_sourcevcrit, all_levels},
    {"drainvcrit", 214, 33, ask_minor, ip_drainvcrit, all_levels},
    {"id", 215, 34, ask_real, ip_cd, all_levels},
    {"cd", 215, 34, param_real | param_ask | param_alias, ip_cd, 0x4c},
    {"ibs", 216, 35, ask_real, ip_ibs, all_levels},
    {"ibd", 217, 36, ask_real, ip_ibd, all_levels},
    {"gmb", 218, 37, ask_real, ip_gmbs, 0x0e},
    {"gmbs", 218, 37, param_real | param_ask | param_alias, ip_gmbs, 0x0e},
    {"gmbs", 218, 37, ask_real, ip_gmbs, 0x40},
    {"gm", 219, 38, ask_real, ip_gm, all_levels},
    {"gds", 220, 39, ask_real, ip_gds, all_levels},
    {"gbd", 221, 40, ask_minor, ip_gbd, all_levels},
    {"gbs", 222, 41, ask_minor, ip_gbs, all_levels},
    {"cbd", 223, 42, ask_minor, ip_cbd, all_levels},
    {"cbs", 224, 43, ask_minor, ip_cbs, all_levels},
    {"cbd0", 225, 44, ask_minor, ip_cbd0, all_levels},
    {"cbdsw0", 226, 45, ask_minor, ip_cbdsw0, all_levels},
    {"cbs0", 227, 46, ask_minor, ip_cbs0, all_levels},
    {"cbssw0", 228, 47, ask_minor, ip_cbssw0, all_levels},
    {"vbd", 229, 48, ask_minor, ip_vbd, all_levels},
    {"vbs", 230, 49, ask_minor, ip_vbs, all_levels},
    {"vgs", 231, 50, ask_minor, ip_vgs, all_levels},
    {"vds", 232, 51, ask_minor, ip_vds, all_levels},
    {"cgs", 233, 52, ask_minor, ip_cgs, all_levels},
    {"qgs", 234, 53, ask_minor, ip_qgs, all_levels},
    {"cqgs", 235, 54, ask_minor, ip_cqgs, all_levels},
    {"cgd", 236, 55, ask_minor, ip_cgd, all_levels},
    {"qgd", 237, 56, ask_minor, ip_qgd, all_levels},
    {"cqgd", 238, 57, ask_minor, ip_cqgd, all_levels},
    {"cgb", 239, 58, ask_minor, ip_cgb, all_levels},
    {"qgb", 240, 59, ask_minor, ip_qgb, all_levels},
    {"cqgb", 241, 60, ask_minor, ip_cqgb, all_levels},
    {"qbd", 242, 61, ask_minor, ip_qbd, all_levels},
    {"cqbd", 243, 62, ask_minor, ip_cqbd, all_levels},
    {"qbs", 244, 63, ask_minor, ip_qbs, all_levels},
    {"cqbs", 245, 64, ask_minor, ip_cqbs, all_levels},
    {"rs", 258, 78, ask_minor, ip_rs, all_levels},
    {"rd", 259, 79, ask_minor, ip_rd, all_levels},
    {"sens_l_real", 246, 70, ask_minor, ip_sens_answer, all_levels},
    {"sens_l_imag", 247, 71, ask_minor, ip_sens_answer, all_levels},
    {"sens_l_mag", 248, 72, ask_minor, ip_sens_answer, all_levels},
    {"sens_l_ph", 249, 73, ask_minor, ip_sens_answer, all_levels},
    {"sens_l_cplx", 250, 74, param_complex | param_ask | param_redundant, ip_sens_answer, all_levels},
    {"sens_w_real", 251, 65, ask_minor, ip_sens_answer, all_levels},
    {"sens_w_imag", 252, 66, ask_minor, ip_sens_answer, all_levels},
    {"sens_w_mag", 253, 67, ask_minor, ip_sens_answer, all_levels},
    {"sens_w_ph", 254, 68, ask_minor, ip_sens_answer, all_levels},
    {"sens_w_cplx", 255, 69, param_complex | param_ask | param_redundant, ip_sens_answer, all_levels},
    {"sens_l_dc", 256, 75, ask_minor, ip_sens_answer, all_levels},
    {"sens_w_dc", 257, 76, ask_minor, ip_sens_answer, all_levels},
};

// The level is used as a shift count, so it must be non-negative and below the width of unsigned.
// Level 6 gives 0x40, which is in all_levels.
bool on_level(const InstanceRowSpec& spec, int level) {
    return spec.levels & (1u << level);
}

// Turns a row into the id its level uses. For von that is 211 on levels 1 and 6 and 30 on levels 2
// and 3. Both the row filling and the reverse lookup go through here, which keeps the published
// ids and the understood ids the same.
int spec_id(const InstanceRowSpec& spec, int level) {
    // The swap tests id_b before the general choice, so on level 3 sens_l_dc becomes 76 and
    // sens_w_dc becomes 75, while level 2 keeps 75 and 76.
    if (level == 3 && spec.id_b == 75) return 76; // level 3 numbers the two dc asks the other way
    if (level == 3 && spec.id_b == 76) return 75;
    return level == 1 || level == 6 ? spec.id_a : spec.id_b;
}

} // namespace

// Gives the number of entries instance_rows_fill writes for the same level, so a caller can size
// the array first. Both use on_level as their filter and must keep doing so, or the fill would run
// past the array. Levels 1 and 6 come out one row shorter than 2 and 3: level 1 lacks cd, and
// level 6 has one gmbs row in place of the gmb and gmbs pair.
int instance_row_count(int level) {
    int count = 0;
    for (const InstanceRowSpec& spec : instance_specs)
        if (on_level(spec, level)) count++;
    return count;
}

// Writes the level's rows one after another without gaps. The caller must supply room for
// instance_row_count(level) entries, as no length is passed or checked here.
void instance_rows_fill(int level, ParamEntry* rows) {
    for (const InstanceRowSpec& spec : instance_specs) {
        if (!on_level(spec, level)) continue;
        // Work on a copy of the type, because the spec row is constant and shared with the other
        // levels.
        int type = spec.type;
        // Level 1 lists the three initial voltages without param_small_signal; the other levels
        // keep that bit from the table.
        if (level == 1 && (spec.param == ip_icvbs || spec.param == ip_icvds ||
                           spec.param == ip_icvgs))
            type = param_real | param_io | param_redundant;
        if (level == 3 && spec.param == ip_ic) type = param_real | param_vector | param_io | param_redundant;
        *rows++ = {spec.keyword, spec_id(spec, level), type, nullptr, spec.domain};
    }
}

// The reverse of spec_id: finds which parameter an id means on this level. The level is essential,
// since the same number can mean different things: 20 is temp on level 1, but on level 2 temp is
// 77 and 20 is unused. An alias row shares its parameter with the main row, so stopping at the
// first match is enough.
InstanceParam instance_param_of(int level, int id) {
    for (const InstanceRowSpec& spec : instance_specs)
        if (on_level(spec, level) && spec_id(spec, level) == id) return spec.param;
    // No row matched. This value has no case of its own in mos_set_instance or mos_ask_instance,
    // so passing it on ends in err_bad_param there.
    return instance_param_kinds;
}

// ---- Model parameters -------------------------------------------------------------------------

// A negative oxide thickness makes a negative capacitance, a negative mobility or gain a negative
// channel current, a negative overlap or junction capacitance a charge that grows the wrong way:
// every current turns around.
ParamDomain model_domain(ModelParam p) {
    switch (p) {
    case mp_tnom:
        return domain::celsius;
    // These may take either sign; a threshold voltage, for one, can be negative.
    case mp_vto:
    case mp_nss:
    case mp_eta:
    case mp_ps:
    case mp_sigma:
        return domain::any;
    // Zero is refused here as well as negative values, unlike in the default group.
    case mp_phi:
    case mp_pb:
    case mp_af:
    case mp_neff:
    case mp_ucrit:
    case mp_kv:
    case mp_nv:
    case mp_nc:
    case mp_nvth:
        return domain::positive;
    case mp_tpg:
        return domain::of(domain::range(-1.0, 1.0));
    case mp_nsub:
        // A substrate doping (per cm^3) at or below silicon's intrinsic density is no doping.
        return domain::of(domain::range(1.45e10, domain::largest, true));
    // A model parameter added without a case lands here, so zero is accepted and negatives are
    // not. One that may be negative, or must not be zero, needs its own case above.
    default:
        return domain::non_negative;
    }
}

namespace {

// Linear search by id, where the first match wins. Null means the level has no such parameter, and
// both callers turn that into err_bad_param.
const ModelRow* row_of(const ModelRow* rows, int count, int id) {
    for (int i = 0; i < count; i++)
        if (rows[i].id == id) return &rows[i];
    return nullptr;
}

// Maps a parameter to its storage inside the model, so set and ask share one list and cannot
// disagree about where a value lives. The pointer goes into m and is valid as long as m is.
// Parameters not held as a plain double of their own, such as tpg, the type flags and
// mp_input_delta, give null and need their own case in the callers.
double* model_field(MosModel& m, ModelParam p) {
    switch (p) {
    case mp_tnom: return &m.tnom;
    case mp_vto: return &m.vto;
    case mp_kp: return &m.kp;
    case mp_gamma: return &m.gamma;
    case mp_phi: return &m.phi;
    case mp_lambda: return &m.lambda;
    case mp_rd: return &m.rd;
    case mp_rs: return &m.rs;
    case mp_cbd: return &m.cbd;
    case mp_cbs: return &m.cbs;
    case mp_is: return &m.is;
    case mp_pb: return &m.pb;
    case mp_cgso: return &m.cgso;
    case mp_cgdo: return &m.cgdo;
    case mp_cgbo: return &m.cgbo;
    case mp_rsh: return &m.rsh;
    case mp_cj: return &m.cj;
    case mp_mj: return &m.mj;
    case mp_cjsw: return &m.cjsw;
    case mp_mjsw: return &m.mjsw;
    case mp_js: return &m.js;
    case mp_tox: return &m.tox;
    case mp_ld: return &m.ld;
    case mp_u0: return &m.u0;
    case mp_fc: return &m.fc;
    case mp_nsub: return &m.nsub;
    case mp_nss: return &m.nss;
    case mp_kf: return &m.kf;
    case mp_af: return &m.af;
    case mp_nfs: return &m.nfs;
    case mp_delta: return &m.delta;
    case mp_uexp: return &m.uexp;
    case mp_vmax: return &m.vmax;
    case mp_xj: return &m.xj;
    case mp_neff: return &m.neff;
    case mp_ucrit: return &m.ucrit;
    case mp_eta: return &m.eta;
    case mp_theta: return &m.theta;
    case mp_kappa: return &m.kappa;
    case mp_xd: return &m.xd;
    case mp_alpha: return &m.alpha;
    case mp_kv: return &m.kv;
    case mp_nv: return &m.nv;
    case mp_kc: return &m.kc;
    case mp_nc: return &m.nc;
    case mp_nvth: return &m.nvth;
    case mp_ps: return &m.ps;
    case mp_gamma1: return &m.gamma1;
    case mp_sigma: return &m.sigma;
    case mp_lambda0: return &m.lambda0;
    case mp_lambda1: return &m.lambda1;
    default: return nullptr;
    }
}

} // namespace

// Parameters that need conversion or are not doubles are handled in the switch; the rest go
// through model_field. The value is stored as it comes, without consulting model_domain. A given
// mark is made only after a store, so a refused call leaves the model as it was. The header must
// belong to a MosModel, as the cast is not checked.
int mos_set_model(const ModelRow* rows, int count, int id, ParamValue* value,
                  ModelHeader* header) {
    auto& m = *static_cast<MosModel*>(header);
    const ModelRow* row = row_of(rows, count, id);
    if (!row || !(row->type & param_set)) return err_bad_param;
    switch (row->param) {
    case mp_nmos:
    case mp_pmos:
        // A flag given as 0 is accepted but changes nothing, so nmos=0 does not make the device a
        // pmos. If both flags are set in turn, the later one wins. The mark goes to mp_type, one
        // shared mark for both keywords.
        if (integer_value(value)) {
            m.type = row->param == mp_nmos ? 1 : -1;
            m.mark(mp_type);
        }
        return err_none;
    case mp_tpg:
        m.tpg = integer_value(value);
        m.mark(mp_tpg);
        return err_none;
    // Temperatures arrive in Celsius and are kept in kelvin. This must be caught before
    // model_field, which would store the Celsius number unchanged; the ask subtracts the same
    // offset.
    case mp_tnom:
        m.tnom = value->real + celsius_offset;
        m.mark(mp_tnom);
        return err_none;
    default:
        break;
    }
    double* field = model_field(m, row->param);
    // A row can exist in the table and still have no double behind it; this keeps the store below
    // from going through a null pointer.
    if (!field) return err_bad_param;
    *field = value->real;
    m.mark(row->param);
    return err_none;
}

// The counterpart of mos_set_model: it undoes the conversions made there and reads the rest
// through model_field. A parameter that was never set is answered with whatever the model
// currently holds, since the given marks are not looked at.
int mos_ask_model(const ModelRow* rows, int count, int id, ParamValue* value,
                  const ModelHeader* header) {
    // The const is dropped because model_field takes a modifiable model; nothing here writes
    // through the reference, and that must stay so.
    auto& m = *const_cast<MosModel*>(static_cast<const MosModel*>(header));
    const ModelRow* row = row_of(rows, count, id);
    if (!row || !(row->type & param_ask)) return err_bad_param;
    switch (row->param) {
    case mp_type:
        // The answer points at a string literal, so the receiver must neither change nor free it.
        // Any type other than 1 is reported as pmos.
        value->string = const_cast<char*>(m.type == 1 ? "nmos" : "pmos");
        return err_none;
    case mp_tpg:
        value->integer = m.tpg;
        return err_none;
    case mp_tnom:
        value->real = m.tnom - celsius_offset;
        return err_none;
    case mp_delta:
        // Level 3 keeps the user's value aside and answers with the narrow-width factor.
        value->real = m.level == 3 ? m.narrow_factor : m.delta;
        return err_none;
    // Answers with the delta the user gave on every level, which on level 3 is the way to see it,
    // since mp_delta there reports the narrow-width factor.
    case mp_input_delta:
        value->real = m.delta;
        return err_none;
    default:
        break;
    }
    double* field = model_field(m, row->param);
    if (!field) return err_bad_param;
    value->real = *field;
    return err_none;
}

// ---- Instance parameters ----------------------------------------------------------------------

int mos_set_instance(InstanceParam param, ParamValue* value, InstanceHeader* header) {
    // State is spread over three places: geometry, temperature and the given marks in the
    // parameter block behind d.p, the initial voltages in the solve record, and off on the
    // instance itself.
    auto& d = *static_cast<MosInstance*>(header);
    // Edits are made on a copy and handed over by params_set at the end. Code added here must not
    // write through d.p directly, and a path that returns early drops its edits to the copy.
    MosInstanceParams p = *d.p;
    // The 1 must be 64 bits wide, because shifting a plain int would be undefined for higher
    // parameter numbers. A parameter marked here needs a number below 64.
    auto mark = [&](InstanceParam given) { p.given |= std::uint64_t{1} << given; };
    if (param == ip_ic) {
        // The type is tested before value->vector is read, as a scalar value would not have filled
        // that member.
        if (!(value->type & param_vector)) return err_bad_param;
        // The order is vds, vgs, vbs, and a shorter list leaves out the last ones. Falling through
        // from the count sets each listed entry: with ic=5,2 the count is 2, so icvgs becomes 2
        // and icvds 5, while icvbs and its mark stay untouched. A count of 0 or above 3 is refused
        // before anything is written.
        switch (value->vector.count) {
        case 3:
            d.solve_record().icvbs = value->vector.reals[2];
            mark(ip_icvbs);
            [[fallthrough]];
        case 2:
            d.solve_record().icvgs = value->vector.reals[1];
            mark(ip_icvgs);
            [[fallthrough]];
        case 1:
            d.solve_record().icvds = value->vector.reals[0];
            mark(ip_icvds);
            break;
        default:
            return err_bad_param;
        }
    } else {
        // Stays null for the cases that store their value themselves, so the common store and mark
        // after the switch are skipped for them.
        double* field = nullptr;
        switch (param) {
        case ip_w: field = &p.w; break;
        case ip_l: field = &p.l; break;
        case ip_as: field = &p.as; break;
        case ip_ad: field = &p.ad; break;
        case ip_ps: field = &p.ps; break;
        case ip_pd: field = &p.pd; break;
        case ip_nrs: field = &p.nrs; break;
        case ip_nrd: field = &p.nrd; break;
        // These three point into the solve record, so the value is written there at once; only
        // their given mark travels with the copy p.
        case ip_icvbs: field = &d.solve_record().icvbs; break;
        case ip_icvds: field = &d.solve_record().icvds; break;
        case ip_icvgs: field = &d.solve_record().icvgs; break;
        // The flag is kept outside the parameter block and gets no given mark.
        case ip_off:
            d.off = integer_value(value) & 1;
            break;
        // Converted from Celsius to kelvin like the model's tnom, so it cannot use the common
        // store, which copies the number as it is.
        case ip_temp:
            p.temp = value->real + celsius_offset;
            mark(ip_temp);
            break;
        case ip_sens_l:
        case ip_sens_w:
            return err_none; // taken; the sensitivity analysis keeps nothing of them on the instance
        default:
            return err_bad_param;
        }
        if (field) {
            *field = value->real;
            mark(param);
        }
    }
    // Reached only when the parameter was accepted, so a refused one never changes the instance's
    // parameters.
    params_set(d, p);
    return err_none;
}

namespace {

// The terminal currents the asks report: bulk, gate (0 while no transient has its charges) and
// source.
struct TerminalCurrents {
    double bulk, gate, source;
};

TerminalCurrents terminal_currents(const CircuitRecord* circuit, const MosInstance& d) {
    // Each instance owns a run of slots in the state vector beginning at d.state, and the st_
    // names are offsets into that run.
    auto state = [&](int slot) { return state0(circuit, d.state + slot); };
    const MosSolveRecord& s = d.solved();
    const double bulk = s.ibd + s.ibs - state(st_cqgb);
    // In these analyses no charging current is reported at the gate, so the gate is answered with
    // exactly 0 whatever the state slots hold.
    const bool static_analysis =
        (circuit->current_analysis & 3) || (circuit->mode & mode_tranop);
    // The gate current is the sum of the charging currents towards bulk, drain and source; there
    // is no conduction term through the oxide.
    const double gate =
        static_analysis ? 0.0 : state(st_cqgb) + state(st_cqgd) + state(st_cqgs);
    const bool transient = !static_analysis && (circuit->mode & mode_tran);
    // With cd at 1 mA and no bulk current, the source reads -1 mA when static; a transient gate
    // current of 0.2 mA makes it -1.2 mA.
    return {bulk, gate, -s.cd - bulk - (transient ? gate : 0.0)};
}

} // namespace

// Answers from three sources: the parameter block for what was set, the solve record for the last
// evaluated operating values, and the state vector for voltages and charges. The operating values
// are therefore only as fresh as the last evaluation. The level is needed just to name the asking
// routine in an error message.
int mos_ask_instance(const MosLevel& level, InstanceParam param, CircuitRecord* circuit,
                     InstanceHeader* header, ParamValue* value) {
    const auto& d = *static_cast<const MosInstance*>(header);
    const MosSolveRecord& s = d.solved();
    auto state = [&](int slot) { return state0(circuit, d.state + slot); };
    // Stores the answer and yields err_none, so a case is a single return. The caller must read
    // the union member that fits the row's type: real for these, integer for nodes and off.
    auto real = [&](double v) {
        value->real = v;
        return static_cast<int>(err_none);
    };
    auto node = [&](int n) {
        value->integer = n;
        return static_cast<int>(err_none);
    };
    switch (param) {
    case ip_w: return real(d.p->w);
    case ip_l: return real(d.p->l);
    case ip_as: return real(d.p->as);
    case ip_ad: return real(d.p->ad);
    case ip_ps: return real(d.p->ps);
    case ip_pd: return real(d.p->pd);
    case ip_nrs: return real(d.p->nrs);
    case ip_nrd: return real(d.p->nrd);
    case ip_icvbs: return real(s.icvbs);
    case ip_icvds: return real(s.icvds);
    case ip_icvgs: return real(s.icvgs);
    case ip_off:
        value->integer = d.off ? 1 : 0;
        return err_none;
    case ip_temp: return real(d.p->temp - celsius_offset);
    case ip_dnode: return node(d.drain());
    case ip_gnode: return node(d.gate());
    case ip_snode: return node(d.source());
    case ip_bnode: return node(d.bulk());
    // Where the device has no separate inner node, the prime node is the outer one; the rs and rd
    // asks rely on that comparison.
    case ip_dnodeprime: return node(s.drain_prime);
    case ip_snodeprime: return node(s.source_prime);
    case ip_sourceconductance:
        return real(s.tv->sourceconductance);
    case ip_drainconductance:
        return real(s.tv->drainconductance);
    case ip_von: return real(s.von);
    case ip_vdsat: return real(s.vdsat);
    case ip_sourcevcrit:
        return real(s.tv->sourcevcrit);
    case ip_drainvcrit:
        return real(s.tv->drainvcrit);
    case ip_cd: return real(s.cd);
    case ip_ibs: return real(s.ibs);
    case ip_ibd: return real(s.ibd);
    case ip_gmbs: return real(s.gmbs);
    case ip_gm: return real(s.gm);
    case ip_gds: return real(s.gds);
    case ip_gbd: return real(s.gbd);
    case ip_gbs: return real(s.gbs);
    case ip_cbd: return real(s.capbd);
    case ip_cbs: return real(s.capbs);
    case ip_cbd0:
        return real(s.tv->cbd0);
    case ip_cbdsw0:
        return real(s.tv->cbdsw0);
    case ip_cbs0:
        return real(s.tv->cbs0);
    case ip_cbssw0:
        return real(s.tv->cbssw0);
    // From here the values are read from the state vector, not from the solve record, so they
    // belong to the time point held in state0.
    case ip_vbd: return real(state(st_vbd));
    case ip_vbs: return real(state(st_vbs));
    case ip_vgs: return real(state(st_vgs));
    case ip_vds: return real(state(st_vds));
    case ip_cgs: return real(state(st_capgs));
    case ip_qgs: return real(state(st_qgs));
    case ip_cqgs: return real(state(st_cqgs));
    case ip_cgd: return real(state(st_capgd));
    case ip_qgd: return real(state(st_qgd));
    case ip_cqgd: return real(state(st_cqgd));
    case ip_cgb: return real(state(st_capgb));
    case ip_qgb: return real(state(st_qgb));
    case ip_cqgb: return real(state(st_cqgb));
    case ip_qbd: return real(state(st_qbd));
    case ip_cqbd: return real(state(st_cqbd));
    case ip_qbs: return real(state(st_qbs));
    case ip_cqbs: return real(state(st_cqbs));
    // Resistance is kept as a conductance, so it is inverted here: 0.02 S answers 50 ohms. Without
    // a separate inner node there is no series resistor and the answer is 0; the second test
    // avoids dividing by zero.
    case ip_rs:
        return real(s.source_prime != d.source() && s.tv->sourceconductance != 0.0
                        ? 1.0 / s.tv->sourceconductance
                        : 0.0);
    case ip_rd:
        return real(s.drain_prime != d.drain() && s.tv->drainconductance != 0.0
                        ? 1.0 / s.tv->drainconductance
                        : 0.0);
    case ip_sens_answer:
        // This simulator computes no device sensitivities; there is nothing to answer.
        return err_none;
    case ip_ib:
    case ip_ig:
    case ip_is:
    case ip_p: {
        // Must come before the currents are worked out, as the stored values do not describe an ac
        // result. Power and current differ in the number passed along.
        if (ac_running(circuit))
            return ac_unavailable(param == ip_p ? 112 : 111,
                                  "Current and power not available for ac analysis",
                                  level.ask_routine);
        const TerminalCurrents i = terminal_currents(circuit, d);
        if (param == ip_ib) return real(i.bulk);
        if (param == ip_ig) return real(i.gate);
        if (param == ip_is) return real(i.source);
        // Power is the sum over the four terminals of current times node voltage. The outer drain
        // and source nodes are used, so loss in the series resistors is counted too. With cd at 1
        // mA, the drain at 5 V, the source at 0 V and no bulk or gate current, the answer is 5 mW.
        auto v = [&](int n) { return solution_at(circuit, n); };
        return real(s.cd * v(d.drain()) + i.bulk * v(d.bulk()) + i.gate * v(d.gate()) +
                    (-s.cd - s.ibd - s.ibs - i.gate) * v(d.source()));
    }
    // Covers parameters that can be set but not asked, such as sens_w and sens_l, as well as ids
    // unknown to the level.
    default:
        return err_bad_param;
    }
}

} // namespace mos
