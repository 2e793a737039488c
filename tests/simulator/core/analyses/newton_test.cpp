// The Newton iteration, its convergence test and the operating point's Gmin and source stepping.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "simulator/core/analyses/analysis_circuit.h"
#include "simulator/core/analyses/test_junction.h"
#include "simulator/core/newton.h"
#include "simulator/core/sparse/sparse.h"

namespace {

using junction_test::InstalledJunction;
using junction_test::JunctionInstance;
using junction_test::loads_seen;

class NewtonTest : public ::testing::Test {
protected:
    // 10 V at "in", 1k from in to out, 1k from out to ground.
    void divider() {
        c.set(c.add("Vsource", "v1", {"in", "0"}), "dc", 10.0);
        c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
        c.set(c.add("Resistor", "r2", {"out", "0"}), "resistance", 1e3);
    }
    JunctionInstance* junction(const char* name, const char* anode, const char* cathode) {
        return static_cast<JunctionInstance*>(c.add("TestJunction", name, {anode, cathode}));
    }
    // 10 V through 1k into a junction: far too hard a start for an unlimited exponential.
    JunctionInstance* driven_junction() {
        c.set(c.add("Vsource", "v1", {"in", "0"}), "dc", 10.0);
        c.set(c.add("Resistor", "r1", {"in", "a"}), "resistance", 1e3);
        return junction("d1", "a", "0");
    }
    void stepping(int gmin_steps, int source_steps) {
        c.option("gminsteps", gmin_steps);
        c.option("srcsteps", source_steps);
    }
    // The notes and warnings reported, as "Note: ..." and "Warning: ...".
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const RecordedReport& report : c.front_end.reports) {
            if (report.severity == severity_note) out.push_back("Note: " + report.message);
            if (report.severity == severity_warning) out.push_back("Warning: " + report.message);
        }
        return out;
    }
    // Runs the task with the standard streams captured.
    int run() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int result = c.run();
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return result;
    }
    double value(const char* vector) const {
        return c.plot("Operating Point").column(vector).at(0);
    }
    // The junction voltage where its current equals the resistor's, to machine precision.
    static double exact_junction_voltage() {
        double v = 0.7;
        for (int i = 0; i < 100; i++) {
            const double e = std::exp(v / junction_test::thermal_voltage);
            const double f = 1e-14 * (e - 1.0) - (10.0 - v) / 1e3;
            const double slope = 1e-14 * e / junction_test::thermal_voltage + 1e-3;
            v -= f / slope;
        }
        return v;
    }
    void expect_junction_solution() const {
        const double exact = exact_junction_voltage();
        EXPECT_NEAR(value("a"), exact, 1e-3 * exact);
    }

    InstalledJunction installed;
    AnalysisCircuit c;
    std::string out, err;
};

