/*
 * Carries the parts of the MOS transistor model that its levels share; a level supplies its
 * channel equations through `evaluate` in MosLevel or a DrainDerivatives function. Setup fills
 * defaults, reserves state slots and obtains matrix elements; the temperature pass then derives
 * the values that the load reads. A load iteration limits the terminal voltages, evaluates
 * junctions and channel, and leaves conductances and currents in the solve record and voltages and
 * charges in the state vector. The small-signal load, convergence test and noise read those
 * results, so they must follow a load. Instances with equal parameters can share one counted
 * parameter record.
 */
#include "simulator/devices/semiconductor/mos_common.h"

#include <algorithm>
#include <cmath>

#include "simulator/core/errors.h"
#include "simulator/core/integration.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/semiconductor/limiting.h"
#include "simulator/devices/semiconductor/semiconductor_disto.h"
#include "simulator/devices/semiconductor/semiconductor_noise.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

namespace mos {

using namespace semiconductor;

// ---- Taylor arithmetic ------------------------------------------------------------------------

Taylor Taylor::variable(int which, double value) {
    Taylor t;
    // An independent variable has slope 1 along its own direction and no second or third
    // derivative, which is what the 1.0 and the two zeros say.
    t.d = semiconductor::deriv_of(which, value, 1.0, 0.0, 0.0);
    return t;
}

namespace {
Taylor from(const DerivRecord& r) {
    Taylor t;
    t.d = r;
    return t;
}
} // namespace

Taylor operator+(const Taylor& a, const Taylor& b) {
    DerivRecord r;
    deriv_add(&r, &a.d, &b.d);
    return from(r);
}
Taylor operator-(const Taylor& a) {
    DerivRecord r;
    deriv_scale(&r, &a.d, -1.0);
    return from(r);
}
Taylor operator-(const Taylor& a, const Taylor& b) {
    // Built from negation and addition, so only deriv_add and deriv_scale have to be right for
    // differences.
    return a + (-b);
}
Taylor operator*(const Taylor& a, const Taylor& b) {
    DerivRecord r;
    deriv_mult(&r, &a.d, &b.d);
    return from(r);
}
Taylor operator/(const Taylor& a, const Taylor& b) {
    DerivRecord r;
    deriv_div(&r, &a.d, &b.d);
    return from(r);
}
Taylor sqrt(const Taylor& a) {
    DerivRecord r;
    deriv_sqrt(&r, &a.d);
    return from(r);
}
Taylor exp(const Taylor& a) {
    DerivRecord r;
    deriv_exp(&r, &a.d);
    return from(r);
}
Taylor pow(const Taylor& a, double k) {
    DerivRecord r;
    deriv_pow(&r, &a.d, k);
    return from(r);
}
Taylor atan(const Taylor& a) {
    DerivRecord r;
    deriv_atan(&r, &a.d);
    return from(r);
}
Taylor cos(const Taylor& a) {
    DerivRecord r;
    deriv_cos(&r, &a.d);
    return from(r);
}
Taylor abs(const Taylor& a) {
    // At exactly zero the operand is returned as it is, so the kink takes the slope of the
    // positive side.
    return a.value() < 0.0 ? -a : a;
}

// The first-order parts of deriv_sqrt, deriv_exp, deriv_pow, deriv_atan and deriv_cos.
Slope sqrt(const Slope& a) {
    const double v = a.d.value;
    // The slope 0.5 / s would be infinite at zero, so the value and the slope are both taken as
    // zero there.
    if (v == 0.0) return Slope{};
    const double s = std::sqrt(v);
    return chain(a, s, 0.5 / s);
}
Slope exp(const Slope& a) {
    const double e = std::exp(a.d.value);
    return chain(a, e, e);
}
Slope pow(const Slope& a, double k) {
    const double v = a.d.value;
    const double power = std::pow(v, k);
    // The slope k * v^(k-1) reuses the power already computed: v = 4 and k = 0.5 give power 2 and
    // slope 0.5 * 2 / 4 = 0.25. The division requires a nonzero v.
    return chain(a, power, k * power / v);
}
Slope atan(const Slope& a) {
    const double v = a.d.value;
    const double w = 1.0 + v * v;
    return chain(a, std::atan(v), 1.0 / w);
}
Slope cos(const Slope& a) {
    return chain(a, std::cos(a.d.value), -std::sin(a.d.value));
}

// ---- Setup ------------------------------------------------------------------------------------

namespace {

// Fills only fields the user did not give and leaves their given flags clear. mos_temperature
// tests the same flags later, so it can still replace a default, such as kp at level 1 once an
// oxide thickness is known.
void model_defaults(int level, MosModel& m) {
    auto fallback = [&](ModelParam p, double& field, double value) {
        if (!m.has(p)) field = value;
    };
    if (!m.has(mp_type)) m.type = 1;
    fallback(mp_ld, m.ld, 0.0);
    fallback(mp_js, m.js, 0.0);
    fallback(mp_cgso, m.cgso, 0.0);
    fallback(mp_cgdo, m.cgdo, 0.0);
    fallback(mp_cgbo, m.cgbo, 0.0);
    fallback(mp_vto, m.vto, 0.0);
    fallback(mp_is, m.is, 1e-14);
    fallback(mp_cjsw, m.cjsw, 0.0);
    fallback(mp_pb, m.pb, 0.8);
    fallback(mp_mj, m.mj, 0.5);
    // The sidewall grading depends on the level: 0.33 for levels 2 and 3, 0.5 for the others.
    // Where it equals mj, the charge code computes one power instead of two.
    fallback(mp_mjsw, m.mjsw, level == 2 || level == 3 ? 0.33 : 0.5);
    fallback(mp_fc, m.fc, 0.5);
    fallback(mp_phi, m.phi, 0.6);
    fallback(mp_gamma, m.gamma, 0.0);
    // Level 2 is left out because mos_temperature computes its cj from nsub and pb when it is not
    // given.
    if (level != 2) fallback(mp_cj, m.cj, 0.0);
    // Level 2 gets no constant here since mos_temperature always derives an ungiven kp from
    // mobility and oxide for it; level 6 takes its gain from kc instead.
    if (level == 1 || level == 3) fallback(mp_kp, m.kp, 2e-5);
    if (level != 6) {
        fallback(mp_kf, m.kf, 0.0);
        fallback(mp_af, m.af, 1.0);
    }
    if (level == 1 || level == 2) fallback(mp_lambda, m.lambda, 0.0);
    if (level == 2 || level == 3) {
        fallback(mp_delta, m.delta, 0.0);
        fallback(mp_vmax, m.vmax, 0.0);
        fallback(mp_xj, m.xj, 0.0);
        fallback(mp_nfs, m.nfs, 0.0);
    }
    if (level == 2) {
        fallback(mp_uexp, m.uexp, 0.0);
        fallback(mp_ucrit, m.ucrit, 1e4);
        fallback(mp_neff, m.neff, 1.0);
    }
    if (level == 3) {
        fallback(mp_tox, m.tox, 1e-7);
        fallback(mp_eta, m.eta, 0.0);
        fallback(mp_theta, m.theta, 0.0);
        fallback(mp_kappa, m.kappa, 0.2);
    }
    if (level == 6) {
        fallback(mp_kv, m.kv, 2.0);
        fallback(mp_nv, m.nv, 0.5);
        fallback(mp_nvth, m.nvth, 0.5);
        fallback(mp_kc, m.kc, 5e-5);
        fallback(mp_nc, m.nc, 1.0);
        fallback(mp_ps, m.ps, 0.0);
        fallback(mp_gamma1, m.gamma1, 0.0);
        fallback(mp_sigma, m.sigma, 0.0);
        fallback(mp_lambda1, m.lambda1, 0.0);
        // A given lambda serves as the fallback for lambda0 before zero does.
        fallback(mp_lambda0, m.lambda0, m.has(mp_lambda) ? m.lambda : 0.0);
    }
}

// 1 / rd when rd is given (0 for a given 0), else 1 / (rsh squares) when rsh is given.
double series_conductance(const MosModel& m, bool resistance_given, double resistance,
                          double squares) {
    // Zero stands for "no resistor", not for an infinite conductance. mos_setup relies on this: it
    // asks for an internal node only when the result is nonzero.
    if (resistance_given) return resistance != 0.0 ? 1.0 / resistance : 0.0;
    // A sheet resistance of 20 with 2 squares gives 1 / 40 = 0.025. A zero in either factor means
    // no resistor, which also avoids dividing by zero.
    if (m.has(mp_rsh)) return m.rsh != 0.0 && squares != 0.0 ? 1.0 / (m.rsh * squares) : 0.0;
    return 0.0;
}

} // namespace

// Finds or makes the pooled record with these values and counts one more user. Each call must be
// matched by a params_release of the returned pointer.
const MosInstanceParams* params_acquire(MosModel& m, const MosInstanceParams& values) {
    // Equality and hash look at the value bytes alone. The count and the place change while a
    // record sits in the set, so they must stay outside those bytes, and a new value field must be
    // added to this count.
    static_assert(params_value_bytes == 10 * sizeof(double), "its value bytes are its key");
    // Instances without values of their own point at one static record, which is neither counted
    // nor freed; params_release returns early for it.
    if (ParamsBytes{}(values, unset_instance_params)) return &unset_instance_params;
    auto [at, made] = m.instance_params.insert(values);
    // A new record starts at 1 whatever count the copied values carried along.
    at->users = made ? 1 : at->users + 1;
    at->place = place_shared;
    return &*at;
}

namespace {

// The hash's top bits: each of them follows every bit of the values, which its low ones do not.
const MosInstanceParams*& card_slot(MosModel& m, const MosInstanceParams& values) {
    const std::uint64_t hash = ParamsBytes{}(values);
    // The slot is a one-entry cache, not a full table: records with different values can fall into
    // the same slot. If card_record_bits were 8, the shift by 56 would leave an index from 0 to
    // 255.
    return m.card_records[hash >> (64 - card_record_bits)];
}

// Ends the card of the model's open instance: it points at a record of the cards done with its
// values.
void card_done(MosModel& m) {
    // Needs an open instance: m.open is dereferenced without a check, and params_set calls this
    // only when it is set.
    MosInstance& d = *m.open;
    m.open = nullptr;
    const MosInstanceParams& values = *m.open_record;
    const MosInstanceParams*& slot = card_slot(m, values);
    // The slot may hold a record with other values that hashed to the same index, so the bytes are
    // compared before it is shared.
    if (slot && ParamsBytes{}(*slot, values)) {
        ++slot->users;
        d.p = slot;
        return;
    }
    // The open record is copied because the next instance will overwrite it. A record displaced
    // from the slot stays alive through its own users; later equal values just no longer find it,
    // and its last user deletes it in params_release.
    auto* made = new MosInstanceParams(values);
    made->users = 1;
    made->place = place_card;
    slot = d.p = made;
}

} // namespace

// Gives up one user's hold on a record and disposes of it when none is left: a pooled record is
// erased from the set, a card record is deleted.
void params_release(MosModel& m, const MosInstanceParams* p) {
    // The open record stays with the model for the next instance.
    if (p == &unset_instance_params || p->place == place_open) return;
    if (--p->users > 0) return;
    if (p->place == place_shared) {
        m.instance_params.erase(*p);
        return;
    }
    const MosInstanceParams*& slot = card_slot(m, *p);
    // Another record may have taken the slot since. It is cleared only if it still names this one,
    // since otherwise a live record would be lost to sharing; leaving this one in place would let
    // card_done read freed memory.
    if (slot == p) slot = nullptr;
    delete p;
}

// Moves an instance to a pooled record with the given values, by one of three routes: nothing to
// do, acquire and release, or reuse of the node it already owns alone.
void params_assign(MosInstance& d, const MosInstanceParams& values) {
    MosModel& m = *static_cast<MosModel*>(d.model);
    const MosInstanceParams* before = d.p;
    const bool shared = before->place == place_shared;
    if (shared && ParamsBytes{}(values, *before)) return;
    // Reuse in place is ruled out when the old record is not in the pool, when others still read
    // it, or when the new values are the unset ones, which belong to the static record.
    if (!shared || before->users != 1 || ParamsBytes{}(values, unset_instance_params)) {
        // The new record is acquired before the old one is released, so `values` may refer to the
        // old record: it is no longer read once that can be freed.
        d.p = params_acquire(m, values);
        // The instance has left the open record. If it stayed marked as open, the next card_done
        // would move it to a card record made from that record and undo this assignment.
        if (m.open == &d) m.open = nullptr;
        params_release(m, before);
        return;
    }
    // A record of this instance alone takes the new values where it lies: the passes that
    // fill in defaults would otherwise make a record and drop one for each instance of a
    // circuit whose instances all differ.
    auto node = m.instance_params.extract(*before);
    // The node was taken out of the set first because its bytes are its key: changing them inside
    // the set would leave it under the wrong hash.
    node.value() = values;
    node.value().users = 1;
    auto placed = m.instance_params.insert(std::move(node));
    // The pool may already hold these values. Then the insert hands the node back, it dies with
    // `placed`, and the instance becomes one more user of the existing record.
    if (!placed.inserted) ++placed.position->users;
    d.p = &*placed.position;
}

// Takes values that arrive while an instance's parameters are being read. Several calls in a row
// for one instance rewrite a single open record, so the lookup among finished cards happens once,
// when another instance begins, and not after each value.
void params_set(MosInstance& d, const MosInstanceParams& values) {
    if (ParamsBytes{}(values, *d.p)) return;
    // An instance already on a pooled record, as after mos_setup gave it one, goes through the
    // pool and not through the open record.
    if (d.p->place == place_shared) {
        params_assign(d, values);
        return;
    }
    MosModel& m = *static_cast<MosModel*>(d.model);
    if (m.open != &d) {
        // A value for another instance: the card of the one before is done.
        if (m.open) card_done(m);
        // One open record per model is made on first use and then kept for the instances that
        // follow.
        if (!m.open_record) m.open_record = std::make_unique<MosInstanceParams>();
        // The old record is released only after the instance points at the open one, so the
        // instance never refers to a freed record.
        const MosInstanceParams* before = d.p;
        m.open = &d;
        d.p = m.open_record.get();
        params_release(m, before);
    }
    *m.open_record = values;
    // The assignment above may bring another record's count and place along, so both are set
    // again. place_open is what makes params_release leave the record to the model.
    m.open_record->users = 0;
    m.open_record->place = place_open;
}

MosInstance::~MosInstance() {
    // Returning here means that `model` is read only by an instance with values of its own; such
    // an instance must be destroyed before its model.
    if (p == &unset_instance_params) return;
    auto& m = *static_cast<MosModel*>(model);
    // Without this, the next params_set on the model would have card_done write into a destroyed
    // instance.
    if (m.open == this) m.open = nullptr;
    params_release(m, p);
}

// Prepares every instance for solving: defaults, state slots, internal nodes and the pointers to
// its matrix elements. It stops at the first error, leaving later instances untouched.
int mos_setup(const MosLevel& level, SparseMatrix* matrix, ModelHeader* models,
              CircuitRecord* circuit, int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<MosModel*>(header);
        model_defaults(level.level, m);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<MosInstance*>(ih);
            // Each instance owns mos_states consecutive slots. Starting from a count of 0, the
            // first gets offset 0 and the second offset mos_states.
            d.state = *state_count;
            *state_count += mos_states;
            params_revise(d, [&](MosInstanceParams& p) {
                auto given = [&](InstanceParam param) {
                    return p.given & (std::uint64_t{1} << param);
                };
                if (!given(ip_pd)) p.pd = 0.0;
                if (!given(ip_ps)) p.ps = 0.0;
                if (level.level != 6) {
                    if (!given(ip_nrd)) p.nrd = 1.0;
                    if (!given(ip_nrs)) p.nrs = 1.0;
                }
                // Level 3 fixes its default drain area here; the other levels take theirs in
                // mos_temperature, which skips level 3 for that reason.
                if (level.level == 3 && !given(ip_ad)) p.ad = circuit->default_mos_ad;
            });
            MosSolveRecord& s = d.solve_record();
            if (!d.has(ip_icvbs)) s.icvbs = 0.0;
            if (!d.has(ip_icvds)) s.icvds = 0.0;
            if (!d.has(ip_icvgs)) s.icvgs = 0.0;
            s.vdsat = 0.0;
            // Level 2 is skipped because mos_temperature clears its von, along with setting its
            // mode.
            if (level.level != 2) s.von = 0.0;
            if (level.level == 3) d.mode = 1;
            // An internal node, once made, is kept by later setups (the pole-zero analysis
            // sets the circuit up a second time). A node comes only with a conductance to feed
            // it: a given rd = 0 means no drain resistance even when rsh is given.
            const bool drain_resistive = series_conductance(m, m.has(mp_rd), m.rd, d.p->nrd) != 0.0;
            const bool source_resistive =
                series_conductance(m, m.has(mp_rs), m.rs, d.p->nrs) != 0.0;
            if (int error = prime_node(circuit, d.name, level.drain_suffix, d.drain(),
                                       drain_resistive, s.drain_prime))
                return error;
            if (int error = prime_node(circuit, d.name, level.source_suffix, d.source(),
                                       source_resistive, s.source_prime))
                return error;
            // The internal nodes must be settled by now, because the table below copies their
            // numbers.
            const int D = d.drain(), G = d.gate(), S = d.source(), B = d.bulk();
            const int DP = s.drain_prime, SP = s.source_prime;
            // Row and column of each element, in the order of MosElement: entry e lands in
            // element[e], and stamp and small_signal address it by name. The seventh pair {D, DP},
            // for instance, has to be e_ddp. Reordering one without the other would stamp into
            // wrong places.
            const int rows[mos_elements][2] = {
                {D, D},   {G, G},   {S, S},   {B, B},   {DP, DP}, {SP, SP}, {D, DP}, {G, B},
                {G, DP},  {G, SP},  {S, SP},  {B, DP},  {B, SP},  {DP, SP}, {DP, D}, {B, G},
                {DP, G},  {SP, G},  {SP, S},  {DP, B},  {SP, B},  {SP, DP}};
            for (int e = 0; e < mos_elements; e++)
                if (int error = matrix_element(matrix, rows[e][0], rows[e][1], s.element[e]))
                    return error;
        }
    }
    return err_none;
}

