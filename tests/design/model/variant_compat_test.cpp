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

TEST(VariantCompat, VariantTextOfEachKind) {
    EXPECT_EQ(variantText(QVariant(1e-6)), QStringLiteral("1e-06"));
    EXPECT_EQ(variantText(QVariant(1.0 / 3.0)), QStringLiteral("0.333333333333333"));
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
