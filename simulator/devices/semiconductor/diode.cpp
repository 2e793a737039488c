// The junction diode: an exponential junction behind an ohmic series resistance, a reverse
// region falling off with the cube of the voltage, an optional breakdown, and a transit-time
// diffusion charge beside a graded depletion charge, all adjusted to the instance temperature.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/semiconductor/limiting.h"
#include "simulator/devices/semiconductor/semiconductor_disto.h"
#include "simulator/devices/semiconductor/semiconductor_noise.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

using namespace semiconductor;

namespace {

// Bits of the model's given word, set together with the value in diode_set_model. diode_setup
// writes a default where a bit is clear, and diode_temperature tests given_tnom, given_rs and
// given_bv, so a default never passes for a card value.
enum DiodeModelGiven : unsigned {
    given_is = 0x1,
    given_rs = 0x2,
    given_n = 0x4,
    given_tt = 0x8,
    given_cjo = 0x10,
    given_vj = 0x20,
    given_m = 0x40,
    given_eg = 0x80,
    given_xti = 0x100,
    given_fc = 0x200,
    given_bv = 0x400,
    given_ibv = 0x800,
    given_tnom = 0x1000,
    given_kf = 0x2000,
    given_af = 0x4000,
};

// Bits of the instance's flags word. The area, ic and temp bits keep a user's value from being
// replaced by a default or by the circuit's value; the off bit is itself the value and can be
// cleared again.
enum DiodeFlags : unsigned {
    flag_off = 0x1,
    flag_area = 0x2,
    flag_ic = 0x4,
    flag_temp = 0x10,
};

// The parameters shared by a model card's diodes. cond, cap_f2 and cap_f3 are not card values:
// diode_temperature derives them after limiting m and fc, so they are stale after a parameter
// change until it runs again.
struct DiodeModel : ModelHeader {
    unsigned given = 0;
    double is = 0.0;   // A
    double rs = 0.0;   // ohm
    // Zero stands for no series resistance, so the resistor's stamps then add nothing.
    double cond = 0.0; // S, 1/rs
    double n = 0.0;
    double tt = 0.0;  // s
    double cjo = 0.0; // F
    double vj = 0.0;  // V
    double m = 0.0;
    double eg = 0.0; // eV
    double xti = 0.0;
    double fc = 0.0;
    double bv = 0.0;  // V
    double ibv = 0.0; // A
    // (1 - fc)^(1 + m), the divisor of the depletion capacitance above fc times the junction
    // potential; 0.354 for fc = m = 0.5.
    double cap_f2 = 0.0;
    // 1 - fc (1 + m), the constant term of that linear continuation; 0.25 for fc = m = 0.5.
    double cap_f3 = 0.0;
    double tnom = 0.0; // K
    double kf = 0.0;
    double af = 0.0;
};

// Length of the per-instance noise arrays. diode_noise passes three generators, and the fourth
// slot is for their total.
constexpr int noise_sources = 4; // series resistance, shot, flicker, total

// State entries from `state`: junction voltage, current, conductance, charge, charge current.
enum DiodeState : int { state_vd = 0, state_id, state_gd, state_qd, state_cqd, diode_states };

// One diode. diode_setup fills the node, state index and element pointers, diode_temperature the
// t_ fields, and diode_disto_setup the second and third order coefficients; the load and the
// analyses then read them.
struct DiodeInstance : InstanceHeader {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }

    // The node between the series resistance and the junction. The junction voltage is taken from
    // here to the negative node, not from the positive terminal.
    int pos_prime_node = 0;
    // Matrix elements named row first, then column. The real part is at index 0 and, in the AC and
    // pole-zero loads, the imaginary part at index 1.
    double* pos_pos_prime = nullptr;
    double* neg_pos_prime = nullptr;
    double* pos_prime_pos = nullptr;
    double* pos_prime_neg = nullptr;
    double* pos_pos = nullptr;
    double* neg_neg = nullptr;
    double* pos_prime_pos_prime = nullptr;
    // Junction capacitance, diffusion plus depletion, from the last load that evaluated charges;
    // other loads leave it as it was.
    double cap = 0.0; // F
    unsigned flags = 0;
    // Whether the states hold an evaluation of an iterate a later DC iteration may keep.
    bool bypassable = false;
    double area = 0.0;
    double ic = 0.0;   // V
    double temp = 0.0; // K
    double t_vj = 0.0;
    double t_cjo = 0.0;
    // The voltage fc times t_vj, where the depletion formula hands over to its linear
    // continuation.
    double t_fc_vj = 0.0;
    double t_is = 0.0;
    // The critical voltage for junction limiting, also the starting voltage of a diode that is not
    // marked off.
    double t_vcrit = 0.0;
    double t_cap_f1 = 0.0;
    // Breakdown voltage as a positive number, so breakdown lies at vd below -t_bv. Zero means the
    // model has no breakdown, and both the load and the distortion setup test for that.
    double t_bv = 0.0;
    // Taylor coefficients, not derivatives: id_2 is half the second derivative of the current by
    // voltage and id_3 a sixth of the third. The charge coefficients below follow the same
    // convention.
    double id_2 = 0.0;
    double id_3 = 0.0;
    double qdif_2 = 0.0;
    double qdif_3 = 0.0;
    double qdep_2 = 0.0;
    double qdep_3 = 0.0;
    double noise_ln_last[noise_sources] = {};
    double noise_out[noise_sources] = {};
    double noise_in[noise_sources] = {};
    int sens_area = 0;
};