// ---- Temperature ------------------------------------------------------------------------------

namespace {

constexpr double oxide_permittivity = 3.45314379969e-11;
constexpr double eps_si = 1.0359431399069999e-10;
constexpr double intrinsic_density = 1.45e16; // per m^3

// The bottom and sidewall parts of one junction's zero-bias capacitance and the coefficients
// of its forward-bias extension.
void junction_extension(const MosModel& m, double czb, double czbsw, double t_pb, double dep_cap,
                        double& c0, double& csw0, double& f2, double& f3, double& f4) {
    // From v = fc * pb upward the junction uses a straight-line capacitance, since the depletion
    // formula grows without bound towards pb. fc has to be below 1, or the logarithm of a has no
    // finite value.
    const double a = 1.0 - m.fc;
    const double sarg = std::exp(-m.mj * std::log(a));
    const double sargsw = std::exp(-m.mjsw * std::log(a));
    c0 = czb;
    csw0 = czbsw;
    // f2 and f3 make f2 + f3 * v meet the depletion capacitance at the joint. With czb = 1, no
    // sidewall, fc = mj = 0.5 and t_pb = 0.8, f2 is 0.707 and f3 is 1.768, so at v = 0.4 the sum
    // is 1.414, equal to 0.5^(-0.5).
    f2 = czb * (1.0 - m.fc * (1.0 + m.mj)) * sarg / a +
         czbsw * (1.0 - m.fc * (1.0 + m.mjsw)) * sargsw / a;
    f3 = czb * m.mj * sarg / a / t_pb + czbsw * m.mjsw * sargsw / a / t_pb;
    // f4 is the constant that makes the charge continuous at the joint as well. Gradings of
    // exactly 1 would divide by zero.
    f4 = czb * t_pb * (1.0 - a * sarg) / (1.0 - m.mj) +
         czbsw * t_pb * (1.0 - a * sargsw) / (1.0 - m.mjsw) - f3 / 2.0 * dep_cap * dep_cap -
         dep_cap * f2;
}

using TemperatureValues = std::map<std::string, std::unique_ptr<MosTemperatureValues>>;

// The record of `pool` holding the very bits of v, made when there is none.
const MosTemperatureValues* shared_values(TemperatureValues& pool, const MosTemperatureValues& v) {
    // Comparison is by bits, so 0.0 and -0.0 make two records, and a field left unset in v could
    // keep equal instances from sharing.
    std::string key(reinterpret_cast<const char*>(&v), sizeof v);
    auto [at, made] = pool.try_emplace(std::move(key));
    if (made) at->second = std::make_unique<MosTemperatureValues>(v);
    return at->second.get();
}

// An update that stops part way leaves the instances it did not reach on the records of the one
// before: both stay until an update reaches every instance.
void retire(MosModel& m, TemperatureValues& fresh) {
    // Moving a unique_ptr leaves the record at its address, so the `tv` pointers already handed to
    // instances stay valid.
    for (auto& [key, values] : fresh)
        m.retired_temperature_values.push_back(std::move(values));
}

} // namespace

