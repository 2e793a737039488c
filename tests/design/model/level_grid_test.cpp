/*
 * Checks how LevelGrid cuts the number line into levels and moves a working plane through them.
 * setLayers puts a layer range into the shared settings, bind turns it into the starting stack,
 * and setSectionPosition extends that stack until the position lies inside one of its levels.
 * Expected boundaries are written out in full, so a mismatch shows the whole stack.
 */
#include "design/model/level_grid.h"

#include "design/model/menv.h"
#include "design/model/working_plane.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// The stacks start with -kMax and end with kMax, so the first and last levels are open-ended and
// even 1e300 falls into a level.
constexpr double kMax = std::numeric_limits<double>::max();

std::vector<double> values(const Ary1d<double>& a) {
    return std::vector<double>(a.data(), a.data() + a.size());
}

// Each test picks the layer range; the process-wide settings are restored afterwards.
class LevelGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_min = MEnv::instance()->getDouble(MEnv::LAYER_DMIN);
        m_max = MEnv::instance()->getDouble(MEnv::LAYER_DMAX);
    }
    void TearDown() override {
        MEnv::instance()->setDouble(MEnv::LAYER_DMIN, m_min);
        MEnv::instance()->setDouble(MEnv::LAYER_DMAX, m_max);
    }
    static void setLayers(double low, double high) {
        MEnv::instance()->setDouble(MEnv::LAYER_DMIN, low);
        MEnv::instance()->setDouble(MEnv::LAYER_DMAX, high);
    }

private:
    double m_min = 0.0;
    double m_max = 0.0;
};

// A range counts only if its low end is below its high end. The rows 3..2 and 2..2 fall back to
// -5..5 with step 10, while -1..0.5 is taken as it is, with step 0.5 - (-1) = 1.5.
TEST_F(LevelGridTest, ResetTakesTheLayerRangeFromTheSettings) {
    const struct {
        double dmin, dmax;
        std::vector<double> boundaries;
        double step;
    } cases[] = {
        {0, 2, {-kMax, 0, 2, kMax}, 2},         {-5, 5, {-kMax, -5, 5, kMax}, 10},
        {3, 2, {-kMax, -5, 5, kMax}, 10},       {2, 2, {-kMax, -5, 5, kMax}, 10},
        {-1, 0.5, {-kMax, -1, 0.5, kMax}, 1.5},
    };
    for (const auto& c : cases) {
        setLayers(c.dmin, c.dmax);
        TrCoordCS cs(0);
        LevelGrid grid;
        EXPECT_EQ(grid.levelIndex(0), -1) << "no working copy before bind";
        grid.bind(&cs);
        EXPECT_EQ(values(grid.boundaries()), c.boundaries) << c.dmin << ".." << c.dmax;
        EXPECT_EQ(grid.step(), c.step) << c.dmin << ".." << c.dmax;
        EXPECT_EQ(grid.currentLevel(), 1);
        // Binding fills the stores of all three planes, not only that of the bound one.
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(values(grid.storedBoundaries(p)), c.boundaries) << "plane " << p;
    }
}

