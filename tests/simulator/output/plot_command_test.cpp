// Graphs on the display devices: the driver table and device switch, the linear and
// logarithmic grid choices, the plot command's keywords and their errors, and a PostScript
// hardcopy of a simple curve checked for its page structure, axis labels and curve points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "language_fixture.h"
#include "simulator/output/display_devices.h"
#include "simulator/output/graph_grids.h"
#include "simulator/output/graphs.h"
#include "simulator/output/hardcopy_drivers.h"
#include "simulator/output/plot_command.h"

namespace {

// Drives the plot and hardcopy commands with a small set of vectors and checks messages, grid
// numbers and the files the drivers write. SetUp builds one plot whose scale is "time"; hardcopy()
// splits a line of plot words, runs the command into the test's folder and returns the file's
// text. The devices and graphs are global: a command switches current_device and has to switch it
// back, so the fixture clears both around each test. Lower-level tests skip the command and call
// the grid or PostScript functions on a graph of their own.
class PlotTest : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        graphs_reset();
        plot_settings_reset();
        // No device is selected at the start. Tests that call plot_driver directly have to select
        // one, while hardcopies switch to theirs and back.
        current_device = nullptr;
        saved_device = nullptr;
        PlotRecord* plot = add_plot("Transient Analysis");
        plot->type_name = "tran1";
        std::vector<double> t, ramp;
        // Eleven points: time runs from 0 to 1 ms and ramp from 0 to 1, so each step is a tenth of
        // either axis.
        for (int k = 0; k <= 10; k++) {
            t.push_back(k * 1e-4);
            ramp.push_back(k * 0.1);
        }
        // Vectors plotted without "vs" are drawn against the plot's scale. Because time starts at
        // 0, a logarithmic x axis is refused for them.
        plot->scale = add_real(plot, "time", t, vtype_time);
        add_real(plot, "ramp", ramp, vtype_voltage);
        add_real(plot, "five", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, vtype_voltage);
        // Holds negative values and a zero on purpose, for the tests of logarithmic axes. Like
        // "five" it has eleven elements to match the scale.
        add_real(plot, "neg", {-1, -2, 0, 1, 2, 3, 4, 5, 6, 7, 8}, vtype_voltage);
    }
    void TearDown() override {
        // The graphs go before the base class resets the plots whose vectors they were made from.
        graphs_reset();
        current_device = nullptr;
        saved_device = nullptr;
        LanguageTest::TearDown();
    }

    static WordList words(const std::string& text) {
        WordList list;
        // Splits at white space only, with no quoting, so an expression must be written without
        // blanks.
        std::istringstream in(text);
        for (std::string w; in >> w;)
            list.push_back(w);
        return list;
    }

    // The PostScript file of "hardcopy <file> <plot words>".
    std::string hardcopy(const std::string& plot_words) {
        // The device type is read from a variable, so it has to be set before the command runs.
        set_string("hcopydevtype", "postscript");
        const std::string file = path("graph.ps");
        WordList command = words(plot_words);
        // The command expects the file name first and the plot words after it.
        command.insert(command.begin(), file);
        testing::internal::CaptureStderr();
        com_hardcopy(command);
        stderr_text = testing::internal::GetCapturedStderr();
        // Empty if the command refused to plot, since no file was made then.
        return read_file(file);
    }

    std::string stderr_text;
};

TEST_F(PlotTest, device_lookup_and_switching_keep_one_switch_at_a_time) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(std::string(display_device_find("postscript")->name), "postscript");
    // An unknown name doesn't return null: the search reports it and falls back to the first entry
    // of the table, the error device.
    EXPECT_EQ(display_device_find("screen"), &display_devices[0]);
    display_init();
    EXPECT_EQ(current_device, &display_devices[0]);
    EXPECT_EQ(DevSwitch("nothere"), 1);
    // A switch that fails must leave the current device as it was.
    EXPECT_EQ(current_device, &display_devices[0]);
    EXPECT_EQ(DevSwitch("printf"), 0);
    // Switches don't nest. "plot5" is a known device, but the one before it has not been undone by
    // dev_switch_back, so the call fails.
    EXPECT_EQ(DevSwitch("plot5"), 1);
    dev_switch_back();
    EXPECT_EQ(current_device, &display_devices[0]);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "internal error:  Can't find device screen.\n"
              "external error:  no graphics interface; please check compiling instructions\n"
              "internal error:  Can't find device nothere.\n"
              "internal error:  no hardcopy device\n"
              "internal error:  This operation is not defined for display type printf.\n"
              "internal error:  DevSwitch w/o changing back\n"
              "internal error:  This operation is not defined for display type printf.\n");
    // On the error device every graph fails to open.
    EXPECT_EQ(plot_driver(words("ramp"), nullptr, nullptr), 0);
    // This message goes to the front end's error stream, not to stderr like the device messages
    // above.
    EXPECT_EQ(errors(), "Can't open viewport for graphics.\n");
}