std::vector<std::string> repeated(std::vector<std::string> head, const std::string& line, int n,
                                  const std::vector<std::string>& tail) {
    head.insert(head.end(), static_cast<size_t>(n), line);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(NewtonTest, linear_operating_point_converges_on_the_third_iteration) {
    divider();
    c.job("OP", "Operating Point");
    ASSERT_EQ(run(), err_none);
    // Junction start, then the fixed phase, then one free iteration that confirms.
    EXPECT_EQ(c.circuit->stats->total_iterations, 3);
    EXPECT_NE(err.find("--> converged: number of iteration = 3\n"), std::string::npos) << err;
    EXPECT_NE(out.find("DC Operating Analysis ...\n"), std::string::npos);
    EXPECT_TRUE(messages().empty());
}

// With a clock that ticks once per reading, every iteration adds one tick to each of the load,
// the factorisation and the solve: each statistic gets the time between its own two readings.
// The analysis loads once more after the iteration, for the operating point's output.
TEST_F(NewtonTest, each_iteration_times_its_load_factorisation_and_solve) {
    static double ticks = 0.0;
    ticks = 0.0;
    sim_front_end->seconds = [] { return ticks += 1.0; };
    divider();
    c.job("OP", "Operating Point");
    ASSERT_EQ(run(), err_none);
    const StatsRecord& stats = *c.circuit->stats;
    ASSERT_EQ(stats.total_iterations, 3);
    EXPECT_EQ(stats.load_time, 4.0);
    EXPECT_EQ(stats.reorder_time + stats.decomp_time, 3.0);
    EXPECT_EQ(stats.solve_time, 3.0);
}

TEST_F(NewtonTest, a_device_veto_keeps_the_iteration_going) {
    divider();
    JunctionInstance* d1 = junction("d1", "out", "0");
    d1->saturation = 0.0;
    d1->vetoes = 2;
    c.job("OP", "Operating Point");
    ASSERT_EQ(run(), err_none);
    // Each veto costs one more iteration in the fixed phase.
    EXPECT_EQ(c.circuit->stats->total_iterations, 5);
    EXPECT_NEAR(value("out"), 5.0, 1e-9);
}

TEST_F(NewtonTest, a_device_that_never_converges_reaches_the_iteration_limit) {
    divider();
    JunctionInstance* d1 = junction("d1", "out", "0");
    d1->saturation = 0.0;
    d1->vetoes = 1000000;
    c.option("itl1", 20);
    stepping(1, 1);
    c.job("OP", "Operating Point");
    EXPECT_EQ(run(), err_iteration_limit);
    EXPECT_NE(err.find("--> fail to converge\n"), std::string::npos);
    EXPECT_EQ(error_text, "Too many iterations without convergence");
    EXPECT_EQ(c.circuit->stats->total_iterations, 21);
    EXPECT_EQ(c.front_end.sim->nonconvergence_text(c.circuit, nullptr),
              "OP:  trouble with TestJunction_model-instance d1\n");
}

TEST_F(NewtonTest, convergence_test_takes_the_absolute_tolerance_of_each_node_type) {
    struct Row {
        const char* node;
        double CircuitRecord::*tolerance;
    };
    const Row rows[] = {
        {"v", &CircuitRecord::volt_tol},     {"m$$x", &CircuitRecord::tdtol},
        {"m$$px", &CircuitRecord::adtol},    {"mdiv$$y", &CircuitRecord::tvtol},
        {"mdiv$$pz", &CircuitRecord::avtol}, {"b", &CircuitRecord::abstol},
    };
    for (const Row& row : rows)
        c.node(row.node);
    ParamValue type{};
    type.integer = node_current;
    c.front_end.sim->node_set_param(c.circuit, c.node("b"), 3, &type);
    CircuitRecord* circuit = c.circuit;
    ASSERT_EQ(circuit_setup(circuit), err_none);
    const int unknowns = circuit->max_eq_num - 1;
    for (int i = 1; i <= unknowns; i++)
        sparse_element_address(circuit->matrix, i, i);
    ASSERT_EQ(iteration_vectors_create(circuit), err_none);
    circuit->volt_tol = 1e-3;
    circuit->tdtol = 1e-9;
    circuit->adtol = 1e-7;
    circuit->tvtol = 1e-11;
    circuit->avtol = 1e-5;
    circuit->abstol = 1e-13;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.node);
        const int i = c.node(row.node)->number;
        const double tolerance = circuit->*row.tolerance;
        std::fill(circuit->rhs.begin(), circuit->rhs.end(), 0.0);
        std::fill(circuit->rhs_old.begin(), circuit->rhs_old.end(), 0.0);
        circuit->rhs[i] = 0.5 * tolerance;
        EXPECT_EQ(solution_convergence_test(circuit), 0);
        circuit->rhs[i] = 1.5 * tolerance;
        EXPECT_EQ(solution_convergence_test(circuit), 1);
        EXPECT_EQ(circuit->trouble_node, i);
        // Relative to the larger of the two values.
        circuit->rhs_old[i] = 1.0;
        circuit->rhs[i] = 1.0 + 0.9e-3;
        EXPECT_EQ(solution_convergence_test(circuit), 0);
        circuit->rhs[i] = std::nan("");
        EXPECT_EQ(solution_convergence_test(circuit), 1);
    }
    // Two changes in one test: the voltage within vntol passes, the displacement beyond tdtol
    // behind it is the trouble.
    std::fill(circuit->rhs.begin(), circuit->rhs.end(), 0.0);
    std::fill(circuit->rhs_old.begin(), circuit->rhs_old.end(), 0.0);
    circuit->rhs[c.node("v")->number] = 0.5e-3;
    circuit->rhs[c.node("m$$x")->number] = 2e-9;
    EXPECT_EQ(solution_convergence_test(circuit), 1);
    EXPECT_EQ(circuit->trouble_node, c.node("m$$x")->number);
    // A tolerance that is not a number fails its nodes even without a change.
    circuit->rhs[c.node("m$$x")->number] = 0.0;
    circuit->avtol = std::nan("");
    EXPECT_EQ(solution_convergence_test(circuit), 1);
    EXPECT_EQ(circuit->trouble_node, c.node("mdiv$$pz")->number);
}

