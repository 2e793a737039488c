/*
 * Drives the parameter and node pages of frames, circular plates, combs and piezoresistors through
 * their dialogs. A test adds an element, sets its parameters by index, points a dialog at it,
 * edits rows by label, and then either validates or applies and reads the element back. Applying
 * with an empty host.boxes means the checks passed without a message. When several elements are
 * targeted, a differing value is shown as a placeholder, and the tests check that an untouched
 * placeholder leaves the elements' own values alone.
 */
#include "properties_fixture.h"

#include "design/elements/comb.h"
#include "design/elements/rplate.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_node.h"
#include "design/properties/tab_shaped_pages.h"

#include <QTabWidget>
#include <QTableWidget>

namespace {
// The label picks the row and component the field within it: "Outer size" with component 1 edits
// the second field of that row.
struct Edit {
    const char* label;
    int component;
    QString text;
    QString message; // empty: passes
};

// Each edit alone on the page of a valid element; the original text is put back after it.
void expectChecks(DlgProperty& dialog, TabRowsProperty* page, std::initializer_list<Edit> edits) {
    for (const Edit& edit : edits) {
        // Putting the old text back matters because validate() looks at the whole dialog: a bad
        // value left behind would make the next edit fail for the wrong reason.
        const QString old = page->text(edit.label, edit.component);
        page->setText(edit.label, edit.component, edit.text);
        // Starts empty for each edit, so an accepted edit must also leave no message behind.
        QString message;
        EXPECT_EQ(dialog.validate(message), edit.message.isEmpty())
            << edit.label << " = " << edit.text.toStdString() << ": " << message.toStdString();
        EXPECT_EQ(message, edit.message) << edit.label;
        page->setText(edit.label, edit.component, old);
    }
}

// Writes straight into the element, past the page and its checks. It has to run before setTarget()
// for the page to show these values. Indexes that are not listed keep what addElement() gave them.
void setParams(ElemBase* element, std::initializer_list<std::pair<int, const char*>> values) {
    for (const auto& [index, text] : values) element->setParamText(index, text, true);
}
} // namespace

TEST_F(PropertyTest, circular_frame_page_checks_and_writes) {
    ElemBase* frame = add(13);
    // Index 3 is shown as "Outer radius", and index 4 is where "Inner radius" is written below.
    setParams(frame, {{3, "20"}, {4, "10"}, {5, "2"}});
    DlgCircFrameProperty dialog;
    dialog.setTarget(document.get(), frame);
    TabCircFrameProperty* page = dialog.parametersPage();
    EXPECT_EQ(page->text("Outer radius"), "20");
    // An inner radius of 0 is accepted while an outer radius of 0 is not. An empty field and an
    // expression that does not parse, such as "x+", give different messages.
    expectChecks(dialog, page,
                 {{"Inner radius", 0, "0", ""},
                  {"Outer radius", 0, "0", "Input the value which is more than 0."},
                  {"Thickness", 0, "", "Input a value."},
                  {"Center", 1, "x+", "Invalid value."}});
    page->setText("Inner radius", 0, "12.5");
    dialog.OnClickedApply();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    EXPECT_EQ(frame->param(4).toString(), "12.5");
    EXPECT_DOUBLE_EQ(page->innerRadiusValue(), 12.5);
}

