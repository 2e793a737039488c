/*
 * Checks how the text of a deck card becomes values, from a single number up to typed parameter
 * values and the kinds found for a named device or model. The number readers are tried on plain
 * strings; where a reader moves the caller's text pointer, the tests look at where it ended as
 * well as at the value. Tests on the fixture need a circuit and its name tables, because reading a
 * node or a mechanical vector makes entries there. The last one loads a small deck and looks
 * parameters up by name.
 */
#include "simulator/input/card_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/input/card_fixture.h"
#include "simulator/util/utilities.h"

namespace {

// The tolerance is a 1e-12 part of the expected value, so 1e-15 is checked as strictly as 1e12. An
// expected 0 leaves no tolerance and the value has to be exactly 0.
void expect_near_relative(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-12) << what;
}

TEST(NumberRead, reads_scale_letters_and_exponents) {
    struct Case {
        const char* text;
        double value;
    };
    // A letter that is no scale leaves the number as it is (5x is 5), and an exponent without
    // digits counts as none (1e is 1). Exponent and scale multiply: 1e3k is 1e3 * 1e3 = 1e6. One
    // letter is told from three, since 1m is 1e-3 but 1meg is 1e6 and 1mil is 2.54e-5. A value too
    // large becomes infinite without an error.
    const Case cases[] = {
        {"1k", 1e3},       {"1meg", 1e6}, {"1MEG", 1e6},         {"1m", 1e-3}, {"1mil", 2.54e-5},
        {"1MIL", 2.54e-5}, {"1f", 1e-15}, {"1.5n", 1.5e-9},      {"1e2", 100}, {"1d2", 100},
        {"-.5", -0.5},     {".", 0},      {"10ohm", 10},         {"5x", 5},    {"2.2u", 2.2e-6},
        {"3p", 3e-12},     {"4G", 4e9},   {"1t", 1e12},          {"1e", 1},    {"1e3k", 1e6},
        {"0.1uF", 1e-7},   {"{12}", 12},  {"1e99999", INFINITY},
    };
    for (const Case& c : cases) {
        const char* position = c.text;
        int error = -1;
        double value = number_read(&error, &position, true);
        EXPECT_EQ(error, 0) << c.text;
        // Infinity minus infinity is not a number, so closeness cannot be tested here.
        if (std::isinf(c.value))
            EXPECT_TRUE(std::isinf(value)) << c.text;
        else
            expect_near_relative(value, c.value, c.text);
    }
}

TEST(NumberRead, fails_on_what_is_no_number_and_keeps_the_position) {
    for (const char* text : {"abc", "", "1:2", "  -x", "(", "+"}) {
        const char* position = text;
        int error = 0;
        EXPECT_EQ(number_read(&error, &position, true), 0.0) << text;
        EXPECT_EQ(error, 1) << text;
        // Compares addresses, not texts: even the blanks and the sign of "  -x" are given back.
        EXPECT_EQ(position, text) << text;
    }
}

TEST(NumberRead, gobble_decides_where_the_position_ends) {
    const char* text = "1.5kohm, 2";
    const char* position = text;
    int error = 0;
    // The value is already scaled, 1.5 * 1e3, though the position still stands on the k. Gobbling
    // also passes the rest of the word and the comma and blank behind it, ready for the next
    // value.
    EXPECT_DOUBLE_EQ(number_read(&error, &position, false), 1500.0);
    EXPECT_STREQ(position, "kohm, 2"); // the scale letter is not passed
    position = text;
    number_read(&error, &position, true);
    EXPECT_STREQ(position, "2");

    const char* signed_text = "-x";
    position = signed_text;
    number_read(&error, &position, false);
    EXPECT_EQ(error, 1);
    EXPECT_STREQ(position, "x"); // behind the sign

    // The token reader knows only "e" exponents with a sign; read in place, "d" takes one too.
    const char* d_exponent = "1D-2";
    position = d_exponent;
    EXPECT_DOUBLE_EQ(number_read(&error, &position, false), 0.01);
    position = d_exponent;
    EXPECT_DOUBLE_EQ(number_read(&error, &position, true), 1.0);
    const char* signs = "+-7";
    position = signs;
    EXPECT_DOUBLE_EQ(number_read(&error, &position, false), -7.0);

    const char* pair = "5-3";
    position = pair;
    EXPECT_DOUBLE_EQ(number_read(&error, &position, true), 5.0);
    EXPECT_DOUBLE_EQ(number_read(&error, &position, true), -3.0);
}

