// Parse trees of source expressions: values, variables, symbolic derivatives against finite
// differences, the simplifier, and the messages of bad expressions.
#include "simulator/input/expression_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/input/name_tables.h"

namespace {

// Gives each test its own circuit and name tables, so node names cannot leak from one test into
// another; successive reads within a test share them.
class ExpressionTreeTest : public ::testing::Test {
protected:
    ExpressionTreeTest() {
        circuit_create(&circuit);
        tables = name_tables_create(16);
        circuit->name_tables = tables;
    }
    ~ExpressionTreeTest() override {
        // The circuit points at the tables, so it goes first, while they still exist.
        circuit_destroy(circuit);
        name_tables_free(tables);
    }

    // Reads `text`; the rest of the text behind the expression goes to `rest`.
    ExprTree* read(const std::string& text, std::string* rest = nullptr) {
        // Kept in the fixture so that the characters outlive this call; the next read replaces
        // them.
        source_ = text;
        const char* position = source_.c_str();
        ExprTree* tree = expr_tree_read(circuit, tables, &position);
        if (rest) *rest = position;
        return tree;
    }

    // The messages of reading `text` (stderr), and whether a tree came back.
    std::string read_messages(const std::string& text, bool* made) {
        testing::internal::CaptureStderr();
        ExprTree* tree = read(text);
        *made = tree != nullptr;
        return testing::internal::GetCapturedStderr();
    }

    // The index of the node variable of `name`, or -1.
    static int node_variable(const ExprTree* tree, const char* name) {
        // The kind is checked first because an entry holds a node only for expr_var_node; branch
        // and signal entries are read through their string.
        for (int i = 0; i < tree->var_count; i++)
            if (tree->var_kinds[i] == expr_var_node &&
                std::strcmp(tree->vars[i].node->name, name) == 0)
                return i;
        return -1;
    }

    CircuitRecord* circuit = nullptr;
    NameTables* tables = nullptr;

private:
    std::string source_;
};

// The variables follow the tree's own order, not always the written one: for "v(1,2)", {1, 7}
// means v(2)=1 and v(1)=7, which gives 6. The derivative test does not read value and leaves it at
// 0.
struct ValueCase {
    const char* text;
    std::vector<double> variables;
    double value;
};

TEST_F(ExpressionTreeTest, values_precedence_functions_and_constants) {
    // Powers group from the right, so 2^3^2 is 2^9 = 512, and a leading minus binds before the
    // power, so -2^2 is 4. Arguments outside the usual domain still give a result: sqrt(-4) is 2,
    // and ln(-1) and acosh(0.5) are 0. The step u is one half at 0, so the row with abs, sgn, u
    // and uramp adds up to 3 - 1 + 0.5 + 0 = 2.5.
    const ValueCase cases[] = {
        {"1-2-3", {}, -4},
        {"2^3^2", {}, 512},
        {"-2^2", {}, 4},
        {"2*3+4", {}, 10},
        {"2+3*4", {}, 14},
        {"(2+3)*4", {}, 20},
        {"8/2/2", {}, 2},
        {"(-8)^(1/3)", {}, 2},
        {"(-2)^3", {}, -8},
        {"2k", {}, 2000},
        {"1.5e3", {}, 1500},
        {"pi", {}, 3.141592653589793},
        {"e", {}, 2.718281828459045},
        {"sin(7)", {}, std::sin(7 - 6.283185307179586)},
        {"tan(4)", {}, std::tan(4 - 3.141592653589793)},
        {"sqrt(-4)", {}, 2},
        {"ln(-1)", {}, 0},
        {"log(1000)", {}, 3},
        {"acosh(0.5)", {}, 0},
        {"acosh(2)", {}, std::acosh(2)},
        {"asinh(1)", {}, std::asinh(1)},
        {"atanh(0.5)", {}, std::atanh(0.5)},
        {"abs(-3)+sgn(-2)+u(0)+uramp(-1)", {}, 2.5},
        {"2*v(1)+3", {5}, 13},
        {"v(a)*v(a)-v(b)", {3, 4}, 5},
        {"v(1,2)", {1, 7}, 6},
        {"x(m)+vx(m)", {2, 3}, 5},
        {"i(vsense)*2", {0.25}, 0.5},
        {"time*2", {1.5}, 3},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        ExprTree* tree = read(c.text);
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->var_count, static_cast<int>(c.variables.size()));
        std::vector<double> derivatives(c.variables.size());
        double value = 0.0;
        ASSERT_EQ(tree->eval(tree, 0.0, &value, c.variables.data(), derivatives.data()), 0);
        // Relative above 1 and absolute below: 2000 may be off by 2e-9, and an expected 0 still
        // gets 1e-12.
        EXPECT_NEAR(value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value)));
    }
}