// Works in two stages: the model's values at its nominal temperature, then each instance's values
// at its own. Derived model fields are recomputed on each call because their given flags stay
// clear. A too short channel ends the call with an error part way through the instances.
int mos_temperature(const MosLevel& level, ModelHeader* models, CircuitRecord* circuit) {
    const int lv = level.level;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<MosModel*>(header);
        if (!m.has(mp_tnom)) m.tnom = circuit->nominal_temp;
        const double fact1 = m.tnom / reference_temp;
        // The thermal voltage kT/q, about 0.0259 V at 300.15 K.
        const double vtnom = m.tnom * const_k_over_q;
        const double egfet1 = band_gap(m.tnom);
        const double pbfact1 = potential_shift(vtnom, m.tnom);

        // Levels 1 and 6 work without an oxide: cox becomes 0 and the derivations from oxide and
        // doping below are skipped, leaving the defaults or given values in force.
        bool oxide = true;
        if (lv == 1 || lv == 6) {
            oxide = m.has(mp_tox) && m.tox != 0.0;
            m.cox = oxide ? oxide_permittivity / m.tox : 0.0;
        } else {
            // An oxide thickness of 0 cannot make a capacitance: it counts as not given.
            if (!m.has(mp_tox) || m.tox == 0.0) m.tox = 1e-7;
            // The fallback thickness 1e-7 gives about 3.45e-4 F per square metre.
            m.cox = oxide_permittivity / m.tox;
        }
        if (oxide) {
            if (lv == 1 && !m.has(mp_kp)) {
                if (!m.has(mp_u0)) m.u0 = 600.0;
                // The 1e-4 turns the mobility from square centimetres to square metres. The
                // default 600 with a thickness of 1e-7 gives 600 * 3.45e-4 * 1e-4, about 2.07e-5.
                m.kp = m.u0 * m.cox * 1e-4;
            } else if (lv == 6 && !m.has(mp_kc)) {
                if (!m.has(mp_u0)) m.u0 = 600.0;
                m.kc = m.u0 * m.cox * 0.5 * 1e-4;
            } else if (lv == 2 || lv == 3) {
                // Levels 2 and 3 fill the mobility even when kp is given, because it is scaled to
                // the instance temperature on its own further down.
                if (!m.has(mp_u0)) m.u0 = 600.0;
                if (!m.has(mp_kp)) m.kp = m.u0 * m.cox * 1e-4;
            }
            if (m.has(mp_nsub)) {
                // The 1e6 turns the doping from per cubic centimetre to per cubic metre. A doping
                // of 1e15 at 300.15 K gives 2 * 0.02586 * ln(1e21 / 1.45e16), about 0.576. The
                // floor of 0.1 keeps light doping from giving a zero or negative phi, whose square
                // root is taken below.
                if (!m.has(mp_phi))
                    m.phi = std::max(2.0 * vtnom * std::log(m.nsub * 1e6 / intrinsic_density), 0.1);
                const double fermis = m.type * m.phi / 2.0;
                if (!m.has(mp_tpg)) m.tpg = 1;
                const double wkfng =
                    m.tpg == 0 ? 3.2 : 3.25 + egfet1 / 2.0 - m.tpg * m.type * egfet1 / 2.0;
                // Gate work function less that of the substrate. For type 1 and tpg 1, with egfet1
                // = 1.12 and phi = 0.6, wkfng is 3.25 and the difference is -(0.56 + 0.3) = -0.86.
                const double wkfngs = wkfng - (3.25 + egfet1 / 2.0 + fermis);
                if (!m.has(mp_gamma))
                    m.gamma = std::sqrt(3.3195592080504964e-29 * m.nsub * 1e6) / m.cox;
                if (lv == 6 && !m.has(mp_gamma1)) m.gamma1 = 0.0;
                // An ungiven threshold is built from the flat-band voltage plus the body and
                // surface terms, which change sign with the type. It uses the gamma and phi
                // settled just above, so those must come first.
                if (!m.has(mp_vto)) {
                    if (!m.has(mp_nss)) m.nss = 0.0;
                    const double vfb = wkfngs - m.nss * 1e4 * charge / m.cox;
                    m.vto = vfb + m.type * (m.gamma * std::sqrt(m.phi) + m.phi);
                }
                if (lv == 2) m.xd = std::sqrt(2.0718862798139998e-10 / (charge * m.nsub * 1e6));
                if (lv == 3) {
                    m.alpha = 2.0718862798139998e-10 / (charge * m.nsub * 1e6);
                    m.xd = std::sqrt(m.alpha);
                }
            }
        }
        if (lv == 2 && !m.has(mp_cj))
            m.cj = std::sqrt(1.6597796040252482e-29 * m.nsub * 1e6 / (2.0 * m.pb));
        if (lv == 3) m.narrow_factor = m.delta * 0.5 * M_PI * eps_si / m.cox;

        // New records gather here and replace the model's pool only after the last instance, since
        // instances not yet reached still point into the old one.
        TemperatureValues fresh;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<MosInstance*>(ih);
            // The stored evaluation belongs to the old temperature values, so its stamps must not
            // be kept.
            d.bypassable = false;
            // Ungiven values are taken from the circuit on every call, so a changed circuit
            // temperature reaches instances that do not set their own.
            params_revise(d, [&](MosInstanceParams& p) {
                auto given = [&](InstanceParam param) {
                    return p.given & (std::uint64_t{1} << param);
                };
                if (!given(ip_temp)) p.temp = circuit->temp;
                if (!given(ip_ad) && lv != 3) p.ad = circuit->default_mos_ad;
                if (!given(ip_l)) p.l = circuit->default_mos_l;
                if (!given(ip_as)) p.as = circuit->default_mos_as;
                if (!given(ip_w)) p.w = circuit->default_mos_w;
            });
            // Bound only after the revision, which can move the instance to a different record.
            const MosInstanceParams& p = *d.p;
            MosSolveRecord& s = d.solve_record();
            if (lv == 2) {
                d.mode = 1;
                s.von = 0.0;
            }
            const double vt = p.temp * const_k_over_q;
            const double ratio = p.temp / m.tnom;
            const double fact2 = p.temp / reference_temp;
            const double egfet = band_gap(p.temp);
            const double pbfact = potential_shift(vt, p.temp);

            MosTemperatureValues v;
            v.drainconductance = series_conductance(m, m.has(mp_rd), m.rd, p.nrd);
            v.sourceconductance = series_conductance(m, m.has(mp_rs), m.rs, p.nrs);
            // A channel without length or width would only give currents of the wrong sign or
            // none at all.
            if (p.l - 2.0 * m.ld <= 0.0) {
                // Instances before this one already point into `fresh`, which would be destroyed
                // on return. Handing its records to the model keeps those pointers valid. A length
                // of 1e-6 with ld = 0.5e-6 is already refused, since the effective length is
                // exactly zero.
                retire(m, fresh);
                return refuse(err_bad_param, "%s: effective channel length less than zero",
                              d.name);
            }

            // Mobility falls with temperature to the power 1.5. A ratio of 1.1 gives 1.154, so a
            // kp of 2e-5 becomes about 1.73e-5.
            const double ratio4 = ratio * std::sqrt(ratio);
            v.t_kp = m.kp / ratio4;
            v.t_kv = m.kv;
            v.t_kc = m.kc / ratio4;
            v.t_u0 = m.u0 / ratio4;
            // phi is first carried from the nominal to the reference temperature and then to the
            // instance's. When the two temperatures are equal, the steps cancel and t_phi is phi
            // again.
            const double phio = (m.phi - pbfact1) / fact1;
            v.t_phi = fact2 * phio + pbfact;
            // The body term at the nominal phi is taken out of vto, half the changes of band gap
            // and phi are added, and t_vto puts the body term back with the new phi. At the
            // nominal temperature t_vto equals vto.
            v.t_vbi = m.vto - m.type * m.gamma * std::sqrt(m.phi) + (egfet1 - egfet) / 2.0 +
                      m.type * (v.t_phi - m.phi) / 2.0;
            v.t_vto = v.t_vbi + m.type * m.gamma * std::sqrt(v.t_phi);
            // The factor is 1 at the nominal temperature and scales both the saturation current
            // and its density.
            const double e = std::exp(egfet1 / vtnom - egfet / vt);
            v.t_is = m.is * e;
            v.t_js = m.js * e;

            const double pbo = (m.pb - pbfact1) / fact1;
            const double gmaold = (m.pb - pbo) / pbo;
            // c1 takes the junction capacitances back to the reference temperature and c2 below
            // brings them forward to the instance's. The sidewall needs its own factors because
            // its grading differs.
            const double c1 = 1.0 / (1.0 + m.mj * (4e-4 * (m.tnom - reference_temp) - gmaold));
            v.t_cbd = m.cbd * c1;
            v.t_cbs = m.cbs * c1;
            v.t_cj = m.cj * c1;
            v.t_cjsw = m.cjsw / (1.0 + m.mjsw * (4e-4 * (m.tnom - reference_temp) - gmaold));
            v.t_pb = fact2 * pbo + pbfact;
            const double gmanew = (v.t_pb - pbo) / pbo;
            const double c2 = 1.0 + m.mj * (4e-4 * (p.temp - reference_temp) - gmanew);
            v.t_cbd *= c2;
            v.t_cbs *= c2;
            v.t_cj *= c2;
            v.t_cjsw *= 1.0 + m.mjsw * (4e-4 * (p.temp - reference_temp) - gmanew);
            // The voltage at which the straight-line extension takes over: with fc = 0.5 and a
            // potential of 0.8 V it is 0.4 V.
            v.t_dep_cap = m.fc * v.t_pb;

            v.vt = vt;
            // One zero among the density and the two areas sends both junctions to the plain
            // saturation current. The other branch divides by each area, so it needs both nonzero.
            if (v.t_js == 0.0 || p.ad == 0.0 || p.as == 0.0) {
                // The voltage from which limiting applies. For vt = 0.02586 and a saturation
                // current of 1e-14 it is about 0.73 V.
                v.drainvcrit = v.sourcevcrit = vt * std::log(vt / (const_root2 * v.t_is));
                v.isd = v.iss = v.t_is;
            } else {
                v.isd = v.t_js * p.ad;
                v.iss = v.t_js * p.as;
                v.drainvcrit = vt * std::log(vt / (const_root2 * v.t_js * p.ad));
                v.sourcevcrit = vt * std::log(vt / (const_root2 * v.t_js * p.as));
            }
            // An absolute capacitance wins over one per area, and without either the bottom part
            // is zero. The sidewall part is added separately when cjsw is given.
            const double czbd = m.has(mp_cbd) ? v.t_cbd : m.has(mp_cj) ? v.t_cj * p.ad : 0.0;
            const double czbdsw = m.has(mp_cjsw) ? v.t_cjsw * p.pd : 0.0;
            junction_extension(m, czbd, czbdsw, v.t_pb, v.t_dep_cap, v.cbd0, v.cbdsw0, v.f2d, v.f3d,
                               v.f4d);
            const double czbs = m.has(mp_cbs) ? v.t_cbs : m.has(mp_cj) ? v.t_cj * p.as : 0.0;
            const double czbssw = m.has(mp_cjsw) ? v.t_cjsw * p.ps : 0.0;
            junction_extension(m, czbs, czbssw, v.t_pb, v.t_dep_cap, v.cbs0, v.cbssw0, v.f2s, v.f3s,
                               v.f4s);
            // Instances whose derived values agree bit for bit share one record. Width and
            // effective length go beside the pointer, so the load need not read the parameter
            // record.
            s.tv = shared_values(fresh, v);
            s.w = p.w;
            s.leff = p.l - 2.0 * m.ld;
        }
        // Every instance of the model now points into `fresh`, so the old pool and the records
        // retired by earlier failed calls can be freed.
        m.temperature_values = std::move(fresh);
        m.retired_temperature_values.clear();
    }
    return err_none;
}

