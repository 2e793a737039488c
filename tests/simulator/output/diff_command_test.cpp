/*
 * Compares the vectors of two plots through com_diff and checks the reported differences, warnings
 * and errors. The tests build both plots by hand, run the command with a word list of two plot
 * names and optional vector names, and read the captured streams. Differing values and lengths are
 * expected on the output stream, while bad plot names, mismatched plots and vectors without a
 * partner go to the error stream. Tolerances and the number of digits come from entries in
 * variables(), which a test sets before running the command again.
 */
#include "simulator/output/diff_command.h"

#include "output_fixture.h"
#include "plot_building.h"

namespace {

class Diff : public OutputTest {
protected:
    // Two runs of the same circuit: time, v(1) and a current.
    void two_runs() {
        first = plot_make("tran1");
        second = plot_make("tran2");
        // Both plots get identical data, so a test that wants a difference changes one value in
        // the second plot through find(). The current has fewer points than the voltage, which is
        // no difference as long as both plots agree.
        for (PlotRecord* plot : {first, second}) {
            real_vector(plot, "i(v1)", vtype_current, {1e-7, 0.0});
            real_vector(plot, "V(1)", vtype_voltage, {1.0, 2.0, 3.0});
            real_vector(plot, "time", vtype_time, {0.0, 1e-9, 2e-9});
        }
    }

    static void set_real(const std::string& name, double value) {
        VariableRecord v;
        v.type = var_real;
        v.name = name;
        v.real = value;
        variables()[name] = v;
    }

    // Matches the exact spelling, unlike the command under test, and returns null if nothing fits.
    // Callers use the result at once, so they must write the name as it was created, "V(1)" and
    // not "v(1)".
    static VectorRecord* find(PlotRecord* plot, const std::string& name) {
        for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get())
            if (v->name == name) return v;
        return nullptr;
    }

    PlotRecord* first = nullptr;
    PlotRecord* second = nullptr;
};

TEST_F(Diff, IdenticalRunsPrintNothing) {
    two_runs();
    com_diff({"tran1", "tran2"});
    EXPECT_EQ(outputs(), "");
    EXPECT_EQ(errors(), "");
    // The command pairs vectors through link2, the same field that chains vectors for plotting, so
    // it has to be null again afterwards.
    for (VectorRecord* v = first->vectors.get(); v; v = v->next.get())
        EXPECT_EQ(v->link2, nullptr) << "no partners are left behind";
}

TEST_F(Diff, PlotChoiceErrors) {
    two_runs();
    // An unknown name is reported whichever place it has. With two runs present, fewer than two
    // names leave the choice open, and that is an error as well.
    const std::pair<WordList, const char*> cases[] = {
        {{"tran9", "tran2"}, "Error: no such plot tran9\n"},
        {{"tran1", "tran9"}, "Error: no such plot tran9\n"},
        {{}, "Error: plot names not given.\n"},
        {{"tran1"}, "Error: plot names not given.\n"},
    };
    for (const auto& [words, message] : cases) {
        com_diff(words);
        EXPECT_EQ(errors(), message) << wordlist_join(words);
        // Emptied so that the next case is compared with its own message only.
        stream_clear(output_services.error_stream());
    }
    EXPECT_EQ(outputs(), "");
}

// With a single run and no names, the command pairs that run with the constant plot. An unknown
// name is still an error and does not fall back to this choice.
TEST_F(Diff, WithoutNamesTheOnlyRunMeetsTheConstantPlot) {
    real_vector(constant_plot(), "pi", vtype_notype, {3.14159});
    PlotRecord* run = plot_make("tran1");
    real_vector(run, "v(2)", vtype_voltage, {1.0});
    complex_vector(run, "v(3)", vtype_voltage, {{1.0, 1.0}});
    com_diff({"nosuch"});
    EXPECT_EQ(errors(), "Error: no such plot \"nosuch\"\n");
    stream_clear(output_services.error_stream());

    com_diff({});
    const std::string errs = errors();
    // Only the first line is compared exactly. The remaining messages are searched for, so their
    // order and any further constants do not matter.
    EXPECT_EQ(errs.substr(0, errs.find('\n') + 1), "Plots are \"tran1\" and \"const\"\n");
    EXPECT_NE(errs.find(">>> complex vector v(3) in tran1 not in const, or of wrong type\n"),
              std::string::npos);
    EXPECT_NE(errs.find(">>> real vector v(2) in tran1 not in const, or of wrong type\n"),
              std::string::npos);
    EXPECT_NE(errs.find(">>> real vector pi in const not in tran1, or of wrong type\n"),
              std::string::npos)
        << "every constant is missing from the run";
    EXPECT_NE(errs.find("seem to be of different types"), std::string::npos);
}

