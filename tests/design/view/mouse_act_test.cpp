/*
 * Plays mouse gestures on the view tools and checks what they leave behind: pan and zoom,
 * overlays, selection, element geometry, probe marks, undo steps, and the dialogs and menus asked
 * for. A test gets a tool from use(), calls press, move or drag, and release on it as a window
 * would, and then reads the canvas, the manager, the frame, and the recorded commands and dialogs.
 * Placing and selecting work in coordinates of the working plane, while slide and zoom drags count
 * in pixels. Answers to dialogs must be set before the gesture, because a tool may ask in the
 * middle of it.
 */
#include "design/view/mouse_act_tools.h"

#include "design/elements/loads.h"

#include "view_fixture.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

class ToolTest : public ViewTest {
protected:
    // Switches the canvas to a tool and returns the one now current. The pointer belongs to that
    // choice, so call this again after a switch instead of keeping an old one. The kind matters
    // when placing parts; other modes leave it at 0.
    MouseAct* use(int mode, int kind = 0) {
        canvas->setTool(mode, kind);
        return canvas->tool();
    }
};

// An electrode 4 below the working plane, wholly under a plate on it.
class StackedElementsTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // A short interval keeps the waits short.
        QApplication::setDoubleClickInterval(40);
        // The electrode is created first and so is named _RPlate0, the plate _RPlate1; the cases
        // below go by these names. The electrode covers 50 either way and the plate 100, so both
        // lie under (0, 0) and only the plate under (85, 0).
        electrode = place(ElemType::RECT_RPLATE, Vec3(-50, -50, 0), Vec3(50, 50, 0));
        electrode->setPosition(Vec3(0, 0, -4));
        electrode->setSize(Vec3(100, 100, 2));
        plate = place(ElemType::RECT_RPLATE, Vec3(-100, -100, 0), Vec3(100, 100, 0));
        plate->setSize(Vec3(200, 200, 2));
    }
    void TearDown() override {
        // The interval belongs to the whole application, so it is put back for the tests that
        // follow.
        QApplication::setDoubleClickInterval(interval);
        ToolTest::TearDown();
    }
    // What is selected, by name.
    QStringList selected() const {
        QStringList names;
        for (ElemBase* e : {electrode, plate})
            if (e->isSelected()) names << e->name();
        return names;
    }
    // Lets the double-click interval pass, as a user's pause after a click.
    static void pause() {
        // Waits 40 + 100 = 140 ms while running the event loop. A plain sleep would not do, since
        // the timer behind a delayed question fires only when events are processed.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < QApplication::doubleClickInterval() + 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A timer due while the test was held up still fires.
        QCoreApplication::processEvents();
    }

    // Initialised when the fixture is constructed, before SetUp() shortens the interval, so it
    // holds the value that TearDown() restores.
    const int interval = QApplication::doubleClickInterval();
    ElemBase* electrode = nullptr;
    ElemBase* plate = nullptr;
};

TEST_F(ToolTest, slide_drag_moves_the_view_one_to_one) {
    canvas->setZoom(Vec3(2, 2, 2));
    const Vec3 pan0 = canvas->panVector();
    MouseAct* t = use(SLIDE);
    t->press(100, 100);
    t->drag(150, 100, 0, 0);
    // At zoom 2 a drag of 50 pixels is 50 / 2 = 25 model units, so the model stays under the
    // pointer.
    EXPECT_DOUBLE_EQ(canvas->panVector().x, pan0.x + 25);
    EXPECT_DOUBLE_EQ(canvas->panVector().y, pan0.y);
}

TEST_F(ToolTest, zoom_drag_keeps_the_pressed_point_fixed) {
    canvas->setZoom(Vec3(3, 3, 3));
    MouseAct* t = use(ZOOM);
    t->press(120, 80);
    double u0, v0;
    // Remembers which model point lies under the pressed pixel. After the drag the same pixel must
    // show the same point, which means the pan has to change together with the zoom.
    canvas->view().pixelToModel(120, 80, u0, v0);
    t->drag(220, 30, 0, 0);
    EXPECT_TRUE(near(canvas->zoomVector(), Vec3(3.5, 3.5, 3.5)));
    double u1, v1;
    canvas->view().pixelToModel(120, 80, u1, v1);
    EXPECT_NEAR(u1, u0, 1e-9);
    EXPECT_NEAR(v1, v0, 1e-9);
    // A drag this far to the left is not applied: the zoom keeps the 3.5 of the drag before.
    t->drag(-1000, 80, 0, 0);
    EXPECT_TRUE(near(canvas->zoomVector(), Vec3(3.5, 3.5, 3.5)));
}

