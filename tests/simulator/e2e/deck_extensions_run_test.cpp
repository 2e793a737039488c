// Decks with the deck extensions run as the design program runs them (tarnsim -u -b -r -e):
// a ".st" sweep of a ".param" that a formula uses, subcircuits whose names reach the raw file,
// and bad decks that end the run with status 1 and their message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "deck_text_run.h"
#include "raw_file_check.h"
#include "tarnsim_process.h"

namespace {

// Writes small decks into a temporary folder, runs the simulator on them as a separate process,
// and checks its exit status, error log and raw file against values worked out by hand or against
// a second run. The first three tests pass these arguments to tarnsim_run themselves, so the names
// out.raw, err.log and deck.cir here must match the ones they write and read back. The last test
// goes through run_deck_text, which holds its own copy of the same arguments, so a change here
// does not reach it. Each run gets a new WorkFolder, which keeps one run's output from being read
// as another's.
const std::vector<std::string> batch_run = {"-u", "-b",      "-r",      "out.raw",
                                            "-e", "err.log", "deck.cir"};

// Splits on newlines and keeps leading tabs, which the raw file's variable lines are matched with.
// A final newline adds no empty last line, and empty text gives an empty vector.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(DeckExtensionsRun, a_swept_param_writes_one_sweep_block_per_value) {
    WorkFolder folder;
    // The formula in r2 stands before the .param card that defines rload, so the deck also needs
    // definitions to be found regardless of card order. The .st card steps from 500 to 1500 by
    // 500, which gives three values.
    folder.write("deck.cir", "divider with a swept load\n"
                             "v1 in 0 10\n"
                             "r1 in out 1k\n"
                             "r2 out 0 {2*rload}\n"
                             ".param rload=1k\n"
                             ".st rload 500 1.5k 500\n"
                             ".op\n"
                             ".end\n");
    const TarnsimResult run = tarnsim_run(folder, batch_run);
    ASSERT_EQ(run.status, 0) << file_text(folder.file("err.log"));

    const std::vector<std::string> lines = lines_of(file_text(folder.file("out.raw")));
    // Stops the test here when the raw file is missing its content, since the next check reads
    // lines[0].
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "#Sweep");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Sweepname: rload"), lines.end());
    // Index 1 puts V(out) second, after V(in); the offset used on the value lines below depends on
    // this order.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t1\tV(out)\tV"), lines.end());
    // Each block: "#n,value", its point count, "Values:", then V(in), V(out), I(v1).
    const std::vector<std::string> blocks = {"#1,500", "#2,1000", "#3,1500"};
    // V(out) = 10 * 2 rload / (1k + 2 rload): rload = 500 gives 10 * 1k / 2k = 5, 1000 gives 10 *
    // 2k / 3k = 20/3, and 1500 gives 10 * 3k / 4k = 7.5.
    const double expected[] = {5.0, 20.0 / 3.0, 7.5};
    for (std::size_t b = 0; b < blocks.size(); b++) {
        SCOPED_TRACE(blocks[b]);
        auto block = std::find(lines.begin(), lines.end(), blocks[b]);
        ASSERT_NE(block, lines.end());
        // Searching from the block's own header skips the "Values:" lines of earlier blocks.
        auto values = std::find(block, lines.end(), "Values:");
        ASSERT_LT(values + 2, lines.end());
        // One line past "Values:" is V(in), two lines past is V(out). strtod skips the leading
        // whitespace.
        EXPECT_NEAR(std::strtod((values + 2)->c_str(), nullptr), expected[b], 1e-9);
    }
}