// Parameter ids that tie the tables below to the set and ask functions. Instance ids start at 1
// and model ids at 101, so the two ranges do not overlap.
enum DiodeParam : int {
    dio_area = 1,
    dio_ic = 2,
    dio_off = 3,
    dio_current = 4,
    dio_voltage = 5,
    dio_charge = 6,
    dio_capcur = 7,
    dio_conductance = 8,
    dio_sens_area = 9,
    dio_power = 10,
    dio_temp = 11,
    dio_sens_real = 12,
    dio_sens_imag = 13,
    dio_sens_mag = 14,
    dio_sens_ph = 15,
    dio_sens_cplx = 16,
    dio_sens_dc = 17,
    dio_cap = 18,
    dio_model_is = 101,
    dio_model_rs = 102,
    dio_model_n = 103,
    dio_model_tt = 104,
    dio_model_cjo = 105,
    dio_model_vj = 106,
    dio_model_m = 107,
    dio_model_eg = 108,
    dio_model_xti = 109,
    dio_model_fc = 110,
    dio_model_bv = 111,
    dio_model_ibv = 112,
    dio_model_d = 113,
    dio_model_cond = 114,
    dio_model_tnom = 115,
    dio_model_kf = 116,
    dio_model_af = 117,
};

int terminal_count = 2;
// In the order of the instance's terminal array: index 0 is the positive node, index 1 the
// negative.
const char* terminal_names[] = {"D+", "D-"};

// Keyword table of the instance. Two keywords may share an id, as id and c do, and then give the
// same answer; the param_ask entries have no case in diode_set_instance, which returns
// err_bad_param for them.
ParamEntry instance_params[] = {
    {"off", dio_off, param_flag | param_io | param_redundant, nullptr},
    {"temp", dio_temp, param_real | param_io | param_redundant, nullptr, domain::celsius},
    {"ic", dio_ic, param_real | param_io | param_small_signal | param_redundant, nullptr, domain::any},
    {"area", dio_area, param_real | param_io | param_redundant, nullptr, domain::positive},
    {"sens_area", dio_sens_area, param_flag | param_set, nullptr},
    {"vd", dio_voltage, param_real | param_ask, nullptr},
    {"id", dio_current, param_real | param_ask, nullptr},
    {"c", dio_current, param_real | param_ask | param_alias, nullptr},
    {"gd", dio_conductance, param_real | param_ask, nullptr},
    {"cd", dio_cap, param_real | param_ask, nullptr},
    {"charge", dio_charge, param_real | param_ask | param_redundant, nullptr},
    {"capcur", dio_capcur, param_real | param_ask | param_redundant, nullptr},
    {"p", dio_power, param_real | param_ask | param_redundant, nullptr},
    {"sens_dc", dio_sens_dc, param_real | param_ask | param_redundant, nullptr},
    {"sens_real", dio_sens_real, param_real | param_ask | param_redundant, nullptr},
    {"sens_imag", dio_sens_imag, param_real | param_ask | param_redundant, nullptr},
    {"sens_mag", dio_sens_mag, param_real | param_ask | param_redundant, nullptr},
    {"sens_ph", dio_sens_ph, param_real | param_ask | param_redundant, nullptr},
    {"sens_cplx", dio_sens_cplx, param_complex | param_ask | param_redundant, nullptr},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

// Without a positive emission coefficient the thermal voltage n vt vanishes, without a positive
// saturation current the junction's critical voltage is infinite, and the depletion charge
// divides by the junction potential (with cjo = 0 too); a negative series resistance,
// capacitance or transit time turns its own current around.
ParamEntry model_params[] = {
    {"is", dio_model_is, param_real | param_io, nullptr, domain::positive},        {"tnom", dio_model_tnom, param_real | param_io | param_redundant, nullptr, domain::celsius},
    {"rs", dio_model_rs, param_real | param_io, nullptr, domain::non_negative},        {"n", dio_model_n, param_real | param_io, nullptr, domain::positive},
    {"tt", dio_model_tt, param_real | param_io | param_small_signal, nullptr, domain::non_negative},       {"cjo", dio_model_cjo, param_real | param_io | param_small_signal, nullptr, domain::non_negative},
    {"cj0", dio_model_cjo, param_real | param_io | param_alias, nullptr},     {"vj", dio_model_vj, param_real | param_io, nullptr, domain::positive},
    {"m", dio_model_m, param_real | param_io, nullptr, domain::non_negative},          {"eg", dio_model_eg, param_real | param_io, nullptr, domain::any},
    {"xti", dio_model_xti, param_real | param_io, nullptr, domain::any},      {"kf", dio_model_kf, param_real | param_io, nullptr, domain::non_negative},
    {"af", dio_model_af, param_real | param_io, nullptr, domain::positive},        {"fc", dio_model_fc, param_real | param_io, nullptr, domain::non_negative},
    {"bv", dio_model_bv, param_real | param_io, nullptr, domain::positive},        {"ibv", dio_model_ibv, param_real | param_io, nullptr, domain::positive},
    {"cond", dio_model_cond, param_real | param_ask | param_redundant, nullptr}, {"d", dio_model_d, param_flag | param_set, nullptr},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// Stores one instance parameter and marks it as given where a default could otherwise replace it.
// Derived values are not touched here, so a new area or temperature takes full effect through
// diode_temperature and the next load.
int diode_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& d = *static_cast<DiodeInstance*>(header);
    switch (id) {
    case dio_area:
        d.area = value->real;
        d.flags |= flag_area;
        return err_none;
    case dio_ic:
        d.ic = value->real;
        d.flags |= flag_ic;
        return err_none;
    case dio_off:
        // An explicit zero clears the bit, so a diode once marked off can be switched back.
        d.flags = integer_value(value) ? d.flags | flag_off : d.flags & ~flag_off;
        return err_none;
    case dio_temp:
        // The user gives degrees Celsius and the record holds kelvin; diode_ask_instance subtracts
        // the same offset.
        d.temp = value->real + celsius_offset;
        d.flags |= flag_temp;
        return err_none;
    case dio_sens_area:
        d.sens_area = integer_value(value);
        return err_none;
    default:
        return err_bad_param;
    }
}

int diode_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<DiodeModel*>(header);
    const double v = value->real;
    // Writes the value and its given bit in one step, so that diode_setup cannot overwrite a value
    // that was set.
    auto set = [&](double& field, unsigned bit) {
        field = v;
        m.given |= bit;
        return static_cast<int>(err_none);
    };
    switch (id) {
    case dio_model_is:
        return set(m.is, given_is);
    case dio_model_rs:
        return set(m.rs, given_rs);
    case dio_model_n:
        return set(m.n, given_n);
    case dio_model_tt:
        return set(m.tt, given_tt);
    case dio_model_cjo:
        return set(m.cjo, given_cjo);
    case dio_model_vj:
        return set(m.vj, given_vj);
    case dio_model_m:
        return set(m.m, given_m);
    case dio_model_eg:
        return set(m.eg, given_eg);
    case dio_model_xti:
        return set(m.xti, given_xti);
    case dio_model_fc:
        return set(m.fc, given_fc);
    case dio_model_bv:
        return set(m.bv, given_bv);
    case dio_model_ibv:
        return set(m.ibv, given_ibv);
    case dio_model_tnom:
        // The offset keeps this case from using the helper: the card is in Celsius, while the
        // equations need kelvin.
        m.tnom = v + celsius_offset;
        m.given |= given_tnom;
        return err_none;
    case dio_model_kf:
        return set(m.kf, given_kf);
    case dio_model_af:
        return set(m.af, given_af);
    // The word that names the device type on a model card is accepted and carries no value to
    // store.
    case dio_model_d:
        return err_none;
    default:
        return err_bad_param;
    }
}

