/*
 * Exercises the material manager dialog with its solid and gas pages, and the small dialog that
 * adds a material. Selecting a tree item loads its values into property rows; edits, additions and
 * removals wait there until Apply or OK writes them to the global material database. A failed
 * check shows a message, puts the offending row into editing and leaves the dialog open. Tests
 * drive the tree, actions and rows directly and compare the database with the pages.
 */
#include "design/files/dialogs/material_dialogs.h"
#include "design/properties/browser/qt_property.h"
#include "design/properties/vector_property_managers.h"
#include "model_file_fixture.h"
#include "recording_prompter.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

class MaterialDialogTest : public ModelFileTest {
protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        // The dialog is made after the base fixture has set up, and refresh fills its pages from
        // the material database.
        dialog = std::make_unique<DlgMaterialManager>();
        dialog->refresh();
    }
    void TearDown() override {
        // The dialog goes first, while what the base fixture set up is still in place.
        dialog.reset();
        ModelFileTest::TearDown();
    }
    static void set(QtProperty* row, const char* text) {
        auto* variant = dynamic_cast<QtVariantProperty*>(row);
        ASSERT_NE(variant, nullptr);
        // The value goes in as text, so tests can enter empty or unreadable input as a user could.
        variant->setValue(QString::fromLatin1(text));
    }
    static QString get(QtProperty* row) { return row->valueText(); }
    // Looks only at the direct children of the first root and gives null when the name is not
    // listed. Fetch the item again after a refresh instead of keeping the pointer.
    static QTreeWidgetItem* child(TabMaterial* page, const char* name) {
        QTreeWidgetItem* root = page->tree()->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == QLatin1String(name)) return root->child(i);
        return nullptr;
    }
    // A new material through the add dialog, answered with the name and kind.
    void addNew(TabMaterial* page, const char* name, int solidKind) {
        // Takes the place of running the add dialog: it fills in the fields, accepts and returns
        // the result. It captures the arguments by reference, so it is valid only during this
        // call; the trigger at the end runs it in time.
        prompter.execHandler = [&](QDialog& d) {
            auto& add = static_cast<DlgAddMaterial&>(d);
            add.nameEdit()->setText(QString::fromLatin1(name));
            // The type box is hidden for gases, so the kind counts for solids only.
            if (!add.typeBox()->isHidden()) add.typeBox()->setCurrentIndex(solidKind);
            add.accept();
            return add.result();
        };
        // Adding is offered on the root item, so the root is made current first.
        page->tree()->setCurrentItem(page->tree()->topLevelItem(0));
        page->addAction()->trigger();
    }
    Solid* solid(const char* name) {
        return MaterialDatabase::instance()->solidByName(QString::fromLatin1(name));
    }

    RecordingPrompter prompter;
    std::unique_ptr<DlgMaterialManager> dialog;
};

TEST_F(MaterialDialogTest, PagesListTheFamiliesUnderTheirRoot) {
    TabSolid* solids = dialog->solidPage();
    QTreeWidgetItem* root = solids->tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Solid");
    EXPECT_EQ(root->childCount(), 3);
    // The item type holds the id offset by 1001, which leaves 1000 for a new material that has no
    // id yet.
    EXPECT_EQ(child(solids, "Au")->type(), 1001 + solid("Au")->id());
    EXPECT_EQ(solids->tree()->actions(), QList<QAction*>({solids->addAction()}));
    EXPECT_EQ(dialog->gasPage()->tree()->topLevelItem(0)->text(0), "Gas");
    EXPECT_EQ(dialog->gasPage()->tree()->topLevelItem(0)->childCount(), 1);

    solids->tree()->setCurrentItem(child(solids, "PolySi"));
    // The tree's actions follow the selection: add on the root, remove on a material.
    EXPECT_EQ(solids->tree()->actions(), QList<QAction*>({solids->removeAction()}));
    EXPECT_EQ(get(solids->density), "2330");
    // An isotropic solid shows Young's modulus and hides the stiffness; for the cubic Si, Young's
    // modulus is hidden instead.
    EXPECT_TRUE(solids->isPropertyVisible(solids->young));
    EXPECT_FALSE(solids->isPropertyVisible(solids->stiffness));
    solids->tree()->setCurrentItem(child(solids, "Si"));
    EXPECT_FALSE(solids->isPropertyVisible(solids->young));
    EXPECT_EQ(solids->piezoManager()->component(solids->piezoresistive, 0), "6.6e-11");
}

