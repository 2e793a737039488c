// Probe result files: the variable names made from sweep values, the two layouts written for a
// swept transient and for a swept list, their file names, and reading them back as raw files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "output_fixture.h"
#include "simulator/input/probes.h"
#include "simulator/output/probe_files.h"
#include "support/write_failures.h"

namespace {

TEST(NumberToName, magnitudes_take_their_scale_suffix) {
    const std::pair<double, const char*> cases[] = {
        {500.0, "0.50000K"},   {2.5e-6, "0.00250M"},  {-0.5, "#0.50000"},  {-1500.0, "#1.50000K"},
        {2e-6, "0.00200M"},    {3e6, "3.00000MEG"},   {1e15, "1000000000000000.00000"},
        {0.0, "0.00000"},      {50.0, "50.00000"},    {4.7e-12, "0.00470N"}, {1e-3, "1.00000M"}, {2.2e9, "2.20000G"},
    };
    for (const auto& [value, name] : cases)
        EXPECT_EQ(number_to_name(value), name) << value;
}

TEST(ProbeFileName, parts_are_left_out_when_missing) {
    EXPECT_EQ(probe_file_name("deck", "time", nullptr), "./deck_probe_time.raw");
    EXPECT_EQ(probe_file_name("deck", "time", "w"), "./deck_probe_time_w.raw");
    EXPECT_EQ(probe_file_name("deck", "", nullptr), "./deck_probe.raw");
}

class ProbeFilesTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path(""));
        circuit_ = std::make_unique<CircuitRecord>();
        last_plot_info = {"probe deck", "today", "Transient Analysis", "3f4"};
        probe_run_prefix = [](CircuitRecord*) { return std::string("deck"); };
    }
    void TearDown() override {
        probe_run_prefix = nullptr;
        std::filesystem::current_path(previous_);
        OutputTest::TearDown();
    }

    VectorRecord* vector(const std::string& name, std::vector<double> data) {
        auto v = std::make_unique<VectorRecord>();
        v->name = name;
        v->flags = vector_real;
        v->length = static_cast<int>(data.size());
        v->real_data = std::move(data);
        kept_.push_back(std::move(v));
        return kept_.back().get();
    }

    // A probe of one voltage output over a transient of three points at two sweep values.
    ProbeRecord& swept_transient(int kind) {
        probe_.kind = kind;
        probe_.analysis = probe_analysis_other;
        probe_.sweep_name = probe_.card_sweep_name = "w";
        probe_.scale = vector("time", {0.0, 1e-3, 2e-3});
        probe_.values = {2e-6, 3e-6};
        ProbeItem item;
        item.name = "out";
        item.vectors = {vector("V(out)", {0.0, 0.5, 0.75}), vector("V(out)", {0.0, 0.25, 0.5})};
        probe_.items.push_back(std::move(item));
        circuit_->probe_head = circuit_->probe_tail = &probe_;
        return probe_;
    }

    std::unique_ptr<CircuitRecord> circuit_;
    ProbeRecord probe_;
    std::vector<std::unique_ptr<VectorRecord>> kept_;

private:
    std::filesystem::path previous_;
};

TEST_F(ProbeFilesTest, x_by_scale_has_one_variable_per_output_and_sweep_value) {
    swept_transient(probe_time);
    probe_files_write(circuit_.get(), 0);
    const std::string text = read_file("deck_probe_time.raw");
    EXPECT_EQ(text, "Title: probe deck\n"
                    "Date: today\n"
                    "Plotname: Transient Analysis\n"
                    "Command: version 3f4\n"
                    "Flags: real\n"
                    "No. Variables: 3\n"
                    "No. Points: 3\n"
                    "Variables:\n"
                    "\t\t  0\ttime\tsecond\n"
                    "\t\t  1\tV(out)_w_0.00200M\tsecond\n"
                    "\t\t  2\tV(out)_w_0.00300M\tsecond\n"
                    "Values:\n"
                    "  0\t\t0.0000e+00\n"
                    "\t0.000000000000000e+00\n"
                    "\t0.000000000000000e+00\n"
                    "  1\t\t1.0000e-03\n"
                    "\t5.000000000000000e-01\n"
                    "\t2.500000000000000e-01\n"
                    "  2\t\t2.0000e-03\n"
                    "\t7.500000000000000e-01\n"
                    "\t5.000000000000000e-01\n");
    // The results were released; the next sweep entry starts empty.
    EXPECT_TRUE(probe_.values.empty());
    EXPECT_TRUE(probe_.items[0].vectors.empty());

    // It reads back as a raw file.
    std::unique_ptr<PlotRecord> plot = raw_read("deck_probe_time.raw");
    ASSERT_NE(plot, nullptr) << errors();
    VectorRecord* second = nullptr;
    for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get())
        if (v->name == "V(out)_w_0.00300M") second = v;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->real_data, (std::vector<double>{0.0, 0.25, 0.5}));
}

