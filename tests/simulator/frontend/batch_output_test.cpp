/*
 * Exercises the path from a deck's output lines to results: names and expressions are taken from
 * the lines, turned into save entries, and used by runs that write raw files and listings. Most
 * tests read a small deck, set shell variables, run a command, then look at the global state
 * (current_circuit, debug_list, plot_list), at the captured text, or at the raw file read back.
 * Captured text is drained by each out() or err() call, so a bare call discards messages of
 * earlier steps.
 */
#include "simulator/frontend/batch_output.h"

#include <filesystem>
#include <fstream>

#include "simulator/frontend/output_hookup.h"
#include "simulator/input/deck_reader.h"
#include "simulator/input/formula.h"
#include "simulator/output/raw_reader.h"
#include "simulator/output/vectors.h"
#include "simulator/shell/bridge.h"
#include "simulator/shell/front_end_fixture.h"

namespace {

struct NamesCase {
    const char* line;
    WordList names;
};

// These are the vectors to save, not the expressions to print, so a function wrapper such as vdb
// or db(v(a,b)) is reduced to the nodes inside it. A current becomes the source's branch vector,
// with the source name's case kept: I(V2) gives V2#branch. Plot limits such as (1,100) and unknown
// forms such as vpq(n1) contribute no name.
TEST(OutputNames, FromTheRestOfAnOutputLine) {
    const NamesCase cases[] = {
        {"v(out)", {"out"}},
        {"v(a,b)", {"a", "b"}},
        {"i(v1) I(V2)", {"v1#branch", "V2#branch"}},
        {"vx(n1) vy(n1) VZ(n1)", {"n1div$$x", "n1div$$y", "n1div$$z"}},
        {"vpx(n1) VPZ(n1)", {"n1div$$px", "n1div$$pz"}},
        {"px(n1) pz(n1)", {"n1$$px", "n1$$pz"}},
        {"x(n1) z(n1)", {"n1$$x", "n1$$z"}},
        {"vm(3) vdb(out) vp(out) db(v(a,b))", {"3", "out", "out", "a", "b"}},
        {"plain (1,100)", {"plain"}},
        {"vpq(n1) out", {"out"}},
        {"", {}},
    };
    for (const NamesCase& c : cases)
        EXPECT_EQ(output_names_from_line(c.line), c.names) << c.line;
}

// Here the function is kept, unlike in the saved names: the letters after "v" select mag, ph,
// real, imag or db. A node pair becomes a difference, and node 0 drops out of it, so v(0,b) is
// -v(b) and v(a,0) is v(a). Words without such a form pass unchanged.
TEST(PrintLines, FormsBecomeExpressions) {
    const std::pair<const char*, const char*> cases[] = {
        {"v(a,b)", "v(a)-v(b)"}, {"V(a,b)", "v(a)-v(b)"}, {"v(0,b)", "-v(b)"},
        {"v(a,0)", "v(a)"},      {"vm(x)", "mag(v(x))"},  {"VP(x)", "ph(v(x))"},
        {"vi(x)", "imag(v(x))"}, {"vr(x)", "real(v(x))"}, {"vdb(x)", "db(v(x))"},
        {"i(v1)", "v1#branch"},  {"v(x)", "v(x)"},        {"time", "time"},
    };
    for (const auto& [word, expression] : cases) {
        WordList words{word};
        print_expr_fix(words);
        EXPECT_EQ(words, WordList{expression}) << word;
    }
}

// Gives each test an initialised front end, empty vectors and a private folder for its deck and
// raw files.
class BatchOutput : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        formula_evaluator_install();
        output_hookup_install();
        ASSERT_EQ(frontend_sim_init(), 0);
        vectors_reset();
        // The process id keeps test processes running at the same time out of each other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-batch-output-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }

    void TearDown() override {
        // Runs are released before the vectors are reset and before the folder holding their raw
        // files is removed.
        runs_release();
        vectors_reset();
        std::filesystem::remove_all(folder_);
        FrontEndTest::TearDown();
    }

    // Writes the text as a deck file and loads it, returning 0 on success. The temporary stream is
    // destroyed at the end of its statement, which flushes the text before fopen reads it. A
    // second call overwrites the same file, yet the circuit loaded earlier stays available.
    int read(const std::string& text) {
        const std::filesystem::path deck = folder_ / "deck.cir";
        std::ofstream(deck) << text;
        return read_deck(false, std::fopen(deck.c_str(), "r"), deck.c_str());
    }