// ---- Load -------------------------------------------------------------------------------------

InstanceConstants instance_constants(const MosModel& m, const MosInstance& d, double gain) {
    const MosSolveRecord& s = d.solved();
    InstanceConstants c{};
    c.vt = s.tv->vt;
    c.w = s.w;
    c.leff = s.leff;
    c.isd = s.tv->isd;
    c.iss = s.tv->iss;
    // A gain of 2e-5 with w = 10e-6 and leff = 2e-6 gives a beta of 1e-4. leff is nonzero because
    // mos_temperature refuses channels without length.
    c.beta = gain * c.w / c.leff;
    c.oxide_cap = m.cox * c.leff * c.w;
    return c;
}

namespace {

// a^(-m) for the junction grading, cheap for the common 0.5.
double grading_power(double a, double m) {
    return m == 0.5 ? 1.0 / std::sqrt(a) : std::exp(-m * std::log(a));
}

// The depletion charge and capacitance of one junction at voltage v.
void junction_charge(const MosModel& m, double v, double c0, double csw0, double f2, double f3,
                     double f4, double t_pb, double dep_cap, double& q, double& cap) {
    if (c0 == 0.0 && csw0 == 0.0) {
        q = cap = 0.0;
    } else if (v < dep_cap) {
        // v lies below dep_cap here, so a stays positive as long as fc is below 1.
        const double a = 1.0 - v / t_pb;
        const double sb = grading_power(a, m.mj);
        const double ss = m.mj == m.mjsw ? sb : grading_power(a, m.mjsw);
        // The charge is the integral of the capacitance from 0 to v. With c0 = 1, no sidewall, mj
        // = 0.5 and t_pb = 0.8, a v of -2.4 gives a = 4, a capacitance of 0.5 and a charge of 0.8
        // * (1 - 2) / 0.5 = -1.6.
        q = t_pb * (c0 * (1.0 - a * sb) / (1.0 - m.mj) + csw0 * (1.0 - a * ss) / (1.0 - m.mjsw));
        cap = c0 * sb + csw0 * ss;
    } else {
        q = f4 + v * (f2 + v * f3 / 2.0);
        cap = f2 + f3 * v;
    }
}

// Gives a junction's current and conductance. Both branches add gmin to the conductance but not to
// the current, and stamp depends on that when it subtracts gmin again.
void junction_current(double v, double isat, double vt, double gmin, bool cap, double& g,
                      double& i) {
    if (v <= 0.0) {
        // In reverse the current is a straight line through the origin with the slope the
        // exponential has at zero, so the conductance has no jump at v = 0.
        g = isat / vt;
        i = g * v;
        g += gmin;
    } else {
        // exp of 710 overflows a double, so levels that ask for the cap stop the exponent at 709.
        const double e = std::exp(cap ? std::min(709.0, v / vt) : v / vt);
        g = isat * e / vt + gmin;
        i = isat * (e - 1.0);
    }
}

// The companion conductances and currents of the gate capacitances (none without charges).
struct GateCompanion {
    double gcgs = 0.0, gcgd = 0.0, gcgb = 0.0;
    double ceqgs = 0.0, ceqgd = 0.0, ceqgb = 0.0;
};

// The stamps of an evaluation at the junction voltages vbs and vbd: the instance's conductances
// and currents, `cdreq` and the gate companion.
void stamp(const MosInstance& d, const MosSolveRecord& s, double type, double gmin, double vbs,
           double vbd, const GateCompanion& k, double* rhs) {
    // The source of the linearised junction is its current less conductance times voltage. gmin is
    // taken out of the conductance first because ibs does not contain its current.
    const double ceqbs = type * (s.ibs - (s.gbs - gmin) * vbs);
    const double ceqbd = type * (s.ibd - (s.gbd - gmin) * vbd);
    // What is added to the four right-hand-side entries sums to zero, so the device injects no net
    // current. A term changed in one of them needs its counterpart in another.
    rhs[d.gate()] += -(type * (k.ceqgs + k.ceqgb + k.ceqgd));
    rhs[d.bulk()] += -(ceqbs + ceqbd - type * k.ceqgb);
    rhs[s.drain_prime] += ceqbd - s.cdreq + type * k.ceqgd;
    rhs[s.source_prime] += s.cdreq + ceqbs + type * k.ceqgs;

    double* const* e = s.element;
    const bool normal = d.mode == 1;
    // In reverse mode the channel is controlled from the drain side, so gm and gmbs move from the
    // source_prime column to the drain_prime column. Each matrix row still sums to zero, since
    // only voltage differences drive currents.
    const double xnrm = normal ? 1.0 : 0.0, xrev = normal ? 0.0 : 1.0;
    const double gdr = s.tv->drainconductance, gsr = s.tv->sourceconductance;
    const double sign = xnrm - xrev;
    *e[e_dd] += gdr;
    *e[e_gg] += k.gcgd + k.gcgs + k.gcgb;
    *e[e_ss] += gsr;
    *e[e_bb] += s.gbd + s.gbs + k.gcgb;
    *e[e_dpdp] += gdr + s.gds + s.gbd + xrev * (s.gm + s.gmbs) + k.gcgd;
    *e[e_spsp] += gsr + s.gds + s.gbs + xnrm * (s.gm + s.gmbs) + k.gcgs;
    *e[e_ddp] -= gdr;
    *e[e_gb] -= k.gcgb;
    *e[e_gdp] -= k.gcgd;
    *e[e_gsp] -= k.gcgs;
    *e[e_ssp] -= gsr;
    *e[e_bdp] -= s.gbd;
    *e[e_bsp] -= s.gbs;
    *e[e_dpsp] -= s.gds + xnrm * (s.gm + s.gmbs);
    *e[e_dpd] -= gdr;
    *e[e_bg] -= k.gcgb;
    *e[e_dpg] += sign * s.gm - k.gcgd;
    *e[e_spg] -= sign * s.gm + k.gcgs;
    *e[e_sps] -= gsr;
    *e[e_dpb] += -s.gbd + sign * s.gmbs;
    *e[e_spb] -= s.gbs + sign * s.gmbs;
    *e[e_spdp] -= s.gds + xrev * (s.gm + s.gmbs);
}

// Whether the terminal voltages of an iterate (before limiting) and the drain and bulk currents
// they predict lie within the tolerances of the instance's last evaluation, whose stamps then
// stand.
bool unchanged(const MosInstance& d, const MosSolveRecord& s, const double* st, double vbs,
               double vgs, double vds, const CircuitRecord* circuit) {
    const double vbd = vbs - vds, vgd = vgs - vds;
    const double delvbs = vbs - st[st_vbs], delvbd = vbd - st[st_vbd];
    const double delvgs = vgs - st[st_vgs], delvds = vds - st[st_vds];
    const double delvgd = vgd - (st[st_vgs] - st[st_vds]);
    // The drain current is predicted from the last evaluation by its own slopes. In reverse mode
    // gm acts on the change of vgd and gmbs on that of vbd, as the channel was evaluated with
    // drain and source exchanged.
    const double cdhat =
        d.mode >= 0 ? s.cd - s.gbd * delvbd + s.gmbs * delvbs + s.gm * delvgs + s.gds * delvds
                    : s.cd - (s.gbd - s.gmbs) * delvbd - s.gm * delvgd + s.gds * delvds;
    const double cbhat = s.ibs + s.ibd + s.gbd * delvbd + s.gbs * delvbs;
    const double reltol = circuit->reltol, vntol = circuit->volt_tol, abstol = circuit->abstol;
    using semiconductor::within;
    return within(delvbs, vbs, st[st_vbs], reltol, vntol) &&
           within(delvbd, vbd, st[st_vbd], reltol, vntol) &&
           within(delvgs, vgs, st[st_vgs], reltol, vntol) &&
           within(delvds, vds, st[st_vds], reltol, vntol) &&
           within(cdhat - s.cd, cdhat, s.cd, reltol, abstol) &&
           within(cbhat - (s.ibs + s.ibd), cbhat, s.ibs + s.ibd, reltol, abstol);
}

} // namespace

