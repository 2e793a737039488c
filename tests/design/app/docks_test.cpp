/*
 * Exercises the side panels of the main frame: the library tree, the load tree and the table of
 * global parameters. The tests select, click or edit items, or call the panels' handlers, and then
 * read the outcome from the model, the canvas, the parameter manager or the panel itself. Add and
 * Delete in the panels act on the current row, so a test sets that row first. Changes made
 * directly on the model or the parameter manager are followed by a refresh of the panel before its
 * rows are used. Unlike the command tests, these run with the program's own editing services.
 */
#include "app_fixture.h"

#include "design/app/canvas_view.h"
#include "design/app/docks.h"
#include "design/edit/comm_base.h"
#include "design/edit/edit_operations.h"
#include "design/elements/loads.h"
#include "design/model/elem_base.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/gvar_manager.h"

#include <functional>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTreeWidgetItemIterator>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

class DocksTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(start());
    }

    // Whether the item is the entry of a code the model file fixes, or a family holding one.
    static bool fixed(const QTreeWidgetItem* item) {
        // An entry's item type is 1000 plus its code, so the laminated beam, code 9, has 1009.
        // Codes above ELEM_GROUP belong to kinds added later and give false. An item of type 1000
        // or less is taken for a family and judged by its children.
        if (item->type() > kEntry) return item->type() <= kEntry + ElemType::ELEM_GROUP;
        for (int i = 0; i < item->childCount(); ++i)
            if (fixed(item->child(i))) return true;
        return false;
    }
    // The entries and families of the codes the model file fixes, in order; a kind added later
    // comes in beside them, in a family of its own or another.
    static QStringList texts(const QTreeWidgetItem* item) {
        // Looks at direct children only, so a family appears under its own name and its members
        // are not listed. Skipping items that are not fixed lets the lists compared below survive
        // newly registered kinds.
        QStringList out;
        for (int i = 0; i < item->childCount(); ++i)
            if (fixed(item->child(i))) out.append(item->child(i)->text(0));
        return out;
    }
    // The library's entries carry this plus their type code as their item type.
    static constexpr int kEntry = 1000;
};

TEST_F(DocksTest, library_offers_the_kinds_of_the_edit_mode_and_emits_their_codes) {
    LibraryTreeWidget* tree = frame()->libraryTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* mems = tree->topLevelItem(0);
    EXPECT_EQ(mems->text(0), QStringLiteral("MEMS Components"));
    EXPECT_EQ(texts(mems), (QStringList{"Anchor", "Beam", "Rigid Plate", "Elastic Plate",
                                         "Rigid Frame", "Comb", "Electrostatic Gap",
                                         "Macromodel"}));
    EXPECT_EQ(texts(tree->topLevelItem(1)), (QStringList{"Voltage Source", "Capacitor",
                                                          "Resistor", "Ground", "Subcircuit"}));
    // Child 1 is the "Beam" family; it has to be open from the start so that its members can be
    // seen.
    EXPECT_TRUE(mems->child(1)->isExpanded());

    QSignalSpy spy(tree, &LibraryTreeWidget::modeChanged);
    tree->selectItem(mems->child(1), 0);                 // the "Beam" group
    tree->selectItem(mems->child(1)->child(1), 0);       // "Laminated Beam"
    tree->selectItem(tree->topLevelItem(1)->child(4), 0); // "Subcircuit"
    // Three selections but two signals: choosing a family must emit nothing, and each entry emits
    // its type code without the 1000 added, 9 for the laminated beam and 16 for the subcircuit.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 9);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 16);

    // Built with true, the tree offers one group instead of two. The item pointers taken earlier
    // are not used after this call, since a rebuild may replace the items.
    tree->init(true);
    EXPECT_EQ(tree->topLevelItemCount(), 1);
}