TEST_F(ExpressionTreeTest, symbolic_derivatives_match_finite_differences) {
    const ValueCase cases[] = {
        {"3*v(a)^2 - 2*v(a)*v(b) + 7", {1.3, -0.7}, 0},
        {"v(a)/v(b)", {1.3, 2.1}, 0},
        {"v(a)^v(b)", {1.7, 0.6}, 0},
        {"exp(-v(a)*v(b))", {0.3, 0.8}, 0},
        {"sin(v(a))*cos(v(b))+tan(v(a)-v(b))", {0.4, 0.9}, 0},
        {"sinh(v(a))+cosh(v(b))+tanh(v(a)*v(b))", {0.4, 0.9}, 0},
        {"ln(v(a))+log(v(b))+sqrt(v(a)*v(b))", {1.4, 2.9}, 0},
        {"asin(v(a))+acos(v(b))+atan(v(a)/v(b))", {0.3, -0.2}, 0},
        {"asinh(v(a))+acosh(v(b))+atanh(v(a)/2)", {0.3, 1.7}, 0},
        {"abs(v(a)-v(b))+uramp(v(a))", {0.5, 1.25}, 0},
        {"-(v(a)^3)/(1+v(b)^2)", {1.1, 0.4}, 0},
        {"2^v(a)", {0.7}, 0},
        {"i(v1)*v(a)", {0.01, 2.5}, 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        ExprTree* tree = read(c.text);
        ASSERT_NE(tree, nullptr);
        const int n = tree->var_count;
        ASSERT_EQ(n, static_cast<int>(c.variables.size()));
        std::vector<double> at = c.variables;
        // The shifted evaluations write their derivatives to `ignored`, so those at the point
        // itself survive for the comparison.
        std::vector<double> derivatives(n), ignored(n);
        double value = 0.0;
        ASSERT_EQ(tree->eval(tree, 0.0, &value, at.data(), derivatives.data()), 0);
        for (int i = 0; i < n; i++) {
            // The step scales with large values but never drops below 1e-6, so a variable near 0
            // still moves.
            const double h = 1e-6 * std::max(1.0, std::fabs(at[i]));
            std::vector<double> up = at, down = at;
            up[i] += h;
            down[i] -= h;
            double high = 0.0, low = 0.0;
            ASSERT_EQ(tree->eval(tree, 0.0, &high, up.data(), ignored.data()), 0);
            ASSERT_EQ(tree->eval(tree, 0.0, &low, down.data(), ignored.data()), 0);
            const double numeric = (high - low) / (2 * h);
            EXPECT_NEAR(derivatives[i], numeric, 1e-6 * std::max(1.0, std::fabs(numeric)))
                << "variable " << i;
        }
    }
}

TEST_F(ExpressionTreeTest, simplified_derivative_trees) {
    // The product and sum rules alone would leave 0*v(1) + 2*1 + 0, which has to fold to the
    // constant 2.
    ExprTree* linear = read("2*v(1)+3");
    ASSERT_NE(linear, nullptr);
    ASSERT_EQ(linear->var_count, 1);
    EXPECT_EQ(linear->derivs[0]->kind, expr_constant);
    EXPECT_EQ(linear->derivs[0]->constant, 2);

    ExprTree* sine = read("sin(v(1))");
    ASSERT_NE(sine, nullptr);
    EXPECT_EQ(sine->derivs[0]->kind, expr_function);
    EXPECT_EQ(sine->derivs[0]->name, "cos");
    // This compares pointers: the derivative shares the argument node with the main tree, so
    // changing that node in place would alter both.
    EXPECT_EQ(sine->derivs[0]->left, sine->root->left);

    ExprTree* power = read("v(a)^v(b)");
    ASSERT_NE(power, nullptr);
    // d/dv(b): exp(v(b) ln v(a)) * ln v(a)
    const ExprNode* by_b = power->derivs[node_variable(power, "b")];
    ASSERT_EQ(by_b->kind, expr_times);
    EXPECT_EQ(by_b->left->name, "exp");
    EXPECT_EQ(by_b->right->name, "ln");
}

TEST_F(ExpressionTreeTest, variables_in_order_of_appearance_and_reused) {
    // The second node of a pair takes the first slot, so code that fills the value array must go
    // by the tree's variable list, not by the text.
    ExprTree* difference = read("v(1,2)");
    ASSERT_NE(difference, nullptr);
    ASSERT_EQ(difference->var_count, 2);
    EXPECT_EQ(node_variable(difference, "2"), 0);
    EXPECT_EQ(node_variable(difference, "1"), 1);

    // Six operands make four variables, because the second v(n1) and the second time reuse the
    // slots of the first.
    ExprTree* mixed = read("v(n1)*i(vin)+v(n1)+vpz(m)+time+time");
    ASSERT_NE(mixed, nullptr);
    ASSERT_EQ(mixed->var_count, 4);
    EXPECT_EQ(mixed->var_kinds,
              (std::vector<int>{expr_var_node, expr_var_branch, expr_var_node, expr_var_signal}));
    EXPECT_STREQ(mixed->vars[2].node->name, "mdiv$$pz");
    EXPECT_STREQ(mixed->vars[1].string, "vin");
    EXPECT_STREQ(mixed->vars[3].string, "time");
    // Numbers name nodes by their integer part.
    ExprTree* numbered = read("y(3.7)");
    ASSERT_NE(numbered, nullptr);
    EXPECT_STREQ(numbered->vars[0].node->name, "3$$y");
}

TEST_F(ExpressionTreeTest, the_expression_ends_where_its_grammar_ends) {
    std::string rest;
    // The number already counts as 2000, yet reading stops at its suffix letter, so the product
    // does not become part of the tree.
    ExprTree* tree = read("2k*v(1)", &rest);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->var_count, 0);
    EXPECT_EQ(tree->root->constant, 2000);
    EXPECT_EQ(rest, "k*v(1)");

    // The blank after the expression is consumed, so the rest starts directly at the next word.
    tree = read("v(1)+1 ic=3", &rest);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(rest, "ic=3");
}

