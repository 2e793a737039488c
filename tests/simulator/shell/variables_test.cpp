/*
 * Runs the shell's set and unset commands and checks where a value ends up: in the front-end
 * settings and flags, in the shell's own variable list, in the loaded circuit's options or in the
 * plot. Commands arrive already split, so "=", "(" and ")" are words of their own. State is then
 * read back directly or through evaluate_variable, cp_getvar and frontend_var_lookup. Each err()
 * comparison expects only the messages printed since the previous err() call, so the order of
 * commands and checks within a test matters.
 */
#include "simulator/shell/variables.h"

#include "simulator/core/sim_interface.h"
#include "simulator/shell/fake_plots.h"
#include "simulator/shell/front_end_fixture.h"
#include "simulator/util/utilities.h"

namespace {

class FrontEndVariables : public FrontEndTest {
protected:
    // A loaded circuit with its default task and options job, made current.
    LoadedCircuit* load_circuit() {
        auto loaded = std::make_unique<LoadedCircuit>();
        EXPECT_EQ(sim_interface.circuit_create(&loaded->circuit), 0);
        EXPECT_EQ(sim_interface.task_create(loaded->circuit, &loaded->default_task, "default"), 0);
        // The job is filed under the default task, so task_create has to fill default_task first.
        EXPECT_EQ(sim_interface.job_create(loaded->circuit, 0, "options", &loaded->default_options,
                                           loaded->default_task),
                  0);
        loaded->current_task = loaded->default_task;
        loaded->current_options = loaded->default_options;
        // The raw pointer is taken before ownership moves to circuit_list. After the move loaded
        // is null, which is why current_circuit is returned.
        current_circuit = loaded.get();
        circuit_list = std::move(loaded);
        return current_circuit;
    }
};

TEST_F(FrontEndVariables, NumdgtReachesPrintNumberAndUnsetRestoresTheDefault) {
    variables_init();
    com_set({"numdgt", "=", "3"});
    EXPECT_STREQ(print_number(1.5), "1.500e+00");
    com_unset({"numdgt"});
    EXPECT_STREQ(print_number(1.5), "1.500000e+00");
    // A name without "=" is set as a boolean, and numdgt needs a number, so the command is
    // refused.
    com_set({"numdgt"});
    EXPECT_EQ(err(), "Excuse me??\n");
    com_set({"rawfileprec", "=", "abc"});
    EXPECT_EQ(err(), "Bad 'rawfileprec' \"rawfileprec\"\n");
    com_set({"rawfileprec", "=", "9"});
    EXPECT_EQ(frontend_settings.raw_file_precision, 9);
}

TEST_F(FrontEndVariables, RawfileAndProgramChangeSettingsAndStayRecorded) {
    // One command carries two assignments, each a triple of name, "=" and value.
    com_set({"rawfile", "=", "out.raw", "program", "=", "tarn"});
    EXPECT_EQ(frontend_settings.raw_file_name, "out.raw");
    EXPECT_EQ(frontend_settings.program_name, "tarn");
    std::string value;
    // The value is copied into the settings and also kept as a variable, so a lookup by name still
    // finds it.
    EXPECT_TRUE(cp_getvar("rawfile", &value));
}

TEST_F(FrontEndVariables, ListingFlagsFollowSetAndUnset) {
    com_set({"acct", "nopage"});
    EXPECT_TRUE(listing_flags.acct);
    EXPECT_TRUE(listing_flags.nopage);
    com_unset({"acct"});
    EXPECT_FALSE(listing_flags.acct) << "a removed boolean switches its flag off";
    EXPECT_TRUE(listing_flags.nopage);
    bool acct = true;
    EXPECT_FALSE(cp_getvar("acct", &acct));
}

TEST_F(FrontEndVariables, DebugClassesAndTheirWarnings) {
    // Words between parentheses form one list value. Each element switches on the class it names,
    // and parser stays off because it is not listed.
    com_set({"debug", "=", "(", "vecdb", "eval", ")"});
    EXPECT_TRUE(debug_classes.vecdb);
    EXPECT_TRUE(debug_classes.eval);
    EXPECT_FALSE(debug_classes.parser);
    EXPECT_EQ(err(), "Warning: Velmora compiled without debug messages\n");
    com_set({"debug", "=", "nosuch"});
    // The warning for the unknown name comes first; the general one follows whether or not the
    // class was accepted.
    EXPECT_EQ(err(), "Warning: no such debug class nosuch\n"
                     "Warning: Velmora compiled without debug messages\n");
    // The element 1 is read as a number rather than a string, so it fails as a bad type and not as
    // an unknown class.
    com_set({"debug", "=", "(", "1", ")"});
    EXPECT_EQ(err(), "Error: bad type for debug var\n"
                     "Warning: Velmora compiled without debug messages\n");
}

TEST_F(FrontEndVariables, SimulatorOptionWithACircuitGoesToItsTask) {
    LoadedCircuit* loaded = load_circuit();
    com_set({"reltol", "=", "1e-4"});
    EXPECT_EQ(err(), "");
    EXPECT_DOUBLE_EQ(loaded->default_task->reltol, 1e-4);
    EXPECT_TRUE(variable_list.empty()) << "a simulator option is kept with the circuit";
    ASSERT_EQ(circuit_option_vars(*loaded).size(), 1u);
    EXPECT_EQ(circuit_option_vars(*loaded).front().name, "reltol");
    std::optional<WordList> words = evaluate_variable("reltol");
    ASSERT_TRUE(words);
    // The text is rebuilt from the stored number, so 1e-4 reads back as 0.0001 and not as it was
    // typed.
    EXPECT_EQ(wordlist_join(*words), "0.0001");

    com_set({"reltol", "=", "2e-4"});
    EXPECT_EQ(circuit_option_vars(*loaded).size(), 1u) << "the same option is replaced";
    com_unset({"reltol"});
    EXPECT_TRUE(circuit_option_vars(*loaded).empty());
}

TEST_F(FrontEndVariables, SimulatorOptionWithoutACircuitIsReportedAndDropped) {
    com_set({"reltol", "=", "1e-4"});
    EXPECT_EQ(err(), "Simulation parameter \"reltol\" can't be set until\n"
                     "a circuit has been loaded.\n");
    EXPECT_TRUE(variable_list.empty());
}

TEST_F(FrontEndVariables, OptionMessagesTable) {
    // Without a loaded circuit these commands would stop at the "can't be set until" message and
    // never reach the checks in the table.
    load_circuit();
    struct Case {
        WordList words;
        const char* message;
    };
    const Case cases[] = {
        {{"itl5", "=", "3"}, "Warning: option itl5 is currently unsupported.\n"},
        {{"limpts", "=", "3"}, "Warning: option limpts is obsolete.\n"},
        {{"reltol", "=", "abc"},
         "Error: bad type given for option reltol --\n"
         "\ttype given was string, type expected was real.\n"},
        {{"reltol"},
         "Error: bad type given for option reltol --\n"
         "\ttype given was boolean, type expected was real.\n"
         "\t(Note that you must use an = to separate option name and value.)\n"},
    };
    for (const Case& c : cases) {
        com_set(c.words);
        EXPECT_EQ(err(), c.message) << wordlist_join(c.words);
    }
}

TEST_F(FrontEndVariables, OptionsCardsApplyTheFirstWrittenValue) {
    LoadedCircuit* loaded = load_circuit();
    // The deck loader hands the cards over in reverse file order.
    options_card_apply(loaded, "reltol=1e-5 abstol=1e-9");
    // Applied second, this card stands first in the deck, so its reltol of 1e-2 replaces 1e-5. The
    // abstol of 1e-9 survives because no other card sets it.
    options_card_apply(loaded, "reltol=1e-2 itl1=500");
    EXPECT_DOUBLE_EQ(loaded->default_task->reltol, 1e-2);
    EXPECT_DOUBLE_EQ(loaded->default_task->abstol, 1e-9);
    EXPECT_EQ(loaded->default_task->dc_max_iter, 500);
    // Each card records both of its options, giving 2 + 2 = 4 entries with reltol present twice.
    // Setting the option by command replaces the entry instead.
    EXPECT_EQ(circuit_option_vars(*loaded).size(), 4u);
}

TEST_F(FrontEndVariables, PlotVariables) {
    FakePlots plots;
    PlotRecord older;
    older.type = "op1";
    // The type, name, title and date are left at the record's defaults, and the expected texts
    // below, such as "tran1" and "test deck", depend on them.
    PlotRecord tran;
    tran.add("time", {0, 1e-9});
    tran.add("x", {1, 2, 3});
    tran.add("y", {4});
    tran.environment.push_back(VariableRecord::of_string("plotvar", "p"));
    plots.all = {&tran, &older};
    plots.current = &tran;
    plot_access_set(&plots);

    struct Case {
        const char* reference;
        const char* expected;
    };
    // A leading "&" reads a vector's values, "#" counts the words of the result and "?" tells
    // whether the variable exists. So "#&x" gives 3 for the points 1, 2 and 3. The plotvar entry
    // is found in the current plot's environment.
    const Case cases[] = {
        {"curplot", "tran1"},
        {"curplotname", "Transient Analysis"},
        {"curplottitle", "test deck"},
        {"plots", "op1 tran1"},
        {"&x", "1 2 3"},
        {"&y", "4"},
        {"#&x", "3"},
        {"plotvar", "p"},
        {"?curplotdate", "1"},
    };
    for (const Case& c : cases) {
        std::optional<WordList> words = evaluate_variable(c.reference);
        ASSERT_TRUE(words) << c.reference;
        EXPECT_EQ(wordlist_join(*words), c.expected) << c.reference;
    }
    // A vector with one point is returned as a plain real, while a longer one becomes a list.
    EXPECT_EQ(frontend_var_lookup("&y")->type, var_real);
    EXPECT_EQ(frontend_var_lookup("&x")->type, var_list);

    com_set({"plots", "=", "x"});
    EXPECT_EQ(err(), "Error: plots is a read-only variable.\n");
    com_set({"plotvar", "=", "x"});
    EXPECT_EQ(err(), "Error: plotvar is a read-only variable.\n");
    // Setting curplot passes a request to the plot access, and the fake only records it. The tran
    // plot stays current, so the title set next lands there and the listing still shows tran1.
    com_set({"curplot", "=", "op1"});
    EXPECT_EQ(plots.current_requests, WordList{"op1"});
    com_set({"curplottitle", "=", "new title"});
    EXPECT_EQ(tran.title, "new title");
    EXPECT_TRUE(variable_list.empty()) << "plot variables are never recorded";
    // The word 3 is parsed as a number, and a plot name has to be a string.
    com_set({"curplot", "=", "3"});
    EXPECT_EQ(err(), "Error: plot name not a string\n");

    com_set({"mine"});
    print_variables();
    // The listing merges both sources in name order. Plot variables carry a star, the shell's own
    // variable does not, and a boolean prints its name alone.
    EXPECT_EQ(out(), "* curplot\ttran1\n"
                     "* curplotdate\tMon Jan  1 00:00:00  2024\n"
                     "* curplotname\tTransient Analysis\n"
                     "* curplottitle\tnew title\n"
                     "  mine\n"
                     "* plots\t( op1 tran1 )\n"
                     "* plotvar\tp\n");
}

TEST_F(FrontEndVariables, PlotNamesWithoutAPlotCannotBeSet) {
    // No plot access is installed in this test, so there is no plot to take the name.
    com_set({"curplotname", "=", "x"});
    EXPECT_EQ(err(), "Error: can't set plot name\n");
}

TEST_F(FrontEndVariables, OneVectorOnlyThroughAmpersand) {
    FakePlots plots;
    PlotRecord a, b;
    a.add("v", {1});
    b.add("v", {2});
    plots.all = {&a, &b};
    plot_access_set(&plots);
    // Both plots hold a vector v. The lookup returns the value 1 from the first plot in the list
    // and warns about the second match.
    std::optional<VariableRecord> v = frontend_var_lookup("&v");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->real, 1);
    EXPECT_EQ(err(), "Warning: only one vector may be accessed with the $& notation.\n");
}

} // namespace
