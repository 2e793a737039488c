/*
 * Checks the manager of named global parameters: adding and removing them, evaluating formulas
 * that use them, and writing both out as text for a simulator deck. A parameter must pass the name
 * and value checks in add before a formula can refer to it by its exact spelling. evaluate and
 * deckFormula report a refusal through the ok flag together with 0 or an empty string, while add
 * returns null and fills an error text. The fixture gives each test a manager of its own, so ids
 * start at 0; the last test uses the shared singleton and destroys it when done.
 */
#include "design/model/gvar_manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FormulaCase {
    const char* formula;
    bool ok;
    double value;
};

class GVarManagerTest : public ::testing::Test {
protected:
    // The check is not fatal, so a failed add still returns null, and a caller that dereferences
    // the result at once would crash the test program.
    GVar* addOrFail(const QString& name, const QString& valueText) {
        QString error;
        GVar* var = manager.add(name, valueText, error);
        EXPECT_NE(var, nullptr) << error.toStdString();
        return var;
    }

    GVarManager manager;
};

TEST_F(GVarManagerTest, formula_table_gives_values_and_validity) {
    addOrFail("L1", "1");
    addOrFail("W", "2.5");
    addOrFail("$$T_poly$$", "2e-6");
    // A minus is a sign only at the start, after an opening bracket, or after * or /. So 2*-3 is
    // -6, while 2--3 and 2+-3 are refused, as is a leading plus. Blanks are dropped, which makes
    // "1 2" read as 12, but a tab is an error. Suffixes ignore case and may carry a unit letter:
    // 10um is 10u, or 1e-5. A zero divisor is refused, but a tiny one is not: 1/2p is 1 / 2e-12 =
    // 5e11.
    const FormulaCase cases[] = {
        {"2 * (L1 + 3)", true, 8},
        {"-(2+3)*2", true, -10},
        {"2*-3", true, -6},
        {"2--3", false, 0},
        {"--2", false, 0},
        {"2+-3", false, 0},
        {"2-(-3)", true, 5},
        {"-2-3", true, -5},
        {"2*-(1+1)", true, -4},
        {"+2", false, 0},
        {"1-2-3", true, -4},
        {"8/4/2", true, 1},
        {"2+3*4", true, 14},
        {"W*L1/2", true, 1.25},
        {"$$T_poly$$*1e6", true, 2},
        {"1/0", false, 0},
        {"1/1e-7", true, 1e7},
        {"1/-1e-7", true, -1e7},
        {"1/1e-6", true, 1e6},
        {"1/2p", true, 5e11},
        {"1e300/1e-300", false, 0},
        {"1/(L1-1)", false, 0},
        {"1.5meg", true, 1.5e6},
        {"10MEG", true, 1e7},
        {"3k", true, 3000},
        {"2mil", true, 5.08e-5},
        {"2m", true, 0.002},
        {"2f", true, 2e-15},
        {"1t", true, 1e12},
        {"4g", true, 4e9},
        {"10um", true, 1e-5},
        {"5n", true, 5e-9},
        {"7p", true, 7e-12},
        {"1e-3", true, 1e-3},
        {"2E+2", true, 200},
        {"L1e-3", false, 0},
        {"Le-3", false, 0},
        {"(1+2", false, 0},
        {"1+2)", false, 0},
        {"((1+2)*(3))", true, 9},
        {"()", false, 0},
        {"1 2", true, 12},
        {"1\t+2", false, 0},
        {"L2", false, 0},
        {"l1", false, 0},
        {"2*", false, 0},
        {"k5", false, 0},
        {"", false, 0},
        {"   ", false, 0},
    };
    for (const FormulaCase& c : cases) {
        // Starting from the opposite of the expected answer proves that evaluate sets the flag
        // itself.
        bool ok = !c.ok;
        const double value = manager.evaluate(QString::fromUtf8(c.formula), &ok);
        EXPECT_EQ(ok, c.ok) << c.formula;
        // The tolerance scales with the expected value. For refused formulas it is 0, so the
        // returned value must be exactly 0.
        EXPECT_NEAR(value, c.value, std::abs(c.value) * 1e-12) << c.formula;
    }
}

