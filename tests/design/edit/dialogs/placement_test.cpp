/*
 * Drives the canvas tools with simulated mouse gestures and checks what they leave in the model,
 * the nodes and the undo history. The fixture registers the editing services, stub dialogs and a
 * stub frame as globals, then builds a canvas on the document of the base fixture. A test picks a
 * tool, presses, moves and releases at given coordinates, and reads the result back through the
 * manager. Most tests end by comparing text snapshots around one undo and one redo, which shows
 * that the whole gesture was a single step.
 */
#include "design/edit/edit_fixture.h"

#include "design/app/shell_services.h"
#include "design/edit/dialogs/edit_services_impl.h"
#include "design/elements/loads.h"
#include "design/model/menv.h"
#include "design/model/node.h"
#include "design/model/view_mode.h"
#include "design/view/canvas_core.h"
#include "design/view/mouse_act.h"
#include "design/view/mouse_act_tools.h"
#include "design/view/quiet_view_host.h"
#include "design/view/view_edit_commands.h"
#include "design/view/view_host.h"

#include <memory>

namespace {

// Also the model's source of the display mode, so picking follows the window's mode.
class StubFrame : public QuietViewFrame, public ViewModeSource {
public:
    int displayMode() const override { return mode; }
};

// Answers every question with 0 without waiting for a user, and keeps warnings in a list so that a
// test can assert that there were none and print them if there were.
class StubDialogs : public QuietViewDialogs {
public:
    void warning(const QString& text) override { warnings << text; }
    int askYesNoCancel(QWidget*, const QString&, const QString&) override { return 0; }
    int chooseTerminal(const QString&, const Ary1d<ElemBase*>&, const Ary1d<int>&) override {
        return 0;
    }
    QStringList warnings;
};

// The view's tools on a document with the program's editing services installed, as the
// program runs them.
class PlacementTest : public EditTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the documents and the document id read below belong
        // to it.
        EditTest::SetUp();
        installEditServices();
        setViewDialogs(&dialogs);
        setViewModeSource(&frame);
        frame.doc = documents.byId(doc);
        canvas = std::make_unique<CanvasCore>();
        canvas->setAnimationDelay(0);
        canvas->setFrame(&frame);
        canvas->setViewportSize(400, 300);
    }
    void TearDown() override {
        // The canvas goes while the frame and dialogs it works with are still registered. The
        // globals are cleared next, since they point at members of this fixture and would dangle
        // once it is destroyed.
        canvas.reset();
        setViewDialogs(nullptr);
        setViewModeSource(nullptr);
        setViewEditCommands(nullptr);
        setEditServices(nullptr);
        EditTest::TearDown();
    }

    // Kind is the element type to place and matters for PART; selecting leaves it at 0. The
    // returned tool belongs to the canvas, so the test must not delete it.
    MouseAct* tool(int mode, int kind = 0) {
        canvas->setTool(mode, kind);
        return canvas->tool();
    }
    // The release repeats the point of the single move, so the gesture ends exactly at the second
    // point.
    void drag(MouseAct* t, double x1, double y1, double x2, double y2) {
        t->press(x1, y1);
        t->move(x2, y2);
        t->release(x2, y2);
    }
    void click(MouseAct* t, double x, double y) {
        t->press(x, y);
        t->release(x, y);
    }
    // Gives null both when there is no element of the type and when there are several, so a
    // non-null result also proves that the gesture did not create a duplicate.
    ElemBase* only(int type) {
        const QList<int> ids = manager->elementIds(type);
        return ids.size() == 1 ? manager->findElement(type, ids.front()) : nullptr;
    }

    // Every terminal of the element is on a node of the domain that lists the element.
    ::testing::AssertionResult terminalsOnNodes(const ElemBase* e) {
        // Flat terminal numbers run through the mechanical terminals first and the electrical ones
        // after them. Count 1 is the mechanical part, 2 the electrical part and 3 both, so with
        // two mechanical terminals, flat number 2 would be the first electrical one.
        for (int t = 0; t < e->terminalCount(3); ++t) {
            const Node* node = manager->findNode(e->terminalNodeFlat(t));
            if (!node) return ::testing::AssertionFailure() << "terminal " << t << " has no node";
            const int domain = t < e->terminalCount(1) ? Node::kMechanical : Node::kElectrical;
            // Placing rebuilds the nodes, which leave a free end untyped.
            const bool freeEnd = node->type() == Node::kNoType && node->connectionCount() == 1;
            if (node->type() != domain && !freeEnd)
                return ::testing::AssertionFailure()
                       << "terminal " << t << " on node type " << node->type();
            bool listed = false;
            // Ids are looked up per element type, so a connection matches only if both its type
            // and its id agree.
            for (int c = 0; c < node->connectionCount(); ++c)
                listed |= node->connectionType(c) == e->type() && node->connectionId(c) == e->id();
            if (!listed)
                return ::testing::AssertionFailure()
                       << "node of terminal " << t << " does not list the element";
        }
        return ::testing::AssertionSuccess();
    }

    // The snapshot once the nodes are classified again, as the program does before it shows
    // them; a free end's node type is derived from its connections, not kept by the history.
    std::string settled() {
        // This can change the model, not just read it: dirty nodes are rebuilt before the text is
        // taken.
        if (manager->nodesDirty()) manager->rebuildNodes(nullptr);
        return snapshot();
    }

    // One undo goes back to before, one redo to after, exactly.
    void expectOneStep(const std::string& before, bool settle = false) {
        // The before text is compared as it was passed in, so with settle set it must already
        // describe classified nodes. Without settle, undo and redo have to restore the nodes
        // exactly by themselves.
        const auto state = [&] { return settle ? settled() : snapshot(); };
        const std::string after = state();
        const int steps = history().size();
        // A failed ASSERT returns from this helper only, not from the test, so callers use it as
        // their last check. This one also rejects a gesture that changed nothing, for which undo
        // would prove little.
        ASSERT_NE(after, before);
        ASSERT_TRUE(history().undo(1));
        EXPECT_EQ(state(), before);
        ASSERT_TRUE(history().redo(1));
        EXPECT_EQ(state(), after);
        // Undo and redo move within the history; neither may add or drop a step.
        EXPECT_EQ(history().size(), steps);
    }

    StubFrame frame;
    StubDialogs dialogs;
    std::unique_ptr<CanvasCore> canvas;
};