TEST_F(ExpressionTreeTest, each_expression_starts_with_a_fresh_lexer) {
    // The last token of one expression must not turn the leading "-" or "(" of the next into
    // an operator or an end.
    ASSERT_NE(read("2*v(1)"), nullptr);
    ExprTree* negated = read("-v(1)");
    ASSERT_NE(negated, nullptr);
    double value = 0.0, derivative = 0.0;
    // A single double can serve as the whole value array because both trees have just one
    // variable.
    const double x = 4.0;
    ASSERT_EQ(negated->eval(negated, 0.0, &value, &x, &derivative), 0);
    EXPECT_EQ(value, -4.0);
    EXPECT_EQ(derivative, -1.0);

    ASSERT_NE(read("3"), nullptr);
    ExprTree* grouped = read("(1+2)*v(1)");
    ASSERT_NE(grouped, nullptr);
    ASSERT_EQ(grouped->eval(grouped, 0.0, &value, &x, &derivative), 0);
    EXPECT_EQ(value, 12.0);
}

TEST_F(ExpressionTreeTest, out_of_range_results_stop_the_evaluation_with_11) {
    ExprTree* quotient = read("v(1)/0");
    ASSERT_NE(quotient, nullptr);
    double value = 0.0, derivative = 0.0;
    const double x = 2.0;
    // The second argument keeps a zero divisor away from 0 and is given per evaluation, so the
    // same tree yields 2/1e-12 here and fails below with 0.
    ASSERT_EQ(quotient->eval(quotient, 1e-12, &value, &x, &derivative), 0);
    EXPECT_DOUBLE_EQ(value, 2.0 / 1e-12);
    testing::internal::CaptureStderr();
    EXPECT_EQ(quotient->eval(quotient, 0.0, &value, &x, &derivative), 11);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: 2, 0 out of range for /\n");

    ExprTree* exponential = read("exp(v(1))");
    ASSERT_NE(exponential, nullptr);
    const double huge = 1e6;
    testing::internal::CaptureStderr();
    EXPECT_EQ(exponential->eval(exponential, 0.0, &value, &huge, &derivative), 11);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: 1e+06 out of range for exp\n");
}