// Answers with the values in use, so after setup and temperature a query sees defaults and limited
// values, such as 0.9 for an m given as 1.2. An unknown id returns before value is written.
int diode_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    const auto& m = *static_cast<const DiodeModel*>(header);
    double answer = 0.0;
    switch (id) {
    case dio_model_is:
        answer = m.is;
        break;
    case dio_model_rs:
        answer = m.rs;
        break;
    case dio_model_n:
        answer = m.n;
        break;
    case dio_model_tt:
        answer = m.tt;
        break;
    case dio_model_cjo:
        answer = m.cjo;
        break;
    case dio_model_vj:
        answer = m.vj;
        break;
    case dio_model_m:
        answer = m.m;
        break;
    case dio_model_eg:
        answer = m.eg;
        break;
    case dio_model_xti:
        answer = m.xti;
        break;
    case dio_model_fc:
        answer = m.fc;
        break;
    case dio_model_bv:
        answer = m.bv;
        break;
    case dio_model_ibv:
        answer = m.ibv;
        break;
    case dio_model_tnom:
        answer = m.tnom - celsius_offset;
        break;
    case dio_model_kf:
        answer = m.kf;
        break;
    case dio_model_af:
        answer = m.af;
        break;
    case dio_model_cond:
        answer = m.cond;
        break;
    default:
        return err_bad_param;
    }
    value->real = answer;
    return err_none;
}

int diode_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                       ParamValue*) {
    const auto& d = *static_cast<const DiodeInstance*>(header);
    // The state index is relative to the whole circuit's state vector, so each slot is offset by
    // the instance's first index.
    auto state = [&](int slot) { return state0(circuit, d.state + slot); };
    switch (id) {
    case dio_off:
        value->integer = (d.flags & flag_off) ? 1 : 0;
        return err_none;
    case dio_temp:
        value->real = d.temp - celsius_offset;
        return err_none;
    case dio_ic:
        value->real = d.ic;
        return err_none;
    case dio_area:
        value->real = d.area;
        return err_none;
    case dio_voltage:
        value->real = state(state_vd);
        return err_none;
    case dio_current:
        // In a transient this includes the charge current, because the load adds it before storing
        // the state; the conductance slot likewise includes the integration term.
        value->real = state(state_id);
        return err_none;
    case dio_conductance:
        value->real = state(state_gd);
        return err_none;
    case dio_cap:
        value->real = d.cap;
        return err_none;
    case dio_charge:
        value->real = state(state_qd);
        return err_none;
    case dio_capcur:
        value->real = state(state_cqd);
        return err_none;
    case dio_power:
        // The stored current and voltage belong to the operating point, so their product would not
        // be the power of an AC solution.
        if (ac_running(circuit))
            return ac_unavailable(112, "Current and power not available for ac analysis", "DIOask");
        value->real = state(state_id) * state(state_vd);
        return err_none;
    case dio_sens_dc:
    case dio_sens_real:
    case dio_sens_imag:
    case dio_sens_mag:
    case dio_sens_ph:
    case dio_sens_cplx:
        // The circuit never carries a sensitivity record, so there is nothing to answer.
        return err_none;
    default:
        return err_bad_param;
    }
}