TEST_F(ToolTest, center_click_puts_the_point_in_the_middle) {
    use(CENTER)->press(40, 10);
    // The middle of the view is (200, 150), and bringing (40, 10) there takes a pan of (200 - 40,
    // 150 - 10).
    EXPECT_TRUE(near(canvas->panVector(), Vec3(160, 140, 0)));
}

TEST_F(ToolTest, rotate_changes_no_view_state) {
    const Vec3 pan = canvas->panVector(), zoom = canvas->zoomVector();
    MouseAct* t = use(ROTATE);
    t->press(0, 0);
    t->move(30, 40);
    t->release(30, 40);
    EXPECT_TRUE(near(canvas->panVector(), pan));
    EXPECT_TRUE(near(canvas->zoomVector(), zoom));
    EXPECT_EQ(canvas->view().rotationAngle(), 0);
    // The gesture leaves one replay of the canvas as its trace; pan, zoom and angle stay as they
    // were.
    EXPECT_EQ(canvas->replayCount(), 1);
}

TEST_F(ToolTest, circle_drag_is_squared_to_the_smaller_extent) {
    MouseAct* t = use(PART, ElemType::CIRC_RPLATE);
    t->press(0, 0);
    t->move(40, 10);
    EXPECT_EQ(canvas->overlay().kind, CanvasCore::kOverlayDisc);
    // The drag covers 40 by 10. The smaller extent wins, so the circle fits the square from (0, 0)
    // to (10, 10), with centre (5, 5) and radius 5. The overlay, the status text and the final
    // corners must agree on this.
    EXPECT_TRUE(near(canvas->overlay().a, Vec3(5, 5, 0)));
    EXPECT_DOUBLE_EQ(canvas->overlay().radius, 5);
    EXPECT_TRUE(frame.status[2].endsWith("(5)")) << frame.status[2].toStdString();
    t->release(40, 10);
    EXPECT_EQ(canvas->overlay().kind, CanvasCore::kNoOverlay);
    ASSERT_EQ(commands.corners.size(), 1u);
    EXPECT_TRUE(near(commands.corners[0].first, Vec3(0, 0, 0)));
    EXPECT_TRUE(near(commands.corners[0].second, Vec3(10, 10, 0)));
    EXPECT_EQ(commands.history.size(), 1u);
    // A new element is not selected by being placed.
    EXPECT_EQ(manager->selectionCount(), 0);
}

TEST_F(ToolTest, clicks_without_a_drag_create_nothing_for_lines_circles_and_plain_boxes) {
    for (int kind : {ElemType::BEAM, ElemType::CIRC_FRAME, ElemType::ANCHOR, ElemType::COMB}) {
        MouseAct* t = use(PART, kind);
        t->press(20, 20);
        t->release(20, 20);
    }
    MouseAct* t = use(PART, ElemType::RECT_RPLATE);
    t->press(0, 0);
    // A drag along x alone gives a box without height, which counts as no box for a plate. The
    // ground symbol behaves differently and falls back to a default box.
    t->move(30, 0);
    t->release(30, 0);
    EXPECT_TRUE(commands.corners.empty());
    EXPECT_TRUE(commands.history.empty());
}

TEST_F(ToolTest, symbol_click_places_a_default_box_of_fixed_screen_size) {
    MEnv::instance()->setInt(MEnv::G_GRId_DRAW, 0);
    canvas->setZoom(Vec3(2, 2, 2));
    struct Case {
        int kind;
        Vec3 lo, hi;
    };
    // The boxes are centred on the click, and their size is fixed on the screen, so it is divided
    // by the zoom of 2: the capacitor is 15 wide for 30 pixels, the resistor 30 by 5 for 60 by 10,
    // the source 20 by 30 for 40 by 60. With the grid off, edges such as 92.5 are kept.
    const Case cases[] = {{ElemType::CAP, {92.5, 42.5, 0}, {107.5, 57.5, 0}},
                          {ElemType::RES, {85, 47.5, 0}, {115, 52.5, 0}},
                          {ElemType::VSRC, {90, 35, 0}, {110, 65, 0}}};
    for (const Case& c : cases) {
        commands.corners.clear();
        MouseAct* t = use(PART, c.kind);
        t->press(100, 50);
        t->release(100, 50);
        ASSERT_EQ(commands.corners.size(), 1u) << c.kind;
        EXPECT_TRUE(near(commands.corners[0].first, c.lo));
        EXPECT_TRUE(near(commands.corners[0].second, c.hi));
    }
}