TEST_F(ProbeFilesTest, x_by_sweep_has_one_point_per_sweep_value) {
    swept_transient(probe_list);
    VariableRecord precision;
    precision.type = var_int;
    precision.name = "rawfileprec";
    precision.integer = 3;
    variables()["rawfileprec"] = precision;
    probe_files_write(circuit_.get(), 0);
    const std::string text = read_file("deck_probe_w.raw");
    EXPECT_NE(text.find("No. Variables: 4\nNo. Points: 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\t  0\tlist\tP_UNIT\n"
                        "\t\t  1\tV(out)_time_0.00000\tunit\n"
                        "\t\t  2\tV(out)_time_1.00000M\tunit\n"
                        "\t\t  3\tV(out)_time_2.00000M\tunit\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Values:\n"
                        "  0\t\t2.0000e-06\n\t0.000e+00\n\t5.000e-01\n\t7.500e-01\n\n"
                        "  1\t\t3.0000e-06\n\t0.000e+00\n\t2.500e-01\n\t5.000e-01\n\n"),
              std::string::npos)
        << text;
}

TEST_F(ProbeFilesTest, an_ac_probe_with_complex_data_writes_a_complex_file) {
    swept_transient(probe_frequency);
    probe_.analysis = probe_analysis_ac;
    VectorRecord* complex = probe_.items[0].vectors[0];
    complex->flags = vector_complex;
    complex->complex_data = {{1.0, -1.0}, {0.5, -0.5}, {0.25, 0.0}};
    probe_.items[0].vectors[1]->real_data = {1.0, 2.0, 3.0};
    probe_.scale->name = "frequency";
    probe_files_write(circuit_.get(), 0);
    const std::string text = read_file("deck_probe_freq.raw");
    EXPECT_NE(text.find("Flags: complex\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\t  0\tfrequency\tfrequency\n"), std::string::npos);
    EXPECT_NE(text.find("  0\t\t0.0000e+00\n\t1.000000000000000e+00,-1.000000000000000e+00\n"
                        "\t1.000000000000000e+00,0.0\n"),
              std::string::npos)
        << text;
}

TEST_F(ProbeFilesTest, a_file_that_cannot_be_opened_ends_the_writing_with_a_message) {
    swept_transient(probe_time);
    probe_run_prefix = [](CircuitRecord*) { return std::string("missing/folder/deck"); };
    testing::internal::CaptureStderr();
    probe_files_write(circuit_.get(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: failed to open a file for .probe  \"./missing/folder/deck_probe_time.raw\"\n");
    EXPECT_TRUE(probe_.values.empty());
}

TEST_F(ProbeFilesTest, a_write_cut_short_keeps_the_old_file_with_a_message) {
    swept_transient(probe_time);
    write_file(path("deck_probe_time.raw"), "old probe results\n");
    testing::internal::CaptureStderr();
    {
        // Fewer bytes than the header takes; the message still fits the captured stream.
        write_failures::FileSizeLimit limit(150);
        probe_files_write(circuit_.get(), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: ./deck_probe_time.raw can't be written (File too large): the file is left "
              "as it was\n");
    EXPECT_EQ(read_file("deck_probe_time.raw"), "old probe results\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("")),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
