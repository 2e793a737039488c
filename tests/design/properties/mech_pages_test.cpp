/*
 * Follows values both ways between mechanical elements and their dialogs, for beams, plates and
 * anchors: what the pages show on reading, which input validate refuses, and what Apply or OK
 * writes. The fixture registers materials and creates elements with valid sizes, so a test can
 * change one thing and read the message or the element. With several targets, differing values
 * show as a placeholder and stay with their element, while an edited row goes to both. Enum rows
 * hold list positions, not database ids. An empty host.boxes after Apply means that no message box
 * was raised.
 */
#include "properties_fixture.h"

#include "design/elements/beam.h"
#include "design/elements/damper.h"
#include "design/elements/rplate.h"
#include "design/files/material_database.h"
#include "design/properties/element_dialogs.h"
#include "design/properties/mech_dialogs.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_beam_property.h"
#include "design/properties/tab_damping.h"
#include "design/properties/tab_node.h"
#include "design/properties/tab_rect_pages.h"
#include "design/properties/tab_rows_property.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {
// An entry that exists is returned as it stands, so the kind counts only when the name is first
// added. The material list test depends on it: kind 0 is offered to beams and elastic plates, kind
// 1 is kept off the plate's list.
int solid(const char* name, int kind) {
    MaterialDatabase* db = MaterialDatabase::instance();
    const int id = db->solidIdByName(name);
    return id >= 0 ? id : db->addSolid(name, kind);
}

// Gases have their own lookup and add calls, so an id from here belongs with the damper's gas and
// not with a material.
int gas(const char* name) {
    MaterialDatabase* db = MaterialDatabase::instance();
    const int id = db->gasIdByName(name);
    return id >= 0 ? id : db->addGas(name);
}

// The value of an enum property is a position in this list. Tests turn a name into a value with
// indexOf, which gives -1 for a name that is not offered.
QStringList enumNames(QtVariantProperty* property) {
    return property->attributeValue("enumNames").toStringList();
}

Ary1d<ElemBase*> list(std::initializer_list<ElemBase*> elements) {
    Ary1d<ElemBase*> out;
    for (ElemBase* element : elements) out.append(element);
    return out;
}
} // namespace

class MechPageTest : public PropertyTest {
protected:
    // The base call is needed because GoogleTest runs the most derived SetUp alone. Silicon is
    // what beam() assigns, poly is the material that tests change to, and cubic has the kind that
    // the plate list leaves out.
    void SetUp() override {
        PropertyTest::SetUp();
        silicon = solid("Silicon", 0);
        poly = solid("Poly", 0);
        cubic = solid("SiCubic", 1);
    }
    // Parameters 7 and 8 appear on the beam page as x and y of the size. The width is an argument
    // so that two beams can be made to differ in it.
    Beam* beam(const QString& width = "2") {
        auto* b = static_cast<Beam*>(add(2));
        b->setParamText(7, width, true);
        b->setParamText(8, "1", true);
        b->setParamText(3, "100", true);
        b->setMaterial(0, silicon);
        return b;
    }
    // Gives the three size parameters the valid value 10; parameter 4 is the y size of a rigid
    // plate and 5 the z size of an anchor. Other type numbers work too, including the beam's 2.
    ElemBase* plate(int type) {
        ElemBase* p = add(type);
        for (int i = 3; i < 6; ++i) p->setParamText(i, "10", true);
        return p;
    }
    int silicon = -1, poly = -1, cubic = -1;
};

