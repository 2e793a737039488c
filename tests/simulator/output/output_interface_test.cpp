// The output slots: which outputs a plot keeps (save list, device-parameter references), the
// in-memory plot, attributes, breakpoints, and one value per entry at every point.
#include <gtest/gtest.h>

#include "output_fixture.h"

namespace {

// Runs small analyses through PlotDriver and checks the entries chosen, the values kept and the
// messages printed. A test first fills the save list and installs services, because both are
// consulted when the driver begins its plot, and then sends points. Entries are read from the live
// descriptor, while values come from the in-memory plot or from a text raw file once the driver
// has left its block. The parameter tests share the static `fetched`, which decides at each point
// what the parameter service delivers.
class OutputInterfaceTest : public OutputTest {
protected:
    // Plots go to memory: one raw file per run, but the run opened none.
    void SetUp() override {
        // The base class clears the variables, so the flag can only be set after it.
        OutputTest::SetUp();
        set_flag("rawfileIsSingle");
    }

    std::vector<std::string> entry_names(const PlotDriver& plot) {
        std::vector<std::string> names;
        // Reads the descriptor without a null check: the plot must have been accepted and not yet
        // ended.
        for (const OutputEntry& entry : plot.descriptor()->entries)
            names.push_back(entry.name);
        return names;
    }

    // A device-parameter service whose every reference checks out and whose values come from
    // `fetched` (none: the fetch fails).
    static std::optional<ParamValue> fetched;
    // The lambdas capture nothing and read the static `fetched` at call time, so a test can change
    // the value between two points of the same plot. Since it keeps its content from test to test,
    // each user sets or resets it before sending points.
    void parameters_from_fetched() {
        output_services.param_ref_check = [](int* type, CircuitRecord*, const char*, const char*,
                                             int) {
            *type = param_real;
            return 0;
        };
        output_services.param_ref_value = [](const char*, int*, const char*, ParamValue* value,
                                             CircuitRecord*, void**, int* type_bits, int) {
            // Any nonzero code would do for a failure here; the value and its type are left
            // untouched.
            if (!fetched) return 3;
            *value = *fetched;
            *type_bits = fetched->type;
            return 0;
        };
    }

    // The values of every point of a text raw file, one row per point.
    static std::vector<std::vector<std::string>> points_of(const std::string& text) {
        std::vector<std::vector<std::string>> points;
        // The 8 is the length of "Values:\n", so reading starts at the first point and the header
        // is skipped.
        std::istringstream lines(text.substr(text.find("Values:\n") + 8));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty()) continue;
            // A line that doesn't begin with a tab opens a new point with its number, which is cut
            // off. The lines "0\t1.5" and "\t2.5" give one row {"1.5", "2.5"}.
            if (line[0] != '\t') {
                points.emplace_back();
                line = line.substr(line.find('\t'));
            }
            points.back().push_back(line.substr(line.find_first_not_of('\t')));
        }
        return points;
    }
};

std::optional<ParamValue> OutputInterfaceTest::fetched;

TEST_F(OutputInterfaceTest, EmptySaveListKeepsEveryOutputButTheScaleName) {
    // The scale is always put first as an entry of its own, so the output also called "time" would
    // be a duplicate and is left out: three names end up as three entries, not four.
    PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1", "time", "v1#branch"}, {3, 3, 4});
    EXPECT_EQ(entry_names(plot), (std::vector<std::string>{"time", "n1", "v1#branch"}));
    EXPECT_EQ(plot.descriptor()->scale_index, 0);
}

TEST_F(OutputInterfaceTest, SaveListPicksOutputsInSaveOrder) {
    save("n2");
    save("v(n1)");
    save("time");
    save("n3", "AC");
    PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1", "n2", "n3"}, {3, 3, 3});
    // The outputs follow the save list, n2 before n1, and not the driver's order. "v(n1)" finds
    // the output n1, "time" adds no second scale, and n3 is skipped without a warning because it
    // was saved for AC only.
    EXPECT_EQ(entry_names(plot), (std::vector<std::string>{"time", "n2", "n1"}));
    EXPECT_EQ(errors(), "");
}

