/*
 * Drives the commands that stop, step, trace, plot and save, and checks the numbered entries they
 * put on one shared list. ft_bpcheck and trace_display then apply these entries to a hand-made
 * plot; ft_bpcheck returns 1 to go on and 0 to stop. err() and out() give the text since their
 * last reading, so a test reads them in step with the commands.
 */
#include "simulator/shell/breakpoints.h"

#include "simulator/shell/fake_plots.h"
#include "simulator/shell/front_end_fixture.h"

namespace {

class Breakpoints : public FrontEndTest {
protected:
    // The fake plot access must be installed before vectors are looked up. Conditions and traces
    // use the last value of a vector: out counts as 2 and vsrc#branch as -0.001.
    void SetUp() override {
        FrontEndTest::SetUp();
        plot.add("time", {0, 1e-9});
        plot.add("out", {0.5, 2.0});
        plot.add("2", {3.0});
        plot.add("vsrc#branch", {-1e-3});
        plots.all = {&plot};
        plots.current = &plot;
        plot_access_set(&plots);
    }

    std::string status() {
        com_sttus({});
        return out();
    }

    FakePlots plots;
    PlotRecord plot;
};

TEST_F(Breakpoints, StopWithTwoConditionsIsOneEntry) {
    com_stop({"after", "10", "when", "v(out)", ">", "1"});
    EXPECT_EQ(status(), "1    stop after 10 when v(out) > 1\n");
    EXPECT_EQ(class_to_wordlist(class_breakpoints), WordList{"1"});
    // Point 10 isn't reached, so the second condition is not even looked up and no error appears
    // yet.
    EXPECT_EQ(ft_bpcheck(&plot, 9), 1) << "both conditions must hold";
    EXPECT_EQ(err(), "");
    EXPECT_EQ(ft_bpcheck(&plot, 10), 1);
    EXPECT_EQ(err(), "Error: v(out): no such node\n") << "this plot has no vector of that name";
    EXPECT_EQ(debug_next_number, 2);
}

TEST_F(Breakpoints, WhenComparesNumbersAndLastValues) {
    com_stop({"when", "1.5", "lt", "2"});
    EXPECT_EQ(status(), "1    stop when 1.5 < 2\n");
    EXPECT_EQ(ft_bpcheck(&plot, 0), 0);
    EXPECT_EQ(err(), "1 : condition met: stop  when 1.5 < 2\n");

    struct Case {
        WordList condition;
        bool holds;
    };
    const Case cases[] = {
        {{"out", "eq", "2"}, true},    {{"out", "=", "2"}, true},  {{"out", "ne", "2"}, false},
        {{"out", "<>", "1"}, true},    {{"out", "gt", "1"}, true}, {{"out", ">=", "2"}, true},
        {{"out", "le", "1.9"}, false}, {{"1", "<=", "out"}, true},
    };
    for (const Case& c : cases) {
        WordList words = {"when"};
        words.insert(words.end(), c.condition.begin(), c.condition.end());
        com_stop(words);
    }
    // The first stop of this test holds number 1, so the cases begin at 2. They compare with the
    // last value of out, 2, on whichever side it stands.
    int entry = 2;
    for (const Case& c : cases) {
        const DebugEntry* found = debug_list.get();
        while (found && found->number != entry)
            found = found->next.get();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(satisfied(*found, &plot), c.holds) << wordlist_join(c.condition);
        ++entry;
    }
    EXPECT_EQ(err(), "");
}

TEST_F(Breakpoints, SyntaxErrorsAddNothing) {
    const WordList bad[] = {
        {"after"}, {"after", "1x"}, {"when", "a", "op", "b"}, {"when", "a", "<"}, {"sometime"}};
    for (const WordList& words : bad) {
        com_stop(words);
        EXPECT_EQ(err(), "Syntax error parsing breakpoint specification.\n")
            << wordlist_join(words);
    }
    EXPECT_EQ(debug_list, nullptr);
    EXPECT_EQ(debug_next_number, 1) << "no number is used up";
}

TEST_F(Breakpoints, StatusLinesOfEveryKind) {
    com_trace({"out", "all"});
    // Each word uses up a number, 3 and 4, but both names end in a single entry that shows 4 and
    // lists them in reverse.
    com_iplot({"a", "b"});
    com_iplot({"all"});
    com_save({"\"x\"", "all"});
    EXPECT_EQ(status(), "1    trace out\n"
                        "2    trace all\n"
                        "4    iplot b a\n"
                        "5    iplot all\n"
                        "6    save x\n"
                        "7    save all\n");
}

TEST_F(Breakpoints, DeleteByNumberAllAndErrors) {
    com_delete({});
    EXPECT_EQ(err(), "Error: no debugs in effect\n");
    com_stop({"after", "1"});
    com_stop({"after", "2"});
    com_stop({"after", "3"});
    // A bad word doesn't hold back the others: 3 is deleted and x is reported. After the word all,
    // by contrast, the rest is ignored.
    com_delete({"3", "x"});
    EXPECT_EQ(err(), "Error: x isn't a number.\n");
    EXPECT_EQ(status(), "1    stop after 1\n2    stop after 2\n");
    EXPECT_EQ(class_to_wordlist(class_breakpoints), (WordList{"1", "2"}));
    com_delete({"all", "junk"});
    EXPECT_EQ(debug_list, nullptr);
    EXPECT_EQ(err(), "");
}

TEST_F(Breakpoints, StepCountsPoints) {
    static int resumes = 0;
    resume_command = [](const WordList&) { ++resumes; };
    com_step({"5"});
    EXPECT_EQ(resumes, 1);
    // Points 0 to 3 are the first four steps; the fifth, point 4, returns 0. The count is then
    // used up, so checks go on until another step command.
    for (int point = 0; point < 4; ++point)
        EXPECT_EQ(ft_bpcheck(&plot, point), 1);
    EXPECT_EQ(ft_bpcheck(&plot, 4), 0);
    EXPECT_EQ(err(), "Stopped after 5 steps.\n");
    com_step({});
    EXPECT_EQ(ft_bpcheck(&plot, 5), 0);
    EXPECT_EQ(err(), "") << "a single step stops silently";
    EXPECT_EQ(ft_bpcheck(&plot, 6), 1);
    // Keeps later tests from resuming through this test's lambda.
    resume_command = nullptr;
}

TEST_F(Breakpoints, SaveCommandDuplicatesButSaveListAddDoesNot) {
    com_save({"out"});
    com_save({"out"});
    com_trace({"all"});
    // out is already saved and the second new repeats the first, so one entry joins the two from
    // com_save. The trace entry doesn't count as a saved vector.
    save_list_add("tran", {"out", "new", "new"});
    std::vector<SavedVector> saved = save_list_get();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2].name, "new");
    ASSERT_TRUE(saved[2].analysis);
    EXPECT_EQ(*saved[2].analysis, "tran");
    EXPECT_FALSE(saved[0].analysis);
}

