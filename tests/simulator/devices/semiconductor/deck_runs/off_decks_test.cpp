// Devices marked "off" through the built tarnsim: held at zero junction voltages until the rest
// of the circuit has converged, then released, all within the first Newton run. In a circuit of
// one solution that gives the point of the same deck without "off"; in a bistable one it picks
// the state with that device off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "simulator/e2e/raw_file_check.h"
#include "simulator/e2e/tarnsim_process.h"

namespace {

struct OpRun {
    TarnsimResult result;
    RawFile raw;
    int iterations = 0; // of the only Newton run; 0 when there was not exactly one
};

// Runs `deck` with "@" replaced by `off` (an empty word or "off") and reads its operating point.
OpRun run_op(const std::string& deck, const std::string& off) {
    std::string text = deck;
    for (std::size_t at; (at = text.find('@')) != std::string::npos;)
        text.replace(at, 1, off);
    WorkFolder folder;
    folder.write("deck.cir", text + ".op\n.end\n");
    OpRun run;
    run.result = tarnsim_run(folder, {"-b", "-r", "out.raw", "deck.cir"});
    if (run.result.status == 0) run.raw = raw_file_read(folder.file("out.raw"));
    static const std::regex converged("--> converged: number of iteration = (\\d+)");
    const auto first =
        std::sregex_iterator(run.result.err.begin(), run.result.err.end(), converged);
    if (std::distance(first, std::sregex_iterator()) == 1 &&
        run.result.err.find("fail to converge") == std::string::npos &&
        run.result.err.find("stepping") == std::string::npos)
        run.iterations = std::stoi((*first)[1]);
    return run;
}

double op_value(const OpRun& run, const std::string& name) {
    const VectorRecord* v = raw_vector(run.raw.plot("Operating Point"), name);
    return v && v->is_real() && v->real_data.size() == 1 ? v->real_data[0] : NAN;
}

TEST(OffDevices, every_kind_marked_off_reaches_the_point_of_its_deck_without_off_by_plain_newton) {
    const struct {
        const char* kind;
        const char* deck;    // "@" stands where the word "off" goes
        int most_iterations; // of the run with "off"
    } cases[] = {
        {"diode", "v1 1 0 5\nr1 1 2 1k\nd1 2 0 dd @\n.model dd d is=1e-14\n", 11},
        {"BJT",
         "vcc 1 0 5\nrb 1 2 100k\nrc 1 3 1k\nq1 3 2 0 qn @\n"
         ".model qn npn is=1e-16 bf=100\n",
         12},
        {"JFET",
         "vdd 1 0 10\nrd 1 2 2k\nj1 2 0 3 jm @\nrs 3 0 500\n"
         ".model jm njf vto=-2 beta=1e-3\n",
         7},
        {"MESFET",
         "vdd 1 0 5\nrd 1 2 1k\nz1 2 0 3 mm @\nrs 3 0 100\n"
         ".model mm nmf vto=-1.5 beta=1e-3\n",
         5},
        {"MOS level 1",
         "vdd 1 0 5\nvg 2 0 2\nrd 1 3 10k\nm1 3 2 0 0 nm w=10u l=1u @\n"
         ".model nm nmos level=1 vto=0.7 kp=1e-4\n",
         8},
        {"MOS level 2",
         "vdd 1 0 5\nvg 2 0 2\nrd 1 3 10k\nm1 3 2 0 0 nm w=10u l=1u @\n"
         ".model nm nmos level=2 vto=0.7 kp=1e-4\n",
         8},
        {"MOS level 3",
         "vdd 1 0 5\nvg 2 0 2\nrd 1 3 10k\nm1 3 2 0 0 nm w=10u l=1u @\n"
         ".model nm nmos level=3 vto=0.7 kp=1e-4\n",
         8},
        {"MOS level 6",
         "vdd 1 0 5\nvg 2 0 2\nrd 1 3 10k\nm1 3 2 0 0 nm w=10u l=1u @\n"
         ".model nm nmos level=6 vto=0.7 kp=1e-4\n",
         8},
        {"BSIM1",
         "vdd 1 0 5\nvg 2 0 2\nrd 1 3 10k\nm1 3 2 0 0 nm w=10u l=2u @\n"
         ".model nm nmos level=4 vfb=-0.2 phi=0.7 k1=0.5 muz=250 mus=300 x3ms=10 "
         "u1=0.1 x3u1=0.02 eta=0.02 x3e=0.004 tox=0.02 n0=250 vdd=5\n",
         5},
        {"BSIM2",
         "vdd 1 0 5\nvg 2 0 2\nrd 1 3 10k\nm1 3 2 0 0 nm w=10u l=2u @\n"
         ".model nm nmos level=5 vdd=5\n",
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string deck = std::string(c.kind) + " marked off\n" + c.deck;
        const OpRun off = run_op(deck, "off");
        const OpRun on = run_op(deck, "");
        ASSERT_EQ(off.result.status, 0) << off.result.err;
        ASSERT_EQ(on.result.status, 0) << on.result.err;
        EXPECT_GT(off.iterations, 0) << off.result.err;
        EXPECT_LE(off.iterations, c.most_iterations) << off.result.err;
        EXPECT_GT(on.iterations, 0) << on.result.err;
        // The same point within the convergence tolerance (reltol and vntol): a device left off
        // would hold its drain or anode near the supply.
        for (const VectorRecord* v = on.raw.plot("Operating Point")->vectors.get(); v;
             v = v->next.get()) {
            const double with = op_value(off, v->name), without = v->real_data.at(0);
            const double floor = v->name.starts_with("V(") ? 1e-6 : 1e-12;
            EXPECT_NEAR(with, without, 1e-3 * std::max(std::fabs(with), std::fabs(without)) + floor)
                << v->name;
        }
    }
}

TEST(OffDevices, off_picks_the_state_of_a_bistable_circuit_with_that_device_off) {
    // An emitter-coupled Schmitt trigger on -5 V with emitter followers, its input inside the
    // hysteresis: Q1 off leaves its collector (2) at ground with Q2 on and collector 4 low, and
    // Q2 off the mirror state. Without "off" Newton lands on the unstable point between them.
    const std::string schmitt =
        "emitter-coupled Schmitt trigger\n"
        "vee 9 0 -5\nvin 1 0 -1.3\n"
        "q1 2 1 3 qn @1\nq2 4 5 3 qn @2\nre 3 9 1k\nrc1 0 2 500\nrc2 0 4 300\n"
        "q3 0 2 5 qn\nr5 5 9 2k\nq4 0 4 6 qn\nr6 6 9 2k\n"
        ".model qn npn is=1e-16 bf=100 vaf=50\n";
    // A latch of two level-1 CMOS inverters on 3.3 V.
    const std::string latch = "CMOS latch\n"
                              "vdd vdd 0 3.3\n"
                              "mn1 q qb 0 0 nm w=2u l=1u @1\nmp1 q qb vdd vdd pm w=4u l=1u\n"
                              "mn2 qb q 0 0 nm w=2u l=1u @2\nmp2 qb q vdd vdd pm w=4u l=1u\n"
                              ".model nm nmos level=1 vto=0.7 kp=1e-4\n"
                              ".model pm pmos level=1 vto=-0.7 kp=5e-5\n";
    const struct {
        const std::string* deck;
        int off_device; // 1 or 2
        const char* high;
        const char* low;
        double high_above, low_below;
    } cases[] = {
        {&schmitt, 1, "V(2)", "V(4)", -0.05, -0.9},
        {&schmitt, 2, "V(4)", "V(2)", -0.05, -1.3},
        {&latch, 1, "V(q)", "V(qb)", 3.29, 0.01},
        {&latch, 2, "V(qb)", "V(q)", 3.29, 0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deck->substr(0, c.deck->find('\n')) + ", device " +
                     std::to_string(c.off_device) + " off");
        std::string deck = *c.deck;
        deck.replace(deck.find(c.off_device == 1 ? "@1" : "@2"), 2, "off");
        deck.replace(deck.find('@'), 2, "");
        const OpRun run = run_op(deck, "");
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        EXPECT_GT(run.iterations, 0) << run.result.err;
        EXPECT_GT(op_value(run, c.high), c.high_above);
        EXPECT_LT(op_value(run, c.low), c.low_below);
    }
}

} // namespace
