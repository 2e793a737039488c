// The expression language: how texts parse (precedence, associativity, the lexer's token rules),
// what they evaluate to (operators on real, complex and unequal-length vectors, indexing, scale
// ranges, the vector functions, interpolation and derivatives) and the messages of failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "language_fixture.h"
#include "simulator/output/interpolation.h"

namespace {

using Complex = std::complex<double>;
// The expected phases and the vector named pi that the value table adds both take this constant,
// so inputs such as sin(pi / 2) and their expected results rest on the same number.
constexpr double pi = 3.141592653589793;

// Every test starts with a fresh plot whose vectors differ on purpose in length, in type, and in
// being real or complex. The tests share these numbers, so a changed element here alters expected
// values in several tables below.
class ExpressionTest : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        plot = add_plot("Transient Analysis");
        std::vector<double> t, x;
        // Element i of x is i itself, and its time is i milliseconds. A selected value therefore
        // shows which index was taken: x[3] must give 3, and x[[2m]] must give 2.
        for (int i = 0; i < 10; i++) {
            t.push_back(i * 1e-3);
            x.push_back(i);
        }
        add_real(plot, "time", t, vtype_time);
        add_real(plot, "x", x);
        // a has three elements and b five, so that each expression joining them also exercises the
        // stretching of the shorter operand.
        add_real(plot, "a", {1, 2, 3});
        add_real(plot, "b", {4, 5, 6, 7, 8});
        add_complex(plot, "c", {{1, 2}, {3, 4}});
        add_real(plot, "out", {0.5, 1.5}, vtype_voltage);
        add_real(plot, "v1#branch", {-1e-3}, vtype_current);
    }

    // The tree of the text in the evaluator-free form "(left)op(right)".
    static std::string tree_text(const std::string& text) {
        // The second argument decides whether roots keep their source text as a name. The printed
        // form doesn't need it, so false is enough here; the tests that look at names pass true.
        ParseTree tree = parse_expression_text(text, false);
        if (!tree) return "<none>";
        std::string result;
        // One text can hold several expressions, and their roots are chained through next. They
        // are joined with " | " including blanks, which keeps the separator distinct from the or
        // operator, printed as (a)|(b).
        for (ParseNode* node = tree.get(); node; node = node->next.get()) {
            // The printer writes only to a FILE, so each root gets a temporary file of its own.
            // Reading it back then yields that root alone, and closing it removes it.
            std::FILE* file = std::tmpfile();
            parse_tree_print(node, file);
            if (!result.empty()) result += " | ";
            result += contents(file);
            std::fclose(file);
        }
        return result;
    }

    PlotRecord* plot = nullptr;
};

// Three rules here are easy to get wrong. Unary minus binds tighter than ^, so -2 ^ 2 is (-2)^2.
// The comma binds tighter than =, so a = b, c compares a with the pair. Only ^ and the comma group
// from the right. An index prints as the operator [ or [[ without its closing bracket, and 1m
// prints as 0 because the printer shows no fraction.
TEST_F(ExpressionTest, OperatorsBindAndAssociateAsTheTableSays) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 + 2 * 3", "(1)+((2)*(3))"},    {"2 ^ 3 ^ 2", "(2)^((3)^(2))"},
        {"-2 ^ 2", "(-(2))^(2)"},          {"a - b - c", "((a)-(b))-(c)"},
        {"a / b * c", "((a)/(b))*(c)"},    {"a = ~b", "(a)=(~(b))"},
        {"~ a = b", "(~(a))=(b)"},         {"a = b, c", "(a)=((b),(c))"},
        {"a, b, c", "(a),((b),(c))"},      {"a | b & c = d", "(a)|((b)&((c)=(d)))"},
        {"a < b < c", "((a)<(b))<(c)"},    {"a + b[2]", "(a)+((b)[(2))"},
        {"a[1][2]", "((a)[(1))[(2)"},      {"a[1][[2]]", "(a)[((1)[[(2))"},
        {"x[[1m, 2m]]", "(x)[[((0),(0))"},
    };
    // The source text is streamed into the failure message, since the printed trees alone wouldn't
    // tell which row of the table failed.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tree_text(text), expected) << text;
}

