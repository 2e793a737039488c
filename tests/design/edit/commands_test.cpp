/*
 * Runs the editing commands against a real document and checks that undo and redo restore it
 * exactly. Tests usually build a macro through the push functions, which apply each command as it
 * is made, then hand the finished macro to the history as one step. Some tests construct a command
 * directly and call its undo() instead. States are compared as text snapshots of the document.
 * After a step that deletes or recreates an element, tests find it again by id, because an old
 * pointer need not refer to the restored object.
 */
#include "edit_fixture.h"

#include "design/edit/comm_model.h"
#include "design/edit/comm_node.h"
#include "design/edit/comm_property.h"
#include "design/edit/edit_operations.h"
#include "design/elements/anchor.h"
#include "design/elements/beam.h"
#include "design/elements/circuit_elements.h"
#include "design/elements/gap.h"
#include "design/elements/loads.h"
#include "design/elements/presistor.h"
#include "design/elements/rect_rplate.h"

#include <memory>

namespace {

// The place helpers each leave exactly one step in the history, so a test can undo a placement
// with undo(1).
class CommandsTest : public EditTest {
protected:
    // A beam placed the way the beam tool does it: one macro through the add operation.
    Beam* placeBeam(const Vec3& a, const Vec3& b) {
        // A local template with id -1 just carries the geometry. The beam in the document is a
        // different object, reached through the id the add operation returns.
        Beam templ(doc, -1);
        templ.setEndPoints(a, b);
        auto* macro = new CommMacro(doc);
        const int id = pushAddBeam(macro, &templ, doc, true);
        push(macro);
        return static_cast<Beam*>(manager->findBeam(id));
    }

    ElemBase* placeSymbol(int type, const Vec3& centre) {
        std::unique_ptr<ElemBase> templ(manager->newElement(type));
        templ->setPosition(centre);
        auto* macro = new CommMacro(doc);
        int id = -1;
        // Types other than CAP and RES fall through to the ground operation, so the helper is
        // meant for CAP, RES and GND alone.
        if (type == ElemType::CAP)
            id = pushAddCap(macro, templ.get(), doc, true);
        else if (type == ElemType::RES)
            id = pushAddRes(macro, templ.get(), doc, true);
        else
            id = pushAddGnd(macro, templ.get(), doc, true);
        push(macro);
        return manager->findElement(type, id);
    }

    Gap* placeGap(ElemBase* a, ElemBase* b) {
        // The gap is described by the type and id of its two elements, so both must already be in
        // the document.
        std::unique_ptr<ElemBase> templ(
            manager->newGap(-1, a->type(), a->id(), b->type(), b->id()));
        auto* macro = new CommMacro(doc);
        const int id = pushAddGap(macro, templ.get(), doc, true);
        push(macro);
        return static_cast<Gap*>(manager->findGap(id));
    }

    // Undo and redo of the newest step give back the states before and after it.
    void expectUndoRedoRestore(const std::string& before) {
        // The before text must be taken right before the step is pushed. Undo is checked a second
        // time after the redo, since a redo can rebuild objects and leave the command with
        // outdated references. The step is left undone, so a caller that needs its result must
        // redo it.
        const std::string after = snapshot();
        ASSERT_EQ(history().undo(1), 1);
        EXPECT_EQ(snapshot(), before);
        ASSERT_EQ(history().redo(1), 1);
        EXPECT_EQ(snapshot(), after);
        ASSERT_EQ(history().undo(1), 1);
        EXPECT_EQ(snapshot(), before);
    }
};

TEST_F(CommandsTest, PlacedBeamMakesTwoNodesAndUndoRedoRestoreTheDocument) {
    const std::string before = snapshot();
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(manager->nodeCount(), 2);
    // Each end gets a mechanical node of its own that lists just this beam.
    for (int t = 0; t < 2; ++t) {
        const Node* node = manager->findNode(beam->terminalNodeFlat(t));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->type(), Node::kMechanical);
        EXPECT_EQ(node->connectionCount(), 1);
    }
    EXPECT_TRUE(manager->isModified());
    EXPECT_TRUE(manager->nodesDirty());
    EXPECT_TRUE(beam->isSelected());
    const int id = beam->id();
    expectUndoRedoRestore(before);
    // The helper left the placement undone, so both nodes are gone; after one more redo the beam
    // must be back under its former id.
    EXPECT_EQ(manager->nodeCount(), 0);
    history().redo(1);
    ASSERT_NE(manager->findBeam(id), nullptr);
}

