/*
 * Draws small vectors as character plots through ft_agraf and compares the printed text, the
 * adjusted limits and the error messages with literal expectations. The fixture supplies a plot
 * with a five-point time scale, and its draw() passes vectors chained through link2 to the plotter
 * and returns the captured output. Options such as the page height or the value column are set as
 * entries in variables() before drawing. Tests that draw repeatedly empty the output stream in
 * between so that each drawing is judged alone. The mapping from a value to a column,
 * agraf_position, is also tested directly.
 */
#include "simulator/output/ascii_plot.h"

#include <sstream>

#include "output_fixture.h"
#include "plot_building.h"

namespace {

class AsciiPlot : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        // The plot must exist before the scale, since real_vector adds the vector to it.
        plot = plot_make("tran1");
        time = real_vector(plot, "time", vtype_time, {0.0, 1.0, 2.0, 3.0, 4.0});
    }

    // Writes the variable straight into the table, under the same name that the record carries.
    static void set_int(const std::string& name, int value) {
        VariableRecord v;
        v.type = var_int;
        v.name = name;
        v.integer = value;
        variables()[name] = v;
    }

    // Draws the chain over `time` with the given limits, x interpolated on an even grid.
    std::string draw(VectorRecord* chain, double y_low, double y_high, bool no_interpolation = false) {
        double x_limits[2] = {0.0, 4.0};
        // The limits go into the member because ft_agraf rounds them in place, and some tests read
        // the rounded values afterwards.
        y_limits[0] = y_low;
        y_limits[1] = y_high;
        ft_agraf(x_limits, y_limits, time, plot, chain, 0.0, 0.0, false, false, no_interpolation);
        return outputs();
    }

    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    PlotRecord* plot = nullptr;
    VectorRecord* time = nullptr;
    double y_limits[2] = {0.0, 0.0};
};

// Compares a complete drawing character by character, so any change in spacing, heading or
// rounding shows up here first.
TEST_F(AsciiPlot, AWholePlotWithItsValueColumn) {
    VectorRecord* v = real_vector(plot, "v(1)", vtype_voltage, {0.0, 1.0, 2.0, 3.0, 4.0});
    const std::string text = draw(v, 0.0, 4.0);
    EXPECT_EQ(errors(), "");
    // Margin 22 (x and value columns), maxy 80 - 22 - 7 = 51 cut to 48: ticks every 12 columns.
    std::string labels = " time       v(1)" + std::string(5, ' ');
    // A label has 8 characters and 4 blanks follow it, which makes the 12 columns of one division.
    // The labels start at column 21, one to the left of their tick marks.
    for (const char* label : {"0.00e+00", "1.00e+00", "2.00e+00", "3.00e+00"})
        labels += std::string(label) + "    ";
    labels += "4.00e+00   ";
    std::string ticks(22, '-');
    // Four divisions of a bar and 11 dashes, closed by a last bar, cover columns 0 to 48 after the
    // margin.
    for (int t = 0; t < 4; t++)
        ticks += "|" + std::string(11, '-');
    ticks += "|";
    auto row = [](const char* numbers, int column) {
        std::string field(52, ' ');
        for (int c = 0; c <= 48; c += 12)
            field[c] = '.';
        // Written after the dots, so the point wins where both share a column. Each unit is 12
        // columns wide, and the value 3 lands in column 36.
        field[column] = '+';
        return std::string(numbers) + field;
    };
    // The rule is as wide as a data row: 22 columns of margin and a field of 52.
    const std::string rule(74, '-');
    const std::string expected =
        rule + "\n" + std::string(33, ' ') + "circuit\n" + std::string(15, ' ') +
        "Transient Analysis Thu Dec 31 12:00:00 2026\n\n" + "Legend:  + = v(1)             \n" +
        rule + "\n" + labels + "\n" + ticks + "\n" + row(" 0.000e+00  0.000e+00 ", 0) + "\n" +
        row(" 1.000e+00  1.000e+00 ", 12) + "\n" + row(" 2.000e+00  2.000e+00 ", 24) + "\n" +
        row(" 3.000e+00  3.000e+00 ", 36) + "\n" + row(" 4.000e+00  4.000e+00 ", 48) + "\n" +
        ticks + "\n" + labels + "\n";
    EXPECT_EQ(text, expected);
    // Drawing stores the chosen character in the vector itself.
    EXPECT_EQ(v->line_style, '+');
}

