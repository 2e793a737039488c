#include "design/model/variant_compat.h"

#include <gtest/gtest.h>

namespace {

TEST(VariantCompat, FormatRealUsesTheGivenDigits) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {1e-6, 15, "1e-06"},
        {0.0, 15, "0"},
        {1.0, 15, "1"},
        {1.23456789, 6, "1.23457"},
        {1234567.0, 6, "1.23457e+06"},
        {0.00001, 6, "1e-05"},
        {0.1, 15, "0.1"},
        {1.0 / 3.0, 15, "0.333333333333333"},
        {2e-6, 6, "2e-06"},
        {123456789012.0, 15, "123456789012"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatReal(c.value, c.digits), QString::fromLatin1(c.text)) << c.value;
}

// Every number a file or the netlist carries reads back as the same double, and looks as the short
// form does when six digits hold it.
TEST(VariantCompat, ExactRealReadsBackAsTheSameDouble) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1e-6, "1e-06"},
        {0.0001, "0.0001"},
        {100000.0, "100000"},
        {1e6, "1e+06"},
        {1234567.0, "1234567"},
        {100.0004567, "100.0004567"},
        {1.23456789e11, "1.23456789e+11"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-2.5e-5, "-2.5e-05"},
        {0.0, "0"},
        {5e-324, "4.94066e-324"},
    };
    for (const Case& c : cases) {
        const QString text = exactReal(c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(text.toDouble(), c.value) << c.text;
    }
}

TEST(VariantCompat, DecimalShiftMovesTheDigitsNotTheBits) {
    EXPECT_EQ(decimalShift(100.0, -6), 1e-4);
    EXPECT_NE(100.0 * 1e-6, 1e-4) << "the product is one bit off";
    EXPECT_EQ(decimalShift(10.0, -6), 1e-5);
    EXPECT_EQ(decimalShift(100.0004567, -6), 1.000004567e-4);
    EXPECT_EQ(decimalShift(-1.5, 3), -1500.0);
    EXPECT_EQ(decimalShift(2.5e-300, -20), 2.5e-320);
    EXPECT_EQ(decimalShift(0.0, -6), 0.0);
    EXPECT_EQ(decimalShift(7.0, 0), 7.0);
}

TEST(VariantCompat, VariantTextOfEachKind) {
    EXPECT_EQ(variantText(QVariant(1e-6)), QStringLiteral("1e-06"));
    EXPECT_EQ(variantText(QVariant(1.0 / 3.0)), QStringLiteral("0.3333333333333333"));
    EXPECT_EQ(variantText(QVariant(42)), QStringLiteral("42"));
    EXPECT_EQ(variantText(QVariant(QStringLiteral("w/2"))), QStringLiteral("w/2"));
    EXPECT_TRUE(variantText(QVariant()).isNull());
    EXPECT_FALSE(variantHasText(QVariant()));
    EXPECT_TRUE(variantHasText(QVariant(1.5)));
    EXPECT_TRUE(variantHasText(QVariant(QString())));
}

TEST(VariantCompat, ParameterEqualityTable) {
    struct Case {
        QVariant a, b;
        bool equal;
    };
    const QVariant text15(QStringLiteral("1.5"));
    const Case cases[] = {
        {QVariant(1.5), text15, true},
        {QVariant(1.5), QVariant(QStringLiteral("1.50")), true},
        {QVariant(1.5), QVariant(QStringLiteral(" 1.5 ")), true},
        {QVariant(1.5), QVariant(QStringLiteral("1.6")), false},
        {QVariant(1.5), QVariant(QStringLiteral("w/2")), false},
        {QVariant(0.0), QVariant(QString()), false},
        {QVariant(2), QVariant(2.0), true},
        {QVariant(2), QVariant(QStringLiteral("2")), true},
        {QVariant(1.0), QVariant(1.0 + 1e-12), false},
        {text15, QVariant(QStringLiteral("1.50")), false},
        {text15, QVariant(QStringLiteral("1.5")), true},
        {QVariant(), QVariant(), true},
        {QVariant(), QVariant(0.0), false},
        {QVariant(), QVariant(QString()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << variantText(c.a).toStdString() << " vs " << variantText(c.b).toStdString());
        EXPECT_EQ(paramValuesEqual(c.a, c.b), c.equal);
        EXPECT_EQ(paramValuesEqual(c.b, c.a), c.equal) << "symmetric";
    }
}

TEST(VariantCompat, InvalidIsTheOnlyMissingValue) {
    EXPECT_TRUE(isInvalidVariant(QVariant()));
    EXPECT_FALSE(isInvalidVariant(QVariant(QString())));
    EXPECT_FALSE(isInvalidVariant(QVariant(0.0)));
}

} // namespace