// The comb tool's box: the comb lies inside it, and the same 80 x 60 box gives the same comb
// wherever it is dragged (the rounding of the corners differs from place to place) and when the
// placement is redone.
TEST_F(CommandsTest, APlacedCombFitsItsBoxTheSameWayEveryTime) {
    // Joins parameters 0 to 12 and the z rotation as text. std::to_string prints six decimals, so
    // differences below that do not count, and the position is left out because it varies with the
    // origin.
    auto shapeOf = [](const ElemBase* comb) {
        std::string shape;
        for (int i = 0; i <= 12; ++i)
            shape += std::to_string(comb->paramValue(i)) + " ";
        return shape + std::to_string(comb->rotation().z);
    };
    std::vector<std::string> shapes;
    // The second and third origins are fractions such as -333.33..., where adding 80 and
    // subtracting the origin again need not give exactly 80.
    for (const Vec3& origin : {Vec3(0, 0, 0), Vec3(123.7, -41.3, 0), Vec3(-1e3 / 3, 7.1, 0)}) {
        auto* macro = new CommMacro(doc);
        ElemBase* comb =
            pushPlaceElement(macro, origin, origin + Vec3(80, 60, 0), ElemType::COMB, doc);
        push(macro);
        ASSERT_NE(comb, nullptr);
        Vec3 low, high;
        comb->boundingBox(low, high);
        // Only x and y are checked, with room for rounding. From origin x 123.7 the comb may reach
        // 203.7, and from y -41.3 it may reach 18.7.
        for (int k = 0; k < 2; ++k) {
            EXPECT_GE(low[k], origin[k] - 1e-9) << k;
            EXPECT_LE(high[k], origin[k] + (k == 0 ? 80 : 60) + 1e-9) << k;
        }
        shapes.push_back(shapeOf(comb));
        const int id = comb->id();
        history().undo(1);
        history().redo(1);
        ASSERT_NE(manager->findComb(id), nullptr);
        // Redo must produce the comb that was first placed, so it is looked up by id and its shape
        // compared with the one just stored.
        EXPECT_EQ(shapeOf(manager->findComb(id)), shapes.back());
    }
    EXPECT_EQ(shapes[1], shapes[0]);
    EXPECT_EQ(shapes[2], shapes[0]);
}

TEST_F(CommandsTest, SecondBeamReusesTheMechanicalEndNodeButNotAnElectricalOne) {
    Beam* first = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    // This node lies exactly where the second beam will end, so position alone would make it a
    // match; its type must rule it out.
    Node* electrical = addNode(Vec3(200, 0, 0), Node::kElectrical);
    const std::string before = snapshot();
    Beam* second = placeBeam(Vec3(100, 0, 0), Vec3(200, 0, 0));
    EXPECT_EQ(second->terminalNodeFlat(0), first->terminalNodeFlat(1));
    EXPECT_NE(second->terminalNodeFlat(1), electrical->id());
    EXPECT_EQ(manager->findNode(first->terminalNodeFlat(1))->connectionCount(), 2);
    // Two nodes from the first beam, the electrical one, and one new node for the second beam's
    // far end make 4. The near end adds none because it shares the first beam's node.
    EXPECT_EQ(manager->nodeCount(), 4);
    expectUndoRedoRestore(before);
}

TEST_F(CommandsTest, CircuitSymbolsAlwaysGetNewElectricalNodes) {
    ElemBase* cap = placeSymbol(ElemType::CAP, Vec3(0, 0, 0));
    ASSERT_NE(cap, nullptr);
    const int nodesAfterFirst = manager->nodeCount();
    EXPECT_EQ(nodesAfterFirst, 2);
    const std::string before = snapshot();
    // Placed exactly on top of the first one. If nodes were shared by position the count would
    // stay at 2 instead of reaching 4.
    ElemBase* second = placeSymbol(ElemType::CAP, Vec3(0, 0, 0));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(manager->nodeCount(), 4);
    for (int t = 0; t < 2; ++t)
        EXPECT_EQ(manager->findNode(second->terminalNodeFlat(t))->type(), Node::kElectrical);
    expectUndoRedoRestore(before);
}

