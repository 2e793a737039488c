// M cards with nmos and pmos models through the deck reader and an operating point: the model's
// level chooses the kind, the card's geometry reaches the instance and the currents follow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "semiconductor_bench.h"
#include "simulator/input/deck_run.h"

namespace {

using MosDeckTest = DeckRunTest;

// Reads a deck with seven transistors, checks which device kind and model type each card received,
// then runs the operating point and compares currents. The bias makes |vgs| - |vto| = 1 V at |vds|
// = 3 V for the level 1, 2 and 3 models, so their expected current is simply beta / 2 plus
// junction leakage.
TEST_F(MosDeckTest, LevelsChooseTheKindsAndTheSquareLawHolds) {
    ASSERT_TRUE(load("mos levels\n"
                     ".model n1 nmos level=1 vto=1 kp=2e-5 lambda=0.02\n"
                     ".model p1 pmos vto=-1 kp=1e-5\n"
                     ".model n2 nmos level=2 vto=1 kp=2e-5\n"
                     ".model n3 nmos (level=3 vto=1 kp=2e-5)\n"
                     ".model n6 nmos level=6 vto=1 kc=2e-5\n"
                     ".model b1 nmos level=4 vfb=-0.8 phi=0.7 muz=600 mus=600 tox=0.02 vdd=5 n0=200\n"
                     ".model b2 pmos level=5\n"
                     "m1 d g 0 0 n1 w=10u l=2u\n"
                     "m2 dp gp 0 0 p1 l=2u w=20u\n"
                     "m3 d g 0 0 n2 w=10u l=2u\n"
                     "m4 d g 0 0 n3 w=10u l=2u\n"
                     "m5 d g 0 0 n6 w=10u l=2u\n"
                     "m6 d g 0 0 b1 w=10u l=2u\n"
                     "m7 dp gp 0 0 b2 w=10u l=2u\n"
                     "vd d 0 3\n"
                     "vg g 0 2\n"
                     "vdp dp 0 -3\n"
                     "vgp gp 0 -2\n"
                     ".op\n"
                     ".end\n"))
        << messages;
    EXPECT_STREQ(device_of("m1"), "Mos1");
    // p1 gives no level, so this also checks that level 1 is the default.
    EXPECT_STREQ(device_of("m2"), "Mos1");
    EXPECT_STREQ(device_of("m3"), "Mos2");
    EXPECT_STREQ(device_of("m4"), "Mos3");
    EXPECT_STREQ(device_of("m5"), "Mos6");
    EXPECT_STREQ(device_of("m6"), "BSIM1");
    EXPECT_STREQ(device_of("m7"), "BSIM2");
    EXPECT_EQ(model_type("m1"), "nmos");
    EXPECT_EQ(model_type("m2"), "pmos");
    // The m2 card lists l before w, so the order of the geometry must not matter.
    EXPECT_DOUBLE_EQ(ask_real("m2", "w"), 20e-6);
    ASSERT_EQ(run(), 0) << messages;
    const double beta = 2e-5 * 10e-6 / 2e-6;
    const double saturated = beta / 2.0; // (vgs - vto)^2 = 1
    // About 1.16e-12 A at 3 V, more than the 1e-12 tolerance below, so the sums cannot leave it
    // out.
    const double leak = 1e-14 / (1.3806226e-23 / 1.6021918e-19 * 300.15) * 3.0;
    EXPECT_NEAR(ask_real("m1", "id"), saturated * (1 + 0.02 * 3.0) + leak, 1e-12);
    // The p-channel id is reported as positive although its drain and gate are negative.
    EXPECT_NEAR(ask_real("m2", "id"), 1e-5 * 20e-6 / 2e-6 / 2.0 + leak, 1e-12);
    EXPECT_NEAR(ask_real("m3", "id"), saturated + leak, 1e-12);
    EXPECT_NEAR(ask_real("m4", "id"), saturated + leak, 1e-12);
    EXPECT_GT(ask_real("m5", "id"), 0.0);
}

} // namespace