// One Newton iteration over all instances: choose junction voltages, limit them against the
// previous iterate, evaluate, save the state and add the stamps. Returns early only when
// integrate_state fails.
int mos_load(const MosLevel& level, ModelHeader* models, CircuitRecord* circuit) {
    const int cmode = circuit->mode;
    const double gmin = circuit->gmin;
    double* s0 = circuit->states[0].data();
    const double* s1 = circuit->states[1].data();
    const double* x = circuit->rhs_old.data();
    double* rhs = circuit->rhs.data();
    const bool oldlimit = circuit->flags & circuit_fix_limit;
    const bool charges = cmode & (mode_tran | mode_tranop | init_small_signal);
    // Only a later iteration of a point of a DC transfer curve may keep an instance's stamps,
    // and only those of an iterate evaluated under the equations it shares (the junction start
    // and the small-signal point take no iterate). The other points evaluate every instance, as
    // what the last evaluation left is read after them: by the small-signal analyses from an
    // operating point, and by the integration of a transient, which would turn charges lagging
    // the solution by up to the voltage tolerance into currents, shared with the neighbouring
    // nodes far beyond their own tolerances.
    const bool bypass =
        circuit->bypass && (cmode & (init_float | init_fix)) && (cmode & mode_dc_sweep);
    const bool reusable = cmode & (init_float | init_fix | init_predict);
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const MosModel*>(header);
        const double type = m.type;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<MosInstance*>(ih);
            MosSolveRecord& s = *d.solve;
            double* st = s0 + d.state;
            // Level 6 scales its channel by kc where the others use kp.
            const double gain = level.level == 6 ? s.tv->t_kc : s.tv->t_kp;
            const InstanceConstants k = instance_constants(m, d, gain);
            const double cgso = m.cgso * k.w, cgdo = m.cgdo * k.w, cgbo = m.cgbo * k.leff;
            // Stays 1 unless limit_junction_voltage reports otherwise, so an evaluation from
            // starting voltages and not from an iterate counts as not converged.
            int limited = 1;

            double vbs, vgs, vds;
            const bool kept = d.bypassable;
            // Cleared first and set again only on the paths that earn it, so a start, a zeroed
            // device or an early error return leaves nothing to be reused.
            d.bypassable = false;
            if ((cmode & (init_float | init_small_signal | init_tran | init_predict)) ||
                ((cmode & init_fix) && !d.off)) {
                // Multiplying by the type turns p-channel voltages into n-channel ones, so
                // everything up to the stamps works with one polarity. Voltages are taken at the
                // internal nodes, behind the series resistances.
                vbs = type * (x[d.bulk()] - x[s.source_prime]);
                vgs = type * (x[d.gate()] - x[s.source_prime]);
                vds = type * (x[s.drain_prime] - x[s.source_prime]);
                if (bypass && kept && unchanged(d, s, st, vbs, vgs, vds, circuit)) {
                    d.bypassable = true;
                    // The stamps are rebuilt with the saved voltages, not the new ones, because
                    // the saved currents and conductances belong to those. An empty gate companion
                    // is right here: only evaluations without charges become bypassable.
                    stamp(d, s, type, gmin, st[st_vbs], st[st_vbd], GateCompanion{}, rhs);
                    continue;
                }
                d.bypassable = reusable && !charges;
                double vgd = vgs - vds;
                const double vgdo = st[st_vgs] - st[st_vds];
                // von is saved multiplied by the type; as the type is 1 or -1, multiplying again
                // restores the value the channel equations gave.
                const double von_prev = type * s.von;
                // The sign of the previous vds decides which side acts as source. Forward limits
                // vgs and then vds; reverse limits vgd and mirrors vds, so both directions are
                // treated alike.
                if (st[st_vds] >= 0.0) {
                    vgs = limit_fet_gate(vgs, st[st_vgs], von_prev);
                    vds = vgs - vgd;
                    vds = limit_vds(vds, st[st_vds]);
                } else {
                    vgd = limit_fet_gate(vgd, vgdo, von_prev);
                    vds = vgs - vgd;
                    if (!oldlimit) vds = -limit_vds(-vds, -st[st_vds]);
                    vgs = vgd + vds;
                }
                // Only the junction on the source side is limited. The other is derived from it
                // and, since vds has that sign, sits at a voltage no higher.
                if (vds >= 0.0) {
                    vbs =
                        limit_junction_voltage(vbs, st[st_vbs], k.vt, s.tv->sourcevcrit, &limited);
                } else {
                    const double vbd = limit_junction_voltage(vbs - vds, st[st_vbd], k.vt,
                                                              s.tv->drainvcrit, &limited);
                    vbs = vbd + vds;
                }
            } else if ((cmode & init_junction) && !d.off) {
                vds = type * s.icvds;
                vgs = type * s.icvgs;
                vbs = type * s.icvbs;
                // With no starting voltages given, the device starts at its threshold with the
                // bulk reverse biased by 1 V, so the channel equations begin near conduction.
                // Zeros are kept only in a uic run that is not a transient, operating point or
                // sweep.
                if (vds == 0.0 && vgs == 0.0 && vbs == 0.0 &&
                    ((cmode & (mode_tran | mode_dcop | mode_dc_sweep)) || !(cmode & mode_uic))) {
                    vbs = -1.0;
                    vgs = type * s.tv->t_vto;
                    vds = 0.0;
                }
            } else {
                vbs = vgs = vds = 0.0;
            }
            // Derived after limiting, so that the voltages agree with one another.
            const double vbd = vbs - vds, vgd = vgs - vds, vgb = vgs - vbs;

            junction_current(vbs, k.iss, k.vt, gmin, level.cap_junction_exponent, s.gbs, s.ibs);
            junction_current(vbd, k.isd, k.vt, gmin, level.cap_junction_exponent, s.gbd, s.ibd);

            // The sign of vds picks the mode, and zero counts as forward. With vgs = 3 and vds =
            // -2 the mode is -1 and the channel is evaluated with a gate voltage of 5 and a drain
            // voltage of 2, so it never sees a negative vds.
            d.mode = vds >= 0.0 ? 1 : -1;
            const bool normal = d.mode == 1;
            const Channel channel{normal ? vgs : vgd,
                                  normal ? vbs : vbd,
                                  d.mode * vds,
                                  s.tv,
                                  k.vt,
                                  k.w,
                                  k.leff,
                                  k.beta,
                                  k.oxide_cap,
                                  (circuit->flags2 & circuit_bad_mos3) != 0};
            ChannelResult r;
            level.evaluate(m, channel, r);
            s.gm = r.gm;
            s.gds = r.gds;
            s.gmbs = r.gmbs;
            s.von = type * r.von;
            s.vdsat = type * r.vdsat;
            // Terminal drain current: the channel current with its direction restored, less the
            // bulk-drain junction current. The charging current of that junction is subtracted
            // separately once it is known.
            s.cd = d.mode * r.cdrain - s.ibd;

            if (charges) {
                junction_charge(m, vbs, s.tv->cbs0, s.tv->cbssw0, s.tv->f2s, s.tv->f3s, s.tv->f4s,
                                s.tv->t_pb, s.tv->t_dep_cap, st[st_qbs], s.capbs);
                junction_charge(m, vbd, s.tv->cbd0, s.tv->cbdsw0, s.tv->f2d, s.tv->f3d, s.tv->f4d,
                                s.tv->t_pb, s.tv->t_dep_cap, st[st_qbd], s.capbd);
                // The junction charges stored just above are integrated here, and their
                // conductance and current join those of the diodes, so stamp handles each junction
                // as one branch. `ceq` goes unused because stamp forms the source from the totals.
                if ((cmode & mode_tran) || (level.junctions_at_init_tran &&
                                            (cmode & init_tran) && !(cmode & mode_uic))) {
                    double geq = 0.0, ceq = 0.0;
                    if (int error = integrate_state(circuit, &geq, &ceq, s.capbd, d.state + st_qbd))
                        return error;
                    s.gbd += geq;
                    s.ibd += st[st_cqbd];
                    s.cd -= st[st_cqbd];
                    if (int error = integrate_state(circuit, &geq, &ceq, s.capbs, d.state + st_qbs))
                        return error;
                    s.gbs += geq;
                    s.ibs += st[st_cqbs];
                }
            }

            // A device held off is not counted while its voltages are fixed at zero, as no further
            // iteration would change them.
            if ((!d.off || !(cmode & (init_fix | init_small_signal))) && limited) {
                circuit->noncon++;
                circuit->trouble_instance = &d;
            }
            // No past states before a transient or a sweep: they read as zero.
            const double* prev = s1 ? s1 + d.state : nullptr;
            auto past = [prev](int slot) { return prev ? prev[slot] : 0.0; };
            // The state still held the previous iterate until here, and the limiting above needed
            // it, so these writes must not move up.
            st[st_vbs] = vbs;
            st[st_vbd] = vbd;
            st[st_vgs] = vgs;
            st[st_vds] = vds;

            GateCompanion g;
            if (charges) {
                const double vgst = (normal ? vgs : vgd) - r.von;
                // Far below threshold only the gate-bulk capacitance remains. The state holds
                // halves of capacitances, so half the oxide capacitance stands for all of it.
                if (vgst <= -s.tv->t_phi) {
                    st[st_capgb] = k.oxide_cap / 2.0;
                    st[st_capgs] = st[st_capgd] = 0.0;
                } else if (normal) {
                    meyer_capacitances(vgs, vgd, r.von, r.vdsat, s.tv->t_phi, k.oxide_cap,
                                       &st[st_capgs], &st[st_capgd], &st[st_capgb]);
                } else {
                    // In reverse mode drain and source trade places in both the inputs and the
                    // outputs, so the results land in the slots of the physical terminals.
                    meyer_capacitances(vgd, vgs, r.von, r.vdsat, s.tv->t_phi, k.oxide_cap,
                                       &st[st_capgd], &st[st_capgs], &st[st_capgb]);
                }
                // Capacitances are saved as halves. In a transient, this point's half plus the
                // last point's gives their average: 3 fF and 5 fF make 8 fF, the mean of 6 and 10.
                // Where there is no earlier point to average with, the half is doubled.
                const bool doubled = (cmode & mode_tranop) ||
                                     (level.double_caps_small_signal && (cmode & init_small_signal));
                const double capgs =
                    (doubled ? 2.0 * st[st_capgs] : st[st_capgs] + past(st_capgs)) + cgso;
                const double capgd =
                    (doubled ? 2.0 * st[st_capgd] : st[st_capgd] + past(st_capgd)) + cgdo;
                const double capgb =
                    (doubled ? 2.0 * st[st_capgb] : st[st_capgb] + past(st_capgb)) + cgbo;
                if (cmode & mode_tran) {
                    // The capacitances vary with voltage, so the charge grows from the previous
                    // point by capacitance times voltage change; a fresh product with the full
                    // voltage would jump whenever the capacitance did. `prev` is read directly, so
                    // a transient needs past states.
                    const double vgs1 = prev[st_vgs];
                    const double vgd1 = vgs1 - prev[st_vds];
                    const double vgb1 = vgs1 - prev[st_vbs];
                    st[st_qgs] = capgs * (vgs - vgs1) + prev[st_qgs];
                    st[st_qgd] = capgd * (vgd - vgd1) + prev[st_qgd];
                    st[st_qgb] = capgb * (vgb - vgb1) + prev[st_qgb];
                } else {
                    st[st_qgs] = capgs * vgs;
                    st[st_qgd] = capgd * vgd;
                    st[st_qgb] = capgb * vgb;
                }
                if ((cmode & mode_tran) && !(cmode & init_tran)) {
                    // A zero capacitance carries no current, so what its slot held before is
                    // cleared ahead of the integration.
                    if (capgs == 0.0) st[st_cqgs] = 0.0;
                    if (capgd == 0.0) st[st_cqgd] = 0.0;
                    if (capgb == 0.0) st[st_cqgb] = 0.0;
                    if (int error =
                            integrate_state(circuit, &g.gcgs, &g.ceqgs, capgs, d.state + st_qgs))
                        return error;
                    if (int error =
                            integrate_state(circuit, &g.gcgd, &g.ceqgd, capgd, d.state + st_qgd))
                        return error;
                    if (int error =
                            integrate_state(circuit, &g.gcgb, &g.ceqgb, capgb, d.state + st_qgb))
                        return error;
                    const double ag0 = circuit->ag[0];
                    // The saved charge is a running sum, not capacitance times voltage, so the
                    // source is corrected by the difference. Where the conductance is ag0 times
                    // the capacitance and the charge is that plain product, the two added terms
                    // cancel.
                    g.ceqgs = g.ceqgs - g.gcgs * vgs + ag0 * st[st_qgs];
                    g.ceqgd = g.ceqgd - g.gcgd * vgd + ag0 * st[st_qgd];
                    g.ceqgb = g.ceqgb - g.gcgb * vgb + ag0 * st[st_qgb];
                }
            }

            // Source term of the linearised channel: its current less each slope times its
            // controlling voltage. Reverse mode uses vgd, vbd and -vds, the voltages the channel
            // was evaluated with, and the opposite sign.
            s.cdreq = normal ? type * (r.cdrain - s.gds * vds - s.gm * vgs - s.gmbs * vbs)
                             : -type * (r.cdrain - s.gds * (-vds) - s.gm * vgd - s.gmbs * vbd);
            stamp(d, s, type, gmin, vbs, vbd, g, rhs);
        }
    }
    return err_none;
}

