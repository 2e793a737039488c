// The sensitivity analysis on dividers: DC and AC derivatives of the output with respect to
// each resistance, capacitance and source value against their closed forms, the parameter walk
// and its names, the sweep counts, a second run on the same circuit and the parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "analysis_circuit.h"
#include "job_values.h"

namespace {

using Complex = std::complex<double>;

// Compares the sensitivities that the analysis computes with derivatives worked out by hand for a
// divider, whose output is V * r2 / (r1 + r2) at DC. A test builds the circuit with divider(),
// queues a job, adds sweep or output settings to it, runs and then reads one plot column per
// parameter by name. The analysis steps the parameters by a small amount, so the comparisons carry
// tolerances. The remaining tests cover parameter names, sweep points, repeated runs and refused
// settings.
constexpr double pi = 3.141592653589793;

// in -- r1 -- out -- r2 -- 0 from v1 (dc `volts`, ac 1), and c1 across r2 when `cap` is not 0.
void divider(AnalysisCircuit& c, double volts, double r1, double r2, double cap = 0.0) {
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    c.set(v, "dc", volts);
    // With an ac value of 1 the output of an AC run equals the transfer function, which keeps the
    // closed forms free of a source factor.
    c.set(v, "ac", std::vector<double>{1.0});
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", r1);
    c.set(c.add("Resistor", "r2", {"out", "0"}), "resistance", r2);
    // A capacitance of 0 leaves the device out altogether, so DC-only circuits have no c1.
    if (cap != 0.0) c.set(c.add("Capacitor", "c1", {"out", "0"}), "capacitance", cap);
}

// Names just the output port, "out" against ground. Without a sweep flag the job stays a DC one,
// and callers add the flag for AC.
JobHeader* voltage_job(AnalysisCircuit& c) {
    JobHeader* job = c.job("SENS", "Sensitivity Analysis");
    EXPECT_EQ(set_node(c, job, "outpos", "out"), 0);
    EXPECT_EQ(set_node(c, job, "outneg", "0"), 0);
    return job;
}

// Reads the single point of a DC run; at() throws if the column is empty.
double value_of(const RecordedPlot& plot, const std::string& name) {
    return plot.column(name).at(0);
}

TEST(SensAnalysis, DcDividerAgainstItsDerivatives) {
    AnalysisCircuit c;
    const double v = 10.0, r1 = 1e3, r2 = 3e3;
    divider(c, v, r1, r2);
    voltage_job(c);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("Sensitivity Analysis");
    EXPECT_EQ(plot.data_type, param_real);
    EXPECT_EQ(plot.reference_name, "");
    EXPECT_TRUE(plot.ended);
    ASSERT_EQ(plot.points.size(), 1u);
    // The sum is 4e3, so the derivatives are -10 * 3e3 / 1.6e7 = -1.875e-3 for r1, 10 * 1e3 /
    // 1.6e7 = 6.25e-4 for r2 and 3e3 / 4e3 = 0.75 for v1. The resistor tolerances scale with these
    // values, since a fixed one would be too coarse or too strict.
    const double sum = r1 + r2;
    EXPECT_NEAR(value_of(plot, "r1"), -v * r2 / (sum * sum), 1e-5 * v * r2 / (sum * sum));
    EXPECT_NEAR(value_of(plot, "r2"), v * r1 / (sum * sum), 1e-5 * v * r1 / (sum * sum));
    EXPECT_NEAR(value_of(plot, "v1"), r2 / sum, 1e-6);
}

// The branch current of v1 is -V / (r1 + r2); a source value of 0 is stepped by 1e-6 absolute.
TEST(SensAnalysis, DcCurrentOutputAndAZeroValuedSource) {
    AnalysisCircuit c;
    const double r1 = 1e3, r2 = 3e3, sum = r1 + r2;
    divider(c, 0.0, r1, r2);
    JobHeader* job = c.job("SENS", "Sensitivity Analysis");
    // Naming a source instead of a node pair makes its branch current the output.
    ASSERT_EQ(set_name(c, job, "outsrc", "v1"), 0);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("Sensitivity Analysis");
    EXPECT_NEAR(value_of(plot, "v1"), -1.0 / sum, 1e-12);
    // The derivative is V / (r1 + r2)^2, which is 0 because the source is at 0 V.
    EXPECT_NEAR(value_of(plot, "r1"), 0.0, 1e-15);
}

TEST(SensAnalysis, AcDividerWithACapacitor) {
    AnalysisCircuit c;
    const double r1 = 1e3, r2 = 3e3, cap = 1e-7;
    divider(c, 1.0, r1, r2, cap);
    JobHeader* job = voltage_job(c);
    // Choosing a sweep type turns the job into an AC one, hence the complex data and the frequency
    // reference below.
    ASSERT_EQ(set_flag(c, job, "lin"), 0);
    ASSERT_EQ(c.set(job, "numsteps", 4), 0);
    ASSERT_EQ(c.set(job, "start", 0.0), 0);
    ASSERT_EQ(c.set(job, "stop", 4e3), 0);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("Sensitivity Analysis");
    EXPECT_EQ(plot.data_type, param_complex);
    EXPECT_EQ(plot.reference_name, "frequency");
    // The step is (4000 - 0) / 4 = 1000 and the stop itself is left out. These values are exact in
    // a double, so plain equality works.
    ASSERT_EQ(plot.reference, (std::vector<double>{0.0, 1e3, 2e3, 3e3}));
    const std::vector<ComplexValue> d_r1 = complex_column(plot, "r1");
    const std::vector<ComplexValue> d_r2 = complex_column(plot, "r2");
    const std::vector<ComplexValue> d_c1 = complex_column(plot, "c1");
    for (size_t i = 0; i < plot.reference.size(); i++) {
        SCOPED_TRACE(plot.reference[i]);
        const Complex jw(0.0, 2.0 * pi * plot.reference[i]);
        // The transfer function is r2 / z, and the three expected values are its derivatives. At
        // frequency 0 z shrinks to r1 + r2 and they turn into the DC forms for a 1 V source.
        const Complex z = r1 + r2 + jw * cap * r1 * r2;
        const Complex expected_r1 = -r2 * (1.0 + jw * cap * r2) / (z * z);
        const Complex expected_r2 = r1 / (z * z);
        const Complex expected_c1 = -r2 * jw * r1 * r2 / (z * z);
        // One tolerance serves r1 and r2, although the derivative for r2 is the smaller one: at
        // frequency 0 it is a third of that for r1.
        const double tolerance = 1e-5 * std::abs(expected_r1);
        EXPECT_NEAR(d_r1[i].real, expected_r1.real(), tolerance);
        EXPECT_NEAR(d_r1[i].imag, expected_r1.imag(), tolerance);
        EXPECT_NEAR(d_r2[i].real, expected_r2.real(), tolerance);
        EXPECT_NEAR(d_r2[i].imag, expected_r2.imag(), tolerance);
        // At frequency 0 the derivative for c1 is 0, so a purely relative tolerance would be 0
        // too; the added 1e-9 leaves room for rounding.
        EXPECT_NEAR(d_c1[i].real, expected_c1.real(), 1e-5 * std::abs(expected_c1) + 1e-9);
        EXPECT_NEAR(d_c1[i].imag, expected_c1.imag(), 1e-5 * std::abs(expected_c1) + 1e-9);
    }
}

// A model parameter is listed once per instance; the capacitance is no DC parameter.
TEST(SensAnalysis, ParameterWalkNames) {
    AnalysisCircuit c;
    divider(c, 1.0, 1e3, 3e3, 1e-9);
    // The variable r1 holds the third resistor, r3, which lies in parallel with r2.
    InstanceHeader* r1 = c.add("Resistor", "r3", {"out", "0"});
    c.set(r1, "resistance", 1e6);
    ParamValue tc1{};
    tc1.type = param_real;
    tc1.real = 1e-3;
    const DeviceTable& resistor = *device_array[r1->model->type];
    int tc1_id = -1;
    // The parameter is set by id, and the table is searched by keyword because an id need not
    // equal the index in the table.
    for (int i = 0; i < *resistor.model_param_count; i++)
        if (std::string(resistor.model_params[i].keyword) == "tc1")
            tc1_id = resistor.model_params[i].id;
    ASSERT_EQ(c.front_end.sim->model_set_param(c.circuit, r1->model, tc1_id, &tc1), 0);
    voltage_job(c);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("Sensitivity Analysis");
    // The walk meets the newest instance first, and for each instance the model parameter comes
    // before the resistance. The three resistors share one model, so its tc1 appears three times.
    const std::vector<std::string> resistors = {"r3:tc1", "r3", "r2:tc1", "r2", "r1:tc1", "r1"};
    std::vector<std::string> walked;
    for (const std::string& name : plot.names)
        if (name[0] == 'r') walked.push_back(name);
    EXPECT_EQ(walked, resistors);
    for (const std::string& name : plot.names)
        EXPECT_NE(name.rfind("c1", 0), 0u) << name;
    EXPECT_EQ(std::count(plot.names.begin(), plot.names.end(), "v1"), 1);
    // The temperature equals the nominal one: tc1 changes nothing.
    EXPECT_NEAR(value_of(plot, "r1:tc1"), 0.0, 1e-12);
}

TEST(SensAnalysis, SweepPointCounts) {
    struct Case {
        const char* type;
        int steps;
        double start, stop;
        size_t points;
        double last;
    };
    // 1 to 1024 is 10 octaves of 10 steps plus the start, 101 points; 1 to 1e3 is 3 decades, 31
    // points. The linear sweep has exactly 10 points, steps by 1 and ends at 9, short of its stop.
    // From 5 one decade leads to 50 in 11 points.
    const Case cases[] = {
        {"oct", 10, 1.0, 1024.0, 101, 1024.0},
        {"dec", 10, 1.0, 1e3, 31, 1e3},
        {"lin", 10, 0.0, 10.0, 10, 9.0},
        {"dec", 10, 5.0, 5.0, 11, 50.0}, // a stop not above the start counts one decade
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        AnalysisCircuit c;
        divider(c, 1.0, 1e3, 1e3, 1e-9);
        JobHeader* job = voltage_job(c);
        ASSERT_EQ(set_flag(c, job, test.type), 0);
        ASSERT_EQ(c.set(job, "numsteps", test.steps), 0);
        ASSERT_EQ(c.set(job, "start", test.start), 0);
        ASSERT_EQ(c.set(job, "stop", test.stop), 0);
        ASSERT_EQ(c.run(), 0);
        const RecordedPlot& plot = c.plot("Sensitivity Analysis");
        ASSERT_EQ(plot.reference.size(), test.points);
        EXPECT_NEAR(plot.reference.back(), test.last, 1e-9 * test.last);
    }
}

// The walk leaves the circuit as it found it: a second run loads and solves the same circuit.
TEST(SensAnalysis, SecondRunAndPause) {
    AnalysisCircuit c;
    divider(c, 10.0, 1e3, 3e3);
    voltage_job(c);
    ASSERT_EQ(c.run(), 0);
    ASSERT_EQ(c.run(), 0);
    ASSERT_EQ(c.front_end.plots.size(), 2u);
    // The points must match exactly, so a parameter value that was not put back precisely would
    // show here.
    EXPECT_EQ(c.front_end.plots[0].points, c.front_end.plots[1].points);
    EXPECT_EQ(c.circuit->bypass, 1);

    c.front_end.pause_after_points = 0;
    EXPECT_EQ(c.run(), -1);
    c.front_end.pause_after_points = -1;
    ASSERT_EQ(c.run(), 0);
    // The interrupted run must not leave a stepped value behind either, so the next full run
    // repeats the first result.
    EXPECT_EQ(c.front_end.plots.back().points, c.front_end.plots[0].points);
}

TEST(SensAnalysis, Parameters) {
    AnalysisCircuit c;
    divider(c, 1.0, 1e3, 1e3);
    JobHeader* job = voltage_job(c);
    int result = 0;
    EXPECT_EQ(job_ask(c, job, "dc").integer, 1); // an output alone asks for DC
    job_ask(c, job, "outpos", &result);
    // The output node can be set but not asked for.
    EXPECT_EQ(result, err_bad_param);
    ASSERT_EQ(set_flag(c, job, "oct", 0), 0); // the flag's value is not looked at
    EXPECT_EQ(job_ask(c, job, "oct").integer, 1);
    EXPECT_EQ(job_ask(c, job, "dc").integer, 0);
    ASSERT_EQ(c.set(job, "numsteps", 7), 0);
    EXPECT_EQ(job_ask(c, job, "numsteps").integer, 7);
    ParamValue value{};
    EXPECT_EQ(c.front_end.sim->job_set_param(c.circuit, job, 99, &value), err_bad_param);
}

TEST(SensAnalysis, MissingOutputSource) {
    AnalysisCircuit c;
    divider(c, 1.0, 1e3, 1e3);
    JobHeader* job = c.job("SENS", "Sensitivity Analysis");
    ASSERT_EQ(set_name(c, job, "outsrc", "vmissing"), 0);
    // An unknown source name is accepted when it is set and turns into an error at the run, before
    // a plot is opened.
    EXPECT_EQ(c.run(), err_not_found);
    EXPECT_TRUE(c.front_end.plots.empty());
}

} // namespace
