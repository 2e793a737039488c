// Plate decks through the built tarnsim: a rigid plate carried by a cantilever and a narrow
// elastic plate clamped along one edge against beam theory, a plate held by springs at its
// corners, and a refused plate.
#include <gtest/gtest.h>

#include <cmath>

#include "deck_run_support.h"

namespace {

constexpr double E = 160e9;

TEST(PlateDecks, StaticLoadsMatchBeamTheory) {
    WorkFolder folder;
    folder.copy_deck("plates.cir");
    const TarnsimResult run =
        tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", "plates.cir"});
    ASSERT_EQ(run.status, 0) << file_text(folder.file("err.log"));
    const RawFile raw = raw_file_read(folder.file("out.raw"));

    // The plate is a rigid extension 2a long beyond the beam tip.
    const double F = 1e-7, Lb = 200e-6, a = 50e-6, EI = E * 10e-6 * 8e-18 / 12.0;
    const double M = F * 2 * a;
    const double tip = F * Lb * Lb * Lb / (3 * EI) + M * Lb * Lb / (2 * EI);
    const double slope = F * Lb * Lb / (2 * EI) + M * Lb / EI;
    EXPECT_NEAR(op_value(raw, "Z(tip)"), tip, 1e-4 * tip);
    EXPECT_NEAR(op_value(raw, "Z(_r1)"), tip + slope * a, 1e-3 * tip);
    EXPECT_NEAR(op_value(raw, "Z(far)"), tip + slope * 2 * a, 1e-3 * tip);

    const double L = 200e-6, I = 20e-6 * 8e-18 / 12.0;
    const double plate_tip = 1e-6 * L * L * L / (3 * E * I);
    for (const char* node : {"Z(e3)", "Z(e4)"})
        EXPECT_NEAR(op_value(raw, node), plate_tip, 1e-4 * plate_tip) << node;
}

// Springs at the corners carry the plate: along every axis (also those without an x part) and
// with the moments of their arms.
TEST(PlateDecks, SpringsAtTheCornersHoldThePlate) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "plate_springs.cir");
    const double kz = 100.0, a = 100e-6;
    const double z = 1e-6 / (4 * kz), turn = 1e-9 / (4 * kz * a * a);
    expect_relative(op_value(raw, "Z(_r1)"), z, 1e-9);
    expect_relative(op_value(raw, "PX(_r1)"), turn, 1e-6);
    expect_relative(op_value(raw, "Z(c1)"), z + turn * a, 1e-6);
    expect_relative(op_value(raw, "Z(c3)"), z - turn * a, 1e-6);
    for (const char* name : {"X(_r1)", "Y(_r1)", "PY(_r1)", "PZ(_r1)"})
        EXPECT_NEAR(op_value(raw, name), 0.0, 1e-15) << name;
}

TEST(PlateDecks, RefusedPlateNamesItsFaults) {
    WorkFolder folder;
    folder.copy_deck("plate_refused.cir");
    const TarnsimResult run =
        tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", "plate_refused.cir"});
    EXPECT_EQ(run.status, 1);
    const std::string log = file_text(folder.file("err.log"));
    EXPECT_NE(log.find("Error: _r1: \"T\" is not given"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: _r1: \"POS\" is not given"), std::string::npos) << log;
}

} // namespace
