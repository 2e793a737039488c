/*
 * Drives the main frame's menu and tool handlers directly and checks what they do to the model,
 * the view settings, the status bar and the message boxes. After the program has started, the
 * fixture swaps the editing services for a recorder, so delete and divide commands are judged by
 * what they ask for and not by a changed model. Message boxes and dialogs go to the fixture's
 * prompter, and the tests read their texts and counts back from it.
 */
#include "app_fixture.h"

#include "design/app/canvas_view.h"
#include "design/app/docks.h"
#include "design/app/shell_services.h"
#include "design/model/elem_base.h"
#include "design/properties/property_host.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"

#include <QAction>
#include <QComboBox>
#include <QStatusBar>

namespace {

// Counts the deletions the shell asks for, by kind.
class CountingEdit : public EditServices {
public:
    // Adds the number of elements handed over, so one call with three structures counts as three,
    // while the other deletions take one element per call and count calls. The recorder removes
    // nothing from the model.
    void deleteElementsWithAttached(CommMacro*, const Ary1d<ElemBase*>& elements, int) override {
        mechanical += elements.size();
    }
    void deleteElement(CommMacro*, ElemBase*, int) override { ++electromechanical; }
    void deleteWithOwnNodes(CommMacro*, ElemBase*, int) override { ++electrical; }
    void deleteWire(CommMacro*, ElemBase*, int) override { ++wires; }
    // Keeps only the type of the element to divide. The 0 it starts with stands for "never asked",
    // which is how the refusal test sees that no divide dialog was requested.
    void showDivide(ModelFrame*, PMCdata*, int type) override { dividedType = type; }
    int mechanical = 0;
    int electromechanical = 0;
    int electrical = 0;
    int wires = 0;
    int dividedType = 0;
};

} // namespace

class CommandsTest : public KorvathAppTest {
protected:
    // The order matters: the recorder has to go in after start(). If the start fails, the ASSERT
    // leaves this function before the recorder is installed, and gtest skips the test body but
    // still runs TearDown.
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(start());
        // These tests check what the shell asks of its editing services, so a recorder stands
        // in for the program's own after the start.
        setEditServices(&edit);
    }
    // The base class is torn down while the recorder is still installed. The pointer is cleared
    // afterwards because the recorder is a member of the fixture and is destroyed with it.
    void TearDown() override {
        KorvathAppTest::TearDown();
        setEditServices(nullptr);
    }

    // Box texts in the order they were shown, so that a single list comparison checks their
    // number, order and wording.
    QStringList texts() const {
        QStringList out;
        for (const auto& shown : prompter.boxes) out.append(shown.text);
        return out;
    }

    CountingEdit edit;
};

TEST_F(CommandsTest, delete_sorts_the_selection_and_its_attached_elements_by_terminals) {
    ElemManager* m = manager();
    frame()->OnEDelete();
    // An empty selection must lead to no request of any kind. The counters only ever grow, so a
    // sum of 0 means that each of them is 0.
    EXPECT_EQ(edit.mechanical + edit.electrical + edit.electromechanical + edit.wires, 0);

    ElemBase* beam = m->addBeam();
    ElemBase* presistor = m->addPResistor(-1, ElemType::BEAM, beam->id());
    ASSERT_NE(presistor, nullptr);
    m->select(beam);
    m->select(m->addRes());
    m->select(m->addComb());
    m->select(m->addWire());
    frame()->OnEDelete();
    // The piezoresistor on the beam goes with it though it was not selected; with electrical
    // terminals only it joins the resistor, the comb alone has both kinds.
    EXPECT_EQ(edit.mechanical, 1);
    // Each of the five deleted elements is counted once: the beam as mechanical, the comb as
    // electromechanical, the resistor and the piezoresistor as electrical, and the wire by itself.
    EXPECT_EQ(edit.electromechanical, 1);
    EXPECT_EQ(edit.electrical, 2);
    EXPECT_EQ(edit.wires, 1);
}

TEST_F(CommandsTest, divide_and_copy_refuse_selections_they_cannot_take) {
    ElemManager* m = manager();
    frame()->OnEMCopy();
    frame()->OnEMDivide();
    ElemBase* comb = m->addComb();
    m->select(comb);
    frame()->OnEMDivide();
    m->select(m->addBeam());
    frame()->OnEMDivide();
    // One refusal per call, in order: copy with nothing selected, divide with nothing selected,
    // divide with the comb alone, divide with comb and beam together.
    EXPECT_EQ(texts(), (QStringList{"No selected elements.", "No selected elements.",
                                    "This element cannot be divided.",
                                    "You can select only one element to divide."}));
    EXPECT_EQ(edit.dividedType, 0);
    // The comb and the beam are still selected. Without this the plate would be the third selected
    // element and the divide would be refused for the number of elements.
    m->deselectAll();
    ElemBase* plate = m->addRectRPlate();
    m->select(plate);
    frame()->OnEMDivide();
    EXPECT_EQ(edit.dividedType, ElemType::RECT_RPLATE);
}