TEST_F(ToolTest, ground_drag_along_one_axis_uses_the_default_box) {
    MouseAct* t = use(PART, ElemType::GND);
    t->press(0, 0);
    t->move(30, 0);
    t->release(30, 0);
    ASSERT_EQ(commands.corners.size(), 1u);
    // The default box is centred on the press point, not on the middle or the end of the drag.
    EXPECT_TRUE(near(commands.corners[0].first, Vec3(-20, -20, 0)));
    EXPECT_TRUE(near(commands.corners[0].second, Vec3(20, 20, 0)));
}

TEST_F(ToolTest, placement_points_carry_the_plane_offset) {
    manager->workingPlane().setPlane(1);
    manager->workingPlane().setOffset(-30);
    MouseAct* t = use(PART, ElemType::BEAM);
    t->press(0, 0);
    t->move(40, 20);
    EXPECT_EQ(canvas->overlay().kind, CanvasCore::kOverlayLine);
    t->release(40, 20);
    ASSERT_EQ(commands.corners.size(), 1u);
    // On plane 1 the drag's u and v become y and z, and x is the plane's offset, so (40, 20) turns
    // into (-30, 40, 20).
    EXPECT_TRUE(near(commands.corners[0].first, Vec3(-30, 0, 0)));
    EXPECT_TRUE(near(commands.corners[0].second, Vec3(-30, 40, 20)));
}

TEST_F(ToolTest, grid_snapping_of_press_points) {
    MouseAct* t = use(PART, ElemType::ANCHOR);
    // Points snap to the nearest multiple of 10, and a half goes upwards: 14.9 gives 10 and 15
    // gives 20, while -5 gives 0 and -5.1 gives -10.
    t->press(14.9, -5);
    EXPECT_DOUBLE_EQ(t->pressX(), 10);
    EXPECT_DOUBLE_EQ(t->pressY(), 0);
    t->press(15, -5.1);
    EXPECT_DOUBLE_EQ(t->pressX(), 20);
    EXPECT_DOUBLE_EQ(t->pressY(), -10);
}

TEST_F(ToolTest, context_menu_entries_follow_the_selection) {
    // Lists the entries of the latest menu without separators, writing those of a submenu as
    // "submenu>entry".
    auto texts = [this] {
        QStringList out;
        for (const MenuEntry& e : dialogs.menus.back())
            if (!e.separator) out << (e.submenu.isEmpty() ? e.text : e.submenu + ">" + e.text);
        return out;
    };
    MouseAct* t = use(SELECT);
    t->contextMenu(0, 0, 500, 500);
    // Over empty space with nothing selected only the entries for the view remain.
    EXPECT_EQ(texts(), QStringList({"Auto Scale", "Repaint"}));

    ElemBase* beam = place(ElemType::BEAM, Vec3(0, 0, 0), Vec3(100, 0, 0));
    // The click is on the beam's axis, so opening the menu first selects the beam and the entries
    // then fit that selection.
    t->contextMenu(0, 0, 50, 0);
    EXPECT_TRUE(beam->isSelected());
    EXPECT_EQ(texts(), QStringList({"Property", "Add>Piezoresistor", "Delete", "Auto Scale",
                                    "Repaint"}));

    ElemBase* wire = manager->addElement(ElemType::WIRE);
    manager->deselectAll();
    manager->select(wire);
    // A click on empty space keeps the existing selection, so the menu is about the wire. A wire
    // can be deleted but has no property entry.
    t->contextMenu(0, 0, 500, 500);
    EXPECT_FALSE(texts().contains("Property"));
    EXPECT_TRUE(texts().contains("Delete"));
}

TEST_F(ToolTest, double_click_selects_and_opens_the_property_dialog) {
    ElemBase* plate = place(ElemType::RECT_RPLATE, Vec3(-20, -20, 0), Vec3(20, 20, 0));
    MouseAct* t = use(SELECT);
    t->doubleClick(0, 0);
    EXPECT_TRUE(plate->isSelected());
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0], plate);
    // On empty space a double click clears the selection and opens nothing, so the count of opened
    // dialogs stays at 1.
    t->doubleClick(300, 300);
    EXPECT_FALSE(plate->isSelected());
    EXPECT_EQ(dialogs.opened.size(), 1u);
}

// --- Select tool ---