// An element type, and whether placing it is expected to create nodes for its terminals.
struct PlacedKind {
    int type;
    bool withNodes;
};

TEST_F(PlacementTest, EveryPlacementToolAddsItsElementWithItsNodesAsOneStep) {
    const PlacedKind kinds[] = {
        {ElemType::ANCHOR, false},     {ElemType::BEAM, true},        {ElemType::RECT_RPLATE, true},
        {ElemType::EPLATE, true},      {ElemType::COMB, true},        {ElemType::LBEAM, true},
        {ElemType::MACROMODEL, false}, {ElemType::CIRC_RPLATE, true}, {ElemType::RECT_FRAME, true},
        {ElemType::CIRC_FRAME, true},  {ElemType::SUBCIRCUIT, false}, {ElemType::GND, true},
        {ElemType::CAP, true},         {ElemType::RES, true},         {ElemType::VSRC, true},
    };
    for (const PlacedKind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        // Each kind starts from an empty model and a new history. Otherwise the element redone at
        // the end of the previous round would remain, and the step count of 1 below would fail.
        manager->reset();
        CommManager::destroyInstance();
        const std::string empty = snapshot();
        drag(tool(PART, kind.type), 0, 0, 60, 40);
        ElemBase* e = only(kind.type);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(manager->selectionCount(), 0);
        EXPECT_EQ(history().size(), 1);
        Ary1d<Node*> nodes;
        manager->nodes(nodes);
        if (kind.withNodes) {
            EXPECT_TRUE(terminalsOnNodes(e));
        }
        // Checks both directions: kinds marked false must leave no nodes at all, and a kind marked
        // true must have some if it has terminals.
        EXPECT_EQ(nodes.size() > 0, kind.withNodes && e->terminalCount(3) > 0);
        expectOneStep(empty, true);
    }
}

TEST_F(PlacementTest, BeamsPlacedEndToEndShareTheirMeetingNode) {
    drag(tool(PART, ElemType::BEAM), 0, 0, 100, 0);
    const std::string oneBeam = snapshot();
    drag(tool(PART, ElemType::BEAM), 100, 0, 200, 0);
    ASSERT_EQ(manager->elementCount(ElemType::BEAM), 2);
    Ary1d<Node*> nodes;
    manager->nodes(nodes);
    // Four beam ends at x = 0, 100, 100 and 200 give three nodes, because the two ends at 100
    // share one.
    EXPECT_EQ(nodes.size(), 3);
    const QList<int> ids = manager->elementIds(ElemType::BEAM);
    const ElemBase* a = manager->findBeam(ids.at(0));
    const ElemBase* b = manager->findBeam(ids.at(1));
    EXPECT_EQ(a->terminalNodeFlat(1), b->terminalNodeFlat(0));
    EXPECT_TRUE(terminalsOnNodes(a));
    EXPECT_TRUE(terminalsOnNodes(b));
    expectOneStep(oneBeam, true);
}

