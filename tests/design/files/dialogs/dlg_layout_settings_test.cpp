/*
 * Exercises the layout settings dialog, whose table has one row per film, and the top and side
 * previews. Edits in the table reach the layout document at once, while a material choice is
 * checked after accept. Films are also registered in a global mask layer list, so deleting a film
 * or cancelling the dialog has to release them there. The tests find rows by film name, since
 * adding and deleting films moves them.
 */
#include "design/files/dialogs/dlg_layout_settings.h"
#include "design/files/dialogs/layout_viewer.h"
#include "layout_fixture.h"
#include "recording_prompter.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

class LayoutSettingsTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // The two figures do not overlap (x 0 to 100 against 200 to 220), so neither layer rests
        // on the other. Layer 3 gets two films and layer 5 one, which makes three table rows.
        // finishLoading comes after all the figures and films are in.
        layout.addFigure(new Rect(3, {0, 0}, {100, 20}));
        layout.addFigure(new Rect(5, {200, 0}, {220, 20}));
        layout.addMaterialLayer(3, "PolySi", 2);
        layout.addMaterialLayer(3, "Au", 0.5);
        layout.addMaterialLayer(5, "Si", 1);
        layout.layer(3).setHeight(1.5);
        layout.finishLoading();
    }
    static QStringList names(const QTableWidget* table) {
        QStringList out;
        for (int r = 0; r < table->rowCount(); ++r) out.append(table->item(r, 0)->text());
        return out;
    }
    // Gives -1 when no row has the name. Callers that pass the result on to item() need a name
    // that is present, since item() returns null for row -1.
    static int rowOf(const QTableWidget* table, const char* name) {
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text() == QLatin1String(name)) return r;
        return -1;
    }
    static void select(QTableWidget* table, int row) {
        // setRangeSelected adds to the selection, so the old one is cleared first to leave a
        // single row for the action to work on.
        table->clearSelection();
        table->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, 3), true);
    }

    LayoutDocument layout;
    RecordingPrompter prompter;
};

TEST_F(LayoutSettingsTest, OneRowPerFilmSortedByName) {
    DlgLayoutSettings dialog(&layout);
    QTableWidget* table = dialog.layerTable();
    ASSERT_EQ(table->columnCount(), 4);
    // The first film of a layer carries the bare layer number, and the next one adds its index:
    // film 1 of layer 3 is "3_1".
    EXPECT_EQ(names(table), QStringList({"3", "3_1", "5"}));
    // The height belongs to the layer, so both films of layer 3 show 1.5, while the thickness in
    // column 2 is the film's own.
    EXPECT_EQ(table->item(0, 3)->text(), "1.5");
    EXPECT_EQ(table->item(1, 3)->text(), "1.5");
    EXPECT_EQ(table->item(1, 2)->text(), "0.5");
    const auto* box = qobject_cast<QComboBox*>(table->cellWidget(1, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), "Au");
    // The item type carries the film's id, offset by 1001 to stay above Qt's UserType of 1000.
    EXPECT_EQ(table->item(0, 0)->type(), 1001 + layout.maskLayerAt(3, 0)->id());
    EXPECT_EQ(dialog.topView()->layout(), &layout);
    EXPECT_EQ(table->verticalHeader()->actions().size(), 3);
}

TEST_F(LayoutSettingsTest, ThicknessAndHeightEditsTakeEffectAtOnce) {
    DlgLayoutSettings dialog(&layout);
    QTableWidget* table = dialog.layerTable();
    const int row = rowOf(table, "3_1");
    // Setting the item's text raises the table's change signal as a user's edit would, so the
    // dialog reacts without accept. Unreadable text is reported and leaves the thickness at 0.5.
    table->item(row, 2)->setText("abc");
    ASSERT_EQ(prompter.texts.size(), 1);
    EXPECT_EQ(prompter.texts.last(), "invalid value");
    EXPECT_EQ(prompter.titles.last(), "Error");
    EXPECT_DOUBLE_EQ(layout.maskLayerAt(3, 1)->thickness(), 0.5);
    table->item(row, 2)->setText("0.75");
    EXPECT_DOUBLE_EQ(layout.maskLayerAt(3, 1)->thickness(), 0.75);
    // The thickness is mirrored in a global variable named after the film, so the edit must update
    // both.
    EXPECT_DOUBLE_EQ(gvar("$$T_3_1$$"), 0.75);
    table->item(rowOf(table, "5"), 3)->setText("4");
    EXPECT_DOUBLE_EQ(layout.layer(5).height(), 4.0);
    // Still the one message from the bad text: the valid edits raised none.
    EXPECT_EQ(prompter.texts.size(), 1);
}

TEST_F(LayoutSettingsTest, AddAboveAndDelete) {
    DlgLayoutSettings dialog(&layout);
    QTableWidget* table = dialog.layerTable();
    select(table, rowOf(table, "3"));
    dialog.addAboveAction()->trigger();
    ASSERT_EQ(table->rowCount(), 4);
    // The new film takes index 2 in the layer, hence its name, but its row comes right after the
    // selected film, ahead of "3_1".
    EXPECT_EQ(table->item(1, 0)->text(), "3_2");
    // The height cell of an added film cannot be edited.
    EXPECT_EQ(table->item(1, 3)->flags(), Qt::NoItemFlags);
    EXPECT_EQ(layout.layer(3).maskLayerCount(), 3);
    EXPECT_EQ(layout.maskLayerAt(3, 2)->materialId(), 0);

    // The base film is refused and all four rows stay. Deleting "3_1" then works and also frees
    // its name in the global list.
    select(table, rowOf(table, "3"));
    dialog.deleteAction()->trigger();
    EXPECT_EQ(prompter.texts.last(), "Failed to delete the base layer.");
    EXPECT_EQ(table->rowCount(), 4);
    select(table, rowOf(table, "3_1"));
    dialog.deleteAction()->trigger();
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(rowOf(table, "3_1"), -1);
    EXPECT_FALSE(MaskLayerList::instance()->containsName("3_1"));
}

