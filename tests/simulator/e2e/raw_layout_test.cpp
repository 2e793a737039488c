// Raw files that any reader can trust: swept runs of several analyses with -u, the server mode's
// standard output and a run whose analysis fails. Each file is read twice: by the project's raw
// reader (through raw_file_check) and by the reader below, written here from the layout of the
// streaming writer alone, which checks every count against what follows it.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "raw_file_check.h"
#include "tarnsim_process.h"

namespace {

// ---- An independent reader of the streaming raw-file layout ----

struct LayoutVariable {
    std::string name;
    std::string unit;
};

struct LayoutBlock {
    std::string plot_name;
    bool complex = false;
    std::vector<LayoutVariable> variables;
    std::vector<std::vector<std::complex<double>>> points; // [point][variable]
    // In the "#Sweep" form: the block's number and sweep value, and the header it lies under.
    bool swept = false;
    int number = 0;
    double sweep_value = 0.0;
    std::string sweep_name;
    int header = -1;

    int variable(const std::string& name) const {
        for (std::size_t i = 0; i < variables.size(); ++i)
            if (variables[i].name == name) return static_cast<int>(i);
        return -1;
    }
    double real(int point, const std::string& name) const {
        return points.at(static_cast<std::size_t>(point))
            .at(static_cast<std::size_t>(variable(name)))
            .real();
    }
};

class LayoutReader {
public:
    explicit LayoutReader(const std::string& text) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            lines_.push_back(line);
    }

    // The blocks of the file; an empty list and `error` set when anything does not fit.
    std::vector<LayoutBlock> read(std::string* error) {
        std::vector<LayoutBlock> blocks;
        try {
            while (at_ < lines_.size()) {
                if (lines_[at_] == "#Sweep")
                    sweep_form(blocks);
                else
                    blocks.push_back(normal_form());
            }
        } catch (const std::string& message) {
            *error = "line " + std::to_string(at_ + 1) + ": " + message;
            return {};
        }
        return blocks;
    }

private:
    const std::string& next() {
        if (at_ >= lines_.size()) throw std::string("the file ends early");
        return lines_[at_++];
    }

    std::string value_of(const std::string& keyword) {
        const std::string& line = next();
        if (line.rfind(keyword, 0) != 0) throw "expected \"" + keyword + "\", read \"" + line + "\"";
        return line.substr(keyword.size());
    }

    static int count_of(const std::string& field) {
        // A count field is the number, then blanks up to its eight characters.
        std::size_t used = 0;
        const int count = std::stoi(field, &used);
        if (field.find_first_not_of(' ', used) != std::string::npos)
            throw "a count field holds \"" + field + "\"";
        return count;
    }

    void variables(LayoutBlock& block, int count) {
        for (int i = 0; i < count; ++i) {
            std::istringstream words(next());
            int index = -1;
            LayoutVariable variable;
            if (!(words >> index >> variable.name >> variable.unit) || index != i)
                throw std::string("variable line ") + std::to_string(i) + " is malformed";
            block.variables.push_back(variable);
        }
    }

    std::complex<double> value(const std::string& text, bool complex) {
        std::size_t used = 0;
        const double real = std::stod(text, &used);
        if (!complex) {
            if (used != text.size()) throw "a real value reads \"" + text + "\"";
            return {real, 0.0};
        }
        if (used >= text.size() || text[used] != ',') throw "a complex value reads \"" + text + "\"";
        std::size_t more = 0;
        const double imaginary = std::stod(text.substr(used + 1), &more);
        if (used + 1 + more != text.size()) throw "a complex value reads \"" + text + "\"";
        return {real, imaginary};
    }

    // Points of the text form: "index<TAB><TAB>first value", then "<TAB>value" per variable.
    void points(LayoutBlock& block, int count) {
        for (int p = 0; p < count; ++p) {
            const std::string& first = next();
            const std::size_t tabs = first.find("\t\t");
            if (tabs == std::string::npos || std::stoi(first.substr(0, tabs)) != p)
                throw "point " + std::to_string(p) + " starts with \"" + first + "\"";
            std::vector<std::complex<double>> values;
            values.push_back(value(first.substr(tabs + 2), block.complex));
            for (std::size_t v = 1; v < block.variables.size(); ++v) {
                const std::string& line = next();
                if (line.empty() || line[0] != '\t') throw "a value line reads \"" + line + "\"";
                // A real variable of a complex plot is one number; the scale is a pair.
                values.push_back(value(line.substr(1), line.find(',') != std::string::npos));
            }
            block.points.push_back(values);
        }
    }

    void skip_blank_lines() {
        while (at_ < lines_.size() && lines_[at_].empty())
            ++at_;
    }