// Fills in model defaults, then gives each diode its internal node, its state slots and its matrix
// elements. It must precede the temperature update and any load, and the first error ends it.
// Pole-zero analysis uses it as its setup as well.
int diode_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
                int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<DiodeModel*>(header);
        // Defaults leave the given bits clear, so a repeated setup writes them again without harm.
        // bv and tnom have no default here: an absent bv means no breakdown, and an absent tnom is
        // taken from the circuit in diode_temperature.
        if (!(m.given & given_is)) m.is = 1e-14;
        if (!(m.given & given_rs)) m.rs = 0.0;
        if (!(m.given & given_n)) m.n = 1.0;
        if (!(m.given & given_tt)) m.tt = 0.0;
        if (!(m.given & given_cjo)) m.cjo = 0.0;
        if (!(m.given & given_vj)) m.vj = 1.0;
        if (!(m.given & given_m)) m.m = 0.5;
        if (!(m.given & given_eg)) m.eg = 1.11;
        if (!(m.given & given_xti)) m.xti = 3.0;
        if (!(m.given & given_fc)) m.fc = 0.5;
        if (!(m.given & given_ibv)) m.ibv = 1e-3;
        if (!(m.given & given_kf)) m.kf = 0.0;
        if (!(m.given & given_af)) m.af = 1.0;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<DiodeInstance*>(ih);
            if (!(d.flags & flag_area)) d.area = 1.0;
            // A separate internal node is requested only for a nonzero rs.
            if (int error = prime_node(circuit, d.name, "internal", d.pos_node(), m.rs != 0.0,
                                       d.pos_prime_node))
                return error;
            // Reserves five consecutive slots: with a count of 10 on entry the diode owns 10 to 14
            // and the next one starts at 15.
            d.state = *state_count;
            *state_count += diode_states;
            const int p = d.pos_node(), n = d.neg_node(), pp = d.pos_prime_node;
            // Seven positions suffice because the resistor joins p to pp and the junction joins pp
            // to n; no branch joins p to n directly. The loads accumulate into these elements, so
            // positions that coincide still sum correctly.
            for (auto [row, col, element] :
                 {std::tuple{p, pp, &d.pos_pos_prime}, std::tuple{n, pp, &d.neg_pos_prime},
                  std::tuple{pp, p, &d.pos_prime_pos}, std::tuple{pp, n, &d.pos_prime_neg},
                  std::tuple{p, p, &d.pos_pos}, std::tuple{n, n, &d.neg_neg},
                  std::tuple{pp, pp, &d.pos_prime_pos_prime}})
                if (int error = matrix_element(matrix, row, col, *element)) return error;
        }
    }
    return err_none;
}

// Matches the forward and breakdown branches at the breakdown voltage: the voltage where the
// reverse current reaches `ibv`, found by fixed-point iteration.
void breakdown_voltage(const DiodeModel& m, DiodeInstance& d, double vt, double reltol) {
    char message[160];
    double cbv = m.ibv;
    double xbv = m.bv;
    // The matching equation below gives its smallest current, t_is bv / vt, when the matched
    // voltage equals bv itself. A smaller ibv has no solution at or below bv, so the current is
    // raised and bv is kept. With is = 1e-14, bv = 100 and vt = 0.02586 the bound is about 3.9e-11
    // A, far below the default ibv of 1e-3.
    if (cbv < d.t_is * m.bv / vt) {
        cbv = d.t_is * m.bv / vt;
        // The doubled percent sign leaves a %s in the message after this formatting, which report
        // then fills with the instance name.
        std::snprintf(message, sizeof message,
                      "%%s: breakdown current increased to %g to resolve incompatability", cbv);
        report(severity_warning, message, d.name);
        report(severity_warning, "with specified saturation current", nullptr);
    } else {
        const double tol = reltol * cbv;
        // First guess, leaving out the small linear term. With bv = 100, ibv = 1e-3, is = 1e-14
        // and vt = 0.02586 the logarithm is 25.33, so the guess is 100 - 0.655 = 99.345 V.
        xbv = m.bv - vt * std::log(1.0 + cbv / d.t_is);
        double xcbv = 0.0;
        int iteration = 0;
        for (; iteration < 25; iteration++) {
            // The matching equation solved for the voltage inside the exponential, with the
            // previous estimate in the linear term. The next line puts the result back to see
            // which current it yields.
            xbv = m.bv - vt * std::log(cbv / d.t_is + 1.0 - xbv / vt);
            xcbv = d.t_is * (std::exp((m.bv - xbv) / vt) - 1.0 + xbv / vt);
            if (std::fabs(xcbv - cbv) <= tol) break;
        }
        // The count reaches 25 only if no pass met the tolerance. That is a warning, not an error:
        // the last estimate is still used.
        if (iteration == 25) {
            std::snprintf(message, sizeof message,
                          "%%s: unable to match forward and reverse diode regions: bv = %g, "
                          "ibv = %g",
                          xbv, xcbv);
            report(severity_warning, message, d.name);
        }
    }
    d.t_bv = xbv;
}