TEST(DeckExtensionsRun, names_made_by_subcircuits_reach_the_raw_file) {
    WorkFolder folder;
    // Both subcircuits have an r1, so expanded names must stay distinct. The instance overrides r
    // to 10k and leaves g at its default of 2.
    folder.write("deck.cir", "nested subcircuits with parameters\n"
                             ".subckt buf p q\n"
                             "r1 p q 1k\n"
                             ".ends buf\n"
                             ".subckt amp in out g=2 r=1k\n"
                             "r1 in mid {r}\n"
                             "r2 mid 0 {r}\n"
                             "e1 out 0 mid 0 {g}\n"
                             "x2 out 0 buf\n"
                             ".ends\n"
                             "v1 a 0 1\n"
                             "x1 a b amp r=10k\n"
                             ".op\n"
                             ".end\n");
    const TarnsimResult run = tarnsim_run(folder, batch_run);
    ASSERT_EQ(run.status, 0) << file_text(folder.file("err.log"));
    const RawFile raw = raw_file_read(folder.file("out.raw"));
    const PlotRecord* op = raw.plot("Operating Point");
    ASSERT_NE(op, nullptr);
    ASSERT_NE(raw_vector(op, "V(1:mid)"), nullptr);
    // Two equal resistors halve the 1 V input, and the gain of 2 brings b back to 2 * 0.5 = 1 V.
    // The port "out" appears under the outer node's name b, while the inner node mid takes the
    // instance prefix.
    EXPECT_NEAR(raw_vector(op, "V(1:mid)")->real_data.at(0), 0.5, 1e-12);
    EXPECT_NEAR(raw_vector(op, "V(b)")->real_data.at(0), 1.0, 1e-12);
    ASSERT_NE(raw_vector(op, "I(e:1:1)"), nullptr);
    // The nested buf puts 1k from b to ground, so e1 delivers 1 V / 1k = 1 mA; the sign is
    // negative because the current leaves its positive node. Without the nested instance this
    // would be 0.
    EXPECT_NEAR(raw_vector(op, "I(e:1:1)")->real_data.at(0), -1e-3, 1e-12);
}

