/*
 * Drives the probe dialog and the tuning settings dialog the way a user would, by ticking boxes,
 * filling cells and pressing buttons, then reads back what reached the model. A probe test loads a
 * node with setTarget, edits and accepts, and uses the length of the command history to tell
 * whether a change was recorded. A tuning test lets a ParamTuner fill the two pages, whose checks
 * must pass before the values go back into that same tuner. The command manager and the global
 * variables are singletons, so the fixtures prepare or discard that state around the tests.
 */
#include "analysis_fixture.h"

#include "design/analysis/param_tuner.h"
#include "design/analysis/ui/dlg_param_tuner_setting.h"
#include "design/analysis/ui/dlg_probe.h"
#include "design/edit/comm_base.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>

namespace {

class ProbeDialog : public AnalysisUiTest {
protected:
    void SetUp() override {
        AnalysisUiTest::SetUp();
        node = document->manager()->addNode();
    }
    void TearDown() override {
        // The command manager outlives the fixture object. Dropping it here lets the next test
        // count its history from zero.
        CommManager::destroyInstance();
        AnalysisUiTest::TearDown();
    }
    static int historyLength() { return CommManager::instance()->size(); }

    Node* node = nullptr;
    DlgProbe dialog;
};

TEST_F(ProbeDialog, shows_the_flags_and_an_accepted_change_is_one_command) {
    // Box i stands for the value 2^(i+1): 2 is box 0, 16 is box 3 and 4096 is box 11. Ticking box
    // 1 below therefore adds 4.
    node->setProbe(2 + 16 + 4096);
    dialog.setTarget(document, node);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(dialog.box(i)->isChecked(), i == 0 || i == 3 || i == 11) << i;

    dialog.box(1)->setChecked(true);
    dialog.form().okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(node->probe(), 2 + 4 + 16 + 4096);
    EXPECT_EQ(historyLength(), 1);

    // Unchanged: no command.
    dialog.setTarget(document, node);
    dialog.accept();
    EXPECT_EQ(historyLength(), 1);

    // The boxes are cleared and then cancelled, so the node must keep the value of the first
    // accept.
    dialog.setTarget(document, node);
    dialog.OnDeselectAll();
    dialog.form().cancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(node->probe(), 2 + 4 + 16 + 4096);

    CommManager::instance()->undo(1);
    // The node is looked up by its id again, so the check does not rely on the earlier pointer
    // still being the document's node after the undo.
    EXPECT_EQ(document->manager()->findNode(node->id())->probe(), 2 + 16 + 4096);
}

TEST_F(ProbeDialog, all_quantities_read_as_one_and_are_stored_as_their_sum) {
    // The value 1 stands for all quantities, but accepting writes the twelve ticked boxes as 2 + 4
    // + ... + 4096 = 8190. The number changes although no box did, so a command is recorded.
    node->setProbe(1);
    dialog.setTarget(document, node);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(dialog.box(i)->isChecked()) << i;
    dialog.accept();
    EXPECT_EQ(node->probe(), 8190);
    EXPECT_EQ(historyLength(), 1);

    // A null target clears the boxes instead of leaving those of the previous node.
    dialog.setTarget(document, nullptr);
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(dialog.box(i)->isChecked()) << i;
    dialog.OnSelectAll();
    dialog.accept(); // no node: nothing to change
    EXPECT_EQ(historyLength(), 1);

    // A node whose probing is off keeps reading 0 through the command.
    Node* off = document->manager()->addNode();
    off->setProbeEnabled(0);
    dialog.setTarget(document, off);
    dialog.box(0)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(off->probe(), 0);
}

// --- Tuning settings ---

class TunerSettings : public AnalysisUiTest {
protected:
    void SetUp() override {
        AnalysisUiTest::SetUp();
        QString error;
        for (const char* name : {"k", "m", "c"})
            ASSERT_TRUE(GVarManager::instance()->add(name, "1", error));
        // The settings page refuses an empty target file, so a test that expects the dialog to be
        // accepted depends on this name.
        tuner.setTargetFile("target.csv");
    }

    // One row per name, with the limits given.
    void addRows(DlgParamTunerSetting& dialog, const QStringList& names) {
        TabTuningParam* page = dialog.parameterPage();
        for (const QString& name : names) {
            // The new row is taken to be the last one, so no earlier selection may influence where
            // it is added.
            page->clearSelection();
            page->OnAdd();
            const int row = page->rowCount() - 1;
            // Column 0 holds a combo box as a cell widget. The limits are plain items: column 1
            // the lower, column 2 the upper.
            qobject_cast<QComboBox*>(page->cellWidget(row, 0))->setCurrentText(name);
            page->item(row, 1)->setText("1");
            page->item(row, 2)->setText("10");
        }
    }

