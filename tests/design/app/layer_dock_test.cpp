/*
 * Edits the layer table as a user would and checks what reaches the mask layers and the global
 * variables behind it. Column 0 holds the name, column 1 a material combo box and column 2 the
 * thickness; setting an item's text or a combo's index is enough to trigger the table's handlers.
 * A layer's thickness lives in a variable named after the layer, so renaming or deleting the layer
 * has to carry that variable along. Layers added directly to the list show up only after a
 * refresh.
 */
#include "app_fixture.h"

#include "design/app/docks.h"
#include "design/files/mask_layer.h"
#include "design/model/elem_base.h"
#include "design/model/gvar_manager.h"

#include <QComboBox>

class LayerDockTest : public KorvathAppTest {
protected:
    // The table is refreshed last, so its material editors are filled from the solids that remain.
    // Of the five added here, B and C stay.
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(start());
        // Solids removed while the program runs, so editor entries and ids differ.
        MaterialDatabase* db = MaterialDatabase::instance();
        for (const char* name : {"gone1", "B", "gone3", "gone4", "C"})
            db->addSolid(QString::fromLatin1(name), Solid::kIsotropic);
        for (const char* name : {"gone1", "gone3", "gone4"})
            db->removeSolid(db->solidIdByName(QString::fromLatin1(name)));
        table = frame()->layerTable();
        table->refresh();
    }

    // The solid an editor entry names.
    static int solidOf(QComboBox* editor, int entry) {
        return MaterialDatabase::instance()->solidIdByName(editor->itemText(entry));
    }

    // Returns null when no layer has the name, which the tests also use to show that a layer is
    // gone.
    MaskLayer* layer(const char* name) const {
        MaskLayerList* list = MaskLayerList::instance();
        for (int i = 0; i < list->count(); ++i)
            if (list->at(i)->name() == QLatin1String(name)) return list->at(i);
        return nullptr;
    }

    // Reads the variable tied to the layer, for example $$T_Poly$$ for Poly. A missing variable
    // gives -1, which can't be confused with the 0 of a layer whose thickness isn't set.
    double thickness(const char* name) const {
        const GVar* variable = GVarManager::instance()->findByName(
            QStringLiteral("$$T_%1$$").arg(QLatin1String(name)));
        return variable ? variable->value() : -1.0;
    }

    LayerTableWidget* table = nullptr;
};

TEST_F(LayerDockTest, a_new_row_becomes_a_layer_with_its_thickness_and_material) {
    table->OnAdd();
    ASSERT_EQ(table->rowCount(), 1);
    // The row has no name yet, so the user is told to give one, but the text stays in the row.
    // Once the name is typed, the layer is made with it: 2u becomes 2e-6.
    table->item(0, 2)->setText(QStringLiteral("2u"));
    EXPECT_EQ(prompter.boxes.value(0).text, QStringLiteral("Please input the layer name firstly"));
    auto* editor = qobject_cast<QComboBox*>(table->cellWidget(0, 1));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->count(), 3);
    editor->setCurrentIndex(1);
    // Entry and id must differ here, or the material check below would pass even if the table
    // stored the entry's index as the id.
    ASSERT_NE(solidOf(editor, 1), 1);
    table->item(0, 0)->setText(QStringLiteral("Poly"));
    MaskLayer* poly = layer("Poly");
    ASSERT_NE(poly, nullptr);
    EXPECT_DOUBLE_EQ(thickness("Poly"), 2e-6);
    EXPECT_EQ(poly->materialId(), solidOf(editor, 1));
    // The name item's type ties the row to its layer: a layer with id 0 has type 1001.
    EXPECT_EQ(table->item(0, 0)->type(), 1001 + poly->id());
}

TEST_F(LayerDockTest, thickness_rename_and_material_edits_of_a_named_layer) {
    MaskLayerList::instance()->add(QStringLiteral("Poly"), 0, -1, -1);
    ElemBase* anchor = manager()->addAnchor();
    // The anchor's formula uses the layer's variable, so a thickness of 2 has to give 2*2 = 4
    // without any further call.
    anchor->setParamText(5, QStringLiteral("$$T_Poly$$*2"), true);
    table->refresh();
    ASSERT_EQ(table->rowCount(), 1);

    // Not a plain number, or not above 1e-6: nothing.
    for (const char* text : {"2u", "0", "-1"}) table->item(0, 2)->setText(QString::fromLatin1(text));
    EXPECT_DOUBLE_EQ(thickness("Poly"), 0.0);
    table->item(0, 2)->setText(QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(thickness("Poly"), 2.0);
    EXPECT_DOUBLE_EQ(anchor->paramValue(5), 4.0);

    table->item(0, 0)->setText(QStringLiteral("Metal"));
    EXPECT_EQ(layer("Poly"), nullptr);
    ASSERT_NE(layer("Metal"), nullptr);
    EXPECT_DOUBLE_EQ(thickness("Metal"), 2.0);

    auto* editor = qobject_cast<QComboBox*>(table->cellWidget(0, 1));
    editor->setCurrentIndex(1);
    EXPECT_EQ(layer("Metal")->materialId(), solidOf(editor, 1));
    EXPECT_TRUE(prompter.boxes.isEmpty());

    // Tuning results reach the row by the parameter's name, with all of their digits.
    table->showThickness(QStringLiteral("$$T_Metal$$"), 3.5000000000000004);
    // Compared exactly on purpose: this is the next double above 3.5, and EXPECT_DOUBLE_EQ would
    // accept a value rounded to 3.5.
    EXPECT_EQ(thickness("Metal"), 3.5000000000000004);
}

TEST_F(LayerDockTest, an_editor_below_an_inserted_row_still_changes_its_own_layer) {
    MaskLayerList::instance()->add(QStringLiteral("L0"), 0, -1, -1);
    MaskLayerList::instance()->add(QStringLiteral("L1"), 0, -1, -1);
    table->refresh();
    table->selectRow(0);
    // The added row pushes L1 from row 1 to row 2 while its editor stays the same. An editor that
    // remembered row 1 would now change the wrong row.
    table->OnAdd();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("L1"));
    auto* editor = qobject_cast<QComboBox*>(table->cellWidget(2, 1));
    editor->setCurrentIndex(2);
    EXPECT_EQ(layer("L1")->materialId(), solidOf(editor, 2));
    EXPECT_EQ(layer("L0")->materialId(), 0);
}

// Both ways to reach a taken name are tried: renaming an existing layer and naming a new row. The
// boxes aren't cleared in between, so the second refusal is at index 1.
TEST_F(LayerDockTest, deleting_a_layer_removes_its_thickness_and_taken_names_are_refused) {
    MaskLayerList::instance()->add(QStringLiteral("Poly"), 0, -1, -1);
    MaskLayerList::instance()->add(QStringLiteral("Oxide"), 0, -1, -1);
    table->refresh();
    table->item(1, 0)->setText(QStringLiteral("Poly"));
    EXPECT_EQ(prompter.boxes.value(0).text,
              QStringLiteral("Poly exists. You cannot change the variable name."));
    table->OnAdd();
    table->item(2, 0)->setText(QStringLiteral("Oxide"));
    EXPECT_EQ(prompter.boxes.value(1).text, QStringLiteral("Failed to add material (Oxide)."));

    table->clearSelection();
    table->selectRow(0);
    table->OnDelete();
    EXPECT_EQ(layer("Poly"), nullptr);
    EXPECT_LT(thickness("Poly"), 0.0);
    // Three rows less the deleted one: Oxide and the new row whose name was refused.
    EXPECT_EQ(table->rowCount(), 2);
}
