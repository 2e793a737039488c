// The level-1 gap between two beam electrodes: capacitance and parallel-plate force of the
// overlap, the overlap cases, antiparallel pairing, stamps against the residual, the shared
// checks and the force outputs.
#include <gtest/gtest.h>

#include <algorithm>

#include "mech_bench.h"

namespace {

// In F/m. The capacitance checks allow 1e-24 F on about 8.85e-16 F, roughly one part in 1e9, so
// this constant has to agree with the device's own to that precision.
constexpr double eps0 = 8.854187e-12;

// Compares the whole recorded text with the "%s" still in place, so callers pass the message
// template and not the instance name.
bool reported(const TestFrontEnd& front_end, const std::string& message) {
    return std::any_of(front_end.reports.begin(), front_end.reports.end(),
                       [&](const RecordedReport& r) { return r.message == message; });
}

// Two beams along x facing each other across y: electrode 1 from a1 to b1, electrode 2 from
// a2 to b2 (reversed when `antiparallel`), a gap card between e1 and e2.
struct GapBench {
    MechBench bench;
    MechNode a1, b1, a2, b2;
    InstanceHeader* gap = nullptr;
    ModelHeader* model = nullptr;
    // The defaults give L = 100 um, w = 10 um, t = 2 um and g = 2 um; g keeps the constructor's
    // value even when a test sets another "gap" on the card.
    double L, w, t, g;

    // Leaves setup() to the test, so that parameters and references can still be changed before
    // the checks run.
    GapBench(const std::string& device, double length = 100e-6, double gap_value = 2e-6,
             bool antiparallel = false, double alpha2 = 0.0)
        : L(length), w(length / 10), t(length / 50), g(gap_value) {
        a1 = bench.mech_node("a1");
        b1 = bench.mech_node("b1");
        a2 = bench.mech_node("a2");
        b2 = bench.mech_node("b2");
        bench.set_model(bench.model("Beam", "mb"), "young", 160e9);
        InstanceHeader* beam1 = bench.beam("_b1", a1, b1, L, w, t, "mb");
        InstanceHeader* beam2 =
            antiparallel ? bench.beam("_b2", b2, a2, L, w, t, "mb") : bench.beam("_b2", a2, b2, L, w, t, "mb");
        bench.set(beam1, "eulerangle", std::vector<double>{0, 0, 0});
        // The antiparallel beam has its nodes swapped and is turned by 180 degrees as well. The
        // two cancel in space: it covers the same stretch of x, with a2 still at x = 0.
        bench.set(beam2, "eulerangle", std::vector<double>{alpha2, 0, antiparallel ? 180.0 : 0.0});
        model = bench.model(device, "gm");
        gap = bench.add(device, "_g1", {"e1", "e2"}, "gm");
        // EXPECT rather than ASSERT, because the fatal gtest assertions return from the function
        // and cannot be used in a constructor.
        EXPECT_EQ(bench.set_reference(gap, "electrode1", "_b1"), 0);
        EXPECT_EQ(bench.set_reference(gap, "electrode2", "_b2"), 0);
        bench.set(gap, "gap", g);
        bench.set(gap, "shift", 0.0);
    }
    // Solution vector with v on e1 and zeros elsewhere: e2 is at 0, so v is also the voltage
    // across the gap, and both beams are undisplaced. The tests call it after setup().
    std::vector<double> at(double v) {
        std::vector<double> x = bench.zero_solution();
        x[static_cast<size_t>(bench.unknown("e1"))] = v;
        return x;
    }
};

TEST(Gap1, CapacitanceAndParallelPlateForce) {
    GapBench b("Gap1");
    ASSERT_EQ(b.bench.setup(), 0);
    const double v = 10.0;
    ASSERT_EQ(b.bench.load(b.at(v), mode_dcop | init_float), 0);
    // Side faces facing: the effective width is the thickness.
    EXPECT_EQ(b.bench.ask_real(b.gap, "t"), b.t);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "overlap"), b.L, 1e-18);
    // 2 um x 100 um = 2e-10 m^2, which gives C = 8.85e-16 F and, at 10 V, a force of about 2.2e-8
    // N.
    const double A = b.t * b.L;
    EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), eps0 * A / b.g, 1e-24);
    EXPECT_EQ(b.bench.ask_real(b.gap, "v"), v);
    // 0.5 eps A v^2 / g^2 pulls electrode 1 towards +y and electrode 2 towards -y; moments
    // about z only.
    const double force = 0.5 * eps0 * A * v * v / (b.g * b.g);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_y"), force, 1e-9 * force);
    // Index 1 of the vector output is the y component, the same quantity that the suffix _y
    // selects by name.
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2", 1), -force, 1e-9 * force);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_n1_y"), force / 2, 1e-9 * force);
    // A uniform load on a beam element gives end moments of F L / 12, here about 1.8e-13 N m, with
    // opposite signs at the two terminals.
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_n1_pz"), force * b.L / 12, 1e-9 * force * b.L);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_n2_pz"), -force * b.L / 12, 1e-9 * force * b.L);
    EXPECT_EQ(b.bench.ask_real(b.gap, "force_b1_px"), 0.0);
    EXPECT_EQ(b.bench.ask_real(b.gap, "force_b1_x"), 0.0);
    // Electrode 1 has zero Euler angles, so its local y axis is the global one and both outputs
    // agree.
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_ly"), force, 1e-9 * force);
    ParamValue value{};
    // The vector output needs a valid index: 6 is past its end, and asking without an index is
    // refused too.
    EXPECT_EQ(b.bench.ask(b.gap, "force_b1", &value, 6), err_param_value);
    EXPECT_EQ(b.bench.ask(b.gap, "force_b1", &value), err_param_value);
    EXPECT_EQ(b.bench.ask_real(b.gap, "gap"), b.g);
}

