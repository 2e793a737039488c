/*
 * Provides the setup, load and readout of a FET with two gate junctions and optional series
 * resistances, along with small helpers for nodes, matrix elements, messages and bounded reads.
 * fet_setup_instance settles the internal nodes and reserves the matrix elements that fet_load and
 * fet_small_signal later add to. fet_load picks the junction voltages, linearises the device
 * there, keeps the result in the state vector and stamps it. The small-signal, truncation, current
 * and power routines work from those state slots, so a load has to come first.
 */
#include "simulator/devices/semiconductor/semiconductor_support.h"

#include <algorithm>
#include <cstdio>

#include "simulator/core/analyses/disto.h"
#include "simulator/core/analyses/noise.h"
#include "simulator/core/integration.h"
#include "simulator/devices/semiconductor/limiting.h"

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace semiconductor {

int matrix_element(SparseMatrix* matrix, int row, int col, double*& element) {
    element = sparse_element_address(matrix, row, col);
    return element ? err_none : err_no_memory;
}

// Without a resistance the internal node is simply the external one, so both names lead to the
// same row and column.
int prime_node(CircuitRecord* circuit, Uid instance, const char* suffix, int external,
               bool resistive, int& prime) {
    if (!resistive) {
        prime = external;
        return err_none;
    }
    // A node made by an earlier setup is kept. Zero means none yet, and a value equal to the
    // external node dates from a setup without resistance, so both lead to a new node.
    if (prime != 0 && prime != external) return err_none;
    NodeRecord* node = nullptr;
    if (int error = internal_node_create(circuit, &node, instance, suffix)) return error;
    if (!node) return err_internal;
    prime = node->number;
    return err_none;
}

// Does nothing when no front end or no handler is installed.
void report(int severity, const char* message, Uid name) {
    if (sim_front_end && sim_front_end->error_report)
        sim_front_end->error_report(severity, message, name);
}

namespace {

// The %s stays in the text, and the device name travels separately as the report's third argument.
void absent_note(const ModelHeader* models, const char* analysis) {
    const DeviceTable* device = models ? device_array[models->type] : nullptr;
    const std::string text = std::string("%s: no ") + analysis +
                             " model; its instances are left out of the " + analysis +
                             " analysis";
    report(severity_warning, text.c_str(), device ? device->name : "");
}

} // namespace

// Warns in the setup pass alone, so the passes for the single products stay silent; the analysis
// goes on without these instances.
int distortion_absent(int mode, ModelHeader* models, CircuitRecord*) {
    if (mode == disto_setup) absent_note(models, "distortion");
    return err_none;
}

// Warns only when the density run opens, not at each frequency or for the integrated run.
int noise_absent(int mode, int operation, ModelHeader* models, CircuitRecord*, void*, double*) {
    if (mode == noise_density && operation == noise_open) absent_note(models, "noise");
    return err_none;
}

// Records the message and hands the code back, so a caller can do both in its return statement.
int ac_unavailable(int code, const char* text, const char* routine) {
    error_text = text;
    error_routine = routine;
    return code;
}

// An index outside the vector, or a vector not yet allocated, reads as zero.
double state0(const CircuitRecord* circuit, int index) {
    const std::vector<double>& states = circuit->states[0];
    return index >= 0 && static_cast<size_t>(index) < states.size()
               ? states[static_cast<size_t>(index)]
               : 0.0;
}

// Node 0 is ground and reads as zero, as does a number beyond the solution vector.
double solution_at(const CircuitRecord* circuit, int number) {
    return number > 0 && static_cast<size_t>(number) < circuit->rhs_old.size()
               ? circuit->rhs_old[static_cast<size_t>(number)]
               : 0.0;
}

int unsetup_none(ModelHeader*, CircuitRecord*) {
    return err_none;
}

int fet_setup_instance(SparseMatrix* matrix, CircuitRecord* circuit, Uid name,
                       bool source_resistive, bool drain_resistive, FetNodes& n, FetElements& e) {
    // Both internal nodes must be settled before the table below is built, since it copies their
    // numbers.
    if (int error = prime_node(circuit, name, "source", n.s, source_resistive, n.sp)) return error;
    if (int error = prime_node(circuit, name, "drain", n.d, drain_resistive, n.dp)) return error;
    const struct {
        int row, col;
        double** element;
    } reserved[] = {
        {n.d, n.dp, &e.d_dp}, {n.g, n.dp, &e.g_dp},   {n.g, n.sp, &e.g_sp},   {n.s, n.sp, &e.s_sp},
        {n.dp, n.d, &e.dp_d}, {n.dp, n.g, &e.dp_g},   {n.dp, n.sp, &e.dp_sp}, {n.sp, n.g, &e.sp_g},
        {n.sp, n.s, &e.sp_s}, {n.sp, n.dp, &e.sp_dp}, {n.d, n.d, &e.d_d},     {n.g, n.g, &e.g_g},
        {n.s, n.s, &e.s_s},   {n.dp, n.dp, &e.dp_dp}, {n.sp, n.sp, &e.sp_sp},
    };
    // Where a resistance is absent, several entries name the same matrix position; the stamps add
    // rather than assign, so their shares accumulate.
    for (const auto& r : reserved)
        if (int error = matrix_element(matrix, r.row, r.col, *r.element)) return error;
    return err_none;
}

namespace {

struct Junction {
    double current, conductance;
};

// A gate junction: exponential above -5 vt, a straight line through the origin below.
Junction gate_junction(double v, double csat, double vt, double gmin) {
    // At v = 0 this gives zero current and a conductance of csat / vt + gmin.
    if (v > -5.0 * vt) {
        const double e = std::exp(v / vt);
        return {csat * (e - 1.0) + gmin * v, csat * e / vt + gmin};
    }
    // Here v is negative, so the division is defined and g * v comes to gmin * v - csat. With csat
    // = 1e-14, v = -1 and gmin = 0 the current is -1e-14.
    const double g = gmin - csat / v;
    return {g * v, g};
}

} // namespace

int fet_load(CircuitRecord* circuit, const FetFrame& f, bool charged,
             const std::function<FetChannel(double, double, double)>& channel,
             const std::function<FetCaps(double, double)>& charges) {
    const int mode = circuit->mode;
    // Voltages are multiplied by type on the way in and equivalent currents on the way out, so the
    // equations between see one polarity. With type -1 a gate-source voltage of -2 is handled as
    // 2.
    const double type = f.type;
    double* st = circuit->states[0].data() + f.instance->state;
    // The past states, made by the analyses that step through points and read only there.
    double* st1 =
        circuit->states[1].empty() ? nullptr : circuit->states[1].data() + f.instance->state;
    const double* x = circuit->rhs_old.data();
    const FetNodes& n = f.nodes;

    // Stays 1 in the branches that take voltages from a guess or a stored state, so such a pass
    // counts as not converged unless exempted below.
    int icheck = 1;
    double vgs, vgd, cghat = 0.0, cdhat = 0.0;
    double cg, cd, cgd, gm, gds, ggs, ggd;
    bool bypassed = false;
    if (mode & init_small_signal) {
        vgs = st[fet_vgs];
        vgd = st[fet_vgd];
    } else if (mode & init_tran) {
        // The first transient point starts from the past state, which must be allocated by then.
        vgs = st1[fet_vgs];
        vgd = st1[fet_vgd];
    } else if ((mode & init_junction) && (mode & mode_tranop) && (mode & mode_uic)) {
        // Initial conditions give gate-source and drain-source; icvgs = -1 and icvds = 5 with type
        // 1 make vgd = -6.
        const double vds = type * f.icvds;
        vgs = type * f.icvgs;
        vgd = vgs - vds;
    } else if ((mode & init_junction) && !f.off) {
        vgs = vgd = -1.0;
    } else if ((mode & init_junction) || ((mode & init_fix) && f.off)) {
        vgs = vgd = 0.0;
    } else {
        vgs = type * (x[n.g] - x[n.sp]);
        vgd = type * (x[n.g] - x[n.dp]);
        const double delvgs = vgs - st[fet_vgs];
        const double delvgd = vgd - st[fet_vgd];
        const double delvds = delvgs - delvgd;
        // Predicts the currents at the new voltages from the last linearisation. The bypass test
        // and the convergence test both compare against these predictions.
        cghat = st[fet_cg] + st[fet_ggd] * delvgd + st[fet_ggs] * delvgs;
        cdhat = st[fet_cd] + st[fet_gm] * delvgs + st[fet_gds] * delvds - st[fet_ggd] * delvgd;
        const double reltol = circuit->reltol;
        if (circuit->bypass && !(mode & init_predict) &&
            within(delvgs, vgs, st[fet_vgs], reltol, circuit->volt_tol) &&
            within(delvgd, vgd, st[fet_vgd], reltol, circuit->volt_tol) &&
            within(cghat - st[fet_cg], cghat, st[fet_cg], reltol, circuit->abstol) &&
            within(cdhat - st[fet_cd], cdhat, st[fet_cd], reltol, circuit->abstol)) {
            // Nothing moved: the last linearisation stands.
            vgs = st[fet_vgs];
            // The voltages go back to their stored values because the stored currents and
            // conductances belong to those, and the equivalent currents below combine them.
            vgd = st[fet_vgd];
            cg = st[fet_cg];
            cd = st[fet_cd];
            cgd = st[fet_cgd];
            gm = st[fet_gm];
            gds = st[fet_gds];
            ggs = st[fet_ggs];
            ggd = st[fet_ggd];
            // Skips evaluation, the convergence test and the state update, but the stamps are
            // still added.
            bypassed = true;
        } else {
            vgs = limit_junction_voltage(vgs, st[fet_vgs], f.vt, f.vcrit, &icheck);
            // The second junction has its own flag so that its result cannot clear a limit
            // reported for the first.
            int ichk1 = 1;
            vgd = limit_junction_voltage(vgd, st[fet_vgd], f.vt, f.vcrit, &ichk1);
            if (ichk1 == 1) icheck = 1;
            vgs = limit_fet_gate(vgs, st[fet_vgs], f.vto);
            vgd = limit_fet_gate(vgd, st[fet_vgd], f.vto);
        }
    }
    // Taken after limiting, so the three voltages stay consistent.
    const double vds = vgs - vgd;

    if (!bypassed) {
        const double gmin = circuit->gmin;
        const Junction gs = gate_junction(vgs, f.csat, f.vt, gmin);
        const Junction gd = gate_junction(vgd, f.csat, f.vt, gmin);
        ggs = gs.conductance;
        ggd = gd.conductance;
        cgd = gd.current;
        cg = gs.current + cgd;
        const FetChannel c = channel(vgs, vgd, vds);
        gm = c.gm;
        gds = c.gds;
        // The drain current is the channel current less the gate-drain junction current: 1e-3 and
        // 1e-6 leave 9.99e-4.
        cd = c.cdrain - cgd;

        // While initial conditions are held at the operating point, charges are evaluated but not
        // integrated, so no charge current enters.
        const bool hold = (mode & mode_tranop) && (mode & mode_uic);
        if (charged) {
            const FetCaps caps = charges(vgs, vgd);
            if (!hold) {
                // For small-signal work the two charge slots take capacitances instead, which is
                // how fet_small_signal reads them. The return comes before the stamps and the
                // final state update.
                if (mode & init_small_signal) {
                    st[fet_qgs] = caps.capgs;
                    st[fet_qgd] = caps.capgd;
                    return err_none;
                }
                // Past charges are set equal to the present ones so that the first step sees no
                // change of charge.
                if (mode & init_tran) {
                    st1[fet_qgs] = st[fet_qgs];
                    st1[fet_qgd] = st[fet_qgd];
                }
                const int first = f.instance->state;
                double geq = 0.0, ceq = 0.0;
                // Only geq is used from here: the full charge current is added to cg, and the
                // equivalent source is worked out at the end from total current and conductance.
                if (int error = integrate_state(circuit, &geq, &ceq, caps.capgs, first + fet_qgs))
                    return error;
                ggs += geq;
                cg += st[fet_cqgs];
                if (int error = integrate_state(circuit, &geq, &ceq, caps.capgd, first + fet_qgd))
                    return error;
                ggd += geq;
                cg += st[fet_cqgd];
                // The charge current runs from gate to drain, so it adds to the gate current and
                // subtracts from the drain current.
                cd -= st[fet_cqgd];
                cgd += st[fet_cqgd];
                if (mode & init_tran) {
                    st1[fet_cqgs] = st[fet_cqgs];
                    st1[fet_cqgd] = st[fet_cqgd];
                }
            }
        }

        // An instance held off while the junctions are fixed has nothing to converge; counting
        // it would keep the iteration from ever leaving that phase.
        if (!((mode & init_fix) && ((mode & mode_uic) || f.off))) {
            const double reltol = circuit->reltol, abstol = circuit->abstol;
            // With reltol = 1e-3 and abstol = 1e-12, a drain current of 1e-3 may miss its
            // prediction by about 1e-6. One instance over its limit is enough to ask for another
            // iteration.
            if (icheck == 1 ||
                std::fabs(cghat - cg) >=
                    reltol * std::max(std::fabs(cghat), std::fabs(cg)) + abstol ||
                std::fabs(cdhat - cd) >
                    reltol * std::max(std::fabs(cdhat), std::fabs(cd)) + abstol) {
                circuit->noncon++;
                circuit->trouble_instance = f.instance;
            }
        }
        // The next iteration limits, predicts and bypasses from these values.
        st[fet_vgs] = vgs;
        st[fet_vgd] = vgd;
        st[fet_cg] = cg;
        st[fet_cd] = cd;
        st[fet_cgd] = cgd;
        st[fet_gm] = gm;
        st[fet_gds] = gds;
        st[fet_ggs] = ggs;
        st[fet_ggd] = ggd;
    }

    // Each equivalent source is the current left once conductance times voltage is removed: cgd =
    // 2e-3, ggd = 1e-2 and vgd = 0.1 leave 1e-3.
    const double ceqgd = type * (cgd - ggd * vgd);
    const double ceqgs = type * ((cg - cgd) - ggs * vgs);
    // Adding cgd back to cd recovers the channel current.
    const double cdreq = type * ((cd + cgd) - gds * vds - gm * vgs);
    double* rhs = circuit->rhs.data();
    // The three additions sum to zero, since what leaves one node enters another. The matrix rows
    // below likewise sum to zero, a useful check when a term changes.
    rhs[n.g] += -ceqgs - ceqgd;
    rhs[n.dp] += ceqgd - cdreq;
    rhs[n.sp] += ceqgs + cdreq;
    FetElements& e = *f.elements;
    *e.d_d += f.gdpr;
    *e.g_g += ggs + ggd;
    *e.s_s += f.gspr;
    *e.dp_dp += gds + f.gdpr + ggd;
    *e.sp_sp += f.gspr + ggs + gm + gds;
    *e.d_dp -= f.gdpr;
    *e.dp_d -= f.gdpr;
    *e.s_sp -= f.gspr;
    *e.dp_g += gm - ggd;
    *e.dp_sp += -gds - gm;
    *e.sp_g += -ggs - gm;
    *e.sp_s -= f.gspr;
    *e.sp_dp -= gds;
    *e.g_dp -= ggd;
    *e.g_sp -= ggs;
    return err_none;
}

// Needs a preceding load in small-signal mode, which leaves the capacitances in the charge slots.
// Polarity does not appear because it cancels in a conductance.
void fet_small_signal(const FetFrame& f, const double* st, double s_re, double s_im) {
    FetElements& e = *f.elements;
    const double gm = st[fet_gm], gds = st[fet_gds], ggs = st[fet_ggs], ggd = st[fet_ggd];
    const double cgs = st[fet_qgs], cgd = st[fet_qgd];
    e.d_d[0] += f.gdpr;
    e.g_g[0] += ggs + ggd;
    e.s_s[0] += f.gspr;
    e.dp_dp[0] += gds + f.gdpr + ggd;
    e.sp_sp[0] += f.gspr + ggs + gm + gds;
    e.d_dp[0] -= f.gdpr;
    e.dp_d[0] -= f.gdpr;
    e.s_sp[0] -= f.gspr;
    e.dp_g[0] += gm - ggd;
    e.dp_sp[0] += -gds - gm;
    e.sp_g[0] += -ggs - gm;
    e.sp_s[0] -= f.gspr;
    e.sp_dp[0] -= gds;
    e.g_dp[0] -= ggd;
    e.g_sp[0] -= ggs;
    const struct {
        double* element;
        double cap;
    } caps[] = {
        {e.g_g, cgs + cgd}, {e.dp_dp, cgd}, {e.sp_sp, cgs}, {e.g_dp, -cgd},
        {e.g_sp, -cgs},     {e.dp_g, -cgd}, {e.sp_g, -cgs},
    };
    // Each element is a real and imaginary pair. With s_re = 0 and s_im = omega a capacitance adds
    // only omega * C to the imaginary part.
    for (const auto& c : caps) {
        c.element[0] += c.cap * s_re;
        c.element[1] += c.cap * s_im;
    }
}

// The same step variable goes through both gate charges of every instance, so a limit found for
// one carries on to the next.
int fet_truncation(ModelHeader* models, CircuitRecord* circuit, double* step) {
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
            lte_timestep(circuit, ih->state + fet_qgs, step);
            lte_timestep(circuit, ih->state + fet_qgd, step);
        }
    return err_none;
}

// The three terminal currents sum to zero: cd = 1e-3 and cg = 1e-6 give -1.001e-3.
double fet_source_current(const CircuitRecord* circuit, int state) {
    return -state0(circuit, state + fet_cd) - state0(circuit, state + fet_cg);
}

// Sums terminal current times external node voltage, so the loss in the series resistances is
// included. With cd = 1e-3, cg = 0, drain at 5 and source at 0 the result is 5e-3.
double fet_power(const CircuitRecord* circuit, int state, const FetNodes& n) {
    const double cd = state0(circuit, state + fet_cd), cg = state0(circuit, state + fet_cg);
    return cd * solution_at(circuit, n.d) + cg * solution_at(circuit, n.g) -
           (cd + cg) * solution_at(circuit, n.s);
}

} // namespace semiconductor
