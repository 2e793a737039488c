// The arbitrary dependent force source on hand-built expression trees: its stamps against the
// residual, moments and plate nodes, branch currents as controlling quantities, the refusals of
// its setup, its convergence test and its AC form.
#include <gtest/gtest.h>

#include "mech_bench.h"
#include "simulator/input/expression_tree.h"

namespace {

// f = gain * q0^2 + slope * q1 over the tree's quantities (q1 only when there are two).
double gain = 0.0;
double slope = 0.0;

int polynomial(ExprTree* tree, double, double* value, const double* values, double* derivatives) {
    *value = gain * values[0] * values[0];
    derivatives[0] = 2.0 * gain * values[0];
    if (tree->var_count > 1) {
        *value += slope * values[1];
        derivatives[1] = slope;
    }
    return 0;
}

int failing(ExprTree*, double, double*, const double*, double*) {
    return 11;
}

ParamValue node_variable(CircuitRecord* circuit, int number) {
    ParamValue v{};
    v.type = param_node;
    v.node = node_by_number(circuit, number);
    return v;
}

struct AfBench {
    MechBench bench;
    MechNode n;
    ExprTree tree;
    InstanceHeader* source = nullptr;

    // A beam from the anchor gives the node its rows; the source acts at it.
    AfBench(const char* kind, double phi, double theta) {
        n = bench.mech_node("n");
        bench.beam("_b1", bench.mech_node("0"), n, 1.0, 0.05, 0.01);
        bench.set_model(bench.model("Beam", "beam"), "young", 1e6);
        source = bench.add("AFsource", "_h1", {}, "AFsource");
        bench.connect(source, -1, n, false);
        bench.set(source, "phi", phi);
        bench.set(source, "theta", theta);
        tree.var_count = 1;
        tree.var_kinds = {expr_var_node};
        tree.vars = {node_variable(bench.circuit, n.disp[0])};
        tree.eval = polynomial;
        if (kind) set_tree(kind);
    }
    void place(double x) {
        const std::vector<double> s = at(x);
        std::copy(s.begin(), s.end(), bench.circuit->rhs_old.begin());
    }
    void set_tree(const char* kind) {
        ParamValue value{};
        value.type = param_tree;
        value.tree = &tree;
        const int id = std::string(kind) == "f" ? 1 : 2;
        EXPECT_EQ(sim_interface.instance_set_param(bench.circuit, source, id, &value, nullptr), 0);
    }
    std::vector<double> at(double x) const {
        std::vector<double> s = bench.zero_solution();
        s[static_cast<size_t>(n.disp[0])] = x;
        return s;
    }
};

TEST(Afsource, ForceStampsTheDerivativeAlongItsDirection) {
    gain = 3.0;
    AfBench af("f", 30.0, 60.0);
    ASSERT_EQ(af.bench.setup(), 0);
    const double x = 0.2;
    ASSERT_EQ(af.bench.load(af.at(x), mode_dcop | init_float), 0);
    const double d[3] = {std::sin(pi / 3) * std::cos(pi / 6), std::sin(pi / 3) * std::sin(pi / 6),
                         std::cos(pi / 3)};
    // The beam's own entry at (x, x) is E A / L = 500.
    const double beam_xx = 1e6 * 0.05 * 0.01;
    EXPECT_NEAR(af.bench.entry(af.n.disp[0], af.n.disp[0]), beam_xx - 2 * gain * x * d[0], 1e-9);
    for (int k = 1; k < 3; k++)
        EXPECT_NEAR(af.bench.entry(af.n.disp[static_cast<size_t>(k)], af.n.disp[0]),
                    -2 * gain * x * d[k], 1e-12);
    // f - f' x = -gain x^2 along the direction.
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(af.bench.rhs(af.n.disp[static_cast<size_t>(k)]), -gain * x * x * d[k], 1e-12);
    EXPECT_NEAR(af.bench.ask_real(af.source, "val"), gain * x * x, 1e-12);
    af.bench.expect_stamps_match_residual(af.at(x), mode_dcop | init_float, 1e-6);
}

TEST(Afsource, MomentActsOnTheRotations) {
    gain = 2.0;
    AfBench af("m", 0.0, 0.0);
    ASSERT_EQ(af.bench.setup(), 0);
    ASSERT_EQ(af.bench.load(af.at(0.5), mode_dcop | init_float), 0);
    EXPECT_NEAR(af.bench.entry(af.n.disp[5], af.n.disp[0]), -2.0 * gain * 0.5, 1e-12);
    EXPECT_NEAR(af.bench.rhs(af.n.disp[5]), -gain * 0.25, 1e-12);
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(af.bench.rhs(af.n.disp[static_cast<size_t>(k)]), 0.0);
}

// The current of a voltage source controls the force: its branch unknown is the column.
TEST(Afsource, BranchCurrentControls) {
    gain = 0.0;
    slope = 4.0;
    AfBench af(nullptr, 0.0, 90.0);
    InstanceHeader* v = af.bench.add("Vsource", "v1", {"e", "0"}, "V");
    af.bench.set(v, "dc", 1.0);
    af.bench.set(af.bench.add("Resistor", "r1", {"e", "0"}, "R"), "resistance", 2.0);
    ParamValue branch{};
    branch.type = param_instance;
    branch.string = const_cast<char*>(af.bench.front_end.uid("v1"));
    af.tree.var_count = 2;
    af.tree.var_kinds.push_back(expr_var_branch);
    af.tree.vars.push_back(branch);
    af.set_tree("f");
    ASSERT_EQ(af.bench.setup(), 0);
    const int column = af.bench.unknown("v1#branch");
    ASSERT_EQ(af.bench.load(af.bench.zero_solution(), mode_dcop | init_float), 0);
    EXPECT_EQ(af.bench.entry(af.n.disp[0], column), -slope);
    ASSERT_EQ(af.bench.operating_point(), 0);
    // The source drives 0.5 A out of its positive node: the force is slope * i.
    const double current = af.bench.solution(column);
    EXPECT_NEAR(af.bench.ask_real(af.source, "val"), slope * current, 1e-12);
    slope = 0.0;
}

TEST(Afsource, SetupRefusals) {
    gain = 1.0;
    {
        AfBench af(nullptr, 0.0, 0.0);
        EXPECT_EQ(af.bench.setup(), err_param_value);
    }
    {
        AfBench af(nullptr, 0.0, 0.0);
        ParamValue branch{};
        branch.type = param_instance;
        branch.string = const_cast<char*>(af.bench.front_end.uid("vx"));
        af.tree.var_kinds = {expr_var_branch};
        af.tree.vars = {branch};
        af.set_tree("f");
        EXPECT_EQ(af.bench.setup(), err_bad_param);
        ASSERT_EQ(af.bench.front_end.reports.size(), 1u);
        EXPECT_EQ(af.bench.front_end.reports[0].severity, severity_fatal);
        EXPECT_EQ(af.bench.front_end.reports[0].message, "%s: unknown controlling source vx");
    }
    {
        AfBench af("f", 0.0, 0.0);
        af.tree.var_kinds = {expr_var_signal};
        EXPECT_EQ(af.bench.setup(), err_bad_param);
    }
    {
        AfBench af("f", 0.0, 0.0);
        af.tree.eval = failing;
        ASSERT_EQ(af.bench.setup(), 0);
        EXPECT_EQ(af.bench.load(af.at(1.0), mode_dcop | init_float), err_bad_param);
    }
}

// A value that moves by less than reltol of its size, or by less than abstol near zero,
// passes; a larger change fails the test and names the instance.
TEST(Afsource, ConvergenceTestHasRelativeAndAbsoluteTolerances) {
    gain = 1.0;
    AfBench af("f", 0.0, 90.0);
    ASSERT_EQ(af.bench.setup(), 0);
    CircuitRecord* circuit = af.bench.circuit;
    const DeviceTable& table = *device_array[af.source->model->type];
    auto converged_at = [&](double x) {
        af.place(x);
        circuit->noncon = 0;
        circuit->trouble_instance = nullptr;
        EXPECT_EQ(table.convergence_test(circuit->models[af.source->model->type], circuit), 0);
        return circuit->noncon == 0;
    };
    ASSERT_EQ(af.bench.load(af.at(0.0), mode_dcop | init_float), 0);
    EXPECT_TRUE(converged_at(1e-7)); // 1e-14 from 0: within abstol
    ASSERT_EQ(af.bench.load(af.at(1.0), mode_dcop | init_float), 0);
    EXPECT_TRUE(converged_at(1.0 + 1e-4));
    EXPECT_FALSE(converged_at(1.01));
    EXPECT_EQ(circuit->trouble_instance, af.source);
}

// The AC load uses the derivatives of the small-signal load; without one it linearises at the
// operating point it has.
TEST(Afsource, AcLoadUsesTheOperatingPointDerivatives) {
    gain = 1.5;
    AfBench af("f", 0.0, 90.0);
    ASSERT_EQ(af.bench.setup(), 0);
    const double beam_xx = 1e6 * 0.05 * 0.01;
    af.place(2.0);
    ASSERT_EQ(af.bench.ac_load(1e3), 0);
    EXPECT_NEAR(af.bench.ac_entry(af.n.disp[0], af.n.disp[0]).real, beam_xx - 2 * gain * 2.0, 1e-9);
    ASSERT_EQ(af.bench.load(af.at(1.0), mode_dcop | init_small_signal), 0);
    af.place(5.0);
    ASSERT_EQ(af.bench.ac_load(1e3), 0);
    EXPECT_NEAR(af.bench.ac_entry(af.n.disp[0], af.n.disp[0]).real, beam_xx - 2 * gain * 1.0, 1e-9);
    for (int k = 1; k <= af.bench.unknowns(); k++)
        EXPECT_EQ(af.bench.ac_rhs(k).real, 0.0);
}

} // namespace
