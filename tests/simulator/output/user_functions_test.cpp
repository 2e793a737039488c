// User-defined functions (define, undefine, calls by arity, frozen values, listings) and the
// assignment commands let, let_assign and unlet.
#include <gtest/gtest.h>

#include "language_fixture.h"
#include "simulator/output/let_command.h"
#include "simulator/output/vector_commands.h"

namespace {

// Runs the define, undefine, let and unlet commands on one small current plot and compares the
// vectors, the function list and the printed texts they leave. SetUp builds the plot anew for each
// test; value_of evaluates a call, copies its numbers and collects the temporaries. The texts from
// errors() and outputs() pile up within a test, so later expectations repeat earlier lines or cut
// them off. The let tests use the same class under a second name.
class UserFunctionTest : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        plot = add_plot("Transient Analysis");
        add_real(plot, "time", {0, 1, 2}, vtype_time);
        add_real(plot, "a", {1, 2, 3});
        add_real(plot, "b", {10, 20, 30});
        add_real(plot, "k", {100});
    }

    static void define(const WordList& words) { run(com_define, words); }

    // A failed evaluation gives an empty list, so the comparison fails instead of reading a null
    // pointer. The numbers are copied before collect(), which may take the vector away.
    std::vector<double> value_of(const std::string& text) {
        VectorRecord* v = evaluate(text);
        std::vector<double> values = v ? reals(v) : std::vector<double>{};
        collect();
        return values;
    }

    PlotRecord* plot = nullptr;
};