TEST_F(ToolTest, select_rubber_band_by_display_mode) {
    ElemBase* anchor = place(ElemType::ANCHOR, Vec3(0, 0, 0), Vec3(20, 20, 0));
    ElemBase* res = place(ElemType::RES, Vec3(40, 0, 0), Vec3(60, 10, 0));
    MouseAct* t = use(SELECT);
    t->press(-50, -50);
    t->move(100, 100);
    EXPECT_EQ(canvas->overlay().kind, CanvasCore::kOverlaySelectBox);
    t->release(100, 100);
    EXPECT_TRUE(anchor->isSelected());
    EXPECT_TRUE(res->isSelected());

    // The same band now picks only what belongs to the circuit mode. The anchor loses its earlier
    // selection, since a band without Ctrl replaces the selection.
    frame.mode = DisplayMode::CIRCUIT;
    t->press(-50, -50);
    t->move(100, 100);
    t->release(100, 100);
    EXPECT_FALSE(anchor->isSelected());
    EXPECT_TRUE(res->isSelected());

    frame.mode = DisplayMode::LOADS;
    t->press(-50, -50);
    t->move(100, 100);
    t->release(100, 100);
    // Neither element can be picked in the load mode, and the band still clears what was selected.
    EXPECT_EQ(manager->selectionCount(), 0);
}

TEST_F(ToolTest, ctrl_rubber_band_toggles_against_the_selection) {
    ElemBase* a = place(ElemType::ANCHOR, Vec3(0, 0, 0), Vec3(20, 20, 0));
    ElemBase* b = place(ElemType::ANCHOR, Vec3(40, 0, 0), Vec3(60, 20, 0));
    manager->select(a);
    // The canvas keeps the key state, so Ctrl goes down before the press. Each element in the band
    // is then switched: a goes off and b goes on.
    canvas->keyPress(kKeyControl);
    MouseAct* t = use(SELECT);
    t->press(-50, -50);
    t->move(100, 100);
    t->release(100, 100);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
}

TEST_F(ToolTest, ctrl_click_on_a_selected_element_deselects_it_and_starts_a_band) {
    ElemBase* anchor = place(ElemType::ANCHOR, Vec3(-15, -15, 0), Vec3(15, 15, 0));
    manager->select(anchor);
    canvas->keyPress(kKeyControl);
    MouseAct* t = use(SELECT);
    t->press(0, 0);
    EXPECT_FALSE(anchor->isSelected());
    // The action codes seen in these tests are 1 for a rubber band, 2 for moving the selection and
    // 3 for resizing. The cast is valid because use(SELECT) made this tool.
    EXPECT_EQ(static_cast<MouseActSelect*>(t)->action(), 1);
}

TEST_F(ToolTest, clicking_a_gap_selects_it_with_its_electrodes_and_moves_them_all) {
    ElemBase* a = place(ElemType::BEAM, Vec3(0, 0, 0), Vec3(100, 0, 0));
    // Far enough apart that a click on the gap is beyond the beams' pick tolerance.
    ElemBase* b = place(ElemType::BEAM, Vec3(0, 60, 0), Vec3(100, 60, 0));
    ElemBase* gap = manager->addGap(-1, a->type(), a->id(), b->type(), b->id());
    ASSERT_NE(gap, nullptr);
    // A copy of the position, because the gap itself moves during the drag and the target is
    // reckoned from where it was pressed.
    const Vec3 centre = gap->position();
    MouseAct* t = use(SELECT);
    t->press(centre.x, centre.y);
    EXPECT_TRUE(gap->isSelected());
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(static_cast<MouseActSelect*>(t)->action(), 2);
    t->move(centre.x + 30, centre.y);
    Vec3 e1, e2;
    a->endPoints(e1, e2);
    // Both beams shift by the full 30 along x and keep their distance of 60, although only the gap
    // was clicked.
    EXPECT_TRUE(near(e1, Vec3(30, 0, 0)));
    b->endPoints(e1, e2);
    EXPECT_TRUE(near(e1, Vec3(30, 60, 0)));
}

TEST_F(ToolTest, single_anchor_move_takes_the_candidate_nearer_the_old_centre) {
    ElemBase* anchor = place(ElemType::ANCHOR, Vec3(-15, -15, 0), Vec3(15, 15, 0));
    MouseAct* t = use(SELECT);
    t->press(0, 0);
    EXPECT_EQ(static_cast<MouseActSelect*>(t)->action(), 2);
    // A centre at 12.4 snaps to 10. A lower edge at -15 + 12.4 = -2.6 would snap to 0 and put the
    // centre at 15, which is farther from the old centre 0. Releasing at the same point must not
    // shift the anchor again.
    t->move(12.4, 0);
    EXPECT_DOUBLE_EQ(anchor->position().x, 10);
    EXPECT_DOUBLE_EQ(anchor->position().y, 0);
    t->release(12.4, 0);
    EXPECT_DOUBLE_EQ(anchor->position().x, 10);
}

