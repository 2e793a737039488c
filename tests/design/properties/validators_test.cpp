/*
 * Checks number limits given as a kind and a bound for each side, and the message that a refused
 * value leaves behind.
 */
#include "design/properties/validators.h"

#include <gtest/gtest.h>

// For the lower side, kind 1 excludes the bound and 3 includes it; 2 and 4 do the same for an
// upper bound, and 0 and 7 set no limit. The 1e-300 rows show that the comparison has no
// tolerance.
TEST(Validators, bound_kinds_accept_and_reject_exactly) {
    struct Case {
        int kind;
        double bound;
        double value;
        bool ok;
    } cases[] = {{1, 0, 0, false},  {1, 0, 1e-300, true}, {3, 0, 0, true},   {3, 0, -1e-300, false},
                 {2, 5, 5, false},  {2, 5, 4.9, true},    {4, 5, 5, true},   {4, 5, 5.1, false},
                 {0, 0, -1e300, true}, {7, 0, -3, true}};
    for (const Case& c : cases) {
        DoubleValidator validator(c.kind, c.bound, 0, 0);
        QString message;
        EXPECT_EQ(validator.validate(c.value, message), c.ok) << c.kind << " " << c.value;
        EXPECT_EQ(message.isEmpty(), c.ok);
    }
}

TEST(Validators, messages_name_the_range) {
    QString message;
    // 90 fails because kind 2 excludes its bound. Whole bounds of a DoubleValidator print with a
    // trailing point.
    EXPECT_FALSE(DoubleValidator(1, -90, 2, 90).validate(90.0, message));
    EXPECT_EQ(message, "Input the value which is more than -90. and less than 90.");
    EXPECT_FALSE(DoubleValidator(0, 0, 4, 2.5).validate(3.0, message));
    EXPECT_EQ(message, "Input the value which is . and 2.5 and less.");
    EXPECT_FALSE(IntValidator(3, 0, 0, 0).validate(-1.0, message));
    EXPECT_EQ(message, "Input the value which is 0 and over.");
    EXPECT_FALSE(DoubleValidator(0, 0, 0, 0).validate(QString("abc"), message));
    EXPECT_EQ(message, "Invalid value.");
}

TEST(Validators, int_validator_wants_whole_numbers) {
    IntValidator validator(3, 0, 0, 0);
    QString message;
    EXPECT_FALSE(validator.validate(2.5, message));
    EXPECT_EQ(message, "Please input integer.");
    // Cleared so the later isEmpty() check shows that accepted values write no message.
    message.clear();
    EXPECT_TRUE(validator.validate(3.0000001, message));
    // Half a unit off passes at ten million but not at 2.5.
    EXPECT_TRUE(validator.validate(10000000.5, message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(validator.validate(QString("x"), message));
    EXPECT_EQ(message, "Invalid value.");
    // The bound loses its fraction: 0.9 becomes 0, so 0.0 is accepted.
    validator.setRange(3, 0.9, 0, 0);
    EXPECT_TRUE(validator.validate(0.0, message));
    validator.setRange(1, 2.0, 0, 0);
    EXPECT_FALSE(validator.validate(2.0, message));
    EXPECT_EQ(message, "Input the value which is more than 2.");
}
