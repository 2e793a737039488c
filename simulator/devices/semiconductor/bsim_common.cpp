/*
 * Carries the work that does not depend on one model's equations: instance parameters, matrix
 * setup, loading, small-signal stamps, step control and convergence. load takes each device's
 * voltages, limits their change, calls the evaluation of the given kind and writes voltages,
 * conductances, capacitances and charges into the instance's block of the state vector. The
 * small-signal, truncation and convergence functions read that block back, so they need an earlier
 * load, and instance_setup must have assigned the block and the matrix elements before it. Drain
 * and source are exchanged for negative drain voltage inside load, and the stored capacitances are
 * already in the external orientation.
 */
#include "simulator/devices/semiconductor/bsim_common.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "simulator/core/errors.h"
#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/semiconductor/limiting.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

namespace bsim {

using mos::Slope;

constexpr ParamDomain size = domain::positive;
constexpr ParamDomain area = domain::non_negative;

// The ids tie this table to instance_field and to the bits of given, where parameter id uses bit
// id - 1. "ic" is the exception: it sets the bits of the voltages it supplies.
ParamEntry instance_params[13] = {
    {"l", 2, param_real | param_io, nullptr, size},     {"w", 1, param_real | param_io, nullptr, size},
    {"ad", 4, param_real | param_io, nullptr, area},    {"as", 3, param_real | param_io, nullptr, area},
    {"pd", 6, param_real | param_io, nullptr, area},    {"ps", 5, param_real | param_io, nullptr, area},
    {"nrd", 8, param_real | param_io, nullptr, area},   {"nrs", 7, param_real | param_io, nullptr, area},
    {"off", 9, param_flag | param_io, nullptr},
    {"vds", 11, param_real | param_io, nullptr, domain::any},
    {"vgs", 12, param_real | param_io, nullptr, domain::any},
    {"vbs", 10, param_real | param_io, nullptr, domain::any},
    {"ic", 13, param_real | param_vector | param_set, nullptr, domain::any.elements(1, 3)},
};

// Compares whole words, so size terms such as lphi or wk1 are not caught by the rules for phi or
// k1 and may take either sign. A model can override an answer, as BSIM2 does for n0.
ParamDomain model_domain(const char* keyword) {
    const std::string word = keyword;
    // Capacitances, resistances, currents and mobilities below zero turn their charges and
    // currents around; potentials and slopes of none divide by zero.
    for (const char* name : {"cgso", "cgdo", "cgbo", "rsh", "js", "mj", "mjsw", "cj", "cjsw",
                             "wdf", "dell", "k1", "muz", "mus", "mu0", "mus0"})
        if (word == name) return domain::non_negative;
    // The junction potentials pb and pbsw are held at 0.1 V or more by the device itself.
    for (const char* name : {"tox", "phi", "n0"})
        if (word == name) return domain::positive;
    if (word == "temp") return domain::celsius;
    if (word == "xpart") return domain::fraction;
    return domain::any;
}
// Must equal the number of rows in instance_params; device tables take its address.
int instance_param_count = 13;

namespace {

// Capacitances of a charge against gate, drain and source, bulk held, from its derivatives in
// (vgs, vbs, vds).
struct Caps {
    double g, d, s;
};
// dp, dq and dr are the derivatives by vgs, vbs and vds. Raising the source alone lowers all three
// voltages, hence the negative sum. Derivatives 3, 1 and 0.5 give g = 3, d = 0.5 and s = -4.5; the
// bulk share is then -(3 + 0.5 - 4.5) = 1, which is dq, so it need not be stored.
Caps caps_of(const Slope& q) {
    return {q.d.dp, q.d.dr, -(q.d.dp + q.d.dq + q.d.dr)};
}

// A plain operating point or DC sweep skips the charges. The operating point of a transient needs
// them only when it starts from initial conditions, as no earlier solution then supplies them.
bool charges_needed(int mode) {
    return (mode & (mode_tran | mode_ac)) || (mode & init_small_signal) ||
           ((mode & mode_tranop) && (mode & mode_uic));
}

// Shared by setting and asking. Ids 9 and 13 give null because the off flag and the ic vector are
// not single real fields; the callers handle them.
double* instance_field(BsimInstance& d, int id) {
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

} // namespace

int set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& d = *static_cast<BsimInstance*>(header);
    // The vector order is vds, vgs, vbs, and a shorter vector leaves the rest open. The bits 10,
    // 11 and 9 are those of the single parameters 11, 12 and 10, so initial_conditions sees no
    // difference between the two forms.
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
    if (id == 9) {
        d.off = semiconductor::integer_value(value);
        return err_none;
    }
    double* field = instance_field(d, id);
    if (!field) return err_bad_param;
    *field = value->real;
    // instance_setup and initial_conditions fill only fields whose bit is clear.
    d.given.set(static_cast<size_t>(id - 1));
    return err_none;
}

// Ids up to 13 are parameters; those from the kind's base on are node numbers, state slots and
// series conductances. State values are those of the last load.
int ask_instance(const BsimKind& kind, CircuitRecord* circuit, InstanceHeader* header, int id,
                 ParamValue* value) {
    auto& d = *static_cast<BsimInstance*>(header);
    auto state = [&](int slot) { return semiconductor::state0(circuit, d.state + slot); };
    if (id == 9) {
        value->real = d.off ? 1.0 : 0.0;
        return err_none;
    }
    if (double* field = instance_field(d, id)) {
        value->real = *field;
        return err_none;
    }
    const int b = kind.node_ask_base;
    const int nodes[] = {d.drain(), d.gate(), d.source(), d.bulk(), d.drain_prime,
                         d.source_prime};
    // Node numbers come back in the integer member, unlike the other answers.
    if (id >= b && id <= b + 5) {
        value->integer = nodes[id - b];
        return err_none;
    }
    // The id ranges skip some slots, so each has its own offset. With base 241, id 247 reads slot
    // 0, id 271 slot 24, id 278 slot 31 and id 279 slot 33; ids 269 and 270 stay refused.
    int slot = -1;
    if (id >= b + 6 && id <= b + 27) slot = id - (b + 6);
    if (id >= b + 30 && id <= b + 36) slot = id - (b + 30) + 24;
    if (id == b + 37) slot = 31;
    if (id == b + 38 || id == b + 39) slot = id - (b + 38) + 33;
    if (slot >= 0) {
        value->real = state(slot);
        return err_none;
    }
    if (id == b + 40 || id == b + 41) {
        // The source conductance has the lower id of the two.
        value->real = id == b + 40 ? d.source_conductance : d.drain_conductance;
        return err_none;
    }
    return err_bad_param;
}

// Must run once the model's defaults are in, since f.rsh is tested here. It reserves the
// instance's states, fills parameters not given, makes internal nodes where a series resistance
// exists and fetches the matrix elements; the first error is handed back.
int instance_setup(const Frame& f, SparseMatrix* matrix, CircuitRecord* circuit, BsimInstance& d,
                   int* state_count) {
    // The block starts at the running count, and the other functions add their slot numbers to
    // this base.
    d.state = *state_count;
    *state_count += bsim_states;
    // Tests the given bit and not the value, so an explicit zero, such as nrd = 0, is kept.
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
                                              f.rsh != 0.0 && d.nrd != 0.0,
                                              d.drain_prime))
        return error;
    // Both factors must be nonzero, as either one at zero means no resistance and so no need for a
    // separate inner node.
    if (int error = semiconductor::prime_node(circuit, d.name, "source", d.source(),
                                              f.rsh != 0.0 && d.nrs != 0.0,
                                              d.source_prime))
        return error;
    const int D = d.drain(), G = d.gate(), S = d.source(), B = d.bulk();
    const int DP = d.drain_prime, SP = d.source_prime;
    // The order must match the MosElement enumerators, as row e becomes element[e]; a swapped pair
    // would send stamps to the wrong place without any error.
    const int rows[mos::mos_elements][2] = {
        {D, D},  {G, G},  {S, S},   {B, B},  {DP, DP}, {SP, SP}, {D, DP}, {G, B},
        {G, DP}, {G, SP}, {S, SP},  {B, DP}, {B, SP},  {DP, SP}, {DP, D}, {B, G},
        {DP, G}, {SP, G}, {SP, S},  {DP, B}, {SP, B},  {SP, DP}};
    for (int e = 0; e < mos::mos_elements; e++)
        if (int error = semiconductor::matrix_element(matrix, rows[e][0], rows[e][1],
                                                      d.element[e]))
            return error;
    return err_none;
}