TEST(Gap1, NegativeGapAndTopFaces) {
    GapBench b("Gap1");
    // Only the card's value changes sign; b.g stays positive and serves as the magnitude in the
    // expected force.
    b.bench.set(b.gap, "gap", -b.g);
    ASSERT_EQ(b.bench.set_text(b.gap, "ovsurface", "xy"), 0);
    // The keyword is case-sensitive. The refused call leaves the earlier "xy" in force, as the
    // width reported below shows.
    EXPECT_EQ(b.bench.set_text(b.gap, "ovsurface", "XY"), err_param_value);
    ASSERT_EQ(b.bench.setup(), 0);
    ASSERT_EQ(b.bench.load(b.at(10.0), mode_dcop | init_float), 0);
    // Top faces facing: width w, the gap along global z (alpha turned by 90 degrees: ey = z),
    // electrode 1 pulled towards -ey.
    EXPECT_EQ(b.bench.ask_real(b.gap, "t"), b.w);
    // The factor 100 is v^2 for 10 V. With w five times t, the force is five times that of the
    // side faces, about 1.1e-7 N.
    const double force = 0.5 * eps0 * b.w * b.L * 100.0 / (b.g * b.g);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_z"), -force, 1e-9 * force);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_y"), 0.0, 1e-12 * force);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2_z"), force, 1e-9 * force);
}