// ---- Small-signal loads -----------------------------------------------------------------------

namespace {

// Conductances into the real parts, capacitances times s = (s_re, s_im) into both parts.
void small_signal(ModelHeader* models, CircuitRecord* circuit, double s_re, double s_im) {
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const MosModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<MosInstance*>(ih);
            const MosSolveRecord& s = *d.solve;
            const double normal = d.mode >= 0 ? 1.0 : 0.0, rev = 1.0 - normal;
            const double leff = d.p->l - 2.0 * m.ld;
            auto state = [&](int slot) { return state0(circuit, d.state + slot); };
            // The state holds halves, hence the factor 2; the overlap capacitances are added
            // whole, as in mos_load.
            const double cgs = 2.0 * state(st_capgs) + m.cgso * d.p->w;
            const double cgd = 2.0 * state(st_capgd) + m.cgdo * d.p->w;
            const double cgb = 2.0 * state(st_capgb) + m.cgbo * leff;
            double* const* e = s.element;
            auto cap = [&](MosElement el, double c) {
                // The imaginary part of an element lies directly after its real part. For an AC
                // analysis s_re is zero, so 1 fF at an omega of 1e9 adds 1e-6 to the imaginary
                // part alone.
                e[el][0] += c * s_re;
                e[el][1] += c * s_im;
            };
            cap(e_gg, cgd + cgs + cgb);
            cap(e_bb, cgb + s.capbd + s.capbs);
            cap(e_dpdp, cgd + s.capbd);
            cap(e_spsp, cgs + s.capbs);
            cap(e_gb, -cgb);
            cap(e_gdp, -cgd);
            cap(e_gsp, -cgs);
            cap(e_bg, -cgb);
            cap(e_bdp, -s.capbd);
            cap(e_bsp, -s.capbs);
            cap(e_dpg, -cgd);
            cap(e_dpb, -s.capbd);
            cap(e_spg, -cgs);
            cap(e_spb, -s.capbs);

            const double gdr = s.tv->drainconductance, gsr = s.tv->sourceconductance;
            const double sign = normal - rev;
            e[e_dd][0] += gdr;
            e[e_ss][0] += gsr;
            e[e_bb][0] += s.gbd + s.gbs;
            e[e_dpdp][0] += gdr + s.gds + s.gbd + rev * (s.gm + s.gmbs);
            e[e_spsp][0] += gsr + s.gds + s.gbs + normal * (s.gm + s.gmbs);
            e[e_ddp][0] -= gdr;
            e[e_ssp][0] -= gsr;
            e[e_bdp][0] -= s.gbd;
            e[e_bsp][0] -= s.gbs;
            e[e_dpd][0] -= gdr;
            e[e_dpg][0] += sign * s.gm;
            e[e_dpb][0] += -s.gbd + sign * s.gmbs;
            e[e_dpsp][0] -= s.gds + normal * (s.gm + s.gmbs);
            e[e_spg][0] -= sign * s.gm;
            e[e_sps][0] -= gsr;
            e[e_spb][0] -= s.gbs + sign * s.gmbs;
            e[e_spdp][0] -= s.gds + rev * (s.gm + s.gmbs);
        }
    }
}

} // namespace

int mos_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    // An AC analysis is the case s = j * omega of the same load that pole-zero analysis uses with
    // an arbitrary s.
    small_signal(models, circuit, 0.0, circuit->omega);
    return err_none;
}

int mos_pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue* s) {
    small_signal(models, circuit, s->real, s->imag);
    return err_none;
}

// ---- Convergence, truncation, initial conditions ----------------------------------------------

