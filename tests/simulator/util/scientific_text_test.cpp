// The raw files' number text against printf's "%.*e": edge values and a large sample of bit
// patterns, in the precision of the streaming writer and in others.
#include "simulator/util/scientific_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string printf_text(double value, int precision) {
    // 512 bytes are ample: at precision 17 the longest number has a sign, a digit, a point, 17
    // digits and an exponent such as e+308, 25 characters in all.
    char text[512];
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    return text;
}

std::string our_text(double value, int precision) {
    std::string text;
    append_scientific(text, value, precision);
    return text;
}

TEST(ScientificText, EdgeValuesMatchPrintf) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  9999999999999999.5,
                                  0.99999999999999995,
                                  9.9999999999999995e-5,
                                  1e-300,
                                  1e300,
                                  DBL_MAX,
                                  DBL_MIN,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Steps of 7 run from 2^-1074, the smallest subnormal, to 2^1019, so subnormal and normal
    // powers of two are both covered.
    for (int e = -1074; e <= 1023; e += 7)
        values.push_back(std::ldexp(1.0, e));
    // Next to a power of ten a rounding carry can change the exponent: the neighbour below 1e5
    // prints as 1.000000e+05 at precision 6 but keeps the exponent 04 at precision 17. At e = 308
    // the two products overflow to infinities, which are compared as well.
    for (int e = -320; e <= 308; e++) {
        const double power = std::pow(10.0, e);
        for (double v : {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY),
                         5 * power, -9.5 * power})
            values.push_back(v);
    }
    // The sum k + 0.5 is exact in binary, so k = 2 gives 2.5, a true tie at precision 0.
    for (long k = 0; k < 20000; k++)
        for (double v : {k * 1e-9, k * 0.5e-3, k + 0.5})
            values.push_back(v);
    for (double value : values)
        for (int precision : {15, 8, 6, 1, 0, 17})
            ASSERT_EQ(our_text(value, precision), printf_text(value, precision))
                << value << " precision " << precision;
}

TEST(ScientificText, RandomBitPatternsMatchPrintf) {
    // The fixed seed yields the same values in every run, so a failure can be repeated.
    std::mt19937_64 random(20260101);
    for (int i = 0; i < 300000; i++) {
        const std::uint64_t bits = random();
        double value = 0.0;
        // Copying the bits reaches every kind of double, including subnormals, infinities and
        // NaNs, which a uniform draw over a numeric range would rarely or never give.
        std::memcpy(&value, &bits, sizeof value);
        ASSERT_EQ(our_text(value, 15), printf_text(value, 15)) << std::hexfloat << value;
        // Cycles through precisions 0 to 14; 15 is already checked for each value above.
        const int precision = i % 15;
        ASSERT_EQ(our_text(value, precision), printf_text(value, precision))
            << std::hexfloat << value << " precision " << precision;
    }
}

// Values whose dropped digits lie at or next to one half of the last digit kept: the ties printf
// settles by the exact binary value, and the neighbours on either side.
TEST(ScientificText, HalfwayCasesOfEveryPrecisionMatchPrintf) {
    // For example, 9.5 at precision 0 lies exactly between 9 and 10; the tie goes to the even side
    // and the carry raises the exponent, giving 1e+01.
    for (int precision = 0; precision <= 14; precision++)
        for (double base : {1.0, 2.5, 1.25, 9.5, 0.5e-9, 1.0000000050000001e-3, 4.470791335e-9,
                            9.9999999995, 123456.5, 0.125, 3.0e7 + 0.5})
            for (double v : {base, std::nextafter(base, 0.0), std::nextafter(base, INFINITY),
                             -base})
                ASSERT_EQ(our_text(v, precision), printf_text(v, precision))
                    << std::hexfloat << v << " precision " << precision;
}

TEST(ScientificText, WritesWithoutTerminatorWithinItsRoom) {
    // The extra byte keeps its '#' even if the text fills all its room, so *end below can be read
    // and shows whether a terminator was written.
    char text[scientific_text_size(15) + 1];
    std::memset(text, '#', sizeof text);
    char* end = scientific_text(text, -1.234e-100, 15);
    EXPECT_EQ(std::string(text, end), "-1.234000000000000e-100");
    EXPECT_EQ(*end, '#');
    EXPECT_LE(end - text, scientific_text_size(15));
}

} // namespace