TEST(ScaledNumber, reads_vector_elements) {
    struct Case {
        const char* text;
        int result;
        double value;
    };
    // Stricter than number_read: the text must be a number as a whole, so 3x, 1e and 1d2 are
    // refused with 0. Letters behind a scale letter still pass (5Tb is 5e12), and 1mil is 1e-3
    // here, not 2.54e-5.
    const Case cases[] = {
        {"2.2u", 1, 2.2e-6}, {"1e-3", 1, 1e-3}, {"1meg", 1, 1e6}, {"1MEG", 1, 1e6},
        {"1mil", 1, 1e-3},   {"-4k", 1, -4e3},  {"+.5", 1, 0.5},  {"7", 1, 7},
        {"3x", 0, 0},        {"1.2.3", 0, 0},   {"", 0, 0},       {"-", 0, 0},
        {"ang", 0, 0},       {"1d2", 0, 0},     {"1e", 0, 0},     {"2e+2", 1, 200},
        {".f", 0, 0},        {"5Tb", 1, 5e12},
    };
    for (const Case& c : cases) {
        double value = -1;
        EXPECT_EQ(scaled_number(c.text, &value), c.result) << c.text;
        expect_near_relative(value, c.value, c.text);
    }
    double value = -1;
    EXPECT_EQ(scaled_number(nullptr, &value), 0);
}

TEST(SignedIntegerRead, counts_sign_and_digits) {
    int value = 0;
    int used = 0;
    EXPECT_EQ(signed_integer_read("-12x", &value, &used), 1);
    EXPECT_EQ(value, -12);
    EXPECT_EQ(used, 3);
    EXPECT_EQ(signed_integer_read("x", &value, &used), 0);
    // Would still be 3 from the call before if the failing call did not clear it.
    EXPECT_EQ(used, 0);
    EXPECT_EQ(signed_integer_read("99999999999999", &value, &used), 1); // no overflow
    EXPECT_GT(value, 0);
}

TEST(VectorHasFormula, looks_only_up_to_the_next_keyword) {
    // The result is 1 for a formula in braces or single quotes, 0 for none and -1 for a closing
    // brace before an opening one. A brace behind "w=" belongs to the next parameter and must not
    // count.
    EXPECT_EQ(vector_has_formula("(0,{ang},0) w=1"), 1);
    EXPECT_EQ(vector_has_formula("(0,'a',0)"), 1);
    EXPECT_EQ(vector_has_formula("(0,90,0) w={x}"), 0);
    EXPECT_EQ(vector_has_formula("(0,}a{,0)"), -1);
    EXPECT_EQ(vector_has_formula(""), 0);
}

class CardValueTest : public CardPassTest {};

TEST_F(CardValueTest, reads_each_value_kind) {
    const char* position = "rest";
    // A flag takes no text: its presence is the value 1, and the position stays for the next
    // reader.
    ParamValue* flag = card_value_read(param_flag, circuit, tables, &position);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->integer, 1);
    EXPECT_STREQ(position, "rest");

    position = "2.9 x";
    // The fraction is cut toward zero, so 2.9 gives 2 and -2.9 gives -2, where rounding down would
    // give -3.
    EXPECT_EQ(card_value_read(param_integer, circuit, tables, &position)->integer, 2);
    position = "-2.9";
    EXPECT_EQ(card_value_read(param_integer, circuit, tables, &position)->integer, -2);
    position = "1e13"; // beyond int: pinned, not undefined
    EXPECT_EQ(card_value_read(param_integer, circuit, tables, &position)->integer, INT_MAX);
    position = "(-1e13 1e99999)";
    ParamValue* pinned = card_value_read(kind_integer_vector, circuit, tables, &position);
    ASSERT_EQ(pinned->vector.count, 2);
    EXPECT_EQ(pinned->vector.integers[0], INT_MIN);
    EXPECT_EQ(pinned->vector.integers[1], INT_MAX);
    position = "oops";
    EXPECT_EQ(card_value_read(param_real, circuit, tables, &position)->real, 0.0);
    EXPECT_STREQ(position, "oops");

    position = "'a*b' next";
    EXPECT_STREQ(card_value_read(param_string, circuit, tables, &position)->string, "a*b");
    position = "key=1";
    // A word followed by = is a keyword, not a string value, so there is no result.
    EXPECT_EQ(card_value_read(param_string, circuit, tables, &position), nullptr);

    position = "out";
    ParamValue* node = card_value_read(param_node, circuit, tables, &position);
    ASSERT_NE(node, nullptr);
    // The this-> is needed because the local variable of the same name hides the fixture's lookup.
    EXPECT_EQ(node->node, this->node("out"));

    position = "l1";
    const char* first = card_value_read(param_instance, circuit, tables, &position)->string;
    position = "l1";
    // An address comparison: reading the same name twice must give the one stored string, not a
    // second copy.
    EXPECT_EQ(card_value_read(param_instance, circuit, tables, &position)->string, first);

    position = "(1 2) 3 x";
    ParamValue* reals = card_value_read(kind_real_vector, circuit, tables, &position);
    // Reading goes on past the closing parenthesis while numbers follow, so 3 belongs to the
    // vector and x ends it.
    ASSERT_EQ(reals->vector.count, 3);
    EXPECT_EQ(reals->vector.reals[2], 3.0);
    EXPECT_STREQ(position, "x");

    position = "sin(0 1 1k)";
    reals = card_value_read(kind_real_vector, circuit, tables, &position);
    EXPECT_EQ(reals->vector.count, 0);

    position = "(1.7, -2.2)";
    ParamValue* integers = card_value_read(kind_integer_vector, circuit, tables, &position);
    ASSERT_EQ(integers->vector.count, 2);
    EXPECT_EQ(integers->vector.integers[0], 1);
    EXPECT_EQ(integers->vector.integers[1], -2);

    position = "(b1, b2) surface=(1, 2)";
    ParamValue* strings = card_value_read(kind_string_vector, circuit, tables, &position);
    ASSERT_EQ(strings->vector.count, 2);
    EXPECT_STREQ(strings->vector.strings[0], "b1");
    EXPECT_STREQ(strings->vector.strings[1], "b2");

    position = "anything";
    EXPECT_EQ(card_value_read(param_tree, circuit, tables, &position), nullptr);
    EXPECT_EQ(card_value_read(param_complex, circuit, tables, &position), nullptr);
}