    std::string path(const char* name) const { return (folder_ / name).string(); }

    // The save entries of the debug list: analysis ("" for every one) and name.
    static std::vector<std::pair<std::string, std::string>> saves() {
        // Entries keep list order, which the tests compare. Other kinds of debug entry are
        // skipped, and an absent analysis or name shows as "".
        std::vector<std::pair<std::string, std::string>> entries;
        for (const DebugEntry* entry = debug_list.get(); entry; entry = entry->next.get())
            if (entry->kind == debug_save)
                entries.emplace_back(entry->analysis.value_or(""), entry->name1.value_or(""));
        return entries;
    }

    std::filesystem::path folder_;
};

// The first line is the title, and there is no .end: each test appends its own cards and must
// close the deck itself.
const char* const divider = "divider\n"
                            "v1 in 0 dc 10\n"
                            "r1 in out 1k\n"
                            "r2 out 0 1k\n";

// A limits word expands into three words: "xlimit" and the two numbers in exponent form, so
// (1,100) gives 1.000000e+00 and 1.000000e+02. A malformed one is reported and left in place as it
// was.
TEST_F(BatchOutput, PlotLimitsBecomeXlimitWords) {
    WordList words{"vdb(3)", "(1,100)"};
    plot_line_fix(words);
    EXPECT_EQ(words, (WordList{"db(v(3))", "xlimit", "1.000000e+00", "1.000000e+02"}));

    WordList bad{"v(3,0)", "(1;100)"};
    plot_line_fix(bad);
    EXPECT_EQ(bad, (WordList{"v(3)", "(1;100)"}));
    EXPECT_EQ(err(), "Error: bad limits \"(1;100)\"\n");
}

TEST_F(BatchOutput, OutputLinesBecomeSaveEntries) {
    ASSERT_EQ(read(std::string(divider) + ".save v(out) i(v1)\n"
                                          ".print tran v(in,out)\n"
                                          ".plot ac vdb(out) xlog (1,100)\n"
                                          ".four 1k v(out)\n"
                                          ".print dc\n"
                                          ".op\n.end\n"),
              0)
        << err();
    // Handles just the .save card, whose entries carry no analysis and so apply to all of them.
    save_cards_apply();
    EXPECT_EQ(saves(),
              (std::vector<std::pair<std::string, std::string>>{{"", "out"}, {"", "v1#branch"}}));
    err();
    EXPECT_EQ(batch_output_wanted(), 1);
    // The output lines add entries bound to their analysis: v(in,out) saves both nodes for tran,
    // the .four line saves its node for TRAN, and .op asks for everything. Words such as xlog and
    // the limits add nothing, and .print dc yields a warning instead of an entry.
    EXPECT_EQ(saves(), (std::vector<std::pair<std::string, std::string>>{{"", "out"},
                                                                         {"", "v1#branch"},
                                                                         {"tran", "in"},
                                                                         {"tran", "out"},
                                                                         {"ac", "out"},
                                                                         {"TRAN", "out"},
                                                                         {"OP", "all"}}));
    EXPECT_EQ(err(), "Warning: no nodes given: .print dc\n");
}

// An analysis card alone is no request for output, so the result is 0 and no save entry appears.
TEST_F(BatchOutput, NothingWantedWithoutOutputLines) {
    ASSERT_EQ(read(std::string(divider) + ".tran 1u 10u\n.end\n"), 0) << err();
    EXPECT_EQ(batch_output_wanted(), 0);
    EXPECT_TRUE(saves().empty());
}

TEST_F(BatchOutput, TerseListingNotesWhatTheRawFileHolds) {
    ASSERT_EQ(read(std::string(divider) + ".print tran v(out)\n"
                                          ".plot ac v(out)\n"
                                          ".four 1k v(out)\n"
                                          ".op\n.end\n"),
              0)
        << err();
    cp_vset(VariableRecord::of_bool("rawfileIsSingle", true));
    out();
    ASSERT_EQ(run_to_file(path("out.raw").c_str()), 0) << err();
    // The argument 1 asks for the terse listing, which reports each output line as ignored instead
    // of printing its values.
    ASSERT_EQ(batch_listing(1), 0);
    const std::string listing = out();
    const std::size_t date = listing.find("Circuit: divider\nDate: ");
    const std::size_t op = listing.find("OP information in rawfile.\n");
    const std::size_t print = listing.find(".print line ignored since rawfile was produced.\n");
    const std::size_t plot = listing.find(".plot line ignored since rawfile was produced.\n");
    const std::size_t four = listing.find(".fourier line ignored since rawfile was produced.\n");
    const std::size_t usage = listing.find("Total elapsed time: ");
    EXPECT_LT(date, op) << listing;
    EXPECT_LT(op, print);
    EXPECT_LT(print, plot);
    EXPECT_LT(plot, four);
    EXPECT_LT(four, usage);
    // find returns npos, the largest value, for missing text. With the rising chain above, this
    // one check therefore proves that all six texts were found.
    EXPECT_NE(usage, std::string::npos);
}