TEST_F(PlotTest, log_axes_map_points_by_decade_and_a_zero_far_below) {
    GraphRecord graph;
    graph.grid_type = grid_loglog;
    // The window is given as x low, y low, x high, y high: three decades across and two up.
    graph.data_window = {1.0, 1.0, 1000.0, 100.0};
    graph.viewport_width = 300;
    graph.viewport_height = 200;
    graph.viewport_x_offset = 10;
    graph.viewport_y_offset = 20;
    int x = 0, y = 0;
    graph_data_to_screen(&graph, 10.0, 10.0, &x, &y);
    // x = 10 is one decade of three, a third of 300, plus the offset 10: 110. y = 10 is one decade
    // of two, half of 200, plus 20: 120.
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 120);
    graph_data_to_screen(&graph, 10.0, 0.0, &x, &y);
    // Zero has no logarithm, so it is placed far below the viewport, where a line towards it runs
    // out of the picture.
    EXPECT_LT(y, -100000);
}

TEST_F(PlotTest, linear_axes_choose_readable_steps) {
    EXPECT_EQ(linear_units_text(0, "V"), "V");
    EXPECT_EQ(linear_units_text(-3, "V"), "mV");
    EXPECT_EQ(linear_units_text(3, "s"), "ks");
    // An exponent that is no multiple of three goes down to the next prefix and leaves a factor:
    // 1e-16 is 100 times 1e-18, "x100 a".
    EXPECT_EQ(linear_units_text(-16, "Units"), "x100 aUnits");
    EXPECT_EQ(axis_unit_name(vtype_voltage), "V");
    // A type past the end of the table must not be looked up; it gets the neutral name.
    EXPECT_EQ(axis_unit_name(type_table_size), "Units");

    struct Case {
        double low, high;
        int divisions, spacing, viewport;
        double window_low, window_high;
        const char* units;
    };
    // A PostScript page: 558 units, font cell 6 x 14, offsets 48 and 56.
    const Case cases[] = {
        {0.0, 1.0, 5, 89, 445, 0.0, 1.0, "V"},   // 44 units per 0.1 is below the least 45
        {0.0, 1e-3, 5, 89, 445, 0.0, 1e-3, "mV"},
        {-2.0, 8.0, 5, 89, 445, -2.0, 8.0, "V"},
        {0.0, 100.0, 5, 89, 445, 0.0, 100.0, "V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        GraphRecord graph;
        graph.abs_width = graph.abs_height = 558;
        graph.font_width = 6;
        graph.font_height = 14;
        graph.viewport_x_offset = 48;
        graph.viewport_y_offset = 56;
        graph.data_limits = {0.0, c.low, 1.0, c.high};
        // This is 558 less the offset of 56 at both ends. Ten steps would get 446 / 10 = 44 units
        // each, too few, so the step doubles: five divisions of 446 / 5 = 89 units, and the
        // viewport shrinks to 5 * 89 = 445.
        graph.viewport_height = 446;
        // Zero for both steps leaves the choice to the function.
        gr_fixgrid(&graph, 0.0, 0.0, vtype_time, vtype_voltage);
        EXPECT_EQ(graph.y_axis.divisions, c.divisions);
        EXPECT_EQ(graph.y_axis.spacing, c.spacing);
        EXPECT_EQ(graph.viewport_height, c.viewport);
        // The steps are single-precision numbers.
        EXPECT_NEAR(graph.data_window[1], c.window_low, 1e-6 * c.high);
        EXPECT_NEAR(graph.data_window[3], c.window_high, 1e-6 * c.high);
        EXPECT_EQ(graph.y_axis.units, c.units);
    }
}

TEST_F(PlotTest, spacing_requests_and_log_decades) {
    GraphRecord graph;
    graph.abs_width = graph.abs_height = 558;
    graph.font_width = 6;
    graph.font_height = 14;
    graph.viewport_x_offset = 48;
    graph.viewport_y_offset = 56;
    graph.data_limits = {0.0, 0.0, 1.0, 1.0};
    // A negative step is turned round with a warning. The x range of 1 divided by 1e-3 asks for
    // 1000 divisions and is cut to 100; on the y axis 1 / 0.25 gives 4.
    gr_fixgrid(&graph, -1e-3, 0.25, 0, 0);
    EXPECT_EQ(errors(), "Warning: xdelta is negative -- reversed\n");
    EXPECT_EQ(graph.x_axis.divisions, 100); // 1000 asked for, at most 100
    EXPECT_EQ(graph.y_axis.divisions, 4);

    // Of 446 units, decades of 110 to 224 units get 10 subdivisions, wider ones 20, those of
    // at most 50 units none.
    const std::pair<double, int> decades[] = {{1e3, 10}, {1e2, 10}, {1e1, 20}, {1e10, 1}};
    for (const auto& [high, subdivisions] : decades) {
        SCOPED_TRACE(high);
        GraphRecord log;
        log.abs_width = log.abs_height = 558;
        log.font_width = 6;
        log.font_height = 14;
        log.viewport_x_offset = 48;
        log.viewport_y_offset = 56;
        log.grid_type = grid_ylog;
        log.data_limits = {0.0, 1.0, 1.0, high};
        gr_fixgrid(&log, 0.0, 0.0, 0, 0);
        EXPECT_EQ(log.y_axis.subdivisions, subdivisions);
        EXPECT_DOUBLE_EQ(log.data_window[1], 1.0);
        // The height is cut to a whole number of decades, so that the last grid line falls on the
        // edge of the viewport.
        EXPECT_EQ(log.viewport_height, log.y_axis.decade_spacing * (log.y_axis.high_decade - log.y_axis.low_decade));
    }
}

TEST_F(PlotTest, keyword_helpers_cut_out_what_they_read) {
    // Each helper removes its keyword together with the arguments, so what is left over can be
    // parsed as expressions. Here "1m" is read as 1e-3.
    WordList list = {"", "ramp", "xlimit", "0", "1m", "title", "hello"};
    EXPECT_EQ(plot_get_limits(list, "xlimit", 2), (std::vector<double>{0.0, 1e-3}));
    EXPECT_EQ(plot_get_word(list, "title"), "hello");
    EXPECT_EQ(list, (WordList{"", "ramp"}));

    WordList short_list = {"", "ramp", "xlimit", "1"};
    EXPECT_FALSE(plot_get_limits(short_list, "xlimit", 2));
    WordList bad_list = {"", "ramp", "xlimit", "a", "b"};
    EXPECT_FALSE(plot_get_limits(bad_list, "xlimit", 2));
    WordList last = {"", "ramp", "title"};
    EXPECT_FALSE(plot_get_word(last, "title"));
    EXPECT_EQ(errors(), "Syntax error: not enough parameters for \"xlimit\".\n"
                        "Syntax error: bad parameters for \"xlimit\".\n"
                        "Syntax error: looking for plot keyword at \"title\".\n");
    EXPECT_EQ(bad_list.size(), 5u) << "the keyword and its words stay";

    VectorRecord v;
    v.flags = vector_real;
    v.real_data = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // A factor of 3 keeps every third element, beginning with the first.
    vec_compress(&v, std::nullopt, std::vector<double>{3});
    EXPECT_EQ(v.real_data, (std::vector<double>{0, 3, 6, 9}));
    v.real_data = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The lower index is included and the upper is not: {2, 5} keeps the elements 2, 3 and 4.
    vec_compress(&v, std::vector<double>{2, 5}, std::nullopt);
    EXPECT_EQ(v.real_data, (std::vector<double>{2, 3, 4}));
    v.real_data = {7};
    // The added elements repeat the value that is there, so a single number can be drawn along a
    // whole scale.
    vec_extend(&v, 3);
    EXPECT_EQ(v.real_data, (std::vector<double>{7, 7, 7}));
}

TEST_F(PlotTest, bad_plot_words_end_the_command_with_their_message) {
    const std::pair<const char*, const char*> cases[] = {
        {"ramp vs", "Error: missing vs arg\n"},
        {"vs ramp", "Error: misplaced vs arg\n"},
        {"xlimit 0 1", "Error: no vectors given\n"},
        {"ramp ylog neg", "Error: Y values must be > 0 for log scale\n"},
        {"ramp xlog", "Error: X values must be > 0 for log scale\n"},
    };
    // The error device can't open a viewport. Getting exactly the expected message, and not the
    // one about the viewport, shows that the words are checked before a graph is opened.
    current_device = &display_devices[0];
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        const size_t before = errors().size();
        EXPECT_EQ(plot_driver(words(text), nullptr, nullptr), 0);
        EXPECT_EQ(errors().substr(before), message);
    }
    const size_t before = errors().size();
    com_xgraph(words("ramp"));
    EXPECT_EQ(errors().substr(before), "Sorry: xgraph not available.\n");
}