TEST_F(CommandsTest, GroundIsConnectedThroughItsTemplateId) {
    ElemBase* gnd = placeSymbol(ElemType::GND, Vec3(10, 10, 0));
    ASSERT_NE(gnd, nullptr);
    const Node* node = manager->findNode(gnd->terminalNodeFlat(0));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->connectionCount(), 1);
    // The node must list the ground under the id it has in the document, or later lookups from the
    // node would miss it.
    EXPECT_EQ(node->connectionId(0), gnd->id());
}

TEST_F(CommandsTest, DeletingBeamWithGapAndPiezoresistorIsOneUndoableStep) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    Gap* gap = placeGap(a, b);
    ASSERT_NE(gap, nullptr);
    std::unique_ptr<ElemBase> pr(manager->newPResistor(-1, ElemType::BEAM, a->id()));
    // The piezoresistor sits on beam a, as the gap does, so deleting the beam has to take both
    // along.
    auto* macro = new CommMacro(doc);
    const int prId = pushAddPResistor(macro, pr.get(), doc, true);
    push(macro);
    ASSERT_GE(prId, 0);
    const int nodesWith = manager->nodeCount();
    // The ids are saved now because the pointers must not be used once the delete has run.
    const int aId = a->id();
    const int gapId = gap->id();

    const std::string before = snapshot();
    macro = new CommMacro(doc);
    // The gap, the piezoresistor and the beam all go into this one macro, which is why a single
    // undo brings everything back.
    pushDeleteElementWithAttached(macro, a, doc, true);
    push(macro);
    EXPECT_EQ(manager->findBeam(aId), nullptr);
    EXPECT_EQ(manager->findGap(gapId), nullptr);
    EXPECT_EQ(manager->findPResistor(prId), nullptr);
    EXPECT_LT(manager->nodeCount(), nodesWith);
    expectUndoRedoRestore(before);
}

TEST_F(CommandsTest, DeletedGapComesBackWithItsEditedValues) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    Gap* gap = placeGap(a, b);
    ASSERT_NE(gap, nullptr);
    // These values are set directly, outside the history. Undo can therefore get them only from
    // what the delete command kept, not from the step that added the gap.
    gap->setRelPerm(QVariant(3.5));
    gap->setLevel(ModelGap::kSmallDeflection);
    const int id = gap->id();
    const std::string before = snapshot();
    auto* macro = new CommMacro(doc);
    pushDeleteWithOwnNodes(macro, gap, doc, true, false);
    push(macro);
    ASSERT_EQ(manager->findGap(id), nullptr);
    history().undo(1);
    auto* back = dynamic_cast<Gap*>(manager->findGap(id));
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->relPerm().toDouble(), 3.5);
    EXPECT_EQ(back->level(), ModelGap::kSmallDeflection);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CommandsTest, DeletingGapTakesTheWireOnItsNodeFirstAndUndoBringsBothBack) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    Gap* gap = placeGap(a, b);
    ASSERT_NE(gap, nullptr);
    ASSERT_GE(gap->terminalCount(2), 1);
    ElemBase* cap = placeSymbol(ElemType::CAP, Vec3(0, 100, 0));
    // In the flat numbering the terminals of group 1 come first, so the index terminalCount(1) is
    // the first of group 2. With two terminals in group 1 that is index 2. The check above makes
    // sure it exists.
    Node* gapNode = manager->findNode(gap->terminalNodeFlat(gap->terminalCount(1)));
    ASSERT_NE(gapNode, nullptr);
    auto* macro = new CommMacro(doc);
    const int wireId =
        pushAddWire(macro, gapNode, manager->findNode(cap->terminalNodeFlat(0)), doc, true);
    push(macro);
    ASSERT_NE(manager->findWire(wireId), nullptr);
    const int gapId = gap->id();
    const std::string before = snapshot();
    macro = new CommMacro(doc);
    pushDeleteWithOwnNodes(macro, gap, doc, true, false);
    push(macro);
    EXPECT_EQ(manager->findGap(gapId), nullptr);
    EXPECT_EQ(manager->findWire(wireId), nullptr);
    // The capacitor's node survives but must no longer list the wire, leaving the capacitor as its
    // single connection.
    EXPECT_EQ(manager->findNode(cap->terminalNodeFlat(0))->connectionCount(), 1);
    expectUndoRedoRestore(before);
}