// Every kind the library offers is there once, under its group and its family, whatever kinds
// are registered.
TEST_F(DocksTest, every_kind_of_a_library_group_sits_in_its_group_and_family) {
    LibraryTreeWidget* tree = frame()->libraryTree();
    for (const ElementKind* kind : elementKinds()) {
        // Kinds without a library group are not offered in the tree and have nothing to look up.
        if (kind->libraryGroup == ElementKind::LibraryGroup::None) continue;
        SCOPED_TRACE(kind->type);
        QTreeWidgetItem* top =
            tree->topLevelItem(kind->libraryGroup == ElementKind::LibraryGroup::Mems ? 0 : 1);
        // Collects the matches instead of stopping at the first, so an entry listed twice gives 2
        // and fails. The search covers only the expected group, so an entry placed in the other
        // one gives 0.
        std::vector<const QTreeWidgetItem*> found;
        // A std::function and not auto, because the lambda calls itself through the captured name.
        const std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* at) {
            if (at->type() == kEntry + kind->type) found.push_back(at);
            for (int i = 0; i < at->childCount(); ++i) walk(at->child(i));
        };
        walk(top);
        ASSERT_EQ(found.size(), 1u);
        const QTreeWidgetItem* parent = found[0]->parent();
        // The family name is compared in translated form, as the tree shows it, so the translation
        // context here has to match the widget's. A kind without a family must hang directly below
        // its group.
        if (kind->libraryFamily)
            EXPECT_EQ(parent->text(0).toStdString(),
                      QCoreApplication::translate("LibraryTreeWidget", kind->libraryFamily)
                          .toStdString());
        else
            EXPECT_EQ(parent, top);
    }
}

TEST_F(DocksTest, every_kind_in_the_library_and_every_load_root_shows_its_picture) {
    // Pictures of distinct kinds differ from each other.
    QList<QImage> seen;
    // Renders the icon at 20 by 20 and compares it as an image with those seen so far. Two kinds
    // that share a picture fail even if they load it from different icons.
    auto picture = [&](const QIcon& icon, const QString& what) {
        const QImage image = icon.pixmap(20, 20).toImage();
        EXPECT_FALSE(image.isNull()) << what.toStdString();
        EXPECT_FALSE(seen.contains(image)) << what.toStdString();
        seen.append(image);
    };
    // The iterator visits items at all depths; the type test leaves out groups and families, which
    // are not checked for a picture.
    QTreeWidgetItemIterator it(frame()->libraryTree());
    for (; *it; ++it)
        if ((*it)->type() > kEntry) picture((*it)->icon(0), (*it)->text(0));
    std::size_t offered = 0;
    // The comparison yields 0 or 1, so this counts the kinds that have a library group.
    for (const ElementKind* kind : elementKinds())
        offered += kind->libraryGroup != ElementKind::LibraryGroup::None;
    EXPECT_EQ(seen.size(), offered);
    // The equality above would also hold with no kinds and no pictures at all; the lower bound
    // rules that out.
    EXPECT_GE(seen.size(), 16);
    QStandardItemModel* loads = frame()->loadTree()->model();
    // Runs after the count checks because it adds to the same list. Sharing the list also requires
    // the load pictures to differ from those of the library.
    for (int row = 0; row < loads->rowCount(); ++row)
        picture(loads->item(row)->icon(), loads->item(row)->text());
}

TEST_F(DocksTest, library_click_arms_the_placing_tool_of_the_kind) {
    LibraryTreeWidget* tree = frame()->libraryTree();
    tree->selectItem(tree->topLevelItem(1)->child(1), 0); // Capacitor
    // 18 is the capacitor's type code. One click both arms the canvas with it and moves the frame
    // to the circuit display.
    EXPECT_EQ(frame()->canvas()->toolElemKind(), 18);
    EXPECT_EQ(frame()->displayMode(), DisplayMode::CIRCUIT);
    EXPECT_EQ(frame()->statusText(1), QStringLiteral("Capacitor"));
    // The 3-D display has no circuit tools: back to Select.
    frame()->OnDisMech3D();
    EXPECT_EQ(frame()->canvas()->toolMode(), 0);
}

