// Beams, laminated beams, elastic and rigid plates pushed by a force against the surface 1 um
// below them, and a rigid plate turned by a moment until a corner meets it, through the built
// tarnsim: a solution with any point of the structure through its surface (a cantilever's tip,
// a plate's corner) ends the analysis with exit 1 and one line naming the structure and the
// surface, in an operating point, a DC sweep (its points short of the surface kept, the last one
// at the closed-form deflection F / k, the touching load between it and the next), the operating
// point of an AC analysis and a transient, from its first point on. Just short of the surface
// each analysis runs to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "deck_run_support.h"
#include "simulator/e2e/deck_text_run.h"

namespace {

constexpr double E = 160e9, L = 200e-6, t = 2e-6, gap = 1e-6;

// Tip stiffness 3 E I / L^3 of a cantilever of width w (I = w t^3 / 12).
constexpr double cantilever_k(double w) {
    return 3 * E * (w * t * t * t / 12) / (L * L * L);
}

// Without gas: a squeeze film would slow the approach to the surface without end.
struct Structure {
    const char* name;
    const char* cards; // the structure with its surface, loaded at `node` (added below)
    const char* node;
    double k;          // load / deflection at the node
    double reach;      // how far the point nearest the surface comes down over the node's
                       // deflection: 1 for a cantilever's tip or a rigid plate; a turned plate's
                       // lowest corner over its angle, half its length
    const char* line;  // the stop's one line
    const char* cause; // its cause on the failure line
    // The load, a source on the node along its axis, and the deflection's vector.
    const char* source = "_f1";
    const char* axis = "phi=0 theta=0";
    const char* deflection = "Z";
    // The load that brings the nearest point onto the surface.
    double touch() const { return k * gap / reach; }
};

// A rigid plate, its corners on springs of 100 N/m along z (and 10 N/m across): 400 N/m on its
// centre.
const char* const plate_on_springs =
    ".model pm rplate density=2330 viscos=0\n"
    "_r1 c1 c2 c3 c4 pm l=(200u) w=(200u) t=20u airgap=(1u,0) "
    "pos=(100u,100u,0,-100u,100u,0,-100u,-100u,0,100u,-100u,0)\n"
    "_sz1 anchor c1 k1=100 phi=0 theta=0\n_sz2 anchor c2 k1=100 phi=0 theta=0\n"
    "_sz3 anchor c3 k1=100 phi=0 theta=0\n_sz4 anchor c4 k1=100 phi=0 theta=0\n"
    "_sx1 anchor c1 k1=10 phi=0 theta=90\n_sx3 anchor c3 k1=10 phi=0 theta=90\n"
    "_sy1 anchor c1 k1=10 phi=90 theta=90\n_sy3 anchor c3 k1=10 phi=90 theta=90\n";

const Structure structures[] = {
    {"beam",
     ".model mb beam young=160e9 density=2330 viscos=0\n"
     "_b1 anchor tip mb l=200u w=10u t=2u airgap=(1u,0,0,0)\n",
     "tip", cantilever_k(10e-6), 1.0, "error: _b1: touches -Z surface\n",
     "_b1: touches -Z surface"},
    {"laminated beam of one layer",
     ".model ml lbeam young=(160e9) density=(2330) poisson=(0.3) viscos=0\n"
     "_l1 anchor tip ml l=200u t=(2u) w=(10u) sidewallangle=(0) airgap=(1u,0,0,0)\n",
     "tip", cantilever_k(10e-6), 1.0, "error: _l1: touches -Z surface\n",
     "_l1: touches -Z surface"},
    // Clamped along one edge, its free edge on one node: a cantilever 20 um wide.
    {"elastic plate",
     ".model ep eplate young=160e9 poisson=0 density=2330 viscos=0\n"
     "_e1 anchor anchor tip tip ep l=200u w=20u t=2u airgap=(1u,0)\n",
     "tip", cantilever_k(20e-6), 1.0, "error: _e1 touches -Z surface\n", "_e1 touches -Z surface"},
    {"rigid plate", plate_on_springs, "_r1", 400.0, 1.0, "error: _r1: touches -Z surface\n",
     "_r1: touches -Z surface"},
    // The same plate turned about y by a moment: its centre stays, the corner springs at x =
    // +-100 um give 4 (100 N/m) (100 um)^2 = 4e-6 N m per radian, and the edge at x = -100 um
    // goes down by 100 um times the angle, onto the surface at 0.01 rad and 4e-8 N m.
    {"turned rigid plate", plate_on_springs, "_r1", 4e-6, 100e-6,
     "error: _r1: touches -Z surface\n", "_r1: touches -Z surface", "_m1", "phi=90 theta=90", "PY"},
};

// The structure pushed down by its source (value or waveform `load`), with `analyses`.
DeckRun run(const Structure& s, const std::string& load, const std::string& analyses) {
    return run_deck_text(std::string("A structure pushed onto its surface\n") + s.cards + s.source +
                         " " + s.node + " " + load + " " + s.axis + "\n" + analyses + ".end\n");
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

void expect_stopped(const Structure& s, const DeckRun& r, const std::string& failure) {
    EXPECT_EQ(r.result.status, 1) << r.log;
    EXPECT_EQ(count_of(r.log, s.line), 1u) << r.log;
    EXPECT_NE(r.log.find(failure), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("stepping"), std::string::npos) << r.log;
}

// The points of a plot (an AC analysis counts its frequencies as complex values).
size_t points(const RawFile& raw, const char* plot) {
    const PlotRecord* p = raw.plot(plot);
    return p && p->scale ? p->scale->real_data.size() + p->scale->complex_data.size() : 0;
}

TEST(ContactDecks, a_structure_pushed_through_its_surface_stops_every_analysis) {
    for (const Structure& s : structures) {
        SCOPED_TRACE(s.name);
        const double touch = s.touch();
        const std::string z = std::string(s.deflection) + "(" + s.node + ")";
        const std::string failure = std::string("doAnalyses: ") + s.cause + "\n";

        // An operating point a twentieth past the touching force writes no point.
        const DeckRun op = run(s, number(-1.05 * touch), ".op\n");
        expect_stopped(s, op, failure);
        EXPECT_EQ(points(op.raw, "Operating Point"), 0u);

        // An AC analysis stops at its operating point.
        const DeckRun ac = run(s, number(-1.05 * touch) + " ac=1", ".ac lin 1 1k 1k\n");
        expect_stopped(s, ac, failure);
        EXPECT_EQ(points(ac.raw, "AC Analysis"), 0u);

        // The sweep in steps of 1 / 6.5 of it keeps the points short of the surface.
        const double step = touch / 6.5;
        const DeckRun dc = run(s, "0",
                               std::string(".dc ") + s.source + " 0 " + number(-2 * touch) + " " +
                                   number(-step) + "\n");
        expect_stopped(s, dc, failure);
        const PlotRecord* sweep = dc.raw.plot("DC transfer characteristic");
        ASSERT_NE(sweep, nullptr);
        ASSERT_EQ(sweep->scale->real_data.size(), 7u);
        const double last = sweep->scale->real_data.back();
        EXPECT_LT(-last, touch);
        EXPECT_GT(-last + step, touch);
        expect_relative(raw_vector(sweep, z)->real_data.back(), last / s.k, 1e-3);

        // A transient whose first point is already through the surface keeps no point; one
        // pushed down over a millisecond stops half way, where the force reaches the touch,
        // keeping the points short of it.
        const DeckRun first = run(s, number(-1.05 * touch), ".tran 5u 1m\n");
        expect_stopped(s, first, failure);
        EXPECT_EQ(points(first.raw, "Transient Analysis"), 0u);
        const DeckRun ramp = run(s, "pwl(0 0 1m " + number(-2 * touch) + ")", ".tran 5u 1m\n");
        expect_stopped(s, ramp, std::string("doAnalyses: TRAN:  Timestep too small; ") +
                                    s.cause + "; time = ");
        const PlotRecord* tran = ramp.raw.plot("Transient Analysis");
        ASSERT_NE(tran, nullptr);
        ASSERT_GE(tran->scale->real_data.size(), 2u);
        EXPECT_NEAR(tran->scale->real_data.back(), 0.5e-3, 0.01e-3);
        for (double deflection : raw_vector(tran, z)->real_data)
            EXPECT_GT(s.reach * deflection, -gap);
        EXPECT_LT(s.reach * raw_vector(tran, z)->real_data.back(), -0.97 * gap);
    }
}

TEST(ContactDecks, just_short_of_its_surface_every_analysis_runs_to_its_end) {
    for (const Structure& s : structures) {
        SCOPED_TRACE(s.name);
        const double F = 0.97 * s.touch();
        const DeckRun r = run(s, "pwl(0 0 1m " + number(-F) + ") dc=" + number(-F) + " ac=1",
                              std::string(".op\n.dc ") + s.source + " 0 " + number(-F) + " " +
                                  number(-F / 4) + "\n.ac lin 1 1k 1k\n.tran 5u 1m\n");
        EXPECT_EQ(r.result.status, 0) << r.log;
        EXPECT_EQ(r.log.find("touches"), std::string::npos) << r.log;
        const std::string z = std::string(s.deflection) + "(" + s.node + ")";
        expect_relative(op_value(r.raw, z), -F / s.k, 1e-3);
        const PlotRecord* sweep = r.raw.plot("DC transfer characteristic");
        ASSERT_NE(sweep, nullptr);
        EXPECT_EQ(sweep->scale->real_data.size(), 5u);
        expect_relative(raw_vector(sweep, z)->real_data.back(), -F / s.k, 1e-3);
        EXPECT_EQ(points(r.raw, "AC Analysis"), 1u);
        const PlotRecord* tran = r.raw.plot("Transient Analysis");
        ASSERT_NE(tran, nullptr);
        EXPECT_NEAR(tran->scale->real_data.back(), 1e-3, 1e-9);
    }
}

// A beam clamped at both ends, 200 um long, 100 uN on its middle: its linear deflection there
// F L^3 / (192 E I) = 3.9 um, the first Newton iterate of its large-deflection model, takes the
// middle past surfaces 2.5 um below, while the stiffening solution, some 2.1 um, stays short of
// them. The iterate is no solution: the operating point is the one without the surfaces.
TEST(ContactDecks, an_iterate_through_the_surface_on_the_way_to_a_solution_short_of_it_goes_on) {
    const double I = 10e-6 * t * t * t / 12, linear = 100e-6 * L * L * L / (192 * E * I);
    EXPECT_GT(linear, 2.5e-6);
    double deflection[2] = {};
    for (int with_surfaces = 0; with_surfaces < 2; with_surfaces++) {
        const std::string airgap = with_surfaces ? " airgap=(2.5u,0,0,0)" : "";
        WorkFolder folder;
        folder.write("deck.cir",
                     "A clamped beam pushed towards the surface below\n"
                     ".model mb beam young=160e9 density=2330 viscos=0 type=nonlinear\n"
                     "_b1 anchor mid mb l=100u w=10u t=2u" + airgap + "\n"
                     "_b2 mid anchor mb l=100u w=10u t=2u" + airgap + "\n"
                     "_f1 mid -100u phi=0 theta=0\n.op\n.end\n");
        const TarnsimResult r =
            tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", "deck.cir"});
        EXPECT_EQ(r.status, 0) << file_text(folder.file("err.log"));
        deflection[with_surfaces] = op_value(raw_file_read(folder.file("out.raw")), "Z(mid)");
    }
    EXPECT_EQ(deflection[1], deflection[0]);
    EXPECT_LT(-deflection[1], linear);
    EXPECT_LT(-deflection[1], 2.5e-6);
}

} // namespace
