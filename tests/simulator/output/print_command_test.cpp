// The print command's column form against a table written here with printf's "%e": the scale
// column, real and complex columns, a column shorter than the others, page breaks that repeat
// the column header, a second group after a form feed, and tables long enough to go out in
// several blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "language_fixture.h"
#include "simulator/output/print_command.h"

namespace {

std::string e_text(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%e", value);
    return text;
}

std::string name_cell(const std::string& name, int width) {
    char text[64];
    std::snprintf(text, sizeof text, "%-*.*s", width, width - 1, name.c_str());
    return text;
}

struct Column {
    const VectorRecord* vector;
    bool complex;
};

// The group's header, then its rows, a page holding `height` lines.
std::string expected_group(const std::vector<Column>& columns, int height, bool first) {
    const std::string dashes = std::string(80, '-') + "\n";
    const std::string title = "test circuit";
    const std::string blanks((80 - title.size()) / 2, ' ');
    std::string header = "Index   ";
    for (const Column& c : columns)
        header += name_cell(c.vector->name, c.complex ? 32 : 16);
    header += "\n" + dashes;
    std::string text = first ? "" : "\f\n";
    text += blanks + title + "\n" + blanks + "Transient Analysis  today\n" + dashes + header;
    int rows = 0;
    for (const Column& c : columns)
        rows = std::max(rows, c.vector->length);
    int lines = 5;
    for (int i = 0; i < rows; i++) {
        if (lines >= height) {
            text += "\f\n" + header;
            lines = 2;
        }
        text += std::to_string(i) + "\t";
        for (const Column& c : columns) {
            if (i >= c.vector->length)
                text += c.complex ? "\t\t\t\t" : "\t\t";
            else if (!c.complex)
                text += e_text(c.vector->real_data[i]) + "\t";
            else
                text += e_text(c.vector->complex_data[i].real) + ",\t" +
                        e_text(c.vector->complex_data[i].imag) + "\t";
        }
        text += "\n";
        lines++;
    }
    return text;
}

class PrintTest : public LanguageTest {};

TEST_F(PrintTest, ColumnFormMatchesPrintfRowByRow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Awkward values first: signs, zeros, rounding to the next power, the extremes.
    const std::vector<double> awkward = {
        0.0,    -0.0,   1.0,     -1.0,   9.9999995e-5,           9.999995,
        0.5e-9, 1e-300, -1e300,  5e-324, 1.7976931348623157e308, nan,
        inf,    -inf,   123456.5};
    for (const int points : {3, 40, 2000}) {
        SCOPED_TRACE(points);
        vectors_reset();
        PlotRecord* plot = add_plot("Transient Analysis");
        std::vector<double> time, wave, half;
        std::vector<ComplexValue> phasor;
        for (int k = 0; k < points; k++) {
            time.push_back(k * 1e-9);
            wave.push_back(k < static_cast<int>(awkward.size()) ? awkward[k]
                                                                : std::sin(k * 0.37) * 1e-3);
            phasor.push_back({std::cos(k * 0.1) * (k + 1), -std::sin(k * 0.1) / (k + 1)});
        }
        for (int k = 0; k < points / 2 + 1; k++)
            half.push_back(-2.5e-7 * k);
        plot->scale = add_real(plot, "time", time, vtype_time);
        plot->scale_given = 1;
        const VectorRecord* wave_vector = add_real(plot, "wave", wave, vtype_voltage);
        const VectorRecord* half_vector = add_real(plot, "arather_long_namecut", half);
        const VectorRecord* phasor_vector = add_complex(plot, "phasor", phasor);
        set_int("height", 20);
        const size_t before = outputs().size();
        run(com_print, {"col", "wave", "arather_long_namecut", "phasor"});

        // 8 + 16 + 16 + 16 fits the 80 columns, the complex column (32) does not.
        const std::string expected =
            expected_group({{plot->scale, false}, {wave_vector, false}, {half_vector, false}}, 20,
                           true) +
            expected_group({{plot->scale, false}, {phasor_vector, true}}, 20, false);
        ASSERT_EQ(outputs().substr(before), expected) << errors();
        collect();
    }
}

} // namespace
