// BSIM1 and BSIM2 decks through the built tarnsim: a ring oscillator started from initial
// conditions against the same ring started from its operating point, and the bulk bias a BSIM2
// card fits its equations down to, of either sign on a p-channel card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "simulator/e2e/deck_text_run.h"

namespace {

// The settled oscillation of a node: the mean time between its rising crossings of `level` in
// the second half of the run, and its lowest and highest value there.
struct Oscillation {
    int periods = 0;
    double period = 0.0, low = 0.0, high = 0.0;
};

Oscillation settled_oscillation(const PlotRecord* plot, const std::string& node, double level) {
    Oscillation o;
    const VectorRecord* v = raw_vector(plot, node);
    if (!plot || !v) return o;
    const std::vector<double>& t = plot->scale->real_data;
    const std::vector<double>& x = v->real_data;
    const double half = t.back() / 2;
    std::vector<double> rising;
    o.low = o.high = x.back();
    for (size_t i = 0; i + 1 < t.size(); i++) {
        if (t[i] < half) continue;
        o.low = std::min(o.low, x[i]);
        o.high = std::max(o.high, x[i]);
        if (x[i] < level && x[i + 1] >= level)
            rising.push_back(t[i] + (level - x[i]) * (t[i + 1] - t[i]) / (x[i + 1] - x[i]));
    }
    o.periods = static_cast<int>(rising.size()) - 1;
    if (o.periods > 0) o.period = (rising.back() - rising.front()) / o.periods;
    return o;
}

// The usual start of a ring oscillator is initial conditions on its stage nodes with "uic"; the
// supply is left out of them, so it steps from 0 to 5 V at the start. Once the ring has settled
// it runs the same cycle as when started from the operating point those conditions hold.
TEST(BsimCommon, a_ring_started_from_initial_conditions_settles_on_the_cycle_of_its_operating_point) {
    const struct {
        const char* level;
        const char* n_channel;
        const char* p_channel;
    } models[] = {
        {"1", "vto=0.7 kp=50u", "vto=-0.7 kp=20u"},
        {"4",
         "vfb=-0.2 phi=0.7 k1=0.5 muz=250 mus=300 x3ms=10 u1=0.1 x3u1=0.02 eta=0.02 x3e=0.004 "
         "tox=0.02 n0=250 vdd=5",
         "vfb=-0.2 phi=0.7 k1=0.5 muz=250 mus=300 x3ms=10 u1=0.1 x3u1=0.02 eta=0.02 x3e=0.004 "
         "tox=0.02 n0=250 vdd=5"},
        {"5", "vdd=5", "vdd=5"},
    };
    for (const auto& model : models) {
        SCOPED_TRACE(std::string("level ") + model.level);
        auto ring = [&](const char* start) {
            WorkFolder folder;
            char deck[2048];
            std::snprintf(deck, sizeof deck,
                          "three-stage ring oscillator\n"
                          ".model nx nmos level=%s %s\n.model px pmos level=%s %s\n"
                          "vdd vdd 0 5\n"
                          "m1 out a 0 0 nx w=10u l=2u\nm2 out a vdd vdd px w=20u l=2u\n"
                          "m3 b out 0 0 nx w=10u l=2u\nm4 b out vdd vdd px w=20u l=2u\n"
                          "m5 a b 0 0 nx w=10u l=2u\nm6 a b vdd vdd px w=20u l=2u\n"
                          "c1 out 0 0.1p\nc2 a 0 0.1p\nc3 b 0 0.1p\n"
                          ".ic v(out)=0 v(a)=5 v(b)=5\n.tran 0.1n 50n %s\n.end\n",
                          model.level, model.n_channel, model.level, model.p_channel, start);
            const DeckRun run = run_deck_text(folder, deck);
            EXPECT_EQ(run.result.status, 0) << start << "\n" << run.log;
            return settled_oscillation(run.raw.plot("Transient Analysis"), "V(out)", 2.5);
        };
        const Oscillation from_conditions = ring("uic");
        const Oscillation from_operating_point = ring("");
        ASSERT_GE(from_operating_point.periods, 5);
        EXPECT_EQ(from_conditions.periods, from_operating_point.periods);
        EXPECT_NEAR(from_conditions.period, from_operating_point.period,
                    1e-3 * from_operating_point.period);
        EXPECT_NEAR(from_conditions.low, from_operating_point.low, 0.02);
        EXPECT_NEAR(from_conditions.high, from_operating_point.high, 0.02);
        // Each inverter swings between its rails.
        EXPECT_LT(from_conditions.low, 0.5);
        EXPECT_GT(from_conditions.high, 4.5);
    }
}

// The bulk bias vbb of a BSIM2 card clamps every reverse bias below 2 vbb. An n-channel card's
// is at most zero; a p-channel card gives it of either sign, and its current is the n-channel
// one mirrored.
TEST(Bsim2, the_bulk_bias_takes_the_p_channel_sign_rule_and_a_forward_one_is_refused) {
    auto drain_current = [](const char* type, double sign, const char* vbb, DeckRun* out) {
        WorkFolder folder;
        char deck[512];
        // The bulk 8 V below the source lies beyond the clamp of vbb = -3, inside that of -5.
        std::snprintf(deck, sizeof deck,
                      "BSIM2 transistor with a reverse-biased bulk\n"
                      ".model bx %s level=5 vbb=%s\n"
                      "vd d 0 %g\nvg g 0 %g\nvb b 0 %g\nm1 d g 0 b bx w=20u l=2u\n.op\n.end\n",
                      type, vbb, 2.0 * sign, 3.0 * sign, -8.0 * sign);
        *out = run_deck_text(folder, deck);
        const VectorRecord* i = raw_vector(out->raw.plot("Operating Point"), "I(vd)");
        return out->result.status == 0 && i ? i->real_data.at(0) : 0.0;
    };
    DeckRun run;
    const double n_channel = drain_current("nmos", 1.0, "-3", &run);
    ASSERT_EQ(run.result.status, 0) << run.log;
    ASSERT_GT(-n_channel, 1e-5);
    for (const char* vbb : {"-3", "3"}) {
        SCOPED_TRACE(vbb);
        const double p_channel = drain_current("pmos", -1.0, vbb, &run);
        EXPECT_EQ(run.result.status, 0) << run.log;
        EXPECT_NEAR(p_channel, -n_channel, 1e-12 * -n_channel);
    }
    // The clamp enters the current: without it the bulk bias of -8 V gives another one.
    EXPECT_GT(std::fabs(drain_current("pmos", -1.0, "5", &run) + n_channel), 0.1 * -n_channel);

    drain_current("nmos", 1.0, "3", &run);
    EXPECT_EQ(run.result.status, 1);
    EXPECT_NE(run.log.find("bx: vbb = 3 must be zero or negative"), std::string::npos) << run.log;
}

} // namespace