TEST_F(NewtonTest, a_singular_matrix_names_its_nodes_and_fails) {
    c.set(c.add("Resistor", "r1", {"a", "b"}), "resistance", 1e3);
    stepping(1, 1);
    c.job("OP", "Operating Point");
    EXPECT_EQ(run(), err_singular);
    ASSERT_EQ(c.front_end.reports.size(), 1u);
    EXPECT_EQ(c.front_end.reports[0].severity, severity_warning);
    const std::string& message = c.front_end.reports[0].message;
    EXPECT_EQ(message.rfind("singular matrix:  check nodes ", 0), 0u) << message;
    EXPECT_EQ(message.back(), '\n');
}

TEST_F(NewtonTest, operating_point_before_a_transient_with_uic_loads_once_and_does_not_solve) {
    divider();
    junction("d1", "out", "0")->saturation = 0.0;
    CircuitRecord* circuit = c.circuit;
    ASSERT_EQ(circuit_setup(circuit), err_none);
    ASSERT_EQ(circuit_temperature(circuit), err_none);
    std::fill(circuit->rhs.begin(), circuit->rhs.end(), 7.0);
    std::fill(circuit->rhs_old.begin(), circuit->rhs_old.end(), 0.0);
    circuit->mode = mode_tranop | init_junction | mode_uic;
    loads_seen.clear();
    EXPECT_EQ(newton_iterate(circuit, 100), err_none);
    EXPECT_EQ(loads_seen.size(), 1u);
    EXPECT_EQ(circuit->rhs_old[1], 7.0);
    EXPECT_EQ(circuit->stats->total_iterations, 0);
}

TEST_F(NewtonTest, a_point_started_from_the_prediction_converges_on_the_second_iteration) {
    divider();
    // A device that carries nothing but is not linear: the point takes its confirming iteration.
    junction("d1", "out", "0")->saturation = 0.0;
    CircuitRecord* circuit = c.circuit;
    ASSERT_EQ(circuit_setup(circuit), err_none);
    ASSERT_EQ(circuit_temperature(circuit), err_none);
    circuit->mode = mode_tran | init_predict;
    testing::internal::CaptureStderr();
    const int result = newton_iterate(circuit, 100);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, err_none);
    EXPECT_EQ(circuit->stats->total_iterations, 2);
    EXPECT_EQ(circuit->mode, mode_tran | init_float);
}

