/*
 * Turns selected elements about the centre of their common box through one undoable step, then
 * checks the commands that change global variables and mask layers. A rotation test places
 * elements, selects them, calls rotate() and compares positions worked out by hand, often followed
 * by an undo and a snapshot comparison. The global tests build their commands directly, and those
 * commands find their target by id.
 */
#include "edit_fixture.h"

#include "design/edit/comm_global.h"
#include "design/edit/edit_operations.h"
#include "design/edit/rotate_selection.h"
#include "design/elements/beam.h"
#include "design/elements/gap.h"
#include "design/elements/rect_rplate.h"
#include "design/files/mask_layer.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"

#include <cmath>
#include <memory>

namespace {

class RotateTest : public EditTest {
protected:
    Beam* placeBeam(const Vec3& a, const Vec3& b) {
        Beam templ(doc, -1);
        templ.setEndPoints(a, b);
        auto* macro = new CommMacro(doc);
        const int id = pushAddBeam(macro, &templ, doc, true);
        push(macro);
        return static_cast<Beam*>(manager->findBeam(id));
    }
    // The plate goes straight into the manager, so the history holds no step for it and undo(1)
    // after a turn takes back the turn alone.
    RectRPlate* placePlate(const Vec3& c1, const Vec3& c2) {
        auto* plate = static_cast<RectRPlate*>(manager->addElement(ElemType::RECT_RPLATE));
        plate->setFromBox(c1, c2, 0);
        return plate;
    }
    // Rotates the selection as the main window does and pushes the step.
    int rotate(double degrees) {
        auto* macro = new CommMacro(doc);
        pushRotateSelection(macro, degrees, doc, true);
        // The count is read before push(), which deletes an empty macro.
        const int count = macro->count();
        push(macro);
        return count;
    }
    static Vec3 end(const ElemBase* e, int i) {
        Vec3 a;
        Vec3 b;
        e->endPoints(a, b);
        return i == 0 ? a : b;
    }
};

TEST_F(RotateTest, FullTurnsWithinAMillionthPushNothingButALargerRestDoes) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    manager->select(beam);
    // The last angle leaves a rest of 1e-7 degrees after the full turn and counts as none;
    // 360.00001 below leaves 1e-5 and is a real turn.
    for (double angle : {360.0, -720.0, 0.0, 360.0000001})
        EXPECT_EQ(rotate(angle), 0) << angle;
    EXPECT_GT(rotate(360.00001), 0);
}

TEST_F(RotateTest, EmptySelectionPushesNothing) {
    // With a beam in the model, the zero comes from the empty selection and not from an empty
    // model.
    placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    manager->deselectAll();
    EXPECT_EQ(rotate(90), 0);
}

TEST_F(RotateTest, BeamTurnsAboutTheCentreOfItsBoxAndItsNodesFollow) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    manager->deselectAll();
    manager->select(beam);
    const std::string before = snapshot();
    rotate(90);
    // The box centre is (50, 0). The start lies 50 to its left, and a quarter turn
    // counterclockwise brings it 50 below, to (50, -50).
    EXPECT_TRUE(near(end(beam, 0), Vec3(50, -50, 0), 1e-9));
    EXPECT_TRUE(near(end(beam, 1), Vec3(50, 50, 0), 1e-9));
    EXPECT_TRUE(
        near(manager->findNode(beam->terminalNodeFlat(1))->position(), Vec3(50, 50, 0), 1e-9));
    // The snapshot holds no selection, so clearing it does not affect the comparison.
    manager->deselectAll();
    history().undo(1);
    EXPECT_EQ(snapshot(), before);
}

// A turn by a quarter writes the decimals the coordinates are, not the binary rest of the
// arithmetic.
TEST_F(RotateTest, AQuarterTurnGivesTheDecimalsOfTheCoordinates) {
    // The centre is x = (0.1 + 203.2) / 2 = 101.65 and half the length is 101.55, so the ends go
    // to y = 3 - 101.55 = -98.55 and y = 3 + 101.55 = 104.55. The texts are compared exactly,
    // since a tolerance would hide a binary rest.
    Beam* beam = placeBeam(Vec3(0.1, 3, 0), Vec3(203.2, 3, 0));
    manager->deselectAll();
    manager->select(beam);
    rotate(90);
    EXPECT_EQ(variantText(beam->param(Beam::kStartX)), QStringLiteral("101.65"));
    EXPECT_EQ(variantText(beam->param(Beam::kStartY)), QStringLiteral("-98.55"));
    EXPECT_EQ(variantText(beam->param(Beam::kEndY)), QStringLiteral("104.55"));
    EXPECT_EQ(variantText(beam->param(Beam::kEndZ)), QStringLiteral("0"));
}

