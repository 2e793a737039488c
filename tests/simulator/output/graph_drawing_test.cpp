// Curve drawing on a recording display device: degrees and grid sizes, strands of a scale that
// turns back, tick marks, point characters, "samep", the polar and Smith setups, and clipping.
#include <gtest/gtest.h>

#include <sstream>

#include "language_fixture.h"
#include "simulator/output/display_devices.h"
#include "simulator/output/graph_grids.h"
#include "simulator/output/graphs.h"
#include "simulator/output/plot_command.h"

namespace {

// Lines keep their end points because tests look at their direction, and texts keep their wording.
// Arcs are only counted.
struct Drawn {
    std::vector<std::array<int, 4>> lines;
    std::vector<std::string> texts;
    int arcs = 0;
};

// The device's callbacks are plain functions with no argument to carry a context, so the record
// has to be global. It outlives each test and must be cleared before drawings are counted.
Drawn& drawn() {
    static Drawn record;
    return record;
}

// Fixed window and font sizes make the layout the same on every machine, so line counts can be
// compared between plots.
int record_viewport(GraphRecord* graph) {
    graph->abs_width = graph->abs_height = 1000;
    graph->font_width = 10;
    graph->font_height = 20;
    return 0;
}
int record_line(int x1, int y1, int x2, int y2) {
    drawn().lines.push_back({x1, y1, x2, y2});
    return 0;
}
int record_arc(int, int, int, double, double) {
    drawn().arcs++;
    return 0;
}
int record_text(const char* text, int, int) {
    drawn().texts.push_back(text);
    return 0;
}
int no_op() {
    return 0;
}
int no_op_int(int) {
    return 0;
}

// The entries are matched by position, so their order must follow the members of DisplayDevice.
// Drawing calls are recorded, while reading input and converting data to screen positions use the
// program's own functions, which puts that code under test too.
DisplayDevice recorder = {"recorder", 0, 0, 1000, 1000, 8, 8, no_op, record_viewport, no_op,
                          no_op, record_line, record_arc, record_text, no_op, no_op, no_op_int,
                          no_op_int, no_op, no_op, no_op, no_op, char_read_input,
                          graph_data_to_screen};

// Graphs, plot settings, the drawing record and the current device are all global, so the fixture
// resets them around each test. Without that, limits kept for samep or an old graph could leak
// into the next test.
class GraphDrawingTest : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        graphs_reset();
        plot_settings_reset();
        drawn() = Drawn{};
        current_device = &recorder;
        plot_ = add_plot("DC transfer characteristic");
        plot_->type_name = "dc1";
        std::vector<double> x, y;
        // Thirty points from 0 to 29 give a curve of 29 segments. The counts and limits expected
        // below follow from these numbers.
        for (int k = 0; k < 30; k++) {
            x.push_back(k);
            y.push_back(k * k);
        }
        plot_->scale = add_real(plot_, "sweep", x);
        add_real(plot_, "square", y);
    }
    void TearDown() override {
        graphs_reset();
        current_device = nullptr;
        LanguageTest::TearDown();
    }

    static WordList words(const std::string& text) {
        WordList list;
        std::istringstream in(text);
        for (std::string w; in >> w;)
            list.push_back(w);
        return list;
    }
    static void set_int(const std::string& name, int value) {
        variables()[name] = VariableRecord::of_int(name, value);
    }
    // Only whole texts match, so counting "a" leaves out the key entry "a : ".
    static size_t count_text(const std::string& text) {
        return static_cast<size_t>(std::count(drawn().texts.begin(), drawn().texts.end(), text));
    }
    // The lines drawn after the grid and the key: those the curve added.
    size_t curve_lines(size_t grid_lines) const { return drawn().lines.size() - grid_lines; }

    PlotRecord* plot_ = nullptr;
};