TEST_F(ExpressionTreeTest, bad_expressions_give_no_tree_and_their_message) {
    struct BadCase {
        std::string text;
        const char* message;
    };
    // A bare unknown word gives no tree and no message, so a caller has to test the returned
    // pointer instead of waiting for text on stderr. The last row nests 300 parentheses, which
    // must end in a message, not a crash.
    const BadCase cases[] = {
        {"abc", ""},
        {"2*abc", ""},
        {"", "Syntax error.\n"},
        {"(1+2", "Syntax error.\n"},
        {"1+", "Syntax error.\n"},
        {"foo(v(1))", "Error: no such function 'foo'\n"},
        {"v(1+2)", "Error: badly formed node voltage\n"},
        {"i(1,2)", "Error: badly formed branch current\n"},
        {"x(v(1))", "Error: badly formed node displacement\n"},
        {"vz(2*a)", "Error: badly formed node velocity\n"},
        {"sin(1,2)", "Internal error: bad node type 10\n"},
        {std::string(300, '(') + "1" + std::string(300, ')'), "Error: stack overflow\n"},
    };
    for (const BadCase& c : cases) {
        // The longest row has 601 characters, so the trace is cut to 40.
        SCOPED_TRACE(c.text.substr(0, 40));
        bool made = true;
        EXPECT_EQ(read_messages(c.text, &made), c.message);
        EXPECT_FALSE(made);
    }
}

TEST_F(ExpressionTreeTest, a_long_chain_is_refused_before_it_can_exhaust_the_call_stack) {
    // Sums group from the left, so "v(1)+1+1" is ((v(1)+1)+1) and each term adds a level to the
    // tree. A recursive walk needs call stack for every level.
    std::string chain = "v(1)";
    for (int i = 0; i < 5000; i++)
        chain += "+1";
    bool made = true;
    EXPECT_EQ(read_messages(chain, &made), "Error: expression nested too deeply\n");
    EXPECT_FALSE(made);

    // A sum with 500 additions must still pass, so the limit lies between the two lengths. The
    // terms are all one variable, so at v(1)=1 the value and the derivative both come to 501.
    std::string fine = "v(1)";
    for (int i = 0; i < 500; i++)
        fine += "+v(1)";
    ExprTree* tree = read(fine);
    ASSERT_NE(tree, nullptr);
    double value = 0.0, derivative = 0.0;
    const double x = 1.0;
    ASSERT_EQ(tree->eval(tree, 0.0, &value, &x, &derivative), 0);
    EXPECT_EQ(value, 501.0);
    EXPECT_EQ(derivative, 501.0);
}

} // namespace
