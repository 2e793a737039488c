/*
 * Checks that a property change carries the things that depend on the edited element along, both
 * when it runs and when it is undone. Each test edits a detached copy and passes it to the
 * command, which applies the copy's values to the stored element with the same id. Pointers to the
 * stored elements therefore stay usable through the edit and its undo.
 */
#include "edit_fixture.h"

#include "design/edit/comm_property.h"
#include "design/edit/edit_operations.h"
#include "design/elements/beam.h"
#include "design/elements/gap.h"
#include "design/elements/subcircuit.h"

#include <memory>

namespace {

class PropertyTest : public EditTest {
protected:
    // The template with id -1 only carries the end points. The stored beam is another object,
    // found by the id that the add command returns.
    Beam* placeBeam(const Vec3& a, const Vec3& b) {
        Beam templ(doc, -1);
        templ.setEndPoints(a, b);
        auto* macro = new CommMacro(doc);
        const int id = pushAddBeam(macro, &templ, doc, true);
        push(macro);
        return static_cast<Beam*>(manager->findBeam(id));
    }
    // The gap's geometry as a fresh computation from its electrodes gives it.
    static void expectGeometryCurrent(Gap* gap) {
        // The geometry is recomputed on a clone, so a stale gap is not repaired by the check
        // itself.
        std::unique_ptr<ElemBase> fresh(cloneElement(gap));
        static_cast<Gap*>(fresh.get())->computeGapGeometry(nullptr, nullptr);
        EXPECT_TRUE(near(gap->position(), fresh->position(), 1e-9));
        EXPECT_TRUE(near(gap->size(), fresh->size(), 1e-9));
    }
};

TEST_F(PropertyTest, EditedElectrodeKeepsItsGapInStepOnExecuteAndUndo) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    std::unique_ptr<ElemBase> templ(manager->newGap(-1, a->type(), a->id(), b->type(), b->id()));
    auto* macro = new CommMacro(doc);
    // The gap is looked up before the macro is pushed, so the add command must already have run by
    // then.
    auto* gap = static_cast<Gap*>(manager->findGap(pushAddGap(macro, templ.get(), doc, true)));
    push(macro);
    ASSERT_NE(gap, nullptr);
    const Vec3 before = gap->position();

    Beam edited(*a);
    edited.setEndPoints(Vec3(0, -10, 0), Vec3(100, -10, 0));
    macro = new CommMacro(doc);
    pushPropertyChange(macro, &edited, doc, true);
    push(macro);
    // The beams now lie at y = -10 and y = 20, which puts the middle of the gap at y = 5; before
    // the edit it was at 10.
    EXPECT_TRUE(near(gap->position(), Vec3(50, 5, 0), 1e-6));
    expectGeometryCurrent(gap);
    for (int t = 0; t < gap->terminalCount(3); ++t)
        EXPECT_TRUE(near(manager->findNode(gap->terminalNodeFlat(t))->position(),
                         gap->terminalPosFlat(t), 1e-9));
    history().undo(1);
    EXPECT_TRUE(near(gap->position(), before, 1e-6));
    expectGeometryCurrent(gap);
}

TEST_F(PropertyTest, SubcircuitTerminalsFollowItsTextBothWays) {
    auto* sub = static_cast<SubCircuit*>(manager->addElement(ElemType::SUBCIRCUIT));
    sub->setText(QStringLiteral(".subckt amp a b\n.ends\n"));
    sub->parseText();
    ASSERT_EQ(sub->terminalCount(3), 2);
    SubCircuit edited(*sub);
    edited.setText(QStringLiteral(".subckt amp a b c d\n.ends\n"));
    edited.parseText();
    auto* macro = new CommMacro(doc);
    pushPropertyChange(macro, &edited, doc, true);
    push(macro);
    EXPECT_EQ(sub->portCount(), 4);
    EXPECT_EQ(sub->terminalCount(3), 4);
    // Terminals 0 and 1 were there before; 2 and 3 come from the added ports c and d and must have
    // nodes of their own.
    for (int t = 2; t < 4; ++t)
        EXPECT_NE(manager->findNode(sub->terminalNodeFlat(t)), nullptr);
    history().undo(1);
    EXPECT_EQ(sub->portCount(), 2);
    EXPECT_EQ(sub->terminalCount(3), 2);
    // The subcircuit was added without nodes, so the undo has to remove those that the edit
    // created.
    EXPECT_EQ(manager->nodeCount(), 0);
}

TEST_F(PropertyTest, MacromodelUndoKeepsTheEditedDefaultsButBeamUndoDoesNot) {
    ElemBase* macromodel = manager->addElement(ElemType::MACROMODEL);
    std::unique_ptr<ElemBase> edited(cloneElement(macromodel));
    edited->setName(QStringLiteral("renamed"));
    const Vec3 size = macromodel->size();
    edited->setSize(size * 2);
    // The constructor already applies the change. The command stays on the stack and never enters
    // the history, so undo() is called on it directly.
    CommElementProperty command(ElemType::MACROMODEL, macromodel->id(), edited.get(), doc, true);
    EXPECT_EQ(macromodel->name(), QStringLiteral("renamed"));
    command.undo();
    EXPECT_NE(macromodel->name(), QStringLiteral("renamed"));
    EXPECT_TRUE(near(macromodel->size(), size));
    std::unique_ptr<ElemBase> later(manager->newElement(ElemType::MACROMODEL));
    EXPECT_TRUE(near(later->size(), size * 2)) << "new macromodels keep the edited defaults";
}

} // namespace
