#include "design/model/working_plane.h"

#include "design/model/enum_names.h"

#include <gtest/gtest.h>

namespace {

TEST(TrCoordCS, PlanesMapInPlaneCoordinatesAndTheOffset) {
    const struct {
        int plane;
        double offset;
        double u, v;
        Vec3 point; // to3D(u, v)
        Vec3 moved; // setInPlane(u, v) on (7, 8, 9)
    } cases[] = {
        {0, -1.5, 1, 3, Vec3(1, 3, -1.5), Vec3(1, 3, 9)},
        {1, 4.0, 1, 3, Vec3(4, 1, 3), Vec3(7, 1, 3)},
        {2, 2.5, 1, 3, Vec3(1, 2.5, 3), Vec3(1, 8, 3)},
    };
    for (const auto& c : cases) {
        TrCoordCS cs(c.plane);
        cs.setOffset(c.offset);
        EXPECT_EQ(cs.planeIndex(), c.plane);
        Vec3 p(-9, -9, -9);
        cs.to3D(c.u, c.v, p);
        EXPECT_EQ(p, c.point) << "plane " << c.plane;
        double u = 0, v = 0;
        cs.from3D(p, u, v);
        EXPECT_EQ(u, c.u) << "plane " << c.plane;
        EXPECT_EQ(v, c.v) << "plane " << c.plane;
        Vec3 q(7, 8, 9);
        cs.setInPlane(c.u, c.v, q);
        EXPECT_EQ(q, c.moved) << "plane " << c.plane;
        // The plane classes agree with the axis table of the plane codes.
        EXPECT_EQ(p[planeNormalAxis(c.plane)], c.offset);
        EXPECT_EQ(p[planeAxis1(c.plane)], c.u);
        EXPECT_EQ(p[planeAxis2(c.plane)], c.v);
    }
}

TEST(TrCoordCS, OffsetsOfThePlanesAreIndependent) {
    TrCoordCS cs(0);
    cs.setOffset(3.0);
    cs.setOffset(8.0, 1);
    EXPECT_EQ(cs.offset(), 3.0);
    EXPECT_EQ(cs.offset(-1), 3.0);
    EXPECT_EQ(cs.offset(1), 8.0);
    EXPECT_EQ(cs.offset(2), 0.0);
    cs.setPlane(1);
    EXPECT_EQ(cs.offset(), 8.0);
    Vec3 p;
    cs.to3D(0, 0, p);
    EXPECT_EQ(p, Vec3(8, 0, 0));
    cs.setPlane(5);
    EXPECT_EQ(cs.planeIndex(), 1) << "an unknown plane leaves the current one";
    TrCoordCS copy = cs;
    copy.setOffset(-1.0);
    EXPECT_EQ(cs.offset(), 8.0) << "a copy carries planes of its own";
}

TEST(TrCoordReverseAxis, ReversingMapsRealsOneBelowIntegers) {
    TrCoordReverseAxisReverse reverse;
    reverse.setSize(600);
    TrCoordReverseAxisInOrder inOrder;
    inOrder.setSize(600);
    const struct {
        double real;
        int integer;
        double reversedReal;
        int reversedInteger;
    } cases[] = {{0, 0, 599, 600}, {599, 600, 0, 0}, {100.25, 100, 498.75, 500}};
    for (const auto& c : cases) {
        double r = c.real;
        int i = c.integer;
        reverse.map(r);
        reverse.map(i);
        EXPECT_EQ(r, c.reversedReal);
        EXPECT_EQ(i, c.reversedInteger);
        reverse.mapBack(r);
        reverse.mapBack(i);
        EXPECT_EQ(r, c.real) << "mapping back gives the input";
        EXPECT_EQ(i, c.integer);
        inOrder.map(r);
        inOrder.map(i);
        EXPECT_EQ(r, c.real);
        EXPECT_EQ(i, c.integer);
    }
}

TEST(TrCoordAxes, TheViewKeepsXAndTurnsYRound) {
    TrCoordAxes axes(0, 3, 0, 2, 0, 0);
    axes.setSize(800, 600);
    EXPECT_EQ(axes.xAxis().size(), 800);
    EXPECT_EQ(axes.yAxis().size(), 600);
    double x = 10, y = 0;
    axes.map(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 599);

    TrCoordAxes flipped(1, 2, 0, 2, 50, 40);
    x = 0;
    y = 5;
    flipped.map(x, y);
    EXPECT_EQ(x, 49);
    EXPECT_EQ(y, 5);
}

} // namespace