TEST_F(MaterialDialogTest, AddDialogRefusesEmptyAndTakenNames) {
    DlgAddMaterial add(Material::kSolid);
    EXPECT_EQ(add.windowTitle(), "Add Solid");
    EXPECT_EQ(add.typeBox()->count(), 2);
    add.accept();
    EXPECT_EQ(prompter.texts.last(), "Input material Name.");
    add.nameEdit()->setText("Au");
    add.accept();
    // Names are checked against the database before the dialog accepts, so a taken one keeps it
    // open.
    EXPECT_EQ(prompter.titles.last(), "Duplicate material");
    EXPECT_EQ(prompter.texts.last(), "Au has already been registered.");
    EXPECT_NE(add.result(), QDialog::Accepted);
    DlgAddMaterial gas(Material::kGas);
    EXPECT_EQ(gas.windowTitle(), "Add Gas");
    EXPECT_TRUE(gas.typeBox()->isHidden());
}

TEST_F(MaterialDialogTest, NewCubicSolidIsCreatedOnApplyAndChangedByTheNext) {
    TabSolid* page = dialog->solidPage();
    addNew(page, "GaAs", Solid::kCubic);
    ASSERT_TRUE(page->newPending());
    QTreeWidgetItem* pending = page->tree()->currentItem();
    EXPECT_EQ(pending->type(), 1000);
    EXPECT_EQ(pending->background(0).color(), QColor(Qt::red));
    // With one new material still pending, add is disabled even on the root, so a second cannot be
    // started.
    page->tree()->setCurrentItem(page->tree()->topLevelItem(0));
    EXPECT_FALSE(page->addAction()->isEnabled());
    page->tree()->setCurrentItem(pending);
    set(page->density, "5300");
    // A cubic solid has three components in each of these sets, and an empty stiffness component
    // would be refused on apply.
    for (int i = 0; i < 3; ++i) {
        page->piezoManager()->setComponent(page->piezoresistive, i, "1e-10");
        page->stiffnessManager()->setComponent(page->stiffness, i, "1e11");
    }
    dialog->OnClickedApply();
    ASSERT_NE(solid("GaAs"), nullptr);
    const int id = solid("GaAs")->id();
    EXPECT_EQ(solid("GaAs")->solidKind(), Solid::kCubic);
    // Apply turns the pending item into an ordinary one, its type going from 1000 to 1001 + id.
    // The next apply therefore changes the same material and keeps its id.
    EXPECT_EQ(page->tree()->currentItem()->type(), 1001 + id);
    EXPECT_FALSE(page->newPending());
    set(page->density, "5000");
    dialog->OnClickedApply();
    EXPECT_EQ(solid("GaAs")->density(), 5000.0);
    EXPECT_EQ(solid("GaAs")->id(), id);
}

