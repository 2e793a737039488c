// The junction diode: its I-V law with series resistance, reverse and breakdown regions,
// junction capacitance in AC and transient, temperature, limiting, stamps and parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "semiconductor_bench.h"
#include "simulator/core/passes.h"

namespace {

constexpr double room = 300.15; // K, the circuit's default temperature

// Defaults describe an ideal junction. An rs of zero means that the parameter is not passed to the
// model at all.
struct ModelValues {
    double is = 1e-14, n = 1.0, rs = 0.0;
};

void set_model(SemiconductorBench& bench, const ModelValues& values) {
    ModelHeader* model = bench.model("Diode");
    bench.set_model(model, "is", values.is);
    bench.set_model(model, "n", values.n);
    // Left unset at zero, so the device keeps the anode as its junction node. The unknown count of
    // 1 expected below for the ideal case depends on this.
    if (values.rs) bench.set_model(model, "rs", values.rs);
}

// The name is mapped to its unknown number, which indexes the solved vector, so the result means
// something only after a solve. Internal nodes such as "d1#internal" are looked up in the same
// way.
double voltage(SemiconductorBench& bench, const char* node) {
    return bench.solution(bench.unknown(node));
}

TEST(Diode, ForwardVoltageFollowsTheExponentialLawWithSeriesResistance) {
    struct Case {
        const char* name;
        double current;
        ModelValues model;
    } cases[] = {
        {"ideal", 1e-3, {1e-14, 1.0, 0.0}},
        {"emission 1.5 and 10 ohm", 1e-3, {1e-14, 1.5, 10.0}},
        {"small current, emission 2", 1e-6, {1e-12, 2.0, 100.0}},
        {"large current", 0.1, {1e-16, 1.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SemiconductorBench bench;
        set_model(bench, c.model);
        bench.add("Diode", "d1", {"a", "0"});
        // The source runs from ground to "a", so a positive value pushes current into the anode
        // and biases the diode forward. The reverse tests swap the two nodes instead of negating
        // the value.
        bench.set(bench.add("Isource", "i1", {"0", "a"}), "dc", c.current);
        ASSERT_EQ(bench.setup(), err_none);
        ASSERT_EQ(bench.operating_point(), err_none);
        // This is the law I = is (exp(v / (n vt)) - 1) solved for v. With vt about 0.02586 V, the
        // ideal case gives 0.02586 * ln(1e11 + 1) = 0.655 V. Emission 1.5 gives 0.983 V across the
        // junction, and 10 ohm at 1 mA adds another 10 mV at the terminal.
        const double junction =
            c.model.n * thermal_voltage(room) * std::log(c.current / c.model.is + 1.0);
        // Newton stops within the current tolerance: reltol of the current, vte reltol in volts.
        EXPECT_NEAR(voltage(bench, "a"), junction + c.current * c.model.rs, 5e-5);
        if (c.model.rs) {
            // The internal node sits between rs and the junction, so its voltage must not contain
            // the resistive drop that the terminal voltage above includes.
            EXPECT_NEAR(voltage(bench, "d1#internal"), junction, 5e-5);
        } else {
            // A current source adds no branch unknown, which leaves node "a" as the single one.
            EXPECT_EQ(bench.unknowns(), 1) << "no internal node without rs";
        }
    }
}

TEST(Diode, ReverseCurrentSaturatesWithTheCubicTail) {
    SemiconductorBench bench;
    set_model(bench, {});
    InstanceHeader* d = bench.add("Diode", "d1", {"a", "0"});
    bench.set(bench.add("Vsource", "v1", {"a", "0"}), "dc", -0.2);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    const double vd = -0.2;
    // The reverse current follows -is (1 + a) with a = (3 vt / (v e))^3, which is negative for
    // negative v. At v = -3 vt it equals -exp(-3), so the tail meets the exponential law there. At
    // -0.2 V a is about -0.0029, and the junction current is 0.997 of is.
    const double a = std::pow(3.0 * thermal_voltage(room) / (vd * std::exp(1.0)), 3.0);
    EXPECT_NEAR(bench.ask_real(d, "vd"), vd, 1e-12);
    // The 1e-12 term is a conductance in parallel with the junction. At -0.2 V it carries 2e-13 A,
    // about twenty times the saturation current, so leaving it out of the expected value would
    // swamp the tail being tested.
    EXPECT_NEAR(bench.ask_real(d, "id"), -1e-14 * (1.0 + a) + 1e-12 * vd, 1e-24);
    // The slope of -is a in v is 3 is a / v, since a goes with the inverse cube of v. Both a and
    // vd are negative here, so the tail adds a small positive conductance, about 4.4e-16 S.
    EXPECT_NEAR(bench.ask_real(d, "gd"), 3.0 * 1e-14 * a / vd + 1e-12, 1e-24);
}

TEST(Diode, BreakdownHoldsTheReverseVoltageNearBv) {
    SemiconductorBench bench;
    ModelHeader* model = bench.model("Diode");
    bench.set_model(model, "bv", 6.2);
    bench.set_model(model, "ibv", 1e-3);
    InstanceHeader* d = bench.add("Diode", "d1", {"a", "0"});
    // The source draws its current out of "a", which drives the diode in reverse until breakdown
    // carries the full 1 mA. At a current equal to ibv the voltage should be -bv.
    InstanceHeader* source = bench.add("Isource", "i1", {"a", "0"});
    bench.set(source, "dc", 1e-3);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    EXPECT_NEAR(voltage(bench, "a"), -6.2, 1e-3);
    // The current converges to reltol although the voltage step allowed is 6 mV.
    EXPECT_NEAR(bench.ask_real(d, "id"), -1e-3, 1.5e-6);
    EXPECT_TRUE(bench.front_end.reports.empty());

    // Ten times the current costs one decade of the exponential.
    const double at_ibv = voltage(bench, "a");
    // The same circuit is solved again without a new setup, so both points share one set of
    // temperature-adjusted breakdown values and their difference depends on the exponential alone.
    bench.set(source, "dc", 1e-2);
    ASSERT_EQ(bench.operating_point(), err_none);
    // Ten times the current moves the voltage by vt ln 10, about 59.6 mV. Comparing with the first
    // solution instead of bv keeps the tolerance at 1e-5 V.
    EXPECT_NEAR(voltage(bench, "a"), at_ibv - thermal_voltage(room) * std::log(10.0), 1e-5);
}

TEST(Diode, BreakdownCurrentBelowTheSaturationLineIsRaised) {
    SemiconductorBench bench;
    ModelHeader* model = bench.model("Diode");
    bench.set_model(model, "is", 1e-9);
    bench.set_model(model, "bv", 50.0);
    bench.set_model(model, "ibv", 1e-9);
    InstanceHeader* d = bench.add("Diode", "d1", {"a", "0"});
    bench.set(bench.add("Vsource", "v1", {"a", "0"}), "dc", -51.0);
    ASSERT_EQ(bench.setup(), err_none);
    // One condition produces two reports, because the message is sent in two parts.
    ASSERT_EQ(bench.front_end.reports.size(), 2u);
    EXPECT_EQ(bench.front_end.reports[0].severity, severity_warning);
    char expected[120];
    // The doubled percent sign leaves a literal "%s" in the expected text, as the recorded message
    // still holds its unfilled name placeholder. The raised current is is * bv / vt = 1e-9 * 50 /
    // 0.02586, about 1.93e-6 A, far above the 1e-9 A given as ibv.
    std::snprintf(expected, sizeof expected,
                  "%%s: breakdown current increased to %g to resolve incompatability",
                  1e-9 * 50.0 / thermal_voltage(room));
    EXPECT_EQ(bench.front_end.reports[0].message, expected);
    EXPECT_EQ(bench.front_end.reports[1].message, "with specified saturation current");
    // The breakdown voltage itself is kept: one volt beyond it the exponential has grown by
    // exp(1 / vt).
    ASSERT_EQ(bench.operating_point(), err_none);
    // The growth factor exp(1 / vt) is about 6e16, so the current reaches tens of millions of
    // amperes. Dividing by the expected value turns the tolerance into a relative one.
    EXPECT_NEAR(bench.ask_real(d, "id") / (-1e-9 * std::exp(1.0 / thermal_voltage(room))), 1.0,
                1e-6);
}

TEST(Diode, TemperatureScalesTheSaturationCurrent) {
    const double current = 1e-3;
    // At 27 degrees the device sits at the nominal temperature and the scaling factor is exactly
    // 1. The other two points test the law on either side of it.
    for (double celsius : {-40.0, 27.0, 127.0}) {
        SCOPED_TRACE(celsius);
        SemiconductorBench bench;
        ModelHeader* model = bench.model("Diode");
        bench.set_model(model, "n", 1.2);
        bench.set_model(model, "xti", 2.0);
        bench.set_model(model, "eg", 1.2);
        InstanceHeader* d = bench.add("Diode", "d1", {"a", "0"});
        // The temperature is set on the instance in degrees Celsius, while the circuit keeps its
        // default. The ask at the end of the loop must return Celsius too.
        bench.set(d, "temp", celsius);
        bench.set(bench.add("Isource", "i1", {"0", "a"}), "dc", current);
        ASSERT_EQ(bench.setup(), err_none);
        ASSERT_EQ(bench.operating_point(), err_none);
        const double t = celsius + 273.15;
        const double vte = 1.2 * thermal_voltage(t);
        // The exponent adds the band-gap term and the xti power of the temperature ratio, both
        // divided by the emission coefficient 1.2. At 127 degrees they come to about 9.66 and
        // 0.48, which raises is from 1e-14 to about 2.5e-10 A. Note that vte already contains n,
        // so it must not be divided in again.
        const double is =
            1e-14 * std::exp((t / room - 1.0) * 1.2 / vte + (2.0 / 1.2) * std::log(t / room));
        EXPECT_NEAR(voltage(bench, "a"), vte * std::log(current / is + 1.0), 1e-6);
        EXPECT_NEAR(bench.ask_real(d, "temp"), celsius, 1e-9);
    }
}

// Depletion capacitance of the diode law: the power law below fc vj, its tangent line above.
double depletion_capacitance(double cjo, double vj, double m, double fc, double v) {
    if (v < fc * vj) return cjo * std::pow(1.0 - v / vj, -m);
    // At v = fc vj the bracket reduces to 1 - fc, so both branches give cjo / (1 - fc)^m and the
    // capacitance has no step. With the values of the test below, 0.55 V lies above the 0.4 V
    // break point and gives 2e-12 * 2.639 * 0.575, about 3.03 pF.
    return cjo / std::pow(1.0 - fc, 1.0 + m) * (1.0 - fc * (1.0 + m) + m * v / vj);
}

TEST(Diode, SmallSignalCapacitanceFollowsBias) {
    const double cjo = 2e-12, vj = 0.8, m = 0.4, tt = 1e-9, fc = 0.5;
    // The first three biases lie below fc vj = 0.4 V and the last two above it, so both branches
    // of the capacitance are reached.
    for (double bias : {-3.0, 0.0, 0.3, 0.55, 0.65}) {
        SCOPED_TRACE(bias);
        SemiconductorBench bench;
        ModelHeader* model = bench.model("Diode");
        bench.set_model(model, "cjo", cjo);
        bench.set_model(model, "vj", vj);
        bench.set_model(model, "m", m);
        bench.set_model(model, "tt", tt);
        InstanceHeader* d = bench.add("Diode", "d1", {"a", "0"});
        bench.set(bench.add("Vsource", "v1", {"a", "0"}), "dc", bias);
        ASSERT_EQ(bench.setup(), err_none);
        ASSERT_EQ(bench.operating_point(), err_none);
        // Unknowns count from 1 and entry 0 is ground, which stays at zero. The solved point is
        // copied so that the extra load runs at the same bias.
        std::vector<double> x = bench.zero_solution();
        for (int i = 1; i <= bench.unknowns(); i++)
            x[static_cast<size_t>(i)] = bench.solution(i);
        // The small-signal load makes the device store capacitances at this bias. The asks and the
        // AC load below read those stored values, so it has to come first.
        ASSERT_EQ(bench.load(x, mode_dcop | init_small_signal), err_none);

        const double gd = bench.ask_real(d, "gd");
        // The diffusion part tt * gd is added to the depletion part. It dominates at high bias: at
        // 0.65 V gd is about 0.032 S, which gives 32 pF against 3.3 pF of depletion. The model's
        // fc is not set, so its default must equal the 0.5 used here.
        const double expected = tt * gd + depletion_capacitance(cjo, vj, m, fc, bias);
        EXPECT_NEAR(bench.ask_real(d, "cd"), expected, 1e-9 * expected);
        EXPECT_NEAR(bench.ask_real(d, "capcur"), expected, 1e-9 * expected);

        const double omega = 2 * M_PI * 1e6;
        ASSERT_EQ(bench.ac_load(omega), err_none);
        const int a = bench.unknown("a");
        // The voltage source stamps its own branch row and column, so the diagonal entry of "a"
        // holds the diode's gd + j omega C and nothing else.
        EXPECT_NEAR(bench.ac_entry(a, a).imag, omega * expected, 1e-9 * omega * expected);
        EXPECT_NEAR(bench.ac_entry(a, a).real, gd, 1e-9 * gd);
    }
}

TEST(Diode, AcLowPassThroughTheZeroBiasCapacitance) {
    SemiconductorBench bench;
    const double r = 1e3, cjo = 1e-9;
    bench.set_model(bench.model("Diode"), "cjo", cjo);
    InstanceHeader* v = bench.add("Vsource", "v1", {"in", "0"});
    bench.set(v, "dc", 0.0);
    bench.set(v, "ac", std::vector<double>{1.0});
    bench.set(bench.add("Resistor", "r1", {"in", "out"}), "resistance", r);
    bench.add("Diode", "d1", {"out", "0"});
    JobHeader* ac = bench.job("AC", "AC Analysis");
    bench.set(ac, "lin", 1);
    bench.set(ac, "numsteps", 1);
    // A single point is analysed at the corner of r and cjo, about 159 kHz. Magnitude 1 / sqrt(2)
    // and phase -45 degrees there confirm the capacitance without a sweep.
    const double corner = 1.0 / (2 * M_PI * r * cjo);
    bench.set(ac, "start", corner);
    bench.set(ac, "stop", corner);
    ASSERT_EQ(bench.run(), err_none);
    const RecordedPlot& plot = bench.plot("AC Analysis");
    const auto column = std::find(plot.names.begin(), plot.names.end(), "out") - plot.names.begin();
    const ComplexValue out = plot.complex_points.at(0).at(static_cast<size_t>(column));
    // The junction's conductance at 0 V (is / vt) is far below 1 / r.
    EXPECT_NEAR(std::hypot(out.real, out.imag), M_SQRT1_2, 1e-6);
    EXPECT_NEAR(std::atan2(out.imag, out.real), -M_PI / 4, 1e-6);
}

// A constant reverse current charges the junction: the time to reach a voltage is the charge
// moved divided by the current.
TEST(Diode, TransientChargingOfTheDepletionCharge) {
    SemiconductorBench bench;
    const double cjo = 1e-12, vj = 0.7, m = 0.5, current = 1e-6;
    ModelHeader* model = bench.model("Diode");
    bench.set_model(model, "cjo", cjo);
    bench.set_model(model, "vj", vj);
    bench.set_model(model, "m", m);
    bench.add("Diode", "d1", {"a", "0"});
    InstanceHeader* source = bench.add("Isource", "i1", {"a", "0"});
    bench.set(source, "dc", 0.0);
    // The pulse rises to 1 uA in 1 ps and stays there for 1 s, far longer than the 6 us run, so it
    // acts as a current step at time zero.
    bench.set(source, "pulse", std::vector<double>{0.0, current, 0.0, 1e-12, 1e-12, 1.0, 2.0});
    JobHeader* tran = bench.job("TRAN", "Transient Analysis");
    bench.set(tran, "tstep", 1e-7);
    bench.set(tran, "tstop", 6e-6);
    ASSERT_EQ(bench.run(), err_none);
    const RecordedPlot& plot = bench.plot("Transient Analysis");
    const std::vector<double> va = plot.column("a");
    // This is the integral of cjo (1 - v / vj)^-m from 0 to v. The form holds below the break
    // point, which suits the reverse voltages used here.
    auto charge = [&](double v) {
        return vj * cjo * (1.0 - std::pow(1.0 - v / vj, 1.0 - m)) / (1.0 - m);
    };
    for (double target : {-1.0, -4.0}) {
        SCOPED_TRACE(target);
        // With charge(0) = 0, reaching -1 V takes 0.78 pC and so 0.78 us, and -4 V takes 2.23 us.
        // Both times fall well inside the run.
        const double t = (charge(0.0) - charge(target)) / current;
        EXPECT_NEAR(value_at(plot.reference, va, t), target, 0.01 * std::fabs(target));
    }
}

TEST(Diode, HalfWaveRectifier) {
    SemiconductorBench bench;
    const double amplitude = 10.0, frequency = 1e3, r = 1e3;
    InstanceHeader* v = bench.add("Vsource", "v1", {"in", "0"});
    bench.set(v, "dc", 0.0);
    bench.set(v, "sin", std::vector<double>{0.0, amplitude, frequency});
    bench.add("Diode", "d1", {"in", "out"});
    bench.set(bench.add("Resistor", "r1", {"out", "0"}), "resistance", r);
    JobHeader* tran = bench.job("TRAN", "Transient Analysis");
    bench.set(tran, "tstep", 1e-5);
    bench.set(tran, "tstop", 2e-3);
    ASSERT_EQ(bench.run(), err_none);
    const RecordedPlot& plot = bench.plot("Transient Analysis");
    const std::vector<double> in = plot.column("in"), out = plot.column("out");

    // At the crest the diode drops vt ln(I / is + 1) with I the load current.
    double drop = 0.7;
    // The drop appears on both sides of the equation, so it is found by repeated substitution.
    // Each pass shrinks the error by about vt / 9.3 V, so 50 passes are ample. It settles near
    // 0.713 V, which puts the crest at 9.287 V.
    for (int i = 0; i < 50; i++)
        drop = thermal_voltage(room) * std::log((amplitude - drop) / r / 1e-14 + 1.0);
    const double crest = *std::max_element(out.begin(), out.end());
    EXPECT_NEAR(crest, amplitude - drop, 5e-3);
    // A rectifier without a capacitor can deliver no more than the positive part of its input at
    // any time point. In the negative half-wave the reverse leakage through 1 kOhm must stay below
    // 1 uV.
    for (size_t i = 0; i < out.size(); i++) {
        EXPECT_LE(out[i], std::max(in[i], 0.0) + 1e-9) << "at " << plot.reference[i];
        if (in[i] < 0.0) {
            EXPECT_NEAR(out[i], 0.0, 1e-6) << "at " << plot.reference[i];
        }
    }
    // This is the crest of the second period, 1 ms + 0.25 ms, so the result must repeat after a
    // reverse half-wave.
    EXPECT_NEAR(value_at(plot.reference, out, 1.25e-3), amplitude - drop, 5e-3);
}

TEST(Diode, LimitingConvergesAHardDrivenJunction) {
    for (double drive : {5.0, 50.0}) {
        SCOPED_TRACE(drive);
        SemiconductorBench bench;
        bench.add("Diode", "d1", {"a", "0"});
        bench.set(bench.add("Vsource", "v1", {"in", "0"}), "dc", drive);
        bench.set(bench.add("Resistor", "r1", {"in", "a"}), "resistance", 1.0);
        ASSERT_EQ(bench.setup(), err_none);
        ASSERT_EQ(bench.operating_point(), err_none);
        // At 50 V the unlimited exponential, exp(50 / 0.0259), would overflow a double. The bound
        // on iterations also catches limiting that converges but creeps.
        EXPECT_LT(bench.iterations(), 40);
        const double v = voltage(bench, "a");
        // The solved voltage goes into both sides of v = vt ln((drive - v) / is + 1), with 1 ohm
        // making the current equal to drive - v. For 50 V the solution is about 0.934 V.
        EXPECT_NEAR(v, thermal_voltage(room) * std::log((drive - v) / 1e-14 + 1.0), 1e-6);
    }
}

TEST(Diode, JunctionStartValues) {
    struct Case {
        const char* name;
        bool off;
        int mode;
        // Whether the load must raise noncon, which keeps Newton from accepting a junction voltage
        // that was imposed and not solved.
        bool counted;
        double expected; // < -100: the critical voltage
    } cases[] = {
        {"junction start", false, mode_dcop | init_junction, true, -1000},
        {"off at junction start", true, mode_dcop | init_junction, true, 0.0},
        {"off held in fix", true, mode_dcop | init_fix, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SemiconductorBench bench;
        InstanceHeader* d = bench.add("Diode", "d1", {"a", "0"});
        if (c.off) bench.set(d, "off", 1.0);
        ASSERT_EQ(bench.setup(), err_none);
        std::vector<double> x = bench.zero_solution();
        // The solution vector holds a voltage that differs from each expected value, so a load
        // that read it instead of the start value would be noticed.
        x[1] = 0.9;
        ASSERT_EQ(bench.load(x, c.mode), err_none);
        const double vt = thermal_voltage(room);
        // The critical voltage is vt ln(vt / (sqrt(2) is)), about 0.730 V for the default
        // saturation current.
        const double vcrit = vt * std::log(vt / (std::sqrt(2.0) * 1e-14));
        EXPECT_NEAR(bench.ask_real(d, "vd"), c.expected < -100 ? vcrit : c.expected, 1e-12);
        EXPECT_EQ(bench.circuit->noncon, c.counted ? 1 : 0);
    }
}

// A zero parameter is left unset on the model, so a case without rs also has no internal node. The
// field va is the voltage given to the node on the junction's anode side, before the cathode
// offset.
struct StampCase {
    const char* name;
    double rs, bv, cjo, tt;
    double va;
    int mode;
};

TEST(Diode, StampsMatchTheResidual) {
    const StampCase cases[] = {
        {"forward", 0, 0, 0, 0, 0.7, mode_dcop | init_float},
        {"forward with rs", 5, 0, 0, 0, 0.75, mode_dcop | init_float},
        {"reverse cubic tail", 5, 0, 0, 0, -1.0, mode_dcop | init_float},
        {"breakdown", 5, 5, 0, 0, -5.3, mode_dcop | init_float},
        {"transient, reverse", 5, 0, 1e-12, 1e-9, -0.5, mode_tran | init_float},
        {"transient, forward", 5, 0, 1e-12, 1e-9, 0.72, mode_tran | init_float},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.name);
        SemiconductorBench bench;
        ModelHeader* model = bench.model("Diode");
        if (c.rs) bench.set_model(model, "rs", c.rs);
        if (c.bv) bench.set_model(model, "bv", c.bv);
        if (c.cjo) bench.set_model(model, "cjo", c.cjo);
        if (c.tt) bench.set_model(model, "tt", c.tt);
        bench.add("Diode", "d1", {"a", "k"});
        ASSERT_EQ(bench.setup(), err_none);
        bench.gear2(1e-9);
        std::vector<double> x = bench.zero_solution();
        // The cathode is raised to 10 mV so that its row is tested away from zero. Without rs the
        // junction sees exactly va. With rs the internal node is at va, so the junction sees va -
        // 0.01 and the resistor carries 10 mV / 5 ohm = 2 mA.
        x[static_cast<size_t>(bench.unknown("a"))] = c.va + 0.01;
        x[static_cast<size_t>(bench.unknown("k"))] = 0.01;
        if (c.rs) x[static_cast<size_t>(bench.unknown("d1#internal"))] = c.va;
        // Junction limiting can make a load linearize at another voltage than the one in x, and
        // its stamps would then not belong to the residual at x. The comparison therefore starts
        // only after settling has succeeded.
        ASSERT_TRUE(bench.settle(x, c.mode));
        bench.expect_stamps_match_residual(x, c.mode, 1e-5);
    }
}

TEST(Diode, DepletionChargeIsContinuousAtTheBreakPointAwayFromTnom) {
    SemiconductorBench bench;
    ModelHeader* model = bench.model("Diode");
    bench.set_model(model, "cjo", 1e-12);
    bench.set_model(model, "vj", 0.4);
    InstanceHeader* d = bench.add("Diode", "d1", {"a", "0"});
    bench.set(d, "temp", -50.0);
    ASSERT_EQ(bench.setup(), err_none);
    // The charge comes from loads that take the junction voltage from "ic"; neither it nor its
    // slope may jump anywhere up to the break point at fc times the adjusted potential and past it.
    auto charge_at = [&](double v) {
        // The mode flags below make the load use this value as the junction voltage, so the zero
        // solution passed along has no influence and no limiting blurs the point.
        bench.set(d, "ic", v);
        EXPECT_EQ(bench.load(bench.zero_solution(), mode_tranop | mode_uic | init_junction),
                  err_none);
        return bench.ask_real(d, "charge");
    };
    double previous = charge_at(0.0), previous_slope = 0.0;
    const double step = 1e-4;
    for (double v = step; v < 0.5; v += step) {
        const double q = charge_at(v);
        const double slope = (q - previous) / step;
        EXPECT_GT(slope, 0.0) << v;
        // The first step has no earlier slope to compare with. From then on a jump in the charge
        // shows up divided by the 0.1 mV step: with a slope around 1 pF, a jump of only 1e-18 C
        // already exceeds the 1% allowed.
        if (previous_slope > 0.0) {
            EXPECT_NEAR(slope / previous_slope, 1.0, 0.01) << v;
        }
        previous = q;
        previous_slope = slope;
    }
}

TEST(Diode, WarningsForLimitedModelValuesComeOnce) {
    SemiconductorBench bench;
    ModelHeader* model = bench.model("Diode");
    bench.set_model(model, "m", 1.2);
    bench.set_model(model, "eg", 0.05);
    bench.set_model(model, "fc", 0.99);
    bench.add("Diode", "d1", {"a", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.front_end.reports.size(), 3u);
    EXPECT_EQ(bench.front_end.reports[0].message,
              "%s: grading coefficient too large, limited to 0.9");
    EXPECT_EQ(bench.front_end.reports[1].message,
              "%s: activation energy too small, limited to 0.1");
    EXPECT_EQ(bench.front_end.reports[2].message, "%s: coefficient Fc too large, limited to 0.95");
    ParamValue value{};
    ASSERT_EQ(bench.ask_model(model, "m", &value), err_none);
    // The limited value is stored in the model in place of the 1.2 that was given.
    EXPECT_EQ(value.real, 0.9);
    // Setup has already processed the temperature once. A second pass works on the limited values
    // and must add no reports to the three.
    ASSERT_EQ(circuit_temperature(bench.circuit), err_none);
    EXPECT_EQ(bench.front_end.reports.size(), 3u);
}

TEST(Diode, InitialConditionsAndAsks) {
    SemiconductorBench bench;
    ModelHeader* model = bench.model("Diode");
    bench.set_model(model, "rs", 4.0);
    InstanceHeader* kept = bench.add("Diode", "d1", {"a", "0"});
    InstanceHeader* taken = bench.add("Diode", "d2", {"a", "b"});
    bench.set(kept, "ic", 0.3);
    ASSERT_EQ(bench.setup(), err_none);
    std::fill(bench.circuit->rhs.begin(), bench.circuit->rhs.end(), 0.0);
    bench.circuit->rhs[static_cast<size_t>(bench.unknown("a"))] = 0.9;
    bench.circuit->rhs[static_cast<size_t>(bench.unknown("b"))] = 0.2;
    bench.circuit->mode = mode_tran | mode_uic;
    // The values come from the node voltages in rhs. The first diode keeps its given 0.3 V, while
    // the second has no "ic" and takes V(a) - V(b) = 0.9 - 0.2 = 0.7 V.
    ASSERT_EQ(device_array[model->type]->set_initial_conditions(model, bench.circuit), err_none);
    EXPECT_DOUBLE_EQ(bench.ask_real(kept, "ic"), 0.3);
    EXPECT_DOUBLE_EQ(bench.ask_real(taken, "ic"), 0.7);

    ParamValue value{};
    ASSERT_EQ(bench.ask_model(model, "cond", &value), err_none);
    // The model answers with the conductance 1 / rs = 1 / 4 ohm.
    EXPECT_EQ(value.real, 0.25);
    ASSERT_EQ(bench.ask_model(model, "tnom", &value), err_none);
    EXPECT_NEAR(value.real, 27.0, 1e-9);
    EXPECT_EQ(bench.ask_model(model, "d", &value), err_bad_param);
    EXPECT_DOUBLE_EQ(bench.ask_real(kept, "area"), 1.0);

    bench.circuit->current_analysis = 4;
    // Power is refused in this analysis with a text and a routine name, while the current asked
    // for below is still answered. The text is cleared in between so that it does not linger.
    EXPECT_EQ(bench.ask(kept, "p", &value), 112);
    EXPECT_EQ(error_text, "Current and power not available for ac analysis");
    EXPECT_STREQ(error_routine, "DIOask");
    error_text.clear();
    EXPECT_EQ(bench.ask(kept, "id", &value), err_none);

    bench.circuit->current_analysis = 8;
    std::vector<double> x = bench.zero_solution();
    // Anode and internal node are set equal, so no voltage falls across rs and the power is that
    // of the junction alone, id * vd.
    x[static_cast<size_t>(bench.unknown("a"))] = 0.6;
    x[static_cast<size_t>(bench.unknown("d1#internal"))] = 0.6;
    ASSERT_TRUE(bench.settle(x, mode_dcop | init_float));
    EXPECT_DOUBLE_EQ(bench.ask_real(kept, "p"),
                     bench.ask_real(kept, "id") * bench.ask_real(kept, "vd"));
}

TEST(Diode, RefusesUnknownIdsAndFormulaTexts) {
    SemiconductorBench bench;
    InstanceHeader* d = bench.add("Diode", "d1", {"a", "0"});
    const DeviceTable& table = *device_array[d->model->type];
    ParamValue value{};
    value.type = param_real;
    EXPECT_EQ(table.set_instance_param(999, &value, d, nullptr), err_bad_param);
    EXPECT_EQ(table.set_model_param(999, &value, d->model), err_bad_param);
    EXPECT_EQ(table.ask_instance(bench.circuit, d, 999, &value, nullptr), err_bad_param);
    EXPECT_EQ(bench.set_text(d, "area", "{2*x}"), err_param_value);
}

} // namespace
