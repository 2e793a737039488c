/*
 * Drives a canvas without a real window: plane switches, zoom, grid and mouse or key events are
 * called directly, and the results are read from the canvas, its view and a frame that records
 * status texts and mode requests. Tools are chosen with setTool(), and Alt or the middle button
 * can replace the chosen one for a while or for good. Most input tests follow that change through
 * toolMode(). Several cases depend on what an earlier event left behind, so the order of calls
 * matters.
 */
#include "design/view/mouse_act_tools.h"

#include "view_fixture.h"

namespace {

using CanvasPlaneTest = ViewTest;

TEST_F(CanvasPlaneTest, switching_to_the_current_plane_changes_nothing) {
    ElemBase* anchor = place(ElemType::ANCHOR, Vec3(0, 0, 0), Vec3(10, 10, 0));
    manager->select(anchor);
    canvas->setWorkingPlane(0);
    EXPECT_EQ(manager->selectionCount(), 1);
    // No replay means no animation, and the selection above survives as well: the call returns
    // without side effects when the plane is already current.
    EXPECT_EQ(canvas->replayCount(), 0);
}

TEST_F(CanvasPlaneTest, switching_clears_the_selection_and_animates_21_frames) {
    ElemBase* anchor = place(ElemType::ANCHOR, Vec3(0, 0, 0), Vec3(10, 10, 0));
    manager->select(anchor);
    // Taken after the placing and selecting, so only redraws caused by the switch are counted.
    const int redraws = canvas->redrawCount();
    canvas->setWorkingPlane(1);
    EXPECT_EQ(manager->selectionCount(), 0);
    // The 21 animation frames are counted as replays; the one full redraw is counted separately.
    EXPECT_EQ(canvas->replayCount(), 21);
    EXPECT_EQ(canvas->redrawCount(), redraws + 1);
    EXPECT_EQ(manager->workingPlane().planeIndex(), 1);
    EXPECT_EQ(canvas->view().rotationAngle(), -120);
}

TEST_F(CanvasPlaneTest, the_view_centre_comes_back_after_a_round_trip) {
    canvas->setPan(Vec3(150, 90, 0));
    // Going to plane 1 and back must give the original pan again, so neither switch may lose the
    // view centre.
    canvas->setWorkingPlane(1);
    canvas->setWorkingPlane(0);
    EXPECT_TRUE(near(canvas->panVector(), Vec3(150, 90, 0)));
}

TEST_F(CanvasPlaneTest, projection_depth_takes_the_model_and_the_plane_offset) {
    double nearPlane, farPlane;
    canvas->projectionRange(nearPlane, farPlane);
    // Result with no elements in the model.
    EXPECT_DOUBLE_EQ(nearPlane, 100);
    place(ElemType::ANCHOR, Vec3(200, 0, 0), Vec3(250, 10, 0));
    canvas->projectionRange(nearPlane, farPlane);
    // An anchor reaching x = 250 widens the range, which stays symmetric about 0.
    EXPECT_DOUBLE_EQ(nearPlane, 450);
    EXPECT_DOUBLE_EQ(farPlane, -450);
}

TEST_F(CanvasPlaneTest, gnomon_labels_carry_the_crystal_axes_of_the_in_plane_axes) {
    canvas->setWorkingPlane(1);
    // Plane 1 is spanned by Y and Z, so X points out of it and gets a bare letter.
    EXPECT_EQ(canvas->axisLabel(0), QString("X"));
    EXPECT_EQ(canvas->axisLabel(1), QString("Y[0,1,0]"));
    EXPECT_EQ(canvas->axisLabel(2), QString("Z[0,0,1]"));
}

using CanvasGridTest = ViewTest;

TEST_F(CanvasGridTest, automatic_grid_follows_the_zoom) {
    canvas->setGridAutomatic(true);
    canvas->setZoom(Vec3(3, 3, 3));
    // The spacing is recomputed by setZoom() itself: at zoom 3 it becomes 2.5, and the setting and
    // the status text follow.
    EXPECT_DOUBLE_EQ(canvas->gridSpacing(), 2.5);
    EXPECT_DOUBLE_EQ(MEnv::instance()->getDouble(MEnv::G_GRId_SIZE), 2.5);
    EXPECT_EQ(frame.status[3], QString("x3"));
    EXPECT_EQ(frame.status[4], QString("G=2.5"));
    EXPECT_DOUBLE_EQ(MEnv::instance()->getDouble(MEnv::G_ZOOM), 3);
}

TEST_F(CanvasGridTest, pixel_spacing_is_truncated_and_shown_before_the_model_spacing) {
    canvas->setGridAutomatic(true);
    // Drops what switching to the automatic grid may have written, so the count below belongs to
    // setGridSize().
    frame.statusLog.clear();
    canvas->setGridSize(12.7, 1);
    // The setting keeps whole pixels, 12.7 becoming 12, while the status shows 12.7 first and then
    // the model spacing of 12.5.
    EXPECT_EQ(MEnv::instance()->getInt(MEnv::G_DOT_GRId_SIZE), 12);
    ASSERT_EQ(frame.statusLog.size(), 2u);
    EXPECT_EQ(frame.statusLog[0], QString("G=12.7"));
    EXPECT_EQ(frame.statusLog[1], QString("G=12.5"));
}

TEST_F(CanvasGridTest, fixed_grid_too_fine_is_detected_and_zoom_enlarged) {
    canvas->setGridSize(1, 2);
    // Zooms the view directly instead of through the canvas, which leaves the grid too fine for
    // the check that follows.
    canvas->view().setZoom(Vec3(2, 2, 2));
    EXPECT_TRUE(canvas->isGridTooSmall());
    canvas->enlargeZoomForGrid();
    // With a spacing of 1 the zoom goes from 2 to 8, after which the grid is no longer too small.
    EXPECT_TRUE(near(canvas->zoomVector(), Vec3(8, 8, 8)));
    EXPECT_FALSE(canvas->isGridTooSmall());
}

TEST_F(CanvasGridTest, a_zoom_about_the_centre_keeps_the_middle_of_the_view_in_place) {
    canvas->setPan(Vec3(30, -20, 0));
    canvas->setZoom(Vec3(2, 2, 2));
    double u0, v0;
    // The model point under the middle pixel is the reference for every zoom below.
    canvas->view().pixelToModel(200, 150, u0, v0);
    // The zooms follow one another without a reset, so a small shift in one step would add up in
    // the next.
    for (double zoom : {0.25, 3.4, 1.0}) {
        canvas->setZoomAboutCentre(Vec3(zoom, zoom, zoom));
        EXPECT_TRUE(near(canvas->zoomVector(), Vec3(zoom, zoom, zoom))) << zoom;
        double u, v;
        canvas->view().pixelToModel(200, 150, u, v);
        EXPECT_NEAR(u, u0, 1e-9) << zoom;
        EXPECT_NEAR(v, v0, 1e-9) << zoom;
    }
}

using CanvasInputTest = ViewTest;

TEST_F(CanvasInputTest, without_a_tool_mode_is_minus_one_and_events_are_ignored) {
    // Mode -1 removes the tool, so the events below have no receiver and must not even cause a
    // redraw.
    canvas->setTool(-1, 0);
    EXPECT_EQ(canvas->toolMode(), -1);
    EXPECT_EQ(canvas->toolElemKind(), 0);
    canvas->mousePress(CanvasCore::kLeft, 10, 10, 0, 0);
    canvas->mouseMove(20, 20);
    canvas->mouseRelease(CanvasCore::kLeft, 20, 20);
    EXPECT_EQ(canvas->redrawCount(), 0);
}

TEST_F(CanvasInputTest, factory_has_no_tool_for_accelerations_and_piezoresistors) {
    // These kinds have no drawing tool, and create() answers with null instead of a substitute. An
    // unknown mode, 7, does the same.
    for (int kind : {14, 15, 21 + 1, 0})
        EXPECT_EQ(MouseAct::create(document, canvas.get(), PART, kind), nullptr) << kind;
    EXPECT_EQ(MouseAct::create(document, canvas.get(), 7, 0), nullptr);
    canvas->setTool(PART, 18);
    EXPECT_EQ(canvas->toolMode(), PART);
    EXPECT_EQ(canvas->toolElemKind(), 18);
    EXPECT_EQ(mouseModeLabel(6), QString("PROBE"));
    EXPECT_TRUE(mouseModeLabel(-1).isEmpty());
}

TEST_F(CanvasInputTest, alt_right_zooms_until_release_then_the_tool_returns) {
    canvas->setTool(PART, ElemType::CAP);
    canvas->keyPress(kKeyAlt);
    // The canvas has to remember mode and element kind before changing to ZOOM, since both are
    // checked after the release.
    canvas->mousePress(CanvasCore::kRight, 200, 150, 0, 0);
    EXPECT_EQ(canvas->toolMode(), ZOOM);
    canvas->mouseMove(300, 150);
    EXPECT_GT(canvas->zoomVector().x, 1.0);
    // The button release alone brings the tool back; Alt is still down at this point.
    canvas->mouseRelease(CanvasCore::kRight, 300, 150);
    EXPECT_EQ(canvas->toolMode(), PART);
    EXPECT_EQ(canvas->toolElemKind(), ElemType::CAP);
}

TEST_F(CanvasInputTest, alt_right_with_the_zoom_tool_does_nothing_more) {
    canvas->setTool(ZOOM, 0);
    canvas->keyPress(kKeyAlt);
    // The wanted tool is already active, so neither the button release nor the key release may
    // switch to something else.
    canvas->mousePress(CanvasCore::kRight, 200, 150, 0, 0);
    canvas->mouseRelease(CanvasCore::kRight, 200, 150);
    canvas->keyRelease(kKeyAlt);
    EXPECT_EQ(canvas->toolMode(), ZOOM);
}

TEST_F(CanvasInputTest, alt_left_rotates_only_in_the_3d_mode) {
    canvas->setTool(SELECT, 0);
    frame.mode = DisplayMode::STRUCTURE_2D;
    // Alt is pressed once and stays down over both clicks, so the display mode is the only thing
    // that differs between them.
    canvas->keyPress(kKeyAlt);
    canvas->mousePress(CanvasCore::kLeft, 200, 150, 0, 0);
    EXPECT_EQ(canvas->toolMode(), SELECT);
    canvas->mouseRelease(CanvasCore::kLeft, 200, 150);
    frame.mode = DisplayMode::STRUCTURE_3D;
    canvas->mousePress(CanvasCore::kLeft, 200, 150, 0, 0);
    EXPECT_EQ(canvas->toolMode(), ROTATE);
    // The left button is still down here: letting go of Alt is enough to end the rotation.
    canvas->keyRelease(kKeyAlt);
    EXPECT_EQ(canvas->toolMode(), SELECT);
}

TEST_F(CanvasInputTest, releasing_alt_without_a_click_restores_nothing) {
    canvas->setTool(PROBE, 0);
    canvas->keyPress(kKeyAlt);
    // Alt alone changes no tool, so there is no remembered one to go back to.
    canvas->keyRelease(kKeyAlt);
    EXPECT_EQ(canvas->toolMode(), PROBE);
}

TEST_F(CanvasInputTest, middle_click_with_a_load_tool_finishes_and_shows_loads) {
    canvas->setTool(PART, ElemType::FORCE);
    // With a load tool the middle button ends the placing: the frame is asked for select mode and
    // for the load display once each.
    canvas->mousePress(CanvasCore::kMiddle, 200, 150, 0, 0);
    EXPECT_EQ(frame.selects, 1);
    EXPECT_EQ(frame.loadModes, 1);
    EXPECT_EQ(canvas->toolMode(), SELECT);
}

TEST_F(CanvasInputTest, middle_click_with_another_tool_starts_a_select_press) {
    ElemBase* anchor = place(ElemType::ANCHOR, Vec3(-10, -10, 0), Vec3(10, 10, 0));
    canvas->setTool(PART, ElemType::CAP);
    // The click does two things at once: it changes to SELECT and passes the same press on, so the
    // anchor under the pointer is selected without a second click.
    canvas->mousePress(CanvasCore::kMiddle, 200, 149, 0, 0);
    EXPECT_EQ(frame.selects, 1);
    EXPECT_EQ(frame.loadModes, 0);
    EXPECT_EQ(canvas->toolMode(), SELECT);
    EXPECT_TRUE(anchor->isSelected());
}

TEST_F(CanvasInputTest, dragging_left_of_the_view_pans_except_while_zooming) {
    canvas->setTool(SELECT, 0);
    const double pan0 = canvas->panVector().x;
    canvas->mousePress(CanvasCore::kLeft, 10, 150, 0, 0);
    // x = -40 is outside the view, and that single move shifts the pan by 2.
    canvas->mouseMove(-40, 150);
    EXPECT_DOUBLE_EQ(canvas->panVector().x, pan0 + 2);
    canvas->mouseRelease(CanvasCore::kLeft, -40, 150);
    canvas->setTool(ZOOM, 0);
    // Under the ZOOM tool the same move leaves the pan where it was.
    canvas->mouseMove(-40, 150);
    EXPECT_DOUBLE_EQ(canvas->panVector().x, pan0 + 2);
}

TEST_F(CanvasInputTest, timer_scrolls_while_the_button_is_held_slide_the_other_way) {
    canvas->setTool(SELECT, 0);
    const double pan0 = canvas->panVector().x;
    // No button is down yet, so a tick does nothing.
    canvas->onTimer();
    EXPECT_DOUBLE_EQ(canvas->panVector().x, pan0);
    canvas->mousePress(CanvasCore::kLeft, 10, 150, 0, 0);
    canvas->mouseMove(-40, 150);
    canvas->onTimer();
    // The move to the outside adds 2 and the tick another 2, giving 4.
    EXPECT_DOUBLE_EQ(canvas->panVector().x, pan0 + 4);
    canvas->mouseRelease(CanvasCore::kLeft, -40, 150);

    canvas->setTool(SLIDE, 0);
    canvas->mousePress(CanvasCore::kLeft, 10, 150, 0, 0);
    const double pan1 = canvas->panVector().x;
    canvas->mouseMove(-40, 150);
    // Read after the move, because with SLIDE the drag itself already moves the view; the tick
    // alone then takes 2 away.
    const double pan2 = canvas->panVector().x;
    canvas->onTimer();
    EXPECT_DOUBLE_EQ(canvas->panVector().x, pan2 - 2);
    EXPECT_NE(pan1, pan2);
}

} // namespace