    LayoutBlock normal_form() {
        LayoutBlock block;
        value_of("Title: ");
        value_of("Date: ");
        block.plot_name = value_of("Plotname: ");
        block.complex = value_of("Flags: ") == "complex";
        const int variable_count = std::stoi(value_of("No. Variables: "));
        const int point_count = count_of(value_of("No. Points: "));
        value_of("Command: version ");
        value_of("Variables:");
        variables(block, variable_count);
        value_of("Values:");
        points(block, point_count);
        skip_blank_lines();
        return block;
    }

    void sweep_form(std::vector<LayoutBlock>& blocks) {
        const int header = headers_++;
        next();
        LayoutBlock shape;
        value_of("Title: ");
        value_of("Date: ");
        shape.plot_name = value_of("Plotname: ");
        shape.complex = value_of("Flags: ") == "complex";
        shape.sweep_name = value_of("Sweepname: ");
        const int block_count = count_of(value_of("No. Sweepvalue: "));
        const int variable_count = std::stoi(value_of("No. Variables: "));
        value_of("Variables:");
        variables(shape, variable_count);
        value_of("Results:");
        int found = 0;
        while (at_ < lines_.size() && lines_[at_] != "#Sweep") {
            LayoutBlock block = shape;
            block.swept = true;
            block.header = header;
            const std::string& opening = next();
            const std::size_t comma = opening.find(',');
            if (opening.empty() || opening[0] != '#' || comma == std::string::npos)
                throw "a sweep block opens with \"" + opening + "\"";
            block.number = std::stoi(opening.substr(1, comma - 1));
            block.sweep_value = std::stod(opening.substr(comma + 1));
            const int point_count = count_of(value_of("No. Points: "));
            value_of("Values:");
            points(block, point_count);
            blocks.push_back(block);
            ++found;
        }
        if (found != block_count)
            throw "a #Sweep header counts " + std::to_string(block_count) + " blocks, " +
                std::to_string(found) + " follow it";
    }

    std::vector<std::string> lines_;
    std::size_t at_ = 0;
    int headers_ = 0;
};

std::vector<LayoutBlock> layout_read(const std::string& text) {
    std::string error;
    std::vector<LayoutBlock> blocks = LayoutReader(text).read(&error);
    EXPECT_EQ(error, "") << text;
    return blocks;
}

// ---- The runs ----

const char* const swept_three_analyses = "Swept RC filter with three analyses\n"
                                         "V1 in 0 DC 1 AC 1 PULSE(0 1 0 1n 1n 1 2)\n"
                                         "R1 in out 1k\n"
                                         "C1 out 0 1u\n"
                                         ".st lin r1 1k 2k 1k\n"
                                         ".op\n"
                                         ".ac dec 2 1 100\n"
                                         ".tran 0.5m 2m\n"
                                         ".end\n";

// v(out) of the RC low-pass at time t after a unit step: 1 - exp(-t / (R C)).
double rc_step(double resistance, double t) {
    return 1.0 - std::exp(-t / (resistance * 1e-6));
}

