/*
 * Checks the property dialogs for gaps and pressure loads by setting their rows, tables and
 * actions from code and then reading the elements back. Gap tests build free BeamGap and RPlateGap
 * objects, point a DlgGapProperty at them and write its pages through writeInto. Pressure tests
 * take elements from the fixture's add and go through the dialog's own Apply or OK. Elements are
 * filled before setTarget or setTargets, because the expected rows come from the values they hold
 * at that moment.
 */
#include "properties_fixture.h"

#include "design/elements/beam_gap.h"
#include "design/elements/gap.h"
#include "design/elements/rplate_gap.h"
#include "design/elements/loads.h"
#include "design/files/material_database.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_gap_pages.h"
#include "design/properties/tab_source_property.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

class GapPressureTest : public PropertyTest {
protected:
    // Free gaps: the pages are driven directly, without the dialog's apply.
    Gap* beamGap(int level) {
        // The running id keeps the gaps of one test apart. The vector deletes them with the
        // fixture, after the dialogs, which are locals of the test body, are gone.
        auto* gap = new BeamGap(document->id(), nextId++);
        owned.emplace_back(gap);
        gap->setLevel(level);
        gap->setRelPerm(1.0);
        gap->setAdhesion(0.0);
        return gap;
    }
    // Sets no level: the plate test relies on the constructor leaving it at 3.
    Gap* plateGap() {
        auto* gap = new RPlateGap(document->id(), nextId++);
        owned.emplace_back(gap);
        gap->setRelPerm(1.0);
        return gap;
    }
    // Checks and writes the dialog's pages into the elements it was given, as Apply does.
    static void writeInto(DlgGapProperty& dialog, std::initializer_list<Gap*> gaps) {
        QString message;
        // ASSERT_TRUE returns from this helper alone, so after a refusal nothing is written but
        // the calling test still runs on to its own expectations.
        ASSERT_TRUE(dialog.validate(message)) << message.toStdString();
        Ary1d<ElemBase*> list;
        for (Gap* gap : gaps) list.append(gap);
        dialog.parameterPage()->writeElements(list);
        // A dialog whose targets include a plate gap has no film page, so this step must be
        // skipped there.
        if (dialog.hasFilmPage()) dialog.filmPage()->writeElements(list);
    }
    int nextId = 0;
    std::vector<std::unique_ptr<Gap>> owned;
    // A name's position in this list is the type property's value, which is not the gap's level:
    // level 2 is shown as entry 0, and entry 2 is written as level 4.
    static QStringList typeNames(DlgGapProperty& dialog) {
        return dialog.parameterPage()->typeProperty()->attributeValue("enumNames").toStringList();
    }
};

TEST_F(GapPressureTest, beam_gap_levels_and_user_formula_rows) {
    Gap* gap = beamGap(2);
    DlgGapProperty dialog;
    dialog.setTarget(document.get(), gap);
    TabGapProperty* page = dialog.parameterPage();
    EXPECT_EQ(typeNames(dialog), (QStringList{"Between Beams / large deflection", "Between Beams / small deflection",
                                              "Between Beams / User-defined"}));
    EXPECT_EQ(page->typeProperty()->value().toInt(), 0);
    EXPECT_FALSE(page->isRowShown(page->formulaProperty()));
    EXPECT_TRUE(dialog.hasFilmPage());
    page->typeProperty()->setValue(2);
    EXPECT_TRUE(page->isRowShown(page->formulaProperty()));
    // The permittivity still holds its valid 1.0, so the empty formula alone causes the refusal.
    page->formulaProperty()->setValue(QString(""));
    QString message;
    EXPECT_FALSE(dialog.validate(message));
    EXPECT_EQ(message, "Input a formula.");
    struct Case {
        QString permittivity, message;
    } cases[] = {{"-1", "Input the value which is 0 and over."}, {"", "Input a value."}, {"0", ""}};
    // The formula has to be filled first, or the "0" row could not pass.
    page->formulaProperty()->setValue(QString("cap(x)"));
    for (const Case& c : cases) {
        page->permittivityProperty()->setValue(c.permittivity);
        // The text is shared by all rounds; without this the "0" row could still hold the message
        // of the row before it.
        message.clear();
        EXPECT_EQ(dialog.validate(message), c.message.isEmpty());
        EXPECT_EQ(message, c.message);
    }
    page->permittivityProperty()->setValue(QString("3.9"));
    writeInto(dialog, {gap});
    EXPECT_EQ(gap->level(), 4);
    EXPECT_EQ(gap->capFormula(), "cap(x)");
    EXPECT_EQ(gap->relPerm().toString(), "3.9");
}

