// The transfer function: gain and input and output resistances of the linearised circuit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/core/analyses/analysis_circuit.h"

namespace {

constexpr const char* plot_name = "Transfer Function";

class TfTest : public ::testing::Test {
protected:
    // 10 V at "in", 1k from in to out, 1k from out to ground.
    void divider() {
        c.set(c.add("Vsource", "v1", {"in", "0"}), "dc", 10.0);
        c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
        c.set(c.add("Resistor", "r2", {"out", "0"}), "resistance", 1e3);
    }
    int set_param(JobHeader* job, int id, ParamValue value) {
        return c.front_end.sim->job_set_param(c.circuit, job, id, &value);
    }
    JobHeader* tf_job(const char* input) {
        JobHeader* job = c.job("TF", plot_name);
        ParamValue source{};
        source.type = param_instance;
        source.string = const_cast<char*>(c.front_end.uid(input));
        EXPECT_EQ(set_param(job, 4, source), 0);
        return job;
    }
    // Output v(node) against ground, as the deck's ".tf v(node) src" gives it.
    JobHeader* voltage_output(const char* node, const char* input) {
        JobHeader* job = tf_job(input);
        ParamValue value{};
        value.type = param_node;
        value.node = c.node(node);
        EXPECT_EQ(set_param(job, 1, value), 0);
        value.node = c.node("0");
        EXPECT_EQ(set_param(job, 2, value), 0);
        name_ = std::string("V(") + node + ")";
        value.type = param_string;
        value.string = name_.data();
        EXPECT_EQ(set_param(job, 5, value), 0);
        return job;
    }
    JobHeader* current_output(const char* source, const char* input) {
        JobHeader* job = tf_job(input);
        ParamValue value{};
        value.type = param_instance;
        value.string = const_cast<char*>(c.front_end.uid(source));
        EXPECT_EQ(set_param(job, 3, value), 0);
        return job;
    }
    int run() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int result = c.run();
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        return result;
    }
    // The three values in the plot's order: gain, input and output resistance.
    std::vector<double> values() const {
        const RecordedPlot& p = c.plot(plot_name);
        EXPECT_TRUE(p.ended);
        EXPECT_EQ(p.points.size(), 1u);
        return p.points.at(0);
    }

    AnalysisCircuit c;
    std::string name_;
};

TEST_F(TfTest, divider_gain_input_and_output_resistance) {
    divider();
    voltage_output("out", "v1");
    ASSERT_EQ(run(), err_none);
    const RecordedPlot& p = c.plot(plot_name);
    const std::vector<std::string> names = {"Transfer_function", "v1#Input_impedance",
                                            "output_impedance_at_V(out)"};
    EXPECT_EQ(p.names, names);
    EXPECT_EQ(p.reference_name, "");
    const std::vector<double> v = values();
    EXPECT_NEAR(v[0], 0.5, 1e-12);
    EXPECT_NEAR(v[1], 2e3, 1e-6);
    EXPECT_NEAR(v[2], 500.0, 1e-6);
}

TEST_F(TfTest, current_input_gives_a_transresistance) {
    // 1 mA driven into "in" (I+ at ground, I- at in) feeds the divider; the output sees r2 only,
    // since the current source is an open circuit.
    c.set(c.add("Isource", "i1", {"0", "in"}), "dc", 1e-3);
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
    c.set(c.add("Resistor", "r2", {"out", "0"}), "resistance", 1e3);
    voltage_output("out", "i1");
    ASSERT_EQ(run(), err_none);
    const std::vector<double> v = values();
    EXPECT_NEAR(v[0], 1e3, 1e-6);
    EXPECT_NEAR(v[1], 2e3, 1e-6);
    EXPECT_NEAR(v[2], 1e3, 1e-6);
}

TEST_F(TfTest, current_output_through_the_input_source_repeats_the_input_resistance) {
    divider();
    current_output("v1", "v1");
    ASSERT_EQ(run(), err_none);
    EXPECT_EQ(c.plot(plot_name).names.at(2), "v1#Output_impedance");
    const std::vector<double> v = values();
    EXPECT_NEAR(v[0], -5e-4, 1e-15);
    EXPECT_NEAR(v[1], 2e3, 1e-6);
    EXPECT_EQ(v[2], v[1]);
}

TEST_F(TfTest, current_output_through_another_source) {
    // v2 (0 V) measures the current that leaves "out" through r3.
    divider();
    c.set(c.add("Resistor", "r3", {"out", "m"}), "resistance", 1e3);
    c.set(c.add("Vsource", "v2", {"m", "0"}), "dc", 0.0);
    current_output("v2", "v1");
    ASSERT_EQ(run(), err_none);
    const std::vector<double> v = values();
    // out = v1 / 3 with r2 || r3; the branch current of v2 flows from m into it.
    EXPECT_NEAR(v[0], 1.0 / 3e3, 1e-12);
    EXPECT_NEAR(v[1], 1.5e3, 1e-6);
    // A unit voltage on v2's branch drives r3 + (r1 || r2) and so draws a negative branch
    // current; the result takes its maximum with 1e-20, not its magnitude.
    EXPECT_EQ(v[2], 1e20);
}

TEST_F(TfTest, an_open_voltage_input_has_a_huge_input_resistance) {
    c.set(c.add("Vsource", "v1", {"x", "0"}), "dc", 1.0);
    voltage_output("x", "v1");
    ASSERT_EQ(run(), err_none);
    const std::vector<double> v = values();
    EXPECT_NEAR(v[0], 1.0, 1e-12);
    EXPECT_EQ(v[1], 1e20);
    EXPECT_NEAR(v[2], 0.0, 1e-12);
}

TEST_F(TfTest, a_missing_input_source_is_a_warning_and_not_found) {
    divider();
    voltage_output("out", "vx");
    EXPECT_EQ(run(), err_not_found);
    ASSERT_EQ(c.front_end.reports.size(), 1u);
    EXPECT_EQ(c.front_end.reports[0].severity, severity_warning);
    EXPECT_EQ(c.front_end.reports[0].message, "Transfer function source vx not in circuit");
    EXPECT_TRUE(c.front_end.plots.empty());
}

TEST_F(TfTest, a_missing_output_source_is_refused_the_same_way) {
    divider();
    current_output("vx", "v1");
    EXPECT_EQ(run(), err_not_found);
    ASSERT_EQ(c.front_end.reports.size(), 1u);
    EXPECT_EQ(c.front_end.reports[0].message, "Transfer function source vx not in circuit");
    EXPECT_TRUE(c.front_end.plots.empty());
}

TEST_F(TfTest, a_job_without_an_output_is_refused) {
    divider();
    tf_job("v1");
    EXPECT_EQ(run(), err_param_value);
    ASSERT_EQ(c.front_end.reports.size(), 1u);
    EXPECT_EQ(c.front_end.reports[0].message, "Transfer function has no output");
    JobHeader* job = c.task->jobs;
    ParamValue value{};
    EXPECT_EQ(set_param(job, 6, value), err_bad_param);
    EXPECT_EQ(c.front_end.sim->job_ask_param(c.circuit, job, 1, &value), err_bad_param);
}

} // namespace