// Word operators count only as whole words: gt compares, while gtx stays a name. A v() with a
// comma turns into a difference, and since the comma groups from the right, v(a,b,c) becomes v(a)
// - (v(b) - v(c)). The number 1.5 prints as 1, so fractions must be tested by value, not by tree
// text.
TEST_F(ExpressionTest, LexerFormsOfOperatorsAndNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"a <> b", "(a)<>(b)"},
        {"a >< b", "(a)<>(b)"},
        {"a < > b", "(a)<>(b)"},
        {"a ne b", "(a)<>(b)"},
        {"a gt b", "(a)>(b)"},
        {"a ge b", "(a)>=(b)"},
        {"a le b", "(a)<=(b)"},
        {"a eq b", "(a)=(b)"},
        {"a and b or not c", "((a)&(b))|(~(c))"},
        {"gtx", "gtx"},
        {"1:2", "1:2"},
        {"@r1[resistance]", "@r1[resistance]"},
        {"\"odd name\"", "odd name"},
        {"v(a,b)", "(v (a))-(v (b))"},
        {"V(a,b)", "(v (a))-(v (b))"},
        {"v(a,b,c)", "(v (a))-((v (b))-(v (c)))"},
        {"mag(a)", "mag (a)"},
        {"1.5", "1"},
        {"3e10", "3E+10"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tree_text(text), expected) << text;
}

// A new expression begins where the next token can't continue the current one, so 1 2 + 3 splits
// into 1 and 2 + 3. A name before a parenthesis is the exception, even with a blank between them:
// xy (b) gives no tree at all, whereas 2(3) gives two.
TEST_F(ExpressionTest, ExpressionsFollowEachOtherWithoutSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"a b", "a | b"},
        {"2(3)", "2 | 3"},
        {"(a)(b)", "a | b"},
        {"xy (b)", "<none>"},
        {"mag(a) mag(b)", "mag (a) | mag (b)"},
        {"a \"b\"", "a | b"},
        {"1 2 + 3", "1 | (2)+(3)"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tree_text(text), expected) << text;
}

TEST_F(ExpressionTest, RootsAreNamedWithTheirSourceText) {
    ParseTree trees = parse_expression_text("a  b + 1", true);
    // Both roots must exist before their names are read, because a null next would be dereferenced
    // below.
    ASSERT_TRUE(trees && trees->next);
    // A root's name runs up to the start of the following expression, so the two blanks after a
    // belong to it.
    EXPECT_EQ(*trees->name, "a  ");
    EXPECT_EQ(*trees->next->name, "b + 1");
    // Inner nodes carry no name of their own; the source text hangs on the root.
    EXPECT_FALSE(trees->next->left->name);
    EXPECT_EQ(ft_evaluate(trees->next.get())->name, "b + 1");
    set_string("debug", "eval");
    // With debug set to eval, the same tree gives a result named after its operands and operator
    // instead of its source text. The setting therefore takes effect at evaluation, not at
    // parsing.
    EXPECT_EQ(ft_evaluate(trees->next.get())->name, "(b)+(1)");
}