TEST_F(CommandsTest, DeletingCapDisconnectsResAtItsOwnTerminalOnTheSharedNode) {
    ElemBase* cap = placeSymbol(ElemType::CAP, Vec3(0, 0, 0));
    ElemBase* res = placeSymbol(ElemType::RES, Vec3(100, 0, 0));
    // Join the res's terminal 1 onto the cap's terminal 0 node by hand.
    Node* shared = manager->findNode(cap->terminalNodeFlat(0));
    Node* resNode = manager->findNode(res->terminalNodeFlat(1));
    // A link is stored on both sides, in the node's list and in the element's terminal. Both are
    // changed here, and the resistor's old node is emptied before it is removed.
    resNode->removeConnection(res->type(), res->id());
    manager->removeNode(resNode);
    res->setTerminalNodeFlat(1, shared->id());
    shared->addConnection(res->type(), res->id());

    const std::string before = snapshot();
    auto* macro = new CommMacro(doc);
    pushDeleteWithOwnNodes(macro, cap, doc, true, false);
    push(macro);
    // The resistor uses the shared node with terminal 1 and the capacitor with terminal 0. Reusing
    // the capacitor's index would clear the wrong terminal, so terminal 1 must become -1 and
    // terminal 0 stay connected.
    EXPECT_EQ(res->terminalNodeFlat(1), -1);
    EXPECT_NE(res->terminalNodeFlat(0), -1);
    expectUndoRedoRestore(before);
}

TEST_F(CommandsTest, WireAddAndDeleteRestoreConnections) {
    ElemBase* cap = placeSymbol(ElemType::CAP, Vec3(0, 0, 0));
    ElemBase* res = placeSymbol(ElemType::RES, Vec3(100, 0, 0));
    Node* n1 = manager->findNode(cap->terminalNodeFlat(1));
    Node* n2 = manager->findNode(res->terminalNodeFlat(0));
    std::string before = snapshot();
    auto* macro = new CommMacro(doc);
    const int wireId = pushAddWire(macro, n1, n2, doc, true);
    push(macro);
    ElemBase* wire = manager->findWire(wireId);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->terminalNodeFlat(0), n1->id());
    EXPECT_EQ(wire->terminalNodeFlat(1), n2->id());
    expectUndoRedoRestore(before);

    // The helper left the wire undone. It is put back, and a new snapshot taken, so that the
    // delete below starts with the wire in place.
    history().redo(1);
    before = snapshot();
    macro = new CommMacro(doc);
    // The delete names the capacitor alone; the wire on its node has to go with it and return on
    // undo.
    pushDeleteElement(macro, cap, doc, true);
    push(macro);
    EXPECT_EQ(manager->findWire(wireId), nullptr);
    expectUndoRedoRestore(before);
}

TEST_F(CommandsTest, PropertyEditRemembersDefaultsAndUndoRestoresTheOldOnes) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    double width0;
    double thickness0;
    beam->widthThickness(width0, thickness0);
    const std::string before = snapshot();
    // The copy keeps the beam's id, which is how the command knows which element in the document
    // to change.
    Beam edited(*beam);
    edited.setWidthThickness(width0 * 3, thickness0);
    auto* macro = new CommMacro(doc);
    pushPropertyChange(macro, &edited, doc, true);
    push(macro);
    double w;
    double t;
    beam->widthThickness(w, t);
    EXPECT_DOUBLE_EQ(w, width0 * 3);
    // A new beam starts from the remembered defaults, so its width shows whether the edit stored
    // them. It has to be constructed after the edit.
    Beam fresh(doc, -1);
    fresh.widthThickness(w, t);
    EXPECT_DOUBLE_EQ(w, width0 * 3);

    expectUndoRedoRestore(before);
    // Another new beam is needed because the earlier one took its width before the undo.
    Beam later(doc, -1);
    later.widthThickness(w, t);
    EXPECT_DOUBLE_EQ(w, width0);
}

