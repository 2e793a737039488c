/*
 * Checks `.param` cards and the formulas that use them. Card text goes through dot_param, which
 * stores parameters in a CircuitRecord; formula_eval then resolves names against that circuit.
 * Results are read from the return code, the output value, the card's error text or the captured
 * streams. Evaluation errors show up on the streams, card errors in the card, so the tests look in
 * different places for them.
 */
#include "simulator/input/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Runs the ".param" handler on `card_text` (the text behind ".param").
int read_param_card(CircuitRecord* circuit, CardRecord* card, const std::string& card_text) {
    // The text must be stored first, because the handler gets a pointer into the card's own
    // buffer. Offset 7 skips the six characters of ".param" and the blank, so it points at the
    // first character of `card_text`.
    card->text = ".param " + card_text;
    return dot_param(circuit, nullptr, card, card->text.data() + 7, nullptr);
}

// `value` is compared only when `ok` is true. `stream_text` has to occur somewhere in the output,
// and an empty one skips that check.
struct FormulaCase {
    const char* formula;
    double value; // NaN: the result must be a NaN
    bool ok;
    const char* stream_text; // expected on stdout or stderr, "" for none
};

class FormulaTest : public ::testing::Test {
protected:
    // Covers four ways to write a value: plain, quoted, with blanks around the equals sign, and in
    // braces. They give a = 1000, b = 2000, w = 2 and half = 1. The card dies here, so the circuit
    // has to keep what the formulas need. A failed ASSERT keeps the test body from running.
    void SetUp() override {
        CardRecord card;
        ASSERT_EQ(read_param_card(&circuit, &card, "a=1k b='a*2' w = 2 half={w/2}"), 0);
        ASSERT_TRUE(card.error_text().empty());
    }
    CircuitRecord circuit;
};

TEST_F(FormulaTest, values_precedence_functions_and_failures) {
    // The table pins the evaluator's own precedence: a leading minus binds before the power, so
    // -2^2 is (-2)^2 = 4; 2*3^2 is (2*3)^2 = 36; 2^3^2 runs left to right as 8^2 = 64. A negative
    // exponent needs parentheses.
    const FormulaCase cases[] = {
        {"b", 2000, true, ""},
        {"b+10k", 2010, true, ""}, // no scale suffixes inside a formula
        {"half", 1, true, ""},
        {"-2^2", 4, true, ""},
        {"2*3^2", 36, true, ""},
        {"2^3^2", 64, true, ""},
        {"2^(-1)", 0.5, true, ""},
        {"2-3-4", -5, true, ""},
        {"(1+2)*-3", -9, true, ""},
        {"7%3", 1, true, ""},
        {"sin(7)", std::sin(7 - 6.283185307179586), true, ""},
        {"sqrt(16)+abs(-2)", 6, true, ""},
        {"pow(2,3)", 8, true, ""},
        {"pow(1+1,3)", 8, true, ""}, // the comma completes the first argument
        {"pow(-2,3)", -8, true, ""},
        {"acosh(1)", 0, true, ""},
        {"asinh(0)", 0, true, ""},
        {"atanh(0.5)", std::atanh(0.5), true, ""},
        {"1e-3*2", 0.002, true, ""},
        {"0/0", NAN, true, ""},
        {"2^-1", 0, false, "Stack is empty! \n"},
        {"1/0", 0, false, "warning: Divided by zero.\n"},
        {"1/0+1", 0, false, "warning: Divided by zero.\n"},
        {"my_w", 0, false, "Error: cannot find \"my\" in .PARAM lines\n"},
        {".5", 0, false, "Error: cannot find \".5\" in .PARAM lines\n"},
        {"", 0, false, "Error: failed to evaluate \"\"\n"},
        {"(1+2", 0, false, "error: Illegal character or unspported function name \"(\"\n"},
        {"1+2)", 0, false, "Stack is empty! \n"},
        {"pwl", 0, false, "error: \"pwl\" is unknown keyword.\n"},
        {"1 2", 0, false, "Error: failed to evaluate \"1 2\"\n"},
    };
    for (const FormulaCase& c : cases) {
        SCOPED_TRACE(c.formula);
        // Some messages go to stdout and others to stderr, so both are captured. Both captures
        // must be ended in each round, since googletest allows one per stream at a time.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // No case expects -123, so a call that reports success without writing a value fails the
        // comparison.
        double value = -123.0;
        const int result = formula_eval(c.formula, &circuit, &value);
        const std::string out =
            testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(result == 0, c.ok) << out;
        // A NaN compares unequal to everything, itself included, so it needs its own check.
        if (c.ok && std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(value));
        } else if (c.ok) {
            // The tolerance is relative for large values and absolute below 1: 2010 allows about
            // 2e-9, 0.5 allows 1e-12.
            EXPECT_NEAR(value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value)));
        }
        if (*c.stream_text) {
            EXPECT_NE(out.find(c.stream_text), std::string::npos) << out;
        }
    }
}

