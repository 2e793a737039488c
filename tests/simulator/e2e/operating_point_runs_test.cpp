// The operating point's ways through the built tarnsim: the pseudo-transient continuation after
// failed stepping finds the point plain Newton finds and says so on the error stream; the options
// that turn the stepping off keep the first failure; a bandgap reference that every stepping
// misses is found by the continuation, and so are high-gain followers; a long chain of inverters
// converges by plain Newton.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "simulator/e2e/raw_file_check.h"
#include "simulator/e2e/tarnsim_process.h"

namespace {

struct OpRun {
    TarnsimResult result;
    RawFile raw;
};

OpRun run_op(const std::string& deck) {
    WorkFolder folder;
    folder.write("deck.cir", deck);
    OpRun run;
    run.result = tarnsim_run(folder, {"-b", "-r", "out.raw", "deck.cir"});
    if (run.result.status == 0) run.raw = raw_file_read(folder.file("out.raw"));
    return run;
}

double op_value(const OpRun& run, const std::string& name) {
    const VectorRecord* v = raw_vector(run.raw.plot("Operating Point"), name);
    return v && v->is_real() && v->real_data.size() == 1 ? v->real_data[0] : NAN;
}

// A two-stage level-2 CMOS op-amp, open loop, its inputs at ground; "@" stands for its options.
const char* const op_amp =
    "two-stage CMOS op-amp, level 2, open loop\n"
    "vdd vdd 0 5\nvss vss 0 -5\nvinp inp 0 0\nvinn inn 0 0\n"
    "rb vdd nb 100k\nm8 nb nb vss vss nm w=20u l=2u\n"
    "m1 d1 inn tail vss nm w=50u l=2u\nm2 d2 inp tail vss nm w=50u l=2u\n"
    "m3 d1 d1 vdd vdd pm w=25u l=2u\nm4 d2 d1 vdd vdd pm w=25u l=2u\n"
    "m5 tail nb vss vss nm w=40u l=2u\n"
    "m6 out d2 vdd vdd pm w=200u l=1u\nm7 out nb vss vss nm w=80u l=2u\ncc d2 out 2p\n"
    ".model nm nmos level=2 vto=0.8 kp=50u gamma=0.5 phi=0.6 lambda=0.01 tox=25n uo=600 "
    "ucrit=1e4 uexp=0.1 vmax=5e4 neff=1 xj=0.3u ld=0.1u cgso=3e-10 cgdo=3e-10 cj=3e-4 mj=0.5 "
    "cjsw=5e-10 nsub=1e16\n"
    ".model pm pmos level=2 vto=-0.9 kp=20u gamma=0.6 phi=0.6 lambda=0.02 tox=25n uo=250 "
    "ucrit=1e4 uexp=0.1 vmax=5e4 neff=1 xj=0.3u ld=0.1u cgso=3e-10 cgdo=3e-10 cj=3e-4 mj=0.5 "
    "cjsw=5e-10 nsub=2e16\n"
    ".options @\n.op\n.end\n";

std::string with_options(const std::string& deck, const std::string& options) {
    std::string text = deck;
    text.replace(text.find('@'), 1, options);
    return text;
}

// Three Newton iterations are too few for the direct solve and for every Gmin or source step,
// but enough for the plain solve from a settled point of the continuation.
TEST(OperatingPointRuns, the_continuation_after_failed_stepping_finds_the_point_and_says_so) {
    const OpRun plain = run_op(with_options(op_amp, "acct"));
    ASSERT_EQ(plain.result.status, 0) << plain.result.err;
    ASSERT_EQ(plain.result.err.find("stepping"), std::string::npos) << plain.result.err;
    const struct {
        const char* options;
        std::vector<std::string> warnings; // in this order
    } cases[] = {
        {"itl1=3", {"Warning: Gmin stepping failed", "Warning: source stepping failed"}},
        {"itl1=3 srcsteps=1", {"Warning: Gmin stepping failed"}},
        {"itl1=3 gminsteps=1", {"Warning: source stepping failed"}},
        {"itl1=3 noopiter", {"Warning: Gmin stepping failed", "Warning: source stepping failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const OpRun run = run_op(with_options(op_amp, c.options));
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        // The warnings, then the continuation's two notes, in this order.
        std::vector<std::string> lines = c.warnings;
        lines.push_back("Note: starting pseudo-transient continuation");
        lines.push_back("Note: Pseudo-transient continuation completed");
        std::size_t at = 0;
        for (const std::string& line : lines) {
            at = run.result.err.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << run.result.err;
        }
        for (const VectorRecord* v = plain.raw.plot("Operating Point")->vectors.get(); v;
             v = v->next.get()) {
            const double found = op_value(run, v->name), expected = v->real_data.at(0);
            const double floor = v->name.starts_with("V(") ? 1e-6 : 1e-12;
            EXPECT_NEAR(found, expected,
                        1e-3 * std::max(std::fabs(found), std::fabs(expected)) + floor)
                << v->name;
        }
    }
    // With both steppings turned off the first failure stands: no continuation.
    const OpRun off = run_op(with_options(op_amp, "itl1=3 gminsteps=1 srcsteps=1"));
    EXPECT_EQ(off.result.status, 1);
    EXPECT_EQ(off.result.err.find("pseudo-transient"), std::string::npos) << off.result.err;
    EXPECT_NE(off.result.err.find("Too many iterations without convergence"), std::string::npos)
        << off.result.err;
}

// A bandgap reference whose op-amp holds the junctions of two p-n-p transistors (areas 1 and 8)
// at one voltage, with a start-up inverter that pulls the mirror on while the reference is low:
// plain Newton, Gmin and source stepping all miss its point. At the point the loop is balanced,
// the reference near the band gap and the start-up off.
TEST(OperatingPointRuns,
     a_bandgap_reference_that_the_stepping_misses_is_found_by_the_continuation) {
    const OpRun run = run_op(
        "bandgap reference with start-up, level-2 CMOS op-amp\n"
        "vdd vdd 0 5\n"
        "mp1 a g vdd vdd pm w=20u l=4u\nmp2 b g vdd vdd pm w=20u l=4u\n"
        "mp3 ref g vdd vdd pm w=20u l=4u\n"
        "q1 0 0 a qp\nr1 b c 5k\nq2 0 0 c qp 8\nr2 ref d 45k\nq3 0 0 d qp\n"
        "m1 o1 a t vdd pm w=40u l=2u\nm2 o2 b t vdd pm w=40u l=2u\n"
        "m3 o1 o1 0 0 nm w=10u l=2u\nm4 o2 o1 0 0 nm w=10u l=2u\n"
        "mt t nb vdd vdd pm w=20u l=2u\nmb nb nb vdd vdd pm w=20u l=2u\nrb nb 0 200k\n"
        "m5 g o2 0 0 nm w=20u l=1u\nm6 g nb vdd vdd pm w=20u l=2u\ncc g o2 1p\n"
        "mi1 sx ref 0 0 nm w=20u l=1u\nmi2 sx 0 vdd vdd pm w=2u l=50u\n"
        "ms g sx 0 0 nm w=2u l=10u\n"
        ".model qp pnp is=1e-16 bf=50\n"
        ".model nm nmos level=2 vto=0.7 kp=60u gamma=0.5 phi=0.6 lambda=0.02 tox=20n uo=600 "
        "nsub=1e16 ucrit=1e4 uexp=0.1 vmax=5e4 neff=1 xj=0.2u ld=0.1u cgso=2e-10 cgdo=2e-10 "
        "cj=3e-4 mj=0.5 cjsw=4e-10\n"
        ".model pm pmos level=2 vto=-0.8 kp=25u gamma=0.5 phi=0.6 lambda=0.03 tox=20n uo=250 "
        "nsub=1e16 ucrit=1e4 uexp=0.1 vmax=5e4 neff=1 xj=0.2u ld=0.1u cgso=2e-10 cgdo=2e-10 "
        "cj=3e-4 mj=0.5 cjsw=4e-10\n"
        ".op\n.end\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::string& err = run.result.err;
    EXPECT_NE(err.find("Warning: source stepping failed"), std::string::npos) << err;
    EXPECT_NE(err.find("Note: Pseudo-transient continuation completed"), std::string::npos) << err;
    EXPECT_NEAR(op_value(run, "V(a)"), op_value(run, "V(b)"), 0.01);
    // The junctions' difference, kT/q ln 8, across 5k sets the current: 45k of it above a
    // junction gives the reference.
    const double current = (op_value(run, "V(b)") - op_value(run, "V(c)")) / 5e3;
    EXPECT_NEAR(current, 0.0258 * std::log(8.0) / 5e3, 0.15 * current);
    EXPECT_GT(op_value(run, "V(ref)"), 1.1);
    EXPECT_LT(op_value(run, "V(ref)"), 1.25);
    EXPECT_LT(op_value(run, "V(sx)"), 0.1);
}

} // namespace

// A folded-cascode op-amp of long channels as a unity-gain follower: plain Newton, Gmin and
// source stepping all miss its point at level 2 (weak channel-length modulation) and level 3.
// At the point the output follows the input.
TEST(OperatingPointRuns, high_gain_followers_that_the_stepping_misses_are_found_and_follow) {
    const std::string amplifier =
        "vdd vdd 0 2.5\nvss vss 0 -2.5\nvinp inp 0 0.1\n"
        "rb vdd nb 200k\nmb1 nb nb vss vss nm w=10u l=4u\n"
        "rb2 nc vss 200k\nmb2 nc nc vdd vdd pm w=20u l=4u\n"
        "rb3 vdd ncn 100k\nmb3 ncn ncn nb vss nm w=10u l=4u\n"
        "rb4 ncp vss 100k\nmb4 ncp ncp nc vdd pm w=20u l=4u\n"
        "m1 f1 out tail vss nm w=40u l=4u\nm2 f2 inp tail vss nm w=40u l=4u\n"
        "m0 tail nb vss vss nm w=20u l=4u\n"
        "m3 f1 nc vdd vdd pm w=80u l=4u\nm4 f2 nc vdd vdd pm w=80u l=4u\n"
        "m5 c1 ncp f1 vdd pm w=40u l=4u\nm6 o1 ncp f2 vdd pm w=40u l=4u\n"
        "m7 c1 ncn s1 vss nm w=20u l=4u\nm8 o1 ncn s2 vss nm w=20u l=4u\n"
        "m9 s1 c1 vss vss nm w=20u l=4u\nm10 s2 c1 vss vss nm w=20u l=4u\n"
        "m11 out o1 vdd vdd pm w=200u l=2u\nm12 out nb vss vss nm w=50u l=2u\ncc o1 out 2p\n";
    const std::string caps = " ld=0.1u cgso=3e-10 cgdo=3e-10 cj=3e-4 mj=0.5 cjsw=5e-10\n";
    const struct {
        const char* level;
        std::string models;
    } cases[] = {
        {"level 2",
         ".model nm nmos level=2 vto=0.8 kp=50u gamma=0.5 phi=0.6 lambda=0.003 tox=25n uo=600 "
         "ucrit=1e4 uexp=0.1 vmax=5e4 neff=1 xj=0.3u nsub=1e16" +
             caps +
             ".model pm pmos level=2 vto=-0.9 kp=20u gamma=0.6 phi=0.6 lambda=0.005 tox=25n "
             "uo=250 ucrit=1e4 uexp=0.1 vmax=5e4 neff=1 xj=0.3u nsub=2e16" +
             caps},
        {"level 3",
         ".model nm nmos level=3 vto=0.8 tox=25n nsub=1e16 xj=0.3u uo=600 theta=0.05 eta=0.02 "
         "kappa=0.2 vmax=1e5" +
             caps +
             ".model pm pmos level=3 vto=-0.9 tox=25n nsub=2e16 xj=0.3u uo=250 theta=0.05 "
             "eta=0.02 kappa=0.2 vmax=1e5" +
             caps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const OpRun run = run_op(std::string("folded-cascode follower, ") + c.level + "\n" +
                                 amplifier + c.models + ".op\n.end\n");
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        const std::string& err = run.result.err;
        EXPECT_NE(err.find("Warning: Gmin stepping failed"), std::string::npos) << err;
        EXPECT_NE(err.find("Warning: source stepping failed"), std::string::npos) << err;
        EXPECT_NE(err.find("Note: Pseudo-transient continuation completed"), std::string::npos)
            << err;
        EXPECT_NEAR(op_value(run, "V(out)"), 0.1, 0.01);
    }
}

// Two thousand inverters in a row, their matrix ordered by the pattern: plain Newton reaches the
// point, every stage at the rail opposite to its input's.
TEST(OperatingPointRuns, a_long_inverter_chain_converges_without_stepping) {
    const int stages = 2000;
    std::string deck = "chain of CMOS inverters\nvdd vdd 0 3.3\nvin o0 0 0\n"
                       ".model nch nmos level=1 vto=0.7 kp=1.1e-4 lambda=0.04 cgso=3e-10 "
                       "cgdo=3e-10\n"
                       ".model pch pmos level=1 vto=-0.7 kp=4e-5 lambda=0.05 cgso=3e-10 "
                       "cgdo=3e-10\n";
    for (int i = 1; i <= stages; ++i) {
        const std::string in = "o" + std::to_string(i - 1), out = "o" + std::to_string(i);
        deck += "mp" + std::to_string(i) + " " + out + " " + in + " vdd vdd pch l=0.5u w=2u\n";
        deck += "mn" + std::to_string(i) + " " + out + " " + in + " 0 0 nch l=0.5u w=1u\n";
    }
    deck += ".op\n.end\n";
    const OpRun run = run_op(deck);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.err.find("stepping"), std::string::npos) << run.result.err;
    EXPECT_NEAR(op_value(run, "V(o1)"), 3.3, 1e-3);
    EXPECT_NEAR(op_value(run, "V(o2000)"), 0.0, 1e-3);
}