TEST_F(CommandsTest, EditMovingABeamEndMovesItsNodeButAnAnchorKeepsItsNodes) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    const std::string before = snapshot();
    Beam edited(*beam);
    // Only the far end moves, from x 100 to 150, and its node must follow so that the beam and its
    // node still meet.
    edited.setEndPoints(Vec3(0, 0, 0), Vec3(150, 0, 0));
    auto* macro = new CommMacro(doc);
    pushPropertyChange(macro, &edited, doc, true);
    push(macro);
    EXPECT_TRUE(near(manager->findNode(beam->terminalNodeFlat(1))->position(), Vec3(150, 0, 0)));
    expectUndoRedoRestore(before);

    auto* anchor = static_cast<Anchor*>(manager->addElement(ElemType::ANCHOR));
    anchor->setFromBox(Vec3(-10, -10, 0), Vec3(10, 10, 0), 0);
    Node* node = manager->findNode(beam->terminalNodeFlat(0));
    // The anchor shares the beam's first node. Moving that node with the anchor would drag the
    // beam along, so the node has to stay at the origin while the anchor goes to (50, 50, 0).
    anchor->addTerminal(1, node->id(), node->position());
    node->addConnection(anchor->type(), anchor->id());
    Anchor movedAnchor(*anchor);
    movedAnchor.setPosition(Vec3(50, 50, 0));
    macro = new CommMacro(doc);
    pushPropertyChange(macro, &movedAnchor, doc, true);
    push(macro);
    EXPECT_TRUE(near(node->position(), Vec3(0, 0, 0)));
    EXPECT_TRUE(near(anchor->position(), Vec3(50, 50, 0)));
}

TEST_F(CommandsTest, BlockSelectKeepsTheSelectionUntouched) {
    MEnv::instance()->setInt(MEnv::BLOCK_SELECT, 1);
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    EXPECT_EQ(manager->selectionCount(), 0);
    Beam edited(*beam);
    edited.setEndPoints(Vec3(0, 0, 0), Vec3(120, 0, 0));
    auto* macro = new CommMacro(doc);
    pushPropertyChange(macro, &edited, doc, true);
    push(macro);
    history().undo(1);
    EXPECT_EQ(manager->selectionCount(), 0);
    // The setting is consulted when a step runs, not kept in the command: the edit was made while
    // blocking was on, yet redo with it off selects the beam.
    MEnv::instance()->setInt(MEnv::BLOCK_SELECT, 0);
    history().redo(1);
    EXPECT_EQ(manager->selectionCount(), 1);
}

TEST_F(CommandsTest, ForceEditMarksNodesButNotWiring) {
    auto* force = static_cast<Force*>(manager->addElement(ElemType::FORCE));
    // Adding the force may have set these flags, so both are cleared to show just what the edit
    // marks.
    manager->setAutoWireDirty(false);
    manager->setNodesDirty(false);
    Force edited(*force);
    CommElementProperty command(ElemType::FORCE, force->id(), &edited, doc, true);
    EXPECT_TRUE(manager->nodesDirty());
    EXPECT_FALSE(manager->autoWireDirty());
    EXPECT_TRUE(manager->isModified());
}

TEST_F(CommandsTest, ConnectingBeyondAPlatesTerminalsAddsOneAndUndoRemovesIt) {
    auto* plate = static_cast<RectRPlate*>(manager->addElement(ElemType::RECT_RPLATE));
    plate->setFromBox(Vec3(0, 0, 0), Vec3(100, 100, 0), 0);
    const int count = plate->terminalCount(3);
    Node* node = addNode(Vec3(50, 50, 0));
    // The index asked for lies one past the next free one, but the terminal is appended without a
    // hole: with 4 terminals, index 5 is requested and the new one lands at 4.
    CommConnectElemNode connect(plate, count + 1, node, doc, true, false);
    EXPECT_EQ(plate->terminalCount(3), count + 1);
    EXPECT_EQ(plate->terminalNodeFlat(count), node->id());
    EXPECT_EQ(node->connectionCount(), 1);
    EXPECT_EQ(connect.undo(), 1);
    EXPECT_EQ(plate->terminalCount(3), count);
    EXPECT_EQ(node->connectionCount(), 0);
}

