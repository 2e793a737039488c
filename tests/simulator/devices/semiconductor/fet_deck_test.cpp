// J and Z cards with njf, pjf, nmf and pmf models through the deck reader and a run: each card
// becomes an instance of its kind with its model's channel type and card parameters, and
// instances started off still let the operating point converge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "semiconductor_bench.h"
#include "simulator/input/deck_run.h"

namespace {

using FetDeckTest = DeckRunTest;

TEST_F(FetDeckTest, CardsAndModelsOfBothKindsAndChannelTypes) {
    ASSERT_TRUE(load("fets\n"
                     "vd1 d1 0 4\n"
                     "vg1 g1 0 -1\n"
                     "j1 d1 g1 0 jn 2\n"
                     "vd2 d2 0 -4\n"
                     "vg2 g2 0 1\n"
                     "j2 d2 g2 0 jp off ic=1.5,-0.5 temp=50\n"
                     "vd3 d3 0 3\n"
                     "z1 d3 g1 0 zn area=3\n"
                     "vd4 d4 0 -3\n"
                     "z2 d4 g2 0 zp off icvds=2\n"
                     ".model jn njf vto=-2 beta=1e-4 lambda=0.01\n"
                     ".model jp pjf vto=-2 beta=2e-4\n"
                     ".model zn nmf vto=-2 beta=2e-3 b=0.3 alpha=2\n"
                     ".model zp pmf vto=-2.5\n"
                     ".op\n"
                     ".end\n"))
        << messages;
    ASSERT_EQ(run(), 0) << messages;
    EXPECT_STREQ(device_of("j1"), "JFET");
    EXPECT_STREQ(device_of("j2"), "JFET");
    EXPECT_STREQ(device_of("z1"), "MES");
    EXPECT_STREQ(device_of("z2"), "MES");
    EXPECT_EQ(model_type("j1"), "njf");
    EXPECT_EQ(model_type("j2"), "pjf");
    EXPECT_EQ(model_type("z1"), "nmf");
    EXPECT_EQ(model_type("z2"), "pmf");

    EXPECT_EQ(ask_real("j1", "area"), 2.0);
    EXPECT_EQ(ask_real("j2", "ic-vds"), 1.5);
    EXPECT_EQ(ask_real("j2", "ic-vgs"), -0.5);
    EXPECT_NEAR(ask_real("j2", "temp"), 50.0, 1e-9);
    EXPECT_EQ(ask_real("z1", "area"), 3.0);
    EXPECT_EQ(ask_real("z2", "icvds"), 2.0);

    // Saturated channels, the currents in the sense of an n-channel device (the reverse-biased
    // gate-drain junctions add a few pA).
    const double j1 = 2 * 1e-4 * (1.0 + 0.01 * 4.0), j2 = 2e-4;
    const double z1 = 3 * 2e-3 / 1.3, z2 = 2.5e-3 * 1.5 * 1.5 / (1.0 + 0.3 * 1.5);
    EXPECT_NEAR(ask_real("j1", "id"), j1, 1e-7 * j1);
    EXPECT_NEAR(ask_real("j2", "id"), j2, 1e-7 * j2);
    EXPECT_NEAR(ask_real("z1", "cd"), z1, 1e-7 * z1);
    EXPECT_NEAR(ask_real("z2", "cd"), z2, 1e-7 * z2);
}

} // namespace