// Takes voltages not given from the node values in rhs. These are differences between the outer
// nodes, without the model's polarity; load applies the sign.
int initial_conditions(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& d = *static_cast<BsimInstance*>(ih);
            auto v = [&](int n) { return circuit->rhs[static_cast<size_t>(n)]; };
            if (!d.given[9]) d.ic_vbs = v(d.bulk()) - v(d.source());
            if (!d.given[10]) d.ic_vds = v(d.drain()) - v(d.source());
            if (!d.given[11]) d.ic_vgs = v(d.gate()) - v(d.source());
        }
    }
    return err_none;
}

// For each instance: choose voltages, limit them, evaluate junctions and channel, store the
// results, turn charges into companion currents, then stamp. Voltages inside are in the model's
// frame, multiplied by the type, so one set of equations serves both polarities, and the sign
// returns when currents go to rhs.
int load(const BsimKind& kind, ModelHeader* models, CircuitRecord* circuit) {
    using namespace mos;
    const int cmode = circuit->mode;
    const double gmin = circuit->gmin;
    double* s0 = circuit->states[0].data();
    double* s1 = circuit->states[1].data();
    const double* x = circuit->rhs_old.data();
    double* rhs = circuit->rhs.data();
    const bool charges = charges_needed(cmode);
    for (ModelHeader* header = models; header; header = header->next) {
        const Frame f = kind.frame(*header);
        const double t = f.type;
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& d = *static_cast<BsimInstance*>(ih);
            double* st = s0 + d.state;
            double* prev = s1 ? s1 + d.state : nullptr; // read at a transient's first point
            // The floor keeps a junction with no area or no current density conducting slightly
            // and the logarithm for vcrit finite.
            const double drain_sat = std::max(d.ad * f.js, 1e-15);
            const double source_sat = std::max(d.as * f.js, 1e-15);
            const double GS = f.cgso * d.w, GD = f.cgdo * d.w;
            const double GB = f.cgbo * (d.l - f.dl * 1e-6);
            // The threshold is stored with the type's sign; multiplying by it again gives back the
            // frame value.
            const double von_prev = t * d.von;
            // Stays 1 on paths that set the voltages without junction limiting, so such a pass is
            // counted below as not converged and another iteration follows.
            int check = 1;

            // The first time point after an operating point starts at it. After initial
            // conditions it reads the solution through the limiting, as every later iterate
            // does: a supply left out of the conditions sits at 0 V there, which can forward-bias
            // a junction by volts.
            const bool start_at_operating_point = (cmode & init_tran) && !(cmode & mode_uic);
            double vbs, vgs, vds;
            // Takes the solved voltages unchanged: limiting here would move the point at which the
            // circuit is linearised.
            if (cmode & init_small_signal) {
                vbs = st[s_vbs];
                vgs = st[s_vgs];
                vds = st[s_vds];
            } else if (start_at_operating_point) {
                vbs = prev[s_vbs];
                vgs = prev[s_vgs];
                vds = prev[s_vds];
            } else if ((cmode & init_junction) && !d.off) {
                vds = t * d.ic_vds;
                vgs = t * d.ic_vgs;
                vbs = t * d.ic_vbs;
                // With no initial voltages the device starts at its zero-bias threshold and a
                // reverse bulk bias of 1 V instead of all zeros, a point near conduction from
                // which the iteration can move either way.
                if (vds == 0.0 && vgs == 0.0 && vbs == 0.0 &&
                    ((cmode & (mode_tran | mode_ac | mode_dcop | mode_dc_sweep)) ||
                     !(cmode & mode_uic))) {
                    vbs = -1.0;
                    vgs = t * d.vt0;
                    vds = 0.0;
                }
            } else if ((cmode & (init_junction | init_fix)) && d.off) {
                // Devices marked off are held at zero during the first pass and the fixing passes;
                // later iterations treat them like the others.
                vbs = vgs = vds = 0.0;
            } else {
                // The channel sees the inner nodes, behind the series resistances.
                vbs = t * (x[d.bulk()] - x[d.source_prime]);
                vgs = t * (x[d.gate()] - x[d.source_prime]);
                vds = t * (x[d.drain_prime] - x[d.source_prime]);
                double vgd = vgs - vds;
                const double vgdo = st[s_vgs] - st[s_vds];
                // The gate voltage is limited first, against whichever end acted as source at the
                // last iterate, and vds is then rebuilt from the limited value before its own
                // limit. For a negative old vds the same is done with vgd and the sign of vds
                // turned.
                if (st[s_vds] >= 0.0) {
                    vgs = limit_fet_gate(vgs, st[s_vgs], von_prev);
                    vds = limit_vds(vgs - vgd, st[s_vds]);
                } else {
                    vgd = limit_fet_gate(vgd, vgdo, von_prev);
                    vds = -limit_vds(-(vgs - vgd), -st[s_vds]);
                    vgs = vgd + vds;
                }
                // Only the junction at the end acting as source is limited, since the other one
                // has the lower forward voltage. In the second case vbd is limited and vbs
                // recovered from it.
                if (vds >= 0.0) {
                    // The vt0 without an instance is the voltage in the junction exponent, not the
                    // threshold d.vt0. With 0.0259 V and the floor current of 1e-15 A vcrit is
                    // about 0.79 V.
                    const double vcrit = vt0 * std::log(vt0 / (const_root2 * source_sat));
                    vbs = limit_junction_voltage(vbs, st[s_vbs], vt0, vcrit, &check);
                } else {
                    const double vcrit = vt0 * std::log(vt0 / (const_root2 * drain_sat));
                    vbs = limit_junction_voltage(vbs - vds, st[s_vbd], vt0, vcrit, &check) + vds;
                }
            }
            // Formed again after limiting, so that all differences agree with the three voltages
            // finally chosen.
            const double vbd = vbs - vds, vgd = vgs - vds, vgb = vgs - vbs;

            // Reverse bias uses a straight line with the exponential's slope at 0, so current and
            // conductance are continuous there. gmin is part of both results, which keeps the
            // conductance above zero.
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

            // For negative vds the device is evaluated with its ends exchanged: vgs = 1, vbs = -1,
            // vds = -2 is passed on as gate 3, bulk 1 and drain 2, so the equations get a drain
            // voltage that is not negative.
            d.mode = vds >= 0.0 ? 1 : -1;
            const bool normal = d.mode == 1;
            const Evaluation e =
                normal ? kind.evaluate(*header, d, Slope::variable(0, vgs), Slope::variable(1, vbs),
                                       Slope::variable(2, vds), charges)
                       : kind.evaluate(*header, d, Slope::variable(0, vgd), Slope::variable(1, vbd),
                                       Slope::variable(2, -vds), charges);
            const double cdrain = e.cdrain.value();
            const double gm = kind.clamp_gm ? std::max(e.cdrain.d.dp, 0.0) : e.cdrain.d.dp;
            const double gmbs = kind.clamp_gm ? std::max(e.cdrain.d.dq, 0.0) : e.cdrain.d.dq;
            // The floor keeps a path between the inner drain and source in the matrix even where
            // the model gives a flat or falling characteristic.
            const double gds = std::max(e.cdrain.d.dr, kind.gds_floor);
            d.von = t * e.von;
            d.vdsat = t * e.vdsat;
            // The current into the inner drain in the external orientation: the channel current
            // changes sign in inverse mode, and the bulk-drain junction current is taken off.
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
                const double czbd = f.cj * d.ad, czbs = f.cj * d.as;
                const double czbdsw = f.cjsw * d.pd, czbssw = f.cjsw * d.ps;
                // junction_charge returns the charge and writes the capacitance through its last
                // argument; areas go with cj and perimeters with cjsw.
                st[s_qbs] = junction_charge(ValueOnly(vbs), czbs, czbssw, f.pb, f.pbsw, f.mj,
                                            f.mjsw, capbs)
                                .value();
                st[s_qbd] = junction_charge(ValueOnly(vbd), czbd, czbdsw, f.pb, f.pbsw, f.mj,
                                            f.mjsw, capbd)
                                .value();
            }
            // A device held off during the fixing passes has its voltages imposed, so it must not
            // delay convergence.
            if (check && (!d.off || !(cmode & init_fix))) {
                circuit->noncon++;
                circuit->trouble_instance = &d;
            }
            // The drain capacitances follow from charge conservation in inverse mode.
            const Caps cdr = normal ? cx
                                    : Caps{-(cg.g + cb.g + cx.g), -(cg.d + cb.d + cx.d),
                                           -(cg.s + cb.s + cx.s)};
            // These are the old values the next iterate is limited against, and the point
            // convergence_test and the small-signal code work from.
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

            // Left at zero when no charges are needed, so the stamps below serve the DC case
            // unchanged.
            double gcggb = 0, gcgdb = 0, gcgsb = 0, gcbgb = 0, gcbdb = 0, gcbsb = 0;
            double gcdgb = 0, gcddb = 0, gcdsb = 0, gcsgb = 0, gcsdb = 0, gcssb = 0;
            double ceqqg = 0, ceqqb = 0, ceqqd = 0;
            if (charges) {
                // The integration method's leading coefficient turns a capacitance into a
                // conductance for this time step.
                const double ag0 = circuit->ag[0];
                // Each terminal's row joins the intrinsic capacitances with overlap and junction
                // ones. The remaining end's row is the negative sum of the other three, so every
                // column adds up to zero and no charge is created. In inverse mode the evaluated
                // drain belongs to the external source, so the roles of the two ends change.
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
                // In inverse mode e.qd is the charge at the external source, so the drain charge
                // follows from the requirement that the four add up to zero.
                const double qdrn = normal ? e.qd.value() - GD * vgd
                                           : -(qgate + qbulk + e.qd.value() - GS * vgs);
                // Junction charges move from drain to bulk, and the bulk also takes the source
                // junction's. The source charge is not kept, being the negative sum of these
                // three.
                st[s_qg] = qgate;
                st[s_qd] = qdrn - st[s_qbd];
                st[s_qb] = qbulk + st[s_qbd] + st[s_qbs];
                // False only for the operating point of a transient with initial conditions: the
                // charges are stored for the first time step, but no time has passed and no
                // current flows from them.
                const bool companion =
                    !((cmode & mode_tranop) && (cmode & mode_uic) && !(cmode & (mode_tran | mode_ac)));
                // Only the stored states are wanted in this pass; the small-signal functions do
                // the stamping.
                if (cmode & init_small_signal) continue;
                if (companion) {
                    // The operating point computed no charges; initial conditions did.
                    if (start_at_operating_point) {
                        // Equal charges at both points make the first step start without a jump in
                        // charge.
                        prev[s_qb] = st[s_qb];
                        prev[s_qg] = st[s_qg];
                        prev[s_qd] = st[s_qd];
                    }
                    double geq = 0.0, ceq = 0.0;
                    // The capacitance argument is 0 and geq and ceq are not used, since each
                    // charge depends on several voltages. The current is read from the state
                    // slots, and the conductances come from the gc values.
                    for (int slot : {s_qb, s_qg, s_qd})
                        if (int error = integrate_state(circuit, &geq, &ceq, 0.0, d.state + slot))
                            return error;
                    // The current minus its linear part at these voltages. The drain and source
                    // terms are added because vbd and vbs run from bulk to the terminal, opposite
                    // in sense to vgb.
                    ceqqg = st[s_cqg] - gcggb * vgb + gcgdb * vbd + gcgsb * vbs;
                    ceqqb = st[s_cqb] - gcbgb * vgb + gcbdb * vbd + gcbsb * vbs;
                    ceqqd = st[s_cqd] - gcdgb * vgb + gcddb * vbd + gcdsb * vbs;
                    // The first point has no earlier capacitive current, so the current just found
                    // also stands in as its predecessor.
                    if (cmode & init_tran) {
                        prev[s_cqb] = st[s_cqb];
                        prev[s_cqg] = st[s_cqg];
                        prev[s_cqd] = st[s_cqd];
                    }
                } else {
                    // Without companion currents the matching conductances must go as well, or the
                    // matrix and rhs would disagree.
                    gcggb = gcgdb = gcgsb = gcbgb = gcbdb = gcbsb = 0.0;
                    gcdgb = gcddb = gcdsb = gcsgb = gcsdb = gcssb = 0.0;
                }
            }

            // The junction currents already hold their gmin share: the companion current takes
            // the whole conductance out, so gmin is counted once.
            const double ceqbs = t * (cbs - gbs * vbs);
            const double ceqbd = t * (cbd - gbd * vbd);
            const double xnrm = normal ? 1.0 : 0.0, xrev = normal ? 0.0 : 1.0;
            // The channel current less its linear part. In inverse mode the controlling voltages
            // are vgd, vbd and -vds, which turns the sign of the gds term, and the whole current
            // runs the other way.
            const double cdreq = normal ? t * (cdrain - gds * vds - gm * vgs - gmbs * vbs)
                                        : -t * (cdrain + gds * vds - gm * vgd - gmbs * vbd);
            rhs[d.gate()] -= t * ceqqg;
            rhs[d.bulk()] -= ceqbs + ceqbd + t * ceqqb;
            rhs[d.drain_prime] += ceqbd - cdreq - t * ceqqd;
            // The opposite of the gate, bulk and drain entries together, so the device injects no
            // net current.
            rhs[d.source_prime] += cdreq + ceqbs + t * ceqqg + t * ceqqb + t * ceqqd;

            double** el = d.element;
            const double gdpr = d.drain_conductance, gspr = d.source_conductance;
            // +1 in normal and -1 in inverse mode, the direction in which gm and gmbs drive the
            // channel current. The xnrm and xrev terms put their sum on whichever end acts as
            // source, so each row still adds up to zero.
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
    // Reads only what load stored, with d.mode telling which end acts as source. It must follow a
    // load that computed charges, or the capacitances read here are zero.
    for (ModelHeader* header = models; header; header = header->next) {
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            auto& d = *static_cast<BsimInstance*>(ih);
            auto st = [&](int slot) { return semiconductor::state0(circuit, d.state + slot); };
            const double normal = d.mode >= 0 ? 1.0 : 0.0, rev = 1.0 - normal;
            // These come from the device's temperature update, whereas load forms its overlap
            // values from the frame.
            const double GD = d.gd_overlap_cap, GS = d.gs_overlap_cap, GB = d.gb_overlap_cap;
            const double capbd = st(s_capbd), capbs = st(s_capbs);
            const double cggb = st(s_cggb), cgdb = st(s_cgdb), cgsb = st(s_cgsb);
            const double cbgb = st(s_cbgb), cbdb = st(s_cbdb), cbsb = st(s_cbsb);
            const double cdgb = st(s_cdgb), cddb = st(s_cddb), cdsb = st(s_cdsb);
            // No branch on the mode is needed for the capacitances: load has already stored the
            // drain row for the external drain. The source row again follows from conservation.
            const double xcdgb = cdgb - GD, xcddb = cddb + capbd + GD, xcdsb = cdsb;
            const double xcsgb = -(cggb + cbgb + cdgb + GS);
            const double xcsdb = -(cgdb + cbdb + cddb);
            const double xcssb = capbs + GS - (cgsb + cbsb + cdsb);
            const double xcggb = cggb + GD + GS + GB, xcgdb = cgdb - GD, xcgsb = cgsb - GS;
            const double xcbgb = cbgb - GB, xcbdb = cbdb - capbd, xcbsb = cbsb - capbs;
            double** e = d.element;
            // The element pointer addresses the real part, with the imaginary part right after it.
            // For an AC analysis s_re is 0, so a capacitance reaches only the imaginary part.
            auto cap = [&](MosElement el, double c) {
                e[el][0] += c * s_re;
                e[el][1] += c * s_im;
            };
            cap(e_gg, xcggb);
            // Bulk columns are the negative sum of the gate, drain and source columns: a common
            // shift of all four voltages must cause no current.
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
            // Same role as in load: it turns the direction of gm and gmbs in inverse mode.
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
    // A sinusoidal steady state is s = j omega.
    small_signal(models, circuit, 0.0, circuit->omega);
    return err_none;
}

int pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue* s) {
    // Here s is a general complex frequency, so capacitances reach both parts.
    small_signal(models, circuit, s->real, s->imag);
    return err_none;
}