TEST_F(CommandsTest, UndoOfAConnectionPutsBackTheNodeTheTerminalWasOn) {
    Beam* beam = static_cast<Beam*>(manager->addElement(ElemType::BEAM));
    Node* before = addNode(Vec3(0, 0, 0));
    beam->setTerminalNodeFlat(0, before->id());
    before->addConnection(beam->type(), beam->id());
    Node* after = addNode(Vec3(0, 0, 0));
    // A typeless node that already lists another element. The connection makes it mechanical, so
    // undo has to restore the type as well as the lists. The anchor entry needs no real anchor
    // here.
    after->setType(0);
    after->addConnection(ElemType::ANCHOR, 1);
    CommConnectElemNode connect(beam, 0, after, doc, true, false);
    EXPECT_EQ(beam->terminalNodeFlat(0), after->id());
    EXPECT_EQ(after->type(), Node::kMechanical);
    EXPECT_EQ(connect.undo(), 1);
    EXPECT_EQ(beam->terminalNodeFlat(0), before->id());
    // What remains is the anchor entry; the beam is listed by its earlier node again.
    EXPECT_EQ(after->connectionCount(), 1);
    EXPECT_EQ(after->type(), 0);
    EXPECT_EQ(before->connectionCount(), 1);
    // A node that already listed the element through its other terminal keeps listing it.
    beam->setTerminalNodeFlat(1, after->id());
    after->addConnection(beam->type(), beam->id());
    CommConnectElemNode again(beam, 0, after, doc, true, false);
    // The beam is on this node through terminal 1 too. Undoing terminal 0 must therefore keep the
    // beam listed, next to the anchor entry, which makes 2.
    again.undo();
    EXPECT_EQ(beam->terminalNodeFlat(0), before->id());
    EXPECT_EQ(after->connectionCount(), 2);
}

TEST_F(CommandsTest, DisconnectingAnAnchorTerminalRemovesItAndUndoAddsItBack) {
    auto* anchor = static_cast<Anchor*>(manager->addElement(ElemType::ANCHOR));
    anchor->setFromBox(Vec3(0, 0, 0), Vec3(10, 10, 0), 0);
    Node* node = addNode(Vec3(5, 5, 0));
    anchor->addTerminal(1, node->id(), node->position());
    node->addConnection(anchor->type(), anchor->id());
    // An anchor's terminal disappears when it is disconnected, unlike a resistor's, which stays
    // and is set to -1. Undo therefore has to add a terminal and not just fill one in.
    CommDisConnectElemNode command(anchor, 0, node, doc, true, false);
    EXPECT_EQ(anchor->terminalCount(3), 0);
    EXPECT_EQ(node->connectionCount(), 0);
    command.undo();
    EXPECT_EQ(anchor->terminalCount(3), 1);
    EXPECT_EQ(anchor->terminalNodeFlat(0), node->id());
}

TEST_F(CommandsTest, FirstConnectionOfATypelessNodeSharedMakesItMechanical) {
    Beam* a = static_cast<Beam*>(manager->addElement(ElemType::BEAM));
    Beam* b = static_cast<Beam*>(manager->addElement(ElemType::BEAM));
    Node* node = manager->addNode();
    node->setType(0);
    // One connection leaves the type at 0; the second element on the same node turns it
    // mechanical.
    CommConnectElemNode first(a, 0, node, doc, true, false);
    EXPECT_EQ(node->type(), 0);
    CommConnectElemNode second(b, 0, node, doc, true, false);
    EXPECT_EQ(node->type(), Node::kMechanical);

    // Also when the connection gives the element a new terminal (an anchor taking a beam end).
    auto* anchor = static_cast<Anchor*>(manager->addElement(ElemType::ANCHOR));
    anchor->setFromBox(Vec3(-10, -10, -5), Vec3(0, 10, 5), 0);
    Node* end = manager->addNode();
    end->setType(0);
    CommConnectElemNode beamEnd(a, 1, end, doc, true, false);
    // The index equals the current terminal count, so this connection goes through the path that
    // appends a terminal. The beam end already on the node makes the anchor its second element.
    CommConnectElemNode added(anchor, anchor->terminalCount(3), end, doc, true, false);
    EXPECT_EQ(end->type(), Node::kMechanical);
}

TEST_F(CommandsTest, NodeDeleteUndoRestoresEveryField) {
    Node* node = addNode(Vec3(1, 2, 3));
    // No beam 7 is added to the document, so undo must restore the connection from the saved node
    // and cannot rebuild it from the elements.
    node->addConnection(ElemType::BEAM, 7);
    node->setProbeEnabled(1);
    node->setProbe(5);
    const int id = node->id();
    CommNodeDelete command(node, doc, true);
    EXPECT_EQ(manager->findNode(id), nullptr);
    command.undo();
    const Node* back = manager->findNode(id);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(near(back->position(), Vec3(1, 2, 3)));
    EXPECT_EQ(back->type(), Node::kMechanical);
    EXPECT_EQ(back->probe(), 5);
    ASSERT_EQ(back->connectionCount(), 1);
    EXPECT_EQ(back->connectionId(0), 7);
}