TEST_F(MechPageTest, beam_page_reads_values_and_apply_writes_the_card) {
    Beam* b = beam();
    b->setParamText(12, "", false);
    DlgBeamProperty dialog;
    dialog.setTarget(document.get(), b);
    TabBeamProperty* page = dialog.parametersPage();
    EXPECT_EQ(page->sizeManager()->x(page->sizeProperty()), "2");
    EXPECT_EQ(page->typeProperty()->valueText(), b->beamType() == 1 ? "Linear" : "Nonlinear");
    EXPECT_FALSE(page->rollProperty()->isEnabled());
    // The beam's list is as long as the solids in the database, so no kind is filtered out here.
    EXPECT_EQ(enumNames(page->materialProperty()).size(), MaterialDatabase::instance()->solidCount());
    EXPECT_FALSE(page->layerProperty()->isEnabled());

    page->sizeManager()->setX(page->sizeProperty(), QString("3.5"));
    page->typeProperty()->setValue(1);
    // The row takes a position in the list, while the beam stores the database id, which is why
    // the check below compares with poly.
    page->materialProperty()->setValue(enumNames(page->materialProperty()).indexOf("Poly"));
    dialog.OnClickedApply();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    EXPECT_EQ(b->param(7).toString(), "3.5");
    EXPECT_EQ(b->beamType(), ModelBeam::kNonlinear);
    EXPECT_EQ(b->material(0), poly);
    // The new width must also reach the element's card text, not just its parameter.
    EXPECT_TRUE(cardText(b).contains("3.5")) << cardText(b).toStdString();
}

TEST_F(MechPageTest, beam_page_checks_in_order_with_the_messages) {
    Beam* b = beam();
    DlgBeamProperty dialog;
    dialog.setTarget(document.get(), b);
    TabBeamProperty* page = dialog.parametersPage();
    // The base manager type lets points, sizes and tapers share one table; components 0, 1 and 2
    // are x, y and z. Both ends of the taper range are tried, since 90 and -90 are themselves
    // refused.
    struct Case {
        QtProperty* vector;
        VectorPropertyManagerBase* manager;
        int component;
        QString text;
        QString message;
    } cases[] = {
        {page->startProperty(), page->pointManager(), 1, "", "Input a value."},
        {page->endProperty(), page->pointManager(), 2, "1+", "Invalid value."},
        {page->sizeProperty(), page->sizeManager(), 0, "0", "Input the value which is more than 0."},
        {page->taperProperty(), page->taperManager(), 0, "90",
         "Input the value which is more than -90. and less than 90."},
        {page->taperProperty(), page->taperManager(), 1, "-90",
         "Input the value which is more than -90. and less than 90."},
    };
    for (const Case& c : cases) {
        const QString old = c.manager->component(c.vector, c.component);
        c.manager->setComponent(c.vector, c.component, c.text);
        QString message;
        EXPECT_FALSE(dialog.validate(message)) << c.text.toStdString();
        EXPECT_EQ(message, c.message);
        // Restores the value, so that the message in the next round cannot come from this one.
        c.manager->setComponent(c.vector, c.component, old);
    }
    // 89.9 lies just inside the open range, and an empty torsion is accepted, unlike the empty
    // coordinate in the first case.
    page->taperManager()->setX(page->taperProperty(), QString("89.9"));
    page->torsionProperty()->setValue(QString(""));
    QString message;
    EXPECT_TRUE(dialog.validate(message)) << message.toStdString();
}

TEST_F(MechPageTest, several_beams_show_stars_where_they_differ_and_keep_them) {
    Beam* a = beam("2");
    Beam* b = beam("4");
    a->setBeamType(ModelBeam::kLinear);
    b->setBeamType(ModelBeam::kNonlinear);
    b->setMaterial(0, poly);
    // Parameter 8 is made equal on purpose, so the size row shows both a placeholder in x and a
    // plain value in y.
    a->setParamText(8, "1", true);
    b->setParamText(8, "1", true);
    DlgBeamProperty dialog;
    Ary1d<ElemBase*> both = list({a, b});
    dialog.setTargets(document.get(), both);
    TabBeamProperty* page = dialog.parametersPage();
    EXPECT_EQ(page->sizeManager()->x(page->sizeProperty()), "***");
    EXPECT_EQ(page->sizeManager()->y(page->sizeProperty()), "1");
    // The placeholder depends on the row: differing types give an empty text, differing materials
    // a single space, and differing numbers "***".
    EXPECT_EQ(page->typeProperty()->valueText(), "");
    EXPECT_EQ(page->materialProperty()->valueText(), " ");

    // The one edited value goes to both beams. Rows that still show a placeholder must be skipped
    // on writing, or widths 2 and 4 would be lost.
    page->sizeManager()->setY(page->sizeProperty(), QString("1.5"));
    dialog.OnClickedOK();
    EXPECT_TRUE(host.boxes.isEmpty());
    EXPECT_EQ(a->param(7).toString(), "2");
    EXPECT_EQ(b->param(7).toString(), "4");
    EXPECT_EQ(a->param(8).toString(), "1.5");
    EXPECT_EQ(b->param(8).toString(), "1.5");
    EXPECT_EQ(a->beamType(), ModelBeam::kLinear);
    EXPECT_EQ(b->beamType(), ModelBeam::kNonlinear);
    EXPECT_EQ(a->material(0), silicon);
    EXPECT_EQ(b->material(0), poly);
}

