/*
 * Checks the arithmetic of ViewState by itself: conversion between pixels and model coordinates,
 * grid spacing and snapping, panning at the edges and the orientation of the working planes. The
 * cases use plain TEST, not the ViewTest fixture, so no document or canvas is set up; only near
 * comes from there. Most tests walk a table of inputs with expected results.
 */
#include "design/view/view_state.h"

#include "view_fixture.h"

#include <cmath>

namespace {

TEST(ViewStateProjection, pixel_and_model_coordinates_round_trip) {
    struct Case {
        Vec3 zoom, pan;
        double px, py, u, v;
    };
    // The pan is in model units and is added before scaling: px = zoom * (u + pan). In the second
    // row 2 * (50 + 200) = 500 and 2 * (50 + 150) = 400.
    const Case cases[] = {
        {{1, 1, 1}, {200, 150, 0}, 200, 150, 0, 0},
        {{2, 2, 2}, {200, 150, 0}, 500, 400, 50, 50},
        {{0.5, 0.5, 0.5}, {-30, 12, 0}, 10, -4, 50, -20},
    };
    for (const Case& c : cases) {
        ViewState view;
        view.setSize(400, 300);
        view.setZoom(c.zoom);
        view.setPan(c.pan, 0);
        double u, v, px, py;
        view.pixelToModel(c.px, c.py, u, v);
        EXPECT_DOUBLE_EQ(u, c.u);
        EXPECT_DOUBLE_EQ(v, c.v);
        view.modelToPixel(u, v, px, py);
        EXPECT_DOUBLE_EQ(px, c.px);
        EXPECT_DOUBLE_EQ(py, c.py);
    }
}

TEST(ViewStateProjection, depth_range_follows_the_largest_coordinate) {
    // Up to 100 the depth stays at 100, so 100 does not give 180; the larger inputs give 1.8 times
    // their value, as 250 gives 450.
    const double cases[][2] = {{250, 450}, {50, 100}, {100, 100}, {300, 540}};
    for (const auto& c : cases) {
        double nearPlane, farPlane;
        ViewState::projectionDepth(c[0], nearPlane, farPlane);
        EXPECT_DOUBLE_EQ(nearPlane, c[1]);
        EXPECT_DOUBLE_EQ(farPlane, -c[1]);
    }
}

TEST(ViewStateGrid, automatic_spacing_is_a_rounded_number) {
    // The columns are pixels, zoom and spacing. The quotient may be rounded either way: 10 / 1.5 =
    // 6.67 becomes 7.5, while 10 / 0.3 = 33.3 becomes 25.
    const double cases[][3] = {{10, 1, 10},     {10, 1.5, 7.5}, {10, 0.3, 25},
                               {10, 70, 0.15},  {10, 3, 2.5},   {20, 1, 20},
                               {10, 0.01, 1000}};
    for (const auto& c : cases)
        EXPECT_NEAR(ViewState::autoGridSpacing(c[0], c[1]), c[2], 1e-12)
            << c[0] << " px at zoom " << c[1];
}

TEST(ViewStateGrid, fixed_grid_too_fine_enlarges_the_zoom) {
    // Spacing 1 at zoom 2 is 2 px, under the minimum of 4. Spacing 10 at zoom 1 is 10 px, so its
    // factor stays 1.
    EXPECT_TRUE(ViewState::gridTooSmall(ViewState::kFixedGrid, 10, 1, 2, 2, 4));
    EXPECT_DOUBLE_EQ(ViewState::zoomFactorForGrid(1, 2, 2, 4), 4);
    EXPECT_FALSE(ViewState::gridTooSmall(ViewState::kFixedGrid, 10, 10, 1, 1, 4));
    EXPECT_DOUBLE_EQ(ViewState::zoomFactorForGrid(10, 1, 1, 4), 1);
    // For the automatic grid the second argument decides: 0 is too small and 1 is not, with all
    // else equal.
    EXPECT_TRUE(ViewState::gridTooSmall(ViewState::kAutomaticGrid, 0, 10, 1, 1, 4));
    EXPECT_FALSE(ViewState::gridTooSmall(ViewState::kAutomaticGrid, 1, 10, 1, 1, 4));
}

// A grid too fine for the zoom is drawn at the first multiple of its spacing (by 2, 5, 10, ...)
// that is at least the minimum apart on screen, so every drawn point is one the tools snap to.
TEST(ViewStateGrid, a_grid_too_fine_is_drawn_at_a_coarser_multiple_of_its_spacing) {
    const struct {
        double spacing, zoom, minPixels, shown;
    } cases[] = {
        {10, 1, 4, 10},        // fine enough as it is
        {1, 2, 4, 2},          // 2 px: every second point
        {1, 0.1, 4, 50},       // 0.1 px
        {10, 0.0073, 4, 1000}, // a model of a million anchors fitted into the view
        {1, 1, 0, 1},          // no minimum
    };
    for (const auto& c : cases) {
        // For spacing 1 at zoom 0.1, multiple 20 gives 2 px and 50 gives 5 px, so 50 is shown.
        // Exactly the minimum is enough, as in the second row.
        const double shown = ViewState::shownGridSpacing(c.spacing, c.zoom, c.zoom, c.minPixels);
        EXPECT_DOUBLE_EQ(shown, c.shown) << c.spacing << " at zoom " << c.zoom;
        EXPECT_GE(shown * c.zoom, c.minPixels - 1e-9);
        EXPECT_DOUBLE_EQ(std::fmod(shown, c.spacing), 0.0) << "a point of the snap lattice";
    }
}

TEST(ViewStateGrid, snapping_rounds_halves_upwards) {
    // Halves go towards positive infinity, not away from zero: -15 becomes -10 and -5 becomes 0,
    // where std::round would lead to -20 and -10.
    const double cases[][4] = {
        {14.9, -5, 10, 0}, {15, -5.1, 20, -10}, {-15, 5, -10, 10}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        double x = c[0], y = c[1];
        ViewState::snapToGrid(x, y, 10);
        EXPECT_DOUBLE_EQ(x, c[2]);
        EXPECT_DOUBLE_EQ(y, c[3]);
    }
}

TEST(ViewStateGrid, lattice_range_covers_the_view) {
    ViewState view;
    view.setSize(400, 300);
    view.setPan(Vec3(200, 150, 0), 0);
    int i0, i1, j0, j1;
    // At the initial zoom the view spans -200 to 200 by -150 to 150, which is lattice indices ±20
    // and ±15; one more is expected on each side.
    view.gridRange(10, i0, i1, j0, j1);
    EXPECT_EQ(i0, -21);
    EXPECT_EQ(i1, 21);
    EXPECT_EQ(j0, -16);
    EXPECT_EQ(j1, 16);
}

TEST(ViewStateScroll, pointer_outside_pans_by_its_overshoot) {
    ViewState view;
    view.setSize(400, 300);
    double fx, fy;
    // The pointer is 40 px past the left edge, and 40 / 20 = 2. The next call overshoots the
    // bottom by 40 with the sign argument reversed, so y also grows by 2.
    EXPECT_TRUE(view.edgePan(-40, 100, 20, 1, 0, fx, fy));
    EXPECT_DOUBLE_EQ(view.pan().x, 2);
    EXPECT_DOUBLE_EQ(view.pan().y, 0);
    EXPECT_TRUE(view.edgePan(100, 340, 20, -1, 0, fx, fy));
    EXPECT_DOUBLE_EQ(view.pan().y, 2);
    EXPECT_FALSE(view.edgePan(100, 100, 20, 1, 0, fx, fy));
}

TEST(ViewStatePlanes, each_plane_is_shown_face_on) {
    double angle;
    Vec3 axis;
    ViewState::planeOrientation(0, angle, axis);
    // The axis is not checked here, since a turn by 0 is the same about any axis.
    EXPECT_EQ(angle, 0);
    ViewState::planeOrientation(1, angle, axis);
    EXPECT_EQ(angle, -120);
    // The axis has length 3, not 1; only its direction along (1, 1, 1) matters for the turn. By
    // the right-hand rule, -120 degrees about it carries y to x and z to y.
    EXPECT_TRUE(near(axis, Vec3(std::sqrt(3.0), std::sqrt(3.0), std::sqrt(3.0))));
    ViewState::planeOrientation(2, angle, axis);
    EXPECT_EQ(angle, -90);
    EXPECT_TRUE(near(axis, Vec3(1, 0, 0)));
}

} // namespace