TEST_F(CommandsTest, select_all_marks_probes_in_the_node_display_and_elements_elsewhere) {
    ElemManager* m = manager();
    m->addAnchor();
    m->addPressure();
    frame()->OnESelectAll();
    EXPECT_EQ(m->selectionCount(), 1); // pressures are left out
    frame()->OnEDeselectAll();
    EXPECT_EQ(m->selectionCount(), 0);
    // From here on the same command must leave the elements alone: the count stays at 0 although
    // the anchor could be selected, as the first half has shown.
    frame()->OnDisNode();
    frame()->OnESelectAll();
    EXPECT_EQ(m->selectionCount(), 0);
}

TEST_F(CommandsTest, pressure_pop_ups_keep_the_pressure_and_add_the_structures) {
    ElemManager* m = manager();
    ElemBase* pressure = m->addPressure();
    m->addBeam();
    m->addEPlate();
    m->addAnchor();
    m->select(pressure);
    frame()->OnPmSelectAllPressure();
    // The model was given four elements, the pressure and three structures, so a count of 3 means
    // that one of them stays unselected.
    EXPECT_EQ(m->selectionCount(), 3);
    frame()->OnPmDeselectAllPressure();
    Ary1d<ElemBase*> selection;
    m->selection(selection);
    ASSERT_EQ(selection.size(), 1);
    // The pressure was selected before either command ran, and it has to survive the deselection,
    // which takes away only what the first command added.
    EXPECT_EQ(selection.at(0), pressure);
}

TEST_F(CommandsTest, the_grid_cycles_through_its_types_and_off) {
    MEnv* env = MEnv::instance();
    // Starting with the grid off fixes where the cycle begins. Each pair below is (drawn, type):
    // the first three calls show types 0, 1 and 2, the fourth switches the grid off and puts the
    // type back to 0.
    env->setInt(MEnv::G_GRId_DRAW, 0);
    QList<QPair<int, int>> seen;
    for (int i = 0; i < 4; ++i) {
        frame()->OnVGrid();
        seen.append({env->getInt(MEnv::G_GRId_DRAW), env->getInt(MEnv::G_GRId_TYPE)});
    }
    EXPECT_EQ(seen, (QList<QPair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {0, 0}}));
    EXPECT_FALSE(frame()->form().actionVGridOnOff->isChecked());
    frame()->OnVGridOnOff();
    EXPECT_EQ(env->getInt(MEnv::G_GRId_DRAW), 1);
    EXPECT_TRUE(frame()->form().actionVGridOnOff->isChecked());
}

TEST_F(CommandsTest, view_switches_toggle_their_settings) {
    MEnv* env = MEnv::instance();
    // A nonzero value other than 1 has to count as on. The first toggle therefore gives 0, and the
    // second gives 1 and does not bring the 7 back.
    env->setInt(MEnv::WIRE_DRAW, 7);
    frame()->OnVWire();
    EXPECT_EQ(env->getInt(MEnv::WIRE_DRAW), 0);
    EXPECT_FALSE(frame()->form().actionVWire->isChecked());
    frame()->OnVWire();
    EXPECT_EQ(env->getInt(MEnv::WIRE_DRAW), 1);
    EXPECT_TRUE(frame()->form().actionVWire->isChecked());
}

TEST_F(CommandsTest, rotate_in_the_plane_view_turns_the_working_plane_and_sets_no_tool) {
    // Held by reference, so planeIndex() below reads the manager's own plane after each turn and
    // not a copy taken before the first.
    TrCoordCS& plane = manager()->workingPlane();
    QList<int> planes;
    for (int i = 0; i < 3; ++i) {
        frame()->OnVRot();
        planes.append(plane.planeIndex());
    }
    // Three turns make a full circle, 1, 2, 0, and the reverse turn then steps from 0 back to 2.
    EXPECT_EQ(planes, (QList<int>{1, 2, 0}));
    EXPECT_EQ(frame()->canvas()->toolMode(), CanvasView::kSelect);
    frame()->OnVRotRev();
    EXPECT_EQ(plane.planeIndex(), 2);
}