    ParamTuner tuner;
};

TEST_F(TunerSettings, execute_checks_the_rows_and_names_the_failure_on_its_page) {
    DlgParamTunerSetting dialog(&tuner);
    EXPECT_EQ(dialog.parameterPage()->rowCount(), 0);
    BoxAnswer answer;
    // The answer is arranged before the click, because a modal box holds up click() until it is
    // dismissed.
    answerNextBox(&answer, QMessageBox::Ok);
    // Starting from the other page shows that the failure brings the parameter page to the front.
    dialog.form().tabWidget->setCurrentIndex(1);
    dialog.form().okButton->click();
    EXPECT_EQ(answer.title, "Error");
    EXPECT_EQ(answer.text, "Please set at least one parameter.");
    EXPECT_EQ(dialog.form().tabWidget->currentIndex(), 0);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    struct Case {
        int row;
        int column;
        QString text;
        QString message;
    };
    // The messages follow from the limits 1 and 10 set by addRows. An upper limit of 1 is not
    // above the lower limit 1, a start value of 11 lies outside 1 to 10, and a unit of 0 is not
    // positive.
    const Case cases[] = {
        {0, 1, "-1", "Input the value which is 0 and over."},
        {0, 1, "", "Input a value."},
        {1, 2, "1", "Input the value which is more than 1."},
        {1, 2, "", "Input a value."},
        {1, 2, "2*", "Invalid value."},
        {0, 3, "11", "Input the value which is 1 and over. and 10 and less."},
        {0, 4, "0", "Input the value which is more than 0."},
    };
    addRows(dialog, {"k", "m"});
    TabTuningParam* page = dialog.parameterPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const QString old = page->item(c.row, c.column)->text();
        page->item(c.row, c.column)->setText(c.text);
        QString message;
        EXPECT_FALSE(page->check(message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(page->currentRow(), c.row);
        EXPECT_EQ(page->currentColumn(), c.column);
        // Putting the old text back keeps one wrong cell per case, and makes the final check pass
        // with the start and unit cells still empty.
        page->item(c.row, c.column)->setText(old);
    }
    QString message;
    EXPECT_TRUE(page->check(message)) << message.toStdString();

    qobject_cast<QComboBox*>(page->cellWidget(1, 0))->setCurrentText("k");
    EXPECT_FALSE(page->check(message));
    EXPECT_EQ(message, "k is selected redundantly.");
    // Of the two rows that name k, the later one is selected.
    EXPECT_EQ(page->selectedRanges().first().topRow(), 1);
}

TEST_F(TunerSettings, execute_stores_both_pages_and_empty_cells_leave_start_and_unit_automatic) {
    TuningParam* old = tuner.addParam("c");
    old->setResult(3.5);
    DlgParamTunerSetting dialog(&tuner);
    TabTuningParam* page = dialog.parameterPage();
    ASSERT_EQ(page->rowCount(), 1);
    EXPECT_EQ(page->item(0, 5)->text(), "3.5");
    EXPECT_FALSE(page->isColumnHidden(5));
    // The start and unit columns begin hidden and appear through OnDisplayDetail(true). Their
    // items exist all the same, so the cells can be filled below while hidden.
    EXPECT_TRUE(page->isColumnHidden(3));
    // With a single row there is nothing that may be deleted, so the action is taken off the page.
    // Adding a second row brings it back.
    EXPECT_FALSE(page->actions().contains(page->deleteAction()));

    page->item(0, 1)->setText("0.5");
    page->item(0, 2)->setText("2");
    addRows(dialog, {"k"});
    EXPECT_TRUE(page->actions().contains(page->deleteAction()));
    page->item(1, 3)->setText("4");
    page->item(1, 4)->setText("0.1");
    Ui::TabTuningSettingsClass& settings = dialog.settingsPage()->form();
    settings.editReltol->setText("0.01");
    settings.editMaxItn->setText("200");
    settings.cbObjFunc->setCurrentIndex(2);
    dialog.form().okButton->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    ASSERT_EQ(tuner.paramCount(), 2);
    EXPECT_EQ(tuner.param(0)->name(), "c");
    EXPECT_EQ(tuner.param(0)->lowerLimit(), 0.5);
    // Row 0 left columns 3 and 4 empty, which is stored as automatic. Row 1 filled them, so 4 and
    // 0.1 are stored as its start value and unit.
    EXPECT_TRUE(tuner.param(0)->isInitialAuto());
    EXPECT_TRUE(tuner.param(0)->isUnitAuto());
    // The 3.5 found earlier does not survive accepting new settings.
    EXPECT_FALSE(tuner.param(0)->hasResult());
    EXPECT_EQ(tuner.param(1)->initialValue(), 4);
    EXPECT_EQ(tuner.param(1)->unit(), 0.1);
    EXPECT_EQ(tuner.relativeTolerance(), 0.01);
    EXPECT_EQ(tuner.maxIteration(), 200);
    EXPECT_EQ(tuner.objectiveFunction(), 2);
    EXPECT_EQ(tuner.targetFile(), "target.csv");
}

TEST_F(TunerSettings, a_rows_result_goes_when_its_parameter_is_changed) {
    tuner.addParam("k")->setResult(2.5);
    tuner.addParam("m")->setResult(7.0);
    DlgParamTunerSetting dialog(&tuner);
    TabTuningParam* page = dialog.parameterPage();
    ASSERT_EQ(page->rowCount(), 2);
    qobject_cast<QComboBox*>(page->cellWidget(1, 0))->setCurrentText("c");
    EXPECT_EQ(page->item(0, 5)->text(), "2.5");
    // The 7 belonged to m, so it no longer applies once the row names c. The untouched row keeps
    // its 2.5.
    EXPECT_EQ(page->item(1, 5)->text(), "***");
}

TEST_F(TunerSettings, deleting_every_row_is_refused) {
    tuner.addParam("k")->setUpperLimit(1);
    tuner.addParam("m")->setUpperLimit(1);
    tuner.addParam("gone");
    DlgParamTunerSetting dialog(&tuner);
    TabTuningParam* page = dialog.parameterPage();
    ASSERT_EQ(page->rowCount(), 2); // a name that is no global parameter gets no row
    EXPECT_TRUE(page->actions().contains(page->deleteAction()));
    // The range covers both rows over the six columns. The refusal is complete: neither row is
    // removed.
    page->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 5), true);
    BoxAnswer answer;
    answerNextBox(&answer, QMessageBox::Ok);
    page->OnDelete();
    EXPECT_EQ(answer.title, "Delete Error");
    EXPECT_EQ(answer.text, "Failed to delete all the rows.");
    EXPECT_EQ(page->rowCount(), 2);
    // setRangeSelected adds to the selection, so without this row 0 would still be selected and
    // the deletion would be refused again.
    page->clearSelection();
    page->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 5), true);
    page->OnDelete();
    EXPECT_EQ(page->rowCount(), 1);
    EXPECT_FALSE(page->actions().contains(page->deleteAction()));
    page->OnDisplayDetail(true);
    EXPECT_FALSE(page->isColumnHidden(3));
    EXPECT_FALSE(page->isColumnHidden(4));
}