// Derives everything that depends on temperature. Per model it limits m, eg and fc first, since
// the later formulas use them, and takes the junction potential back to the reference temperature;
// per diode it brings potential, capacitance and saturation current to the diode's own
// temperature.
int diode_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<DiodeModel*>(header);
        // The given bit stays clear, so a later call follows a changed nominal temperature.
        if (!(m.given & given_tnom)) m.tnom = circuit->nominal_temp;
        const double vtnom = const_k_over_q * m.tnom;
        // The charge formulas divide by 1 - m, which must stay well away from zero. The limited
        // value replaces the card's value in the record.
        if (m.m > 0.9) {
            report(severity_warning, "%s: grading coefficient too large, limited to 0.9", m.name);
            m.m = 0.9;
        }
        if (m.eg < 0.1) {
            report(severity_warning, "%s: activation energy too small, limited to 0.1", m.name);
            m.eg = 0.1;
        }
        // The logarithm of 1 - fc below needs fc under 1. The limit also keeps the depletion
        // formula's argument 1 - vd / t_vj at 0.05 or more for a positive t_vj.
        if (m.fc > 0.95) {
            report(severity_warning, "%s: coefficient Fc too large, limited to 0.95", m.name);
            m.fc = 0.95;
        }
        // Guards the division: no resistance gives a conductance of 0, while rs = 10 gives 0.1 S.
        m.cond = (m.given & given_rs) && m.rs != 0.0 ? 1.0 / m.rs : 0.0;
        // Kept as a logarithm so that each power of 1 - fc below is one exponential.
        const double xfc = std::log(1.0 - m.fc);
        const double fact1 = m.tnom / reference_temp;
        const double pbfact1 = potential_shift(vtnom, m.tnom);
        // The potential at the reference temperature, found by undoing at tnom the same shift and
        // scaling that is applied at the diode's temperature below. A diode at tnom therefore gets
        // vj back, apart from rounding.
        const double pbo = (m.vj - pbfact1) / fact1;
        const double gmaold = (m.vj - pbo) / pbo;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<DiodeInstance*>(ih);
            // The stored linearisation belongs to the old parameters, so the next load must not
            // reuse it.
            d.bypassable = false;
            // The flag is left clear, so the diode follows the circuit temperature on each call.
            if (!(d.flags & flag_temp)) d.temp = circuit->temp;
            const double vt = const_k_over_q * d.temp;
            const double fact2 = d.temp / reference_temp;
            d.t_vj = potential_shift(vt, d.temp) + fact2 * pbo;
            const double gmanew = (d.t_vj - pbo) / pbo;
            // The division takes cjo from tnom to the reference temperature and the product takes
            // it on to the diode's temperature; at equal temperatures the two factors cancel.
            d.t_cjo = m.cjo / (1.0 + m.m * (4e-4 * (m.tnom - reference_temp) - gmaold)) *
                      (1.0 + m.m * (4e-4 * (d.temp - reference_temp) - gmanew));
            // Both terms of the exponent vanish when the temperature equals tnom, which leaves is
            // unchanged. Area is not included here; the load applies it.
            d.t_is = m.is * std::exp((d.temp / m.tnom - 1.0) * m.eg / (m.n * vt) +
                                     (m.xti / m.n) * std::log(d.temp / m.tnom));
            // The depletion charge between 0 and fc t_vj for a unit zero-bias capacitance. The
            // upper branch of the load starts from it, which keeps the charge continuous. With fc
            // = m = 0.5 it is 0.586 times t_vj.
            d.t_cap_f1 = d.t_vj * (1.0 - std::exp((1.0 - m.m) * xfc)) / (1.0 - m.m);
            d.t_fc_vj = m.fc * d.t_vj;
            const double vte = m.n * vt;
            // With n = 1, vt = 0.02586 and a saturation current of 1e-14 A this is about 0.73 V.
            // It needs the adjusted t_is, so it comes after it.
            d.t_vcrit = vte * std::log(vte / (const_root2 * d.t_is));
            if (m.given & given_bv)
                breakdown_voltage(m, d, vt, circuit->reltol);
            else
                d.t_bv = 0.0;
        }
        // Once per model, as these depend on m and fc alone and not on the diode's temperature.
        m.cap_f2 = std::exp((1.0 + m.m) * xfc);
        m.cap_f3 = 1.0 - m.fc * (1.0 + m.m);
    }
    return err_none;
}

// The companion of the junction at vd (current cd, conductance gd) and the series resistance.
void stamp(const DiodeInstance& d, double gspr, double vd, double cd, double gd, double* rhs) {
    // The linearised current is gd v + cdeq, so cdeq is the part that goes to the right-hand side.
    // With cd = 1 mA, gd = 40 mS and vd = 0.7 V it is 0.001 - 0.028 = -0.027 A. It is only right
    // if cd and gd were both evaluated at this vd.
    const double cdeq = cd - gd * vd;
    rhs[d.neg_node()] += cdeq;
    rhs[d.pos_prime_node] -= cdeq;
    *d.pos_pos += gspr;
    *d.neg_neg += gd;
    *d.pos_prime_pos_prime += gd + gspr;
    *d.pos_pos_prime -= gspr;
    *d.neg_pos_prime -= gd;
    *d.pos_prime_pos -= gspr;
    *d.pos_prime_neg -= gd;
}