// The longest name of the page and its longest value are read whole once the dialog is shown.
TEST_F(GapPressureTest, the_gap_page_shows_its_names_and_values_whole) {
    DlgGapProperty dialog;
    dialog.setTarget(document.get(), beamGap(0));
    dialog.show();
    // Lets the queued show and layout events run, so the widths measured are those of the dialog
    // on screen.
    QCoreApplication::processEvents();
    // QTreeView makes sizeHintForColumn protected while QAbstractItemView has it public, so the
    // same tree is also held through its base type.
    const QAbstractItemView* rows = dialog.parameterPage()->browser()->treeWidget();
    const QTreeWidget* tree = dialog.parameterPage()->browser()->treeWidget();
    EXPECT_GE(tree->columnWidth(0), rows->sizeHintForColumn(0));
    EXPECT_GE(tree->columnWidth(1), rows->sizeHintForColumn(1));
    // Ties the hint to the real text width, since the two checks above would also pass with a hint
    // that is too small.
    EXPECT_GE(rows->sizeHintForColumn(0),
              tree->fontMetrics().horizontalAdvance("Relative permittivity between electrodes"));
}

TEST_F(GapPressureTest, a_plate_gap_has_no_film_page_and_keeps_its_level) {
    Gap* plate = plateGap();
    Gap* beam = beamGap(2);
    ASSERT_EQ(plate->level(), 3);
    DlgGapProperty alone;
    alone.setTarget(document.get(), plate);
    EXPECT_FALSE(alone.hasFilmPage());
    EXPECT_EQ(typeNames(alone), QStringList{"Between Rigid Plates"});

    DlgGapProperty mixed;
    Ary1d<ElemBase*> both;
    both.append(beam);
    both.append(plate);
    mixed.setTargets(document.get(), both);
    EXPECT_FALSE(mixed.hasFilmPage());
    EXPECT_EQ(typeNames(mixed).size(), 5);
    EXPECT_EQ(mixed.parameterPage()->typeProperty()->valueText(), "");
    // Entry 1 reaches the beam gap as level 1 and passes over the plate gap, which stays at 3.
    mixed.parameterPage()->typeProperty()->setValue(1);
    writeInto(mixed, {beam, plate});
    EXPECT_EQ(beam->level(), 1);
    EXPECT_EQ(plate->level(), 3);
}

