/*
 * Drives the tools that create gaps and wires with press, move and release calls in model
 * coordinates. A gap takes two clicks on electrodes or one box around several; a wire takes a drag
 * from one terminal to another. Results are checked in the element manager, the command history,
 * the status text and the recorded warnings. The element counts and the history are checked
 * together, because one user action must leave one command however many elements it makes.
 */
#include "design/view/mouse_act_tools.h"

#include "view_fixture.h"

namespace {

class GapToolTest : public ViewTest {
protected:
    ElemBase* beam(double y) { return place(ElemType::BEAM, Vec3(0, y, 0), Vec3(100, y, 0)); }
    MouseAct* tool() {
        canvas->setTool(PART, ElemType::GAP);
        return canvas->tool();
    }
    // No move between press and release, and the same point for both: this is what makes it a
    // click and not a box.
    void click(MouseAct* t, double x, double y) {
        t->press(x, y);
        t->release(x, y);
    }
    int gapCount() const { return manager->elementCount(ElemType::GAP); }
};

TEST_F(GapToolTest, clicking_two_beams_makes_one_gap) {
    beam(0);
    beam(20);
    MouseAct* t = tool();
    click(t, 50, 0);
    EXPECT_EQ(frame.status[0], QString("Please select the next electrode."));
    EXPECT_EQ(gapCount(), 0);
    click(t, 50, 20);
    EXPECT_EQ(gapCount(), 1);
    // The first click only remembers an electrode, so the two clicks together leave one command.
    // The tool then asks for a first electrode again.
    EXPECT_EQ(commands.history.size(), 1u);
    EXPECT_EQ(frame.status[0], QString("Please select the first electrode."));
    EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(GapToolTest, a_second_electrode_of_another_kind_is_refused) {
    beam(0);
    place(ElemType::RECT_RPLATE, Vec3(0, 40, 0), Vec3(100, 80, 0));
    MouseAct* t = tool();
    click(t, 50, 0);
    click(t, 50, 60);
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_TRUE(dialogs.warnings[0].contains("Straight Beam")) << dialogs.warnings[0].toStdString();
    auto* gapTool = static_cast<MouseActModelGap*>(t);
    // The refusal drops just the second pick, so the first electrode stays chosen.
    EXPECT_NE(gapTool->electrode1(), nullptr);
    EXPECT_EQ(gapTool->electrode2(), nullptr);
}

TEST_F(GapToolTest, crossing_beams_get_the_warning_and_no_gap) {
    beam(0);
    place(ElemType::BEAM, Vec3(50, -50, 0), Vec3(50, 50, 0));
    MouseAct* t = tool();
    // The beams cross at (50, 0). The clicks at (20, 0) and (50, 40) keep away from that point, so
    // each hits one beam.
    click(t, 20, 0);
    click(t, 50, 40);
    EXPECT_EQ(gapCount(), 0);
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_TRUE(dialogs.warnings[0].startsWith("The selected pair of beams"));
}

TEST_F(GapToolTest, a_box_over_stacked_beams_gaps_neighbours_in_one_step) {
    for (double y : {0.0, 20.0, 40.0, 60.0})
        beam(y);
    MouseAct* t = tool();
    t->press(-10, -10);
    t->move(110, 70);
    EXPECT_EQ(canvas->overlay().kind, CanvasCore::kOverlaySelectBox);
    t->release(110, 70);
    // Beams at 0, 20, 40 and 60 give three neighbouring pairs, not the six possible ones. The
    // three gaps are logged inside a single command.
    EXPECT_EQ(gapCount(), 3);
    EXPECT_EQ(commands.history.size(), 1u);
    EXPECT_EQ(commands.history[0]->log.size(), 3u);
}

TEST_F(GapToolTest, a_box_without_electrodes_says_few_elements) {
    place(ElemType::ANCHOR, Vec3(0, 0, 0), Vec3(20, 20, 0));
    MouseAct* t = tool();
    t->press(-10, -10);
    // Releasing at another point is enough for a box, even with no move before. The anchor inside
    // is not an electrode, so nothing is created.
    t->release(30, 30);
    EXPECT_EQ(frame.status[0], QString("Few elements are selected."));
    EXPECT_TRUE(commands.history.empty());
}

// Needs terminals that have nodes, so symbols are made through symbol() and not by place() alone.
class WireToolTest : public ViewTest {
protected:
    // A circuit symbol whose electrical terminals sit on nodes of their own.
    ElemBase* symbol(int type, const Vec3& a, const Vec3& b) {
        ElemBase* e = place(type, a, b);
        for (int k = 0; k < e->terminalCount(2); ++k) {
            Node* n = node(e->terminalPos(2, k), Node::kElectrical);
            // The link is made on both sides: the element stores the node id, and the node records
            // the element. Since each terminal gets a new node, two symbols share none until a
            // wire joins them.
            e->setTerminalNodeFlat(k, n->id());
            n->addConnection(type, e->id());
        }
        return e;
    }
    MouseAct* tool() {
        canvas->setTool(PART, ElemType::WIRE);
        return canvas->tool();
    }
    void drag(MouseAct* t, const Vec3& from, const Vec3& to) {
        t->press(from.x, from.y);
        t->move(to.x, to.y);
        t->release(to.x, to.y);
    }
};

TEST_F(WireToolTest, a_drag_between_terminals_wires_them_once) {
    ElemBase* res = symbol(ElemType::RES, Vec3(0, 0, 0), Vec3(60, 10, 0));
    ElemBase* cap = symbol(ElemType::CAP, Vec3(100, 100, 0), Vec3(130, 130, 0));
    // Terminals 0 and 1 are used below, so both symbols must have at least two.
    ASSERT_GE(res->terminalCount(2), 2);
    ASSERT_GE(cap->terminalCount(2), 2);
    MouseAct* t = tool();
    drag(t, res->terminalPos(2, 0), cap->terminalPos(2, 1));
    ASSERT_EQ(manager->elementCount(ElemType::WIRE), 1);
    EXPECT_EQ(commands.history.size(), 1u);
    EXPECT_EQ(manager->selectionCount(), 1);
    EXPECT_TRUE(dialogs.warnings.empty());

    // The same two terminals in the opposite direction count as the same connection: a warning, no
    // second wire and no new command.
    drag(t, cap->terminalPos(2, 1), res->terminalPos(2, 0));
    EXPECT_EQ(manager->elementCount(ElemType::WIRE), 1);
    EXPECT_EQ(commands.history.size(), 1u);
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0], QString("Already wired."));
    EXPECT_EQ(manager->selectionCount(), 1);
}