TEST_F(MechPageTest, picking_a_mask_layer_gives_the_default_thickness_variable) {
    // The layer has id 5 and carries poly, while the beam starts with silicon and no layer, so the
    // layer row opens on its blank entry.
    layers.layers = {{5, "POLY1", poly}};
    useLayers();
    Beam* b = beam();
    DlgBeamProperty dialog;
    dialog.setTarget(document.get(), b);
    TabBeamProperty* page = dialog.parametersPage();
    ASSERT_TRUE(page->layerProperty()->isEnabled());
    EXPECT_EQ(page->layerProperty()->valueText(), " ");
    EXPECT_TRUE(page->materialProperty()->isEnabled());
    // Entry 0 is POLY1. Choosing it ties the material to the layer, so that row is locked, and
    // sets the thickness to "(default)".
    page->layerProperty()->setValue(0);
    EXPECT_FALSE(page->materialProperty()->isEnabled());
    EXPECT_EQ(page->materialProperty()->valueText(), "Poly");
    EXPECT_EQ(page->sizeManager()->y(page->sizeProperty()), "(default)");
    dialog.OnClickedApply();
    // The stored thickness is a variable built from the layer's name, and the stored layer is its
    // id 5, not the entry number 0.
    EXPECT_EQ(b->param(8).toString(), "$$T_POLY1$$");
    EXPECT_EQ(b->layerId(0), 5);

    // Opened again, the variable reads as "(default)"; the blank layer entry frees the material.
    DlgBeamProperty again;
    again.setTarget(document.get(), b);
    TabBeamProperty* second = again.parametersPage();
    EXPECT_EQ(second->sizeManager()->y(second->sizeProperty()), "(default)");
    EXPECT_FALSE(second->materialProperty()->isEnabled());
    // With a single mask layer the blank entry comes right after it, at position 1.
    second->layerProperty()->setValue(1);
    EXPECT_TRUE(second->materialProperty()->isEnabled());
}

TEST_F(MechPageTest, material_lists_follow_the_element_kind) {
    DlgBeamProperty beamDialog;
    beamDialog.setTarget(document.get(), beam());
    // Both dialogs read the same database, so the difference for SiCubic comes from the element
    // kind.
    EXPECT_TRUE(enumNames(beamDialog.parametersPage()->materialProperty()).contains("SiCubic"));
    DlgRectEPlateProperty plateDialog;
    plateDialog.setTarget(document.get(), plate(4));
    const QStringList plateNames = enumNames(plateDialog.parametersPage()->materialProperty());
    EXPECT_FALSE(plateNames.contains("SiCubic"));
    EXPECT_TRUE(plateNames.contains("Silicon"));
    DlgAnchorProperty anchorDialog;
    anchorDialog.setTarget(document.get(), add(1));
    // No mask layers are installed in this test; the anchor's material row is then disabled with
    // an empty list, although the database holds solids by now.
    EXPECT_FALSE(anchorDialog.parametersPage()->materialProperty()->isEnabled());
    EXPECT_TRUE(enumNames(anchorDialog.parametersPage()->materialProperty()).isEmpty());
    EXPECT_FALSE(anchorDialog.parametersPage()->rotationProperty()->isEnabled());
}

