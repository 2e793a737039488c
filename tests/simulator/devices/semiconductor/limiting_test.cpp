// The shared limiting functions and Meyer capacitances on their boundaries.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/devices/semiconductor/limiting.h"

namespace {

// Both values are handed to the limiting function as arguments; fixed round numbers keep the
// expected results easy to work out by hand.
constexpr double vt = 0.025;
constexpr double vcrit = 0.6;

TEST(JunctionLimit, StepsWithinTwoThermalVoltagesOrBelowCriticalPass) {
    struct Case {
        const char* name;
        // The case at exactly two thermal voltages brings its own vt of 0.125, because 0.75 - 0.5
        // = 0.25 is exact in binary. With 0.025, rounding would decide on which side of the
        // boundary the step falls.
        double vnew, vold, vt;
    } cases[] = {
        {"at the critical voltage", vcrit, 0.0, vt},
        {"step of exactly 2 vt", 0.75, 0.5, 0.125},
        {"below critical", 0.5, -3.0, vt},
        {"reverse", -10.0, 0.7, vt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from -1 shows that the function itself writes the 0.
        int limited = -1;
        EXPECT_EQ(limit_junction_voltage(c.vnew, c.vold, c.vt, vcrit, &limited), c.vnew);
        EXPECT_EQ(limited, 0);
    }
}

TEST(JunctionLimit, LargeForwardStepsBecomeLogarithmic) {
    int limited = 0;
    // The step of 4.3 V shrinks to 0.025 * ln(173), so the result is about 0.829 V.
    EXPECT_DOUBLE_EQ(limit_junction_voltage(5.0, 0.7, vt, vcrit, &limited),
                     0.7 + vt * std::log(1.0 + 4.3 / vt));
    EXPECT_EQ(limited, 1);

    // From a non-positive start the jump does not depend on where it came from.
    for (double vold : {0.0, -1.0, -20.0}) {
        limited = 0;
        EXPECT_DOUBLE_EQ(limit_junction_voltage(5.0, vold, vt, vcrit, &limited),
                         vt * std::log(5.0 / vt));
        EXPECT_EQ(limited, 1);
    }

    // A step down so deep that the logarithm has no argument lands on the critical voltage.
    limited = 0;
    // The argument of the logarithm would be 1 + (0.65 - 0.9) / 0.025 = -9.
    EXPECT_EQ(limit_junction_voltage(0.65, 0.9, vt, vcrit, &limited), vcrit);
    EXPECT_EQ(limited, 1);
}

TEST(FetGateLimit, Regions) {
    // The allowed step grows with the distance of the old voltage from vto: from 6.0 a rise may be
    // 2 * 5 + 2 = 12 and ends at 18, and from 0.0 a fall may be 4.
    const double vto = 1.0;
    struct Case {
        const char* name;
        double vnew, vold, expected;
    } cases[] = {
        {"off, rising past vto + 0.5", 3.0, 0.0, vto + 0.5},
        {"off, rising a little", 1.2, 0.9, 1.2},
        {"off, falling far", -20.0, 0.0, 0.0 - (std::fabs(2 * (0.0 - vto)) + 2)},
        {"middle, rising", 9.0, 2.0, vto + 4.0},
        {"middle, falling", -5.0, 2.0, vto - 0.5},
        {"on, rising far", 30.0, 6.0, 6.0 + (2 * 5.0 + 2)},
        {"on, falling below vtox", 0.0, 6.0, vto + 2.0},
        {"on, falling but staying above vtox", 4.6, 20.0, 4.6},
        {"on, small step", 6.5, 6.0, 6.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(limit_fet_gate(c.vnew, c.vold, vto), c.expected);
    }
}

TEST(DrainSourceLimit, Regions) {
    // From 4.0 V a rise stops at 3 * 4 + 2 = 14 and a fall to zero at 2; from 1.0 V the bounds are
    // 4 and -0.5.
    EXPECT_EQ(limit_vds(10.0, 1.0), 4.0);
    EXPECT_EQ(limit_vds(20.0, 4.0), 14.0);
    EXPECT_EQ(limit_vds(0.0, 4.0), 2.0);
    EXPECT_EQ(limit_vds(-3.0, 1.0), -0.5);
    EXPECT_EQ(limit_vds(3.6, 4.0), 3.6);
    EXPECT_EQ(limit_vds(2.0, 1.0), 2.0);
}

TEST(MeyerCapacitances, Regions) {
    // The expected values are half of the full Meyer capacitances: accumulation gives cox / 2
    // instead of cox.
    const double cox = 3e-15, phi = 0.7, von = 0.5;
    struct Case {
        const char* name;
        double vgs, vgd, vdsat;
        double capgs, capgd, capgb;
    } cases[] = {
        {"accumulation", von - 1.0, von - 1.0, 0.1, 0, 0, cox / 2},
        {"depletion", von - 0.5, von - 0.5, 0.1, 0, 0, 0.5 * cox / (2 * phi)},
        {"weak inversion", von - 0.2, von - 0.2, 0.1, -0.2 * cox / (1.5 * phi) + cox / 3, 0,
         0.2 * cox / (2 * phi)},
        {"saturation edge", von + 1.0, von + 0.5, 0.5, cox / 3, 0, 0},
        {"linear at vds = 0", von + 1.0, von + 1.0, 0.5, cox / 4, cox / 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting value of -1 exposes an output left unwritten in the regions where zero is
        // expected.
        double capgs = -1, capgd = -1, capgb = -1;
        meyer_capacitances(c.vgs, c.vgd, von, c.vdsat, phi, cox, &capgs, &capgd, &capgb);
        EXPECT_NEAR(capgs, c.capgs, 1e-12 * cox);
        EXPECT_NEAR(capgd, c.capgd, 1e-12 * cox);
        EXPECT_NEAR(capgb, c.capgb, 1e-12 * cox);
    }
}

} // namespace