TEST_F(CardValueTest, mechanical_nodes_have_six_displacement_and_six_velocity_unknowns) {
    std::array<int, 6> numbers{};
    // The flag picks the set: false gives the displacement unknowns m1$$x to m1$$pz, true the
    // velocity ones under m1div$$.
    ASSERT_EQ(mech_node_vector("m1", false, circuit, tables, &numbers), 0);
    const char* suffixes[] = {"x", "y", "z", "px", "py", "pz"};
    for (int axis = 0; axis < 6; axis++) {
        std::string name = std::string("m1$$") + suffixes[axis];
        ASSERT_NE(node(name.c_str()), nullptr) << name;
        EXPECT_EQ(numbers[static_cast<size_t>(axis)], node_number(name.c_str()));
        EXPECT_EQ(node(name.c_str())->type, axis < 3 ? node_translation : node_rotation);
    }
    ASSERT_EQ(mech_node_vector("m1", true, circuit, tables, &numbers), 0);
    EXPECT_EQ(numbers[0], node_number("m1div$$x"));
    EXPECT_EQ(node("m1div$$pz")->type, node_angular_velocity);

    std::array<int, 6> again{};
    mech_node_vector("m1", false, circuit, tables, &again);
    EXPECT_EQ(again[5], node_number("m1$$pz")); // found, not made twice

    const int before = circuit->max_eq_num;
    for (const char* fixed : {"0", "anchor"}) {
        // Filled with -1 first, so that the six zeros have to be written by the call. A fixed node
        // must not add unknowns, hence the unchanged max_eq_num.
        numbers.fill(-1);
        EXPECT_EQ(mech_node_vector(fixed, true, circuit, tables, &numbers), 0);
        EXPECT_EQ(numbers, (std::array<int, 6>{}));
    }
    EXPECT_EQ(circuit->max_eq_num, before);

    int number = 0;
    // The axes run from 0 to 5, so 6 is the first one refused.
    EXPECT_EQ(mech_unknown_number("m2", 6, &number, false, circuit, tables), 1);
}

TEST(VectorSetupErrorText, names_the_vector_and_the_instance) {
    EXPECT_EQ(vector_setup_error_text("node1", "_b1"), "failed to setup node1 vector for \"_b1\"");
    EXPECT_EQ(vector_setup_error_text(nullptr, "_b1"), "");
    EXPECT_EQ(vector_setup_error_text("node1", nullptr), "");
}

TEST_F(CardValueTest, parameter_kinds_are_found_by_device_or_model_name) {
    ASSERT_EQ(load({"v1 a 0 sin(0 1 1k)", ".model rm r rsh=2", "r1 a 0 rm 1k"}), 0);
    int kind = 0;
    // The results seen here are 0 for found, 3 for an unknown name, 7 for a parameter that neither
    // the device nor its model has, and 11 when the vector sin is asked for with -1.
    EXPECT_EQ(param_kind_by_name(&kind, circuit, "r1", "resistance", 0, tables), 0);
    EXPECT_EQ(kind, param_real);
    EXPECT_EQ(param_kind_by_name(&kind, circuit, "r1", "rsh", 0, tables), 0); // the model's
    EXPECT_EQ(param_kind_by_name(&kind, circuit, "rm", "rsh", 0, tables), 0);
    EXPECT_EQ(param_kind_by_name(&kind, circuit, "nothing", "rsh", 0, tables), 3);
    EXPECT_EQ(param_kind_by_name(&kind, circuit, "r1", "nothing", 0, tables), 7);
    EXPECT_EQ(param_kind_by_name(&kind, circuit, "v1", "sin", -1, tables), 11);
    EXPECT_EQ(param_kind_by_name(&kind, circuit, "v1", "sin", 2, tables), 0);
    EXPECT_EQ(kind, kind_real_vector);

    ParamValue value{};
    ParamValue selector{};
    selector.integer = 2;
    int type = -1;
    int bits = 0;
    EXPECT_EQ(param_ask_by_name("sin", &value, circuit, &type, "v1", &bits, &selector), 0);
    EXPECT_EQ(type, device_type_by_name("Vsource"));
    EXPECT_EQ(bits & value_kind_mask, kind_real_vector);
    EXPECT_EQ(value.real, 2.0);
    type = -1;
    EXPECT_EQ(param_ask_by_name("sin", &value, circuit, &type, "none", &bits, &selector), 3);
}

} // namespace