TEST_F(AsciiPlot, WithoutTheValueColumnTheMarginIsOneField) {
    VectorRecord* v = real_vector(plot, "v(1)", vtype_voltage, {0.0, 1.0, 2.0, 3.0, 4.0});
    set_flag("noasciiplotvalue");
    const std::vector<std::string> lines = lines_of(draw(v, 0.0, 4.0));
    ASSERT_GE(lines.size(), 8u);
    // maxy 80 - 11 - 7 = 62, cut to 60: ticks every 15 columns after the 11 of the margin.
    EXPECT_EQ(lines[7].size(), 11u + 60 + 1);
    // The bars are 15 columns apart, counted from the end of the 11-column margin.
    for (int c : {0, 15, 30, 45, 60})
        EXPECT_EQ(lines[7][11 + c], '|') << c;
    // The x field fills the 11 columns of the margin, and the value 0 is drawn directly after it.
    EXPECT_EQ(lines[8].substr(0, 12), " 0.000e+00 +");
    EXPECT_EQ(lines[6].find("v(1)"), std::string::npos) << "no value column, no name for it";

    variables().erase("noasciiplotvalue");
    const std::vector<std::string> own = lines_of(draw(time, 0.0, 4.0));
    EXPECT_EQ(own[8].substr(0, 12), " 0.000e+00 +") << "the scale drawn against itself";
}

// Limits move outward to whole units that depend on the span. A span of 9.9 from -0.5 to 9.4 uses
// units of 1 and becomes -1 to 10, while a span of 11 uses units of 10 and becomes 0 to 20. The
// last case also shows ticks every 3 units that stop at 8, because 11 would lie beyond the axis.
TEST_F(AsciiPlot, YLimitsAreRoundedOut) {
    struct Case {
        double low, high;
        double rounded_low, rounded_high;
        std::vector<const char*> labels;
    };
    const Case cases[] = {
        {0.3, 3.7, 0.0, 4.0, {"0.00e+00", "1.00e+00", "2.00e+00", "3.00e+00", "4.00e+00"}},
        {1.0, 2.0, 1.0, 2.0,
         {"1.00e+00", "1.20e+00", "1.40e+00", "1.60e+00", "1.80e+00", "2.00e+00"}},
        {-2.0, 0.0, -2.0, 0.0, {"-2.00e+00", "-1.00e+00", "0.00e+00"}},
        {0.0, 11.0, 0.0, 20.0, {"0.00e+00", "1.00e+01", "2.00e+01"}},
        {-0.5, 9.4, -1.0, 10.0, {"-1.00e+00", "2.00e+00", "5.00e+00", "8.00e+00"}},
    };
    // The value 1 lies outside the axis from -2 to 0. That does not matter, since only the limits
    // and labels are compared.
    VectorRecord* v = real_vector(plot, "v(1)", vtype_voltage, {1.0, 1.0, 1.0, 1.0, 1.0});
    for (const Case& c : cases) {
        const std::vector<std::string> lines = lines_of(draw(v, c.low, c.high));
        stream_clear(output_services.output_stream());
        EXPECT_DOUBLE_EQ(y_limits[0], c.rounded_low) << c.low;
        EXPECT_DOUBLE_EQ(y_limits[1], c.rounded_high) << c.high;
        ASSERT_GE(lines.size(), 7u);
        // The first 16 characters are the names of the x and value columns, and what follows is
        // only tick labels.
        std::istringstream words(lines[6].substr(16));
        std::vector<std::string> found;
        for (std::string word; words >> word;)
            found.push_back(word);
        EXPECT_EQ(found, std::vector<std::string>(c.labels.begin(), c.labels.end())) << c.low;
    }
}

// Seventeen vectors all start at 1. In the last row v1 and v2 stay there while the other fifteen
// move to 3, so shared cells appear at two different places.
TEST_F(AsciiPlot, CollisionsAndCharacters) {
    VectorRecord* first = nullptr;
    VectorRecord* previous = nullptr;
    for (int k = 1; k <= 17; k++) {
        VectorRecord* v = real_vector(plot, "v" + std::to_string(k), vtype_voltage,
                                      {1.0, 1.0, 1.0, 1.0, k <= 2 ? 1.0 : 3.0});
        // ft_agraf takes the head of a chain, so each new vector is hung on the link2 of the one
        // before.
        if (previous)
            previous->link2 = v;
        else
            first = v;
        previous = v;
    }
    const std::string text = draw(first, 0.0, 4.0);
    EXPECT_EQ(first->line_style, '+');
    EXPECT_EQ(first->link2->line_style, '*');
    // The seventeenth vector still gets a character of its own, and the legend must show the same
    // one.
    EXPECT_EQ(previous->line_style, '#');
    EXPECT_NE(text.find("# = v17"), std::string::npos);
    const std::vector<std::string> lines = lines_of(text);
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        if (line.starts_with(" 0.000e+00") || line.starts_with(" 4.000e+00")) rows.push_back(line);
    ASSERT_EQ(rows.size(), 2u);
    // 22 columns of margin plus 12 for the value 1. A cell hit by more than one vector shows X and
    // none of their own characters.
    EXPECT_EQ(rows[0][22 + 12], 'X') << "seventeen vectors on one cell";
    EXPECT_EQ(rows[1][22 + 12], 'X') << "v1 and v2 meet at 1";
    EXPECT_EQ(rows[1][22 + 36], 'X');
    // No vector has the value 2, so the tick dot in column 24 stays.
    EXPECT_EQ(rows[1][22 + 24], '.');
}

