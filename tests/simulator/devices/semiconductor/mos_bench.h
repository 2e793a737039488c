// Helpers the MOSFET tests share: a transistor held at fixed terminal voltages by sources, the
// derivatives of a DC transfer for the distortion checks, and the check of a transistor's
// stamps against its residual.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "semiconductor_bench.h"

using ModelValues = std::vector<std::pair<const char*, double>>;

inline ModelHeader* mos_model(SemiconductorBench& bench, const char* kind, const ModelValues& values,
                              bool pmos) {
    ModelHeader* model = bench.model(kind);
    if (pmos) bench.set_model(model, "pmos", 1.0);
    for (const auto& [keyword, value] : values)
        EXPECT_EQ(bench.set_model(model, keyword, value), err_none) << keyword;
    return model;
}

// m1 with its drain, gate and bulk at the given voltages against a grounded source.
struct HeldTransistor {
    SemiconductorBench bench;
    InstanceHeader* m = nullptr;
    InstanceHeader* vd = nullptr;
    InstanceHeader* vg = nullptr;
    InstanceHeader* vb = nullptr;

    HeldTransistor(const char* kind, const ModelValues& values, bool pmos, double vds, double vgs,
                   double vbs, double w = 10e-6, double l = 2e-6) {
        mos_model(bench, kind, values, pmos);
        m = bench.add(kind, "m1", {"d", "g", "0", "b"});
        bench.set(m, "w", w);
        bench.set(m, "l", l);
        vd = bench.add("Vsource", "vd", {"d", "0"});
        vg = bench.add("Vsource", "vg", {"g", "0"});
        vb = bench.add("Vsource", "vb", {"b", "0"});
        bench.set(vd, "dc", vds);
        bench.set(vg, "dc", vgs);
        bench.set(vb, "dc", vbs);
    }
    int solve() {
        if (int error = bench.setup()) return error;
        return bench.operating_point();
    }
};

struct TransferDerivatives {
    double second, third;
};

// The second and third derivatives of the current of `observed` (a voltage source) with respect
// to the dc value of `driven`, from operating points solved to tight tolerances.
inline TransferDerivatives transfer_derivatives(SemiconductorBench& bench, InstanceHeader* driven,
                                                const char* observed, double v0, double h2 = 2e-4,
                                                double h3 = 1e-3) {
    CircuitRecord* circuit = bench.circuit;
    circuit->reltol = 1e-12;
    circuit->abstol = 1e-20;
    circuit->volt_tol = 1e-15;
    auto current = [&](double v) {
        bench.set(driven, "dc", v);
        EXPECT_EQ(bench.operating_point(), err_none);
        return bench.solution(bench.unknown(std::string(observed) + "#branch"));
    };
    const double i0 = current(v0);
    const double second = (current(v0 + h2) - 2 * i0 + current(v0 - h2)) / (h2 * h2);
    const double third = (current(v0 + 2 * h3) - 2 * current(v0 + h3) + 2 * current(v0 - h3) -
                          current(v0 - 2 * h3)) /
                         (2 * h3 * h3 * h3);
    bench.set(driven, "dc", v0);
    return {second, third};
}

struct Harmonics {
    ComplexValue second{}, third{};
    double expected2 = 0.0, expected3 = 0.0; // from the DC transfer: a^2 / 4 I2 and a^3 / 24 I3
};