TEST_F(ExpressionTest, ValuesOfOperatorsAndFunctions) {
    // Expected values are complex throughout so that one table serves both kinds of result; an
    // imaginary part left out is zero.
    struct Case {
        const char* text;
        std::vector<Complex> values;
        // Tells whether the result must be stored as real. The values can't show this: sqrt(4 , 0)
        // is 2, yet it has to stay complex because its argument was.
        bool real;
    };
    // Some rows need working out. In -7.5 % 2 both sides are cut to whole magnitudes, 7 % 2 = 1.
    // In a , b the short a repeats its 3 as the real part. norm(c) divides by the largest
    // magnitude, |3+4i| = 5. In sqrt(x[2, 3] - 3) the elements are -1 and 0, and the one negative
    // makes the whole result complex. The complex root's branch depends on the quadrant: 3-4i
    // gives -2+i, but -3-4i gives 1-2i.
    const Case cases[] = {
        {"1 + 2 * 3", {7}, true},
        {"2 ^ 3 ^ 2", {512}, true},
        {"-2 ^ 2", {4}, true},
        {"10 - 4 - 3", {3}, true},
        {"5 % 3", {2}, true},
        {"-7.5 % 2", {1}, true},
        {"(-8) ^ 3", {-512}, true},
        {"1 / 4", {0.25}, true},
        {"1 , 2", {{1, 2}}, false},
        {"a , b", {{1, 4}, {2, 5}, {3, 6}, {3, 7}, {3, 8}}, false},
        {"c * c", {{-3, 4}, {-7, 24}}, false},
        {"c / c", {1, 1}, false},
        {"c + 1", {{2, 2}, {4, 4}}, false},
        {"c ^ 2", {{-3, 4}, {-7, 24}}, false},
        {"a + 1", {2, 3, 4}, true},
        {"a + b", {5, 7, 9, 10, 11}, true},
        {"3 > 2", {1}, true},
        {"2 ge 3", {0}, true},
        {"1 <> 2", {1}, true},
        {"1 = 1 & 0", {0}, true},
        {"0 | 1 & 0", {0}, true},
        {"~0", {1}, true},
        {"2 = ~0", {0}, true},
        {"1 = 1, 0", {1}, true},
        {"c = c", {1, 1}, true},
        {"(1,2) <> (1,3)", {0}, true},
        {"(1,2) = (1,3)", {0}, true},
        {"c > 0", {1, 1}, true},
        {"x[3]", {3}, true},
        {"x[2, 4]", {2, 3, 4}, true},
        {"x[4, 2]", {4, 3, 2}, true},
        {"x[n]", {3}, true},
        {"x[[n * 1m]]", {3}, true},
        {"mag(j(3))", {3}, true},
        {"abs(-2)", {2}, true},
        {"ph(j(1))", {pi / 2}, true},
        {"ph(a)", {0, 0, 0}, true},
        {"re(c)", {1, 3}, true},
        {"imag(c)", {2, 4}, true},
        {"imag(a)", {1, 2, 3}, true},
        {"j(c)", {{-2, 1}, {-4, 3}}, false},
        {"db(100)", {40}, true},
        {"db(j(10))", {20}, true},
        {"log(1000)", {3}, true},
        {"log(j(1))", {{0, pi / 2}}, false},
        {"ln(j(1))", {{0, pi / 2}}, false},
        {"ln(-1 , 0)", {{0, pi}}, false},
        {"exp(0)", {1}, true},
        {"exp(0 , pi)", {{-1, 0}}, false},
        {"sqrt(9)", {3}, true},
        {"sqrt(4 , 0) ", {2}, false},
        {"sqrt(x[2, 3] - 3)", {{0, 1}, {0, 0}}, false},
        {"sqrt(0 , 2)", {{1, 1}}, false},
        {"sqrt(0 , -2)", {{-1, 1}}, false},
        {"sqrt(-4 , 0)", {{0, 2}}, false},
        {"sqrt(3 , 4)", {{2, 1}}, false},
        {"sqrt(3 , -4)", {{-2, 1}}, false},
        {"sqrt(-3 , 4)", {{1, 2}}, false},
        {"sqrt(-3 , -4)", {{1, -2}}, false},
        {"sin(pi / 2)", {1}, true},
        {"cos(0)", {1}, true},
        {"tan(pi / 4)", {1}, true},
        {"atan(1)", {pi / 4}, true},
        {"norm(a)", {1.0 / 3, 2.0 / 3, 1}, true},
        {"norm(c)", {{0.2, 0.4}, {0.6, 0.8}}, false},
        {"pos(a - 2)", {0, 0, 1}, true},
        {"mean(a)", {2}, true},
        {"mean(c)", {{2, 3}}, false},
        {"length(b)", {5}, true},
        {"vector(3.9)", {0, 1, 2}, true},
        {"vector(0)", {0}, true},
        {"unitvec(-2)", {1, 1}, true},
        {"rnd(1)", {0}, true},
        {"-c", {{-1, -2}, {-3, -4}}, false},
        {"v(out)", {0.5, 1.5}, true},
        {"V(OUT)", {0.5, 1.5}, true},
        {"i(v1)", {-1e-3}, true},
        {"v(out, out)", {0, 0}, true},
    };
    // The table uses pi and n as ordinary vectors, so they must be in the plot before the loop
    // starts. With one element each they can also serve as an index, as in x[n].
    add_real(plot, "pi", {pi});
    add_real(plot, "n", {3});
    for (const Case& c : cases) {
        // The trace also covers failures raised inside expect_near_all, which knows nothing of the
        // text being evaluated.
        SCOPED_TRACE(c.text);
        VectorRecord* v = evaluate(c.text);
        // A null result ends the whole table, since the checks after it dereference v. The
        // collected messages are printed to show why the evaluation failed.
        ASSERT_TRUE(v) << errors();
        EXPECT_EQ(v->is_real(), c.real);
        expect_near_all(elements(v), c.values);
        // Holds even for v(out), which does no arithmetic and merely selects a stored vector: its
        // result must not carry the permanent flag.
        EXPECT_EQ(v->flags & vector_permanent, 0);
    }
    // None of these expressions may warn, so operands of unequal length, as in a + b, are combined
    // silently.
    EXPECT_EQ(errors(), "");
}