namespace {
// A rows page as a kind's own file makes one.
class WidthPage : public TabRowsProperty {
public:
    // Has one text row tied to parameter Beam::kW. The argument is handed on to the base, so the
    // two cases of the test below differ in nothing else.
    explicit WidthPage(MaterialRows materialRows)
        : TabRowsProperty("WidthPage", {{Text, "Width", {Beam::kW}}}, {{0, Positive}}, {}, nullptr,
                          {}, materialRows) {}
};
} // namespace

// Without its material rows a page shows its own rows alone; with mask layers to choose from,
// reading does not bring the choices back, and writing keeps each element's material and layer.
TEST_F(MechPageTest, a_rows_page_leaves_the_material_rows_out_when_asked) {
    layers.layers = {{5, "POLY1", poly}};
    useLayers();
    const struct {
        TabMechElemProperty::MaterialRows materialRows;
        QStringList shown;
    } cases[] = {
        {TabMechElemProperty::WithMaterialRows, {"Matetrial", "Layer", "Width"}},
        {TabMechElemProperty::WithoutMaterialRows, {"Width"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.join(' ').toStdString());
        // New beams in each round keep the width written in the first round from satisfying the
        // second.
        Beam* onLayer = beam();
        // beam() assigned silicon, but mask layer 5 carries poly, so this beam is expected to hold
        // poly in the end, with or without the material rows.
        onLayer->setLayerId(0, 5);
        Beam* own = beam();
        Ary1d<ElemBase*> both = list({onLayer, own});
        WidthPage page(c.materialRows);
        page.readElements(both);
        QStringList shown;
        for (QtProperty* row : page.browser()->properties())
            shown << row->propertyName();
        // Comparing whole lists checks the order of the rows as well as their presence.
        EXPECT_EQ(shown, c.shown);
        const bool offered = c.materialRows == TabMechElemProperty::WithMaterialRows;
        // The layer property can be asked for even when its row is left out; it must then stay
        // disabled although a mask layer is installed.
        EXPECT_EQ(page.layerProperty()->isEnabled(), offered);
        page.setText("Width", 0, "3");
        page.writeElements(both);
        for (const Beam* b : {onLayer, own})
            EXPECT_EQ(b->param(Beam::kW).toString(), "3");
        EXPECT_EQ(onLayer->layerId(0), 5);
        EXPECT_EQ(onLayer->material(0), poly);
        EXPECT_EQ(own->layerId(0), -1);
        EXPECT_EQ(own->material(0), silicon);
    }
}

TEST_F(MechPageTest, rigid_plate_checks_perforation_and_writes_parameters) {
    // The variable hides the member function of the same name already within its own initializer,
    // so the call needs this->.
    ElemBase* plate = this->plate(3);
    DlgRectRPlateProperty dialog;
    dialog.setTarget(document.get(), plate);
    TabRectRPlateProperty* page = dialog.parametersPage();
    Vector2DPropertyManager* perforation = page->perforationManager();
    // The count must be whole and not negative: "2.5" is refused for its fraction and "-1" for its
    // sign, while "0" passes. Sizes may be 0 as well, but an offset below 0 is refused.
    struct Case {
        QtProperty* property;
        QString text;
        bool ok;
        QString message;
    } cases[] = {{page->perforationNumber(), "2.5", false, "Please input integer."},
                 {page->perforationNumber(), "-1", false, "Input the value which is 0 and over."},
                 {page->perforationNumber(), "0", true, ""},
                 {page->perforationSize(), "0", true, ""},
                 {page->perforationOffset(), "-0.5", false, "Input the value which is 0 and over."}};
    for (const Case& c : cases) {
        const QString old = perforation->x(c.property);
        perforation->setX(c.property, c.text);
        QString message;
        EXPECT_EQ(dialog.validate(message), c.ok) << c.text.toStdString();
        EXPECT_EQ(message, c.message);
        perforation->setX(c.property, old);
    }
    // Unlike the perforation size, a plate size of 0 is refused, so it has to be replaced by 40
    // before Apply can go through.
    page->vectorManager()->setY(page->sizeProperty(), QString("0"));
    QString message;
    EXPECT_FALSE(dialog.validate(message));
    EXPECT_EQ(dialog.tabWidget()->currentIndex(), 0);
    page->vectorManager()->setY(page->sizeProperty(), QString("40"));
    page->vectorManager()->setZ(page->rotationProperty(), QString("30"));
    perforation->setX(page->perforationNumber(), QString("3"));
    dialog.OnClickedApply();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    // The y size, the rotation about z and the perforation count in x land in parameters 4, 8 and
    // 9.
    EXPECT_EQ(plate->param(4).toString(), "40");
    EXPECT_EQ(plate->param(8).toString(), "30");
    EXPECT_EQ(plate->param(9).toString(), "3");
    EXPECT_EQ(page->sizeValue().y, 40.0);
}

TEST_F(MechPageTest, node_page_lists_checks_adds_and_deletes_plate_nodes) {
    auto* a = static_cast<RPlate*>(plate(3));
    auto* b = static_cast<RPlate*>(plate(3));
    a->setNodeCount(2);
    b->setNodeCount(2);
    // Node 0 differs between the plates in y alone, 2 against 3, while node 1 is the same in both;
    // the table then shows "***" in a single coordinate.
    a->setNodePosition(0, Vec3(1, 2, 0));
    b->setNodePosition(0, Vec3(1, 3, 0));
    a->setNodePosition(1, Vec3(5, 5, 0));
    b->setNodePosition(1, Vec3(5, 5, 0));
    DlgRectRPlateProperty dialog;
    Ary1d<ElemBase*> both = list({a, b});
    dialog.setTargets(document.get(), both);
    TabRectRPlateNode* nodes = dialog.nodePage();
    QTableWidget* table = nodes->table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), "1");
    EXPECT_EQ(table->item(0, 2)->text(), "***");
    // Column 0 holds the node's label and cannot be edited; columns 1 to 3 hold x, y and z.
    EXPECT_EQ(table->item(0, 0)->flags(), Qt::NoItemFlags);
    EXPECT_TRUE(table->actions().contains(nodes->deleteAction()));

    table->item(0, 1)->setText("-1");
    // The new row goes in above the selected row 1, so the former second node moves down to row 2.
    // The new row has "***" for its label and no coordinates yet.
    table->setRangeSelected(QTableWidgetSelectionRange(1, 1, 1, 3), true);
    nodes->OnAddNode();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(1, 0)->text(), "***");
    QString message;
    EXPECT_FALSE(dialog.validate(message));
    EXPECT_EQ(message, "Please input a value.");
    EXPECT_EQ(dialog.tabWidget()->currentIndex(), 2);
    // The y and z cells are still empty, yet the message is about the "x" typed in column 1, so
    // that cell is judged before them.
    table->item(1, 1)->setText("x");
    EXPECT_FALSE(nodes->validate(message));
    EXPECT_EQ(message, "Please input a valid value.");
    // Copies 5, 5, 0 from row 2 into row 1. The message counts from 1, so rows 1 and 2 are
    // reported as nodes 2 and 3. Setting z to 1 afterwards makes the two distinct.
    for (int k = 1; k < 4; ++k) table->item(1, k)->setText(table->item(2, k)->text());
    EXPECT_FALSE(nodes->validate(message));
    EXPECT_EQ(message, "Duplicate nodes: 2 and 3.");
    table->item(1, 3)->setText("1");
    EXPECT_TRUE(nodes->validate(message));

    // Deleting all rows is refused as a whole: none of the three goes.
    table->selectAll();
    nodes->OnDeleteNode();
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(host.boxes.last(), "error: Failed to delete this row.");
    table->clearSelection();
    // Picks row 2, the former second node, so what remains is node 0 and the new node at 5, 5, 1.
    table->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 3), true);
    nodes->OnDeleteNode();
    EXPECT_EQ(table->rowCount(), 2);

    dialog.OnClickedApply();
    EXPECT_EQ(a->nodeCount(), 2);
    // The typed x is written, but y still showed "***", so each plate keeps its own, 2 and 3.
    EXPECT_EQ(a->nodePosition(0).x, -1.0);
    EXPECT_EQ(a->nodePosition(0).y, 2.0);
    EXPECT_EQ(b->nodePosition(0).y, 3.0);
    EXPECT_EQ(b->nodePosition(1).z, 1.0);
}