TEST(DeckExtensionsRun, bad_decks_end_the_run_with_status_1_and_their_message) {
    // The cards go between the voltage source and the .op card, so each entry has to end with a
    // newline. The message is matched as a verbatim substring, spelling included.
    struct Case {
        const char* what;
        const char* cards;
        const char* message;
    };
    const Case cases[] = {
        {"an undefined parameter", "r1 a 0 {2*nothere}\n",
         "Error: cannot find \"nothere\" in .PARAM lines"},
        {"a parameter cycle", ".param p={q} q={p}\nr1 a 0 {p}\n",
         "Error: illigal .Param statement"},
        {"a division by zero", "r1 a 0 {1/0}\n", "warning: Divided by zero."},
        {"a sweep that would never end", "r1 a 0 1k\n.st dec r1 1k 10k 0\n",
         "error: number of points must be positive for .ST"},
        {"a subcircuit that instantiates itself", ".subckt s p\nxs p s\n.ends\nx1 a s\n",
         "Error: infinite subckt recursion"},
        {"a missing .ends", ".subckt s p\nr1 p 0 1\nx1 a s\n", "Error: no .ends line."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkFolder folder;
        folder.write("deck.cir", std::string("bad deck\nv1 a 0 1\n") + c.cards + ".op\n.end\n");
        const TarnsimResult run = tarnsim_run(folder, batch_run);
        EXPECT_EQ(run.status, 1);
        // Standard error and the log file are joined, so a message counts whichever of the two it
        // was written to.
        const std::string printed = run.err + file_text(folder.file("err.log"));
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    }
}

// A vector of numbers with some of its elements given as formulas runs as the same vector of
// numbers: the numbers are kept where the formulas are read (they once became empty formulas,
// which failed to evaluate).
TEST(DeckExtensionsRun, vectors_mixing_numbers_and_formulas_run_as_their_numbers) {
    // The first beam is a cantilever with a free tip; the second is anchored at both ends, so the
    // gap's force shows up as movement of the tip.
    const std::string beams = ".model mb beam young=160e9 density=2330\n"
                              "_b1 anchor tip mb l=200u w=10u t=2u\n"
                              "_b2 anchor anchor mb l=200u w=10u t=2u\n";
    // The springs hold n along three directions, the first 500 times softer than the others (2
    // against 1e3), so the comb's pull moves n mainly along X.
    const std::string comb = ".model cm comb nofringe\n_s1 anchor n k1=2 phi=0 theta=90\n"
                             "_s2 anchor n k1=1e3 phi=90 theta=90\n"
                             "_s3 anchor n k1=1e3 phi=0 theta=0\n";
    // In each row the formulas must evaluate to the numbers they replace, using the .param card in
    // the loop below: film=4.5 stands for 4.5, and thick=3u for 3u. Changing one side alone makes
    // the two runs differ.
    const struct {
        const char* what;
        std::string numbers, mixed; // the cards with numbers only, and with some formulas
        const char* vector;         // an operating-point vector the values move
        bool ac = true;             // the capacitance seen in an AC analysis too
    } cases[] = {
        {"level-4 gap",
         beams + ".model g gap level=4 ply=(0,1e-9,2e-4)\n_g1 _b1 _b2 e1 0 g gap=2u shift=0",
         beams + ".model g gap level=4 ply=(0,{c0},2e-4)\n_g1 _b1 _b2 e1 0 g gap=2u shift=0",
         "X(tip)"},
        {"level-4 gap, formula last",
         beams + ".model g gap level=4 ply=(0,1e-9,2e-4)\n_g1 _b1 _b2 e1 0 g gap=2u shift=0",
         beams + ".model g gap level=4 ply=({zero},1e-9,{c1})\n_g1 _b1 _b2 e1 0 g gap=2u shift=0",
         "X(tip)"},
        {"level-2 permittivities",
         beams + ".model g gap level=2 relperm=(4.5,4.5,1)\n_g1 _b1 _b2 e1 0 g gap=2u shift=0 "
                 "filmt=(0.1u,0.2u)",
         beams + ".model g gap level=2 relperm=(4.5,{film},1)\n_g1 _b1 _b2 e1 0 g gap=2u shift=0 "
                 "filmt=(0.1u,0.2u)",
         "Y(tip)"},
        {"level-2 films",
         beams + ".model g gap level=2 relperm=(4.5,4.5,1)\n_g1 _b1 _b2 e1 0 g gap=2u shift=0 "
                 "filmt=(0.1u,0.2u)",
         beams + ".model g gap level=2 relperm=(4.5,4.5,1)\n_g1 _b1 _b2 e1 0 g gap=2u shift=0 "
                 "filmt=({thin},0.2u)",
         "Y(tip)"},
        {"comb fingers", comb + "_c1 anchor n e1 0 cm t=(2u,3u) w=2u l=20u gap=2u overlap=10u n=10",
         comb + "_c1 anchor n e1 0 cm t=(2u,{thick}) w=2u l=20u gap=2u overlap=10u n=10", "X(n)",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawFile raws[2];
        // Run 0 uses plain numbers and is the reference; run 1 uses the mixed cards. Both decks
        // carry the same .param card, so the vector's elements are their only difference.
        for (int i = 0; i < 2; i++) {
            WorkFolder folder;
            DeckRun run = run_deck_text(
                folder, "mixed vector\n.param c0=1e-9 c1=2e-4 zero=0 film=4.5 thin=0.1u "
                        "thick=3u\n" +
                            (i ? c.mixed : c.numbers) + "\nv1 e1 0 dc 20 ac 1\n.op\n" +
                            (c.ac ? ".ac lin 1 1meg 1meg\n" : "") + ".end\n");
            ASSERT_EQ(run.result.status, 0) << run.log;
            // The parsed data is moved out because run ends with this iteration, while the
            // comparison below needs both results at once.
            raws[i] = std::move(run.raw);
        }
        const VectorRecord* moved = raw_vector(raws[0].plot("Operating Point"), c.vector);
        ASSERT_NE(moved, nullptr);
        // A nonzero displacement shows that the gap or comb really acts; two runs that both left
        // the node at rest would otherwise agree and prove nothing.
        EXPECT_NE(moved->real_data.at(0), 0.0);
        // Every vector of both analyses, the capacitance in the current through v1 among them.
        const size_t plots = c.ac ? 2 : 1;
        ASSERT_EQ(raws[0].plots.size(), plots);
        ASSERT_EQ(raws[1].plots.size(), plots);
        for (size_t p = 0; p < plots; p++) {
            const VectorRecord* u = raws[0].plots[p]->vectors.get();
            const VectorRecord* v = raws[1].plots[p]->vectors.get();
            // Walks both linked lists in step and stops at the end of the shorter one. The
            // pointers are borrowed from raws, which owns the records.
            for (; u && v; u = u->next.get(), v = v->next.get()) {
                ASSERT_EQ(u->name, v->name);
                for (int k = 0; k < u->length; k++) {
                    const double x = u->is_real() ? u->real_data[k] : u->complex_data[k].real;
                    const double y = v->is_real() ? v->real_data[k] : v->complex_data[k].real;
                    // The tolerance scales with the reference value: 20 V allows 2e-11, and a
                    // reference of exactly 0 requires exactly 0.
                    EXPECT_NEAR(y, x, 1e-12 * std::fabs(x)) << u->name;
                    if (u->is_real()) continue;
                    // The imaginary part gets a tolerance from its own size, so a small one is not
                    // hidden behind a much larger real part.
                    EXPECT_NEAR(v->complex_data[k].imag, u->complex_data[k].imag,
                                1e-12 * std::fabs(u->complex_data[k].imag))
                        << u->name;
                }
            }
            // The two pointers are equal only when both lists have ended, so this fails if one run
            // wrote more vectors than the other.
            EXPECT_EQ(u, v);
        }
    }
}

} // namespace
