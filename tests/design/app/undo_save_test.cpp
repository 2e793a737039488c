#include "app_fixture.h"

#include "design/edit/comm_base.h"
#include "design/edit/copy_operations.h"
#include "design/edit/edit_operations.h"
#include "design/model/elem_base.h"
#include "design/model/node.h"
#include "design/properties/property_host.h"

#include <memory>

namespace {

// A session of edits replayed through the program's own commands, saved after every step.
class UndoSaveTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(start());
        prompter.files = {path("m.net")};
        frame()->OnFSaveAs();
        ASSERT_EQ(frame()->modelPath(), path("m.net"));
    }

    int documentId() const { return frame()->document()->id(); }
    static CommManager* history() { return CommManager::instance(); }

    // One placement as one step, as the placing tools push it.
    ElemBase* place(int type, const Vec3& a, const Vec3& b) {
        auto* macro = new CommMacro(documentId());
        ElemBase* placed = pushPlaceElement(macro, a, b, type, documentId());
        history()->addCommand(macro);
        manager()->deselectAll();
        return placed;
    }

    // The element's parameter changed as its property dialog changes it.
    void edit(ElemBase* element, int parameter, double value) {
        const std::unique_ptr<ElemBase> copy(element->clone());
        copy->setParamValue(parameter, value, true);
        Ary1d<ElemBase*> copies;
        copies.append(copy.get());
        propertyHost().changeElements(frame()->document(), copies);
    }

    // Save, which must leave the history as it is; the file written.
    QString save() {
        const int position = history()->position();
        const int size = history()->size();
        frame()->OnFSave();
        EXPECT_EQ(history()->position(), position) << "Save made a step of its own";
        EXPECT_EQ(history()->size(), size) << "Save cut the redo branch";
        return readFile(path("m.net"));
    }
};

} // namespace

// A folded spring with its plate, its width edited, copied, the copy turned; saved after every
// step, undone step by step to the empty model and redone, saving after every step: each step
// saves the same file on every pass, and no save adds or removes a step.
TEST_F(UndoSaveTest, saving_keeps_the_history_and_every_step_saves_the_same_file_both_ways) {
    QStringList forward{save()};
    place(ElemType::ANCHOR, Vec3(-40, -20, 0), Vec3(0, 20, 0));
    forward.append(save());
    ElemBase* beam = place(ElemType::BEAM, Vec3(0, 0, 0), Vec3(100, 0, 0));
    forward.append(save());
    place(ElemType::BEAM, Vec3(100, 0, 0), Vec3(100, 100, 0));
    forward.append(save());
    place(ElemType::RECT_RPLATE, Vec3(60, 100, 0), Vec3(140, 180, 0));
    forward.append(save());
    edit(beam, 7, 4.0);
    forward.append(save());
    frame()->OnESelectAll();
    LinearCopy copy;
    copy.position = Vec3(300, 0, 0);
    ASSERT_EQ(copyLinear(documentId(), 0, copy), CopyResult::Copied);
    forward.append(save());
    frame()->OnERot90L();
    forward.append(save());
    const int steps = history()->size();
    ASSERT_EQ(steps, forward.size() - 1);
    EXPECT_TRUE(forward.last().contains(QStringLiteral("<Anchor id=1 ")));

    for (int k = steps - 1; k >= 0; --k) {
        SCOPED_TRACE(k);
        frame()->OnEUndo();
        ASSERT_EQ(history()->position(), k);
        EXPECT_EQ(save(), forward[k]);
    }
    EXPECT_EQ(manager()->nodeCount(), 0);
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(history()->canRedo());
        frame()->OnERedo();
        EXPECT_EQ(save(), forward[k]);
    }
}

// The connections a save makes while a step is undone would clash with that step's own when it
// is redone: the file gets them, the model stays as the step left it, and the redo brings back
// exactly what was saved before.
TEST_F(UndoSaveTest, a_save_while_steps_are_undone_leaves_the_model_for_their_redo) {
    ElemBase* anchor = place(ElemType::ANCHOR, Vec3(-40, -20, 0), Vec3(0, 20, 0));
    ElemBase* beam = place(ElemType::BEAM, Vec3(0, 0, 0), Vec3(100, 0, 0));
    edit(beam, 7, 4.0);
    ASSERT_EQ(anchor->terminalCount(1), 1) << "the edit joined the beam to the anchor";
    const QString edited = save();
    frame()->OnEUndo();
    ASSERT_EQ(anchor->terminalCount(1), 0);
    const QString undone = save();
    EXPECT_TRUE(undone.contains(QStringLiteral("advalid=0 mnode=0/>")))
        << "the file has the beam on the anchor\n"
        << undone.toStdString();
    EXPECT_TRUE(undone.contains(QStringLiteral("pwidth=\"10\"")));
    EXPECT_EQ(anchor->terminalCount(1), 0) << "the model stays as the undo left it";
    EXPECT_TRUE(manager()->nodesDirty());
    EXPECT_FALSE(manager()->isModified());
    EXPECT_EQ(save(), undone);
    frame()->OnERedo();
    EXPECT_EQ(anchor->terminalCount(1), 1);
    EXPECT_EQ(save(), edited);
}