TEST_F(MaterialDialogTest, SolidChecksWithTheirMessages) {
    TabSolid* page = dialog->solidPage();
    // These two inputs are allowed: an empty Poisson's ratio is stored as 0, and d31 may be
    // negative, unlike the density below.
    page->tree()->setCurrentItem(child(page, "PolySi"));
    set(page->poisson, "");
    set(page->d31, "-1e-12");
    dialog->OnClickedApply();
    EXPECT_TRUE(prompter.texts.isEmpty());
    EXPECT_EQ(static_cast<IsoSolid*>(solid("PolySi"))->poisson(), 0.0);
    EXPECT_EQ(solid("PolySi")->d31(), -1e-12);

    struct Case {
        QtProperty* row;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {page->young, "", "Please input a value."},
        {page->density, "-1", "Please input a positive value."},
        {page->resistivity, "x", "Invalid value."},
    };
    for (const Case& c : cases) {
        // Going to another material and back reloads the stored values, dropping the bad text of
        // the previous case. Otherwise the empty Young's modulus would be reported again in the
        // second case.
        page->tree()->setCurrentItem(child(page, "Au"));
        page->tree()->setCurrentItem(child(page, "PolySi"));
        set(c.row, c.text);
        dialog->OnClickedOK();
        ASSERT_FALSE(prompter.texts.isEmpty());
        EXPECT_EQ(prompter.titles.last(), "Invalid Parameters");
        EXPECT_EQ(prompter.texts.last(), c.message);
        EXPECT_EQ(page->editedProperty(), c.row);
        EXPECT_NE(dialog->result(), QDialog::Accepted);
    }
    EXPECT_EQ(solid("PolySi")->density(), 2330.0);

    page->tree()->setCurrentItem(child(page, "Si"));
    // The first two components are filled so that the check gets to the third, index 2, which is
    // the row named c_44.
    page->stiffnessManager()->setComponent(page->stiffness, 0, "1");
    page->stiffnessManager()->setComponent(page->stiffness, 1, "2");
    page->stiffnessManager()->setComponent(page->stiffness, 2, "");
    dialog->OnClickedApply();
    EXPECT_EQ(prompter.texts.last(), "Please input a value.");
    ASSERT_NE(page->editedProperty(), nullptr);
    EXPECT_EQ(page->editedProperty()->propertyName(), "c_44");
}

TEST_F(MaterialDialogTest, ZeroD31IsStoredAsNotGiven) {
    TabSolid* page = dialog->solidPage();
    page->tree()->setCurrentItem(child(page, "Au"));
    set(page->d31, "0");
    dialog->OnClickedApply();
    EXPECT_FALSE(solid("Au")->hasD31());
    // Leaving the item and returning makes the page read the stored material, where a d31 of 0
    // counts as not given and shows as empty text.
    page->tree()->setCurrentItem(child(page, "PolySi"));
    page->tree()->setCurrentItem(child(page, "Au"));
    EXPECT_EQ(get(page->d31), "");
}

TEST_F(MaterialDialogTest, GasPageFailureComesToTheFront) {
    TabGas* page = dialog->gasPage();
    page->tree()->setCurrentItem(child(page, "Air"));
    set(page->viscosity, "abc");
    // The solid page is put in front first, so ending on tab 1 proves that the failure on the gas
    // page switched tabs.
    dialog->tabWidget()->setCurrentIndex(0);
    dialog->OnClickedOK();
    EXPECT_EQ(prompter.texts.last(), "Invalid value.");
    EXPECT_EQ(dialog->tabWidget()->currentIndex(), 1);
    set(page->viscosity, "2e-5");
    dialog->OnClickedOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(MaterialDatabase::instance()->gasByName("Air")->viscosity(), 2e-5);
}

TEST_F(MaterialDialogTest, RemovalsWaitForApply) {
    TabSolid* page = dialog->solidPage();
    page->tree()->setCurrentItem(child(page, "Au"));
    page->removeAction()->trigger();
    EXPECT_EQ(child(page, "Au"), nullptr);
    // The removal has only taken the item out of the tree. The database still holds Au, so the
    // name counts as taken until Apply.
    addNew(page, "Au", Solid::kIsotropic);
    EXPECT_EQ(prompter.titles.last(), "Duplicate material");
    EXPECT_FALSE(page->newPending());
    // Cancelling drops the waiting removal, and the refresh lists Au again.
    dialog->reject();
    dialog->refresh();
    EXPECT_NE(child(page, "Au"), nullptr);
    EXPECT_NE(solid("Au"), nullptr);

    page->tree()->setCurrentItem(child(page, "Au"));
    page->removeAction()->trigger();
    dialog->OnClickedApply();
    EXPECT_EQ(solid("Au"), nullptr);

    TabGas* gases = dialog->gasPage();
    gases->tree()->setCurrentItem(child(gases, "Air"));
    gases->removeAction()->trigger();
    // With the root current a further trigger must not remove the root itself; the last check
    // confirms it is still there even though no gas is left.
    gases->tree()->setCurrentItem(gases->tree()->topLevelItem(0));
    gases->removeAction()->trigger();
    dialog->OnClickedApply();
    EXPECT_EQ(MaterialDatabase::instance()->gasCount(), 0);
    EXPECT_NE(gases->tree()->topLevelItem(0), nullptr);
}
