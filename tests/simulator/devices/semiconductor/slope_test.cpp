// The loads of the MOSFET models evaluate their equations in slopes, the distortion setups the
// same code in Taylor records: every operation must give a slope the very bits of the Taylor
// record's value and first derivatives, so that the two agree to the last digit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "simulator/devices/semiconductor/mos_common.h"

namespace {

using mos::Slope;
using mos::Taylor;

// Equal to the last bit, the sign of a zero included; a NaN matches any NaN, since the sign of a
// NaN that arithmetic makes is the compiler's and the processor's choice.
bool same_bits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expect_same(const Slope& s, const Taylor& t, const std::string& what) {
    EXPECT_TRUE(same_bits(s.value(), t.value())) << what << ": " << s.value() << " " << t.value();
    EXPECT_TRUE(same_bits(s.d.dp, t.d.dp)) << what << " dp: " << s.d.dp << " " << t.d.dp;
    EXPECT_TRUE(same_bits(s.d.dq, t.d.dq)) << what << " dq: " << s.d.dq << " " << t.d.dq;
    EXPECT_TRUE(same_bits(s.d.dr, t.d.dr)) << what << " dr: " << s.d.dr << " " << t.d.dr;
}

// One expression written for both kinds of value, as the models write theirs.
struct Case {
    const char* name;
    std::function<Slope(const Slope&, const Slope&, const Slope&)> slope;
    std::function<Taylor(const Taylor&, const Taylor&, const Taylor&)> taylor;
};

#define BOTH(name, expression)                                                                 \
    Case {                                                                                     \
        name,                                                                                  \
            [](const Slope& x, const Slope& y, const Slope& z) {                               \
                (void)x, (void)y, (void)z;                                                     \
                return expression;                                                             \
            },                                                                                 \
            [](const Taylor& x, const Taylor& y, const Taylor& z) {                            \
                (void)x, (void)y, (void)z;                                                     \
                return expression;                                                             \
            }                                                                                  \
    }

TEST(Slopes, every_operation_gives_the_bits_of_the_taylor_record) {
    const std::vector<Case> cases = {
        BOTH("sum", x + y + z),
        BOTH("difference", x - y - 1.5),
        BOTH("negation", -(x * y)),
        BOTH("product", x * y * z),
        BOTH("product with constants", 0.5 * x * 3.0 - y * 1e-4),
        BOTH("quotient", x / y),
        BOTH("quotient by a constant", 0.5 * x / 0.7 + 1.0 / (z + 2.0)),
        BOTH("square root", sqrt(x * x + y)),
        BOTH("square root of zero", sqrt(x - x)),
        BOTH("exponential", exp(x - y / 0.025)),
        BOTH("power", pow(x * x + 0.1, -0.33) + pow(z * z + 1.0, 1.0 / 3.0)),
        BOTH("arc tangent", atan(-2.0 * x / (y + 0.3))),
        BOTH("cosine", cos(x / 3.0) * 2.0),
        BOTH("absolute value", abs(x - y) + abs(y - x)),
        BOTH("through the origin in r", through_origin_in_r(x * y + z)),
        BOTH("nested", sqrt(1.0 + 4.0 * (x - y) / (z * z + 0.5)) * exp(-(x * z) / 0.0258)),
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double points[][3] = {{0.7, 0.3, 2.0},   {-1.25, 0.6, 1e-10}, {3.0, -2.0, 0.0},
                                {1e-300, 1e300, -5.0}, {0.0, 0.0, 0.0},  {2.0, inf, 1.0},
                                {-0.0, 4.0, -1e-12}};
    for (const auto& p : points)
        for (const Case& c : cases) {
            const Slope sx = Slope::variable(0, p[0]), sy = Slope::variable(1, p[1]);
            const Slope sz = Slope::variable(2, p[2]);
            const Taylor tx = Taylor::variable(0, p[0]), ty = Taylor::variable(1, p[1]);
            const Taylor tz = Taylor::variable(2, p[2]);
            expect_same(c.slope(sx, sy, sz), c.taylor(tx, ty, tz),
                        std::string(c.name) + " at " + std::to_string(p[0]) + ", " +
                            std::to_string(p[1]) + ", " + std::to_string(p[2]));
        }
}

} // namespace