// A one-point distortion analysis at 1 kHz of `t` driven on the gate with amplitude `a`: the
// real parts of the drain current's 2nd and 3rd harmonics match the DC transfer's second and
// third derivatives (I2, I3) at the gate voltage `vgs`, within 1e-4 and `third_tolerance`
// relative. The harmonics and the predictions, for further checks; zeros when the run fails.
inline Harmonics expect_harmonics_follow_transfer(HeldTransistor& t, double a, double vgs,
                                                  double third_tolerance = 3e-3) {
    t.bench.set(t.vg, "distof1", std::vector<double>{a, 0.0});
    JobHeader* job = t.bench.job("DISTO", "Distortion Analysis");
    t.bench.set(job, "lin", 1);
    t.bench.set(job, "numsteps", 1);
    t.bench.set(job, "start", 1e3);
    t.bench.set(job, "stop", 1e3);
    Harmonics h;
    const int result = t.bench.run();
    EXPECT_EQ(result, err_none);
    if (result != err_none) return h;
    h.second = complex_column(t.bench.plot("DISTORTION - 2nd harmonic"), "vd#branch").at(0);
    h.third = complex_column(t.bench.plot("DISTORTION - 3rd harmonic"), "vd#branch").at(0);
    const TransferDerivatives d = transfer_derivatives(t.bench, t.vg, "vd", vgs);
    h.expected2 = d.second * a * a / 4.0;
    h.expected3 = d.third * a * a * a / 24.0;
    EXPECT_NEAR(h.second.real, h.expected2, 1e-4 * std::fabs(h.expected2));
    EXPECT_NEAR(h.third.real, h.expected3, third_tolerance * std::fabs(h.expected3));
    return h;
}

// Loads at `solution` until the iterate's state holds the solution itself: the gate and
// drain-source limiting of the MOS loads do not count as unconverged, so settling alone can
// stop at a limited voltage.
inline bool settle_fully(SemiconductorBench& bench, const std::vector<double>& solution,
                         int mode) {
    if (!bench.settle(solution, mode)) return false;
    for (int i = 0; i < 60; i++)
        if (bench.load(solution, mode) != err_none) return false;
    return bench.circuit->noncon == 0;
}

// A stamp check's bias, in the n-channel sense (turned for a p-channel device); the internal
// drain and source sit 2 mV and 1 mV inside the terminals.
struct MosStampCase {
    const char* name;
    ModelValues model;
    double vd, vg, vs, vb;
    int mode;
};

// How a kind's transistor is built for the stamp checks.
struct MosStampDevice {
    const char* kind;
    const char* internal;          // prefix of the internal node names, "m1#" or "m1#internal#"
    int history_slots = 17;        // state entries given a past of their own
    bool junction_areas = false;   // ad, as, pd and ps given
    bool threshold_turned = true;  // the first model value changes sign for a p-channel device
    int circuit_flags = 0;         // flags2 bits set after the setup
};

// The n- and p-channel transistor of the case, its loads settled at the bias after a Gear step
// with a nonzero past: the stamps match the finite differences of the residual.
inline void expect_mos_stamps_match(const MosStampDevice& device, const MosStampCase& c) {
    for (bool pmos : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (pmos ? ", pmos" : ", nmos"));
        const double type = pmos ? -1.0 : 1.0;
        SemiconductorBench bench;
        ModelValues values = c.model;
        if (device.threshold_turned) values[0].second *= type;
        mos_model(bench, device.kind, values, pmos);
        InstanceHeader* m = bench.add(device.kind, "m1", {"d", "g", "s", "b"});
        bench.set(m, "w", 20e-6);
        bench.set(m, "l", 2e-6);
        if (device.junction_areas) {
            bench.set(m, "ad", 4e-11);
            bench.set(m, "as", 5e-11);
            bench.set(m, "pd", 2e-5);
            bench.set(m, "ps", 3e-5);
        }
        ASSERT_EQ(bench.setup(), err_none);
        bench.circuit->flags2 |= device.circuit_flags;
        bench.gear2(1e-9);
        for (int slot = 0; slot < device.history_slots; slot++) {
            bench.circuit->states[1][static_cast<size_t>(slot)] = 1e-14 * (slot + 1);
            bench.circuit->states[2][static_cast<size_t>(slot)] = 0.6e-14 * (slot + 1);
        }
        std::vector<double> x = bench.zero_solution();
        auto put = [&](const std::string& node, double v) {
            x[static_cast<size_t>(bench.unknown(node))] = type * v;
        };
        const std::string internal = device.internal;
        put("d", c.vd + 0.002);
        put(internal + "drain", c.vd);
        put("g", c.vg);
        put("s", c.vs - 0.001);
        put(internal + "source", c.vs);
        put("b", c.vb);
        ASSERT_TRUE(settle_fully(bench, x, c.mode));
        bench.expect_stamps_match_residual(x, c.mode, 1e-5);
    }
}
