/*
 * Exercises the layered beam dialog: the layer table with its material, poling and mask layer
 * boxes, and the parameters page beside it. The fixture registers a plain and a piezo material and
 * builds beams whose layers pass validation, so a test can spoil one cell and know what caused the
 * message. Edits stay in the table until Apply or OK, after which the beam itself is read. Mask
 * layers are installed with useLayers before the dialog gets its target.
 */
#include "properties_fixture.h"

#include "design/elements/lbeam.h"
#include "design/files/material_database.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_lbeam_pages.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QTabWidget>

namespace {
// Sets the flag whether the entry was found or added, so a material already in the shared database
// also ends up with the wanted value. The flag decides whether the poling column appears.
int solid(const char* name, bool piezo) {
    MaterialDatabase* db = MaterialDatabase::instance();
    int id = db->solidIdByName(name);
    if (id < 0) id = db->addSolid(name, 0);
    db->solidById(id)->setHasD31(piezo);
    return id;
}
} // namespace

class LBeamPageTest : public PropertyTest {
protected:
    void SetUp() override {
        // GoogleTest calls the most derived SetUp alone, so without this call the inherited setup
        // would not run.
        PropertyTest::SetUp();
        silicon = solid("LSilicon", false);
        pzt = solid("LPzt", true);
    }
    // Brings the beam to the wanted count from whatever add gives it, appending or deleting at the
    // end; -1 means no mask layer. The cast is unchecked, so 9 must remain the type number of
    // LBeam.
    LBeam* beam(int layers) {
        auto* b = static_cast<LBeam*>(add(9));
        b->setParamText(3, "100", true);
        while (b->layerCount() < layers) b->appendLayer(silicon, -1);
        while (b->layerCount() > layers) b->deleteLayer(b->layerCount() - 1);
        for (int i = 0; i < layers; ++i) {
            b->setMaterial(i, silicon);
            b->setLayerWidth(i, "10");
            b->setLayerThickness(i, "1");
            b->setLayerSidewallAngle(i, "0");
        }
        return b;
    }
    int silicon = -1, pzt = -1;
};

TEST_F(LBeamPageTest, layers_are_read_checked_and_written) {
    LBeam* b = beam(2);
    DlgLBeamProperty dialog;
    dialog.setTarget(document.get(), b);
    TabLayerProperty* layers = dialog.layersPage();
    ASSERT_EQ(layers->rowCount(), 2);
    EXPECT_EQ(layers->item(0, TabLayerProperty::kWidth)->text(), "10");
    EXPECT_EQ(layers->materialBox(0)->currentText(), "LSilicon");
    // The layer column is hidden because no mask layers are installed, the poling column because
    // neither row has a piezo material.
    EXPECT_TRUE(layers->isColumnHidden(TabLayerProperty::kLayer));
    EXPECT_TRUE(layers->isColumnHidden(TabLayerProperty::kPoling));
    EXPECT_EQ(layers->verticalHeaderItem(0)->text(), "1 (Top)");
    EXPECT_EQ(layers->verticalHeaderItem(1)->text(), "2 (Bottom)");

    // The limits are open: thickness 0 and taper 90 are refused, while -89.5 passes. An empty
    // message marks the row that must validate.
    struct Case {
        int row, column;
        QString text, message;
    } cases[] = {{1, TabLayerProperty::kThickness, "0", "Input the value which is more than 0."},
                 {0, TabLayerProperty::kWidth, "", "Input a value."},
                 {0, TabLayerProperty::kTaper, "90", "Input the value which is more than -90. and less than 90."},
                 {0, TabLayerProperty::kTaper, "-89.5", ""},
                 {1, TabLayerProperty::kWidth, "w+", "Invalid value."}};
    for (const Case& c : cases) {
        const QString old = layers->item(c.row, c.column)->text();
        layers->item(c.row, c.column)->setText(c.text);
        QString message;
        EXPECT_EQ(dialog.validate(message), c.message.isEmpty()) << c.text.toStdString();
        EXPECT_EQ(message, c.message);
        // Makes the table valid again, so the next case is once more the single bad cell.
        layers->item(c.row, c.column)->setText(old);
    }

    // A piezo material in row 1 brings up the poling column at once, before Apply. Entry 0 of its
    // box reads "2 -> 1"; entry 1 is chosen and reaches the beam as direction 1.
    layers->materialBox(1)->setCurrentIndex(layers->materialBox(1)->findText("LPzt"));
    EXPECT_FALSE(layers->isColumnHidden(TabLayerProperty::kPoling));
    ASSERT_NE(layers->polingBox(1), nullptr);
    EXPECT_EQ(layers->polingBox(1)->currentText(), "2 -> 1");
    layers->polingBox(1)->setCurrentIndex(1);
    layers->item(1, TabLayerProperty::kThickness)->setText("0.5");
    dialog.OnClickedApply();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    EXPECT_EQ(b->material(1), pzt);
    EXPECT_EQ(b->layerPolingDir(1), 1);
    EXPECT_EQ(b->layerThickness(1).toString(), "0.5");

    layers->materialBox(1)->setCurrentIndex(layers->materialBox(1)->findText("LSilicon"));
    EXPECT_TRUE(layers->isColumnHidden(TabLayerProperty::kPoling));
}