// Neither plot has vectors, so the two warnings are the complete output. They come from the
// differing plot names and titles.
TEST_F(Diff, DifferentNamesAndTitlesWarn) {
    first = plot_make("tran1", "one");
    second = plot_make("ac1", "two", "AC Analysis");
    com_diff({"tran1", "ac1"});
    EXPECT_EQ(errors(),
              "Warning: plots tran1 and ac1 seem to be of different types\n"
              "Warning: plots tran1 and ac1 seem to be from different circuits\n");
}

TEST_F(Diff, TolerancesByVectorType) {
    two_runs();
    // The voltages differ by 2e-7, less than the absolute voltage tolerance. The currents differ
    // by the same amount, but with values near 0 the relative part adds almost nothing and their
    // own tolerance is smaller.
    find(second, "V(1)")->real_data[1] = 2.0 + 2e-7;
    find(second, "i(v1)")->real_data[1] = 2e-7;
    com_diff({"tran1", "tran2"});
    EXPECT_EQ(outputs(), "tran1.i(v1)[1] = 0.000000e+00    tran2.i(v1)[1] = 2.000000e-07\n")
        << "a voltage within 1e-6 passes, a current near 0 does not";

    stream_clear(output_services.output_stream());
    // Lowering the absolute tolerance is not enough: 0.001 of 2 V would still allow 2e-3, so the
    // relative one is set to 0 too. The voltage is then reported, although both numbers print
    // alike because 2e-7 is lost in six decimals.
    set_real("diff_vntol", 1e-8);
    VariableRecord no_relative;
    // An integer variable must work for a tolerance just as a real one does.
    no_relative.type = var_int;
    no_relative.name = "diff_reltol";
    no_relative.integer = 0;
    variables()["diff_reltol"] = no_relative;
    com_diff({"tran1", "tran2"});
    EXPECT_EQ(outputs(), "tran1.V(1)[1] = 2.000000e+00    tran2.V(1)[1] = 2.000000e+00\n"
                         "tran1.i(v1)[1] = 0.000000e+00    tran2.i(v1)[1] = 2.000000e-07\n");
}

// The values differ by 5e-4, and 0.001 of 1.0005 allows slightly more than 1e-3. With the relative
// tolerance at 0 the same difference is reported.
TEST_F(Diff, RelativeToleranceAndItsAbsence) {
    first = plot_make("tran1");
    second = plot_make("tran2");
    real_vector(first, "x", vtype_notype, {1.0});
    real_vector(second, "x", vtype_notype, {1.0005});
    com_diff({"tran1", "tran2"});
    EXPECT_EQ(outputs(), "") << "within 0.001 of the larger value";
    set_real("diff_reltol", 0.0);
    com_diff({"tran1", "tran2"});
    EXPECT_EQ(outputs(), "tran1.x[0] = 1.000000e+00    tran2.x[0] = 1.000500e+00\n")
        << "only the absolute tolerance is left";
}

// A minus sign costs one decimal, so both numbers are 12 characters wide by default and 9 with
// three digits. The first number and the blanks after it take 16 characters in both outputs, which
// keeps the second column in place.
TEST_F(Diff, NegativeNumbersKeepTheWidthAndNumdgtSetsTheDigits) {
    first = plot_make("tran1");
    second = plot_make("tran2");
    real_vector(first, "x", vtype_notype, {-1.5});
    real_vector(second, "x", vtype_notype, {1.5});
    com_diff({"tran1", "tran2"});
    EXPECT_EQ(outputs(), "tran1.x[0] = -1.50000e+00    tran2.x[0] = 1.500000e+00\n");
    stream_clear(output_services.output_stream());
    VariableRecord digits;
    digits.type = var_int;
    digits.name = "numdgt";
    digits.integer = 3;
    variables()["numdgt"] = digits;
    com_diff({"tran1", "tran2"});
    EXPECT_EQ(outputs(), "tran1.x[0] = -1.50e+00       tran2.x[0] = 1.500e+00\n");
}

// The values are equal, 1 and 1 + 0i, but a real vector never pairs with a complex one. Each is
// reported from the side of its own plot, and no values are compared.
TEST_F(Diff, RealAgainstComplexIsMissingBothWays) {
    first = plot_make("ac1");
    second = plot_make("ac2");
    real_vector(first, "v(out)", vtype_voltage, {1.0});
    complex_vector(second, "v(out)", vtype_voltage, {{1.0, 0.0}});
    com_diff({"ac1", "ac2"});
    EXPECT_EQ(errors(), ">>> real vector v(out) in ac1 not in ac2, or of wrong type\n"
                        ">>> complex vector v(out) in ac2 not in ac1, or of wrong type\n");
    EXPECT_EQ(outputs(), "");
}

