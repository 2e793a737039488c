// The cantilever in motion: its first resonance from an AC sweep of a force source, converging
// on beam theory as the beam is split into more elements, and the transient after a force step
// ringing at that frequency, with the decay the gas film under it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>

#include "mech_bench.h"
#include "ringing.h"

namespace {

// A cantilever of `elements` equal beams from the anchor; returns its tip node.
MechNode cantilever(MechAnalysis& a, const Cantilever& c, int elements,
                    const std::vector<double>& airgap = {}) {
    MechNode previous = a.mech_node("0");
    MechNode tip;
    for (int i = 1; i <= elements; i++) {
        tip = a.mech_node("n" + std::to_string(i));
        InstanceHeader* beam =
            a.beam("_b" + std::to_string(i), previous, tip, c.L / elements, c.w, c.t);
        if (!airgap.empty()) {
            EXPECT_EQ(a.set(beam, "airgap", airgap), 0);
        }
        previous = tip;
    }
    ModelHeader* model = a.model("Beam", "beam");
    a.set_model(model, "young", c.E);
    a.set_model(model, "density", c.rho);
    return tip;
}

std::vector<double> column(const RecordedPlot& plot, int unknown) {
    std::vector<double> values;
    for (const auto& point : plot.points)
        values.push_back(point.at(static_cast<size_t>(unknown - 1)));
    return values;
}

// The frequency at which the real part of the tip's response turns from positive to negative:
// the undamped resonance of the first mode.
double resonance(const RecordedPlot& plot, int unknown) {
    for (size_t i = 1; i < plot.complex_points.size(); i++) {
        const double before = plot.complex_points[i - 1].at(static_cast<size_t>(unknown - 1)).real;
        const double after = plot.complex_points[i].at(static_cast<size_t>(unknown - 1)).real;
        if (before > 0.0 && after <= 0.0)
            return plot.reference[i - 1] +
                   (plot.reference[i] - plot.reference[i - 1]) * before / (before - after);
    }
    ADD_FAILURE() << "no resonance in the sweep";
    return 0.0;
}

TEST(BeamDynamics, FirstResonanceFromAnAcSweepConverges) {
    const Cantilever c;
    const double f1 = c.first_resonance();
    double previous_error = 1.0;
    for (int elements : {1, 2, 4}) {
        SCOPED_TRACE(elements);
        MechAnalysis a;
        const MechNode tip = cantilever(a, c, elements);
        InstanceHeader* force = a.source("Fsource", "_f1", tip, 0.0, 0.0, 0.0);
        ASSERT_EQ(a.set(force, "ac", std::vector<double>{1e-6}), 0);
        JobHeader* ac = a.job("AC", "AC Analysis");
        a.set(ac, "lin", 1);
        a.set(ac, "numsteps", 2001);
        a.set(ac, "start", 0.95 * f1);
        a.set(ac, "stop", 1.05 * f1);
        ASSERT_EQ(a.run(), 0);
        const double f = resonance(a.plot("AC Analysis"), tip.disp[2]);
        const double error = std::fabs(f - f1) / f1;
        EXPECT_LT(error, 0.01);
        EXPECT_LT(error, previous_error);
        previous_error = error;
    }
}

// Well below resonance the AC response is the static compliance, in phase with the force.
TEST(BeamDynamics, LowFrequencyResponseIsTheStaticDeflection) {
    const Cantilever c;
    MechAnalysis a;
    const MechNode tip = cantilever(a, c, 1);
    InstanceHeader* force = a.source("Fsource", "_f1", tip, 0.0, 0.0, 0.0);
    a.set(force, "ac", std::vector<double>{1e-6, 0.0});
    JobHeader* ac = a.job("AC", "AC Analysis");
    a.set(ac, "lin", 1);
    a.set(ac, "numsteps", 1);
    a.set(ac, "start", 10.0);
    a.set(ac, "stop", 10.0);
    ASSERT_EQ(a.run(), 0);
    const ComplexValue z =
        a.plot("AC Analysis").complex_points.at(0).at(static_cast<size_t>(tip.disp[2] - 1));
    expect_relative(z.real, 1e-6 * std::pow(c.L, 3) / (3.0 * c.E * c.Iy()), 1e-4);
    EXPECT_NEAR(z.imag, 0.0, 1e-3 * std::fabs(z.real));
}

Ringing tip_ringing(const RecordedPlot& plot, int unknown, double rest) {
    return ringing(plot.reference, column(plot, unknown), rest);
}

// A force step at the tip of a one-element cantilever; `viscos` 0 switches the gas off.
void step_response(MechAnalysis& a, const Cantilever& c, double force, int periods,
                   const std::vector<double>& airgap, bool gas, MechNode* tip) {
    *tip = cantilever(a, c, 1, airgap);
    if (!gas) a.set_model(a.model("Beam", "beam"), "viscos", 0.0);
    InstanceHeader* source = a.add("Fsource", "_f1", {}, "Fsource");
    a.connect(source, -1, *tip, false);
    a.set(source, "pulse", std::vector<double>{0.0, force, 0.0, 1e-10, 1e-10, 1.0, 2.0});
    const double period = 1.0 / c.first_resonance();
    a.set(a.task, "method", "trap");
    JobHeader* tran = a.job("TRAN", "Transient Analysis");
    a.set(tran, "tstep", period / 200.0);
    a.set(tran, "tstop", periods * period);
    a.set(tran, "tmax", period / 200.0);
}

TEST(BeamDynamics, ForceStepRingsAtTheResonance) {
    const Cantilever c;
    const double force = 1e-9;
    const double rest = force * std::pow(c.L, 3) / (3.0 * c.E * c.Iy());
    MechAnalysis a;
    MechNode tip;
    step_response(a, c, force, 8, {}, false, &tip);
    ASSERT_EQ(a.run(), 0);
    const Ringing r = tip_ringing(a.plot("Transient Analysis"), tip.disp[2], rest);
    ASSERT_GE(r.crossings.size(), 7u);
    expect_relative(1.0 / r.period(), c.first_resonance(), 0.01);
    // Without gas nothing damps it: every swing reaches the static deflection again, give or
    // take the ripple of the higher modes.
    double sum = 0.0;
    for (double height : r.peak_heights) {
        expect_relative(height, rest, 0.05);
        sum += height;
    }
    expect_relative(sum / static_cast<double>(r.peak_heights.size()), rest, 0.02);
}

// With a gas film under the beam (gap h to the -Z surface), the swings decay as
// exp(-c t / (2 m)), c the squeeze film of the strip and the drag of the body.
TEST(BeamDynamics, GasFilmDampsTheRingingAsItsCoefficientSays) {
    const Cantilever c;
    const double force = 1e-9, gap = 2e-6;
    const double rest = force * std::pow(c.L, 3) / (3.0 * c.E * c.Iy());
    MechAnalysis a;
    MechNode tip;
    step_response(a, c, force, 10, {gap, 0.0, 0.0, 0.0}, true, &tip);
    ASSERT_EQ(a.run(), 0);
    const Ringing r = tip_ringing(a.plot("Transient Analysis"), tip.disp[2], rest);
    ASSERT_GE(r.crossings.size(), 8u);
    // The film damps lightly: the swings keep the undamped frequency.
    expect_relative(1.0 / r.period(), c.first_resonance(), 0.01);

    const double mu = 1.85e-5, knudsen = 6.5e-8 / gap;
    const double mu_eff = mu / (1.0 + 9.658 * std::pow(knudsen, 1.159));
    const double squeeze = 0.7 * mu_eff * std::pow(c.w / gap, 3) * c.L;
    const double drag = 16.0 * mu / 3.0 * (c.L + c.w) + 8.0 * mu * c.L;
    const double mass = c.rho * c.w * c.t * c.L;
    const double decay = (squeeze + drag) / (2.0 * mass);

    expect_relative(r.decay_rate(), decay, 0.03);
}

} // namespace