TEST_F(LBeamPageTest, rows_are_added_and_removed_and_the_last_is_kept) {
    LBeam* b = beam(1);
    DlgLBeamProperty dialog;
    dialog.setTarget(document.get(), b);
    TabLayerProperty* layers = dialog.layersPage();
    EXPECT_FALSE(layers->verticalHeader()->actions().contains(layers->deleteLayerAction()));
    layers->selectRow(0);
    // Called directly, although the header does not offer the action for a single row, so the
    // refusal comes from the slot itself.
    layers->OnDeleteLayer();
    EXPECT_EQ(host.boxes.last(), "Delete Error: Failed to delete all the rows.");
    // The new row has width 10, as row 0 does, but no thickness, so the dialog refuses until one
    // is typed.
    layers->OnAddLayer();
    ASSERT_EQ(layers->rowCount(), 2);
    EXPECT_EQ(layers->item(1, TabLayerProperty::kWidth)->text(), "10");
    EXPECT_EQ(layers->item(1, TabLayerProperty::kThickness)->text(), "");
    QString message;
    EXPECT_FALSE(dialog.validate(message));
    EXPECT_EQ(message, "Input a value.");
    layers->item(1, TabLayerProperty::kThickness)->setText("2");
    dialog.OnClickedApply();
    EXPECT_EQ(b->layerCount(), 2);
    EXPECT_EQ(b->layerThickness(1).toString(), "2");

    // Drops any earlier selection so that the delete sees row 0 alone.
    layers->clearSelection();
    layers->selectRow(0);
    layers->OnDeleteLayer();
    EXPECT_EQ(layers->rowCount(), 1);
    EXPECT_FALSE(layers->actions().contains(layers->deleteLayerAction()));
    dialog.OnClickedApply();
    EXPECT_EQ(b->layerCount(), 1);
}

TEST_F(LBeamPageTest, beams_with_different_layer_counts_disable_the_layers_page) {
    // One table cannot stand for two layers and three, so the page is disabled and OK must leave
    // both counts. The torsion is still written, and "1e-3" reads back as "0.001".
    LBeam* a = beam(2);
    LBeam* b = beam(3);
    DlgLBeamProperty dialog;
    Ary1d<ElemBase*> both;
    both.append(a);
    both.append(b);
    dialog.setTargets(document.get(), both);
    EXPECT_FALSE(dialog.layersPage()->isEnabled());
    dialog.parametersPage()->torsionProperty()->setValue(QString("1e-3"));
    dialog.OnClickedOK();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(b->layerCount(), 3);
    EXPECT_EQ(b->param(8).toString(), "0.001");
}

TEST_F(LBeamPageTest, mask_layers_choose_material_and_default_thickness) {
    // This is the fixture's own list, which the local named layers hides in other tests; here the
    // page variable is called page to keep it reachable.
    layers.layers = {{7, "PZT1", pzt}};
    useLayers();
    LBeam* b = beam(1);
    DlgLBeamProperty dialog;
    dialog.setTarget(document.get(), b);
    TabLayerProperty* page = dialog.layersPage();
    EXPECT_FALSE(page->isColumnHidden(TabLayerProperty::kLayer));
    ASSERT_NE(page->layerBox(0), nullptr);
    // With one mask layer, entry 0 is PZT1 and entry 1 is the blank "---", where a row without a
    // layer starts.
    EXPECT_EQ(page->layerBox(0)->currentIndex(), 1);
    page->layerBox(0)->setCurrentIndex(0);
    EXPECT_FALSE(page->materialBox(0)->isEnabled());
    EXPECT_EQ(page->materialBox(0)->currentText(), "LPzt");
    EXPECT_EQ(page->item(0, TabLayerProperty::kThickness)->text(), "(default)");
    // Apply stores the layer's id 7, not its position 0, and turns "(default)" into a variable
    // built from the layer's name.
    dialog.OnClickedApply();
    EXPECT_EQ(b->layerId(0), 7);
    EXPECT_EQ(b->layerThickness(0).toString(), "$$T_PZT1$$");

    page->OnAddLayer();
    ASSERT_NE(page->layerBox(1), nullptr);
    EXPECT_EQ(page->layerBox(1)->itemText(1), "---");
    page->layerBox(1)->setCurrentIndex(1);
    EXPECT_TRUE(page->materialBox(1)->isEnabled());
}