TEST_F(CommandsTest, display_box_and_piezoresistor_placing) {
    // findChild takes the first combo box it meets below the frame, so another combo box added to
    // the frame could be picked up here instead of the display box.
    auto* box = frame()->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    // Choosing an entry in the box changes the frame's display. Further down the dependency runs
    // the other way: the frame changes its display and the box has to follow to entry 0.
    box->setCurrentIndex(2);
    EXPECT_EQ(frame()->displayMode(), DisplayMode::LOADS);
    EXPECT_EQ(frame()->canvas()->toolMode(), CanvasView::kSelect);

    // No beam selected: nothing added, yet the 2-D display and the piezoresistor's name.
    frame()->OnItemAdd(ElemType::PRESISTOR);
    EXPECT_EQ(frame()->displayMode(), DisplayMode::STRUCTURE_2D);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(frame()->statusText(1), elemTypeName(ElemType::PRESISTOR));
}

TEST_F(CommandsTest, auto_scale_of_an_empty_model_centres_the_view_at_zoom_one) {
    frame()->OnPmMResize();
    double width = 0;
    double height = 0;
    frame()->canvas()->viewSize(width, height);
    // The expected centre is half the view size in each direction, so a view of 800 by 600 would
    // be centred on (400, 300, 0).
    EXPECT_EQ(frame()->canvas()->center(), Vec3(width / 2, height / 2, 0));
    EXPECT_EQ(frame()->canvas()->zoom(), Vec3(1, 1, 1));
    EXPECT_EQ(frame()->statusText(3), QStringLiteral("x1"));
}

TEST_F(CommandsTest, tuning_without_parameters_and_the_about_box) {
    frame()->OnParameterTuning();
    // An ASSERT, because boxes[0] is read next and an empty list has no such element.
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, QStringLiteral("Parameter Tuning"));
    EXPECT_EQ(prompter.boxes[0].text,
              QStringLiteral("No global parameter is defined.\nFailed to execute."));
    frame()->OnVersion();
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes[1].title, QStringLiteral("Version Infomation"));
    // Only the start of the text is compared. What follows it may change freely, but a new program
    // name or version number has to be entered here as well.
    EXPECT_TRUE(prompter.boxes[1].text.startsWith(
        QStringLiteral("<h4>Orlanthe (Velmora) Ver.6.1.4</h4><p>")));
}

TEST_F(CommandsTest, tool_commands_run_the_material_and_crystal_dialogs) {
    // Every dialog is answered with a rejection, so the crystal axis checked at the end must still
    // be (1, 0, 0). The material dialog is opened twice to see that it can come up again after
    // being dismissed.
    prompter.acceptDialogs = false;
    frame()->OnMaterialManager();
    frame()->OnMaterialManager();
    frame()->OnVCrystalOrientation();
    EXPECT_EQ(prompter.dialogs, 3);
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_EQ(manager()->crystalAxis(0), Vec3(1, 0, 0));
}

TEST_F(CommandsTest, property_of_a_mixed_selection_keeps_the_kind_the_display_shows) {
    ElemManager* m = manager();
    ElemBase* anchor = m->addAnchor();
    m->select(anchor);
    m->select(m->addAnchor());
    m->select(m->addRes());
    frame()->OnPmMProperty();
    Ary1d<ElemBase*> selection;
    m->selection(selection);
    // Two anchors and a resistor were selected. The command drops the resistor from the selection
    // itself, without a message, and keeps the anchors in their order.
    ASSERT_EQ(selection.size(), 2);
    EXPECT_EQ(selection.at(0), anchor);
    EXPECT_EQ(selection.at(1)->type(), ElemType::ANCHOR);
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(CommandsTest, select_surfaces_of_a_pressure_page_switches_to_the_pressure_tool) {
    EXPECT_EQ(frame()->canvas()->toolMode(), CanvasView::kSelect);
    // The request names the document, not the frame. The test checks that it still reaches the
    // frame showing that document, which changes both the canvas tool and the tool name in the
    // status bar.
    propertyHost().startSurfacePicking(frame()->document());
    EXPECT_EQ(frame()->canvas()->toolMode(), CanvasView::kPart);
    EXPECT_EQ(frame()->statusText(1), elemTypeName(ElemType::PRESSURE));
}

TEST_F(CommandsTest, a_tools_prompt_goes_when_another_tool_is_chosen) {
    frame()->OnItemAdd(ElemType::GAP);
    // Written by hand in place of a gap placement that has begun, so that there is a prompt to
    // clear. Choosing Select or the beam must empty the field, while the force tool puts its own
    // prompt there.
    frame()->setStatusText(0, QStringLiteral("Please select the first electrode."));
    frame()->OnESelect();
    EXPECT_TRUE(frame()->statusText(0).isEmpty());
    frame()->OnItemAdd(ElemType::FORCE);
    EXPECT_EQ(frame()->statusText(0), QStringLiteral("Select a mechanical node"));
    frame()->OnItemAdd(ElemType::BEAM);
    EXPECT_TRUE(frame()->statusText(0).isEmpty());
}