TEST_F(AsciiPlot, APointOnATickReplacesTheDot) {
    VectorRecord* v = real_vector(plot, "v(1)", vtype_voltage, {2.0, 2.0, 2.0, 2.0, 2.0});
    for (const std::string& line : lines_of(draw(v, 0.0, 4.0)))
        if (line.starts_with(" 1.000e+00")) {
            // The value 2 falls on column 24, which is also a tick position, so the point must
            // show there and not the dot.
            EXPECT_EQ(line.substr(22 + 24, 1), "+");
        }
}

TEST_F(AsciiPlot, LongPlotsBreakIntoPagesUnlessTold) {
    std::vector<double> scale;
    for (int i = 0; i < 30; i++)
        scale.push_back(i);
    time = real_vector(plot, "t2", vtype_time, scale);
    VectorRecord* v = real_vector(plot, "v(1)", vtype_voltage, scale);
    // With a height of 10, row 1 brings the count to 10 and the break raises it to 15, then rows 2
    // to 6 bring it to 20 for the next break. After row 26 the count is 65, and the last four rows
    // end at 69 without another break.
    set_int("height", 10);
    auto pages = [&] {
        double x_limits[2] = {0.0, 29.0};
        y_limits[0] = 0.0;
        y_limits[1] = 30.0;
        ft_agraf(x_limits, y_limits, time, plot, v, 0.0, 0.0, false, false, false);
        const std::string text = outputs();
        stream_clear(output_services.output_stream());
        // Each page break is one form feed, so counting them counts the breaks.
        return std::count(text.begin(), text.end(), '\f');
    };
    // The count is 9 after the axes and rises by 1 per row and 5 per break: breaks after rows
    // 1, 6, 11, 16, 21 and 26.
    EXPECT_EQ(pages(), 6);
    set_flag("nobreak");
    EXPECT_EQ(pages(), 0);
    // Removed again so that the next result comes from "nopage" alone.
    variables().erase("nobreak");
    set_flag("nopage");
    EXPECT_EQ(pages(), 0);
}

// A scale of one point and reversed limits are both turned down with a message before anything is
// drawn.
TEST_F(AsciiPlot, RefusedInputsPrintNothing) {
    PlotRecord* other = plot_make("tran2");
    VectorRecord* single = real_vector(other, "t", vtype_time, {0.0});
    double x_limits[2] = {0.0, 1.0};
    double limits[2] = {0.0, 1.0};
    ft_agraf(x_limits, limits, single, other, single, 0.0, 0.0, false, false, false);
    EXPECT_EQ(errors(), "Error: asciiplot can't handle scale with length < 2\n");

    VectorRecord* v = real_vector(plot, "v(1)", vtype_voltage, {0.0, 1.0, 2.0, 3.0, 4.0});
    double reversed[2] = {4.0, 0.0};
    ft_agraf(reversed, limits, time, plot, v, 0.0, 0.0, false, false, false);
    // Searches and does not compare, because the error stream still holds the message of the first
    // refusal.
    EXPECT_NE(errors().find("ft_agraf: Internal Error: bad limits 4, 0, 0, 1\n"),
              std::string::npos);
    EXPECT_EQ(outputs(), "");
}