// The unit works in both directions: ph and atan convert their results to degrees, while sin and
// cos take their arguments in degrees.
TEST_F(ExpressionTest, AnglesInDegreesWhenUnitsSaySo) {
    set_string("units", "degrees");
    const std::pair<const char*, double> cases[] = {
        {"ph(j(1))", 90}, {"atan(1)", 45}, {"sin(90)", 1}, {"cos(180)", -1}};
    for (const auto& [text, expected] : cases) {
        VectorRecord* v = evaluate(text);
        ASSERT_TRUE(v) << text;
        EXPECT_NEAR(v->real_data[0], expected, 1e-12) << text;
    }
}

// Zero is a valid argument for log although negative numbers are refused. db treats zero
// differently and reports it as out of range, as the failure table shows.
TEST_F(ExpressionTest, LogarithmOfZeroIsMinusInfinity) {
    VectorRecord* v = evaluate("log(0)");
    ASSERT_TRUE(v);
    EXPECT_TRUE(std::isinf(v->real_data[0]) && v->real_data[0] < 0);
}

TEST_F(ExpressionTest, RandomNumbersStayBelowTheirLimit) {
    // unitvec(100) supplies a hundred ones, so this asks for a hundred draws, each with the limit
    // 10.
    VectorRecord* v = evaluate("rnd(10 * unitvec(100))");
    ASSERT_TRUE(v);
    for (double r : v->real_data) {
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 10);
        // The draws are whole numbers, which is also why rnd(1) in the value table can only be 0.
        EXPECT_EQ(r, std::floor(r));
    }
}

// The message depends on where the text breaks: a + lacks an operand and isn't understood, while
// an unbalanced parenthesis is a parsing error. a + ~b fails because ~ binds looser than + and
// can't stand as its right operand. A negative base needs a whole exponent, so (-8) ^ (1/3) is
// refused although (-8) ^ 3 works. x[[1]] finds nothing because the scale ends at 9 milliseconds.
TEST_F(ExpressionTest, FailuresReportAndYieldNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"a + ~b", "Syntax error: expression not understood.\n"},
        {"- - 1", "Syntax error: expression not understood.\n"},
        {"a +", "Syntax error: expression not understood.\n"},
        {"(a", "Syntax error: parsing expression.\n"},
        {"a)", "Syntax error: parsing expression.\n"},
        {"nosuch + 1", "Error: nosuch: no such vector.\n"},
        {"foo(a)", "Error: no such function as foo.\n"},
        {"foo(a, b)", "Error: no function as foo with that arity.\n"},
        {"log(-1)", "Error: argument out of range for log\n"},
        {"ln(-1)", "Error: argument out of range for ln\n"},
        {"db(-1)", "Error: argument out of range for db\n"},
        {"db(0)", "Error: argument out of range for db\n"},
        {"0 % 3", "Error: argument out of range for mod\n"},
        {"c % 2", "Error: argument out of range for mod\n"},
        {"(-8) ^ (1/3)", "Error: argument out of range for power\n"},
        {"1 / 0", "Error: argument out of range for divide\n"},
        {"c / 0", "Error: argument out of range for divide\n"},
        {"norm(0)", "Error: can't normalize a 0 vector\n"},
        {"x[a]", "Error: index a is not of length 1\n"},
        {"x[[a]]", "Error: strange range specification\n"},
        {"mean(a)[0]", "Error: no indexing on a scalar (mean(a))\n"},
        {"all + 1", "Warning: no operations on wildcards yet.\n"},
        {"all + all", "Warning: no operations on wildcards yet.\n\t(You couldn't do that one "
                      "anyway)\n"},
        {"x[[1]]", "Error: no such vector x[[1]]\n"},
        {"v(1 + 2)", "Error: bad v() syntax\n"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        // Messages pile up over the whole table, so the text so far is kept and only what this row
        // added is compared. An unexpected extra message fails the row too.
        const std::string before = errors();
        EXPECT_EQ(evaluate(text), nullptr);
        EXPECT_EQ(errors().substr(before.size()), message);
    }
}

