#include "properties_fixture.h"

#include "design/model/elem_types.h"
#include "design/model/menv.h"
#include "design/properties/element_dialogs.h"
#include "design/properties/tab_simple_pages.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
QString card(ElemBase* element) { return cardText(element); }
} // namespace

TEST_F(PropertyTest, factory_maps_types_to_dialogs_and_refuses_wires_and_groups) {
    for (int type : {int(ElemType::ARBITRARY), int(ElemType::WIRE), int(ElemType::ELEM_GROUP), 99})
        EXPECT_EQ(createPropertyDialog(type), nullptr) << type;
    std::unique_ptr<DlgProperty> cap(createPropertyDialog(ElemType::CAP));
    EXPECT_NE(dynamic_cast<DlgCapProperty*>(cap.get()), nullptr);
    EXPECT_EQ(cap->tabWidget()->count(), 2);
    EXPECT_EQ(cap->tabWidget()->tabText(0), "Parameters");
    EXPECT_EQ(cap->tabWidget()->tabText(1), "Display");
}

TEST_F(PropertyTest, titles_name_one_element_or_the_type) {
    ElemBase* first = add(18);
    ElemBase* second = add(18);
    DlgCapProperty one;
    one.setTarget(document.get(), first);
    EXPECT_EQ(one.windowTitle(), QString("Capacitor (%1) Property").arg(first->name()));
    DlgCapProperty several;
    Ary1d<ElemBase*> both;
    both.append(first);
    both.append(second);
    several.setTargets(document.get(), both);
    EXPECT_EQ(several.windowTitle(), "Capacitors Property");
    DlgCapProperty kept;
    Ary1d<ElemBase*> withNull;
    withNull.append(nullptr);
    withNull.append(second);
    kept.setTargets(document.get(), withNull);
    EXPECT_EQ(kept.workingCopies().size(), 1);
    EXPECT_EQ(kept.windowTitle(), QString("Capacitor (%1) Property").arg(second->name()));
}

TEST_F(PropertyTest, apply_writes_changed_copies_and_untouched_dialogs_push_nothing) {
    ElemBase* cap = add(18);
    cap->setParamText(0, "1e-12", false);
    DlgCapProperty dialog;
    dialog.setTarget(document.get(), cap);
    dialog.OnClickedApply();
    EXPECT_EQ(host.changeCalls, 0);
    EXPECT_EQ(host.repaints, 1);

    dialog.parametersPage()->valueProperty()->setValue(QString("2.5e-12"));
    dialog.OnClickedApply();
    EXPECT_EQ(host.changeCalls, 1);
    EXPECT_TRUE(card(cap).endsWith("2.5e-12")) << card(cap).toStdString();
    EXPECT_TRUE(equalElements(cap, dialog.workingCopies().at(0), 0));
}

