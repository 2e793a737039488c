// Helpers the MOSFET tests share: a transistor held at fixed terminal voltages by sources, and
// the derivatives of a DC transfer for the distortion checks.
#pragma once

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