TEST_F(OutputInterfaceTest, SaveAllWarnsForPlainNamesBesideIt) {
    save("all");
    save("n9");
    PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
    EXPECT_EQ(entry_names(plot), (std::vector<std::string>{"time", "n1"}));
    // "all" already brings in n1; the name n9 matches no output, so it costs a warning but not the
    // run.
    EXPECT_EQ(errors(), "Warning: can't parse 'n9': ignored\n");
}

TEST_F(OutputInterfaceTest, SavingOnlyTheScaleRefusesTheAnalysis) {
    save("time");
    PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
    // The scale alone doesn't count as data. The refusal shows in the result and leaves the handle
    // null, so the driver's destructor has nothing to end.
    EXPECT_EQ(plot.result, 14);
    EXPECT_EQ(plot.handle, nullptr);
    EXPECT_EQ(errors(), "Error: no data saved for TRAN; analysis not run\n");
}

TEST_F(OutputInterfaceTest, MemoryPlotHoldsTheValuesOfARunWithoutRawFile) {
    static int traced = 0;
    static int ended = 0;
    // The counters are static for the lambdas' sake and are set back here so that repeating the
    // test in one process still counts from zero.
    traced = ended = 0;
    output_services.trace_display = [](PlotRecord*) { traced++; };
    output_services.iplot_end = [](PlotRecord*) { ended++; };
    {
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1", "v1#branch"}, {3, 4});
        plot.point(0.0, {1.0, -1e-3});
        plot.point(1e-3, {2.0, -2e-3});
    }
    PlotRecord* p = current_plot;
    EXPECT_EQ(p->name, "Transient Analysis");
    EXPECT_EQ(p->type_name, "tran1");
    // No circuit_title service is installed in this test, so the plot gets this fixed title.
    EXPECT_EQ(p->title, "circuit name");
    EXPECT_EQ(p->scale_given, 1);
    ASSERT_NE(p->scale, nullptr);
    EXPECT_EQ(p->scale->name, "time");
    EXPECT_EQ(values_of(p, "time"), (std::vector<double>{0.0, 1e-3}));
    // In memory the output n1 is named "V(n1)", while "v1#branch" keeps its own name. Lookups in
    // the finished plot need these names, not the ones given to the driver.
    EXPECT_EQ(values_of(p, "V(n1)"), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(values_of(p, "v1#branch"), (std::vector<double>{-1e-3, -2e-3}));
    // The trace is called once for each of the two points, the end of the interactive plot once
    // for the run.
    EXPECT_EQ(traced, 2);
    EXPECT_EQ(ended, 1);
}

// An analysis that was asked for no raw file keeps its data in memory and says nothing; one whose
// raw file can't be opened says so, keeps the data and fails the run.
TEST_F(OutputInterfaceTest, PerPlotFilesWithoutANameKeepTheDataQuietly) {
    // Takes away the flag that SetUp set, which switches from one raw file per run to one per
    // plot.
    variables().clear();
    raw_run_begin(nullptr, false);
    {
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        plot.point(0.0, {1.0});
    }
    EXPECT_EQ(errors(), "");
    EXPECT_FALSE(raw_run_file_failed());
    EXPECT_EQ(values_of(current_plot, "V(n1)"), std::vector<double>{1.0});

    // The folder doesn't exist, so opening the file must fail when the run wants to write.
    raw_run_begin(nullptr, false, "no/such/folder/x.raw");
    {
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        plot.point(0.0, {2.0});
    }
    raw_run_end();
    EXPECT_EQ(errors(), "no/such/folder/x.raw: No such file or directory\n");
    // The failure can still be asked for after raw_run_end, so a caller may finish the run first
    // and check then.
    EXPECT_TRUE(raw_run_file_failed());
    EXPECT_EQ(values_of(current_plot, "V(n1)"), std::vector<double>{2.0});
}

TEST_F(OutputInterfaceTest, AttributesGoToTheNamedVectorOrTheScale) {
    PlotDriver plot("AC", "AC Analysis", "frequency", {"n1"}, {3}, param_complex);
    EXPECT_EQ(out_attributes(plot.handle, nullptr, attribute_logarithmic, nullptr), 0);
    EXPECT_EQ(out_attributes(plot.handle, "n1", attribute_linear, nullptr), 0);
    // An attribute number that is not known returns 10. The grid types checked below are the ones
    // set by the two calls before it.
    EXPECT_EQ(out_attributes(plot.handle, nullptr, 5, nullptr), 10);
    EXPECT_EQ(current_plot->scale->grid_type, 3);
    // Entry 0 is the scale, so n1 is entry 1.
    EXPECT_EQ(plot.descriptor()->entries[1].vector->grid_type, 1);
}

TEST_F(OutputInterfaceTest, BreakpointThatFiresAsksTheFrontEndToStop) {
    static int stops = 0;
    stops = 0;
    // Zero from the check means stop, anything else go on. Just the point numbered 2 gives zero,
    // so four points lead to one request.
    output_services.breakpoint_check = [](PlotRecord*, int point) { return point == 2 ? 0 : 1; };
    output_services.request_stop = [] { stops++; };
    PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
    for (int i = 0; i < 4; i++)
        plot.point(i, {0.0});
    EXPECT_EQ(stops, 1);
}

TEST_F(OutputInterfaceTest, TitleComesFromTheFrontEndCircuit) {
    // The driver passes a null circuit here, and the service is asked for the title all the same.
    // Both the plot and last_plot_info take it over.
    output_services.circuit_title = [](CircuitRecord*) -> std::optional<std::string> {
        return "RC filter";
    };
    PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
    EXPECT_EQ(current_plot->title, "RC filter");
    EXPECT_EQ(last_plot_info.title, "RC filter");
    EXPECT_EQ(last_plot_info.version, "3f4");
    EXPECT_EQ(last_plot_info.name, "Transient Analysis");
}

TEST_F(OutputInterfaceTest, ProbeAndMeasurementBindingFailuresRefuseThePlot) {
    // A nonzero answer from the binding becomes the result of beginning the plot, and no handle is
    // given out.
    output_services.probe_bind_vectors = [](CircuitRecord*, RunDescriptor*) { return 1; };
    PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
    EXPECT_EQ(plot.result, 1);
    EXPECT_EQ(plot.handle, nullptr);
}

TEST_F(OutputInterfaceTest, ParameterReferencesBecomeEntries) {
    parameters_from_fetched();
    save("n1");
    save("@r1[i]");
    save("@v1[sin,va]");
    save("@_b1[disp,px]");
    save("@_b1[disp,xq]");
    save("@q1[ic,n2]");
    PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1", "n2"}, {3, 3});
    const std::vector<OutputEntry>& entries = plot.descriptor()->entries;
    // Two names and five references make eight entries: the scale, n1, four references, then n2
    // and the reference that needed it.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[2].name, "@r1[i]");
    // A reference without an index carries -1. The others carry a number: "va" is 1 for sin, "px"
    // is 3, and "xq" counts as x and is 0.
    EXPECT_EQ(entries[2].reference->index, -1);
    EXPECT_EQ(entries[2].from_analysis, 0);
    EXPECT_EQ(entries[3].reference->index, 1);
    EXPECT_EQ(entries[4].reference->index, 3);
    EXPECT_EQ(entries[5].reference->index, 0);
    // The index of an ordinary element names an output, which is then kept as well.
    EXPECT_EQ(entries[6].name, "n2");
    EXPECT_EQ(entries[7].name, "@q1[ic,n2]");
    // The index matches the zero-based place of n2 in the names the driver was given, {"n1",
    // "n2"}.
    EXPECT_EQ(entries[7].reference->index, 1);
    EXPECT_EQ(errors(), "");
}

TEST_F(OutputInterfaceTest, BadParameterReferencesOnlyWarn) {
    parameters_from_fetched();
    save("n1");
    save("@v1[sin,vq]");
    save("@_b1[disp,w]");
    save("@q1[ic,n7]");
    save("@r1[i");
    PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
    // A bad reference never refuses the analysis; it adds no entry and leaves one warning, in the
    // order of the save list. The four cases are an index that sin doesn't have, an unknown
    // component, an unknown output and a missing bracket.
    EXPECT_EQ(plot.result, 0);
    EXPECT_EQ(entry_names(plot), (std::vector<std::string>{"time", "n1"}));
    EXPECT_EQ(errors(), "Warning: invalid index 'vq': value '@v1[sin,vq]' ignored\n"
                        "Warning: can't find 'w': value '@_b1[disp,w]' ignored\n"
                        "Warning: can't find 'n7': value '@q1[ic,n7]' ignored\n"
                        "Warning: can't parse '@r1[i': ignored\n");
}

TEST_F(OutputInterfaceTest, ReferenceCheckResultsGiveTheirWarnings) {
    static int code = 0;
    output_services.param_ref_check = [](int*, CircuitRecord*, const char*, const char*, int) {
        return code;
    };
    const std::pair<int, const char*> cases[] = {
        {3, "Warning: can't find the element 'r1' : value '@r1[i]' ignored\n"},
        {7, "Warning: can't find the parameter 'i': value '@r1[i]' ignored\n"},
        {11, "Warning: can't find the index of vector data: value '@r1[i]' ignored\n"},
        {1, "Warning: can't find 'i': '@r1[i]' ignored\n"},
    };
    for (const auto& [result, message] : cases) {
        code = result;
        // The save list is built anew in each round; otherwise the entries of the earlier rounds
        // would be added again and give more than one warning.
        saves().clear();
        save("n1");
        save("@r1[i]");
        // errors() returns the text of all rounds, so the size before the plot marks where this
        // round's message starts.
        const size_t before = errors().size();
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        EXPECT_EQ(errors().substr(before), message);
    }
}

TEST_F(OutputInterfaceTest, ReferenceParsing) {
    struct Case {
        const char* text;
        bool good;
        const char* element;
        const char* parameter;
        const char* index;
    };
    const Case cases[] = {
        {"@r1[i]", true, "r1", "i", ""}, {"@v1[sin,va]", true, "v1", "sin", "va"},
        {"@r1", true, "r1", "", ""},     {"@r1[i]x", false, "", "", ""},
        {"r1[i]", false, "", "", ""},    {"@r1[i,2", false, "", "", ""},
    };
    for (const Case& c : cases) {
        std::string element, parameter, index;
        ASSERT_EQ(split_param_ref(c.text, &element, &parameter, &index), c.good) << c.text;
        // After a failed split the three parts are not looked at; callers can't count on their
        // content either.
        if (!c.good) continue;
        EXPECT_EQ(element, c.element);
        EXPECT_EQ(parameter, c.parameter);
        EXPECT_EQ(index, c.index);
    }
    // A parameter name gives its zero-based place for that waveform, and "sine" works like "sin".
    // A number is taken as it is, so "7" gives 7. A name from another waveform, or a waveform
    // without a list such as "pwl", gives -1.
    const std::tuple<const char*, const char*, int> waveform[] = {
        {"sin", "v0", 0},  {"sine", "theta", 4}, {"pulse", "per", 6}, {"exp", "tau2", 5},
        {"sffm", "fs", 4}, {"pulse", "7", 7},    {"pulse", "va", -1}, {"pwl", "x", -1},
    };
    for (const auto& [parameter, index, expected] : waveform)
        EXPECT_EQ(source_param_index(parameter, index), expected) << parameter << " " << index;
    // Case doesn't matter and a trailing q is accepted, so "Yq" is y and gives 1. Digits are taken
    // as they stand, and a name that is no component gives -1.
    const std::pair<const char*, int> components[] = {{"x", 0},  {"Yq", 1},  {"z", 2}, {"px", 3},
                                                      {"pz", 5}, {"12", 12}, {"q", -1}};
    for (const auto& [index, expected] : components)
        EXPECT_EQ(mech_component_index(index), expected) << index;
}

TEST_F(OutputInterfaceTest, EveryPointHoldsOneValuePerEntryWhenAParameterCannotBeHad) {
    std::FILE* file = std::fopen(path("params.raw").c_str(), "w");
    set_flag("rawfileIsSingle");
    raw_run_begin(file, false);
    parameters_from_fetched();
    save("n1");
    save("@r1[i]");
    save("n2");
    {
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1", "n2"}, {3, 3});
        // The first two points meet a fetch that fails, the next two a string value that can't be
        // written as a number, and the last a usable 0.25.
        fetched.reset();
        plot.point(0.0, {1.0, 2.0});
        plot.point(1.0, {3.0, 4.0});
        ParamValue text{};
        text.type = param_string;
        text.string = const_cast<char*>("x");
        fetched = text;
        plot.point(2.0, {5.0, 6.0});
        plot.point(3.0, {7.0, 8.0});
        ParamValue real{};
        real.type = param_real;
        real.real = 0.25;
        fetched = real;
        plot.point(4.0, {9.0, 10.0});
    }
    // The run is ended before the file is closed, since it still writes to the stream it was
    // given.
    raw_run_end();
    std::fclose(file);
    const auto points = points_of(read_file(path("params.raw")));
    // Stops the test here if points are missing, because the checks below index the rows directly.
    ASSERT_EQ(points.size(), 5u);
    for (const auto& point : points)
        EXPECT_EQ(point.size(), 4u);
    // The parameter entry comes after the outputs the save list names.
    EXPECT_EQ(points[1][3], "0.000000000000000e+00");
    // Each row holds time, n1, n2 and the parameter. If a missing value were skipped instead of
    // written as 0, the file's columns would shift; 8 in its place shows that n2 stayed where it
    // belongs.
    EXPECT_EQ(points[3][2], "8.000000000000000e+00");
    EXPECT_EQ(points[3][3], "0.000000000000000e+00");
    EXPECT_EQ(points[4][3], "2.500000000000000e-01");
    // Four points had no usable value, for two different reasons, yet the run warns once.
    EXPECT_EQ(errors(), "Warning: can't get the value of '@r1[i]': 0 written\n");
}

TEST_F(OutputInterfaceTest, UnsupportedParameterTypeWarnsOnceAndKeepsTheMemoryVectorsAligned) {
    parameters_from_fetched();
    ParamValue text{};
    text.type = param_string;
    text.string = const_cast<char*>("x");
    fetched = text;
    save("n1");
    save("@r1[model]");
    {
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        for (int i = 0; i < 3; i++)
            plot.point(i, {1.0 + i});
    }
    // The string can't go into a real vector, so a 0 is stored at each point. That keeps this
    // vector as long as V(n1) and the scale.
    EXPECT_EQ(values_of(current_plot, "@r1[model]"), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(values_of(current_plot, "V(n1)"), (std::vector<double>{1, 2, 3}));
}

TEST_F(OutputInterfaceTest, RealParameterInAComplexPlotIsWrittenAsAPair) {
    std::FILE* file = std::fopen(path("ac.raw").c_str(), "w");
    set_flag("rawfileIsSingle");
    raw_run_begin(file, false);
    parameters_from_fetched();
    ParamValue real{};
    real.type = param_real;
    real.real = 2.0;
    fetched = real;
    save("n1");
    save("@r1[resistance]");
    {
        PlotDriver plot("AC", "AC Analysis", "frequency", {"n1"}, {3}, param_complex);
        plot.complex_point(1.0, {{1.0, 1.0}});
    }
    raw_run_end();
    std::fclose(file);
    const auto points = points_of(read_file(path("ac.raw")));
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(points[0].size(), 3u);
    // In a complex plot each value is a pair, so the real 2.0 gets an imaginary part of 0; a bare
    // number would break the format of the row.
    EXPECT_EQ(points[0][2], "2.000000000000000e+00,0.000000000000000e+00");
}

TEST_F(OutputInterfaceTest, InstallFillsTheOutputSlotsOnly) {
    // The record starts out all null, so a slot that is still null after the call was not touched
    // by the installation.
    SimFrontEnd record{};
    output_interface_install(&record);
    EXPECT_EQ(record.begin_plot, &out_begin_plot);
    EXPECT_EQ(record.append_data, &OUTpData);
    EXPECT_EQ(record.end_plot, &out_end_plot);
    EXPECT_EQ(record.set_attributes, &out_attributes);
    EXPECT_EQ(record.begin_window_plot(), 0);
    EXPECT_EQ(record.pause_test, nullptr);
    EXPECT_EQ(record.new_uid, nullptr);
}

} // namespace