// Every kind linear: the first solve is the solution, and the capacitor's charge is that of the
// solution, not of the iterate the point started from.
TEST_F(NewtonTest, a_point_of_a_linear_circuit_is_solved_by_its_first_iteration) {
    divider();
    InstanceHeader* cap = c.add("Capacitor", "c1", {"out", "0"});
    c.set(cap, "capacitance", 1e-6);
    CircuitRecord* circuit = c.circuit;
    ASSERT_EQ(circuit_setup(circuit), err_none);
    ASSERT_EQ(circuit_temperature(circuit), err_none);
    state_history_make(circuit); // as a transient starts
    // Backward Euler with a step of 1 us from an uncharged capacitor.
    circuit->order = 1;
    circuit->ag[0] = 1e6;
    circuit->ag[1] = -1e6;
    circuit->mode = mode_tran | init_predict;
    testing::internal::CaptureStderr();
    const int result = newton_iterate(circuit, 100);
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, err_none);
    EXPECT_EQ(circuit->stats->total_iterations, 1);
    EXPECT_NE(err.find("--> converged: number of iteration = 1\n"), std::string::npos) << err;
    EXPECT_EQ(circuit->mode, mode_tran | init_float);
    // 10 V through 1k into 1k in parallel with the capacitor's 1 S companion conductance.
    const int out = c.node("out")->number;
    const double v = circuit->rhs_old[out];
    EXPECT_NEAR(v, 1e-2 / (2e-3 + 1.0), 1e-15);
    EXPECT_EQ(circuit->rhs, circuit->rhs_old);
    const auto q = static_cast<size_t>(cap->state);
    EXPECT_EQ(circuit->states[0][q], 1e-6 * v);
    EXPECT_NEAR(circuit->states[0][q + 1], v, 1e-15);
}

TEST_F(NewtonTest, gmin_stepping_lowers_the_diagonal_conductance_by_decades) {
    divider();
    junction("d1", "out", "0")->saturation = 0.0;
    c.option("noopiter", 1);
    c.job("OP", "Operating Point");
    ASSERT_EQ(run(), err_none);
    // With "noopiter" the direct attempt is skipped.
    EXPECT_EQ(out.find("DC Operating Analysis"), std::string::npos);
    std::vector<double> gmins;
    for (const auto& load : loads_seen)
        if (gmins.empty() || gmins.back() != load.diag_gmin) gmins.push_back(load.diag_gmin);
    ASSERT_EQ(gmins.size(), 12u);
    for (int i = 0; i <= 10; i++)
        EXPECT_NEAR(gmins[i], std::pow(10.0, -2 - i), 1e-3 * gmins[i]);
    EXPECT_EQ(gmins.back(), 0.0);
    EXPECT_EQ(c.circuit->diag_gmin, 0.0);
    EXPECT_EQ(messages(),
              repeated({"Note: starting Gmin stepping"}, "Note: One successful Gmin step", 11,
                       {"Note: Gmin stepping completed"}));
    EXPECT_NEAR(value("out"), 5.0, 1e-9);
}

TEST_F(NewtonTest, options_that_turn_every_way_off_say_so) {
    divider();
    c.option("noopiter", 1);
    c.option("gminsteps", 1);
    c.option("srcsteps", 1);
    c.job("OP", "Operating Point");
    EXPECT_EQ(run(), err_param_value);
    EXPECT_TRUE(loads_seen.empty());
    EXPECT_EQ(error_text, "the options leave no way to the operating point: noopiter skips the "
                          "direct iteration, and gminsteps and srcsteps of 1 or less turn "
                          "stepping off");
    error_text.clear();
}

TEST_F(NewtonTest, gmin_stepping_solves_a_junction_that_plain_newton_cannot) {
    driven_junction();
    c.option("itl1", 30);
    c.job("OP", "Operating Point");
    ASSERT_EQ(run(), err_none);
    EXPECT_NE(err.find("--> fail to converge\n"), std::string::npos);
    EXPECT_EQ(messages(),
              repeated({"Note: starting Gmin stepping"}, "Note: One successful Gmin step", 11,
                       {"Note: Gmin stepping completed"}));
    expect_junction_solution();
}