// The parser's stack is bounded, and deep nesting must end in a message and a null tree. The two
// cases bracket the limit: 190 nested parentheses still parse, 200 don't.
TEST_F(ExpressionTest, TwoHundredOpeningParenthesesOverflowTheStack) {
    // The parentheses are never closed, but the overflow comes first, so no syntax error is
    // reported with it.
    EXPECT_EQ(parse_expression_text(std::string(200, '(') + "1", false), nullptr);
    EXPECT_EQ(errors(), "Error: stack overflow\n");
    const std::string nested = std::string(190, '(') + "1" + std::string(190, ')');
    ParseTree tree = parse_expression_text(nested, false);
    ASSERT_TRUE(tree);
    EXPECT_EQ(ft_evaluate(tree.get())->real_data[0], 1);
}

// An empty list is answered with a warning and a null tree, so callers must be ready for null even
// where no syntax was wrong.
TEST_F(ExpressionTest, NullWordListWarns) {
    EXPECT_EQ(parse_expression_list({}, true), nullptr);
    EXPECT_EQ(errors(), "Warning: NULL arithmetic expression\n");
}

TEST_F(ExpressionTest, ShorterOperandRepeatsItsLastElement) {
    VectorRecord* v = evaluate("a * b");
    ASSERT_TRUE(v);
    // The third element of a, 3, is reused against 7 and 8, which gives 21 and 24 after 4, 10 and
    // 18.
    EXPECT_EQ(reals(v), (std::vector<double>{4, 10, 18, 21, 24}));
    EXPECT_EQ(v->name, "a * b");
    // The result is a plain one-dimensional vector as long as the longer operand, not the shorter.
    EXPECT_EQ(v->numdims, 1);
    EXPECT_EQ(v->dims[0], 5);
}

// A conflict of scales doesn't stop the arithmetic. The values are still computed, but the result
// has no scale, since neither operand's could be preferred.
TEST_F(ExpressionTest, DifferentScalesWarnAndDropTheScale) {
    VectorRecord* a = find(plot, "a");
    VectorRecord* b = find(plot, "b");
    // Only a gets a scale of its own here, which is enough to make the two operands differ.
    a->scale = find(plot, "x");
    VectorRecord* v = evaluate("a + b");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->scale, nullptr);
    EXPECT_EQ(errors(), "Warning: scales of a and b are different.\n");
    // Once both operands point to the same scale vector, the result takes it over.
    b->scale = a->scale;
    collect();
    v = evaluate("a - b");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->scale, a->scale);
}

// Operands with several dimensions may differ in the first one only. 2x3 with 4x3 works because
// both have rows of 3, while 2x3 with 2x4 is refused. A scalar fits any shape and leaves the other
// operand's dimensions as they were.
TEST_F(ExpressionTest, ShapesCombineWhenTheirInnerDimensionsAgree) {
    auto shaped = [&](const std::string& name, int rows, int columns) {
        std::vector<double> values(static_cast<size_t>(rows * columns));
        for (size_t i = 0; i < values.size(); i++)
            values[i] = static_cast<double>(i);
        VectorRecord* v = add_real(plot, name, values);
        // The vector starts out flat, so the shape is set afterwards. rows times columns must
        // equal the number of values, which the sizing above ensures.
        v->numdims = 2;
        v->dims = {rows, columns};
    };
    shaped("m23", 2, 3);
    shaped("m43", 4, 3);
    shaped("m24", 2, 4);
    VectorRecord* v = evaluate("m23 + m43");
    ASSERT_TRUE(v);
    // The six elements of m23 are stretched to the twelve of m43.
    EXPECT_EQ(v->length, 12);
    EXPECT_EQ(v->numdims, 2);
    EXPECT_EQ(v->dims[0] * v->dims[1], 12);
    v = evaluate("m23 + 1");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->numdims, 2);
    EXPECT_EQ(v->dims[0], 2);
    EXPECT_EQ(v->dims[1], 3);
    // The message is only called a warning, but the evaluation still yields nothing.
    EXPECT_EQ(evaluate("m23 + m24"), nullptr);
    EXPECT_EQ(errors(), "Warning: operands m23 and m24 have incompatible shapes.\n");
}

