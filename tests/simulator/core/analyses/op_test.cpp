// The operating point analysis and what it hands the output side.
#include <gtest/gtest.h>

#include <string>

#include "simulator/core/analyses/analysis_circuit.h"
#include "simulator/core/analyses/test_junction.h"

namespace {

using junction_test::InstalledJunction;
using junction_test::JunctionInstance;
using junction_test::loads_seen;

// Runs operating point jobs on small circuits and checks what the recorded front end receives:
// plot layout, values, result codes and the loads a test junction saw. A test builds the circuit,
// usually with divider(), queues a job with c.job, calls run() and then reads c.front_end and
// loads_seen. The circuit must be complete and the job queued before run(), which swallows the
// console text so that just the result code and the records are judged.
class OpTest : public ::testing::Test {
protected:
    void divider() {
        c.set(c.add("Vsource", "v1", {"in", "0"}), "dc", 10.0);
        c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
        c.set(c.add("Resistor", "r2", {"out", "0"}), "resistance", 1e3);
    }
    int run() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int result = c.run();
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        return result;
    }

    // Members are built in this order and destroyed in reverse, so the junction installation is in
    // place before the circuit exists and outlasts it.
    InstalledJunction installed;
    AnalysisCircuit c;
};

TEST_F(OpTest, divider_gives_half_the_source_and_its_branch_current) {
    divider();
    c.job("OP", "Operating Point");
    ASSERT_EQ(run(), err_none);
    ASSERT_EQ(c.front_end.plots.size(), 1u);
    const RecordedPlot& plot = c.plot("Operating Point");
    EXPECT_TRUE(plot.ended);
    EXPECT_EQ(plot.reference_name, "");
    EXPECT_EQ(plot.reference_vector_type, 0);
    EXPECT_EQ(plot.data_type, param_real);
    const std::vector<std::string> names = {"in", "out", "v1#branch"};
    EXPECT_EQ(plot.names, names);
    const std::vector<int> types = {node_voltage, node_voltage, node_current};
    EXPECT_EQ(plot.node_types, types);
    ASSERT_EQ(plot.points.size(), 1u);
    EXPECT_EQ(plot.reference.at(0), 0.0);
    EXPECT_NEAR(plot.column("in")[0], 10.0, 1e-9);
    EXPECT_NEAR(plot.column("out")[0], 5.0, 1e-9);
    // The source delivers 10 V / 2 kOhm = 5 mA, and its branch current reads negative when it
    // delivers.
    EXPECT_NEAR(plot.column("v1#branch")[0], -5e-3, 1e-12);
}

// A node that only a current source touches has no equation: it reads 0, not the current
// the source put on its row.
TEST_F(OpTest, an_unknown_without_an_equation_reads_zero) {
    divider();
    c.set(c.add("Isource", "i1", {"0", "lonely"}), "dc", 1e-3);
    c.job("OP", "Operating Point");
    ASSERT_EQ(run(), err_none);
    const RecordedPlot& plot = c.plot("Operating Point");
    EXPECT_EQ(plot.column("lonely")[0], 0.0);
    EXPECT_NEAR(plot.column("out")[0], 5.0, 1e-9);
}

TEST_F(OpTest, devices_see_the_operating_point_bit_and_a_last_small_signal_load) {
    divider();
    static_cast<JunctionInstance*>(c.add("TestJunction", "d1", {"out", "0"}))->saturation = 0.0;
    c.job("OP", "Operating Point");
    ASSERT_EQ(run(), err_none);
    // front() and back() below are undefined on an empty vector, so the test has to stop here.
    ASSERT_FALSE(loads_seen.empty());
    for (const auto& load : loads_seen)
        EXPECT_EQ(load.current_analysis, 1);
    EXPECT_EQ(loads_seen.front().mode, mode_dcop | init_junction);
    EXPECT_EQ(loads_seen.back().mode, mode_dcop | init_small_signal);
    EXPECT_EQ(c.circuit->current_analysis, 0);
}

TEST_F(OpTest, a_failed_operating_point_ends_its_plot_without_a_point) {
    divider();
    auto* d1 = static_cast<JunctionInstance*>(c.add("TestJunction", "d1", {"out", "0"}));
    d1->saturation = 0.0;
    // The divider alone puts 5 V on "out", well beyond this limit of 1.0.
    d1->fail_above = 1.0;
    c.job("OP", "Operating Point");
    EXPECT_EQ(run(), err_load);
    ASSERT_EQ(c.front_end.plots.size(), 1u);
    EXPECT_TRUE(c.front_end.plots[0].ended);
    // The plot is opened before the solution is known, so a failure still leaves one ended plot,
    // just without points.
    EXPECT_TRUE(c.front_end.plots[0].points.empty());
    EXPECT_EQ(c.circuit->current_analysis, 0);
}

// The solution converged, but a device stopped at its small-signal load: no point either.
TEST_F(OpTest, a_stop_at_the_small_signal_load_leaves_no_point) {
    divider();
    auto* d1 = static_cast<JunctionInstance*>(c.add("TestJunction", "d1", {"out", "0"}));
    d1->saturation = 0.0;
    d1->small_signal_fails = true;
    c.job("OP", "Operating Point");
    EXPECT_EQ(run(), err_load);
    // The last recorded load shows that the failure came at the small-signal step and not during
    // the iteration.
    EXPECT_EQ(loads_seen.back().mode, mode_dcop | init_small_signal);
    ASSERT_EQ(c.front_end.plots.size(), 1u);
    EXPECT_TRUE(c.front_end.plots[0].ended);
    EXPECT_TRUE(c.front_end.plots[0].points.empty());
}

TEST_F(OpTest, a_circuit_without_unknowns_has_nothing_to_write) {
    c.job("OP", "Operating Point");
    // With no device there is no unknown, and the run answers with this code before it opens a
    // plot.
    EXPECT_EQ(run(), err_no_memory);
    EXPECT_TRUE(c.front_end.plots.empty());
}

} // namespace