TEST_F(UserFunctionTest, CallsExpandByArity) {
    define({"f(x)", "x", "*", "2"});
    define({"f(x,", "y)", "x", "-", "y"});
    EXPECT_EQ(value_of("f(a)"), (std::vector<double>{2, 4, 6}));
    EXPECT_EQ(value_of("f(b, a)"), (std::vector<double>{9, 18, 27}));
    // The argument count picks the body at each level: f(a) gives 2, 4, 6 through the first
    // definition, and the second then takes 1 away.
    EXPECT_EQ(value_of("f(f(a), 1)"), (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(evaluate("f(a, b, a)"), nullptr);
    EXPECT_EQ(errors(), "Warning: the user-defined function f has 1 args\n"
                        "Error: no function as f with that arity.\n");
}

TEST_F(UserFunctionTest, HeadMaySpreadOverWordsAndTouchTheBody) {
    define({"g", "(x)", "x+1"});
    define({"h(x)x*3"});
    EXPECT_EQ(value_of("g(a)"), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(value_of("h(a)"), (std::vector<double>{3, 6, 9}));
}

TEST_F(UserFunctionTest, BodyKeepsTheValuesItSawWhenDefined) {
    define({"g(x)", "x", "+", "k"});
    // k was 100 at the definition, so g(1) stays 1 + 100 = 101 although the plot's vector now
    // holds 5.
    find(plot, "k")->real_data[0] = 5;
    EXPECT_EQ(value_of("g(1)"), std::vector<double>{101});
    // The parameter a shares its name with a vector of the plot, and the vector wins: the result
    // is 1, 2, 3 doubled, and the argument 10 has no effect.
    define({"twice(a)", "a", "*", "2"});
    EXPECT_EQ(value_of("twice(10)"), (std::vector<double>{2, 4, 6}));
}

TEST_F(UserFunctionTest, BodiesSurviveTheCollectionAndTheirPlot) {
    define({"p(x)", "x", "+", "k", "+", "0.5"});
    // The body must hold its own k: a collection, a current plot without k and the removal of the
    // plot it came from leave p(3) at 3 + 100 + 0.5.
    vec_gc();
    run(com_let, {"c", "=", "p(1)"});
    PlotRecord* made = plot_add(plot_new("AC Analysis"));
    plot_make_current(made);
    EXPECT_EQ(value_of("p(2)"), std::vector<double>{102.5});
    run(com_destroy, {plot->type_name});
    EXPECT_EQ(value_of("p(3)"), std::vector<double>{103.5});
}

TEST_F(UserFunctionTest, PredefinedNamesAreRefusedButOtherCasesAreShadowed) {
    define({"mag(x)", "x"});
    EXPECT_EQ(errors(), "Error: mag is a predefined function.\n");
    EXPECT_EQ(user_function_list, nullptr);
    define({"Mag(x)", "x", "*", "0"});
    ASSERT_NE(user_function_list, nullptr);
    // The stored body would give 0. The answer 3 is the magnitude of 3j, so the predefined
    // function answers the call to Mag.
    EXPECT_EQ(value_of("Mag(j(3))"), std::vector<double>{3});
}

TEST_F(UserFunctionTest, RedefiningReplacesOnlyTheSameNameAndArity) {
    define({"f(x)", "x"});
    define({"ff(x)", "x", "*", "10"});
    define({"f(x)", "x", "+", "1"});
    EXPECT_EQ(value_of("f(1)"), std::vector<double>{2});
    EXPECT_EQ(value_of("ff(1)"), std::vector<double>{10});
    int count = 0;
    for (UserFunction* f = user_function_list.get(); f; f = f->next.get())
        count++;
    EXPECT_EQ(count, 2);
}

TEST_F(UserFunctionTest, ListingsShowNamesArgumentsAndBodies) {
    define({"f(x,y)", "x", "*", "y", "+", "1"});
    define({"g()", "-a"});
    // A head without a body defines nothing and lists the functions of that name; the two-argument
    // f is shown although this head has one argument.
    define({"f(x)"});
    EXPECT_EQ(outputs(), "f (x, y) = ((x)*(y))+(1)\n");
    define({});
    EXPECT_EQ(outputs(), "f (x, y) = ((x)*(y))+(1)\ng () = -(a)\nf (x, y) = ((x)*(y))+(1)\n");
    // New definitions go to the front of the list, so g comes before the older f.
    EXPECT_EQ(user_function_list->arity, 0);
}

TEST_F(UserFunctionTest, UndefineRemovesEveryArityOrEverything) {
    define({"fn(x)", "x"});
    define({"fn(x,y)", "x"});
    define({"gn(x)", "x"});
    run(com_undefine, {"fn"});
    EXPECT_EQ(evaluate("fn(1)"), nullptr);
    ASSERT_NE(user_function_list, nullptr);
    EXPECT_EQ(user_function_list->name(), "gn");
    EXPECT_EQ(user_function_list->next, nullptr);
    run(com_undefine, {"*"});
    EXPECT_EQ(user_function_list, nullptr);
}

TEST_F(UserFunctionTest, StartupFunctionsWork) {
    // A comparison counts as 1 or 0, so just one product survives: for x = 2 and y = 2, gt gives 0
    // and le gives 1, which leaves 2.
    define({"max(x,y)", "(x", "gt", "y)", "*", "x", "+", "(x", "le", "y)", "*", "y"});
    // The argument has to reach v() as a name, not as values: vdb(out) becomes db(v(out)), and 20
    // log10(10) is 20.
    define({"vdb(x)", "db(v(x))"});
    add_real(plot, "out", {10, 100, 1000});
    EXPECT_EQ(value_of("max(a, 2)"), (std::vector<double>{2, 2, 3}));
    EXPECT_EQ(value_of("vdb(out)"), (std::vector<double>{20, 40, 60}));
}

using LetTest = UserFunctionTest;

TEST_F(LetTest, AssignmentMakesAPermanentVector) {
    run(com_let, {"d", "=", "b", "-", "a"});
    VectorRecord* d = find(plot, "d");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->flags & vector_permanent);
    EXPECT_EQ(d->real_data, (std::vector<double>{9, 18, 27}));
    EXPECT_EQ(d->plot, plot);
    run(com_let, {"d", "=", "d", "*", "2"});
    EXPECT_EQ(find(plot, "d")->real_data, (std::vector<double>{18, 36, 54}));
    run(com_let, {"e=j(1)"});
    ASSERT_NE(find(plot, "e"), nullptr);
    EXPECT_FALSE(find(plot, "e")->is_real());
    EXPECT_EQ(errors(), "");
}

TEST_F(LetTest, ExistingTargetKeepsItsLengthAndKind) {
    std::vector<double> ten(10, 7.0);
    add_real(plot, "t10", ten);
    // One value isn't spread over the ten points of an existing target, while a longer result is
    // cut: vector(20) counts from 0 to 19 and the first ten are kept.
    run(com_let, {"t10", "=", "1"});
    EXPECT_EQ(errors(), "left-hand expression is too small (need 10)\n");
    run(com_let, {"t10", "=", "vector(20)"});
    EXPECT_EQ(find(plot, "t10")->real_data, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    run(com_let, {"t10", "=", "j(vector(10))"});
    EXPECT_EQ(errors(), "left-hand expression is too small (need 10)\n"
                        "Types of vectors are not the same (real vs. complex)\n");
    EXPECT_EQ(find(plot, "t10")->real_data[9], 9);
}

TEST_F(LetTest, IndexPartIsCheckedButTheWholeVectorIsAssigned) {
    // The index doesn't narrow the assignment: a still needs three values, and k[0] works because
    // k has just one.
    run(com_let, {"a[1]", "=", "5"});
    EXPECT_EQ(errors(), "left-hand expression is too small (need 3)\n");
    run(com_let, {"k[0]", "=", "5"});
    EXPECT_EQ(find(plot, "k")->real_data[0], 5);
    run(com_let, {"a[1", "=", "5"});
    EXPECT_EQ(outputs(), "syntax error specifying index\n");
    run(com_let, {"a[1][2][[3]]", "=", "a"});
    run(com_let, {"a[1]x", "=", "a"});
    EXPECT_EQ(outputs(), "syntax error specifying index\nsyntax error specifying index\n");
}

TEST_F(LetTest, BadNamesAndExpressionsAreRefused) {
    const std::pair<WordList, const char*> cases[] = {
        {{"all", "=", "1"}, "Error: bad variable name all\n"},
        {{"@r1[r]", "=", "1"}, "Error: bad variable name @r1\n"},
        {{"@r1", "=", "1"}, "Error: bad variable name @r1\n"},
        {{"x", "=", "nosuch"}, "Error: nosuch: no such vector.\nError: Can't evaluate nosuch\n"},
        {{"x", "1"}, "Error: bad let syntax\n"},
        {{"x", "=", "all"}, "Warning: extra wildcard values ignored\n"},
    };
    for (const auto& [words, message] : cases) {
        const std::string before = errors();
        run(com_let, words);
        EXPECT_EQ(errors().substr(before.size()), message) << words[0];
    }
}

TEST_F(LetTest, LetAssignGivesTheTargetOrNothing) {
    VectorRecord* made = let_assign("sum", "a + b");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->real_data, (std::vector<double>{11, 22, 33}));
    EXPECT_EQ(let_assign("bad[", "1"), nullptr);
    EXPECT_EQ(errors(), "syntax error specifying index\n");
    EXPECT_EQ(outputs(), "");
}

TEST_F(LetTest, UnletMakesThePermanentVectorTemporary) {
    run(com_let, {"made", "=", "a"});
    ASSERT_NE(find(plot, "made"), nullptr);
    // The name matches without regard to case, and an unknown name passes without a message.
    run(com_unlet, {"MADE", "nothing"});
    EXPECT_EQ(find(plot, "made"), nullptr);
    EXPECT_EQ(errors(), "");
}

TEST_F(LetTest, WithoutWordsItListsTheCurrentPlot) {
    // Without sorting, the listing follows the plot's own list, newest vector first, so time comes
    // last.
    set_flag("nosort");
    run(com_let, {});
    EXPECT_EQ(outputs(), "Here are the vectors currently active:\n\n"
                         "Title: test circuit\n"
                         "Name: tran1 (Transient Analysis)\nDate: today\n\n"
                         "    k                   : notype, real, 1 long\n"
                         "    b                   : notype, real, 3 long\n"
                         "    a                   : notype, real, 3 long\n"
                         "    time                : time, real, 3 long [default scale]\n");
}

} // namespace