namespace {

// The timer pans only a drag that went from inside the view to outside it: neither the pointer
// an earlier drag left outside nor a press that the view gets from outside it starts a pan.
TEST_F(CanvasInputTest, the_timer_pans_only_a_drag_that_left_the_view) {
    // Leaves the last pointer position outside the view, at -40, which the first case must not
    // take for a drag of its own.
    canvas->setTool(SLIDE, 0);
    canvas->mousePress(CanvasCore::kLeft, 200, 150, 0, 0);
    canvas->mouseMove(-40, 150);
    canvas->mouseRelease(CanvasCore::kLeft, -40, 150);

    const struct {
        double pressX;
        double moveX;
        double panned;
    } cases[] = {
        {398, 398, 0}, // pressed at the edge with no move before
        {398, 200, 0}, // dragged from the edge to the middle
        {430, 460, 0}, // pressed beside the view
        {200, 440, 2}, // dragged 40 pixels beyond the right edge
    };
    for (const auto& c : cases) {
        canvas->mousePress(CanvasCore::kLeft, c.pressX, 150, 0, 0);
        // No move is sent when the position is unchanged, so the first case reaches the timer with
        // a press alone.
        if (c.moveX != c.pressX) canvas->mouseMove(c.moveX, 150);
        // Measured after the move, which separates the timer's step from the slide itself.
        const double dragged = canvas->panVector().x;
        canvas->onTimer();
        EXPECT_DOUBLE_EQ(canvas->panVector().x - dragged, c.panned) << c.pressX << " " << c.moveX;
        // The third case ends outside at 460, so the fourth also shows that a drag starting inside
        // at 200 still pans after that.
        canvas->mouseRelease(CanvasCore::kLeft, c.moveX, 150);
    }
}

} // namespace