TEST_F(BatchOutput, ListingRefusesAStrangeOutputLine) {
    ASSERT_EQ(read(std::string(divider) + ".end\n"), 0) << err();
    // The line goes straight into the circuit's list, so it reaches batch_listing without passing
    // through the deck reader.
    current_circuit->output_commands.push_back({".bogus line", 0});
    EXPECT_EQ(batch_listing(0), 1);
    EXPECT_EQ(err(), "Internal Error: ft_cktcoms: bad commands\n");
}

// Both entry points report a missing circuit through a return value of 1.
TEST_F(BatchOutput, RunWithoutCircuitFails) {
    EXPECT_EQ(run_simulation("run", {}), 1);
    EXPECT_EQ(err(), "Error: there aren't any circuits loaded.\n");
    EXPECT_EQ(batch_listing(1), 1);
}

// The file type is matched with its case, so "Binary" is not recognised and the run falls back to
// text, which the "Values:" heading confirms.
TEST_F(BatchOutput, StrangeFileTypeWritesText) {
    ASSERT_EQ(read(std::string(divider) + ".op\n.end\n"), 0) << err();
    cp_vset(VariableRecord::of_bool("rawfileIsSingle", true));
    cp_vset(VariableRecord::of_string("filetype", "Binary"));
    err();
    ASSERT_EQ(run_to_file(path("out.raw").c_str()), 0);
    EXPECT_NE(err().find("Warning: strange file type \"Binary\" (using \"ascii\")\n"),
              std::string::npos);
    std::ifstream file(path("out.raw"));
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(text.find("\nValues:\n"), std::string::npos);
}

// The transient card given on the command line serves that one run. The following run uses the
// deck's .op again, and its plot becomes the new head of plot_list.
TEST_F(BatchOutput, AnalysisCommandRunsItsOwnCardAndRunGoesBackToTheDeck) {
    ASSERT_EQ(read(std::string(divider) + ".op\n.end\n"), 0) << err();
    cp_vset(VariableRecord::of_string("rawfile", path("plot.raw")));
    com_tran({"1u", "10u"});
    ASSERT_NE(plot_list, nullptr);
    EXPECT_EQ(plot_list->name, "Transient Analysis");
    com_run({});
    EXPECT_EQ(plot_list->name, "Operating Point");
    EXPECT_FALSE(current_circuit->in_progress);
    EXPECT_TRUE(current_circuit->run_once);
}

TEST_F(BatchOutput, ResumedRunFinishesTheRawFileItsPauseLeftOpen) {
    ASSERT_EQ(read(std::string(divider) + "c1 out 0 1u\n.tran 10u 1m\n.end\n"), 0) << err();
    cp_vset(VariableRecord::of_bool("rawfileIsSingle", true));
    com_stop({"after", "3"});
    // A pause is not a failure: the call returns 0 and the run stays in progress.
    ASSERT_EQ(run_to_file(path("out.raw").c_str()), 0);
    EXPECT_NE(err().find("run simulation interrupted\n"), std::string::npos);
    EXPECT_TRUE(current_circuit->in_progress);
    {
        std::unique_ptr<PlotRecord> paused = raw_read(path("out.raw"));
        ASSERT_NE(paused, nullptr);
        // The file is already readable during the pause and holds exactly the three points
        // computed so far.
        EXPECT_EQ(paused->scale->length, 3);
    }
    // Removes the stop, so that the resumed run can go on to its end.
    com_delete({"all"});
    com_resume({});
    EXPECT_FALSE(current_circuit->in_progress);
    std::unique_ptr<PlotRecord> finished = raw_read(path("out.raw"));
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->next, nullptr) << "the resumed run goes on in the same block";
    // With 10u steps up to 1m, about a hundred points are expected; more than 50 shows the run
    // went well past the pause, and the last point must lie at 1 ms.
    EXPECT_GT(finished->scale->length, 50);
    EXPECT_NEAR(finished->scale->real_data.back(), 1e-3, 1e-12);
}