TEST(RawLayout, a_swept_run_of_three_analyses_gives_one_whole_plot_per_analysis_and_value) {
    WorkFolder folder;
    folder.write("swept.cir", swept_three_analyses);
    const TarnsimResult run = tarnsim_run(folder, {"-u", "-b", "swept.cir", "-r", "swept.raw"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = file_text(folder.file("swept.raw"));

    const std::vector<LayoutBlock> blocks = layout_read(text);
    ASSERT_EQ(blocks.size(), 6u) << text;
    const char* order[] = {"AC Analysis", "Operating Point", "Transient Analysis"};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const double resistance = i < 3 ? 1000.0 : 2000.0;
        const std::string expected = std::string(order[i % 3]) + " (Parameter Sweep: r1=" +
                                     (i < 3 ? "1000" : "2000") + ")";
        EXPECT_EQ(blocks[i].plot_name, expected);
        EXPECT_FALSE(blocks[i].swept);
        if (i % 3 == 2) {
            const LayoutBlock& tran = blocks[i];
            EXPECT_EQ(tran.variables.front().name, "time");
            const int last = static_cast<int>(tran.points.size()) - 1;
            EXPECT_NEAR(tran.real(last, "V(out)"), rc_step(resistance, tran.real(last, "time")),
                        2e-3);
        }
        if (i % 3 == 1) {
            EXPECT_EQ(blocks[i].points.size(), 1u);
            EXPECT_NEAR(blocks[i].real(0, "V(out)"), 1.0, 1e-9);
        }
    }
    // The corner frequency moves with r1: |v(out)| at 100 Hz.
    for (int i : {0, 3}) {
        const LayoutBlock& ac = blocks[static_cast<std::size_t>(i)];
        EXPECT_TRUE(ac.complex);
        const double omega_tau = 2 * std::numbers::pi * 100.0 * (i == 0 ? 1e-3 : 2e-3);
        EXPECT_NEAR(std::abs(ac.points.back().at(static_cast<std::size_t>(ac.variable("V(out)")))),
                    1.0 / std::sqrt(1.0 + omega_tau * omega_tau), 1e-6);
    }

    const RawFile raw = raw_file_read(folder.file("swept.raw"));
    ASSERT_EQ(raw.plots.size(), 6u);
    for (std::size_t i = 0; i < raw.plots.size(); ++i) {
        EXPECT_EQ(raw.plots[i]->name, blocks[i].plot_name);
        for (const LayoutVariable& variable : blocks[i].variables) {
            const VectorRecord* vector = raw_vector(raw.plots[i], variable.name);
            ASSERT_NE(vector, nullptr) << variable.name;
            EXPECT_EQ(vector->length, static_cast<int>(blocks[i].points.size()));
        }
    }
    const PlotRecord* tran = raw.plot("Transient Analysis (Parameter Sweep: r1=2000)");
    ASSERT_NE(tran, nullptr);
    EXPECT_NEAR(value_at(tran, "V(out)", 1e-3), rc_step(2000.0, 1e-3), 2e-3);
}

// One analysis per sweep point, as the design program runs it: the "#Sweep" form, one header and
// one block per sweep value, counted.
TEST(RawLayout, a_swept_run_of_one_analysis_keeps_the_sweep_form) {
    WorkFolder folder;
    folder.write("one.cir", "Swept RC\nV1 in 0 DC 1 AC 1\nR1 in out 1k\nC1 out 0 1u\n"
                            ".st lin r1 1k 3k 1k\n.ac dec 1 1 100\n.end\n");
    const TarnsimResult run = tarnsim_run(folder, {"-u", "-b", "one.cir", "-r", "one.raw"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = file_text(folder.file("one.raw"));
    const std::vector<LayoutBlock> blocks = layout_read(text);
    ASSERT_EQ(blocks.size(), 3u) << text;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_TRUE(blocks[i].swept);
        EXPECT_EQ(blocks[i].header, 0);
        EXPECT_EQ(blocks[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(blocks[i].sweep_value, 1000.0 * static_cast<double>(i + 1));
        EXPECT_EQ(blocks[i].sweep_name, "r1");
        EXPECT_EQ(blocks[i].points.size(), 3u);
    }
    // The project's reader makes a plot of every block, named with its sweep value.
    const RawFile raw = raw_file_read(folder.file("one.raw"));
    ASSERT_EQ(raw.plots.size(), 3u);
    for (const char* name : {"AC Analysis (Parameter Sweep: r1=1000)",
                             "AC Analysis (Parameter Sweep: r1=2000)",
                             "AC Analysis (Parameter Sweep: r1=3000)"}) {
        const PlotRecord* plot = raw.plot(name);
        ASSERT_NE(plot, nullptr) << name;
        const VectorRecord* out = raw_vector(plot, "V(out)");
        ASSERT_NE(out, nullptr) << name;
        EXPECT_EQ(out->complex_data.size(), 3u) << name;
    }
}

// Server mode: the deck on the standard input, the raw data on the standard output (after the
// banner and the circuit line), the counts as "@@@ position count" lines on the error stream.
// The progress lines stay on the error stream.
TEST(RawLayout, server_mode_output_is_raw_data_patched_by_its_count_lines) {
    WorkFolder folder;
    const TarnsimResult run =
        tarnsim_run(folder, {"-s", "-u"},
                    "Server RC\nV1 in 0 DC 5 PULSE(0 5 0 1n 1n 1 2)\nR1 in out 1k\n"
                    "C1 out 0 1u\n.op\n.tran 0.5m 2m\n.end\n",
                    RunSetup{.piped = true});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("Analyzing"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("DC Operating Analysis"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("time = "), std::string::npos);

    // Each plot's header starts at a "Title:" line; its count lines follow one another on the
    // error stream: one per point, then the point count once more when the plot ends.
    std::string raw = run.out.substr(run.out.find("Title: "));
    std::vector<std::size_t> starts;
    for (std::size_t at = raw.find("Title: "); at != std::string::npos;
         at = raw.find("Title: ", at + 1))
        starts.push_back(at);
    std::vector<std::pair<long, int>> counts;
    std::istringstream errors(run.err);
    for (std::string line; std::getline(errors, line);)
        if (line.rfind("@@@ ", 0) == 0) {
            std::istringstream fields(line.substr(4));
            long position = 0;
            int count = 0;
            fields >> position >> count;
            counts.emplace_back(position, count);
        }
    std::size_t plot = 0;
    bool in_plot = false;
    int last_count = 0;
    for (const auto& [position, count] : counts) {
        ASSERT_LT(plot, starts.size());
        const std::size_t field = starts[plot] + static_cast<std::size_t>(position);
        ASSERT_EQ(raw.compare(field - 12, 12, "No. Points: "), 0) << raw;
        const std::string text = std::to_string(count);
        raw.replace(field, text.size(), text);
        // A plot's lines count 1, 2, ... and end with its count repeated (or a lone 0).
        if ((in_plot && count == last_count) || (!in_plot && count == 0)) {
            ++plot;
            in_plot = false;
        } else {
            in_plot = true;
            last_count = count;
        }
    }
    EXPECT_EQ(plot, starts.size());

    const std::vector<LayoutBlock> blocks = layout_read(raw);
    ASSERT_EQ(blocks.size(), 2u) << raw;
    EXPECT_EQ(blocks[0].plot_name, "Operating Point");
    EXPECT_NEAR(blocks[0].real(0, "V(in)"), 5.0, 1e-12);
    EXPECT_EQ(blocks[1].plot_name, "Transient Analysis");
    const int last = static_cast<int>(blocks[1].points.size()) - 1;
    EXPECT_NEAR(blocks[1].real(last, "V(out)"), 5.0 * rc_step(1000.0, 2e-3), 1e-2);

    folder.write("server.raw", raw);
    const RawFile read = raw_file_read(folder.file("server.raw"));
    ASSERT_EQ(read.plots.size(), 2u);
    EXPECT_NEAR(value_at(read.plot("Transient Analysis"), "V(out)", 2e-3),
                5.0 * rc_step(1000.0, 2e-3), 1e-2);
}

// An operating point that can't be found: the run fails (exit 1) and its plot is whole, with no
// point.
TEST(RawLayout, a_failed_analysis_leaves_a_whole_plot_of_what_it_computed) {
    WorkFolder folder;
    folder.write("fail.cir",
                 "Two sources in parallel\nV1 a 0 DC 5\nV2 a 0 DC 3\nR1 a b 1k\nR2 b 0 1k\n"
                 ".op\n.end\n");
    const TarnsimResult run = tarnsim_run(folder, {"-u", "-b", "fail.cir", "-r", "fail.raw"});
    EXPECT_EQ(run.status, 1);
    const std::string text = file_text(folder.file("fail.raw"));
    const std::vector<LayoutBlock> blocks = layout_read(text);
    ASSERT_EQ(blocks.size(), 1u) << text;
    EXPECT_EQ(blocks[0].plot_name, "Operating Point");
    EXPECT_EQ(blocks[0].variables.size(), 4u);
    EXPECT_TRUE(blocks[0].points.empty());

    const RawFile raw = raw_file_read(folder.file("fail.raw"));
    ASSERT_EQ(raw.plots.size(), 1u);
    EXPECT_NE(raw_vector(raw.plots[0], "V(b)"), nullptr);
    EXPECT_EQ(raw_vector(raw.plots[0], "V(b)")->length, 0);
}

// The raw-file name: "rawtarn.raw" when -r has no name, the name given to "run" also without
// -u, and a file that can't be written fails the batch run.
TEST(RawLayout, the_raw_file_is_the_one_asked_for_or_the_run_fails) {
    WorkFolder folder;
    folder.write("rc.cir", "RC\nV1 in 0 DC 1\nR1 in out 1k\nC1 out 0 1u\n.op\n.end\n");
    TarnsimResult run = tarnsim_run(folder, {"-b", "rc.cir", "-r"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(raw_file_read(folder.file("rawtarn.raw")).plots.size(), 1u);

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-b", "rc.cir", "-r", "/nonexistent/x.raw"},
          std::vector<std::string>{"-u", "-b", "rc.cir", "-r", "/nonexistent/x.raw"}}) {
        run = tarnsim_run(folder, arguments);
        EXPECT_EQ(run.status, 1) << arguments.front();
        EXPECT_NE(run.err.find("/nonexistent/x.raw: No such file or directory"), std::string::npos)
            << run.err;
    }

    // An analysis asked for no raw file keeps its plot in memory without a word.
    run = tarnsim_run(folder, {"rc.cir"}, "op\nprint v(out)\nrun x.raw\n", RunSetup{.piped = true});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.find("No such file"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("v(out) = 1.000000e+00"), std::string::npos) << run.out;
    EXPECT_EQ(raw_file_read(folder.file("x.raw")).plots.size(), 1u);
}

} // namespace