int mos_convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    // The new solution is read here, whereas mos_load read the iterate before it from rhs_old. The
    // test asks whether the currents predicted for the new voltages match those of the last
    // evaluation.
    const double* x = circuit->rhs.data();
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const MosModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<MosInstance*>(ih);
            // Held at zero in init_fix, where the solution cannot judge it; judged once released.
            if (d.off && (circuit->mode & init_fix)) continue;
            const MosSolveRecord& s = d.solved();
            auto state = [&](int slot) { return state0(circuit, d.state + slot); };
            const double vbs = m.type * (x[d.bulk()] - x[s.source_prime]);
            const double vgs = m.type * (x[d.gate()] - x[s.source_prime]);
            const double vds = m.type * (x[s.drain_prime] - x[s.source_prime]);
            const double vbd = vbs - vds, vgd = vgs - vds;
            const double vgdo = state(st_vgs) - state(st_vds);
            const double delvbs = vbs - state(st_vbs), delvbd = vbd - state(st_vbd);
            const double delvgs = vgs - state(st_vgs), delvds = vds - state(st_vds);
            const double delvgd = vgd - vgdo;
            const double cdhat =
                d.mode >= 0
                    ? s.cd - s.gbd * delvbd + s.gmbs * delvbs + s.gm * delvgs + s.gds * delvds
                    : s.cd - (s.gbd - s.gmbs) * delvbd - s.gm * delvgd + s.gds * delvds;
            const double cbhat = s.ibs + s.ibd + s.gbd * delvbd + s.gbs * delvbs;
            const double ib = s.ibs + s.ibd;
            // A difference equal to the tolerance fails the drain test but passes the bulk test.
            const bool drain_off =
                std::fabs(cdhat - s.cd) >=
                circuit->reltol * std::max(std::fabs(cdhat), std::fabs(s.cd)) + circuit->abstol;
            const bool bulk_off =
                std::fabs(cbhat - ib) >
                circuit->reltol * std::max(std::fabs(cbhat), std::fabs(ib)) + circuit->abstol;
            if (drain_off || bulk_off) {
                circuit->noncon++;
                circuit->trouble_instance = &d;
                // One failing device is enough to demand another iteration, so the rest are not
                // looked at; the return code is still err_none because this is no error.
                return err_none;
            }
        }
    }
    return err_none;
}

// Only the three gate charges limit the time step; the junction charges are integrated but take no
// part here.
int mos_truncation(ModelHeader* models, CircuitRecord* circuit, double* step) {
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next)
            for (int slot : {st_qgs, st_qgd, st_qgb})
                lte_timestep(circuit, ih->state + slot, step);
    return err_none;
}

int mos_initial_conditions(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& d = *static_cast<MosInstance*>(ih);
            MosSolveRecord& s = d.solve_record();
            auto v = [&](int n) { return circuit->rhs[static_cast<size_t>(n)]; };
            // Stored without the type factor, which mos_load applies when it starts from these
            // values. They are taken at the external nodes.
            if (!d.has(ip_icvbs)) s.icvbs = v(d.bulk()) - v(d.source());
            if (!d.has(ip_icvds)) s.icvds = v(d.drain()) - v(d.source());
            if (!d.has(ip_icvgs)) s.icvgs = v(d.gate()) - v(d.source());
        }
    }
    return err_none;
}

// ---- Noise ------------------------------------------------------------------------------------

int mos_noise(int mode, int operation, ModelHeader* models, CircuitRecord* circuit,
              void* noise_data, double* summed) {
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const MosModel*>(header);
        // A level 1 model without an oxide thickness still has a flicker noise.
        const double cox = m.cox != 0.0 ? m.cox : 3.45314379969e-4;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<MosInstance*>(ih);
            const MosSolveRecord& s = d.solved();
            const double leff = d.p->l - 2.0 * m.ld;
            const NoiseGenerator generators[] = {
                {"_rd", noise_thermal, s.drain_prime, d.drain(), s.tv->drainconductance},
                {"_rs", noise_thermal, s.source_prime, d.source(), s.tv->sourceconductance},
                {"_id", noise_thermal, s.drain_prime, s.source_prime, 2.0 / 3.0 * std::fabs(s.gm)},
                {"_1overf", noise_flicker, s.drain_prime, s.source_prime, s.cd},
            };
            // Flicker noise falls with gate area and with the square of the oxide capacitance. The
            // substitute cox above is what a thickness of 1e-7 would give, which keeps this
            // divisor from being zero.
            const double kf = m.kf / (d.p->w * leff * cox * cox);
            MosSmallSignal& extra = d.small_signal_record();
            if (int error = instance_noise(mode, operation, circuit, noise_data, summed, d.name,
                                           generators, 4, kf, m.af, extra.noise_ln_last,
                                           extra.noise_out, extra.noise_in))
                return error;
        }
    }
    return err_none;
}

// ---- Distortion -------------------------------------------------------------------------------

OperatingPoint disto_operating_point(const MosModel& m, const MosInstance& d,
                                     const CircuitRecord* circuit) {
    // Voltages come from the solution, not from the saved state, which may hold limited values.
    auto v = [&](int n) { return solution_at(circuit, n); };
    const MosSolveRecord& s = d.solved();
    OperatingPoint op{};
    op.vbs = m.type * (v(d.bulk()) - v(s.source_prime));
    op.vgs = m.type * (v(d.gate()) - v(s.source_prime));
    op.vds = m.type * (v(s.drain_prime) - v(s.source_prime));
    op.vbd = op.vbs - op.vds;
    op.vgd = op.vgs - op.vds;
    // The same rule as in mos_load. The voltages prefixed with l are those of the equivalent
    // forward device, so lvds is never negative.
    op.mode = op.vds >= 0.0 ? 1 : -1;
    op.lvbs = op.mode == 1 ? op.vbs : op.vbd;
    op.lvgs = op.mode == 1 ? op.vgs : op.vgd;
    op.lvds = op.mode * op.vds;
    return op;
}

namespace {

void junction_current_taylor(double v, double isat, double vt, double type, double& c2,
                             double& c3) {
    // Reverse current is linear in junction_current, so it has no second- or third-order part.
    if (v <= 0.0) {
        c2 = c3 = 0.0;
        return;
    }
    const double e = std::exp(std::min(709.0, v / vt));
    // The second coefficient is half the second derivative. It carries the type because an
    // even-order term changes sign in a mirrored device; the third does not, and the type is
    // multiplied in again below to cancel it.
    c2 = type * 0.5 * (isat * e / vt) / vt;
    c3 = type * c2 / (3.0 * vt);
}

void junction_charge_taylor(const MosModel& m, double v, double c0, double csw0, double f3,
                            double t_pb, double dep_cap, double& c2, double& c3) {
    if (v < dep_cap) {
        const double a = 1.0 - v / t_pb;
        const double sb = grading_power(a, m.mj);
        const double ss = m.mj == m.mjsw ? sb : grading_power(a, m.mjsw);
        // Charge coefficients follow from the capacitance: half its first derivative here, a sixth
        // of its second derivative in c3. The bottom and sidewall parts keep their own gradings.
        c2 = (sb * c0 * m.mj / a + ss * csw0 * m.mjsw / a) * m.type * 0.5 / t_pb;
        c3 = (sb * c0 * m.mj * (m.mj + 1.0) + ss * csw0 * m.mjsw * (m.mjsw + 1.0)) /
             (a * a * 6.0 * t_pb * t_pb);
    } else {
        // The linear extension's curvature, signed like the depletion branch so that a
        // p-channel device mirrors an n-channel one here too.
        c2 = m.type * 0.5 * f3;
        // The capacitance is a straight line in this region, so the charge is quadratic and has no
        // third-order term.
        c3 = 0.0;
    }
}

} // namespace

// Junctions use the real vbs and vbd, not the exchanged voltages, since bulk-source and bulk-drain
// stay what they are in either mode.
void disto_junctions(const MosModel& m, const MosInstance& d, const OperatingPoint& op,
                     double vt, double isd, double iss, DistoCoefficients& k) {
    const MosSolveRecord& s = d.solved();
    junction_current_taylor(op.vbs, iss, vt, m.type, k.ibs_2, k.ibs_3);
    junction_current_taylor(op.vbd, isd, vt, m.type, k.ibd_2, k.ibd_3);
    junction_charge_taylor(m, op.vbs, s.tv->cbs0, s.tv->cbssw0, s.tv->f3s, s.tv->t_pb,
                           s.tv->t_dep_cap, k.qbs_2, k.qbs_3);
    junction_charge_taylor(m, op.vbd, s.tv->cbd0, s.tv->cbdsw0, s.tv->f3d, s.tv->t_pb,
                           s.tv->t_dep_cap, k.qbd_2, k.qbd_3);
}

void disto_gate_charges(const MosModel& m, const OperatingPoint& op, double von, double vdsat,
                        double phi, double oxide_cap, DistoCoefficients& k) {
    double gb2 = 0.0, gs2 = 0.0, gs3 = 0.0, gd2 = 0.0, gd3 = 0.0;
    const double vgst = op.lvgs - von;
    const double lvds = op.lvds;
    // Capacitances are constant in this region, so all coefficients stay zero. The same holds in
    // saturation, which reaches none of the branches below.
    if (vgst <= -phi) {
    } else if (vgst <= -phi / 2.0) {
        gb2 = -oxide_cap / (4.0 * phi);
    } else if (vgst <= 0.0) {
        gb2 = -oxide_cap / (4.0 * phi);
        gs2 = oxide_cap / (3.0 * phi);
    } else if (vdsat > lvds) {
        // vdsat exceeds lvds and lvds is not negative, so u is larger than vdsat and positive, and
        // the divisions hold. With vdsat = 2 and lvds = 1, u is 3 and gs2 is -oxide_cap / 81.
        const double u = 2.0 * vdsat - lvds;
        gs2 = -oxide_cap * lvds * (vdsat - lvds) / (3.0 * u * u * u);
        gs3 = -oxide_cap * lvds * (u - 6.0 * (vdsat - lvds)) / (9.0 * u * u * u * u);
        gd2 = -oxide_cap * lvds * vdsat / (3.0 * u * u * u);
        gd3 = -oxide_cap * lvds * (u - 6.0 * vdsat) / (9.0 * u * u * u * u);
    }
    k.qgb_2 = m.type * gb2;
    k.qgb_3 = 0.0;
    // The values were found for the forward device. In reverse mode its source is the real drain,
    // so the gate-source and gate-drain results are exchanged.
    if (op.mode == 1) {
        k.qgs_2 = m.type * gs2;
        k.qgs_3 = gs3;
        k.qgd_2 = m.type * gd2;
        k.qgd_3 = gd3;
    } else {
        k.qgs_2 = m.type * gd2;
        k.qgs_3 = gd3;
        k.qgd_2 = m.type * gs2;
        k.qgd_3 = gs3;
    }
}