TEST_F(PlacementTest, GapToolAddsTheGapWithItsElectricalNodes) {
    drag(tool(PART, ElemType::BEAM), 0, 0, 100, 0);
    drag(tool(PART, ElemType::BEAM), 0, 20, 100, 20);
    const std::string beams = snapshot();
    MouseAct* t = tool(PART, ElemType::GAP);
    // Both clicks go to the same tool object, one on the middle of each beam.
    click(t, 50, 0);
    click(t, 50, 20);
    EXPECT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join(' ').toStdString();
    ElemBase* gap = only(ElemType::GAP);
    ASSERT_NE(gap, nullptr);
    EXPECT_GT(gap->terminalCount(2), 0);
    EXPECT_TRUE(terminalsOnNodes(gap));
    // Two beams and one gap: the two clicks together count as one step.
    EXPECT_EQ(history().size(), 3);
    expectOneStep(beams);
}

TEST_F(PlacementTest, WireToolJoinsTheNodesOfTwoPlacedSymbols) {
    drag(tool(PART, ElemType::RES), 0, 0, 60, 10);
    drag(tool(PART, ElemType::CAP), 100, 100, 130, 130);
    const ElemBase* res = only(ElemType::RES);
    const ElemBase* cap = only(ElemType::CAP);
    ASSERT_TRUE(res && cap);
    const std::string symbols = snapshot();
    const Vec3 from = res->terminalPos(2, 0);
    const Vec3 to = cap->terminalPos(2, 1);
    drag(tool(PART, ElemType::WIRE), from.x, from.y, to.x, to.y);
    ElemBase* wire = only(ElemType::WIRE);
    ASSERT_NE(wire, nullptr);
    // terminalPos takes a domain and an index within it, while terminalNodeFlat needs the
    // mechanical count added. The wire starts at electrical terminal 0 of the resistor and ends at
    // electrical terminal 1 of the capacitor.
    EXPECT_EQ(wire->terminalNodeFlat(0), res->terminalNodeFlat(res->terminalCount(1)));
    EXPECT_EQ(wire->terminalNodeFlat(1), cap->terminalNodeFlat(1 + cap->terminalCount(1)));
    EXPECT_TRUE(terminalsOnNodes(wire));
    expectOneStep(symbols);
}

TEST_F(PlacementTest, MovingABeamIsOneStepThatLeavesItsNeighbourInPlace) {
    drag(tool(PART, ElemType::BEAM), 0, 0, 100, 0);
    drag(tool(PART, ElemType::BEAM), 100, 0, 200, 0);
    const QList<int> ids = manager->elementIds(ElemType::BEAM);
    const int movedId = ids.at(0);
    const int neighbourId = ids.at(1);
    const std::string placed = settled();
    const int steps = history().size();

    // Grabbing the beam at (50, 0) and releasing at (50, 30) shifts it by (0, 30), so its ends go
    // from y = 0 to y = 30 with x unchanged.
    drag(tool(SELECT), 50, 0, 50, 30);
    EXPECT_EQ(history().size(), steps + 1);
    const ElemBase* moved = manager->findBeam(movedId);
    const ElemBase* neighbour = manager->findBeam(neighbourId);
    Vec3 a, b;
    moved->endPoints(a, b);
    EXPECT_EQ(a, Vec3(0, 30, 0));
    EXPECT_EQ(b, Vec3(100, 30, 0));
    neighbour->endPoints(a, b);
    EXPECT_EQ(a, Vec3(100, 0, 0));
    // The moved beam's nodes follow it; the neighbour keeps the node they shared.
    EXPECT_NE(moved->terminalNodeFlat(1), neighbour->terminalNodeFlat(0));
    EXPECT_EQ(manager->findNode(moved->terminalNodeFlat(1))->position(), Vec3(100, 30, 0));
    EXPECT_EQ(manager->findNode(neighbour->terminalNodeFlat(0))->position(), Vec3(100, 0, 0));
    expectOneStep(placed, true);
}

