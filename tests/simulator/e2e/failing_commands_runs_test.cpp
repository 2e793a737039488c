// A command that fails ends only itself: the session goes on and keeps its plots. Each script is
// piped into the built program; after the failing command it echoes a mark and lists the plots.
#include <gtest/gtest.h>

#include <string>

#include "tarnsim_process.h"

namespace {

// Coupled inductors behind resistors; at DC the inductors are shorts. The listing's "k" is the
// mutual inductance M = k sqrt(L1 L2) = 0.5 x 1 mH.
const char* const coupled = "coupled\nV1 in 0 1\nR1 in a 1k\nL1 a 0 1m\nL2 b 0 1m\nR2 b 0 1k\n"
                            "K1 L1 L2 0.5\n.op\n.end\n";
// A transient whose tstop / tstep (3 / 1n) is beyond any int, run in a few steps (tmax 10 ms).
const char* const long_transient = "rc long\nV1 in 0 SIN(0 1 1)\nR1 in out 1k\nC1 out 0 1u\n"
                                   ".tran 1n 3 0 0.01\n.end\n";

std::string nested_ifs(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "if 1\n";
    text += "echo innermost\n";
    for (int i = 0; i < depth; ++i)
        text += "end\n";
    return text;
}

TEST(FailingCommands, the_session_and_its_plots_survive) {
    const struct {
        const char* name;
        const char* deck;
        std::string commands; // run after the deck's analysis
        const char* shown;    // in the output or the error stream
        const char* plot;     // listed by display afterwards
    } cases[] = {
        {"show of a mutual inductor", coupled, "op\nshow k1\n", "inductor2        l2", "op1"},
        {"show all with a mutual inductor", coupled, "op\nshow all\n", "k    0.0005", "op1"},
        {"asciiplot beyond int points", long_transient, "tran 1n 3 0 0.01\nasciiplot v(out)\n",
         "Error: tstop / tstep gives 3000000001 time points, more than the 2147483647 that can "
         "be plotted",
         "tran1"},
        {"28000 nested if blocks", coupled, "op\n" + nested_ifs(28000),
         "Error: control blocks nested deeper than 1000 levels; the block is ignored", "op1"},
    };
    for (const auto& c : cases) {
        WorkFolder folder;
        folder.write("deck.cir", c.deck);
        const TarnsimResult run =
            tarnsim_run(folder, {"deck.cir"},
                        "set nomoremode\n" + c.commands + "echo still-here\ndisplay\nquit\nyes\n",
                        RunSetup{.piped = true});
        const std::string all = run.out + run.err;
        EXPECT_EQ(run.status, 0) << c.name << "\n" << run.err;
        EXPECT_NE(all.find(c.shown), std::string::npos) << c.name << "\n" << all;
        EXPECT_NE(run.out.find("still-here"), std::string::npos) << c.name;
        EXPECT_NE(run.out.find(std::string("Name: ") + c.plot), std::string::npos) << c.name;
        EXPECT_NE(run.out.find("hasn't been saved"), std::string::npos) << c.name;
        EXPECT_EQ(all.find("Internal Error"), std::string::npos) << c.name << "\n" << all;
        EXPECT_EQ(run.out.find("innermost"), std::string::npos) << c.name;
    }
}

TEST(FailingCommands, blocks_within_the_depth_limit_still_run) {
    WorkFolder folder;
    const TarnsimResult run =
        tarnsim_run(folder, {}, "set nomoremode\n" + nested_ifs(1000) + "quit\n", RunSetup{.piped = true});
    EXPECT_NE(run.out.find("innermost"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("nested deeper"), std::string::npos) << run.err;
}

TEST(FailingCommands, a_batch_run_lists_a_mutual_inductor_and_succeeds) {
    WorkFolder folder;
    folder.write("deck.cir", coupled);
    const TarnsimResult run = tarnsim_run(folder, {"-b", "deck.cir"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Operating point information"), std::string::npos) << run.out;
}

TEST(FailingCommands, a_batch_plot_beyond_int_points_is_refused_and_the_run_ends_normally) {
    WorkFolder folder;
    folder.write("deck.cir",
                 std::string(long_transient)
                     .insert(std::string(long_transient).find(".end"), ".plot tran v(out)\n"));
    const TarnsimResult run = tarnsim_run(folder, {"-b", "deck.cir"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("more than the 2147483647 that can be plotted"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("Internal Error"), std::string::npos) << run.err;
}

// A coupling names two inductors; one short of them is refused like other short cards.
TEST(FailingCommands, a_coupling_without_its_second_inductor_is_refused) {
    const struct {
        const char* card;
        const char* message;
    } cases[] = {
        {"K1 L1", "missing inductor name for inductor2"},
        {"K1", "missing inductor name for inductor1"},
    };
    for (const auto& c : cases) {
        WorkFolder folder;
        folder.write("deck.cir", std::string("short coupling\nV1 in 0 1\nR1 in a 1k\nL1 a 0 1m\n") +
                                     c.card + "\n.op\n.end\n");
        const TarnsimResult run = tarnsim_run(folder, {"-b", "deck.cir"});
        EXPECT_EQ(run.status, 1) << c.card;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.card << "\n" << run.err;
    }
}

} // namespace
