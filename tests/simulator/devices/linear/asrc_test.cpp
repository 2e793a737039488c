// The arbitrary source on hand-built expression trees: its stamps against the residual in both
// forms, operating points, a transient and an AC gain from the derivatives at the operating
// point, branch currents as variables, constant expressions, and the refusals of its setup and
// load.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/core/analyses/analysis_circuit.h"
#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/input/expression_tree.h"
#include "simulator/support/device_bench.h"

namespace {

// These ids choose the form of the source when a tree is set: the first makes the expression a
// voltage held across the terminals, the second a current driven through them. The same ids read
// the trees back in an ask.
constexpr int asrc_voltage_id = 1;
constexpr int asrc_current_id = 2;

// The trees' evaluations; `gain` scales the one-variable and constant forms.
double gain = 1.0;

int product(ExprTree*, double, double* value, const double* x, double* d) {
    *value = x[0] * x[1];
    d[0] = x[1];
    d[1] = x[0];
    return 0;
}

// `gain` is read at each evaluation and keeps its value from one test to the next, so a test that
// solves with this or with `constant` has to set it first.
int scaled(ExprTree*, double, double* value, const double* x, double* d) {
    *value = gain * x[0];
    d[0] = gain;
    return 0;
}

int square(ExprTree*, double, double* value, const double* x, double* d) {
    *value = x[0] * x[0];
    d[0] = 2.0 * x[0];
    return 0;
}

// With no variables there is no derivative to write, and `x` and `d` stay untouched.
int constant(ExprTree*, double, double* value, const double*, double*) {
    *value = gain;
    return 0;
}

// Any nonzero return marks a failed evaluation. Neither the value nor the derivatives are written,
// so the caller has nothing to stamp.
int out_of_range(ExprTree*, double, double*, const double*, double*) {
    return 11;
}

using Eval = int (*)(ExprTree*, double, double*, const double*, double*);

ParamValue node_variable(NodeRecord* node) {
    ParamValue v{};
    v.type = param_node;
    v.node = node;
    return v;
}

// The value holds the uid's own pointer, not a copy of the text, so the name must outlive the
// tree. The cast is there only because the field is not const; nothing here writes through it.
ParamValue named_variable(Uid name) {
    ParamValue v{};
    v.type = param_instance;
    v.string = const_cast<char*>(name);
    return v;
}

// Kinds and values run in parallel: entry i of one describes entry i of the other. The count is
// taken before `kinds` is moved from, since its size cannot be relied on afterwards.
ExprTree tree_of(Eval eval, std::vector<int> kinds, std::vector<ParamValue> vars) {
    ExprTree tree;
    tree.var_count = static_cast<int>(kinds.size());
    tree.var_kinds = std::move(kinds);
    tree.vars = std::move(vars);
    tree.eval = eval;
    return tree;
}

// The instance keeps the address it is given, as the asks below show, so the tree must stay where
// it is for as long as the circuit is used. The return code is passed on for the caller to check.
int tree_set(CircuitRecord* circuit, InstanceHeader* source, int id, ExprTree* tree) {
    ParamValue value{};
    value.type = param_tree;
    value.tree = tree;
    return sim_interface.instance_set_param(circuit, source, id, &value, nullptr);
}

// v(a) = 2 and v(b) = 3 from sources, a B source between out and ground, a load resistor.
struct ProductBench {
    DeviceBench bench;
    // The source points at this member, so a bench that was copied or moved would leave its
    // instance with the address of the old tree.
    ExprTree tree;
    InstanceHeader* source = nullptr;