int truncation(ModelHeader* models, CircuitRecord* circuit, double* step) {
    // Each stored charge may shorten the proposed step through its own truncation error; the
    // source charge depends on these three and needs no check.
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
        const auto& m = *static_cast<const BsimModel*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<BsimInstance*>(ih);
            auto st = [&](int slot) { return semiconductor::state0(circuit, d.state + slot); };
            // Not limited, unlike in load: the test asks how far the raw solution lies from the
            // point of linearisation.
            const double vbs = m.type * (x[d.bulk()] - x[d.source_prime]);
            const double vgs = m.type * (x[d.gate()] - x[d.source_prime]);
            const double vds = m.type * (x[d.drain_prime] - x[d.source_prime]);
            const double vbd = vbs - vds, vgd = vgs - vds;
            const double delvbs = vbs - st(s_vbs), delvbd = vbd - st(s_vbd);
            const double delvgs = vgs - st(s_vgs), delvds = vds - st(s_vds);
            const double delvgd = vgd - (st(s_vgs) - st(s_vds));
            const double cd = st(s_cd);
            // Predicts the drain current from the stored one and the voltage changes. With cd = 1
            // mA, gm = 2 mS and a gate change of 1 mV the prediction moves by 2 uA; at a reltol of
            // 1e-3 the tolerance is about 1 uA, so another iteration is needed.
            const double cdhat =
                d.mode >= 0 ? cd - st(s_gbd) * delvbd + st(s_gmbs) * delvbs + st(s_gm) * delvgs +
                                  st(s_gds) * delvds
                            : cd - (st(s_gbd) - st(s_gmbs)) * delvbd - st(s_gm) * delvgd +
                                  st(s_gds) * delvds;
            // The bulk current is the sum of both junction currents, checked apart from the drain
            // because a small junction error would vanish beside a large channel current.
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
                // One failing device is enough to force another iteration, so the scan stops here.
                // It returns err_none because not having converged is a normal state, reported
                // through noncon and not an error.
                circuit->noncon++;
                circuit->trouble_instance = &d;
                return err_none;
            }
        }
    }
    return err_none;
}

} // namespace bsim