TEST_F(NewtonTest, source_stepping_solves_the_junction_when_gmin_stepping_is_off) {
    driven_junction();
    c.option("itl1", 30);
    stepping(1, 10);
    c.job("OP", "Operating Point");
    ASSERT_EQ(run(), err_none);
    EXPECT_EQ(messages(),
              repeated({"Note: starting source stepping"}, "Note: One successful source step", 11,
                       {"Note: Source stepping completed"}));
    std::vector<double> factors;
    for (const auto& load : loads_seen)
        if (factors.empty() || factors.back() != load.src_fact) factors.push_back(load.src_fact);
    // The failed direct attempt at 1, then 0, 0.1, ... 1.
    ASSERT_EQ(factors.size(), 12u);
    for (int i = 0; i <= 10; i++)
        EXPECT_NEAR(factors[i + 1], i / 10.0, 1e-12);
    EXPECT_EQ(c.circuit->src_fact, 1.0);
    expect_junction_solution();
}

TEST_F(NewtonTest, without_stepping_the_first_failure_is_returned_unchanged) {
    driven_junction();
    c.option("itl1", 30);
    stepping(1, 1);
    c.job("OP", "Operating Point");
    EXPECT_EQ(run(), err_iteration_limit);
    EXPECT_TRUE(messages().empty());
}

// With the stepping too coarse to help, the continuation charges the junction's node up to its
// point: every step a transient one at the full source, without Gmin on the diagonal; then the
// plain Newton solve of the circuit as it stands, and the circuit's stepping fields as they were.
TEST_F(NewtonTest, pseudo_transient_continuation_finds_the_junction_when_the_stepping_fails) {
    driven_junction();
    c.option("itl1", 30);
    stepping(2, 2);
    c.job("OP", "Operating Point");
    c.circuit->order = 2;
    ASSERT_EQ(run(), err_none) << err;
    const std::vector<std::string> expected = {
        "Note: starting Gmin stepping",
        "Warning: Gmin step failed",
        "Warning: Gmin stepping failed",
        "Note: starting source stepping",
        "Note: One successful source step",
        "Warning: source stepping failed",
        "Note: starting pseudo-transient continuation",
        "Note: Pseudo-transient continuation completed",
    };
    EXPECT_EQ(messages(), expected);
    expect_junction_solution();
    std::size_t first = 0;
    while (first < loads_seen.size() && !(loads_seen[first].mode & mode_tran))
        first++;
    std::size_t last = first;
    while (last < loads_seen.size() && (loads_seen[last].mode & mode_tran)) {
        EXPECT_EQ(loads_seen[last].mode & ~init_mask, mode_dcop | mode_tran);
        EXPECT_EQ(loads_seen[last].src_fact, 1.0);
        EXPECT_EQ(loads_seen[last].diag_gmin, 0.0);
        last++;
    }
    EXPECT_GT(last - first, 10u);
    // The final solve and the operating point's small-signal load follow in DC alone.
    ASSERT_GT(loads_seen.size(), last + 2);
    for (std::size_t i = last; i < loads_seen.size(); i++)
        EXPECT_EQ(loads_seen[i].mode & ~init_mask, mode_dcop);
    EXPECT_EQ(c.circuit->order, 2);
    EXPECT_EQ(c.circuit->node_capacitances, nullptr);
}

// The walk settles where the transient converges, but the circuit as it stands never converges
// there: that point is refused.
TEST_F(NewtonTest, a_settled_point_that_plain_newton_refuses_is_not_taken) {
    divider();
    JunctionInstance* d1 = junction("d1", "out", "0");
    d1->saturation = 0.0;
    d1->dc_unsettled_above = 1.0;
    c.option("itl1", 20);
    c.job("OP", "Operating Point");
    EXPECT_EQ(run(), err_iteration_limit);
    const std::vector<std::string> messages_seen = messages();
    ASSERT_GE(messages_seen.size(), 2u);
    EXPECT_EQ(messages_seen[messages_seen.size() - 2],
              "Note: starting pseudo-transient continuation");
    EXPECT_EQ(messages_seen.back(), "Warning: pseudo-transient continuation failed");
    EXPECT_NEAR(d1->last_voltage, 5.0, 1e-3);
    EXPECT_TRUE(c.plot("Operating Point").points.empty());
}