TEST_F(PlotTest, values_and_limits_that_are_not_finite_are_refused_before_a_file_is_written) {
    // Limits can fail though the data is finite. With 1e308 and -1e308 the range itself overflows
    // a double. The constant 1.7e308 is spread by a tenth to either side: the lower limit is
    // 1.53e308, the upper would be 1.87e308 and becomes infinite.
    const std::pair<const char*, const char*> cases[] = {
        {"ramp*1e999", "Error: ramp*1e999 holds values that are not finite numbers: nothing "
                       "plotted\n"},
        {"ramp ylimit 0 1e999", "Error: Y limits 0 and inf make no axis: nothing plotted\n"},
        {"ramp+1e308 ramp-1e308",
         "Error: Y limits -1e+308 and 1e+308 make no axis: nothing plotted\n"},
        {"ramp*0+1.7e308", "Error: Y limits 1.53e+308 and inf make no axis: nothing plotted\n"},
        {"ramp*1e-320", "Error: Y limits 0 and 9.99989e-321 make no axis: nothing plotted\n"},
        // Finite limits whose window, rounded out to its ticks, would not be.
        {"ramp ylimit 0 1.7e308", "Error: Y limits 0 and 1.7e+308 make no axis: nothing plotted\n"},
        {"ramp*1e307", "Error: Y limits 0 and 1e+307 make no axis: nothing plotted\n"},
        {"ramp xlimit -1e306 0", "Error: X limits -1e+306 and 0 make no axis: nothing plotted\n"},
        {"ramp*0-1 smith", "Error: ramp*0-1 holds values that are not finite numbers: nothing "
                           "plotted\n"},
        // Last: "vs" gives ramp this scale for good.
        {"ramp vs time*1e999", "Error: time*1e999 holds values that are not finite numbers: "
                               "nothing plotted\n"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        const size_t before = errors().size();
        EXPECT_EQ(hardcopy(text), "");
        EXPECT_FALSE(std::filesystem::exists(path("graph.ps")));
        // Only the end is compared, since other messages may come before the refusal.
        EXPECT_TRUE(errors().substr(before).ends_with(message)) << errors().substr(before);
    }
    // The line that announces a finished file must not appear for any of the refused plots.
    EXPECT_EQ(outputs(), "");
}

TEST_F(PlotTest, a_postscript_hardcopy_draws_axes_labels_and_the_curve) {
    const std::string ps = hardcopy("ramp");
    EXPECT_EQ(outputs(), "The file \"" + path("graph.ps") +
                             "\" may be printed on a postscript printer.\n");
    // rfind with position 0 looks at the start alone, so this tests for the prefix. The box runs
    // from 54 to 612, which is the page size of 558.
    ASSERT_EQ(ps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: tarnsim\n%%BoundingBox: 54 54 612 612\n"
                       "1 1 scale\n/Helvetica findfont 10 scalefont setfont\n",
                       0),
              0u)
        << ps;
    EXPECT_EQ(ps.substr(ps.size() - 9), "showpage\n");
    // The axis labels, the y labels 0.0 to 1.0 and the curve's name in its key.
    for (const char* text : {"(time) show", "(0.0) show", "(0.2) show", "(1.0) show", "(ramp) show",
                             "(V) show", "(ms) show"})
        EXPECT_NE(ps.find(text), std::string::npos) << text;
    // The ramp is one path from the lower left corner of the viewport to the upper right: the
    // viewport offsets (30 for the y labels, 56) and the page margin 48 on both axes.
    const size_t curve = ps.find("(ramp) show");
    ASSERT_NE(curve, std::string::npos);
    // Axes and grid lines have moveto commands of their own. The curve is drawn after its name in
    // the key, so the search begins there.
    const std::string tail = ps.substr(curve);
    // The path starts at 30 + 48 = 78 and 56 + 48 = 104. The first step up is 44 units, a tenth of
    // the 445 units of the y axis with the fraction dropped.
    EXPECT_NE(tail.find("78 104 moveto 127 148 lineto\n"), std::string::npos) << tail;
    // The 13 is the length of "78 104 moveto", so the search goes on behind the one just found; a
    // second moveto would mean that the curve was broken into pieces.
    EXPECT_EQ(tail.find("moveto", tail.find("78 104 moveto") + 13), std::string::npos)
        << "one path";
    // The graph belonged to the hardcopy alone.
    EXPECT_EQ(graph_find(1), nullptr);
    // The command returned to the device that was current before it, which is none in this
    // fixture.
    EXPECT_EQ(current_device, nullptr);
}