TEST_F(AsciiPlot, a_narrow_range_far_from_zero_counts_its_ticks_beyond_an_int) {
    // 1 to 1 + 1e-12: the ticks count in units of 1e-12, 1e12 of them below the axis.
    VectorRecord* v = real_vector(plot, "v(1)", vtype_voltage, {1.0, 1.0, 1.0, 1.0, 1.0 + 1e-12});
    std::vector<std::string> lines = lines_of(draw(v, 1.0, 1.0 + 1e-12));
    EXPECT_EQ(errors(), "");
    EXPECT_DOUBLE_EQ(y_limits[0], 1.0);
    EXPECT_NEAR(y_limits[1], 1.0 + 2e-12, 1e-15);
    ASSERT_GE(lines.size(), 13u);
    // The last point, 1e-12 above the others, on the middle tick of the axis 1 to 1 + 2e-12.
    std::string last_row = lines[12].substr(22);
    // The position is checked relative to the last dot, which marks the end of the axis, so the
    // test does not depend on the width of the divisions.
    EXPECT_EQ(last_row.find('+'), last_row.rfind('.') / 2) << lines[12];
    stream_clear(output_services.output_stream());

    // One ulp of rounding noise on a constant 1 (a supply through a resistor): 1e16 units.
    const double below_one = 1.0 - 2.220446049250313e-16;
    // Replaces the data of the existing vector, so the second drawing uses the same scale and
    // name.
    v->real_data = {below_one, 1.0, 1.0, 1.0, 1.0};
    lines = lines_of(draw(v, below_one, 1.0));
    EXPECT_EQ(errors(), "");
    ASSERT_GE(lines.size(), 13u);
    // The margin is cut off first. The lowest point must sit in column 0 and the number of units
    // below the axis must not disturb it.
    EXPECT_EQ(lines[8].substr(22).find('+'), 0u) << lines[8];
    stream_clear(output_services.output_stream());

    // A distance below the smallest normal double leaves no power of ten to count in.
    draw(v, 0.0, 5e-324);
    // 5e-324 is stored as the smallest subnormal double, which prints as 4.94066e-324.
    EXPECT_EQ(errors(), "ft_agraf: Internal Error: bad limits 0, 4, 0, 4.94066e-324\n");
    EXPECT_EQ(outputs(), "");
}

// The vector has two values for five scale points: row 0 shows 1, and the last row still shows 10,
// the final value it has.
TEST_F(AsciiPlot, AVectorShorterThanTheScaleKeepsItsLastValue) {
    VectorRecord* v = real_vector(plot, "v(1)", vtype_voltage, {1.0, 10.0});
    const std::string text = draw(v, 0.0, 10.0);
    EXPECT_EQ(errors(), "");
    // Ten units of 1 make five divisions of 10 columns.
    for (const std::string& line : lines_of(text)) {
        if (line.starts_with(" 0.000e+00")) {
            // The search starts at column 22 because the exponents in the number columns contain
            // plus signs too. One unit is 5 columns wide, so 1 is in column 5 and 10 in column 50.
            EXPECT_EQ(line.find('+', 22), 22u + 5);
        }
        if (line.starts_with(" 4.000e+00")) {
            EXPECT_EQ(line.find('+', 22), 22u + 50);
        }
    }
}

// Three rows over 1 to 100: even steps of 49.5 put the middle row at 50.5, a logarithmic grid
// multiplies by 10 and puts it at 10, and without interpolation the scale's own point 20 is used.
TEST_F(AsciiPlot, RowsStepEvenlyLogarithmicallyOrAlongTheScale) {
    time = real_vector(plot, "f", vtype_frequency, {1.0, 20.0, 100.0});
    VectorRecord* v = real_vector(plot, "v(1)", vtype_voltage, {1.0, 2.0, 3.0});
    struct Case {
        bool x_log, no_interpolation;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {false, false, {" 1.000e+00 ", " 5.050e+01 ", " 1.000e+02 "}},
        {true, false, {" 1.000e+00 ", " 1.000e+01 ", " 1.000e+02 "}},
        {true, true, {" 1.000e+00 ", " 2.000e+01 ", " 1.000e+02 "}},
    };
    for (const Case& c : cases) {
        double x_limits[2] = {1.0, 100.0};
        double limits[2] = {0.0, 4.0};
        ft_agraf(x_limits, limits, time, plot, v, 0.0, 0.0, c.x_log, false, c.no_interpolation);
        std::vector<std::string> rows;
        const std::vector<std::string> lines = lines_of(outputs());
        stream_clear(output_services.output_stream());
        for (size_t i = 8; i < 11 && i < lines.size(); i++)
            rows.push_back(lines[i].substr(0, 11));
        EXPECT_EQ(rows, c.rows) << c.x_log << c.no_interpolation;
    }
}

TEST(AsciiPosition, ClampedLinearAndLogarithmic) {
    const double limits[2] = {0.0, 10.0};
    // Half of the span gives half of the 50 columns, and values outside the limits below are
    // pinned to the nearer end.
    EXPECT_EQ(agraf_position(5.0, limits, 50, false), 25);
    EXPECT_EQ(agraf_position(-3.0, limits, 50, false), 0);
    EXPECT_EQ(agraf_position(30.0, limits, 50, false), 50);
    const double decades[2] = {1.0, 1000.0};
    // 10 is one decade into a span of three, so it takes a third of the 60 columns. Zero has no
    // logarithm and goes to the low end.
    EXPECT_EQ(agraf_position(10.0, decades, 60, true), 20);
    EXPECT_EQ(agraf_position(0.0, decades, 60, true), 0);
    const double flat[2] = {2.0, 2.0};
    EXPECT_EQ(agraf_position(2.0, flat, 60, false), 0) << "an empty span has no position";
}

} // namespace