TEST_F(NewtonTest, failed_stepping_warns_restores_the_source_factor_and_the_analysis_bits) {
    divider();
    JunctionInstance* d1 = junction("d1", "out", "0");
    d1->saturation = 0.0;
    d1->unsettled_above = 1.0; // no solution converges once "out" passes 1 V
    c.option("itl1", 20);
    c.job("OP", "Operating Point");
    EXPECT_EQ(run(), err_iteration_limit);
    // With 10 mS on the diagonal "out" stays below 1 V; so do the source steps up to 0.2.
    const std::vector<std::string> expected = {
        "Note: starting Gmin stepping",     "Note: One successful Gmin step",
        "Warning: Gmin step failed",        "Warning: Gmin stepping failed",
        "Note: starting source stepping",   "Note: One successful source step",
        "Note: One successful source step", "Note: One successful source step",
        "Warning: source stepping failed",
        "Note: starting pseudo-transient continuation",
        "Warning: pseudo-transient continuation failed",
    };
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(c.circuit->src_fact, 1.0);
    EXPECT_EQ(c.circuit->diag_gmin, 0.0);
    EXPECT_EQ(c.circuit->current_analysis, 0);
    for (const auto& load : loads_seen)
        EXPECT_EQ(load.current_analysis, 1);
}

// A device that stops its load (its electrodes touch, say) ends the operating point: neither
// Gmin nor source stepping may look for another solution beyond the stop, at any stage.
struct StopStage {
    const char* stage;
    bool direct;         // the direct solve is made ("noopiter" unset)
    int gmin_steps;
    double stop_above;   // V at "out": the junction's load fails beyond it
    std::vector<std::string> messages;
};

void PrintTo(const StopStage& stage, std::ostream* out) {
    *out << stage.stage;
}

class NewtonStopTest : public NewtonTest, public ::testing::WithParamInterface<StopStage> {};

TEST_P(NewtonStopTest, a_device_stop_is_never_retried_by_stepping) {
    const StopStage& stage = GetParam();
    divider();
    JunctionInstance* d1 = junction("d1", "out", "0");
    d1->saturation = 0.0;
    d1->fail_above = stage.stop_above;
    stepping(stage.gmin_steps, 10);
    if (!stage.direct) c.option("noopiter", 1);
    c.job("OP", "Operating Point");
    EXPECT_EQ(run(), err_load);
    EXPECT_EQ(messages(), stage.messages);
    EXPECT_EQ(c.circuit->src_fact, 1.0);
    EXPECT_EQ(c.circuit->diag_gmin, 0.0);
}

const std::vector<std::string> ten_source_steps = [] {
    std::vector<std::string> out = {"Note: starting source stepping"};
    out.insert(out.end(), 10, "Note: One successful source step");
    return out;
}();

// "out" is 5 V when solved; 10 mS on its diagonal hold it at 0.83 V, 1 mS at 3.3 V, and the
// source steps at 0.5 V each.
INSTANTIATE_TEST_SUITE_P(
    Stages, NewtonStopTest,
    ::testing::Values(
        StopStage{"direct", true, 10, 1.0, {}},
        StopStage{"gmin", false, 10, 1.0,
                  {"Note: starting Gmin stepping", "Note: One successful Gmin step"}},
        StopStage{"source", false, 1, 4.75, ten_source_steps}),
    [](const ::testing::TestParamInfo<StopStage>& info) { return std::string(info.param.stage); });

} // namespace