TEST(Gap1, OverlapCasesFollowTheAxialEnds) {
    GapBench b("Gap1");
    ASSERT_EQ(b.bench.setup(), 0);
    // Electrode 1 covers dx1a to L, electrode 2 covers shift to shift + L + dx2b. The overlap is
    // the smaller end minus the larger start, at least 0: a shift of 0.3 L gives L - 0.3 L = 0.7
    // L, and at -1.0 L the beams only touch end to end.
    struct Case {
        double shift, dx1a, dx2b, overlap;
    };
    const double L = b.L;
    for (const Case& c : {Case{0.3 * L, 0, 0, 0.7 * L}, Case{-0.3 * L, 0, 0, 0.7 * L},
                          Case{0.0, 0.1 * L, 0, 0.9 * L}, Case{0.0, 0, -0.2 * L, 0.8 * L},
                          Case{1.2 * L, 0, 0, 0.0}, Case{-1.0 * L, 0, 0, 0.0}}) {
        b.bench.set(b.gap, "shift", c.shift);
        // Passes the changed shift on to the device before the load, without a new setup() for
        // each case.
        ASSERT_EQ(circuit_temperature(b.bench.circuit), 0);
        std::vector<double> x = b.at(5.0);
        x[static_cast<size_t>(b.a1.disp[0])] = c.dx1a;
        x[static_cast<size_t>(b.b2.disp[0])] = c.dx2b;
        ASSERT_EQ(b.bench.load(x, mode_dcop | init_float), 0);
        EXPECT_NEAR(b.bench.ask_real(b.gap, "overlap"), c.overlap, 1e-15) << c.shift;
        EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), eps0 * b.t * c.overlap / b.g, 1e-24);
        // The same with mode_init_predict: undisplaced ends.
        ASSERT_EQ(b.bench.load(x, mode_dcop | init_predict), 0);
        // The displacements in x are ignored here: the case with dx2b = -0.2 L gives the full L
        // instead of 0.8 L.
        EXPECT_NEAR(b.bench.ask_real(b.gap, "overlap"), std::max(0.0, L - std::fabs(c.shift)),
                    1e-15);
    }
}

TEST(Gap1, ElectrodeInsideGetsTheAxialPull) {
    GapBench b("Gap1");
    ASSERT_EQ(b.bench.setup(), 0);
    // Electrode 2 shortened against the tolerance: shift a little, its end pulled in.
    b.bench.set(b.gap, "shift", 0.2 * b.L);
    ASSERT_EQ(circuit_temperature(b.bench.circuit), 0);
    std::vector<double> x = b.at(10.0);
    x[static_cast<size_t>(b.b2.disp[0])] = -0.5 * b.L;
    ASSERT_EQ(b.bench.load(x, mode_dcop | init_float), 0);
    // Electrode 2 now runs from 0.2 L to 0.7 L, wholly within electrode 1, so both limits of the
    // overlap are its own ends.
    EXPECT_NEAR(b.bench.ask_real(b.gap, "overlap"), 0.5 * b.L, 1e-15);
    // The derivative of the field energy with respect to the overlap length, eps w v^2 / (2 g),
    // about 4.4e-10 N. It does not depend on the overlap itself and pulls each end of electrode 2
    // outwards, which lengthens the overlap.
    const double Fa = eps0 * b.t * 100.0 / (2 * b.g);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2_n2_x"), Fa, 1e-9 * Fa);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2_n1_x"), -Fa, 1e-9 * Fa);
    // Electrode 1's ends lie outside the overlap, so moving them would not change the capacitance.
    EXPECT_EQ(b.bench.ask_real(b.gap, "force_b1_x"), 0.0);
}

TEST(Gap1, AntiparallelElectrodesArePaired) {
    GapBench b("Gap1", 100e-6, 2e-6, true);
    ASSERT_EQ(b.bench.setup(), 0);
    ASSERT_EQ(b.bench.load(b.at(10.0), mode_dcop | init_float), 0);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "overlap"), b.L, 1e-18);
    // Terminal 1 of electrode 2 after pairing is a2 (the beam's second node), at x = 0.
    const double force = 0.5 * eps0 * b.t * b.L * 100.0 / (b.g * b.g);
    // The sign tells the ends apart: without the pairing, terminal 1 would be the end at x = L,
    // where the moment is positive.
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2_n1_pz"), -force * b.L / 12, 1e-9 * force * b.L);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2_y"), -force, 1e-9 * force);
}

