// Electrostatic transducer decks run through the built tarnsim: a cantilever under a level-1
// gap against beam theory, a switch on a spring below and above its pull-in voltage, and a
// comb drive against a spring.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/e2e/raw_file_check.h"
#include "simulator/e2e/tarnsim_process.h"

namespace {

constexpr double eps0 = 8.854187e-12;

RawFile run_deck(const WorkFolder& folder, const std::string& deck) {
    folder.copy_deck(deck);
    const TarnsimResult run =
        tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", deck});
    EXPECT_EQ(run.status, 0) << file_text(folder.file("err.log"));
    return raw_file_read(folder.file("out.raw"));
}

double op_value(const RawFile& raw, const std::string& name) {
    const VectorRecord* v = raw_vector(raw.plot("Operating Point"), name);
    EXPECT_NE(v, nullptr) << name;
    return v ? v->real_data.at(0) : 0.0;
}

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
    EXPECT_NE(file_text(closing.file("err.log")).find("pull-in occurred\n"), std::string::npos)
        << file_text(closing.file("err.log"));
}

TEST(TransducerDecks, CombPullsAgainstItsSpring) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "transducer_comb.cir");
    // Without fringe the force -(v^2 / 2) n t eps (2 / g) is constant along x.
    const double force = -20.0 * 20.0 / 2 * 10 * 2e-6 * eps0 * 2 / 2e-6;
    EXPECT_NEAR(op_value(raw, "X(n)"), force / 2.0, 1e-6 * std::fabs(force / 2.0));
}

} // namespace