TEST_F(PlotTest, a_constant_vector_is_spread_around_its_value) {
    // Equal limits would make an axis of no height. A tenth of the value is added on both sides,
    // so 5 gives 4.5 to 5.5 with ticks such as 4.6 and 5.4. A tenth of zero is still zero, so that
    // case takes -1 to 1.
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"five", {"(4.6) show", "(5.4) show"}},
        {"0*five", {"(-1.0) show", "(1.0) show"}},
    };
    for (const auto& [expression, labels] : cases) {
        SCOPED_TRACE(expression);
        const std::string ps = hardcopy(expression);
        EXPECT_NE(ps.find(labels.first), std::string::npos) << ps;
        EXPECT_NE(ps.find(labels.second), std::string::npos);
    }
}

TEST_F(PlotTest, a_hardcopy_without_expressions_asks_for_them) {
    static std::FILE* typed = nullptr;
    typed = std::tmpfile();
    std::fputs("ramp five\n", typed);
    std::rewind(typed);
    output_services.input_stream = [] { return typed; };
    set_string("hcopydevtype", "postscript");
    // The list holds the file name alone, so the command has to read its expressions from the
    // input stream.
    com_hardcopy({path("asked.ps")});
    // The prompt is followed directly by the closing message because the typed line comes from a
    // file and is not echoed.
    EXPECT_EQ(outputs().rfind("which variable ? : The file", 0), 0u) << outputs();
    const std::string ps = read_file(path("asked.ps"));
    EXPECT_NE(ps.find("(ramp) show"), std::string::npos) << ps;
    EXPECT_NE(ps.find("(five) show"), std::string::npos);
    std::fclose(typed);
}