TEST_F(LayoutSettingsTest, ConvertToAnchorRefusalsAndSuccess) {
    // SetUp has already finished loading, so finishLoading must run again for the new layer to
    // count in what rests on what.
    layout.addFigure(new Rect(7, {0, 0}, {100, 20}));
    layout.addMaterialLayer(7, "Si", 1);
    layout.finishLoading(); // layer 7 covers layer 3: 3 rests on 7
    DlgLayoutSettings dialog(&layout);
    QTableWidget* table = dialog.layerTable();
    select(table, rowOf(table, "3"));
    dialog.toAnchorAction()->trigger();
    EXPECT_EQ(prompter.texts.last(),
              "Since mask3 has more than two layers, it cannot be converted to anchor.");
    select(table, rowOf(table, "7"));
    dialog.toAnchorAction()->trigger();
    EXPECT_EQ(prompter.texts.last(),
              "Since other layers are on this one, it cannot be converted to anchor.");
    // The row number is kept because conversion renames the row to "Anchor", after which a lookup
    // of "5" would give -1. Layer 5 qualifies: it has one film and nothing on it.
    const int row5 = rowOf(table, "5");
    select(table, row5);
    dialog.toAnchorAction()->trigger();
    EXPECT_EQ(table->item(row5, 0)->text(), "Anchor");
    EXPECT_EQ(table->cellWidget(row5, 1), nullptr);
    EXPECT_TRUE(layout.hasLayer(-100));
    // Layer 7 still carries layer 3, yet the message is now about the existing anchor, so that
    // check comes first.
    select(table, rowOf(table, "7"));
    dialog.toAnchorAction()->trigger();
    EXPECT_EQ(prompter.texts.last(),
              "Since anchor layer exists, this layer cannot be converted to anchor.");
}

TEST_F(LayoutSettingsTest, AcceptStoresMaterialsByListPosition) {
    MaterialDatabase* db = MaterialDatabase::instance();
    // Without the gap, a list position mistaken for a material id could go unnoticed. Position 1
    // must give ids.at(1).
    db->removeSolid(db->solidIdByName("PolySi")); // the ids now have a gap
    DlgLayoutSettings dialog(&layout);
    QTableWidget* table = dialog.layerTable();
    auto* box = qobject_cast<QComboBox*>(table->cellWidget(rowOf(table, "5"), 1));
    ASSERT_NE(box, nullptr);
    Ary1d<int> ids;
    db->solidIds(ids, 2);
    ASSERT_GE(ids.size(), 2);
    box->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(layout.maskLayerAt(5, 0)->materialId(), ids.at(1));
}

TEST_F(LayoutSettingsTest, CancelReleasesTheFilms) {
    DlgLayoutSettings dialog(&layout);
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The list is global, so films left in it would outlive the dialog.
    EXPECT_EQ(MaskLayerList::instance()->count(), 0);
}

TEST_F(LayoutSettingsTest, PreviewsRotateTogetherAndScaleTheHeight) {
    TopLayoutViewer top;
    SideLayoutViewer side;
    QObject::connect(&top, &TopLayoutViewer::rotated, &side, &SideLayoutViewer::rotate);
    top.resize(400, 200);
    side.resize(400, 200);
    top.refresh();
    EXPECT_TRUE(top.pixmap().isNull()); // nothing drawn before a layout is set
    QList<int> angles;
    QObject::connect(&top, &TopLayoutViewer::rotated, [&](int a) { angles.append(a); });
    // Each click adds 90 degrees and the fourth wraps to 0. The side view follows through the
    // connected signal and ends at 0 too.
    for (int i = 0; i < 4; ++i) top.rotateButton()->click();
    EXPECT_EQ(angles, QList<int>({90, 180, 270, 0}));
    EXPECT_EQ(side.angle(), 0);

    LayoutDocument flat;
    flat.addFigure(new Rect(1, {0, 0}, {100, 10}));
    // A film of zero thickness gives no height to stretch, so the scale stays at 1.
    flat.addMaterialLayer(1, "Si", 0);
    side.setLayout(&flat);
    EXPECT_EQ(side.verticalScale(), 1.0);
    EXPECT_EQ(side.scaleLabel()->text(), "Z x 1");
    side.setLayout(&layout);
    EXPECT_GT(side.verticalScale(), 1.0);
    top.setLayout(&layout);
    EXPECT_EQ(top.pixmap().size(), QSize(400, 200));
    EXPECT_EQ(layoutLayerColour(1), QColor::fromRgbF(1, 0, 0, 1));
    // Layers 0 and 13 share a colour, so layer numbers do not map to unique colours.
    EXPECT_EQ(layoutLayerColour(13), layoutLayerColour(0));
    EXPECT_EQ(layoutLayerColour(-100), QColor::fromRgbF(0.5, 0.5, 0, 1));
}