TEST_F(PropertyTest, enter_in_a_cell_ends_its_edit_and_leaves_the_dialog_open) {
    ElemBase* cap = add(18);
    cap->setParamText(0, "1e-12", false);
    DlgPropertyManager::instance()->openProperty(document.get(), cap);
    DlgProperty* dialog = DlgPropertyManager::instance()->findDialog(cap);
    ASSERT_NE(dialog, nullptr);
    QApplication::setActiveWindow(dialog);
    auto* page = static_cast<DlgCapProperty*>(dialog)->parametersPage();
    page->editProperty(page->valueProperty(), -1);
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(dialog->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("3e-12"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(DlgPropertyManager::instance()->findDialog(cap), dialog);
    EXPECT_EQ(page->valueProperty()->value().toString(), QStringLiteral("3e-12"));
    EXPECT_EQ(host.changeCalls, 0);
    // The buttons still work from the keyboard.
    QTest::keyClick(dialog->findChild<QPushButton*>("okButton"), Qt::Key_Return);
    EXPECT_EQ(host.changeCalls, 1);
    EXPECT_EQ(DlgPropertyManager::instance()->findDialog(cap), nullptr);
}

TEST_F(PropertyTest, invalid_values_show_the_box_and_write_nothing) {
    ElemBase* cap = add(18);
    cap->setParamText(0, "1e-12", false);
    DlgCapProperty dialog;
    dialog.setTarget(document.get(), cap);
    dialog.tabWidget()->setCurrentIndex(0);
    dialog.displayPage()->vectorManager()->setX(dialog.displayPage()->sizeProperty(), QString("0"));
    dialog.parametersPage()->valueProperty()->setValue(QString("3e-12"));
    dialog.OnClickedOK();
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_EQ(host.boxes.at(0), "Invalid Parameters: Input the value which is more than 0.");
    EXPECT_EQ(dialog.tabWidget()->currentIndex(), 1);
    EXPECT_EQ(host.changeCalls, 0);
    EXPECT_TRUE(card(cap).endsWith("1e-12")) << card(cap).toStdString();

    dialog.displayPage()->vectorManager()->setX(dialog.displayPage()->sizeProperty(), QString("1"));
    dialog.parametersPage()->valueProperty()->setValue(QString(""));
    dialog.OnClickedApply();
    EXPECT_EQ(host.boxes.last(), "Invalid Parameters: Input a value.");
    EXPECT_EQ(dialog.tabWidget()->currentIndex(), 0);
}

TEST_F(PropertyTest, manager_opens_raises_and_closes_without_leaks) {
    ElemBase* cap = add(18);
    ElemBase* res = add(19);
    DlgPropertyManager* manager = DlgPropertyManager::instance();
    manager->openProperty(document.get(), cap);
    manager->openProperty(document.get(), cap);
    ASSERT_EQ(manager->count(), 1);
    QPointer<DlgProperty> capDialog = manager->findDialog(cap);
    ASSERT_FALSE(capDialog.isNull());
    EXPECT_TRUE(capDialog->isVisible());
    capDialog->hide();
    manager->openProperty(document.get(), cap);
    EXPECT_TRUE(capDialog->isVisible());

    manager->openProperty(document.get(), res);
    QPointer<DlgProperty> resDialog = manager->findDialog(res);
    std::unique_ptr<ElemBase> copy(cloneElement(res));
    EXPECT_EQ(manager->findDialog(copy.get()), resDialog.data());
    EXPECT_EQ(manager->count(), 2);

    // OK closes through the manager; the close runs reject, which closes again.
    capDialog->OnClickedOK();
    flushDeletes();
    EXPECT_TRUE(capDialog.isNull());
    EXPECT_EQ(manager->count(), 1);
    EXPECT_TRUE(manager->isManaged(resDialog));

    resDialog->reject();
    flushDeletes();
    EXPECT_TRUE(resDialog.isNull());
    EXPECT_EQ(manager->count(), 0);

    manager->openProperty(document.get(), add(21));
    manager->openProperty(nullptr, cap);
    EXPECT_EQ(manager->count(), 0);

    manager->openProperty(document.get(), cap);
    QPointer<DlgProperty> open = manager->findDialog(cap);
    DlgPropertyManager::destroyInstance();
    EXPECT_TRUE(open.isNull());
}

TEST_F(PropertyTest, a_multi_element_dialog_replaces_the_dialogs_of_its_elements) {
    ElemBase* a = add(18);
    ElemBase* b = add(18);
    ElemBase* c = add(18);
    DlgPropertyManager* manager = DlgPropertyManager::instance();
    manager->openProperty(document.get(), a);
    manager->openProperty(document.get(), c);
    Ary1d<ElemBase*> list;
    list.append(a);
    list.append(b);
    manager->openProperties(document.get(), list);
    flushDeletes();
    EXPECT_EQ(manager->count(), 2);
    EXPECT_EQ(manager->findDialog(a), nullptr);
    EXPECT_NE(manager->findDialog(c), nullptr);
    manager->openProperties(document.get(), list);
    flushDeletes();
    EXPECT_EQ(manager->count(), 2);
}

TEST_F(PropertyTest, dialog_mode_setting_blocks_every_dialog) {
    MEnv::instance()->setInt(MEnv::DLGPRO_MODE, 1);
    DlgPropertyManager::instance()->openProperty(document.get(), add(18));
    Ary1d<ElemBase*> list;
    list.append(add(19));
    DlgPropertyManager::instance()->openProperties(document.get(), list);
    MEnv::instance()->setInt(MEnv::DLGPRO_MODE, 0);
    EXPECT_EQ(DlgPropertyManager::instance()->count(), 0);
}

TEST_F(PropertyTest, an_element_deleted_under_an_open_dialog_is_never_written) {
    ElemBase* cap = add(18);
    DlgCapProperty dialog;
    dialog.setTarget(document.get(), cap);
    document->manager()->removeElement(cap);
    dialog.parametersPage()->valueProperty()->setValue(QString("5"));
    dialog.OnClickedApply();
    EXPECT_EQ(host.changeCalls, 0);
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_TRUE(host.boxes.at(0).contains("no longer in the model"));
}