TEST_F(DocksTest, load_tree_adds_and_deletes_pressures_outside_the_history) {
    ModelTreeWidget* tree = frame()->loadTree();
    QStandardItem* pressures = tree->model()->item(1);
    EXPECT_EQ(pressures->text(), QStringLiteral("Pressure Load"));
    EXPECT_EQ(pressures->rowCount(), 0);

    // OnAdd takes the kind of load from the current row, so the pressure root has to be current
    // first.
    tree->view()->setCurrentIndex(pressures->index());
    tree->OnAdd();
    ASSERT_EQ(pressures->rowCount(), 1);
    EXPECT_EQ(manager()->elementCount(ElemType::PRESSURE), 1);
    // The new load becomes the current row, so a Delete straight afterwards would act on it and
    // not on the root.
    EXPECT_EQ(tree->view()->currentIndex(), pressures->child(0)->index());

    // A click selects the load and shows the loads display.
    tree->OnDraw(pressures->child(0)->index());
    EXPECT_EQ(manager()->selectionCount(), 1);
    EXPECT_EQ(frame()->displayMode(), DisplayMode::LOADS);

    tree->OnDelete();
    EXPECT_EQ(pressures->rowCount(), 0);
    EXPECT_EQ(manager()->elementCount(ElemType::PRESSURE), 0);

    // "Add" on point loads only arms the force tool.
    tree->view()->setCurrentIndex(tree->model()->item(0)->index());
    tree->OnAdd();
    EXPECT_EQ(tree->model()->item(0)->rowCount(), 0);
    EXPECT_EQ(frame()->canvas()->toolElemKind(), ElemType::FORCE);
    // Called directly with an id, addLoad adds a row whose text is that id. Root 0 had no rows
    // until now, so the new one is child 0.
    tree->addLoad(ElemType::FORCE, 4);
    EXPECT_EQ(tree->model()->item(0)->child(0)->text(), QStringLiteral("4"));
}

// Loads added or deleted in the panel are part of the model: New asks before it drops them, and
// Cancel keeps them.
TEST_F(DocksTest, loads_added_or_deleted_in_the_panel_mark_the_model_modified) {
    ModelTreeWidget* tree = frame()->loadTree();
    // Roots 1 and 2 only: as the test above shows, adding on root 0 arms a tool and creates no
    // load.
    for (int root : {1, 2}) {
        SCOPED_TRACE(root);
        QStandardItem* loads = tree->model()->item(root);
        manager()->setModified(false);
        tree->view()->setCurrentIndex(loads->index());
        tree->OnAdd();
        ASSERT_EQ(loads->rowCount(), 1);
        EXPECT_TRUE(manager()->isModified());
        // The second round would otherwise start with the box left over from the first, and the
        // size check below would see 2.
        prompter.boxes.clear();
        prompter.answers = {QMessageBox::Cancel};
        frame()->OnFNew();
        ASSERT_EQ(prompter.boxes.size(), 1);
        EXPECT_EQ(prompter.boxes[0].text, QStringLiteral("The document has been modified.\nDo you "
                                                         "want to save your changes?"));
        ASSERT_EQ(loads->rowCount(), 1) << "the load is kept";

        // The addition has already set the flag. It is cleared again so that the deletion has to
        // set it by itself.
        manager()->setModified(false);
        tree->view()->setCurrentIndex(loads->child(0)->index());
        tree->OnDelete();
        EXPECT_EQ(loads->rowCount(), 0);
        EXPECT_TRUE(manager()->isModified());
    }
}