TEST_F(CommandsTest, NodePropertyUndoMarksNodesAndWiringDirty) {
    Node* node = addNode(Vec3(0, 0, 0));
    Node edited(*node);
    edited.setPosition(Vec3(5, 0, 0));
    CommNodeProperty command(&edited, doc, true);
    EXPECT_TRUE(near(node->position(), Vec3(5, 0, 0)));
    // The command has already run and may have set the flags. Clearing them lets the checks below
    // see the effect of undo alone.
    manager->setNodesDirty(false);
    manager->setAutoWireDirty(false);
    command.undo();
    EXPECT_TRUE(near(node->position(), Vec3(0, 0, 0)));
    EXPECT_TRUE(manager->nodesDirty());
    EXPECT_TRUE(manager->autoWireDirty());
}

TEST_F(CommandsTest, AccelDeleteUndoBringsItBackWithItsValues) {
    ElemBase* accel = manager->addElement(ElemType::ACCEL);
    // Set directly on the element after it was added, so the delete command has to keep the name
    // for undo to bring it back.
    accel->setName(QStringLiteral("shake"));
    const std::string before = snapshot();
    const int id = accel->id();
    auto* macro = new CommMacro(doc);
    macro->addCommand(new CommModelDelete(accel, doc, true));
    push(macro);
    EXPECT_EQ(manager->findAccel(id), nullptr);
    history().undo(1);
    ASSERT_NE(manager->findAccel(id), nullptr);
    EXPECT_EQ(manager->findAccel(id)->name(), QStringLiteral("shake"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CommandsTest, ModelAddKeepsItsPlaneOnRedo) {
    // The box below has no extent in x, so it is an area only in the y-z directions and depends on
    // the plane in force when it is placed.
    manager->workingPlane().setPlane(1);
    auto* macro = new CommMacro(doc);
    auto* add = new CommModelAdd(Vec3(0, 0, 0), Vec3(0, 100, 20), ElemType::RECT_RPLATE, doc, true);
    macro->addCommand(add);
    const int id = add->addedElement()->id();
    Vec3 lo;
    Vec3 hi;
    manager->findRPlate(id)->boundingBox(lo, hi);
    push(macro);
    history().undo(1);
    // Switching the plane between undo and redo makes the test meaningful: a redo that read the
    // current plane would build a different box from the same corners.
    manager->workingPlane().setPlane(0);
    history().redo(1);
    Vec3 lo2;
    Vec3 hi2;
    ASSERT_NE(manager->findRPlate(id), nullptr);
    manager->findRPlate(id)->boundingBox(lo2, hi2);
    EXPECT_TRUE(near(lo2, lo));
    EXPECT_TRUE(near(hi2, hi));
}

TEST_F(CommandsTest, DetachingOneOfTwoBeamsGivesItItsOwnNode) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(100, 0, 0), Vec3(200, 0, 0));
    // The second beam was placed where the first ends, so both use one node, and detaching has
    // something to split.
    const int shared = a->terminalNodeFlat(1);
    ASSERT_EQ(b->terminalNodeFlat(0), shared);
    const std::string before = snapshot();
    auto* macro = new CommMacro(doc);
    pushDetachElement(macro, b, doc, true);
    push(macro);
    EXPECT_EQ(a->terminalNodeFlat(1), shared);
    EXPECT_NE(b->terminalNodeFlat(0), shared);
    // The new node lies at the same place as the shared one, so the beam is separated in its
    // connections without moving.
    EXPECT_TRUE(near(manager->findNode(b->terminalNodeFlat(0))->position(), Vec3(100, 0, 0)));
    EXPECT_EQ(manager->findNode(shared)->connectionCount(), 1);
    expectUndoRedoRestore(before);
}

TEST_F(CommandsTest, SeamCommandsAreTheInstalledOnes) {
    const ModelEditCommands& seam = modelEditCommands();
    CommMacro* macro = seam.createMacro(doc);
    ASSERT_NE(macro, nullptr);
    ElemBase* beam = seam.addModel(macro, Vec3(0, 0, 0), Vec3(50, 0, 0), ElemType::BEAM, doc, true);
    ASSERT_NE(beam, nullptr);
    // Adding through the table puts one command in the macro, which already has the beam in the
    // document before the macro reaches the history.
    EXPECT_EQ(seam.childCount(macro), 1);
    seam.pushToHistory(macro);
    EXPECT_EQ(history().size(), 1);
    history().undo(1);
    EXPECT_EQ(manager->elementCount(ElemType::BEAM), 0);
}

} // namespace