TEST_F(GraphDrawingTest, degree_and_grid_size_settings) {
    set_int("polydegree", 0);
    // plot_driver returns 1 for a refused setting as well, so the return value doesn't show
    // success; the collected messages do.
    EXPECT_EQ(plot_driver(words("square"), nullptr, nullptr), 1);
    set_int("polydegree", 1);
    set_int("gridsize", 10001);
    EXPECT_EQ(plot_driver(words("square"), nullptr, nullptr), 1);
    EXPECT_EQ(errors(), "Error: polydegree is 0, can't plot...\nError: bad grid size 10001\n");

    // Resampling onto 50 points draws 50 pieces (the first joined to itself).
    set_int("gridsize", 50);
    drawn() = Drawn{};
    ASSERT_EQ(plot_driver(words("square"), nullptr, nullptr), 1);
    const size_t resampled = drawn().lines.size();
    variables().erase("gridsize");
    drawn() = Drawn{};
    ASSERT_EQ(plot_driver(words("square"), nullptr, nullptr), 1);
    const size_t plain = drawn().lines.size();
    // Grid and key draw the same lines in both plots, so they cancel out in the difference. What
    // remains is the curve: 50 pieces when resampled against 29 when plain.
    EXPECT_EQ(resampled - plain, 50u - 29u);

    // A degree above the vector's length is lowered to it; smoothing draws 11 pieces per step.
    set_int("polydegree", 2);
    drawn() = Drawn{};
    ASSERT_EQ(plot_driver(words("square"), nullptr, nullptr), 1);
    // The curve alone grows from 29 lines to 29 * 11 = 319, so 290 are added.
    EXPECT_EQ(drawn().lines.size() - plain, 29u * 11u - 29u);
}

TEST_F(GraphDrawingTest, a_scale_that_turns_back_draws_separate_strands) {
    PlotRecord* nested = add_plot("DC transfer characteristic");
    // The scale falls back from 2 to 0 at the fourth point, as in a nested sweep where the inner
    // source starts again.
    nested->scale = add_real(nested, "v1", {0, 1, 2, 0, 1, 2});
    add_real(nested, "out", {0, 1, 2, 1, 2, 3});
    ASSERT_EQ(plot_driver(words("out"), nullptr, nullptr), 1);
    // Five neighbours, one of which goes back to the start of the scale and is not joined.
    std::vector<std::array<int, 4>> diagonal;
    // Lines of the grid run parallel to an axis, so slanted ones belong to the curve. A wrongly
    // drawn return from (2, 2) to (0, 1) would be slanted too and would raise the count to five.
    for (const auto& line : drawn().lines)
        if (line[0] != line[2] && line[1] != line[3]) diagonal.push_back(line);
    EXPECT_EQ(diagonal.size(), 4u);
}

TEST_F(GraphDrawingTest, tick_marks_and_point_characters) {
    variables()["ticmarks"] = VariableRecord::of_bool("ticmarks", true);
    ASSERT_EQ(plot_driver(words("square"), nullptr, nullptr), 1);
    // Points 10 and 20 of 30; point 0 never.
    EXPECT_EQ(count_text("x"), 2u);
    ASSERT_NE(current_graph, nullptr);
    EXPECT_EQ(current_graph->keyed_texts.size(), 2u);
    variables().erase("ticmarks");

    drawn() = Drawn{};
    // With pointplot each vector gets a letter, explained once in the key, and every one of its 30
    // points is marked with it.
    ASSERT_EQ(plot_driver(words("square sweep pointplot"), nullptr, nullptr), 1);
    EXPECT_EQ(count_text("a : "), 1u);
    EXPECT_EQ(count_text("b : "), 1u);
    EXPECT_EQ(count_text("a"), 30u);
}