TEST_F(ToolTest, a_click_without_motion_changes_only_the_selection) {
    ElemBase* anchor = place(ElemType::ANCHOR, Vec3(-15, -15, 0), Vec3(15, 15, 0));
    MouseAct* t = use(SELECT);
    t->press(0, 0);
    t->release(0, 0);
    EXPECT_TRUE(anchor->isSelected());
    // No undo step may appear for a click that moved nothing. The z value is compared with itself
    // below, so only x and y are checked.
    EXPECT_TRUE(commands.history.empty());
    EXPECT_TRUE(near(anchor->position(), Vec3(0, 0, anchor->position().z)));
}

// --- Elements under one another ---

TEST_F(StackedElementsTest, a_double_click_asks_which_element_only_where_several_lie) {
    struct Case {
        double u;
        int choice;
        int asked;
        const char* opened;
    };
    // At 85 only the plate is hit and nothing is asked. At 0 the chooser lists the electrode as 0
    // and the plate as 1; -1 means Cancel, which opens nothing.
    const Case cases[] = {
        {85, 0, 0, "_RPlate1"}, {0, 0, 1, "_RPlate0"}, {0, 1, 1, "_RPlate1"}, {0, -1, 1, nullptr}};
    MouseAct* t = use(SELECT);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.u << " choice " << c.choice);
        manager->deselectAll();
        dialogs.chooserSizes.clear();
        dialogs.opened.clear();
        dialogs.terminalChoice = c.choice;
        // A double click's first press and release come first, as the window delivers them.
        t->press(c.u, 0);
        t->release(c.u, 0);
        t->doubleClick(c.u, 0);
        // The first click has started a wait for its own question. Letting the interval pass shows
        // that the double click called it off, since the count of questions must still be one at
        // most.
        pause();
        ASSERT_EQ(dialogs.chooserSizes.size(), size_t(c.asked)) << "asked once, the click not";
        if (c.asked) {
            EXPECT_EQ(dialogs.chooserSizes[0], 2);
        }
        if (!c.opened) {
            EXPECT_TRUE(dialogs.opened.empty());
            EXPECT_TRUE(selected().isEmpty()) << "Cancel leaves the selection as it was";
            continue;
        }
        ASSERT_EQ(dialogs.opened.size(), 1u);
        EXPECT_EQ(dialogs.opened[0]->name(), QString(c.opened));
        EXPECT_EQ(selected(), QStringList(c.opened));
    }
}

TEST_F(StackedElementsTest, a_click_where_several_lie_asks_which_once_the_interval_has_passed) {
    struct Case {
        int choice;
        QStringList before, after;
    };
    // The cases cover an empty selection, a change either way between the two plates, and Cancel,
    // which keeps what was selected before.
    const Case cases[] = {{0, {}, {"_RPlate0"}},
                          {1, {"_RPlate0"}, {"_RPlate1"}},
                          {0, {"_RPlate1"}, {"_RPlate0"}},
                          {-1, {"_RPlate0"}, {"_RPlate0"}}};
    MouseAct* t = use(SELECT);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "choice " << c.choice << " after " << c.before.join(',').toStdString());
        manager->deselectAll();
        for (ElemBase* e : {electrode, plate})
            if (c.before.contains(e->name())) manager->select(e);
        dialogs.chooserSizes.clear();
        dialogs.terminalChoice = c.choice;
        t->press(0, 0);
        t->release(0, 0);
        // Right after the release nothing may be asked yet, or the question would get in the way
        // of a double click.
        EXPECT_TRUE(dialogs.chooserSizes.empty()) << "a second click may still come";
        pause();
        ASSERT_EQ(dialogs.chooserSizes.size(), 1u);
        EXPECT_EQ(dialogs.chooserSizes[0], 2);
        EXPECT_EQ(selected(), c.after);
    }
}