TEST_F(PlacementTest, AMoveThatBringsAnEndOntoAnotherJoinsThemInTheSameStep) {
    drag(tool(PART, ElemType::BEAM), 0, 0, 100, 0);
    drag(tool(PART, ElemType::BEAM), 150, 50, 250, 50);
    const QList<int> ids = manager->elementIds(ElemType::BEAM);
    const ElemBase* fixed = manager->findBeam(ids.at(0));
    const ElemBase* moved = manager->findBeam(ids.at(1));
    const std::string placed = settled();
    const int steps = history().size();
    // Grab the second beam in its middle and put its start on the first beam's end.
    drag(tool(SELECT), 200, 50, 150, 0);
    EXPECT_EQ(history().size(), steps + 1);
    // Must be checked before settled() is called, which would rebuild dirty nodes and hide a join
    // that the drag had not completed.
    EXPECT_FALSE(manager->nodesDirty());
    EXPECT_EQ(moved->terminalNodeFlat(0), fixed->terminalNodeFlat(1));
    EXPECT_EQ(manager->findNode(fixed->terminalNodeFlat(1))->connectionCount(), 2);
    ASSERT_TRUE(history().undo(1));
    EXPECT_EQ(settled(), placed);
}

TEST_F(PlacementTest, ResizingAResistorIsOneStepAndItsNodesFollowItsTerminals) {
    // The frame is also the registered mode source, so this switches picking to the circuit
    // display before the symbol is drawn and grabbed.
    frame.mode = DisplayMode::CIRCUIT;
    drag(tool(PART, ElemType::RES), 0, 0, 40, 20);
    ElemBase* res = only(ElemType::RES);
    ASSERT_NE(res, nullptr);
    const std::string placed = settled();
    const int steps = history().size();
    manager->select(res);
    // The position is the centre, so half the size leads to a corner. The press lands 0.5 inside
    // it on both axes.
    const Vec3 corner = res->position() + res->size() / 2;
    MouseAct* t = tool(SELECT);
    t->press(corner.x - 0.5, corner.y - 0.5);
    // Makes sure the press started the intended action before the drag goes on; the size checks
    // would mean nothing for another one. The cast is unchecked and relies on SELECT having just
    // been set.
    ASSERT_EQ(static_cast<MouseActSelect*>(t)->action(), 3);
    t->move(60, 50);
    t->release(60, 50);
    EXPECT_EQ(history().size(), steps + 1);
    // The symbol was drawn from (0, 0), so with that corner held still, a release at (60, 50)
    // gives a size of 60 by 50.
    EXPECT_DOUBLE_EQ(res->size().x, 60);
    EXPECT_DOUBLE_EQ(res->size().y, 50);
    for (int k = 0; k < res->terminalCount(2); ++k) {
        const Node* node = manager->findNode(res->terminalNodeFlat(res->terminalCount(1) + k));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->position(), res->terminalPos(2, k));
    }
    expectOneStep(placed, true);
}

TEST_F(PlacementTest, ForceToolPutsTheForceOnTheBeamEndItWasDrawnFrom) {
    drag(tool(PART, ElemType::BEAM), 0, 0, 100, 0);
    const ElemBase* beam = only(ElemType::BEAM);
    ASSERT_NE(beam, nullptr);
    const std::string placed = snapshot();
    drag(tool(PART, ElemType::FORCE), 100, 0, 100, 30);
    const auto* force = dynamic_cast<const Force*>(only(ElemType::FORCE));
    ASSERT_NE(force, nullptr);
    // The arrow points at the pointer with the drag length of the settings.
    EXPECT_EQ(force->applicationPoint(), Vec3(100, 0, 0));
    // Only the direction of the drag counts: the pointer went 30 up, but the length comes from the
    // setting.
    EXPECT_EQ(force->direction(), Vec3(0, MEnv::instance()->getDouble(MEnv::FORCE_DNLEN), 0));
    EXPECT_EQ(force->terminalNodeFlat(0), beam->terminalNodeFlat(1));
    EXPECT_TRUE(terminalsOnNodes(force));
    // The arrow keeps the drawn direction at the set arrow length.
    const Vec3 direction = dynamic_cast<const Force&>(*force).direction();
    const double length = MEnv::instance()->getDouble(MEnv::FORCE_DNLEN);
    EXPECT_NEAR(direction.x, 0, 1e-12);
    EXPECT_NEAR(direction.y, length, 1e-12);
    EXPECT_NEAR(direction.z, 0, 1e-12);
    Ary1d<Node*> nodes;
    manager->nodes(nodes);
    // The force uses the node at the beam's end, so the count stays at the beam's own two.
    EXPECT_EQ(nodes.size(), 2);
    expectOneStep(placed);
}

} // namespace