TEST_F(DocksTest, a_double_click_on_a_load_kind_adds_a_load_of_that_kind) {
    ModelTreeWidget* tree = frame()->loadTree();
    QTreeView* view = tree->view();
    // The rows need a layout before visualRect() can give a point to click on.
    view->show();
    const auto doubleClick = [&](const QModelIndex& index) {
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // The double click follows a single click at the same point, as it does with a real mouse.
        // The whole sequence must add one load, so the count below would catch a handler that also
        // adds on the single click.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    };
    QStandardItem* pressures = tree->model()->item(1);
    doubleClick(pressures->index());
    ASSERT_EQ(pressures->rowCount(), 1);
    EXPECT_EQ(manager()->elementCount(ElemType::PRESSURE), 1);
    EXPECT_TRUE(view->isExpanded(pressures->index()));
    // Point loads are placed on the canvas, so the same gesture on their root arms the force tool.
    doubleClick(tree->model()->item(0)->index());
    EXPECT_EQ(frame()->canvas()->toolElemKind(), ElemType::FORCE);
}

TEST_F(DocksTest, global_parameters_are_named_valued_and_refused_with_reasons) {
    GVarTableWidget* table = frame()->gVarTable();
    ASSERT_EQ(table->rowCount(), 0);
    table->OnAdd();
    ASSERT_EQ(table->rowCount(), 1);
    // A value typed into a row that has no name yet is refused with a message. The parameter comes
    // into being only when the name is entered, and its value is then 0, not the refused 3.
    table->item(0, 1)->setText(QStringLiteral("3"));
    EXPECT_EQ(prompter.boxes.value(0).text, QStringLiteral("Please input the variable name firstly."));
    table->item(0, 0)->setText(QStringLiteral("w"));
    const GVar* w = GVarManager::instance()->findByName(QStringLiteral("w"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("0"));

    // A number followed by a unit letter is not accepted as a value.
    table->item(0, 1)->setText(QStringLiteral("2u"));
    EXPECT_EQ(prompter.boxes.last().text, QStringLiteral("invalid value."));
    // A tuned value arrives with all of its digits.
    table->showValue(QStringLiteral("w"), 123.45678901234567);
    EXPECT_EQ(GVarManager::instance()->findByName(QStringLiteral("w"))->value(),
              123.45678901234567);

    // A second parameter may not take the first one's name.
    table->OnAdd();
    table->item(1, 0)->setText(QStringLiteral("w"));
    EXPECT_EQ(prompter.boxes.last().text, QStringLiteral("w has already registered."));
    // The refused name must not have reached the manager: the second row exists in the table, but
    // there is still one parameter.
    EXPECT_EQ(GVarManager::instance()->count(), 1);

    // Reserved parameters never show.
    QString error;
    // The table held two rows, w and the one whose name was refused. After the refresh it lists
    // the manager's parameters again without the reserved one, which leaves the single row of w.
    GVarManager::instance()->add(QStringLiteral("$$T_Poly$$"), QStringLiteral("2"), error);
    table->refresh();
    EXPECT_EQ(table->rowCount(), 1);

    table->selectRow(0);
    table->OnDelete();
    EXPECT_EQ(GVarManager::instance()->findByName(QStringLiteral("w")), nullptr);
    EXPECT_EQ(table->rowCount(), 0);
}

TEST_F(DocksTest, a_renamed_parameter_brings_the_elements_that_name_it_up_to_date) {
    QString error;
    GVarManager::instance()->add(QStringLiteral("w"), QStringLiteral("4"), error);
    ElemBase* anchor = manager()->addAnchor();
    // The formula names w1 before such a parameter exists. Renaming w to w1 has to make it
    // evaluate, giving 4 * 2 = 8, without the element being edited again.
    anchor->setParamText(5, QStringLiteral("w1*2"), true);
    frame()->gVarTable()->refresh();
    frame()->gVarTable()->item(0, 0)->setText(QStringLiteral("w1"));
    ASSERT_NE(GVarManager::instance()->findByName(QStringLiteral("w1")), nullptr);
    EXPECT_DOUBLE_EQ(anchor->paramValue(5), 8.0);
    // No question is asked, because no formula names w: in "w1*2" the letter is only part of
    // another name.
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

// Only the element that names the parameter counts (not one whose formula merely contains its
// letters); No keeps the parameter and its name.
TEST_F(DocksTest, renaming_or_deleting_a_used_parameter_names_its_users_and_asks) {
    QString error;
    GVarManager::instance()->add(QStringLiteral("w"), QStringLiteral("4"), error);
    GVarManager::instance()->add(QStringLiteral("w2"), QStringLiteral("1"), error);
    ElemBase* beam = manager()->addBeam();
    beam->setParamText(7, QStringLiteral("w*2"), true);
    // The second beam names w2, whose first letter is the name being changed. It must not appear
    // in the message, which lists _Beam0 alone.
    manager()->addBeam()->setParamText(7, QStringLiteral("w2+1"), true);
    GVarTableWidget* table = frame()->gVarTable();
    table->refresh();
    prompter.answers = {QMessageBox::No};
    table->item(0, 0)->setText(QStringLiteral("width"));
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].text, "w is used by these elements: _Beam0.\nTheir formulas will "
                                      "no longer evaluate.\nRename w to width all the same?");
    // After No the edited cell has to go back to the old name, or the table and the manager would
    // disagree.
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("w"));
    EXPECT_NE(GVarManager::instance()->findByName(QStringLiteral("w")), nullptr);

    // Deleting asks a question of its own, so it gets an answer of its own. Both rows, w and w2,
    // must still be there afterwards.
    prompter.answers = {QMessageBox::No};
    table->selectRow(0);
    table->OnDelete();
    EXPECT_EQ(prompter.boxes.size(), 2);
    EXPECT_NE(GVarManager::instance()->findByName(QStringLiteral("w")), nullptr);
    EXPECT_EQ(table->rowCount(), 2);
}