// The prefix is compared without regard to case, so "FIR" selects "first deck" although the second
// deck became current when it was read. A name that matches nothing warns and leaves the selection
// alone.
TEST_F(BatchOutput, SetcircChoosesByNamePrefix) {
    ASSERT_EQ(read("first deck\nr1 1 0 1k\n.end\n"), 0);
    LoadedCircuit* first = current_circuit;
    ASSERT_EQ(read("second deck\nr1 1 0 1k\n.end\n"), 0);
    out();
    com_setcirc({"FIR"});
    EXPECT_EQ(current_circuit, first);
    EXPECT_EQ(out(), "\tfirst deck\n");
    com_setcirc({"third"});
    EXPECT_EQ(current_circuit, first);
    EXPECT_EQ(err(), "Warning: no such circuit \"third\"\n");
}

TEST_F(BatchOutput, ResetEndsAPausedRunAndRebuildsTheCircuit) {
    ASSERT_EQ(read(std::string(divider) + "c1 out 0 1u\n.tran 10u 1m\n.end\n"), 0) << err();
    cp_vset(VariableRecord::of_string("rawfile", path("plot.raw")));
    com_stop({"after", "3"});
    com_run({});
    ASSERT_TRUE(current_circuit->in_progress);
    com_reset({});
    EXPECT_FALSE(current_circuit->in_progress);
    ASSERT_NE(current_circuit->circuit, nullptr);
    EXPECT_TRUE(current_circuit->output_commands.empty());
    // The stop outlives the reset, so it is deleted here to let the next run finish.
    com_delete({"all"});
    err();
    com_resume({});
    // rfind at position 0 tests for a prefix. The note shows that, after the reset, resume has no
    // paused run to continue and starts a new one.
    EXPECT_EQ(err().rfind("Note: run starting\n", 0), 0u);
    EXPECT_FALSE(current_circuit->in_progress);
}

// A rebuild that fails leaves its messages on the deck's cards: the expanded listing shows them,
// the listing of the deck as read never had them.
TEST_F(BatchOutput, AFailedRebuildLeavesTheDeckAsReadWithoutItsMessages) {
    // With noparse set, the deck loads although its Q1 card is faulty; the error appears once the
    // variable is cleared and com_reset builds the circuit.
    cp_vset(VariableRecord::of_bool("noparse", true));
    ASSERT_EQ(read("unparsed\nV1 a 0 1\nQ1 nothing here\n.end\n"), 0) << err();
    cp_vset(VariableRecord::of_bool("noparse", false));
    // This message goes to the process's stderr, hence the capture by the test framework.
    testing::internal::CaptureStderr();
    com_reset({});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error on line 3"), std::string::npos);
    out();
    struct Case {
        const char* kind;
        const char* listing;
    };
    const Case cases[] = {
        {"logical", "\tunparsed\n\n     1 : unparsed\n     2 : v1 a 0 1\n     3 : q1 nothing here\n"
                    "     5 : .end\n"},
        {"expand",
         "\tunparsed\n\n     1 : unparsed\n     2 : v1 a 0 1\n     3 : q1 nothing here\n"},
    };
    for (const Case& c : cases) {
        com_listing({c.kind});
        const std::string shown = out();
        // Just the start of the listing is compared, since the expanded one goes on with the error
        // message.
        EXPECT_EQ(shown.rfind(c.listing, 0), 0u) << c.kind << ": " << shown;
        // Both sides are booleans: the message must be present for "expand" and absent for
        // "logical".
        EXPECT_EQ(shown.find("missing node for terminal") != std::string::npos,
                  std::string(c.kind) == "expand")
            << c.kind << ": " << shown;
    }
}

// The quotes around the argument are stripped before the lookup, so the note names plain nosuch.
// Notes arrive on err(), while resource figures arrive on out().
TEST_F(BatchOutput, RusageOfAnUnknownResourceNotes) {
    com_rusage({"\"nosuch\""});
    EXPECT_EQ(err(), "Note: no resource usage information for 'nosuch',\n"
                     "\tor no active circuit available\n");
    com_rusage({"space"});
    EXPECT_EQ(out(), "Current dynamic memory usage = 0,\nDynamic memory limit = 0.\n");
}

} // namespace