TEST_F(FormulaTest, deeply_nested_parentheses_overflow_the_stack_cleanly) {
    // The parentheses balance and the formula would be 1, so only the depth can make it fail.
    const std::string deep = std::string(150, '(') + "1" + std::string(150, ')');
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    double value = 0.0;
    EXPECT_EQ(formula_eval(deep.c_str(), &circuit, &value), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Stack Over! \n"), std::string::npos);
    // The text is not needed, but the capture has to end before another test starts one.
    testing::internal::GetCapturedStderr();
}

TEST(ParamCard, cycles_fail_instead_of_recursing) {
    CircuitRecord circuit;
    CardRecord card;
    // The card itself is accepted; the cycle comes to light only when `a` is evaluated.
    ASSERT_EQ(read_param_card(&circuit, &card, "a='b+1' b='a*2'"), 0);
    testing::internal::CaptureStderr();
    double value = 0.0;
    EXPECT_EQ(formula_eval("a", &circuit, &value), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error: illigal .Param statement \"a\"\n"), std::string::npos) << err;
    EXPECT_NE(err.find("Error: failed to solve \"a\" for .PARAM\n"), std::string::npos) << err;
    // The failed evaluation must leave both entries with busy at 0.
    EXPECT_EQ(circuit.param_head->busy, 0);
    EXPECT_EQ(circuit.param_head->next->busy, 0);
}

TEST(ParamCard, card_errors_go_into_the_cards_error_text) {
    struct Case {
        const char* first;
        const char* second;
        int result;
        const char* error;
    } cases[] = {
        {"x=1", "x=2", 1, "\"x\" has already been defined\n"},
        {"y=1 y=2", nullptr, 1, "\"y\" has already been defined\n"},
        {"z", nullptr, 1, "\"z\" has no value"},
        {"junk=abc", nullptr, 1, "\"junk\" = abc is not a finite number"},
        {"x=nan", nullptr, 1, "\"x\" = nan is not a finite number"},
        {"x=-inf", nullptr, 1, "\"x\" = -inf is not a finite number"},
        {"x=1e999", nullptr, 1, "\"x\" = 1e999 is not a finite number"},
        {"", nullptr, 0, ""},
    };
    // Each case gets a new circuit, or "x" would still be defined from an earlier one. Within a
    // case both cards share the circuit, which is how "x=2" meets the first "x".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        CircuitRecord circuit;
        CardRecord card;
        int result = read_param_card(&circuit, &card, c.first);
        if (c.second) result = read_param_card(&circuit, &card, c.second);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(card.error_text(), c.error);
    }
}

TEST(ParamCard, values_read_as_scaled_numbers_and_functions_are_kept) {
    CircuitRecord circuit;
    CardRecord card;
    ASSERT_EQ(read_param_card(&circuit, &card, "r=2.2k c = 10p f(x,y) = 'x+y'"), 0);
    ParamRecord* r = param_lookup(circuit.param_head.get(), "r");
    ASSERT_NE(r, nullptr);
    // The suffixes do scale in a plain card value: 2.2k is 2200 and 10p is 10e-12.
    EXPECT_DOUBLE_EQ(r->value.number, 2200);
    EXPECT_DOUBLE_EQ(param_lookup(circuit.param_head.get(), "c")->value.number, 10e-12);
    ParamRecord* f = param_lookup(circuit.param_head.get(), "f");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name.kind, ParamData::function_kind);
    EXPECT_EQ(f->name.args.size(), 2u);
    // The body is stored as text without its quotes.
    EXPECT_EQ(f->value.text, "x+y");
}

} // namespace

namespace {

TEST(ParamCard, reference_chains_are_evaluated_up_to_a_depth_limit) {
    CircuitRecord circuit;
    CardRecord card;
    std::string text = "p0=1";
    // Each parameter adds 1 to the one before, so p500 is 501. The depth limit must lie between
    // the 500 references of p500 and the 1499 of p1499.
    for (int i = 1; i < 1500; ++i)
        text += " p" + std::to_string(i) + "='p" + std::to_string(i - 1) + "+1'";
    ASSERT_EQ(read_param_card(&circuit, &card, text), 0);
    double value = 0.0;
    EXPECT_EQ(formula_eval("p500", &circuit, &value), 0);
    EXPECT_EQ(value, 501.0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(formula_eval("p1499", &circuit, &value), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nested too deeply"), std::string::npos);
    for (ParamRecord* entry = circuit.param_head.get(); entry; entry = entry->next.get())
        ASSERT_EQ(entry->busy, 0);
}

TEST(ParamCard, a_function_without_a_quoted_body_refuses_the_card) {
    CircuitRecord circuit;
    CardRecord card;
    // The result is -1, not the 1 of the other card errors, and the message quotes the whole rest
    // of the card, "later=2" included.
    EXPECT_EQ(read_param_card(&circuit, &card, "f(x) = x+1 later=2"), -1);
    EXPECT_EQ(card.error_text(), "Error: x is illigal data \"x+1 later=2\".\n");
}

} // namespace