TEST_F(StackedElementsTest, a_drag_where_several_lie_moves_the_selected_one_without_asking) {
    struct Case {
        const char* before;
        const char* moved;
    };
    // Nothing selected: the one on the working plane goes, as where it lies alone.
    const Case cases[] = {
        {nullptr, "_RPlate1"}, {"_RPlate0", "_RPlate0"}, {"_RPlate1", "_RPlate1"}};
    MouseAct* t = use(SELECT);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "after " << (c.before ? c.before : "nothing"));
        manager->deselectAll();
        for (ElemBase* e : {electrode, plate})
            if (c.before && e->name() == c.before) manager->select(e);
        // The starting points are read anew for each case, because the drags add up: after all
        // three the plate has gone 60 and the electrode 30. The origin still lies on both, so each
        // press really meets two elements.
        const Vec3 electrodeAt = electrode->position(), plateAt = plate->position();
        t->press(0, 0);
        t->move(30, 0);
        t->release(30, 0);
        // Waits so that a question put off by the press would show up before the check that none
        // was asked.
        pause();
        EXPECT_TRUE(dialogs.chooserSizes.empty());
        const bool plateMoved = plate->name() == c.moved;
        EXPECT_TRUE(near(plate->position(), plateAt + Vec3(plateMoved ? 30 : 0, 0, 0)));
        EXPECT_TRUE(near(electrode->position(), electrodeAt + Vec3(plateMoved ? 0 : 30, 0, 0)));
        EXPECT_EQ(selected(), QStringList(c.moved));
    }
}

TEST_F(StackedElementsTest, the_menu_asks_which_element_unless_one_of_them_is_selected) {
    struct Case {
        bool electrodeSelected;
        int choice;
        int asked;
        int menus;
        QStringList after;
    };
    // In the last case the electrode is already selected, so the menu opens for it without a
    // question, and the prepared answer 1 must have no effect. Cancel leaves no selection and
    // shows no menu.
    const Case cases[] = {{false, 0, 1, 1, {"_RPlate0"}},
                          {false, 1, 1, 1, {"_RPlate1"}},
                          {false, -1, 1, 0, {}},
                          {true, 1, 0, 1, {"_RPlate0"}}};
    MouseAct* t = use(SELECT);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice);
        manager->deselectAll();
        if (c.electrodeSelected) manager->select(electrode);
        dialogs.chooserSizes.clear();
        dialogs.menus.clear();
        dialogs.terminalChoice = c.choice;
        t->contextMenu(0, 0, 0, 0);
        EXPECT_EQ(dialogs.chooserSizes.size(), size_t(c.asked));
        ASSERT_EQ(dialogs.menus.size(), size_t(c.menus)) << "Cancel shows no menu";
        if (c.menus) {
            EXPECT_EQ(dialogs.menus[0].value(0).text, QString("Property"));
        }
        EXPECT_EQ(selected(), c.after);
    }
}

TEST_F(ToolTest, resistor_corner_resize_keeps_the_opposite_corner) {
    frame.mode = DisplayMode::CIRCUIT;
    ElemBase* res = place(ElemType::RES, Vec3(0, 0, 0), Vec3(40, 20, 0));
    // The fixed corner is read from the placed element, so the test holds whatever box the placing
    // produced.
    const Vec3 lo = res->position() - res->size() / 2;
    manager->select(res);
    Vec3 corner = res->position() + res->size() / 2;
    MouseAct* t = use(SELECT);
    // Presses half a unit inside the corner, near enough to count as grabbing it. The ASSERT below
    // makes sure a resize has begun and not a move.
    t->press(corner.x - 0.5, corner.y - 0.5);
    ASSERT_EQ(static_cast<MouseActSelect*>(t)->action(), 3);
    t->move(60, 50);
    // The upper corner goes to (60, 50) while the lower one stays, so the new size is the distance
    // from lo.
    EXPECT_TRUE(near(res->position() - res->size() / 2, Vec3(lo.x, lo.y, res->position().z -
                                                                          res->size().z / 2)));
    EXPECT_DOUBLE_EQ(res->size().x, 60 - lo.x);
    EXPECT_DOUBLE_EQ(res->size().y, 50 - lo.y);
}

TEST_F(ToolTest, voltage_source_edge_resize_keeps_its_proportion) {
    frame.mode = DisplayMode::CIRCUIT;
    ElemBase* vsrc = place(ElemType::VSRC, Vec3(0, 0, 0), Vec3(40, 60, 0));
    // Bottom face on the working plane, so the side is hit at its lower edge.
    vsrc->setPosition(Vec3(vsrc->position().x, vsrc->position().y, vsrc->size().z / 2));
    manager->select(vsrc);
    const Vec3 p = vsrc->position(), s = vsrc->size();
    MouseAct* t = use(SELECT);
    // Right edge, away from the corners.
    t->press(p.x + s.x / 2 - 0.5, p.y);
    ASSERT_EQ(static_cast<MouseActSelect*>(t)->action(), 3);
    // Puts the right edge 20 from the left one. The width goes from 40 to 20, and the height
    // follows in proportion from 60 to 30.
    t->move(p.x - s.x / 2 + 20, p.y);
    EXPECT_DOUBLE_EQ(vsrc->size().x, 20);
    EXPECT_DOUBLE_EQ(vsrc->size().y, 30);
}