TEST_F(WireToolTest, press_and_release_on_one_terminal_selects_its_wires) {
    ElemBase* res = symbol(ElemType::RES, Vec3(0, 0, 0), Vec3(60, 10, 0));
    ElemBase* cap = symbol(ElemType::CAP, Vec3(100, 100, 0), Vec3(130, 130, 0));
    MouseAct* t = tool();
    drag(t, res->terminalPos(2, 0), cap->terminalPos(2, 1));
    // The drag leaves the new wire selected, so without this the count of 1 below would prove
    // nothing.
    manager->deselectAll();
    const Vec3 p = res->terminalPos(2, 0);
    t->press(p.x, p.y);
    t->release(p.x, p.y);
    EXPECT_EQ(manager->selectionCount(), 1);
    EXPECT_EQ(manager->elementCount(ElemType::WIRE), 1);
}

TEST_F(WireToolTest, a_release_away_from_terminals_creates_nothing) {
    ElemBase* res = symbol(ElemType::RES, Vec3(0, 0, 0), Vec3(60, 10, 0));
    MouseAct* t = tool();
    drag(t, res->terminalPos(2, 0), Vec3(300, 300, 0));
    EXPECT_EQ(manager->elementCount(ElemType::WIRE), 0);
    EXPECT_TRUE(commands.history.empty());
    // A press on empty space starts no wire, so the following move has no rubber line to show.
    t->press(300, 300);
    t->move(310, 300);
    EXPECT_EQ(canvas->overlay().kind, CanvasCore::kNoOverlay);
}

} // namespace