TEST_F(DocksTest, force_deletions_and_parameter_edits_are_undo_steps) {
    manager()->addForce(1);
    ModelTreeWidget* tree = frame()->loadTree();
    // The force was added directly to the manager, so the tree has to be refreshed before it has a
    // row to delete.
    tree->refresh();
    QStandardItem* forces = tree->model()->item(0);
    ASSERT_EQ(forces->rowCount(), 1);
    tree->view()->setCurrentIndex(forces->child(0)->index());
    tree->OnDelete();
    EXPECT_EQ(manager()->findForce(1), nullptr);
    EXPECT_TRUE(frame()->form().actionEUndo->isEnabled());
    frame()->OnEUndo();
    EXPECT_NE(manager()->findForce(1), nullptr);
    EXPECT_TRUE(frame()->form().actionERedo->isEnabled());

    QString error;
    GVarManager::instance()->add(QStringLiteral("w"), QStringLiteral("4"), error);
    frame()->gVarTable()->refresh();
    frame()->gVarTable()->item(0, 1)->setText(QStringLiteral("10.1"));
    EXPECT_DOUBLE_EQ(GVarManager::instance()->findByName(QStringLiteral("w"))->value(), 10.1);
    // One step takes back the value edit alone: the parameter stays and returns to 4, and the
    // table cell has to show this without a refresh from the test.
    frame()->OnEUndo();
    EXPECT_DOUBLE_EQ(GVarManager::instance()->findByName(QStringLiteral("w"))->value(), 4.0);
    EXPECT_EQ(frame()->gVarTable()->item(0, 1)->text(), QStringLiteral("4"));
}

TEST_F(DocksTest, load_tree_follows_undo_redo_and_delete_of_a_force) {
    ModelTreeWidget* tree = frame()->loadTree();
    QStandardItem* forces = tree->model()->item(0);
    const int doc = frame()->document()->id();
    Force templ(doc, -1);
    templ.setApplicationPoint(Vec3(0, 0, 0));
    templ.setDirection(Vec3(0, 10, 0));
    auto* macro = new CommMacro(doc);
    // The template is built with -1 as its id. The id returned here is the one of the force in the
    // model, and the tree row and the later lookups use it.
    const int id = pushAddForce(macro, &templ, doc, true);
    CommManager::instance()->addCommand(macro);
    // The test adds the row itself this once. From here on undo, redo and delete have to keep the
    // tree in step with the model without any further call to the tree.
    tree->addLoad(ElemType::FORCE, id);
    ASSERT_EQ(forces->rowCount(), 1);

    frame()->OnEUndo();
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 0);
    EXPECT_EQ(forces->rowCount(), 0);
    frame()->OnERedo();
    ASSERT_EQ(forces->rowCount(), 1);
    // Redo must bring the force back under its old id; the lookup by id below relies on that.
    EXPECT_EQ(forces->child(0)->text(), QString::number(id));

    manager()->select(manager()->findElement(ElemType::FORCE, id));
    // This deletes through the Edit command and not through the panel, so the tree has to learn of
    // it from outside.
    frame()->OnEDelete();
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 0);
    EXPECT_EQ(forces->rowCount(), 0);
}
