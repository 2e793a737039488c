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
        {"1/1e-7", false, 0},
        {"1/-1e-7", false, 0},
        {"1/1e-6", true, 1e6},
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
        bool ok = !c.ok;
        const double value = manager.evaluate(QString::fromUtf8(c.formula), &ok);
        EXPECT_EQ(ok, c.ok) << c.formula;
        EXPECT_NEAR(value, c.value, std::abs(c.value) * 1e-12) << c.formula;
    }
}

TEST_F(GVarManagerTest, a_parameter_name_wins_over_number_reading) {
    addOrFail("Le-3", "4");
    addOrFail("2m", "7");
    bool ok = false;
    EXPECT_DOUBLE_EQ(manager.evaluate("Le-3*2", &ok), 8);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(manager.evaluate("2m", &ok), 7);
    EXPECT_TRUE(ok);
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
    EXPECT_EQ(manager.add("L2", "10u", error), nullptr);
    EXPECT_EQ(error, "The value is invalid.");
    EXPECT_EQ(manager.add("L2", "1+1", error), nullptr);
    EXPECT_EQ(manager.count(), 1);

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
    EXPECT_TRUE(GVar::isUserName("$$$$"));
    EXPECT_TRUE(GVar::isUserName("$$a"));
    EXPECT_TRUE(GVar::isUserName("$$T_poly"));

    GVar* user = addOrFail("L1", "1");
    GVar* reserved = addOrFail("$$T_poly$$", "2e-6");
    EXPECT_FALSE(reserved->isUser());
    EXPECT_EQ(manager.list(true), QList<GVar*>{user});
    EXPECT_EQ(manager.list(false), (QList<GVar*>{user, reserved}));

    user->setName("$$T_oxide$$");
    EXPECT_FALSE(user->isUser());
}

TEST_F(GVarManagerTest, assignment_keeps_the_id) {
    GVar a(3, "A", 1.0);
    const GVar b(7, "$$T_x$$", 2.0);
    a = b;
    EXPECT_EQ(a.id(), 3);
    EXPECT_EQ(a.name(), "$$T_x$$");
    EXPECT_FALSE(a.isUser());
    EXPECT_DOUBLE_EQ(a.value(), 2.0);
    const GVar c(b);
    EXPECT_EQ(c.id(), 7);
}

TEST_F(GVarManagerTest, param_block_text) {
    EXPECT_EQ(manager.paramBlock(), "");
    addOrFail("L1", "1.23456789");
    addOrFail("$$T_poly$$", "2e-6");
    addOrFail("N", "-150000000");
    EXPECT_EQ(manager.paramBlock(), "**** Parameters ****\n"
                                    ".PARAM L1=1.23457\n"
                                    ".PARAM $$T_poly$$=2e-06\n"
                                    ".PARAM N=-1.5e+08\n"
                                    "\n");
}

TEST(GVarManagerSingleton, is_created_on_first_use_and_destroyed) {
    GVarManager* first = GVarManager::instance();
    EXPECT_EQ(GVarManager::instance(), first);
    GVarManager::destroyInstance();
    GVarManager* second = GVarManager::instance();
    EXPECT_EQ(second->count(), 0);
    GVarManager::destroyInstance();
}

} // namespace