TEST_F(PropertyTest, rectangular_frame_and_circular_plate_checks) {
    ElemBase* frame = add(12);
    setParams(frame, {{3, "20"}, {4, "20"}, {5, "2"}, {6, "5"}, {7, "5"}});
    DlgRectFrameProperty frameDialog;
    frameDialog.setTarget(document.get(), frame);
    expectChecks(frameDialog, frameDialog.parametersPage(),
                 {{"Inner size", 0, "0", ""},
                  {"Outer size", 1, "0", "Input the value which is more than 0."}});
    // The vector joins parameters 3, 4 and 5. It also shows that expectChecks() put the edited
    // outer size back from 0 to 20.
    EXPECT_EQ(frameDialog.parametersPage()->outerSizeValue(), Vec3(20, 20, 2));

    ElemBase* plate = add(11);
    setParams(plate, {{3, "10"}, {4, "2"}});
    DlgCircRPlateProperty plateDialog;
    plateDialog.setTarget(document.get(), plate);
    // A count must be an integer but may be 0, and a size may be 0 but not negative, while the
    // radius must be above 0.
    expectChecks(plateDialog, plateDialog.parametersPage(),
                 {{"Number", 0, "1.5", "Please input integer."},
                  {"Number", 1, "0", ""},
                  {"Size", 0, "-1", "Input the value which is 0 and over."},
                  {"Radius", 0, "0", "Input the value which is more than 0."}});
}

TEST_F(PropertyTest, several_circular_plates_with_different_radii) {
    ElemBase* a = add(11);
    ElemBase* b = add(11);
    setParams(a, {{3, "10"}, {4, "2"}});
    setParams(b, {{3, "12"}, {4, "2"}});
    DlgCircRPlateProperty dialog;
    Ary1d<ElemBase*> both;
    both.append(a);
    both.append(b);
    dialog.setTargets(document.get(), both);
    // The radii 10 and 12 differ, so the page shows stars, and the numeric getter reads them as
    // 0.0 and not as either radius. Code that uses radiusValue() must expect 0 for a mixed
    // selection.
    EXPECT_EQ(dialog.parametersPage()->text("Radius"), "***");
    EXPECT_EQ(dialog.parametersPage()->radiusValue(), 0.0);
    // The thickness is edited and the radius is left as stars. OK therefore writes 3 to parameter
    // 4, while the radii stay 10 and 12.
    dialog.parametersPage()->setText("Thickness", 0, "3");
    dialog.OnClickedOK();
    EXPECT_EQ(a->param(3).toString(), "10");
    EXPECT_EQ(b->param(3).toString(), "12");
    EXPECT_EQ(b->param(4).toString(), "3");
}

TEST_F(PropertyTest, comb_page_checks_overlap_fingers_and_permittivity) {
    auto* comb = static_cast<Comb*>(add(7));
    setParams(comb, {{0, "5"}, {1, "2"}, {2, "2"}, {3, "2"}, {4, "20"}, {5, "2"}, {6, "2"}, {7, "4"}});
    comb->setRelPerm(1.0);
    DlgCombProperty dialog;
    dialog.setTarget(document.get(), comb);
    TabCombProperty* page = dialog.parametersPage();
    // The upper bound of the overlap is strict: 20 is refused when parameter 4 is 20, and a
    // negative overlap such as -3 passes. Unlike the plate "Number", the finger count takes a
    // fraction: 2.5 passes and -1 does not.
    expectChecks(dialog, page,
                 {{"Initial overlap", 0, "20", "Input the value which is less than 20."},
                  {"Initial overlap", 0, "-3", ""},
                  {"Number of fingers in structural part 2", 0, "2.5", ""},
                  {"Number of fingers in structural part 2", 0, "-1",
                   "Input the value which is 0 and over."},
                  {"relative permittivity", 0, "0", "Input the value which is more than 0."},
                  {"Finger thickness", 1, "0", "Input the value which is more than 0."}});
    page->setText("Finger width", 0, "3");
    // The permittivity is edited like the other rows but is kept outside the indexed parameters,
    // so it is read back with relPerm().
    page->setText("relative permittivity", 0, "11.7");
    dialog.OnClickedApply();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    EXPECT_EQ(comb->param(3).toString(), "3");
    EXPECT_EQ(comb->relPerm().toString(), "11.7");
}