TEST_F(ToolTest, force_tip_on_its_own_point_stays_the_drawn_length_above) {
    Force* force = dynamic_cast<Force*>(place(ElemType::FORCE, Vec3(0, 0, 0), Vec3(50, 0, 0)));
    ASSERT_NE(force, nullptr);
    manager->select(force);
    MouseAct* t = use(SELECT);
    t->press(50, 0);
    ASSERT_EQ(static_cast<MouseActSelect*>(t)->action(), 3);
    t->move(0, 0);
    // Tip and starting point coincide, which leaves no direction to keep. The force then points
    // along v with the drawn length of 50, so it never becomes a zero vector here.
    EXPECT_TRUE(near(force->direction(), Vec3(0, 50, 0)));
}

// --- Force and pressure tools ---

TEST_F(ToolTest, force_press_picks_a_node_within_the_pick_cube) {
    node(Vec3(0, 0, 0));
    MouseAct* t = use(PART, ElemType::FORCE);
    // The pick limit lies between 6.9 and 7.1 from the node. This press misses, so the move after
    // it draws no arrow.
    t->press(7.1, 0);
    t->move(10, 20);
    EXPECT_EQ(canvas->overlay().kind, CanvasCore::kNoOverlay);
    t->press(6.9, 0);
    // The picked node is ringed until the drag draws the arrow.
    EXPECT_EQ(canvas->overlay().kind, CanvasCore::kOverlayDisc);
    EXPECT_TRUE(near(canvas->overlay().a, Vec3(0, 0, 0)));
    // With the grid on, (3, 4) would snap back to the node at (0, 0) and give no direction.
    MEnv::instance()->setInt(MEnv::G_GRId_DRAW, 0);
    t->move(3, 4);
    EXPECT_EQ(canvas->overlay().kind, CanvasCore::kOverlayArrow);
    // Only the direction of the drag counts: (3, 4) has length 5 and is stretched to the drawn
    // length of 50, giving (30, 40).
    EXPECT_TRUE(near(canvas->overlay().b, Vec3(30, 40, 0)));
    // The release point is far off on purpose. The force keeps the end from the last move, so what
    // was shown is what is placed.
    t->release(900, -900);
    ASSERT_EQ(commands.corners.size(), 1u);
    EXPECT_TRUE(near(commands.corners[0].second, Vec3(30, 40, 0)));
    auto* tool = static_cast<MouseActModelForce*>(t);
    ASSERT_NE(tool->createdForce(), nullptr);
    // Finishing hands the new force to the frame as a load and opens its dialog.
    EXPECT_TRUE(tool->finish());
    ASSERT_EQ(frame.loads.size(), 1u);
    EXPECT_EQ(frame.loads[0].first, ElemType::FORCE);
    EXPECT_EQ(dialogs.opened.size(), 1u);
}

TEST_F(ToolTest, force_drag_back_to_the_start_places_nothing) {
    node(Vec3(0, 0, 0));
    MouseAct* t = use(PART, ElemType::FORCE);
    t->press(0, 0);
    t->release(0, 0);
    // There was no move between press and release, so no arrow exists, and finish() reports that
    // there is nothing to hand over.
    EXPECT_FALSE(t->finish());
    EXPECT_TRUE(commands.corners.empty());
}

TEST_F(ToolTest, pressure_tool_toggles_surface_elements_only) {
    ElemBase* beam = place(ElemType::BEAM, Vec3(0, 0, 0), Vec3(100, 0, 0));
    ElemBase* anchor = place(ElemType::ANCHOR, Vec3(200, -10, 0), Vec3(220, 10, 0));
    MouseAct* t = use(PART, ElemType::PRESSURE);
    t->press(50, 0);
    t->release(50, 0);
    EXPECT_TRUE(beam->isSelected());
    // A second click on the same beam takes it out again, so surfaces can be collected and dropped
    // without Ctrl.
    t->press(50, 0);
    t->release(50, 0);
    EXPECT_FALSE(beam->isSelected());
    t->press(210, 0);
    t->release(210, 0);
    EXPECT_FALSE(anchor->isSelected());
    // The beam was switched off and the anchor never taken, so no surface is left to finish with.
    EXPECT_FALSE(t->finish());
}