TEST_F(Breakpoints, TraceFindsVectorsByTheirForms) {
    // Save entries alone show nothing; a trace behind them is found.
    com_save({"out"});
    trace_display(&plot);
    EXPECT_EQ(out(), "");
    // The output follows the order of the plot, not of these words. Node 0 gives neither a value
    // nor a warning.
    com_trace({"v(2)", "i(vsrc)", "OUT", "missing", "0"});
    trace_display(&plot);
    EXPECT_EQ(out(), "\tExecution trace (remove with the \"delete\" command)\n"
                     "        time: 1e-09\n"
                     "         out:   2\n"
                     "           2:   3\n"
                     " vsrc#branch:  -0.001\n");
    EXPECT_EQ(err(), "Warning: node missing non-existent in Transient Analysis.\n");
}

TEST_F(Breakpoints, TraceShowsComplexValues) {
    PlotRecord ac;
    ac.name = "AC Analysis";
    ac.add("frequency", {1e3});
    ac.vectors["x"] = {{0.5, -0.25}};
    ac.order.push_back("x");
    ac.complex["x"] = true;
    plots.all = {&ac};
    com_trace({"x"});
    trace_display(&ac);
    EXPECT_EQ(out(), "\tExecution trace (remove with the \"delete\" command)\n"
                     "   frequency: 1000\n"
                     "           x:   0.5,   -0.25\n");
}

TEST_F(Breakpoints, IncrementalPlotsKeepTheirGraph) {
    com_iplot({"out", "2"});
    trace_display(&plot);
    trace_display(&plot);
    ASSERT_EQ(plots.iplot_calls.size(), 2u);
    EXPECT_EQ(plots.iplot_calls[0], (WordList{"2", "out"}));
    // The entry keeps its graph number between displays, so the second one can continue the same
    // graph.
    EXPECT_EQ(debug_list->graph, 7);
    EXPECT_EQ(out(), "") << "an incremental plot prints no trace";
}

TEST_F(Breakpoints, TraceValueTextLinesUpAtThePoint) {
    // The part before the point is filled to four columns, so a minus takes the place of one
    // blank. 1e+10 has no point: its five characters leave nothing to fill, and one blank still
    // goes in front.
    const std::pair<double, const char*> cases[] = {
        {1.5, "   1.5"}, {-1.5, "  -1.5"}, {1, "   1"}, {1e10, " 1e+10"}, {1.25e-7, "   1.25e-07"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(trace_value_text(value), text) << value;
}

} // namespace