TEST_F(PropertyTest, two_combs_with_different_fringe_flags_keep_them) {
    auto* a = static_cast<Comb*>(add(7));
    auto* b = static_cast<Comb*>(add(7));
    for (Comb* comb : {a, b})
        setParams(comb, {{1, "2"}, {2, "2"}, {3, "2"}, {4, "20"}, {5, "2"}, {6, "2"}});
    a->setFringeValid(true);
    b->setFringeValid(false);
    a->setRelPerm(1.0);
    b->setRelPerm(2.0);
    DlgCombProperty dialog;
    Ary1d<ElemBase*> both;
    both.append(a);
    both.append(b);
    dialog.setTargets(document.get(), both);
    // A mixed flag is shown as empty text, whereas a mixed number is shown as stars. Both mean
    // "leave as it is" when OK is pressed.
    EXPECT_EQ(dialog.parametersPage()->text("Fringe effect"), "");
    EXPECT_EQ(dialog.parametersPage()->text("relative permittivity"), "***");
    dialog.OnClickedOK();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    // Both flags must survive: writing the blank as false would change the first comb, and writing
    // it as true would change the second.
    EXPECT_TRUE(a->fringeValid());
    EXPECT_FALSE(b->fringeValid());
    EXPECT_EQ(b->relPerm().toDouble(), 2.0);
}

TEST_F(PropertyTest, piezoresistor_angle_is_zero_or_ninety) {
    ElemBase* beam = add(2);
    setParams(beam, {{3, "100"}, {7, "10"}, {8, "2"}});
    // The resistor is created on the beam, which is passed by id, so the beam has to exist first.
    // The result is checked before use because a null pointer would crash the rest of the test.
    ElemBase* resistor = document->manager()->addPResistor(-1, 2, beam->id());
    ASSERT_NE(resistor, nullptr);
    setParams(resistor, {{0, "1"}, {1, "2"}, {2, "10"}, {5, "0"}});
    DlgPResistorProperty dialog;
    dialog.setTarget(document.get(), resistor);
    // The angle is compared as a number and not as text, so "90.0" passes like "90", while 45 is
    // refused.
    expectChecks(dialog, dialog.parametersPage(),
                 {{"Angle", 0, "90", ""},
                  {"Angle", 0, "90.0", ""},
                  {"Angle", 0, "45", "angle must be 0 or 90 in the version."},
                  {"Length", 0, "0", "Input the value which is more than 0."},
                  {"Width", 0, "", "Input a value."}});
    dialog.parametersPage()->setText("Angle", 0, "90");
    dialog.OnClickedApply();
    EXPECT_EQ(resistor->param(5).toString(), "90");
}

TEST_F(PropertyTest, frame_node_page_edits_the_frame_nodes) {
    auto* frame = static_cast<RPlate*>(add(12));
    setParams(frame, {{3, "20"}, {4, "20"}, {5, "2"}, {6, "5"}, {7, "5"}});
    // Set before the dialog gets its target, so that the table starts with one row.
    frame->setNodeCount(1);
    DlgRectFrameProperty dialog;
    dialog.setTarget(document.get(), frame);
    QTableWidget* table = dialog.nodePage()->table();
    ASSERT_EQ(table->rowCount(), 1);
    // With a single node the table does not offer the delete action.
    EXPECT_FALSE(table->actions().contains(dialog.nodePage()->deleteAction()));
    dialog.nodePage()->OnAddNode();
    // The new row has index 1. Columns 1 to 3 hold x, y and z, so k * 2 gives 2, 4 and 6, the
    // position expected below.
    for (int k = 1; k < 4; ++k) table->item(1, k)->setText(QString::number(k * 2));
    dialog.OnClickedApply();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    EXPECT_EQ(frame->nodeCount(), 2);
    EXPECT_EQ(frame->nodePosition(1), Vec3(2, 4, 6));
    // Half the outer size is 20 / 2 = 10, so x = 8 lies in the frame's material. The centre lies
    // in the opening and does not count as inside.
    EXPECT_TRUE(dialog.nodePage()->nodeInside(Vec3(8, 0, 0)));
    EXPECT_FALSE(dialog.nodePage()->nodeInside(Vec3(0, 0, 0)));
}