// One Newton iteration's contribution of each diode: choose the junction voltage, limit it,
// evaluate current and conductance, add the charge terms where the analysis needs them, store the
// states and stamp. Kept evaluations skip from the first step to the stamp, and the small-signal
// pass ends after storing its capacitance.
int diode_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    const double gmin = circuit->gmin;
    // s0 is the point being solved and s1 the one before it, which also gives the starting voltage
    // of the first transient step.
    double* s0 = circuit->states[0].data();
    double* s1 = circuit->states[1].data();
    const double* x = circuit->rhs_old.data();
    double* rhs = circuit->rhs.data();
    const bool charges = (mode & (mode_tran | mode_ac | init_small_signal)) ||
                         ((mode & mode_tranop) && (mode & mode_uic));
    // With user initial conditions the charge and capacitance are evaluated but not integrated, so
    // no charge current enters this solution.
    const bool hold_charges = (mode & mode_tranop) && (mode & mode_uic);
    // As for the MOSFETs: a later iteration of a point of a DC transfer curve alone may keep an
    // evaluation, one of an iterate under the same equations.
    const bool bypass =
        circuit->bypass && (mode & (init_float | init_fix)) && (mode & mode_dc_sweep);
    // The passes that leave a linearisation of a real iterate behind. The prediction pass counts
    // here but not in bypass, so it can be kept from but does not itself skip an evaluation.
    const bool reusable = mode & (init_float | init_fix | init_predict);
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const DiodeModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<DiodeInstance*>(ih);
            double* st = s0 + d.state;
            const int pp = d.pos_prime_node, n = d.neg_node();
            const bool off = d.flags & flag_off;
            // Area multiplies the saturation current, the series conductance and the capacitance
            // alike, so area 3 acts as three such diodes in parallel.
            const double csat = d.t_is * d.area;
            const double gspr = m.cond * d.area;
            const double vte = m.n * const_k_over_q * d.temp;

            // Stays 1 for a voltage that was set rather than solved for, which makes the pass
            // count as not converged below. Only the limiter gets its address and can clear it.
            int limited = 1;
            double vd;
            // Cleared before the voltage is chosen, so a path that does not set it again cannot
            // leave an old evaluation marked as reusable.
            const bool kept = d.bypassable;
            d.bypassable = false;
            if (mode & init_small_signal) {
                // The small-signal pass evaluates the capacitance exactly at the stored operating
                // point.
                vd = st[state_vd];
            } else if (mode & init_tran) {
                vd = s1[d.state + state_vd];
            } else if ((mode & init_junction) && (mode & mode_tranop) && (mode & mode_uic)) {
                vd = d.ic;
            } else if ((mode & init_junction) && off) {
                vd = 0.0;
            } else if (mode & init_junction) {
                // Starting at the critical voltage makes the diode conduct from the first
                // iteration, where zero volts would give almost no conductance.
                vd = d.t_vcrit;
            } else if ((mode & init_fix) && off) {
                // A diode marked off stays at zero throughout this phase while the rest of the
                // circuit settles.
                vd = 0.0;
            } else {
                vd = x[pp] - x[n];
                const double previous = st[state_vd];
                // The current the last linearisation predicts at the new voltage. Checking it
                // besides the voltage matters on the steep part of the exponential, where a small
                // voltage change is a large change in current.
                const double cdhat = st[state_id] + (vd - previous) * st[state_gd];
                if (bypass && kept &&
                    within(vd - previous, vd, previous, circuit->reltol,
                                          circuit->volt_tol) &&
                    within(cdhat - st[state_id], cdhat, st[state_id],
                                          circuit->reltol, circuit->abstol)) {
                    // Nothing moved: the last linearisation stands.
                    d.bypassable = true;
                    // Uses the previous voltage, not the new one, because the stored current and
                    // conductance were evaluated there. The states stay as they are and the pass
                    // counts as converged for this diode.
                    stamp(d, gspr, previous, st[state_id], st[state_gd], rhs);
                    continue;
                }
                d.bypassable = reusable;
                // Deep in breakdown the reverse exponential is limited like a forward one.
                if ((m.given & given_bv) && vd < std::min(0.0, 10.0 * vte - d.t_bv))
                    vd = -(limit_junction_voltage(-(vd + d.t_bv), -(previous + d.t_bv), vte,
                                                  d.t_vcrit, &limited) +
                           d.t_bv);
                else
                    vd = limit_junction_voltage(vd, previous, vte, d.t_vcrit, &limited);
            }

            double cd, gd;
            // From here three branches cover the voltage: the exponential down to -3 vte, a cubic
            // reverse tail, and the breakdown exponential below -t_bv. Each adds gmin to the
            // conductance and gmin vd to the current, so the junction never loses its conductance
            // where the exponential dies out.
            if (vd >= -3.0 * vte) {
                const double evd = std::exp(vd / vte);
                cd = csat * (evd - 1.0) + gmin * vd;
                gd = csat * evd / vte + gmin;
            } else if (d.t_bv == 0.0 || vd >= -d.t_bv) {
                // The factor e makes this tail meet the exponential at vd = -3 vte: a is then
                // -exp(-3) = -0.0498, so both branches give -0.950 csat, and their slopes agree
                // too.
                double a = 3.0 * vte / (vd * const_e);
                a = a * a * a;
                cd = -csat * (1.0 + a) + gmin * vd;
                // The derivative of the line above, as a goes with the inverse cube of vd. a and
                // vd are both negative here, so the conductance is positive.
                gd = 3.0 * csat * a / vd + gmin;
            } else {
                // Equals 1 at vd = -t_bv, where the current is -csat, and grows by a factor e for
                // each further vte of reverse voltage.
                const double evrev = std::exp(-(d.t_bv + vd) / vte);
                cd = -csat * evrev + gmin * vd;
                gd = csat * evrev / vte + gmin;
            }

            if (charges) {
                const double czero = d.t_cjo * d.area;
                double capd;
                // Below the hand-over voltage the argument of the logarithm stays positive. With
                // t_vj = 1, m = 0.5 and vd = -3, arg is 4 and sarg 0.5, so the depletion charge is
                // -2 czero and its capacitance 0.5 czero.
                if (vd < d.t_fc_vj) {
                    const double arg = 1.0 - vd / d.t_vj;
                    const double sarg = std::exp(-m.m * std::log(arg));
                    // The diffusion part uses the static current, and the capacitance below the
                    // static conductance, so both must be computed before the integration terms
                    // are added to cd and gd.
                    st[state_qd] = m.tt * cd + d.t_vj * czero * (1.0 - arg * sarg) / (1.0 - m.m);
                    capd = m.tt * gd + czero * sarg;
                } else {
                    // A capacitance linear in vd replaces the power law, which grows without bound
                    // at t_vj. Value and slope match at the hand-over: with fc = m = 0.5 both
                    // branches give 1.414 czero there.
                    const double czof2 = czero / m.cap_f2;
                    st[state_qd] =
                        m.tt * cd + czero * d.t_cap_f1 +
                        czof2 * (m.cap_f3 * (vd - d.t_fc_vj) +
                                 (m.m / (2.0 * d.t_vj)) * (vd * vd - d.t_fc_vj * d.t_fc_vj));
                    capd = m.tt * gd + czof2 * (m.cap_f3 + m.m * vd / d.t_vj);
                }
                d.cap = capd;
                if (!hold_charges) {
                    if (mode & init_small_signal) {
                        // In this pass the slot for the charge current holds the capacitance
                        // instead, which diode_small_signal reads. Leaving here keeps the
                        // operating point's voltage, current and conductance in their slots and
                        // stamps nothing.
                        st[state_cqd] = capd;
                        continue;
                    }
                    // The first transient step has no earlier charge, so the present one is copied
                    // back before integrating; the charge difference over the step is then zero.
                    if (mode & init_tran) s1[d.state + state_qd] = st[state_qd];
                    double geq = 0.0, ceq = 0.0;
                    // Gets the index of the charge slot; the charge current is then read from the
                    // slot right after it, so the two must stay neighbours in the state layout.
                    if (int error = integrate_state(circuit, &geq, &ceq, capd, d.state + state_qd))
                        return error;
                    // The integration term joins the conductance and the charge current joins the
                    // current. stamp forms the equivalent source from these sums, so ceq is not
                    // needed.
                    gd += geq;
                    cd += st[state_cqd];
                    if (mode & init_tran) s1[d.state + state_cqd] = st[state_cqd];
                }
            }

            // A limited voltage is not the solver's voltage, so another iteration is required. A
            // diode held off is exempt, as its voltage is fixed on purpose and would otherwise
            // block this phase forever.
            if (limited && !((mode & init_fix) && off)) {
                circuit->noncon++;
                circuit->trouble_instance = &d;
            }
            // The voltage after limiting, which is where cd and gd hold. The next iteration limits
            // its step from this value.
            st[state_vd] = vd;
            st[state_id] = cd;
            st[state_gd] = gd;

            stamp(d, gspr, vd, cd, gd, rhs);
        }
    }
    return err_none;
}