// A single index is treated as a range whose two limits are equal, so one bad index produces two
// warnings, the upper limit first. The index moves to the nearest valid element: -1 becomes 0, and
// 12 becomes 9.
TEST_F(ExpressionTest, IndexLimitsAreClampedWithWarnings) {
    VectorRecord* v = evaluate("x[-1]");
    ASSERT_TRUE(v);
    EXPECT_EQ(reals(v), std::vector<double>{0});
    EXPECT_EQ(errors(),
              "Warning: upper limit -1 should be 0\nWarning: lower limit -1 should be 0\n");
    const std::string before = errors();
    v = evaluate("x[12]");
    ASSERT_TRUE(v);
    EXPECT_EQ(reals(v), std::vector<double>{9});
    EXPECT_EQ(errors().substr(before.size()),
              "Warning: upper limit 12 should be 9\nWarning: lower limit 12 should be 9\n");
}

// Values are stored row by row, so in this 4x5 vector row r covers elements 5r to 5r + 4. A single
// index drops the first dimension; a pair of limits keeps it.
TEST_F(ExpressionTest, IndexSelectsBlocksOfTheFirstDimension) {
    std::vector<double> values(20);
    for (int i = 0; i < 20; i++)
        values[static_cast<size_t>(i)] = i;
    VectorRecord* m = add_real(plot, "m", values);
    m->numdims = 2;
    m->dims = {4, 5};
    VectorRecord* row = evaluate("m[1]");
    ASSERT_TRUE(row);
    EXPECT_EQ(reals(row), (std::vector<double>{5, 6, 7, 8, 9}));
    EXPECT_EQ(row->numdims, 1);
    // Falling limits reverse the order of the rows but not the order within a row: row 2 (10 to
    // 14) comes first, and row 1 (5 to 9) starts at element 5 of the result.
    VectorRecord* rows = evaluate("m[2, 1]");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->length, 10);
    EXPECT_EQ(rows->numdims, 2);
    EXPECT_EQ(rows->dims[0], 2);
    EXPECT_EQ(rows->dims[1], 5);
    EXPECT_EQ(rows->real_data[0], 10);
    EXPECT_EQ(rows->real_data[5], 5);
    // Equal limits select one row of five elements. The dimensions are checked by their product,
    // which must match the length.
    VectorRecord* one = evaluate("m[3, 3]");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->length, 5);
    EXPECT_EQ(one->dims[0] * one->dims[1], 5);
}