TEST_F(TunerSettings, the_settings_page_checks_file_tolerance_and_iterations) {
    struct Case {
        // A pointer to member lets each case name the line edit it spoils; it is applied to the
        // page's form in the loop.
        QLineEdit* Ui::TabTuningSettingsClass::*field;
        QString text;
        QString message;
    };
    using F = Ui::TabTuningSettingsClass;
    // A blank counts as empty, and text that is no number gets the same message as a value too
    // small. The tolerance 1e-6 is itself refused, while 2e-6 passes further down.
    const Case cases[] = {
        {&F::editFile, "", "Select a target file"},
        {&F::editReltol, " ", "Input relative tolerance"},
        {&F::editReltol, "1e-6", "Relative tolerance must be positive"},
        {&F::editReltol, "x", "Relative tolerance must be positive"},
        {&F::editMaxItn, "", "Input maximum iteration"},
        {&F::editMaxItn, "0", "Maximum iteration must be positive integer"},
    };
    TabTuningSettings page;
    page.load(&tuner);
    EXPECT_EQ(page.form().cbTarget->count(), 1);
    EXPECT_EQ(page.form().cbConvCond->count(), 2);
    // The page is never shown, so isVisible() would be false regardless. isVisibleTo asks whether
    // the field would appear if the page were shown.
    EXPECT_FALSE(page.form().editReltol->isVisibleTo(&page));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Loading again undoes the previous case, so a single field is wrong at a time.
        page.load(&tuner);
        (page.form().*c.field)->setText(c.text);
        QString message;
        EXPECT_FALSE(page.check(message));
        EXPECT_EQ(message, c.message);
    }
    page.load(&tuner);
    page.form().editReltol->setText("2e-6");
    QString message;
    EXPECT_TRUE(page.check(message)) << message.toStdString();

    tuner.setWorkDir("/tmp/kept");
    page.load(&tuner);
    // An empty working directory field means no change: store leaves the tuner's directory as it
    // was.
    page.form().editWorkDir->clear();
    page.store(&tuner);
    EXPECT_EQ(tuner.workDir(), "/tmp/kept");
}

} // namespace