// Conductances into the real parts and the junction capacitance times s = (s_re, s_im) into
// both parts: the AC load passes s = j omega, the pole-zero load the complex frequency.
void diode_small_signal(ModelHeader* models, CircuitRecord* circuit, double s_re, double s_im) {
    const double* s0 = circuit->states[0].data();
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const DiodeModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<DiodeInstance*>(ih);
            const double gspr = m.cond * d.area;
            // The capacitance left in this slot by the small-signal pass of diode_load, which must
            // therefore have run before.
            const double c = s0[d.state + state_cqd];
            // The junction admittance g + c s split into its parts. For c = 1 pF and s = j 1e9 the
            // real part is g and the imaginary part 1 mS.
            const double real = s0[d.state + state_gd] + c * s_re;
            const double imag = c * s_im;
            // The series resistance has no capacitance, so its four entries touch the real parts
            // only.
            d.pos_pos[0] += gspr;
            d.neg_neg[0] += real;
            d.neg_neg[1] += imag;
            d.pos_prime_pos_prime[0] += real + gspr;
            d.pos_prime_pos_prime[1] += imag;
            d.pos_pos_prime[0] -= gspr;
            d.neg_pos_prime[0] -= real;
            d.neg_pos_prime[1] -= imag;
            d.pos_prime_pos[0] -= gspr;
            d.pos_prime_neg[0] -= real;
            d.pos_prime_neg[1] -= imag;
        }
    }
}

int diode_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    // A purely imaginary frequency, so the capacitance adds nothing to the real parts.
    diode_small_signal(models, circuit, 0.0, circuit->omega);
    return err_none;
}

int diode_pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue* s) {
    diode_small_signal(models, circuit, s->real, s->imag);
    return err_none;
}

// Called after the solve: the new solution in rhs predicts, through the last linearisation, the
// current the next load would start from; rhs_old is the iterate just loaded and would always
// agree with the stored current.
int diode_convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    const double* s0 = circuit->states[0].data();
    const double* x = circuit->rhs.data();
    for (ModelHeader* header = models; header; header = header->next) {
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& d = *static_cast<DiodeInstance*>(ih);
            // Held at zero in init_fix, where the solution cannot judge it; judged once released.
            if ((d.flags & flag_off) && (circuit->mode & init_fix)) continue;
            const double* st = s0 + d.state;
            const double vd = x[d.pos_prime_node] - x[d.neg_node()];
            // The comparison is in current, not voltage: the stored current against what the
            // linearisation gives at the solved voltage.
            const double cdhat = st[state_id] + (vd - st[state_vd]) * st[state_gd];
            // For a current of 1 mA with reltol 1e-3 and abstol 1e-12 the allowed difference is
            // about 1 microampere; abstol takes over near zero current.
            const double tol =
                circuit->abstol +
                circuit->reltol * std::max(std::fabs(cdhat), std::fabs(st[state_id]));
            if (std::fabs(cdhat - st[state_id]) > tol) {
                // One failing diode is enough to ask for another iteration, so the rest are
                // skipped. Non-convergence is reported through the counter, while the return value
                // is for errors.
                circuit->noncon++;
                circuit->trouble_instance = &d;
                return err_none;
            }
        }
    }
    return err_none;
}

// The junction charge is the diode's one integrated quantity, so its slot alone is offered for the
// step-size estimate, with the same step passed along from diode to diode.
int diode_truncation(ModelHeader* models, CircuitRecord* circuit, double* step) {
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next)
            lte_timestep(circuit, ih->state + state_qd, step);
    return err_none;
}

// A diode without a given ic takes the voltage between its outer terminals from the solution, any
// series drop included. The flag is not set, so a later call reads the solution afresh.
int diode_initial_conditions(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& d = *static_cast<DiodeInstance*>(ih);
            if (!(d.flags & flag_ic))
                d.ic = circuit->rhs[static_cast<size_t>(d.pos_node())] -
                       circuit->rhs[static_cast<size_t>(d.neg_node())];
        }
    }
    return err_none;
}

int diode_noise(int mode, int operation, ModelHeader* models, CircuitRecord* circuit,
                void* noise_data, double* summed) {
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const DiodeModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<DiodeInstance*>(ih);
            // The operating-point junction current, on which both the shot and the flicker
            // generator depend.
            const double current = state0(circuit, d.state + state_id);
            // The order fixes which slot of the instance's noise arrays belongs to which source,
            // with the resistance first. The thermal generator takes a conductance, the other two
            // a current.
            const NoiseGenerator generators[] = {
                {"_rs", noise_thermal, d.pos_prime_node, d.pos_node(), m.cond * d.area},
                {"_id", noise_shot, d.pos_prime_node, d.neg_node(), current},
                {"_1overf", noise_flicker, d.pos_prime_node, d.neg_node(), current},
            };
            if (int error =
                    instance_noise(mode, operation, circuit, noise_data, summed, d.name, generators,
                                   3, m.kf, m.af, d.noise_ln_last, d.noise_out, d.noise_in))
                return error;
        }
    }
    return err_none;
}