TEST_F(GapPressureTest, film_page_reads_checks_and_writes) {
    MaterialDatabase* db = MaterialDatabase::instance();
    // The database is one shared instance, so the name is looked up before it is added.
    const int oxide = db->solidIdByName("Oxide") >= 0 ? db->solidIdByName("Oxide") : db->addSolid("Oxide", 0);
    Gap* gap = beamGap(2);
    gap->setParamText(2, "0.1", false);
    DlgGapProperty dialog;
    dialog.setTarget(document.get(), gap);
    const TabSurfaceFilmClass& ui = dialog.filmPage()->ui();
    EXPECT_EQ(ui.filmTable->item(0, 1)->text(), "0.1");
    struct Case {
        int row;
        QString thickness, adhesion, message;
    } cases[] = {{0, "", "0", "Input thickness."}, {1, "q+", "0", "Invalid value."},
                 {0, "0.2", "", "Input adhesion energy."}, {0, "0.2", "x+", "Invalid value."}};
    for (const Case& c : cases) {
        ui.filmTable->item(c.row, 1)->setText(c.thickness);
        ui.editAdhesion->setText(c.adhesion);
        QString message;
        EXPECT_FALSE(dialog.validate(message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(dialog.tabWidget()->currentIndex(), 1);
        // Puts a valid thickness back so that the next round fails for its own value; the adhesion
        // is set afresh in each round.
        ui.filmTable->item(c.row, 1)->setText("0.2");
    }
    ui.editAdhesion->setText("0.05");
    auto* box = qobject_cast<QComboBox*>(ui.filmTable->cellWidget(1, 2));
    ASSERT_NE(box, nullptr);
    // The box works with list positions while the gap stores the database id, hence the later
    // comparison with oxide.
    box->setCurrentIndex(box->findText("Oxide"));
    writeInto(dialog, {gap});
    EXPECT_EQ(gap->param(2).toString(), "0.2");
    EXPECT_EQ(gap->filmMaterial(1), oxide);
    EXPECT_EQ(gap->adhesion().toString(), "0.05");

    // At level 1 a typed thickness passes the check but is not written: parameter 2 keeps "0.1"
    // although the cell says "0.7".
    Gap* small = beamGap(1);
    small->setParamText(2, "0.1", false);
    DlgGapProperty smallDialog;
    smallDialog.setTarget(document.get(), small);
    smallDialog.filmPage()->ui().filmTable->item(0, 1)->setText("0.7");
    writeInto(smallDialog, {small});
    EXPECT_EQ(small->param(2).toString(), "0.1");
}

TEST_F(GapPressureTest, pressure_surfaces_are_edited_and_written_directly) {
    auto* pressure = static_cast<Pressure*>(add(8));
    ElemBase* plate = add(3);
    // All three surfaces start at face 0 of the same plate, so a face of 5 later on must come from
    // the triggered action.
    for (int i = 0; i < 3; ++i) {
        pressure->setSurfaceElementType(i, 3);
        pressure->setSurfaceElementId(i, plate->id());
        pressure->setSurfaceFace(i, 0);
    }
    // Clears any flag raised by the setup, so that isModified below proves that Apply raised it.
    document->manager()->setModified(false);
    DlgPressureProperty dialog;
    dialog.setTarget(document.get(), pressure);
    QTableWidget* table = dialog.surfacePage()->ui().surfTable;
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 0)->text(), "Rectangular Rigid Plate");
    EXPECT_EQ(dialog.parametersPage()->rows().at(0)->propertyName(), "DC value [Pa]");
    const QList<QAction*> actions = table->horizontalHeader()->actions();
    // Guards the two positions used below: entry 5 puts face 5 into all three rows, entry 6 leaves
    // no surface at all.
    ASSERT_EQ(actions.size(), 7);
    actions.at(5)->trigger();
    dialog.OnClickedApply();
    EXPECT_EQ(host.changeCalls, 0);
    EXPECT_TRUE(document->manager()->isModified());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pressure->surfaceFace(i), 5);

    Ary1d<ElemBase*> picked;
    picked.append(plate);
    // Replaces the rows instead of adding to them: one picked plate takes the count from 3 to 1.
    dialog.setSurfaces(picked, 2);
    EXPECT_EQ(table->rowCount(), 1);
    actions.at(6)->trigger();
    dialog.OnClickedApply();
    EXPECT_EQ(pressure->surfaceCount(), 0);
}

TEST_F(GapPressureTest, several_pressures_disable_the_surfaces_page) {
    auto* a = static_cast<Pressure*>(add(8));
    auto* b = static_cast<Pressure*>(add(8));
    // Gives the first load a surface to lose: with the page disabled, OK must keep this count
    // while parameter 0 goes to both loads.
    a->setSurfaceCount(1);
    DlgPressureProperty dialog;
    Ary1d<ElemBase*> both;
    both.append(a);
    both.append(b);
    dialog.setTargets(document.get(), both);
    EXPECT_FALSE(dialog.surfacePage()->isEnabled());
    dialog.parametersPage()->rows().at(0)->setValue(QString("1000"));
    dialog.OnClickedOK();
    EXPECT_EQ(a->surfaceCount(), 1);
    EXPECT_EQ(a->param(0).toString(), "1000");
    EXPECT_EQ(b->param(0).toString(), "1000");
}