TEST(Gap1, TurnedElectrodeIsPairedAgainAtTheNextTemperaturePass) {
    GapBench b("Gap1");
    // The shift loads only part of each beam, so the two ends of electrode 2 carry different loads
    // and a mix-up of its nodes would show. With full overlap both would carry half.
    b.bench.set(b.gap, "shift", 0.3 * b.L);
    ASSERT_EQ(b.bench.setup(), 0);
    ASSERT_EQ(b.bench.load(b.at(10.0), mode_dcop | init_float), 0);
    const double near_end = b.bench.rhs(b.a2.disp[1]), far_end = b.bench.rhs(b.b2.disp[1]);
    ASSERT_NE(near_end, far_end);
    // Electrode 2 turned end for end: its second node now lies at electrode 1's first end and
    // takes that end's load, the first node the other's.
    InstanceHeader* beam2 = nullptr;
    int type = -1;
    ASSERT_EQ(sim_interface.instance_find(b.bench.circuit, &type, &beam2,
                                          b.bench.front_end.uid("_b2"), nullptr, nullptr),
              0);
    b.bench.set(beam2, "eulerangle", std::vector<double>{0, 0, 180});
    ASSERT_EQ(circuit_temperature(b.bench.circuit), 0);
    ASSERT_EQ(b.bench.load(b.at(10.0), mode_dcop | init_float), 0);
    // The expected values are crossed on purpose: b2 is compared with what a2 carried before the
    // turn, and a2 with what b2 carried.
    EXPECT_NEAR(b.bench.rhs(b.b2.disp[1]), near_end, 1e-12 * std::fabs(near_end));
    EXPECT_NEAR(b.bench.rhs(b.a2.disp[1]), far_end, 1e-12 * std::fabs(far_end));
}

TEST(Gap1, StampsMatchTheResidual) {
    // Metre-scale beams so that the bench's steps stay small against the overlap.
    for (double shift : {0.3, 0.0, -0.2}) {
        GapBench b("Gap1", 1.0, 0.01);
        b.bench.set(b.gap, "shift", shift);
        ASSERT_EQ(b.bench.setup(), 0);
        std::vector<double> x = b.at(1e4);
        // A nonzero e2 as well, so that the stamps are tested with both electrodes away from
        // ground.
        x[static_cast<size_t>(b.bench.unknown("e2"))] = 300.0;
        // Four different end displacements keep the beams' ends apart: even at shift 0 the starts
        // are 0.01 and 0.015 and the far ends 0.98 and 1.005. Where two ends coincide the overlap
        // has a kink, and differences taken across it would not match a derivative.
        x[static_cast<size_t>(b.a1.disp[0])] = 0.01;
        x[static_cast<size_t>(b.b1.disp[0])] = -0.02;
        x[static_cast<size_t>(b.a2.disp[0])] = 0.015;
        x[static_cast<size_t>(b.b2.disp[0])] = 0.005;
        b.bench.expect_stamps_match_residual(x, mode_dcop | init_float);
    }
}

TEST(Gap1, TransientCurrentIsTheChargeDerivative) {
    GapBench b("Gap1");
    ASSERT_EQ(b.bench.setup(), 0);
    CircuitRecord* c = b.bench.circuit;
    // The integration coefficients are set by hand, as no transient analysis runs here. At order 1
    // the current is ag[0] q(now) + ag[1] q(before) = (q(now) - q(before)) / delta.
    c->delta = 1e-6;
    c->order = 1;
    c->method = 1;
    c->ag[0] = 1.0 / c->delta;
    c->ag[1] = -1.0 / c->delta;
    ASSERT_EQ(b.bench.load(b.at(0.0), mode_tran | init_tran), 0);
    const int e1 = b.bench.unknown("e1");
    const double C = eps0 * b.t * b.L / b.g;
    // The conductance seen by e1 is ag[0] C = 8.85e-16 F / 1e-6 s, about 8.9e-10 S.
    EXPECT_NEAR(b.bench.entry(e1, e1), C / c->delta, 1e-9 * C / c->delta);
    ASSERT_EQ(b.bench.ac_load(1e6), 0);
    // The argument is the angular frequency: the expected susceptance is 1e6 C, with no factor of
    // 2 pi.
    EXPECT_NEAR(b.bench.ac_entry(e1, e1).imag, 1e6 * C, 1e-20);
}