TEST_F(MechPageTest, plates_with_different_node_counts_show_the_label) {
    auto* a = static_cast<RPlate*>(plate(3));
    auto* b = static_cast<RPlate*>(plate(3));
    a->setNodeCount(3);
    b->setNodeCount(4);
    DlgRectRPlateProperty dialog;
    Ary1d<ElemBase*> both = list({a, b});
    dialog.setTargets(document.get(), both);
    // The dialog is not shown in this test, so isVisible would be false for both widgets; isHidden
    // tells which one was hidden by the page.
    EXPECT_FALSE(dialog.nodePage()->label()->isHidden());
    EXPECT_TRUE(dialog.nodePage()->table()->isHidden());
    // Without a common table there is nothing to write, so OK must not bring the counts 3 and 4
    // into line.
    dialog.OnClickedOK();
    EXPECT_EQ(a->nodeCount(), 3);
    EXPECT_EQ(b->nodeCount(), 4);
}

TEST_F(MechPageTest, damping_page_reads_checks_and_writes_the_damper) {
    const int air = gas("Air");
    Beam* b = beam();
    Damper* damper = b->damper();
    // Viscosity on with the coefficients off selects the model button. Gas -1 reads as a blank
    // fluid, and an air gap of 0.0 reads as an empty text.
    damper->setViscosValid(true);
    damper->setDampCoefValid(false);
    damper->setGas(-1);
    damper->setPressure(101325.0);
    damper->setAirGap(0, 0.0);
    DlgBeamProperty dialog;
    dialog.setTarget(document.get(), b);
    TabDamping* page = dialog.dampingPage();
    EXPECT_TRUE(page->ui().cbIsValid->isChecked());
    EXPECT_TRUE(page->ui().rbApplyModel->isChecked());
    EXPECT_EQ(page->fluidProperty()->valueText(), " ");
    EXPECT_EQ(page->airGapProperty(0)->valueText(), "");
    // A beam uses air gap rows 0 to 3, so row 4 is the first hidden one.
    EXPECT_FALSE(page->isRowShown(page->airGapProperty(4)));
    EXPECT_TRUE(page->isRowShown(page->airGapProperty(3)));

    // An empty pressure is refused, whereas an empty air gap is accepted: row 0 stays blank
    // through the Apply below without raising a box.
    struct Case {
        QtVariantProperty* row;
        QString text;
        QString message;
    } cases[] = {{page->pressureProperty(), "", "Invalid value."},
                 {page->pressureProperty(), "-1", "Negative value is invalid."},
                 {page->airGapProperty(1), "-2", "Non-positive value is invalid."},
                 {page->airGapProperty(1), "qq", "Invalid value."}};
    for (const Case& c : cases) {
        const QString old = c.row->valueText();
        c.row->setValue(c.text);
        QString message;
        EXPECT_FALSE(dialog.validate(message)) << c.text.toStdString();
        EXPECT_EQ(message, c.message);
        // The refusal also brings the damping page, tab 1, to the front.
        EXPECT_EQ(dialog.tabWidget()->currentIndex(), 1);
        c.row->setValue(old);
    }
    page->airGapProperty(1)->setValue(QString("2"));
    page->fluidProperty()->setValue(enumNames(page->fluidProperty()).indexOf("Air"));
    dialog.OnClickedApply();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    EXPECT_EQ(b->damper()->gas(), air);
    EXPECT_EQ(b->damper()->airGap(1).toString(), "2");

    // click() goes through the button's signals as a user's press would. From here the
    // coefficients are checked: a blank one is refused, while 0 is a valid value.
    page->ui().rbSpecifyCoeffs->click();
    page->resistanceProperty(0)->setValue(QString(""));
    QString message;
    EXPECT_FALSE(dialog.validate(message));
    EXPECT_EQ(message, "Invalid value.");
    page->resistanceProperty(0)->setValue(QString("0"));
    dialog.OnClickedApply();
    // This flag was false at the start, so the button choice itself is written along with the
    // coefficient.
    EXPECT_TRUE(b->damper()->dampCoefValid());
    EXPECT_EQ(b->damper()->rf(0).toString(), "0");
}