TEST_F(PlotTest, postscript_scale_and_font_size_settings) {
    struct Case {
        const char* scale;
        const char* size;
        int page, font_width, font_height;
    };
    // A scale of 10 is accepted, while 0, -2, 11 and a word fall back to 1. Size 12 is accepted,
    // while 9 and 15 fall back to the default. The scale multiplies the page and the font: 10
    // gives 5580, 60 and 140.
    const Case cases[] = {
        {nullptr, nullptr, 558, 6, 14}, {"0", nullptr, 558, 6, 14},  {"-2", nullptr, 558, 6, 14},
        {"11", nullptr, 558, 6, 14},    {"big", nullptr, 558, 6, 14}, {"10", nullptr, 5580, 60, 140},
        {"2", "12", 1116, 14, 32},      {nullptr, "9", 558, 6, 14},   {nullptr, "15", 558, 6, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scale ? c.scale : "-") + " " + (c.size ? c.size : "-"));
        // Variables last for the whole test, so a round without a setting must remove the one from
        // the round before.
        variables().erase("hcopyscale");
        variables().erase("hcopyfontsize");
        if (c.scale) set_string("hcopyscale", c.scale);
        if (c.size) set_string("hcopyfontsize", c.size);
        // The settings are read here and stored in the device table, so they have to be in place
        // before the call.
        ps_init();
        EXPECT_EQ(display_devices[2].width, c.page);
        EXPECT_EQ(display_devices[2].height, c.page);
        GraphRecord* graph = graph_new();
        current_graph = graph;
        graph->device_file = path("sized.ps");
        // The steps below need an open viewport, hence the hard stop if there is none.
        ASSERT_EQ(ps_new_viewport(graph), 0);
        EXPECT_EQ(graph->font_width, c.font_width);
        EXPECT_EQ(graph->font_height, c.font_height);
        EXPECT_EQ(graph->abs_width, c.page);
        ps_close();
    }
    // A file that can't be made: the system's message and no viewport.
    GraphRecord* graph = graph_new();
    graph->device_file = path("no/such/folder.ps");
    EXPECT_EQ(ps_new_viewport(graph), 1);
    EXPECT_NE(errors().find("no/such/folder.ps: No such file or directory\n"), std::string::npos);
}