// A name that a number could be read from is refused, so no formula can mean a parameter here
// and a number in the simulator; a name that merely begins like an exponent is a name.
TEST_F(GVarManagerTest, names_a_number_could_be_read_from_are_refused) {
    for (const char* name : {"Le-3", "2m", "1e5", ".5"}) {
        QString error;
        EXPECT_EQ(manager.add(QString::fromLatin1(name), "4", error), nullptr) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    addOrFail("e5", "4");
    bool ok = false;
    EXPECT_DOUBLE_EQ(manager.evaluate("e5*2", &ok), 8);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(manager.evaluate("2m", &ok), 0.002);
    EXPECT_TRUE(ok);
}

// What the simulator could not take, or would read as another name, is refused when it is entered.
TEST_F(GVarManagerTest, names_and_values_the_simulator_cannot_take_are_refused) {
    addOrFail("W1", "1");
    struct Case {
        const char* name;
        const char* value;
        const char* reason;
    };
    const Case refused[] = {
        {"w1", "2", "the deck folds letter case, so w1 would be W1"},
        {"my_w", "2", "the simulator reads _ as a negation"},
        {"a-b", "2", "a minus is an operator"},
        {"width x", "2", "a blank ends a name"},
        {"\u00e9t\u00e9", "2", "only ASCII letters"},
        {"sqrt", "2", "a function of the simulator"},
        {"PULSE", "2", "a waveform keyword of the simulator"},
        {"$$T_a b$$", "2", "a reserved name of two words"},
        {"big", "inf", "not finite"},
        {"nan", "nan", "not finite"},
        {"huge", "1e999", "beyond the double range"},
    };
    for (const Case& c : refused) {
        QString error;
        EXPECT_EQ(manager.add(QString::fromUtf8(c.name), QString::fromLatin1(c.value), error),
                  nullptr)
            << c.reason;
        EXPECT_FALSE(error.isEmpty()) << c.reason;
    }
    EXPECT_EQ(manager.count(), 1);
    // These names sit just inside the rules: sqrtx merely begins with a function name, and an
    // underscore is accepted between the $$ marks although my_w is refused.
    for (const char* name : {"W2", "w.2", "e5", "sqrtx", "$$T_poly_1$$", "$$T_x.2$$"})
        addOrFail(QString::fromLatin1(name), "1");
    EXPECT_TRUE(manager.nameProblem("w1", manager.findByName("W1")->id()).isEmpty())
        << "a parameter may change the case of its own name";
    EXPECT_FALSE(manager.nameProblem("W2", manager.findByName("W1")->id()).isEmpty() &&
                 manager.nameProblem("w2", manager.findByName("W1")->id()).isEmpty());
}

TEST_F(GVarManagerTest, values_that_are_not_finite_are_no_formula_values) {
    addOrFail("big", "1e308");
    bool ok = true;
    // 1e308 still fits a double, whose largest value is about 1.8e308, but ten times as much
    // overflows to infinity. The caller gets 0 and a false flag instead of the infinity.
    EXPECT_EQ(manager.evaluate("big*10", &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(manager.evaluate("inf", &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(manager.evaluate("1e999", &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(manager.evaluate("big/2", &ok), 5e307);
    EXPECT_TRUE(ok);
}

// The deck form is the formula in the simulator's grammar: numbers plain (no unit suffix, no
// leading point), names and operators as they stand; a refused formula has none.
TEST_F(GVarManagerTest, deck_formula_writes_numbers_plain_and_keeps_the_rest) {
    addOrFail("W1", "2");
    addOrFail("$$T_poly$$", "2e-6");
    // Each number is rewritten on its own and nothing is calculated: 1k/500 becomes 1000/500, not
    // 2. The digits must survive, since rounding to six significant ones would turn 100.0004567
    // into 100 and give the simulator another value.
    const struct {
        const char* formula;
        const char* deck;
    } cases[] = {
        {"W1*2", "W1*2"},
        {" W1 / 2 ", "W1/2"},
        {"1k/500", "1000/500"},
        {"10u+W1", "1e-05+W1"},
        {"10um", "1e-05"},
        {"1.5MEG", "1.5e+06"},
        {"2mil", "5.08e-05"},
        {".5*W1", "0.5*W1"},
        {"-(W1+1)*-3", "-(W1+1)*-3"},
        {"$$T_poly$$*1e6", "$$T_poly$$*1e+06"},
        {"1e-3", "0.001"},
        {"100.0004567", "100.0004567"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(manager.deckFormula(QString::fromLatin1(c.formula), &ok),
                  QString::fromLatin1(c.deck))
            << c.formula;
        EXPECT_TRUE(ok) << c.formula;
    }
    for (const char* refused : {"w1*2", "sqrt(4)", "2--3", "1/0", "W1*"}) {
        bool ok = true;
        EXPECT_TRUE(manager.deckFormula(QString::fromLatin1(refused), &ok).isEmpty()) << refused;
        EXPECT_FALSE(ok) << refused;
    }
}

TEST_F(GVarManagerTest, a_number_token_is_one_number_and_not_a_formula) {
    addOrFail("W1", "2");
    double x = 0.0;
    EXPECT_TRUE(manager.isNumberToken("10u", &x));
    // The comparison is exact on purpose. Multiplying 10 by the double nearest 1e-6 rounds more
    // than once and can end beside the double that 1e-5 itself stands for.
    EXPECT_EQ(x, 1e-5) << "10u is the double nearest 1e-5";
    EXPECT_TRUE(manager.isNumberToken("-2.5e-3", &x));
    EXPECT_EQ(x, -2.5e-3);
    EXPECT_TRUE(manager.isNumberToken("3MEG", &x));
    EXPECT_EQ(x, 3e6);
    for (const char* formula : {"1k/500", "10u+W1", "W1", "-W1", "1-6", "", "abc", "+2"})
        EXPECT_FALSE(manager.isNumberToken(QString::fromLatin1(formula), &x)) << formula;
}

TEST_F(GVarManagerTest, to_number_reads_plain_numbers_and_suffixes) {
    const FormulaCase cases[] = {
        {"1e-3", true, 0.001}, {"10um", true, 1e-5}, {"1meg", true, 1e6},  {"2MIL", true, 5.08e-5},
        {"abc", false, 0},     {"k5", false, 0},     {"1.5.2k", false, 0}, {"", false, 0},
    };
    for (const FormulaCase& c : cases) {
        double out = -1;
        EXPECT_EQ(manager.toNumber(QString::fromUtf8(c.formula), &out), c.ok) << c.formula;
        if (c.ok) {
            EXPECT_NEAR(out, c.value, c.value * 1e-12) << c.formula;
        }
    }
    EXPECT_TRUE(manager.toNumber("3k", nullptr));
}

TEST_F(GVarManagerTest, variant_values_are_read_through_their_text) {
    addOrFail("L1", "2");
    bool ok = false;
    EXPECT_DOUBLE_EQ(manager.evaluateValue(QVariant(QString("L1*3")), &ok), 6);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(manager.evaluateValue(QVariant(0.1), &ok), 0.1);
    EXPECT_TRUE(ok);
    // A real far below the division guard still reads as itself, not as a rounded text.
    EXPECT_DOUBLE_EQ(manager.evaluateValue(QVariant(1.23456789012345e-20), &ok),
                     1.23456789012345e-20);
    EXPECT_DOUBLE_EQ(manager.evaluateValue(QVariant(), &ok), 0);
    EXPECT_FALSE(ok);

    double out = 0;
    EXPECT_TRUE(manager.toNumberValue(QVariant(QString("5k")), &out));
    EXPECT_DOUBLE_EQ(out, 5000);
    EXPECT_TRUE(manager.toNumberValue(QVariant(42), &out));
    EXPECT_DOUBLE_EQ(out, 42);
    EXPECT_FALSE(manager.toNumberValue(QVariant(), &out));
}

TEST_F(GVarManagerTest, add_checks_in_order_and_ids_are_not_reused) {
    QString error;
    // Both texts are empty, yet the error is about the name, which shows that the name is checked
    // before the value.
    EXPECT_EQ(manager.add("", "", error), nullptr);
    EXPECT_EQ(error, "The name of the variable is empty.");

    error.clear();
    EXPECT_EQ(manager.add("A", "", error), nullptr);
    EXPECT_EQ(error, "The value of the variable is empty.");

    GVar* l1 = addOrFail("L1", "1e-6");
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(l1->id(), 0);
    EXPECT_DOUBLE_EQ(l1->value(), 1e-6);

    error.clear();
    EXPECT_EQ(manager.add("L1", "2", error), nullptr);
    EXPECT_EQ(error, "L1 has already registered.");

    error.clear();
    // add takes plain numbers only: the suffix form 10u is refused here although evaluate and
    // toNumber read it, and so is the formula 1+1.
    EXPECT_EQ(manager.add("L2", "10u", error), nullptr);
    EXPECT_EQ(error, "The value is invalid.");
    EXPECT_EQ(manager.add("L2", "1+1", error), nullptr);
    EXPECT_EQ(manager.count(), 1);

    // Refused adds use up no id, so L2 gets 1. After its removal L3 gets 2, so an old id cannot
    // come to mean another parameter until clear restarts the count at 0.
    EXPECT_EQ(addOrFail("L2", "3")->id(), 1);
    manager.removeById(1);
    EXPECT_EQ(addOrFail("L3", "3")->id(), 2);
    manager.removeByName("L1");
    EXPECT_EQ(manager.findByName("L1"), nullptr);
    EXPECT_EQ(manager.indexOfId(2), 0);
    EXPECT_EQ(manager.indexOfId(-1), -1);
    manager.removeById(99);
    EXPECT_EQ(manager.count(), 1);

    manager.clear();
    EXPECT_EQ(manager.count(), 0);
    EXPECT_EQ(addOrFail("X", "1")->id(), 0);
}

TEST_F(GVarManagerTest, reserved_names_are_left_out_of_the_user_list) {
    EXPECT_FALSE(GVar::isUserName("$$T_poly$$"));
    // A reserved name needs $$ at both ends with something in between, so the bare $$$$ and names
    // lacking the closing $$ count as user names.
    EXPECT_TRUE(GVar::isUserName("$$$$"));
    EXPECT_TRUE(GVar::isUserName("$$a"));
    EXPECT_TRUE(GVar::isUserName("$$T_poly"));

    GVar* user = addOrFail("L1", "1");
    GVar* reserved = addOrFail("$$T_poly$$", "2e-6");
    EXPECT_FALSE(reserved->isUser());
    EXPECT_EQ(manager.list(true), QList<GVar*>{user});
    EXPECT_EQ(manager.list(false), (QList<GVar*>{user, reserved}));

    // The user status follows the name, so a rename alone can take a parameter out of the user
    // list.
    user->setName("$$T_oxide$$");
    EXPECT_FALSE(user->isUser());
}

TEST_F(GVarManagerTest, assignment_keeps_the_id) {
    GVar a(3, "A", 1.0);
    const GVar b(7, "$$T_x$$", 2.0);
    // Assignment takes over the name, value and user status but not the id, so a parameter can be
    // overwritten and still be found by its old id. The copy constructor does copy the id.
    a = b;
    EXPECT_EQ(a.id(), 3);
    EXPECT_EQ(a.name(), "$$T_x$$");
    EXPECT_FALSE(a.isUser());
    EXPECT_DOUBLE_EQ(a.value(), 2.0);
    const GVar c(b);
    EXPECT_EQ(c.id(), 7);
}

// Values keep every digit: the simulator gets the parameters Korvath evaluates with.
TEST_F(GVarManagerTest, param_block_text) {
    EXPECT_EQ(manager.paramBlock(), "");
    addOrFail("L1", "1.23456789");
    addOrFail("$$T_poly$$", "2e-6");
    addOrFail("N", "-150000000");
    addOrFail("G", "100.0004567");
    // Lines follow the order of adding and include reserved names. The heading and the closing
    // blank line appear only when there is a parameter to write, as the empty result above shows.
    EXPECT_EQ(manager.paramBlock(), "**** Parameters ****\n"
                                    ".PARAM L1=1.23456789\n"
                                    ".PARAM $$T_poly$$=2e-06\n"
                                    ".PARAM N=-1.5e+08\n"
                                    ".PARAM G=100.0004567\n"
                                    "\n");
}

TEST(GVarManagerSingleton, is_created_on_first_use_and_destroyed) {
    GVarManager* first = GVarManager::instance();
    EXPECT_EQ(GVarManager::instance(), first);
    GVarManager::destroyInstance();
    GVarManager* second = GVarManager::instance();
    // The new pointer is not compared with the first one, because the allocator may hand out the
    // freed address again. The last destroyInstance leaves no shared manager behind for other
    // tests.
    EXPECT_EQ(second->count(), 0);
    GVarManager::destroyInstance();
}

} // namespace
