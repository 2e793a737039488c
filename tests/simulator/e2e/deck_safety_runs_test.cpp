// Decks from elsewhere: values that no conversion can hold are refused, and the programs a
// control block runs are named in the batch log before they run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tarnsim_process.h"

namespace {

// A cantilever between a level-4 gap; the first element of "ply" selects the variable.
std::string gap4_deck(const std::string& ply) {
    return "gap4 ply\n.model mb beam young=160e9 density=2330\n"
           ".model g4 gap level=4 ply=(" +
           ply +
           ")\n"
           "_b1 anchor tip mb l=200u w=10u t=2u\n_b2 anchor anchor mb l=200u w=10u t=2u\n"
           "_g1 _b1 _b2 e1 0 g4 gap=2u shift=0\nv1 e1 0 5\n.op\n.end\n";
}

TEST(DeckSafety, a_variable_index_beyond_int_is_refused_naming_the_model) {
    for (const char* ply : {"1e30,1e-9,2e-4", "-1e30,1e-9,2e-4", "4294967296,1e-9,2e-4"}) {
        WorkFolder folder;
        folder.write("deck.cir", gap4_deck(ply));
        const TarnsimResult run = tarnsim_run(folder, {"-b", "deck.cir"});
        EXPECT_EQ(run.status, 1) << ply;
        EXPECT_NE(run.err.find("error: the first argument of PLY on g4 must be \"0\""),
                  std::string::npos)
            << ply << "\n"
            << run.err;
    }
}

TEST(DeckSafety, a_batch_run_logs_each_program_before_it_runs) {
    WorkFolder folder;
    folder.write("deck.cir", "control programs\nV1 a 0 1\nR1 a 0 1k\n.control\nset unixcom\n"
                             "shell touch by-shell\ntouch by-unixcom\n.endc\n.end\n");
    const TarnsimResult run = tarnsim_run(folder, {"-b", "-e", "err.log", "deck.cir"});
    const std::string log = file_text(folder.file("err.log"));
    EXPECT_NE(log.find("Running program: touch by-shell\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Running program: touch by-unixcom\n"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(folder.file("by-shell")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("by-unixcom")));

    // Typed commands are the user's own: nothing is logged.
    const TarnsimResult session =
        tarnsim_run(folder, {}, "set nomoremode\nshell true\nquit\n", RunSetup{.piped = true});
    EXPECT_EQ(session.err.find("Running program"), std::string::npos) << session.err;
}

} // namespace