TEST_F(Diff, ComplexDifferences) {
    first = plot_make("ac1");
    second = plot_make("ac2");
    complex_vector(first, "v(out)", vtype_voltage, {{1.0, 1.0}, {0.5, 0.0}});
    // The first point differs by 1e-7 in the imaginary part and passes as a voltage, while the
    // second differs by 0.25 and is printed with both parts.
    complex_vector(second, "v(out)", vtype_voltage, {{1.0, 1.0 + 1e-7}, {0.5, 0.25}});
    com_diff({"ac1", "ac2"});
    EXPECT_EQ(outputs(), "ac1.v(out)[1] = 5.000000e-01, 0.000000e+00 "
                         "ac2.v(out)[1] = 5.000000e-01, 2.500000e-01\n");
}

// Points 0 to 89 exist in both vectors and are compared, then one line states the lengths. The
// difference sits at 89, the last shared point, to show that the comparison reaches it.
TEST_F(Diff, LengthsThatDifferStopTheComparison) {
    first = plot_make("tran1");
    second = plot_make("tran2");
    std::vector<double> hundred(100, 1.0);
    std::vector<double> ninety(90, 1.0);
    ninety[89] = 5.0;
    real_vector(first, "v(1)", vtype_voltage, hundred);
    real_vector(second, "v(1)", vtype_voltage, ninety);
    com_diff({"tran1", "tran2"});
    EXPECT_EQ(outputs(), "tran1.v(1)[89] = 1.000000e+00    tran2.v(1)[89] = 5.000000e+00\n"
                         ">>> v(1) is 90 long in tran2 and 100 long in tran1\n");
    stream_clear(output_services.output_stream());
    // With the plots swapped, the value line follows the order of the arguments, but the length
    // line still names the shorter vector first.
    com_diff({"tran2", "tran1"});
    EXPECT_EQ(outputs(), "tran2.v(1)[89] = 5.000000e+00    tran1.v(1)[89] = 1.000000e+00\n"
                         ">>> v(1) is 90 long in tran2 and 100 long in tran1\n");
}

// Names match without regard to case, and a bare node "1" counts as V(1), both between the plots
// and in the words given. Each pair differs in value, so the vectors that were compared can be
// read off the output.
TEST_F(Diff, NamedVectorsOnly) {
    first = plot_make("tran1");
    second = plot_make("tran2");
    real_vector(first, "v(out)", vtype_voltage, {1.0});
    real_vector(second, "V(OUT)", vtype_voltage, {2.0});
    real_vector(first, "V(1)", vtype_voltage, {1.0});
    real_vector(second, "1", vtype_voltage, {3.0});
    real_vector(first, "x", vtype_notype, {1.0});
    real_vector(second, "x", vtype_notype, {4.0});
    const std::pair<WordList, std::vector<std::string>> cases[] = {
        {{"tran1", "tran2", "v(out)"}, {"tran1.v(out)"}},
        {{"tran1", "tran2", "1"}, {"tran1.V(1)"}},
        {{"tran1", "tran2", "X", "V(Out)"}, {"tran1.x", "tran1.v(out)"}},
        {{"tran1", "tran2", "all"}, {"tran1.x", "tran1.V(1)", "tran1.v(out)"}},
        {{"tran1", "tran2"}, {"tran1.x", "tran1.V(1)", "tran1.v(out)"}},
    };
    for (const auto& [words, compared] : cases) {
        com_diff(words);
        const std::string text = outputs();
        stream_clear(output_services.output_stream());
        std::vector<std::string> starts;
        // Takes the text before the first bracket of each line, such as "tran1.x". The output has
        // to end in a newline: the last step then lands on text.size() and ends the loop.
        for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
            starts.push_back(text.substr(at, text.find('[', at) - at));
        EXPECT_EQ(starts, compared) << wordlist_join(words);
        // Vectors left out by the given names must not be reported as missing.
        EXPECT_EQ(errors(), "") << wordlist_join(words);
    }
}

// Here each vector is its own partner, and the pairing must cope with both sides being the same
// list.
TEST_F(Diff, APlotAgainstItselfHasNoDifferences) {
    two_runs();
    com_diff({"tran1", "tran1"});
    EXPECT_EQ(outputs(), "");
    EXPECT_EQ(errors(), "");
}

} // namespace