    // The two voltage sources come first because adding them brings in the nodes a and b that the
    // tree's variables look up. The order of `terminals` sets the direction of the source. The
    // check is an EXPECT since a fatal assertion cannot be used in a constructor.
    ProductBench(int id, const std::vector<std::string>& terminals, double load) {
        bench.set(bench.add("Vsource", "va", {"a", "0"}, "V"), "dc", 2.0);
        bench.set(bench.add("Vsource", "vb", {"b", "0"}, "V"), "dc", 3.0);
        bench.set(bench.add("Resistor", "r1", {"out", "0"}, "R"), "resistance", load);
        source = bench.add("ASRC", "b1", terminals, "B");
        tree = tree_of(product, {expr_var_node, expr_var_node},
                       {node_variable(node("a")), node_variable(node("b"))});
        EXPECT_EQ(tree_set(bench.circuit, source, id, &tree), 0);
    }
    NodeRecord* node(const std::string& name) {
        return node_by_number(bench.circuit, bench.unknown(name));
    }
    // An iterate away from the solution.
    std::vector<double> iterate() {
        // The two inputs differ in size and sign, so swapped derivatives or a lost sign change the
        // stamps. The branch currents stay at zero.
        std::vector<double> x = bench.zero_solution();
        x[static_cast<size_t>(bench.unknown("a"))] = 1.5;
        x[static_cast<size_t>(bench.unknown("b"))] = -0.7;
        x[static_cast<size_t>(bench.unknown("out"))] = 0.3;
        return x;
    }
};

TEST(Asrc, voltage_form_stamps_the_linearised_branch_row_and_solves_to_the_product) {
    ProductBench p(asrc_voltage_id, {"out", "0"}, 1e3);
    ASSERT_EQ(p.bench.setup(), 0);
    const int branch = p.bench.unknown("b1#branch");
    const int a = p.bench.unknown("a"), b = p.bench.unknown("b"), out = p.bench.unknown("out");
    // The branch row is v(out) - f = 0, linearised at the iterate. The matrix therefore takes the
    // negated derivatives of f, and the right side takes f less its linear part: -1.05 + 2.1 =
    // 1.05.
    ASSERT_EQ(p.bench.load(p.iterate(), mode_dcop | init_float), 0);
    EXPECT_EQ(p.bench.entry(branch, out), 1.0);
    EXPECT_EQ(p.bench.entry(out, branch), 1.0);
    EXPECT_DOUBLE_EQ(p.bench.entry(branch, a), 0.7);  // -v(b)
    EXPECT_DOUBLE_EQ(p.bench.entry(branch, b), -1.5); // -v(a)
    // f - f' x = ab - (b a + a b) = -ab
    EXPECT_DOUBLE_EQ(p.bench.rhs(branch), 1.5 * 0.7);
    p.bench.expect_stamps_match_residual(p.iterate(), mode_dcop | init_float);

    ASSERT_EQ(p.bench.operating_point(), 0);
    EXPECT_NEAR(p.bench.solution(out), 6.0, 1e-9);
    // The load draws 6 V / 1 kOhm = 6 mA out of the node. The branch current counts from out
    // through the source to ground, hence the minus sign.
    EXPECT_NEAR(p.bench.solution(branch), -6e-3, 1e-12);
}

// The current f runs from src+ through the source to src-: with src+ at ground it feeds out.
TEST(Asrc, current_form_drives_the_product_through_its_terminals) {
    ProductBench p(asrc_current_id, {"0", "out"}, 2.0);
    ASSERT_EQ(p.bench.setup(), 0);
    p.bench.expect_stamps_match_residual(p.iterate(), mode_dcop | init_float);
    const int out = p.bench.unknown("out");
    // Loads again so that the entries read below belong to this iterate. Row out sums the currents
    // leaving the node and f enters it, so the entry for a is -df/da = -v(b) = 0.7.
    ASSERT_EQ(p.bench.load(p.iterate(), mode_dcop | init_float), 0);
    EXPECT_DOUBLE_EQ(p.bench.entry(out, p.bench.unknown("a")), 0.7);
    // The constant -ab goes in at src-.
    EXPECT_DOUBLE_EQ(p.bench.rhs(out), 1.5 * 0.7);
    ASSERT_EQ(p.bench.operating_point(), 0);
    // The product is 6 A, which gives 12 V across the 2 ohm load.
    EXPECT_NEAR(p.bench.solution(out), 12.0, 1e-9);
}

// Ids 6 and 7 need a solved circuit, as they read the voltage across the source and its branch
// current from the solution. The others return what the instance was given.
TEST(Asrc, asks_give_the_voltage_across_the_branch_current_and_the_tree) {
    ProductBench p(asrc_voltage_id, {"out", "0"}, 1e3);
    ASSERT_EQ(p.bench.setup(), 0);
    ASSERT_EQ(p.bench.operating_point(), 0);
    const DeviceTable& table = *device_array[p.source->model->type];
    ParamValue value{};
    ASSERT_EQ(table.ask_instance(p.bench.circuit, p.source, 6, &value, nullptr), 0);
    EXPECT_NEAR(value.real, 6.0, 1e-9);
    ASSERT_EQ(table.ask_instance(p.bench.circuit, p.source, 7, &value, nullptr), 0);
    EXPECT_NEAR(value.real, -6e-3, 1e-12);
    ASSERT_EQ(table.ask_instance(p.bench.circuit, p.source, 1, &value, nullptr), 0);
    // Compares addresses: the ask hands back the caller's tree itself, not a copy.
    EXPECT_EQ(value.tree, &p.tree);
    ASSERT_EQ(table.ask_instance(p.bench.circuit, p.source, 2, &value, nullptr), 0);
    // The form that was not given reads as null. `value` still held the other tree from the ask
    // before, so the null has to come from this ask.
    EXPECT_EQ(value.tree, nullptr);
    ASSERT_EQ(table.ask_instance(p.bench.circuit, p.source, 3, &value, nullptr), 0);
    EXPECT_EQ(value.integer, p.bench.unknown("out"));
    EXPECT_EQ(table.ask_instance(p.bench.circuit, p.source, 5, &value, nullptr), err_bad_param);
}

// i(v1) senses the branch of a voltage source: out = -gain i(v1) R.
TEST(Asrc, a_branch_current_variable_senses_the_named_source) {
    gain = 4.0;
    DeviceBench bench;
    bench.set(bench.add("Vsource", "v1", {"e", "0"}, "V"), "dc", 1.0);
    bench.set(bench.add("Resistor", "re", {"e", "0"}, "R"), "resistance", 2.0);
    bench.set(bench.add("Resistor", "ro", {"out", "0"}, "R"), "resistance", 3.0);
    InstanceHeader* source = bench.add("ASRC", "b1", {"out", "0"}, "B");
    // The variable names the source, not its branch unknown; setup finds the branch from the name.
    ExprTree tree = tree_of(scaled, {expr_var_branch}, {named_variable(bench.front_end.uid("v1"))});
    ASSERT_EQ(tree_set(bench.circuit, source, asrc_current_id, &tree), 0);
    ASSERT_EQ(bench.setup(), 0);
    ASSERT_EQ(bench.operating_point(), 0);
    const double sensed = bench.solution(bench.unknown("v1#branch"));
    // 1 V across 2 ohm draws 0.5 A, negative in the branch because it leaves at the positive
    // terminal. Then f = 4 * -0.5 = -2 A from out to ground, which feeds 2 A into 3 ohm and puts
    // out at 6 V.
    EXPECT_NEAR(sensed, -0.5, 1e-12);
    EXPECT_NEAR(bench.solution(bench.unknown("out")), -gain * sensed * 3.0, 1e-9);
}

// A constant voltage form is an ordinary voltage source, not a singular branch row.
TEST(Asrc, a_constant_voltage_form_sets_its_value) {
    gain = 2.5;
    DeviceBench bench;
    bench.set(bench.add("Resistor", "r1", {"out", "0"}, "R"), "resistance", 10.0);
    InstanceHeader* source = bench.add("ASRC", "b1", {"out", "0"}, "B");
    // Without variables the branch row keeps only its terminal entries, and the whole value goes
    // to the right side.
    ExprTree tree = tree_of(constant, {}, {});
    ASSERT_EQ(tree_set(bench.circuit, source, asrc_voltage_id, &tree), 0);
    ASSERT_EQ(bench.setup(), 0);
    ASSERT_EQ(bench.operating_point(), 0);
    EXPECT_NEAR(bench.solution(bench.unknown("out")), 2.5, 1e-12);
}

TEST(Asrc, setup_refuses_what_the_source_cannot_sense) {
    struct Case {
        const char* name;
        int kind;
        bool tree;
        int code;
        int reports;
    };
    // `kind` has no effect in the first row, where no tree is set. Only the unknown name is
    // reported as well as returned; the other two refusals give just their code.
    const Case cases[] = {
        {"no expression", 0, false, err_param_value, 0},
        {"unknown controlling source", expr_var_branch, true, err_bad_param, 1},
        {"simulator signal", expr_var_signal, true, err_bad_param, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceBench bench;
        bench.set(bench.add("Resistor", "r1", {"out", "0"}, "R"), "resistance", 1.0);
        InstanceHeader* source = bench.add("ASRC", "b1", {"out", "0"}, "B");
        ParamValue var = named_variable(bench.front_end.uid("nosuch"));
        ExprTree tree = tree_of(scaled, {c.kind}, {var});
        if (c.tree) {
            // Setting the tree succeeds even with a name that matches nothing, because variables
            // are resolved in setup.
            ASSERT_EQ(tree_set(bench.circuit, source, asrc_current_id, &tree), 0);
        }
        EXPECT_EQ(bench.setup(), c.code);
        // Fatal, so that the first report is read only when there is one.
        ASSERT_EQ(static_cast<int>(bench.front_end.reports.size()), c.reports);
        if (c.reports) {
            EXPECT_EQ(bench.front_end.reports[0].severity, severity_fatal);
            // The front end puts the instance name in for the "%s".
            EXPECT_EQ(bench.front_end.reports[0].message, "%s: unknown controlling source nosuch");
        }
    }
}

// Two separate refusals: a valid id with a value that is not a tree, and a tree with an id that
// can be asked but not set.
TEST(Asrc, parameters_other_than_an_expression_are_refused) {
    DeviceBench bench;
    InstanceHeader* source = bench.add("ASRC", "b1", {"out", "0"}, "B");
    ParamValue text{};
    text.type = param_string;
    text.string = const_cast<char*>("2*v(1)");
    EXPECT_EQ(
        sim_interface.instance_set_param(bench.circuit, source, asrc_voltage_id, &text, nullptr),
        err_param_value);
    ExprTree tree = tree_of(constant, {}, {});
    EXPECT_EQ(tree_set(bench.circuit, source, 6, &tree), err_bad_param);
}

// An iterate the expression cannot be evaluated at is one that went astray: the load fails as a
// Newton iteration that does not converge, for stepping to retry, naming the source.
TEST(Asrc, a_failing_evaluation_fails_the_load_as_an_iteration_to_retry) {
    ProductBench p(asrc_voltage_id, {"out", "0"}, 1.0);
    // The instance holds the tree by address, so changing the evaluation after the tree was set
    // still reaches the load.
    p.tree.eval = out_of_range;
    ASSERT_EQ(p.bench.setup(), 0);
    const int result = p.bench.load(p.iterate(), mode_dcop | init_float);
    EXPECT_NE(result, err_none);
    EXPECT_TRUE(newton_failure_retryable(result));
    EXPECT_EQ(error_text, "b1: the expression cannot be evaluated on the way to a solution");
    EXPECT_EQ(p.bench.circuit->trouble_instance, p.source);
}

// The load stores f = -1.05, and the convergence test evaluates f again at `rhs_old` and compares.
// A disagreement shows in `noncon` and `trouble_instance`, while the return code stays 0.
TEST(Asrc, convergence_test_compares_the_value_with_the_last_load) {
    ProductBench p(asrc_voltage_id, {"out", "0"}, 1.0);
    ASSERT_EQ(p.bench.setup(), 0);
    CircuitRecord* circuit = p.bench.circuit;
    const DeviceTable& table = *device_array[p.source->model->type];
    ModelHeader* models = circuit->models[static_cast<size_t>(p.source->model->type)];
    ASSERT_EQ(p.bench.load(p.iterate(), mode_dcop | init_float), 0);
    EXPECT_EQ(table.convergence_test(models, circuit), 0);
    EXPECT_EQ(circuit->noncon, 0);
    // Moving a from 1.5 to 1.6 takes the product from -1.05 to -1.12, far outside the tolerance.
    circuit->rhs_old[static_cast<size_t>(p.bench.unknown("a"))] = 1.6;
    EXPECT_EQ(table.convergence_test(models, circuit), 0);
    EXPECT_EQ(circuit->noncon, 1);
    EXPECT_EQ(circuit->trouble_instance, p.source);
}

// v(out) = v(a) v(b) with a sine on a: the product at every time point.
TEST(Asrc, transient_follows_the_product_of_its_inputs) {
    AnalysisCircuit c;
    InstanceHeader* va = c.add("Vsource", "va", {"a", "0"});
    c.set(va, "dc", 0.0);
    // Offset 0.5, amplitude 1 and 1 kHz: a swings between -0.5 and 1.5, so the product changes
    // sign. The 2 ms run covers two periods.
    c.set(va, "sin", std::vector<double>{0.5, 1.0, 1e3});
    c.set(c.add("Vsource", "vb", {"b", "0"}), "dc", 2.0);
    c.set(c.add("Resistor", "r1", {"out", "0"}), "resistance", 1e3);
    InstanceHeader* source = c.add("ASRC", "b1", {"out", "0"});
    ExprTree tree = tree_of(product, {expr_var_node, expr_var_node},
                            {node_variable(c.node("a")), node_variable(c.node("b"))});
    ASSERT_EQ(tree_set(c.circuit, source, asrc_voltage_id, &tree), 0);
    JobHeader* job = c.job("TRAN", "Transient Analysis");
    ASSERT_EQ(c.set(job, "tstep", 2e-5), 0);
    ASSERT_EQ(c.set(job, "tstop", 2e-3), 0);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("Transient Analysis");
    const std::vector<double> a = plot.column("a");
    const std::vector<double> out = plot.column("out");
    // Without a lower bound on the points, an empty plot would pass the loop below.
    ASSERT_GT(out.size(), 50u);
    // Each point is held against the recorded a, not against an ideal sine, so the choice of time
    // steps does not enter the comparison.
    for (size_t i = 0; i < out.size(); i++)
        ASSERT_NEAR(out[i], 2.0 * a[i], 1e-9) << "point " << i;
}

// The AC gain is the derivative at the operating point: d(v(a)^2)/dv(a) = 2 v(a).
TEST(Asrc, ac_gain_is_the_derivative_at_the_operating_point) {
    AnalysisCircuit c;
    InstanceHeader* va = c.add("Vsource", "va", {"a", "0"});
    // At 1.5 V the value is 2.25 and the derivative 3, so an AC stamp that took the value for the
    // slope would not pass.
    c.set(va, "dc", 1.5);
    c.set(va, "ac", std::vector<double>{1.0});
    c.set(c.add("Resistor", "r1", {"out", "0"}), "resistance", 1e3);
    InstanceHeader* source = c.add("ASRC", "b1", {"out", "0"});
    ExprTree tree = tree_of(square, {expr_var_node}, {node_variable(c.node("a"))});
    ASSERT_EQ(tree_set(c.circuit, source, asrc_voltage_id, &tree), 0);
    JobHeader* job = c.job("AC", "AC Analysis");
    // One point with start equal to stop gives a single frequency, hence a single row in the plot.
    ASSERT_EQ(c.set(job, "lin", 1), 0);
    ASSERT_EQ(c.set(job, "numsteps", 1), 0);
    ASSERT_EQ(c.set(job, "start", 1e3), 0);
    ASSERT_EQ(c.set(job, "stop", 1e3), 0);
    ASSERT_EQ(c.run(), 0);
    const std::vector<ComplexValue> out = complex_column(c.plot("AC Analysis"), "out");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].real, 3.0, 1e-9);
    // The circuit has no reactive element, so the response stays in phase with the input.
    EXPECT_NEAR(out[0].imag, 0.0, 1e-12);
}

} // namespace