TEST_F(ToolTest, pressure_finish_hands_the_surfaces_with_the_plane_face) {
    ElemBase* pressure = manager->addElement(ElemType::PRESSURE);
    ElemBase* plate = place(ElemType::RECT_RPLATE, Vec3(0, 0, 0), Vec3(20, 20, 0));
    manager->workingPlane().setPlane(2);
    MouseAct* t = use(PART, ElemType::PRESSURE);
    manager->select(pressure);
    manager->select(plate);
    EXPECT_TRUE(t->finish());
    EXPECT_EQ(dialogs.surfacePressure, pressure);
    // Two elements are selected, but the pressure itself is the one being given surfaces and is
    // not counted among them.
    EXPECT_EQ(dialogs.surfaceCount, 1);
    // The face follows from the working plane; plane 2 gives face 3.
    EXPECT_EQ(dialogs.surfaceFace, 3);
}

// --- Probe tool ---

TEST_F(ToolTest, probe_click_toggles_a_mechanical_node_as_undo_steps) {
    Node* n = node(Vec3(0, 0, 0));
    MouseAct* t = use(PROBE);
    t->press(1, 1);
    t->release(1, 1);
    EXPECT_EQ(n->probe(), 1);
    t->press(1, 1);
    t->release(1, 1);
    EXPECT_EQ(n->probe(), 0);
    // Setting the mark and removing it are separate undo steps.
    EXPECT_EQ(commands.history.size(), 2u);
}

TEST_F(ToolTest, probe_box_marks_and_ctrl_box_swaps) {
    Node* a = node(Vec3(0, 0, 0));
    Node* b = node(Vec3(20, 0, 0));
    a->setProbe(1);
    MouseAct* t = use(PROBE);
    canvas->keyPress(kKeyControl);
    t->press(-10, -10);
    t->move(30, 10);
    t->release(30, 10);
    // With Ctrl each node in the box is switched, so the marked a and the unmarked b change
    // places.
    EXPECT_EQ(a->probe(), 0);
    EXPECT_EQ(b->probe(), 1);
    canvas->keyRelease(kKeyControl);
    t->press(-10, -10);
    // Without Ctrl the box marks all it holds and b keeps its mark. There is no move this time:
    // the box is taken from the press and release points alone.
    t->release(30, 10);
    EXPECT_EQ(a->probe(), 1);
    EXPECT_EQ(b->probe(), 1);
}

TEST_F(ToolTest, probe_box_without_nodes_pushes_nothing_and_does_not_repaint) {
    node(Vec3(0, 0, 0));
    MouseAct* t = use(PROBE);
    // Counted after the tool is chosen, so that a redraw caused by the switch is not blamed on the
    // empty box.
    const int redraws = canvas->redrawCount();
    t->press(100, 100);
    t->release(140, 140);
    EXPECT_TRUE(commands.history.empty());
    EXPECT_EQ(canvas->redrawCount(), redraws);
}

TEST_F(ToolTest, probe_double_click_opens_the_dialog_with_the_old_mark) {
    Node* n = node(Vec3(0, 0, 0));
    Node* e = node(Vec3(50, 0, 0), Node::kElectrical);
    MouseAct* t = use(PROBE);
    t->press(0, 0);
    t->release(0, 0);
    // The click before it has already set the mark. The double click takes that back before
    // opening the dialog, so the dialog sees the node's old state.
    t->doubleClick(0, 0);
    EXPECT_EQ(n->probe(), 0);
    ASSERT_EQ(dialogs.probed.size(), 1u);
    EXPECT_EQ(dialogs.probed[0], n);
    EXPECT_EQ(commands.history.size(), 1u);
    t->doubleClick(50, 0);
    // An electrical node opens no dialog, so the count stays at 1.
    EXPECT_EQ(dialogs.probed.size(), 1u);
    (void)e;
}

TEST_F(ToolTest, probe_menu_offers_select_and_deselect_all) {
    // The answer is set beforehand because the menu is shown and evaluated within contextMenu().
    dialogs.choice = "Select All";
    use(PROBE)->contextMenu(0, 0, 0, 0);
    ASSERT_EQ(dialogs.menus.size(), 1u);
    ASSERT_EQ(dialogs.menus[0].size(), 2);
    EXPECT_EQ(dialogs.menus[0][1].text, QString("Deselect All"));
    EXPECT_EQ(frame.probeAll, 1);
}

} // namespace