TEST_F(GraphDrawingTest, samep_keeps_the_last_limits_until_a_plot_without_it) {
    ASSERT_EQ(plot_driver(words("square xlimit 0 10"), nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(current_graph->data_limits[2], 10.0);
    ASSERT_EQ(plot_driver(words("square samep xlimit 0 20"), nullptr, nullptr), 1);
    // samep wins over an xlimit given in the same command: the upper limit stays at 10, not 20.
    EXPECT_DOUBLE_EQ(current_graph->data_limits[2], 10.0);
    ASSERT_EQ(plot_driver(words("square"), nullptr, nullptr), 1);
    // Without samep the limits come from the data again, whose scale ends at 29.
    EXPECT_DOUBLE_EQ(current_graph->data_limits[2], 29.0);
    // The first grid type named is kept, and the second only causes a warning. The limits start at
    // 1 because both vectors start at 0, which has no place on a logarithmic axis.
    ASSERT_EQ(plot_driver(words("square loglog xlog xlimit 1 29 ylimit 1 900"), nullptr, nullptr), 1);
    EXPECT_EQ(current_graph->grid_type, grid_loglog);
    EXPECT_EQ(errors(), "Warning: too many grid types given\n");
}

TEST_F(GraphDrawingTest, polar_and_smith_grids) {
    GraphRecord graph;
    graph.abs_width = graph.abs_height = 1000;
    graph.viewport_width = 800;
    graph.viewport_height = 600;
    graph.grid_type = grid_polar;
    // All limits are zero, so the polar radius is zero too. That is reported, yet the viewport is
    // still made square from its smaller side: 800 by 600 becomes 600, with a radius of 300.
    graph.data_limits = {0.0, 0.0, 0.0, 0.0};
    gr_fixgrid(&graph, 0, 0, 0, 0);
    EXPECT_EQ(errors(), "Error: 0 radius in polargrid\n");
    EXPECT_EQ(graph.viewport_width, 600);
    EXPECT_EQ(graph.x_axis.radius, 300);

    GraphRecord smith;
    smith.abs_width = smith.abs_height = 1000;
    smith.viewport_width = smith.viewport_height = 601;
    smith.grid_type = grid_smith;
    // The largest limit is 2, so the window reaches from -2 to 2 on both sides. Anything beyond 1
    // leaves the Smith chart's range, hence the warning, which goes to the output and not to the
    // errors. The odd viewport of 601 comes out as 602.
    smith.data_limits = {-1.0, -0.5, 1.0, 2.0};
    gr_fixgrid(&smith, 0, 0, 0, 0);
    EXPECT_EQ(smith.viewport_width, 602);
    EXPECT_DOUBLE_EQ(smith.data_window[0], -2.0);
    EXPECT_DOUBLE_EQ(smith.data_window[3], 2.0);
    EXPECT_EQ(outputs(), "\nwarning: exceeding range for smith chart"
                         "\nplease normalize your data to -1 < r < +1\n");

    // Whole charts draw their circles and labels without running away.
    PlotRecord* ac = add_plot("AC Analysis");
    VectorRecord* z = add_complex(ac, "z", {{0.5, 0.5}, {1.0, 0.0}, {2.0, -1.0}});
    // The complex vector is its own scale, so the curve is drawn from the real and imaginary parts
    // of z instead of over frequency.
    z->scale = z;
    for (const char* grid : {"polar", "smith", "smithgrid"}) {
        SCOPED_TRACE(grid);
        drawn() = Drawn{};
        EXPECT_EQ(plot_driver(words(std::string("z ") + grid), nullptr, nullptr), 1);
        EXPECT_GT(drawn().arcs, 1);
        EXPECT_FALSE(drawn().lines.empty());
    }
}

TEST_F(GraphDrawingTest, an_incremental_plot_starts_at_20_points_and_grows_its_range) {
    PlotRecord* run = add_plot("Transient Analysis");
    run->type_name = "tran1";
    run->scale = add_real(run, "time", {});
    VectorRecord* out = add_real(run, "out", {});
    out->flags |= vector_iplotted;
    // Scale and curve always grow together, so their lengths agree whenever iplot looks at them.
    auto point = [&](double t, double y) {
        vec_append_real(run->scale, t);
        vec_append_real(out, y);
    };
    for (int k = 0; k < 19; k++)
        point(k, 1.0 + 0.01 * k);
    // Nineteen points are one too few: no graph is opened and the call returns 0. The twentieth
    // point makes it return the id of the new graph, which later calls pass back.
    EXPECT_EQ(iplot(run, 0), 0);
    point(19, 1.19);
    ASSERT_EQ(iplot(run, 0), 1);
    ASSERT_NE(current_graph, nullptr);
    const int id = current_graph->graph_id;
    EXPECT_EQ(current_graph->command_line, "iplot time");

    // A point beyond the range grows it: x by twice its width up to the transient's stop, y by
    // 1.5 times its height per step. The message waits for one character of input.
    std::FILE* input = std::tmpfile();
    std::fputs("\n", input);
    std::rewind(input);
    // The lambda below captures nothing and so can only reach a variable with static lifetime,
    // which is why the stream is passed on through this one.
    static std::FILE* typed = nullptr;
    typed = input;
    output_services.input_stream = [] { return typed; };
    output_services.tran_times = [](double* start, double* stop, double* step) {
        *start = 0.0;
        *stop = 40.0;
        *step = 1.0;
        return true;
    };
    set_string("device", "file");
    point(20, 2.0);
    EXPECT_EQ(iplot(run, id), 0);
    GraphRecord* graph = graph_find(id);
    ASSERT_NE(graph, nullptr);
    // x would grow from 19 by twice its width to 57, but the run stops at 40, so the limit is cut
    // there.
    EXPECT_DOUBLE_EQ(graph->data_limits[2], 40.0);
    // The range in y is 1 to 1.19. One step adds 1.5 * 0.19 and reaches 1.475, still short of 2.
    // The height is now 2.5 times 0.19, so the second step adds 0.7125 and ends at 2.1875.
    EXPECT_NEAR(graph->data_limits[3], 1.19 + 1.5 * 0.19 + 1.5 * 2.5 * 0.19, 1e-9);
    EXPECT_EQ(errors(), "Resizing screen");

    const size_t lines = drawn().lines.size();
    // This point lies within the enlarged range, so nothing has to be redrawn.
    point(21, 1.5);
    EXPECT_EQ(iplot(run, id), 0);
    EXPECT_EQ(drawn().lines.size(), lines + 1) << "the newest segment alone";

    // After the run the graph draws from copies of its curves.
    iplot_release(id);
    ASSERT_EQ(graph->curves.size(), 1u);
    // The curve must point to a different vector holding the same data, so the graph no longer
    // depends on the run's own vector.
    EXPECT_NE(graph->curves[0].vector, out);
    EXPECT_EQ(graph->curves[0].vector->real_data, out->real_data);
    std::fclose(input);
}

TEST(Clipping, segments_are_cut_at_the_box_and_the_circle) {
    int x1 = -50, y1 = 50, x2 = 150, y2 = 50;
    // The end points are changed in place, and 0 means that part of the segment is visible. Here
    // the line from -50 to 150 is cut to 0 and 100 while its height stays the same.
    EXPECT_EQ(clip_to_box(&x1, &y1, &x2, &y2, 0, 0, 100, 100), 0);
    EXPECT_EQ((std::array<int, 4>{x1, y1, x2, y2}), (std::array<int, 4>{0, 50, 100, 50}));
    x1 = -50, y1 = -50, x2 = -10, y2 = 200;
    // Both ends lie left of the box, so nothing is visible and 1 is returned, although the segment
    // spans the box's full height.
    EXPECT_EQ(clip_to_box(&x1, &y1, &x2, &y2, 0, 0, 100, 100), 1);

    x1 = -200, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_EQ(clip_to_circle(&x1, &y1, &x2, &y2, 0, 0, 100), 0);
    EXPECT_EQ((std::array<int, 4>{x1, y1, x2, y2}), (std::array<int, 4>{-100, 0, 0, 0}));
    // Both ends are outside and the line passes above the circle at a distance of 150, more than
    // the radius of 100, so it never touches it.
    x1 = -200, y1 = 150, x2 = 200, y2 = 150;
    EXPECT_EQ(clip_to_circle(&x1, &y1, &x2, &y2, 0, 0, 100), 1);
}

} // namespace