TEST_F(RotateTest, TurnedBeamLeavesTheNodeItSharesWithABeamThatStays) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(100, 0, 0), Vec3(200, 0, 0));
    // The id is kept from before the turn, because afterwards b no longer refers to this node.
    const int shared = a->terminalNodeFlat(1);
    manager->deselectAll();
    manager->select(b);
    rotate(-90);
    // About (150, 0): (100, 0) goes to (150, 50), (200, 0) to (150, -50).
    EXPECT_TRUE(near(end(b, 0), Vec3(150, 50, 0), 1e-9));
    EXPECT_TRUE(near(end(b, 1), Vec3(150, -50, 0), 1e-9));
    // The node stays where beam a ends, and b gets another one for its moved start.
    EXPECT_TRUE(near(manager->findNode(shared)->position(), Vec3(100, 0, 0)));
    EXPECT_NE(b->terminalNodeFlat(0), shared);
}

TEST_F(RotateTest, PlateAnglesGrowByTheTurnAndWrapIntoAFullCircle) {
    RectRPlate* plate = placePlate(Vec3(0, 0, 0), Vec3(40, 20, 0));
    manager->select(plate);
    rotate(90);
    manager->deselectAll();
    manager->select(plate);
    rotate(90);
    EXPECT_NEAR(plate->rotation().z, 180.0, 1e-9);
    // A single plate turns about its own centre, so only its angle changes.
    EXPECT_TRUE(near(plate->position(), Vec3(20, 10, 0), 1e-9));
    manager->deselectAll();
    manager->select(plate);
    // 180 + 270 = 450, which is stored as 90.
    rotate(270);
    EXPECT_NEAR(plate->rotation().z, 90.0, 1e-9);
}

TEST_F(RotateTest, GapElectrodeTakesTheGapAndTheOtherElectrodeAlong) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    ElemBase* gap = manager->addGap(-1, a->type(), a->id(), b->type(), b->id());
    ASSERT_NE(gap, nullptr);
    manager->deselectAll();
    // Only one electrode is selected; the gap and the second beam have to be brought in by the
    // rotation itself.
    manager->select(a);
    rotate(90);
    // The common box of both beams is (0..100, 0..20) with its centre (50, 10).
    EXPECT_TRUE(near(end(a, 0), Vec3(60, -40, 0), 1e-9));
    EXPECT_TRUE(near(end(b, 0), Vec3(40, -40, 0), 1e-9));
    EXPECT_TRUE(near(gap->position(), Vec3(50, 10, 0), 1e-6));
    EXPECT_NEAR(gap->rotation().z, 90.0, 1e-9);
}

TEST_F(RotateTest, EveryTurnEndsWithTheNodeRebuildInTheSameStep) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(0, 50, 0), Vec3(100, 50, 0));
    for (Beam* turned : {a, b}) {
        manager->select(turned);
        // Placing the beams has already filled the history, so the turn is measured against the
        // size at this point. A node rebuild pushed as a step of its own would make it grow by
        // two.
        const int steps = history().size();
        rotate(90);
        EXPECT_FALSE(manager->nodesDirty());
        EXPECT_EQ(history().size(), steps + 1);
    }
}

TEST_F(RotateTest, FramesAndMacromodelsTurnWithTheBeamsOnThem) {
    const struct {
        int type;
    } kinds[] = {{ElemType::RECT_FRAME}, {ElemType::CIRC_FRAME}, {ElemType::MACROMODEL}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.type);
        // Each kind starts from an empty model. The history is dropped with it, since its steps
        // refer to elements of the previous round.
        manager->reset();
        CommManager::destroyInstance();
        ElemBase* body = manager->addElement(kind.type);
        // The body covers x from 0 to 40, and the beam placed next starts on its right edge.
        body->setFromBox(Vec3(0, -20, 0), Vec3(40, 20, 0), 0);
        Beam* beam = placeBeam(Vec3(40, 0, 0), Vec3(140, 0, 0));
        manager->select(body);
        manager->select(beam);
        // A new body may already have a rotation, so the turn is checked against the angle it had
        // before.
        const Vec3 angles = body->rotation();
        const std::string before = snapshot();
        rotate(90);
        // The common box runs from x = 0 to the beam's box end at 145: the turn is about
        // (72.5, 0).
        EXPECT_TRUE(near(body->position(), Vec3(72.5, -52.5, 0), 1e-9));
        EXPECT_NEAR(body->rotation().z, std::fmod(angles.z + 90.0, 360.0), 1e-9);
        EXPECT_TRUE(near(end(beam, 0), Vec3(72.5, -32.5, 0), 1e-9));
        EXPECT_TRUE(near(end(beam, 1), Vec3(72.5, 67.5, 0), 1e-9));
        manager->deselectAll();
        history().undo(1);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(RotateTest, RotatedAnchorLosesItsConnectionsUntilTheRebuild) {
    auto* anchor = manager->addElement(ElemType::ANCHOR);
    anchor->setFromBox(Vec3(-10, -10, 0), Vec3(10, 10, 0), 0);
    Node* node = addNode(Vec3(0, 0, 0));
    // The link is made by hand on both sides: the terminal names the node and the node lists the
    // anchor.
    anchor->addTerminal(1, node->id(), node->position());
    node->addConnection(anchor->type(), anchor->id());
    // The rotation removes the node, so its id is saved while the pointer is still valid.
    const int nodeId = node->id();
    manager->select(anchor);
    const std::string before = snapshot();
    rotate(90);
    EXPECT_EQ(anchor->terminalCount(3), 0);
    // The anchor was the node's only connection, so the rebuild leaves no node here.
    EXPECT_EQ(manager->findNode(nodeId), nullptr);
    manager->deselectAll();
    history().undo(1);
    // The snapshot contains ids and connections, so the undo must bring the node back under its
    // old id and link it to the anchor again.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(RotateTest, TurnOnTheYzPlaneUsesTheXAxis) {
    // rotate() is given no axis; it comes from the working plane, which must be set before the
    // turn.
    manager->workingPlane().setPlane(1);
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(0, 100, 0));
    manager->deselectAll();
    manager->select(beam);
    rotate(90);
    // The centre is (0, 50, 0). About X, the start at y = -50 from the centre turns to z = -50.
    EXPECT_TRUE(near(end(beam, 0), Vec3(0, 50, -50), 1e-9));
    EXPECT_TRUE(near(end(beam, 1), Vec3(0, 50, 50), 1e-9));
}