void disto_drain_current(const DerivRecord& I, int mode, int type, DistoCoefficients& k) {
    DerivRecord f = I;
    if (mode != 1) {
        // -I(x - z, y - z, -z) by the chain rule.
        f.dpp = -I.dpp;
        f.dqq = -I.dqq;
        f.dpq = -I.dpq;
        // A derivative by z reaches all three arguments, each with slope -1. One such derivative
        // cancels the leading minus and leaves a plain sum; two of them, as in drr, keep the
        // minus, and three, as in drrr, lose it again.
        f.dpr = I.dpp + I.dpq + I.dpr;
        f.dqr = I.dpq + I.dqq + I.dqr;
        f.drr = -(I.dpp + I.dqq + I.drr + 2 * I.dpq + 2 * I.dpr + 2 * I.dqr);
        f.dppp = -I.dppp;
        f.dqqq = -I.dqqq;
        f.dppq = -I.dppq;
        f.dpqq = -I.dpqq;
        f.dppr = I.dppp + I.dppq + I.dppr;
        f.dqqr = I.dpqq + I.dqqq + I.dqqr;
        f.dpqr = I.dppq + I.dpqq + I.dpqr;
        f.dprr = -(I.dppp + I.dpqq + I.dprr + 2 * I.dppq + 2 * I.dppr + 2 * I.dpqr);
        f.dqrr = -(I.dppq + I.dqqq + I.dqrr + 2 * I.dpqq + 2 * I.dpqr + 2 * I.dqqr);
        f.drrr = I.dppp + I.dqqq + I.drrr +
                 3 * (I.dppq + I.dppr + I.dpqq + I.dqqr + I.dprr + I.dqrr) + 6 * I.dpqr;
    }
    double c[16];
    taylor_coefficients(f, type, c);
    // The order has to match what taylor_coefficients writes: c[9] is x2z and c[10] is x2y, for
    // example.
    double* out[16] = {&k.ids_x2,  &k.ids_y2,  &k.ids_z2,  &k.ids_xy,  &k.ids_yz,  &k.ids_xz,
                       &k.ids_x3,  &k.ids_y3,  &k.ids_z3,  &k.ids_x2z, &k.ids_x2y, &k.ids_y2z,
                       &k.ids_xy2, &k.ids_xz2, &k.ids_yz2, &k.ids_xyz};
    for (int i = 0; i < 16; i++)
        *out[i] = c[i];
}

// Turns derivatives into series coefficients: 1/2 for a square, 1/6 for a cube and 1 for the fully
// mixed terms. Only second-order terms carry the type, as odd orders are alike for both
// polarities. A dpp of 2e-4 gives 1e-4 for type 1 and -1e-4 for type -1.
void taylor_coefficients(const DerivRecord& f, int type, double* c) {
    c[0] = 0.5 * type * f.dpp;
    c[1] = 0.5 * type * f.dqq;
    c[2] = 0.5 * type * f.drr;
    c[3] = type * f.dpq;
    c[4] = type * f.dqr;
    c[5] = type * f.dpr;
    c[6] = f.dppp / 6.0;
    c[7] = f.dqqq / 6.0;
    c[8] = f.drrr / 6.0;
    c[9] = 0.5 * f.dppr;
    c[10] = 0.5 * f.dppq;
    c[11] = 0.5 * f.dqqr;
    c[12] = 0.5 * f.dpqq;
    c[13] = 0.5 * f.dprr;
    c[14] = 0.5 * f.dqrr;
    c[15] = f.dpqr;
}

using semiconductor::Complex;

Responses disto_responses(const DistoJob& job, int gate, int bulk, int drain_prime,
                          int source_prime) {
    auto triple = [&](const DistoResponse& r) {
        // A response that was not computed counts as zero, so the products it enters vanish.
        if (r.real.empty()) return Triple{};
        return Triple{response_at(r, gate, source_prime), response_at(r, bulk, source_prime),
                      response_at(r, drain_prime, source_prime)};
    };
    return {triple(job.h1), triple(job.h2), triple(job.h11), triple(job.h1m2)};
}

Complex three_variable_product(int mode, const double* k, const Responses& r) {
    // The kernels take the mixed third-order coefficients as x2y, x2z, xy2, y2z.
    const Kernel16 co = {{k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[10], k[9],
                          k[12], k[11], k[13], k[14], k[15]}};
    // These products contain the second tone at its negative frequency, where the response is the
    // complex conjugate.
    const bool conjugate = mode == disto_difference || mode == disto_im_third;
    const Triple b = conjugate ? Triple{std::conj(r.v2.x), std::conj(r.v2.y), std::conj(r.v2.z)}
                               : r.v2;
    return disto_product3(mode, co, r.v1, b, r.w, r.d);
}

// Handles a branch that depends on a single voltage. `pick` forms that voltage from the three
// responses, so one function serves all junctions and gate charges.
Complex one_variable_product(int mode, double c2, double c3, const Responses& r,
                             Complex (*pick)(const Triple&)) {
    const bool conjugate = mode == disto_difference || mode == disto_im_third;
    const Complex q = pick(r.v2);
    return disto_product1(mode, c2, c3, pick(r.v1), conjugate ? std::conj(q) : q, pick(r.w),
                          pick(r.d));
}

namespace {

int coefficient_setup(ModelHeader* models, CircuitRecord* circuit, DrainDerivatives derivatives) {
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const MosModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<MosInstance*>(ih);
            const MosSolveRecord& s = d.solve_record();
            const InstanceConstants k = instance_constants(m, d, s.tv->t_kp);
            const OperatingPoint op = disto_operating_point(m, d, circuit);
            // Set again from the solution, since the mode of the last load came from voltages that
            // limiting may have moved.
            d.mode = op.mode;
            DistoCoefficients& coefficients = d.small_signal_record().disto;
            disto_junctions(m, d, op, k.vt, k.isd, k.iss, coefficients);
            const Channel channel{
                op.lvgs, op.lvbs, op.lvds, s.tv,        k.vt,
                k.w,     k.leff,  k.beta,  k.oxide_cap, (circuit->flags2 & circuit_bad_mos3) != 0};
            double von = 0.0, vdsat = 0.0;
            // This call fills von and vdsat, which the gate charges on the next line need, so the
            // two must stay in this order.
            disto_drain_current(derivatives(m, channel, von, vdsat), op.mode, m.type, coefficients);
            disto_gate_charges(m, op, von, vdsat, s.tv->t_phi, k.oxide_cap, coefficients);
        }
    }
    return err_none;
}

} // namespace

int mos_distortion(int mode, ModelHeader* models, CircuitRecord* circuit,
                   DrainDerivatives derivatives) {
    // The setup mode computes and stores the coefficients that the other modes read, so it has to
    // run first for the operating point in question.
    if (mode == disto_setup) return coefficient_setup(models, circuit, derivatives);
    // The range test takes the modes between the two named ends as valid, so they must stay
    // consecutive.
    if (mode < disto_second_harmonic || mode > disto_im_third) return err_bad_param;
    const auto* job = static_cast<const DistoJob*>(circuit->cur_job);
    if (!job) return err_internal;
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next) {
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& d = *static_cast<MosInstance*>(ih);
            const DistoCoefficients& k = d.small_signal_record().disto;
            const MosSolveRecord& s = *d.solve;
            const Responses r =
                disto_responses(*job, d.gate(), d.bulk(), s.drain_prime, s.source_prime);
            // The same order as in disto_drain_current; three_variable_product exchanges the mixed
            // third-order terms into the order its kernels expect.
            const double drain[16] = {k.ids_x2,  k.ids_y2,  k.ids_z2,  k.ids_xy,  k.ids_yz,
                                      k.ids_xz,  k.ids_x3,  k.ids_y3,  k.ids_z3,  k.ids_x2z,
                                      k.ids_x2y, k.ids_y2z, k.ids_xy2, k.ids_xz2, k.ids_yz2,
                                      k.ids_xyz};
            disto_stamp(circuit, s.drain_prime, s.source_prime,
                        three_variable_product(mode, drain, r));
            struct Branch {
                double c2, c3;
                int a, b;
                bool charge;
                Complex (*voltage)(const Triple&);
            };
            // Each branch runs from node a to node b and names the voltage that controls it. The
            // triple holds voltages against source_prime, so a branch that ends on another node
            // takes a difference, such as y - z for bulk to drain_prime.
            const Branch branches[] = {
                {k.ibs_2, k.ibs_3, d.bulk(), s.source_prime, false,
                 [](const Triple& t) { return t.y; }},
                {k.ibd_2, k.ibd_3, d.bulk(), s.drain_prime, false,
                 [](const Triple& t) { return t.y - t.z; }},
                {k.qgs_2, k.qgs_3, d.gate(), s.source_prime, true,
                 [](const Triple& t) { return t.x; }},
                {k.qgd_2, k.qgd_3, d.gate(), s.drain_prime, true,
                 [](const Triple& t) { return t.x - t.z; }},
                {k.qgb_2, k.qgb_3, d.gate(), d.bulk(), true,
                 [](const Triple& t) { return t.x - t.y; }},
                {k.qbs_2, k.qbs_3, d.bulk(), s.source_prime, true,
                 [](const Triple& t) { return t.y; }},
                {k.qbd_2, k.qbd_3, d.bulk(), s.drain_prime, true,
                 [](const Triple& t) { return t.y - t.z; }},
            };
            for (const Branch& b : branches) {
                const Complex value = one_variable_product(mode, b.c2, b.c3, r, b.voltage);
                // A charge product becomes a current through charge_current at the present omega,
                // while a junction current product is stamped as it is.
                disto_stamp(circuit, b.a, b.b, b.charge ? charge_current(omega, value) : value);
            }
        }
    }
    return err_none;
}

} // namespace mos