// Double brackets compare with the scale, here time, instead of counting elements. The first limit
// also sets the direction, so 3e-3 before 1e-3 returns the same points backwards.
TEST_F(ExpressionTest, RangeSelectsByScaleValueInEitherOrder) {
    VectorRecord* v = evaluate("x[[1e-3, 3e-3]]");
    ASSERT_TRUE(v);
    EXPECT_EQ(reals(v), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(v->scale, plot->scale);
    v = evaluate("x[[3e-3, 1e-3]]");
    ASSERT_TRUE(v);
    EXPECT_EQ(reals(v), (std::vector<double>{3, 2, 1}));
    v = evaluate("x[[2m]]");
    ASSERT_TRUE(v);
    EXPECT_EQ(reals(v), std::vector<double>{2});
}

TEST_F(ExpressionTest, WildcardsGiveOneResultPerVector) {
    // The new plot becomes the current one, so all matches just its two vectors and none of the
    // fixture's.
    PlotRecord* other = add_plot("AC Analysis");
    add_real(other, "frequency", {1, 10}, vtype_frequency);
    add_complex(other, "out", {{3, 4}, {0, 1}});
    ParseTree tree = parse_expression_text("mag(all)", true);
    ASSERT_TRUE(tree);
    VectorRecord* v = ft_evaluate(tree.get());
    // The results are chained through link2, and the chain must end after the second one.
    ASSERT_TRUE(v && v->link2 && !v->link2->link2);
    EXPECT_EQ(v->name, "mag(frequency)");
    EXPECT_EQ(v->link2->name, "mag(out)");
    EXPECT_EQ(reals(v->link2), (std::vector<double>{5, 1}));
}

// An unknown function isn't an error at once: a vector whose name equals the text of the call is
// accepted. foo(a) in the failure table fails because no such vector exists.
TEST_F(ExpressionTest, UnknownCallFindsAVectorNamedLikeTheCall) {
    add_real(plot, "f(a)", {42});
    VectorRecord* v = evaluate("f(a)");
    ASSERT_TRUE(v);
    EXPECT_EQ(reals(v), std::vector<double>{42});
}

TEST_F(ExpressionTest, DerivativeOfASquareIsExact) {
    PlotRecord* sweep = add_plot("DC transfer characteristic");
    add_real(sweep, "sweep", {0, 1, 2, 3, 4});
    add_real(sweep, "y", {0, 1, 4, 9, 16});
    add_real(sweep, "short", {3, 5});
    VectorRecord* v = evaluate("deriv(y)");
    ASSERT_TRUE(v) << errors();
    // The slope of x squared is 2x, and it must be right at both ends too, where neighbours exist
    // on one side only.
    expect_near_all(elements(v), {0, 2, 4, 6, 8}, 1e-12);
    v = evaluate("deriv(short)");
    ASSERT_TRUE(v);
    // With only two points the result is zero throughout, not the slope of 2 between them.
    EXPECT_EQ(reals(v), (std::vector<double>{0, 0}));
}

// The plot created last is the current one, so the coarse plot must come first and is then reached
// by its type name.
TEST_F(ExpressionTest, InterpolateResamplesOntoTheCurrentScale) {
    PlotRecord* coarse = add_plot("Transient Analysis");
    add_real(coarse, "time", {0, 1, 2, 3, 4}, vtype_time);
    add_real(coarse, "y", {0, 1, 4, 9, 16});
    PlotRecord* fine = add_plot("Transient Analysis");
    add_real(fine, "time", {0, 0.5, 1.5, 2.5, 3.5, 4}, vtype_time);
    VectorRecord* v = evaluate(coarse->type_name + ".y");
    ASSERT_TRUE(v);
    ParseTree tree = parse_expression_text("interpolate(" + coarse->type_name + ".y)", true);
    ASSERT_TRUE(tree);
    v = ft_evaluate(tree.get());
    ASSERT_TRUE(v) << errors();
    // Straight lines between the coarse points miss the parabola: at 1.5 the value is halfway
    // between 1 and 4, hence 2.5 rather than 2.25.
    expect_near_all(elements(v), {0, 0.5, 2.5, 6.5, 12.5, 16}, 1e-12);
    // The same tree is evaluated again, so the degree is read at evaluation. A second-degree fit
    // reproduces the parabola exactly, giving 2.25 at 1.5.
    set_int("polydegree", 2);
    v = ft_evaluate(tree.get());
    ASSERT_TRUE(v) << errors();
    expect_near_all(elements(v), {0, 0.25, 2.25, 6.25, 12.25, 16}, 1e-12);
}

TEST_F(ExpressionTest, InterpolateRefusesBadScales) {
    PlotRecord* old_plot = add_plot("Transient Analysis");
    // The time 1 occurs twice, and a scale that stands still counts as not monotonic just as one
    // that turns back does.
    add_real(old_plot, "time", {0, 1, 1, 2}, vtype_time);
    add_real(old_plot, "y", {0, 1, 2, 3});
    PlotRecord* current = add_plot("Transient Analysis");
    add_real(current, "time", {0, 1, 2}, vtype_time);
    EXPECT_EQ(evaluate("interpolate(" + old_plot->type_name + ".y)"), nullptr);
    EXPECT_EQ(errors(), "Error: old scale not monotonic\n");
}

TEST(Polyfit, ThroughThreePointsOfAParabola) {
    const double x[] = {0, 1, 2}, y[] = {0, 1, 4};
    double c[3], work[12];
    // Degree 2 takes three points and fills three coefficients, where c[k] belongs to the k-th
    // power of x. The return value is 1 on success.
    ASSERT_EQ(ft_polyfit(x, y, c, 2, work), 1);
    EXPECT_NEAR(c[0], 0, 1e-12);
    EXPECT_NEAR(c[1], 0, 1e-12);
    EXPECT_NEAR(c[2], 1, 1e-12);
    poly_deriv(c, 2);
    // The derivative replaced the coefficients in place, leaving 2x, so the degree passed is now
    // 1. At x = 3 that gives 6.
    EXPECT_NEAR(poly_eval(3, c, 1), 6, 1e-12);
    EXPECT_EQ(poly_eval(3, nullptr, 1), 0);
    const double same[] = {1, 1, 2};
    // No parabola passes through two different values at the same x, so the fit reports 0.
    EXPECT_EQ(ft_polyfit(same, y, c, 2, work), 0);
}

// These tests call the resampling routine directly with plain arrays. The base fixture is still
// needed because it collects the messages that the tests compare.
class InterpolateTest : public LanguageTest {};

TEST_F(InterpolateTest, LinearResamplingStaysOnEachSegment) {
    const double old_scale[] = {0, 1, 2, 3};
    const double data[] = {0, 10, 0, 10};
    const double new_scale[] = {0, 0.5, 1.5, 2.5, 3};
    double result[5] = {};
    ASSERT_EQ(ft_interpolate(1, data, result, old_scale, 4, new_scale, 5), 1);
    // The data zigzag between 0 and 10, so every midpoint must be 5. A fit reaching past its own
    // segment would give something else.
    const double expected[] = {0, 5, 5, 5, 10};
    for (int i = 0; i < 5; i++)
        EXPECT_NEAR(result[i], expected[i], 1e-12) << i;
}

// Values near the range of a double (their slopes over a short scale beyond it) resample as
// values near 1 do, and so do tiny ones.
TEST_F(InterpolateTest, values_of_any_size_resample_alike) {
    const double old_scale[] = {0, 1e-5, 2e-5, 3e-5};
    const double shape[] = {0, 1, 0.5, 1.5};
    const double new_scale[] = {0, 0.5e-5, 1.5e-5, 2.5e-5, 3e-5};
    const double expected[] = {0, 0.5, 0.75, 1, 1.5};
    // At 1e308 the largest value, 1.5e308, still fits a double, but a rise of 1e308 over a step of
    // 1e-5 would be a slope of 1e313, which doesn't. 1e-300 tests the opposite end.
    for (double size : {1.0, 1e300, 1e-300, 1e308}) {
        SCOPED_TRACE(size);
        double data[4], result[5] = {};
        for (int i = 0; i < 4; i++)
            data[i] = shape[i] * size;
        ASSERT_EQ(ft_interpolate(1, data, result, old_scale, 4, new_scale, 5), 1);
        for (int i = 0; i < 5; i++)
            EXPECT_NEAR(result[i] / size, expected[i], 1e-12) << i;
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(InterpolateTest, FallingScalesAndTheLastPoint) {
    const double old_scale[] = {3, 2, 1, 0};
    const double data[] = {3, 2, 1, 0};
    const double new_scale[] = {2.5, 1.5, 0.5};
    double result[3] = {};
    // Old and new scale both fall here. Since the data equal the scale, each result must equal its
    // new scale value.
    ASSERT_EQ(ft_interpolate(1, data, result, old_scale, 4, new_scale, 3), 1);
    EXPECT_NEAR(result[0], 2.5, 1e-12);
    EXPECT_NEAR(result[1], 1.5, 1e-12);
    EXPECT_NEAR(result[2], 0.5, 1e-12);
    const double beyond[] = {0.5, 5, 6};
    double past[3] = {};
    const double rising[] = {0, 1, 2, 3};
    const double ending[] = {3, 2, 1, 7};
    // Two of the new points lie past the old scale's end at 3. The last one takes the final old
    // value, 7, while the one before it reads 0, as the zeroed array started.
    ASSERT_EQ(ft_interpolate(1, ending, past, rising, 4, beyond, 3), 1);
    EXPECT_NEAR(past[0], 2.5, 1e-12);
    EXPECT_EQ(past[1], 0);
    EXPECT_EQ(past[2], 7);
}

// A fit of degree n needs n + 1 old points: three points allow degree 2 but not 3. A single old
// point is too few even for a straight line.
TEST_F(InterpolateTest, DegreeAndLengthChecks) {
    const double scale[] = {0, 1, 2};
    const double data[] = {0, 1, 2};
    double result[3];
    EXPECT_EQ(ft_interpolate(3, data, result, scale, 3, scale, 3), 0);
    EXPECT_EQ(ft_interpolate(2, data, result, scale, 3, scale, 3), 1);
    EXPECT_EQ(ft_interpolate(1, data, result, scale, 1, scale, 3), 0);
    EXPECT_EQ(errors(), "Error: degree is 3, can't interpolate.\n"
                        "Error: lengths too small to interpolate.\n");
}

} // namespace