// Taylor coefficients of the junction current and of the diffusion and depletion charges at
// the operating point.
void diode_disto_setup(const DiodeModel& m, DiodeInstance& d, const CircuitRecord* circuit) {
    const double vte = m.n * const_k_over_q * d.temp;
    const double csat = d.t_is * d.area;
    const double vd = solution_at(circuit, d.pos_prime_node) - solution_at(circuit, d.neg_node());
    // These stay zero in the flat reverse region between the two exponentials, where the curvature
    // of the current is neglected.
    d.id_2 = d.id_3 = d.qdif_2 = d.qdif_3 = 0.0;
    if (vd >= -5.0 * vte) {
        // Each higher coefficient is the one before divided by its order and by vte. With vte =
        // 0.02586 and an exponential current of 1 mA, id_2 is about 0.75 and id_3 about 9.6, in
        // A/V^2 and A/V^3.
        d.id_2 = csat * std::exp(vd / vte) / (2.0 * vte * vte);
        d.id_3 = d.id_2 / (3.0 * vte);
        // The diffusion charge is tt times the current, so its coefficients are too.
        d.qdif_2 = m.tt * d.id_2;
        d.qdif_3 = m.tt * d.id_3;
    } else if (d.t_bv != 0.0 && vd < -d.t_bv) {
        // The breakdown branch of the load, with its emission coefficient.
        const double evrev = std::exp(-(d.t_bv + vd) / vte);
        // The breakdown current is negative and its exponent falls with vd, so the sign alternates
        // from one derivative to the next: id_2 is negative and id_3 positive.
        d.id_2 = -csat * evrev / (2.0 * vte * vte);
        d.id_3 = -d.id_2 / (3.0 * vte);
    }
    const double czero = d.t_cjo * d.area;
    d.qdep_2 = d.qdep_3 = 0.0;
    if (czero == 0.0) return;
    if (vd < d.t_fc_vj) {
        const double arg = 1.0 - vd / d.t_vj;
        const double sarg = std::exp(-m.m * std::log(arg));
        // Half the first derivative of the depletion capacitance, and below it a sixth of the
        // second. With t_vj = 1, m = 0.5 and vd = 0 they are 0.25 and 0.125 times czero.
        d.qdep_2 = czero * sarg * m.m / (2.0 * d.t_vj * arg);
        d.qdep_3 = d.qdep_2 * (m.m + 1.0) / (3.0 * d.t_vj * arg);
    } else {
        // The capacitance is linear in vd here, so half its slope is the second-order coefficient
        // and the third stays zero.
        d.qdep_2 = czero * m.m / (2.0 * d.t_vj * m.cap_f2);
    }
}

// The setup mode stores the Taylor coefficients of each diode; the other modes turn them and the
// lower-order responses into a current injected across the junction. Setup must therefore come
// first and is the one mode that works without a job.
int diode_distortion(int mode, ModelHeader* models, CircuitRecord* circuit) {
    if (mode != disto_setup && (mode < disto_second_harmonic || mode > disto_im_third))
        return err_bad_param;
    const auto* job = static_cast<const DistoJob*>(circuit->cur_job);
    if (mode != disto_setup && !job) return err_internal;
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const DiodeModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<DiodeInstance*>(ih);
            if (mode == disto_setup) {
                diode_disto_setup(m, d, circuit);
                continue;
            }
            const int pp = d.pos_prime_node, n = d.neg_node();
            auto at = [&](const DistoResponse& r) {
                // A response that was not computed counts as zero, so a mode can be served without
                // all of the responses being present.
                return r.real.empty() ? Complex{} : response_at(r, pp, n);
            };
            // The difference products take the f2 response conjugated.
            const Complex f2 = at(job->h2);
            const Complex x1 = at(job->h1), x2 = mode >= disto_difference ? std::conj(f2) : f2,
                          x11 = at(job->h11), x12 = at(job->h1m2);
            Complex current = disto_product1(mode, d.id_2, d.id_3, x1, x2, x11, x12);
            // Diffusion and depletion charge depend on the same junction voltage, so their
            // coefficients add and one product serves both.
            const double c2 = d.qdif_2 + d.qdep_2, c3 = d.qdif_3 + d.qdep_3;
            if (c2 != 0.0)
                current +=
                    charge_current(circuit->omega, disto_product1(mode, c2, c3, x1, x2, x11, x12));
            disto_stamp(circuit, pp, n, current);
        }
    }
    return err_none;
}

// Variables rather than constants because the device table holds their addresses.
int instance_size = record_size<DiodeInstance>;
int model_size = record_size<DiodeModel>;

} // namespace

// The simulator's entry points to the diode. Parameters are set first, then setup supplies
// defaults and storage, then the temperature update derives the working values, and the loads,
// tests and analyses rely on all three.
DeviceTable diode_table = {
    .name = "Diode",
    .description = "Junction Diode model",
    .card = {.letter = "D", .nodes = 2, .model = CardModelToken::always, .leading_param = "area"},
    .model_words = {"d"},
    .element_prefix = "d",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = 1,
    .set_instance_param = diode_set_instance,
    .set_model_param = diode_set_model,
    .load = diode_load,
    .setup = diode_setup,
    .unsetup = unsetup_none,
    .pz_setup = diode_setup,
    .update_temperature = diode_temperature,
    .truncation_step = diode_truncation,
    .ac_load = diode_ac_load,
    .destroy = model_list_free,
    .set_initial_conditions = diode_initial_conditions,
    .ask_instance = diode_ask_instance,
    .ask_model = diode_ask_model,
    .pz_load = diode_pz_load,
    .convergence_test = diode_convergence_test,
    .distortion = diode_distortion,
    .noise = diode_noise,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<DiodeInstance, InstanceHeader>,
    .model_new = record_new<DiodeModel, ModelHeader>,
};