// A level takes in its lower boundary and leaves out its upper one, so 2 is already in level 2. A
// value within 1e-13 below a boundary counts as lying on it, while 1.999 stays in level 1.
TEST_F(LevelGridTest, LevelsOfTheDefaultStack) {
    setLayers(0, 2);
    TrCoordCS cs(0);
    LevelGrid grid;
    grid.bind(&cs);
    EXPECT_EQ(grid.thickness(-1), 2);
    EXPECT_EQ(grid.centre(-1), 1);
    const struct {
        double x;
        int level;
    } cases[] = {
        {0, 1}, {-1e-13, 1}, {-1, 0}, {1.999, 1}, {2, 2}, {2 - 1e-13, 2}, {1e300, 2}, {-1e300, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.levelIndex(c.x), c.level) << c.x;
}

// The added level lies a whole number of steps from the stack. For 7 with step 2 it is 6..8, and
// the space 2..6 becomes one level, which gives 6..8 the index 3. A position on a boundary, such
// as 4, opens the level above it, 4..6.
TEST_F(LevelGridTest, SectionPositionGrowsTheStackByWholeSteps) {
    const struct {
        double x;
        std::vector<double> boundaries;
        int level;
        double levelThickness;
    } cases[] = {
        {-1, {-kMax, -2, 0, 2, kMax}, 1, 2},     {-2, {-kMax, -2, 0, 2, kMax}, 1, 2},
        {-4, {-kMax, -4, -2, 0, 2, kMax}, 1, 2}, {-5, {-kMax, -6, -4, 0, 2, kMax}, 1, 2},
        {7, {-kMax, 0, 2, 6, 8, kMax}, 3, 2},    {2, {-kMax, 0, 2, 4, kMax}, 2, 2},
        {3.5, {-kMax, 0, 2, 4, kMax}, 2, 2},     {4, {-kMax, 0, 2, 4, 6, kMax}, 3, 2},
        {1, {-kMax, 0, 2, kMax}, 1, 2},
    };
    setLayers(0, 2);
    for (const auto& c : cases) {
        TrCoordCS cs(0);
        LevelGrid grid;
        grid.bind(&cs);
        grid.setSectionPosition(c.x);
        EXPECT_EQ(values(grid.boundaries()), c.boundaries) << c.x;
        EXPECT_EQ(grid.currentLevel(), c.level) << c.x;
        EXPECT_EQ(grid.thickness(-1), c.levelThickness) << c.x;
        EXPECT_EQ(grid.levelIndex(c.x), c.level) << c.x;
        EXPECT_EQ(cs.offset(), c.x) << "the working plane moves to the section";
        EXPECT_EQ(values(grid.storedBoundaries(0)), (std::vector<double>{-kMax, 0, 2, kMax}))
            << "the plane's store lags until the plane changes";
    }
}

TEST_F(LevelGridTest, EachPlaneKeepsItsLevelsAcrossSwitches) {
    setLayers(0, 2);
    TrCoordCS cs(0);
    LevelGrid grid;
    grid.bind(&cs);
    grid.setSectionPosition(7);
    const std::vector<double> grownXY = {-kMax, 0, 2, 6, 8, kMax};

    grid.setPlane(1);
    EXPECT_EQ(cs.planeIndex(), 1);
    EXPECT_EQ(grid.planeIndex(), 1);
    EXPECT_EQ(values(grid.boundaries()), (std::vector<double>{-kMax, 0, 2, kMax}));
    EXPECT_EQ(grid.currentLevel(), 1);
    grid.setSectionPosition(-1);
    EXPECT_EQ(cs.offset(1), -1);
    EXPECT_EQ(cs.offset(0), 7) << "the XY plane keeps its own offset";

    // The grown stack and its current level come back together: level 3 spans 6..8, so its centre
    // is 7.
    grid.setPlane(0);
    EXPECT_EQ(values(grid.boundaries()), grownXY);
    EXPECT_EQ(grid.currentLevel(), 3);
    EXPECT_EQ(grid.centre(-1), 7);
    grid.setPlane(1);
    EXPECT_EQ(values(grid.boundaries()), (std::vector<double>{-kMax, -2, 0, 2, kMax}));

    TrCoordCS side(2);
    grid.bind(&side);
    EXPECT_EQ(grid.planeIndex(), 2) << "binding takes up the plane's current index";
    EXPECT_EQ(values(grid.boundaries()), (std::vector<double>{-kMax, 0, 2, kMax}));
}

TEST_F(LevelGridTest, FarBelowTheStackTheGapBecomesOneThickLevel) {
    setLayers(0, 2);
    LevelGrid grid;
    grid.bind(nullptr);
    // Level 1 becomes -6..-4 and leaves -4..0 as level 2. The later position -3 already lies in
    // that level, so no boundary is added.
    grid.setSectionPosition(-5);
    EXPECT_EQ(grid.thickness(2), 4) << "the level from -4 to 0";
    EXPECT_EQ(grid.centre(1), -5);
    grid.setSectionPosition(-3);
    EXPECT_EQ(values(grid.boundaries()), (std::vector<double>{-kMax, -6, -4, 0, 2, kMax}))
        << "a position inside the stack adds nothing";
    EXPECT_EQ(grid.currentLevel(), 2);
    EXPECT_EQ(grid.boundPlane(), nullptr);
}

} // namespace
