// Stops that name what stopped, through the built tarnsim: a torsion mirror over two level-3
// gaps, one driven and one grounded, pulls in onto the driven one at the closed-form voltage,
// and the stop names that gap whichever one an iterate past pull-in touches first; a plate
// between two contacts of arbitrary sources stops naming the contact it heads for, with its value
// at the last solution rather than an iterate's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "deck_run_support.h"
#include "simulator/e2e/deck_text_run.h"

namespace {

constexpr double eps0 = 8.854187e-12;

// A 200 x 100 um mirror on two torsion beams along y (100 um, 2 x 2 um), held along z at the
// axis by stiff springs, 2 um above two 80 x 100 um electrodes from 10 to 90 um either side of
// the axis: _gap0 under x > 0 driven by v1, _gap1 under x < 0 grounded (in either order).
std::string mirror(const std::string& source, const std::string& analysis, bool grounded_first) {
    const std::string driven = "_gap0 _r2 _r1 e1 0 gm gap=2u shift=(-110u,0)\n";
    const std::string grounded = "_gap1 _r3 _r1 0 0 gm gap=2u shift=(-10u,0)\n";
    return "A torsion mirror over two electrodes\n"
           ".model mb beam young=160e9 density=2330 viscos=0\n"
           ".model rp rplate density=2330 viscos=0\n.model gm gap level=3\n"
           "_r1 a1 a2 rp l=(200u) w=(100u) t=2u pos=(0,50u,0,0,-50u,0)\n"
           "_b1 anchor a1 mb l=100u w=2u t=2u eulerangle=(0,0,90)\n"
           "_b2 a2 anchor mb l=100u w=2u t=2u eulerangle=(0,0,90)\n"
           "_s1 anchor a1 k1=1000 phi=0 theta=0\n_s2 anchor a2 k1=1000 phi=0 theta=0\n"
           "_r2 anchor rp l=(80u) w=(100u) t=2u pos=(0,0,0)\n"
           "_r3 anchor rp l=(80u) w=(100u) t=2u pos=(0,0,0)\n" +
           (grounded_first ? grounded + driven : driven + grounded) + source + "\n" + analysis +
           ".end\n";
}

// The pull-in voltage of the mirror of torsional stiffness k: the torque of the electrode from
// a1 to a2 over the gap g, eps b V^2 / 2 times the integral of x / (g - x theta)^2, balances
// k theta up to the largest V, found along theta.
double torsion_pull_in(double k) {
    const double b = 100e-6, g = 2e-6, a1 = 10e-6, a2 = 90e-6;
    auto integral = [&](double theta) {
        auto F = [&](double x) {
            return (g / (g - x * theta) + std::log(g - x * theta)) / (theta * theta);
        };
        return F(a2) - F(a1);
    };
    double most = 0.0;
    for (double theta = 1e-5; theta < g / a2; theta *= 1.0001)
        most = std::max(most, k * theta / (eps0 * b / 2 * integral(theta)));
    return std::sqrt(most);
}

TEST(StopDecks, a_torsion_mirror_pulls_in_onto_its_driven_gap_and_the_stop_names_it) {
    // The torsional stiffness from a moment on the mirror alone.
    const DeckRun twist =
        run_deck_text(mirror("v1 e1 0 0\n_m1 _r1 1e-12 phi=90 theta=90", ".op\n", false));
    ASSERT_EQ(twist.result.status, 0) << twist.log;
    const double k = 1e-12 / op_value(twist.raw, "PY(_r1)");
    const double pull_in = torsion_pull_in(k);
    EXPECT_NEAR(pull_in, 5.345, 0.01);
    const std::string line = "error: _gap0: failed to calculate electrostatic force: the "
                             "electrodes touch at V = ";
    for (bool grounded_first : {false, true}) {
        SCOPED_TRACE(grounded_first ? "grounded gap first" : "driven gap first");
        // In steps of 10 mV an iterate past pull-in touches the grounded gap first.
        const DeckRun sweep =
            run_deck_text(mirror("v1 e1 0 0", ".dc v1 0 10 0.01\n", grounded_first));
        EXPECT_EQ(sweep.result.status, 1);
        EXPECT_EQ(count_of(sweep.log, line), 1u) << sweep.log;
        EXPECT_EQ(sweep.log.find("_gap1"), std::string::npos) << sweep.log;
        EXPECT_EQ(sweep.log.find("stepping"), std::string::npos) << sweep.log;
        const PlotRecord* plot = sweep.raw.plot("DC transfer characteristic");
        ASSERT_NE(plot, nullptr);
        const double last = plot->scale->real_data.back();
        EXPECT_LT(last, pull_in);
        EXPECT_GT(last + 0.01, pull_in);
        char next[32];
        std::snprintf(next, sizeof next, "%g", last + 0.01);
        EXPECT_NE(sweep.log.find(line + next + " (pull-in or contact)\n"), std::string::npos)
            << sweep.log;
        // Operating points past pull-in, where Newton's first step from rest turns the mirror
        // the wrong way.
        for (const char* volts : {"6", "20", "50"}) {
            const DeckRun op =
                run_deck_text(mirror(std::string("v1 e1 0 ") + volts, ".op\n", grounded_first));
            EXPECT_EQ(op.result.status, 1);
            EXPECT_EQ(count_of(op.log, line + volts + " (pull-in or contact)\n"), 1u) << op.log;
            EXPECT_EQ(op.log.find("_gap1"), std::string::npos) << op.log;
        }
    }
}

// A plate on a spring, q / g its travel towards the upper electrode, pulled by c V^2 / (g - q)^2
// with q in volts (k = 1 S, g = 1 V): pull-in at V^2 = 4 k g^3 / (27 c) = 1, q = g / 3. Contacts
// at q = g above and q = -g below.
TEST(StopDecks, a_contact_stop_quotes_the_last_solution_and_names_the_contact_it_heads_for) {
    const std::string plate = "A plate between two contacts\nr1 q 0 1\n"
                              "bpull 0 q i=0.148148148148*v(in)^2/(1-v(q))^2\n"
                              "bup u 0 v=v(q) contact=1\nbdown d 0 v=-v(q) contact=1\n"
                              "ru u 0 1\nrd d 0 1\n";
    const DeckRun sweep = run_deck_text(plate + "vin in 0 0\n.dc vin 0 2 0.03\n.end\n");
    EXPECT_EQ(sweep.result.status, 1);
    EXPECT_NE(sweep.log.find("doAnalyses: bup: the electrodes touch (pull-in or contact)\n"),
              std::string::npos)
        << sweep.log;
    EXPECT_EQ(sweep.log.find("bdown"), std::string::npos) << sweep.log;
    const PlotRecord* plot = sweep.raw.plot("DC transfer characteristic");
    ASSERT_NE(plot, nullptr);
    const double last = plot->scale->real_data.back();
    EXPECT_NEAR(last, 0.99, 1e-9);
    // The last point's q on the stable branch, q (1 - q)^2 = c V^2, by bisection.
    double low = 0.0, high = 1.0 / 3;
    for (int i = 0; i < 100; i++) {
        const double q = (low + high) / 2;
        (q * (1 - q) * (1 - q) < 0.148148148148 * last * last ? low : high) = q;
    }
    const std::string prefix = "error: bup: the value ";
    const size_t at = sweep.log.find(prefix);
    ASSERT_NE(at, std::string::npos) << sweep.log;
    EXPECT_NEAR(std::stod(sweep.log.substr(at + prefix.size())), low, 1e-5);
    EXPECT_NE(sweep.log.find(" of the last solution goes past the contact value 1: the "
                             "electrodes touch (pull-in or contact)\n",
                             at),
              std::string::npos)
        << sweep.log;
    // An operating point past pull-in has no solution to quote.
    const DeckRun op = run_deck_text(plate + "vin in 0 1.2\n.op\n.end\n");
    EXPECT_EQ(op.result.status, 1);
    EXPECT_NE(op.log.find("error: bup: the step goes past the contact value 1: the electrodes "
                          "touch (pull-in or contact)\n"),
              std::string::npos)
        << op.log;
}

} // namespace