// ---------------------------------------------------------------- global commands

class GlobalCommandsTest : public EditTest {};

TEST_F(GlobalCommandsTest, ParameterChangeUndoesAndRedoesThroughAMacro) {
    QString error;
    GVar* var = GVarManager::instance()->add(QStringLiteral("W"), QStringLiteral("2e-6"), error);
    ASSERT_NE(var, nullptr);
    // The edited copy keeps the id and name and differs only in its value.
    const GVar edited(var->id(), var->name(), 3e-6);
    auto* macro = new CommMacro(doc);
    macro->addCommand(new CommGVarProperty(var->id(), &edited, true));
    push(macro);
    EXPECT_DOUBLE_EQ(var->value(), 3e-6);
    history().undo(1);
    // The variable is looked up by id again, so the check does not rely on the old pointer after
    // an undo.
    EXPECT_DOUBLE_EQ(GVarManager::instance()->findById(var->id())->value(), 2e-6);
    history().redo(1);
    EXPECT_DOUBLE_EQ(GVarManager::instance()->findById(var->id())->value(), 3e-6);
}

TEST_F(GlobalCommandsTest, UndoAfterTheParameterWasDeletedFailsAndChangesNothing) {
    QString error;
    GVar* var = GVarManager::instance()->add(QStringLiteral("L"), QStringLiteral("1"), error);
    GVar edited(*var);
    edited.setName(QStringLiteral("L2"));
    CommGVarProperty command(var->id(), &edited, true);
    EXPECT_EQ(var->name(), QStringLiteral("L2"));
    // From here on var must not be used; the command itself holds on to the id.
    GVarManager::instance()->removeById(var->id());
    // Both directions report 0 when the id is gone, and neither creates the variable anew, as the
    // count below shows.
    EXPECT_EQ(command.undo(), 0);
    EXPECT_EQ(command.execute(), 0);
    EXPECT_EQ(GVarManager::instance()->count(), 0);
}

TEST_F(GlobalCommandsTest, MaskLayerChangeSwapsAllItsValuesNameIncluded) {
    MaskLayerList* layers = MaskLayerList::instance();
    // The list is a singleton. Layers left in it would spoil the count at the end, and the test
    // destroys it when done so that none of its own layers stay behind.
    layers->clear();
    MaskLayer* layer = layers->add(QStringLiteral("poly"), kPolySilicon, -1, 1);
    ASSERT_NE(layer, nullptr);
    // The id outlives the layer, which is removed further down.
    const int id = layer->id();
    MaskLayer edited(*layer);
    edited.setName(QStringLiteral("metal"));
    edited.setMaterialId(kGold);
    CommMaskLayerProperty command(id, &edited, true);
    EXPECT_EQ(layers->findById(id)->name(), QStringLiteral("metal"));
    EXPECT_EQ(layers->findById(id)->materialId(), kGold);
    // 1 reports a change that was carried out; after the layer is removed the same call gives 0.
    EXPECT_EQ(command.undo(), 1);
    EXPECT_EQ(layers->findById(id)->name(), QStringLiteral("poly"));
    EXPECT_EQ(layers->findById(id)->materialId(), kPolySilicon);
    EXPECT_EQ(command.execute(), 1);
    layers->remove(id);
    EXPECT_EQ(command.undo(), 0);
    EXPECT_EQ(layers->count(), 0);
    MaskLayerList::destroyInstance();
}

} // namespace
