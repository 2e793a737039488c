// A cantilever electrode pulled onto the counter-electrode of a level-2 gap, through the built
// tarnsim. Below pull-in an operating point gives the point a DC sweep reaches at that voltage;
// past it neither gives a point in contact (where one cubic element settles on the films
// depends on how it came there) but stops naming the gap, while a transient follows the
// electrode onto the films and leaves it resting there. With films of no thickness the
// electrodes meet: every analysis stops there, none carries the electrode through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "deck_run_support.h"
#include "simulator/e2e/deck_text_run.h"

namespace {

// A 300 um cantilever 2 um wide and 10 um thick beside a fixed one across 2 um, their side walls
// facing; films of `films` (the default: a thousandth of the gap each).
std::string cantilever(const std::string& films, const std::string& source,
                       const std::string& analysis) {
    return "A cantilever electrode over a level-2 gap\n"
           ".model mb beam young=160e9 density=2330\n.model g2 gap level=2\n"
           "_b1 anchor tip mb l=300u w=2u t=10u\n_b2 anchor anchor mb l=300u w=2u t=10u\n"
           "_g1 _b1 _b2 e1 0 g2 gap=2u shift=0" +
           films + "\n" + source + "\n" + analysis + ".end\n";
}

const std::vector<double>& values(const RawFile& raw, const char* plot, const char* vector) {
    static const std::vector<double> none;
    const VectorRecord* v = raw_vector(raw.plot(plot), vector);
    EXPECT_NE(v, nullptr) << plot << " " << vector;
    return v ? v->real_data : none;
}

// The highest point of the cantilever's cubic of length L towards the fixed electrode.
double peak(double tip, double slope, double L) {
    double most = 0.0;
    for (int i = 0; i <= 1000; i++) {
        const double s = i / 1000.0;
        most = std::max(most, (3 * s * s - 2 * s * s * s) * tip + L * s * s * (s - 1) * slope);
    }
    return most;
}

TEST(FilmContactDecks, operating_points_agree_with_the_sweep_or_stop_at_contact) {
    const DeckRun sweep = run_deck_text(cantilever("", "v1 e1 0 0", ".dc v1 0 80 1\n"));
    EXPECT_EQ(sweep.result.status, 1);
    EXPECT_NE(sweep.log.find("doAnalyses: _g1: the electrodes come into contact at V = 7 "
                             "(pull-in or contact)\n"),
              std::string::npos)
        << sweep.log;
    EXPECT_LE(count_of(sweep.log, "is odd"), 1u) << sweep.log;
    const std::vector<double>& volts = values(sweep.raw, "DC transfer characteristic", "sweep");
    const std::vector<double>& tip = values(sweep.raw, "DC transfer characteristic", "Y(tip)");
    ASSERT_EQ(volts.size(), 7u);
    for (double y : tip) {
        EXPECT_GE(y, 0.0);
        EXPECT_LT(y, 1e-6);
    }
    for (const char* v : {"6", "10", "20", "30", "40", "60", "80", "200"}) {
        SCOPED_TRACE(v);
        const DeckRun op = run_deck_text(cantilever("", std::string("v1 e1 0 ") + v, ".op\n"));
        if (std::string(v) == "6") {
            ASSERT_EQ(op.result.status, 0) << op.log;
            // Both within the Newton tolerance of the one point.
            expect_relative(op_value(op.raw, "Y(tip)"), tip[6], 1e-4);
            continue;
        }
        EXPECT_EQ(op.result.status, 1);
        EXPECT_EQ(count_of(op.log, std::string("error: _g1: the electrodes come into contact at "
                                               "V = ") +
                                       v + " (pull-in or contact)\n"),
                  1u)
            << op.log;
        EXPECT_LE(count_of(op.log, "is odd"), 1u) << op.log;
    }
}

// Stepped to 10 V the cantilever snaps onto the films and rests there, its highest point pressed
// into them by a fraction of a nanometre.
TEST(FilmContactDecks, a_transient_follows_the_electrode_onto_the_films) {
    const DeckRun step =
        run_deck_text(cantilever("", "v1 e1 0 pulse(0 10 0 1u 1u 1 2)", ".tran 1u 200u\n"));
    ASSERT_EQ(step.result.status, 0) << step.log;
    const std::vector<double>& time = values(step.raw, "Transient Analysis", "time");
    const std::vector<double>& tip = values(step.raw, "Transient Analysis", "Y(tip)");
    const std::vector<double>& slope = values(step.raw, "Transient Analysis", "PZ(tip)");
    ASSERT_FALSE(time.empty());
    EXPECT_NEAR(time.back(), 200e-6, 1e-12);
    const double films = 2 * 2e-9;
    EXPECT_NEAR(peak(tip.back(), slope.back(), 300e-6), 2e-6 - films, 0.2 * films);
    for (double y : tip)
        EXPECT_LT(y, 2e-6);
}

// Without films the step brings the electrodes together and the transient stops there: no
// time point carries the tip past the fixed electrode 2 um away. An operating point past pull-in
// stops the same way.
TEST(FilmContactDecks, electrodes_without_films_stop_where_they_meet) {
    const std::string line =
        "error: _g1: the electrodes meet at V = 10, no film left between them\n";
    const DeckRun step = run_deck_text(
        cantilever(" filmt=(0,0)", "v1 e1 0 pulse(0 10 0 1u 1u 1 2)", ".tran 1u 200u\n"));
    EXPECT_EQ(step.result.status, 1);
    EXPECT_EQ(count_of(step.log, line), 1u) << step.log;
    EXPECT_NE(step.log.find("doAnalyses: TRAN:  Timestep too small; _g1: the electrodes meet at "
                            "V = 10, no film left between them; time = "),
              std::string::npos)
        << step.log;
    for (double y : values(step.raw, "Transient Analysis", "Y(tip)"))
        EXPECT_LT(y, 2e-6);
    const DeckRun op = run_deck_text(cantilever(" filmt=(0,0)", "v1 e1 0 10", ".op\n"));
    EXPECT_EQ(op.result.status, 1);
    EXPECT_EQ(count_of(op.log, line), 1u) << op.log;
}

} // namespace