TEST_F(MechPageTest, mixed_damping_flags_leave_each_damper_alone) {
    Beam* a = beam();
    Beam* b = beam();
    // One flag on and one off puts the check box in its third state and disables the model button.
    // Writing either plain state would change one of the dampers, so OK leaves both flags alone.
    a->damper()->setViscosValid(true);
    b->damper()->setViscosValid(false);
    DlgBeamProperty dialog;
    Ary1d<ElemBase*> both = list({a, b});
    dialog.setTargets(document.get(), both);
    TabDamping* page = dialog.dampingPage();
    EXPECT_EQ(page->ui().cbIsValid->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(page->ui().rbApplyModel->isEnabled());
    dialog.OnClickedOK();
    EXPECT_TRUE(a->damper()->viscosValid());
    EXPECT_FALSE(b->damper()->viscosValid());
}

TEST_F(MechPageTest, anchor_default_thickness_needs_an_existing_mask_layer) {
    layers.layers = {{3, "ANCHOR", silicon}};
    useLayers();
    ElemBase* anchor = plate(1);
    // The layer id and the variable in parameter 5 belong to the same mask layer, so the page
    // shows "(default)" in place of the variable's text.
    anchor->setLayerId(0, 3);
    anchor->setParamText(5, "$$T_ANCHOR$$", true);
    DlgAnchorProperty dialog;
    dialog.setTarget(document.get(), anchor);
    TabAnchorProperty* page = dialog.parametersPage();
    EXPECT_EQ(page->layerProperty()->valueText(), "ANCHOR");
    EXPECT_EQ(page->vectorManager()->z(page->sizeProperty()), "(default)");
    page->vectorManager()->setX(page->centerProperty(), QString("7"));
    // On writing, "(default)" has to become the variable again; the displayed word itself must not
    // end up in the parameter.
    dialog.OnClickedApply();
    EXPECT_EQ(anchor->param(0).toString(), "7");
    EXPECT_EQ(anchor->param(5).toString(), "$$T_ANCHOR$$");

    // The blank layer entry leaves "(default)" without a layer: the thickness stays as it was.
    page->layerProperty()->setValue(1);
    // The layer goes back to -1, yet parameter 5 keeps the variable, since no layer is left to
    // derive a new one from.
    dialog.OnClickedApply();
    EXPECT_EQ(anchor->layerId(0), -1);
    EXPECT_EQ(anchor->param(5).toString(), "$$T_ANCHOR$$");
}

TEST_F(MechPageTest, damping_rows_follow_the_faces_of_each_element_kind) {
    // The counts are upper limits for the row index: type 7 shows air gap 0 and coefficients 0 to
    // 2 and hides the rest, while type 3 shows all six of each.
    struct Case {
        int type;
        int airGaps;     // rows shown, from "- Z direction" on
        int coefficients; // rows shown in each coefficient group, from X on
    } cases[] = {{2, 4, 6}, {4, 2, 6}, {7, 1, 3}, {3, 6, 6}};
    for (const Case& c : cases) {
        std::unique_ptr<DlgProperty> dialog(createPropertyDialog(c.type));
        ASSERT_NE(dialog, nullptr);
        dialog->setTarget(document.get(), plate(c.type));
        // The factory returns the general dialog type; the cast proves that this kind has a
        // damping page, and the assert stops before a null pointer is used.
        auto* damped = dynamic_cast<DlgDampedProperty*>(dialog.get());
        ASSERT_NE(damped, nullptr) << c.type;
        TabDamping* page = damped->dampingPage();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(page->isRowShown(page->airGapProperty(i)), i < c.airGaps) << c.type << " gap " << i;
            EXPECT_EQ(page->isRowShown(page->resistanceProperty(i)), i < c.coefficients) << c.type << " rf " << i;
            EXPECT_EQ(page->isRowShown(page->springProperty(i)), i < c.coefficients) << c.type << " kf " << i;
        }
    }
}