TEST_F(PlotTest, postscript_paths_share_segments_and_end_after_1000) {
    ps_init();
    GraphRecord* graph = graph_new();
    current_graph = graph;
    graph->device_file = path("path.ps");
    ASSERT_EQ(ps_new_viewport(graph), 0);
    graph->current_line_style = 0;
    // Each segment starts where the last one ended, so they can share a path without a new moveto.
    // Two more than 1000 are drawn to get past the length at which a path is ended.
    for (int k = 0; k < 1002; k++)
        ps_draw_line(k, 0, k + 1, 0);
    ps_draw_line(5, 5, 5, 5); // a point: a moveto alone
    // An arc whose two angles are equal is drawn as a full circle, 0 to 360 degrees. Its centre
    // moves by the page margin: 100 + 48 = 148.
    ps_draw_arc(100, 100, 10, 0.0, 0.0);
    ps_close();
    const std::string ps = read_file(path("path.ps"));
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = ps.find(what); at != std::string::npos; at = ps.find(what, at + 1))
            n++;
        return n;
    };
    EXPECT_EQ(count("lineto"), 1002u);
    // The first path, a new one after 1001 segments, the point's own and the arc's start.
    EXPECT_EQ(count("moveto"), 4u);
    EXPECT_NE(ps.find("148 148 10 0.000000 360.000000 arc\n"), std::string::npos) << ps;
}

TEST_F(PlotTest, postscript_texts_escape_parentheses) {
    const std::string ps = hardcopy("mag(ramp)");
    // Parentheses delimit a PostScript string, so those inside a label need a backslash; without
    // it the text could end early.
    EXPECT_NE(ps.find("(mag\\(ramp\\)) show\n"), std::string::npos) << ps;
}

TEST_F(PlotTest, plot5_hardcopy_starts_with_its_space_command) {
    set_string("hcopydevtype", "plot5");
    const std::string file = path("graph.plot");
    com_hardcopy({file, "ramp"});
    const std::string data = read_file(file);
    // Checked first because the comparison below needs all nine bytes.
    ASSERT_GE(data.size(), 9u);
    // The length is given explicitly because the data contains zero bytes, at the first of which a
    // plain C string would end.
    EXPECT_EQ(data.substr(0, 9), std::string("s\0\0\0\0\xe8\x03\xe8\x03", 9));
    EXPECT_NE(data.find("f" "solid\n"), std::string::npos);
    EXPECT_NE(data.find("tramp\n"), std::string::npos);
    EXPECT_NE(outputs().find("may be printed with the Unix \"plot\" command"), std::string::npos);
}

} // namespace
