// Electrostatic transducer decks run through the built tarnsim: a cantilever under a level-1
// gap against beam theory, a switch on a spring below and above its pull-in voltage, a comb
// drive against a spring and ringing on it after a voltage step, a plate on a cantilever attracted by a fixed plate, and a cantilever
// between a film gap and a gap with a user capacitance function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "deck_run_support.h"
#include "simulator/devices/mems/ringing.h"

namespace {

constexpr double eps0 = 8.854187e-12;

TEST(TransducerDecks, GapLoadBendsTheCantilever) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "transducer_gap.cir");
    // Uniform load 0.5 eps t v^2 / g^2 across y: tip deflection q L^4 / (8 E Iz).
    const double L = 200e-6, w = 10e-6, t = 2e-6, g = 2e-6, v = 10.0, E = 160e9;
    const double q = 0.5 * eps0 * t * v * v / (g * g);
    const double Iz = t * w * w * w / 12;
    const double tip = op_value(raw, "Y(tip)");
    EXPECT_NEAR(tip, q * L * L * L * L / (8 * E * Iz), 1e-3 * std::fabs(tip));
    EXPECT_NEAR(op_value(raw, "PZ(tip)"), q * L * L * L / (6 * E * Iz), 1e-3 * std::fabs(tip) / L);
}

TEST(TransducerDecks, SwitchBelowAndAbovePullIn) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "transducer_msw.cir");
    const double k = 5.0, g = 2e-6, A = 1e-8, v = 10.0;
    const double y = op_value(raw, "Y(n)");
    EXPECT_NEAR(k * y, -eps0 * A * v * v / (2 * (g + y) * (g + y)), 1e-9);
    // Pull-in at sqrt(8 k g^3 / (27 eps A)) = 11.6 V: 12 V closes the switch.
    EXPECT_LT(std::sqrt(8 * k * g * g * g / (27 * eps0 * A)), 12.0);
    WorkFolder closing;
    closing.copy_deck("transducer_pullin.cir");
    const TarnsimResult run = tarnsim_run(
        closing, {"-u", "-b", "-r", "out.raw", "-e", "err.log", "transducer_pullin.cir"});
    EXPECT_EQ(run.status, 1);
    // One line names the switch and the voltage, however often the operating point's
    // fall-backs meet the pull-in, and the analysis's failure line gives the same cause.
    const std::string log = file_text(closing.file("err.log"));
    const std::string line = "pull-in occurred for _w1 at V = 12: the gap closed to ";
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("pull-in occurred for", first + 1), log.find("doAnalyses: ") + 12) << log;
    EXPECT_NE(log.find("doAnalyses: pull-in occurred for _w1 at V = 12\n"), std::string::npos)
        << log;
}

TEST(TransducerDecks, CombPullsAgainstItsSpring) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "transducer_comb.cir");
    // Without fringe the force -(v^2 / 2) n t eps (2 / g) is constant along x.
    const double force = -20.0 * 20.0 / 2 * 10 * 2e-6 * eps0 * 2 / 2e-6;
    EXPECT_NEAR(op_value(raw, "X(n)"), force / 2.0, 1e-6 * std::fabs(force / 2.0));
}

TEST(TransducerDecks, CombRingsWithItsMassOnTheSpring) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "transducer_comb_ringing.cir");
    const PlotRecord* tran = raw.plot("Transient Analysis");
    ASSERT_NE(tran, nullptr);
    const VectorRecord* x = raw_vector(tran, "X(n)");
    ASSERT_NE(x, nullptr);
    // The voltage step moves the rest position to F / k; the moving comb (n fingers) swings
    // about it undamped with the period 2 pi sqrt(m / k).
    const double k = 2.0, m = 20e-6 * 2e-6 * 10 * 2e-6 * 2330.0;
    const double rest = -20.0 * 20.0 / 2 * 10 * 2e-6 * eps0 * 2 / 2e-6 / k;
    const Ringing r = ringing(tran->scale->real_data, x->real_data, rest);
    ASSERT_GE(r.crossings.size(), 4u);
    EXPECT_NEAR(r.period(), 2 * 3.141592653589793 * std::sqrt(m / k), 1e-3 * r.period());
    const double lowest = *std::min_element(x->real_data.begin(), x->real_data.end());
    EXPECT_NEAR(lowest, 2 * rest, 0.02 * std::fabs(rest));
    EXPECT_LT(std::fabs(r.decay_rate()), 100.0);
    // In air the gas films between the fingers and under the combs damp the swings.
    const Ringing air = ringing(tran->scale->real_data, raw_vector(tran, "X(a)")->real_data, rest);
    ASSERT_GE(air.crossings.size(), 3u);
    EXPECT_GT(air.decay_rate(), 1000.0);
    EXPECT_NEAR(air.period(), r.period(), 0.05 * r.period());
}

TEST(TransducerDecks, PlateGapLoadsTheCantileverTip) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "transducer_plates.cir");
    // 0.5 eps A v^2 / g^2 at the plate centre, 50 um beyond the tip of the cantilever: the
    // centre moves by F (L^3 / 3 + a L^2 / 2 + a (L^2 / 2 + a L)) / EI.
    const double L = 200e-6, a = 50e-6, E = 160e9, Iy = 10e-6 * 8e-18 / 12;
    const double F = 0.5 * eps0 * 1e-8 * 0.01 / 4e-12;
    const double centre = F * (L * L * L / 3 + a * L * L / 2 + a * (L * L / 2 + a * L)) / (E * Iy);
    EXPECT_NEAR(op_value(raw, "Z(_r1)"), -centre, 1e-3 * centre);
}

TEST(TransducerDecks, FilmGapAndCapacitanceFunction) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "transducer_films.cir");
    // The film gap: the uniform load of 0.5 eps t v^2 / ge^2 with ge the gap less the films'
    // share (films 0.1 % of the gap, relperm 4.5).
    const double L = 200e-6, w = 10e-6, t = 2e-6, g = 2e-6, v = 5.0, E = 160e9;
    const double ge = g - 2 * 0.001 * g * (1 - 1 / 4.5);
    const double q = 0.5 * eps0 * t * v * v / (ge * ge);
    const double Iz = t * w * w * w / 12;
    EXPECT_NEAR(op_value(raw, "Y(tip)"), q * L * L * L * L / (8 * E * Iz), 2e-3 * q * L * L * L * L / (8 * E * Iz));
    // The capacitance function 1e-9 + 2e-4 x per width pulls electrode 1 along -x with
    // (v^2 / 2) 2e-4 t, half of it at the tip: the tip shortens by F L / (E A).
    const double tip_force = v * v / 2 * 2e-4 * t / 2;
    EXPECT_NEAR(op_value(raw, "X(tip)"), -tip_force * L / (E * w * t), 1e-3 * tip_force * L / (E * w * t));
}

} // namespace