TEST(Gap1, ChecksAndMessages) {
    {
        GapBench b("Gap1");
        // Replaces the valid reference set by the constructor with the name of a beam that does
        // not exist.
        b.bench.set_reference(b.gap, "electrode2", "_b9");
        EXPECT_EQ(b.bench.setup(), err_instance_params);
        EXPECT_TRUE(reported(b.bench.front_end, "%s: failed to find the second beam electrode"));
    }
    {
        // The value is not exactly zero: a gap as small as 1e-21 already counts as zero for this
        // check.
        GapBench b("Gap1", 100e-6, 1e-21);
        EXPECT_EQ(b.bench.setup(), err_param_value);
        EXPECT_TRUE(reported(b.bench.front_end, "%s: \"GAP\" must be nonzero"));
    }
    {
        // Built by hand because GapBench sets both "gap" and "shift", the two parameters that must
        // be absent here.
        MechBench bench;
        bench.beam("_b1", bench.mech_node("a"), bench.mech_node("b"), 1e-4, 1e-5, 2e-6);
        bench.beam("_b2", bench.mech_node("c"), bench.mech_node("d"), 1e-4, 1e-5, 2e-6);
        InstanceHeader* gap = bench.add("Gap1", "_g1", {"e1", "e2"}, "gm");
        bench.set_reference(gap, "electrode1", "_b1");
        bench.set_reference(gap, "electrode2", "_b2");
        EXPECT_EQ(bench.setup(), err_param_value);
        EXPECT_TRUE(reported(bench.front_end, "%s: \"GAP\" is not given"));
        // Both messages come from the same setup(), so the check goes on after the first missing
        // parameter.
        EXPECT_TRUE(reported(bench.front_end, "%s: \"SHIFT\" is not given"));
    }
    {
        // At 45 degrees no face of electrode 2 is parallel to electrode 1's side face; at 90
        // degrees, in the next block, another pair of faces is.
        GapBench b("Gap1", 100e-6, 2e-6, false, 45.0);
        EXPECT_EQ(b.bench.setup(), err_instance_params);
        EXPECT_TRUE(reported(
            b.bench.front_end,
            "%s: the side surfaces of two beam electrodes must be parallel to each other"));
    }
    {
        GapBench b("Gap1", 100e-6, 2e-6, false, 90.0);
        ASSERT_EQ(b.bench.setup(), 0);
        ASSERT_EQ(b.bench.load(b.at(1.0), mode_dcop | init_float), 0);
        // Electrode 2 faces with its other pair of faces: its width counts.
        EXPECT_EQ(b.bench.ask_real(b.gap, "t"), std::min(b.t, b.w));
    }
    {
        GapBench b("Gap1");
        EXPECT_EQ(b.bench.set_model(b.model, "relperm", -2.0), err_param_value);
        EXPECT_EQ(error_text, "gm: RELPERM = -2 must be between 1 and 1e+06");
        // A valid value after the refused one is enough for setup() to succeed.
        b.bench.set_model(b.model, "relperm", 4.0);
        ASSERT_EQ(b.bench.setup(), 0);
        ParamValue value{};
        ASSERT_EQ(b.bench.ask_model(b.model, "relperm", &value), 0);
        EXPECT_NEAR(value.real, 4.0, 1e-12);
        ASSERT_EQ(b.bench.load(b.at(1.0), mode_dcop | init_float), 0);
        // The capacitance scales with the relative permittivity: 4 x 8.85e-16 F, about 3.5e-15 F.
        EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), 4 * eps0 * b.t * b.L / b.g, 1e-24);
    }
}

} // namespace
