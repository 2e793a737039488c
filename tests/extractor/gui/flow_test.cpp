#include "gui_fixture.h"

#include "extractor/gui/dlg_new.h"

#include <QCheckBox>
#include <QStatusBar>

namespace dravik_test {
namespace {

using dravik::ProcManager;

const char capFile[] = "$$CAP\nq,q,E1,E1\n1,2,E2,E3\n0,0,1.5e-13,2e-13\n1e-7,0,1.6e-13,2e-13\n";

class StepFlow : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        writeSettings();
        placeFolders();
        window = makeWindow();
        ASSERT_TRUE(prompts.boxes.empty());
        prompts.dialogs.push_back([](QDialog& dialog) {
            auto& form = static_cast<dravik::DlgNew&>(dialog).form();
            form.nameEdit->setText("beam");
            form.notUseRadio->setChecked(true);
            dialog.accept();
            return dialog.result();
        });
        window->newFile();
        ASSERT_NE(window->project(), nullptr);
        // Inputs of the Project Settings page: unconverted eigenmodes and displacements, a
        // converted CAP file.
        setCell(1, writeFile(root + "/results/m.sol", "raw\n"));
        setCell(2, writeFile(root + "/results/m.cap", capFile));
        setCell(4, writeFile(root + "/results/beampost", "raw\n"));
    }
    void TearDown() override {
        window.reset();
        qunsetenv("DRAVIK_STUB_FAIL");
        qunsetenv("DRAVIK_STUB_SLEEP_MS");
        GuiTest::TearDown();
    }

    // Where the projects and the scripts lie; the settings name them.
    virtual void placeFolders() {}

    void setCell(int row, const QString& text, int column = 0) {
        window->form().tableWidget->setItem(row, column, new QTableWidgetItem(text));
    }
    QString cell(int row, int column) {
        QTableWidgetItem* item = window->form().tableWidget->item(row, column);
        return item ? item->text() : QString();
    }
    int current() { return window->project()->steps().currentStep(); }
    bool idle() { return !window->chain()->isRunning(); }
    // Presses Next and waits until the chain it started has ended.
    void nextAndWait() {
        window->next();
        ASSERT_TRUE(waitFor([&] { return idle(); }, 30000));
        QCoreApplication::processEvents();
    }
    QString log() { return window->form().logBrowser->toPlainText(); }

    std::unique_ptr<dravik::Dravik_GUI> window;
};

TEST_F(StepFlow, a_project_runs_from_its_settings_to_the_macromodel_file) {
    EXPECT_EQ(window->windowTitle(), "beam.mprj[*] - Orlanthe (Macromodel Extractor)");
    EXPECT_EQ(window->projectFile(),
              QDir::toNativeSeparators(root + "/projects/beam.mprj"));
    EXPECT_EQ(window->basicRowList(), (QList<int>{1, 2, 4}));

    nextAndWait();
    ASSERT_EQ(current(), dravik::MODE_SEL) << log().toStdString();
    EXPECT_TRUE(log().contains(">>check CAP file: \n"));
    EXPECT_TRUE(log().contains(">>output MPRJ file\n"));
    EXPECT_TRUE(log().contains("stub conv2eigen"));
    EXPECT_TRUE(log().contains("stub -r"));
    EXPECT_TRUE(log().contains(">>Finished Project Settings\n"));

    // Three modes with contributions 1e-3/m: mode 1 holds 6/11 of the sum.
    QTableWidget* table = window->form().tableWidget;
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(cell(0, 1), "1.00000e-03\t(5.45455e+01 %)");
    EXPECT_EQ(cell(0, 2), "1.00000e+03");
    QString message;
    EXPECT_FALSE(window->checkStep(message));
    EXPECT_EQ(message, "Select more than one mode.");
    for (int row : {0, 1})
        qobject_cast<QCheckBox*>(table->cellWidget(row, 0))->setChecked(true);
    nextAndWait();
    ASSERT_EQ(current(), dravik::CAP_EQ_GET);
    EXPECT_TRUE(log().contains(">>Finished Modal Selection\n"));
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(cell(1, 0), "2");
    EXPECT_EQ(table->verticalHeaderItem(3)->text(), "2-th mode Order of contribution");

    nextAndWait();
    ASSERT_EQ(current(), dravik::NODE_SEL) << log().toStdString();
    EXPECT_FALSE(window->form().addButton->isHidden());
    setCell(0, "1");
    setCell(0, "N1", 1);

    nextAndWait();
    ASSERT_EQ(current(), dravik::OUTPUT);
    EXPECT_EQ(cell(3, 0), "beam");
    EXPECT_EQ(cell(3, 1), ".mmacro");
    nextAndWait();
    ASSERT_EQ(current(), dravik::ALL_END) << log().toStdString();
    EXPECT_EQ(window->statusBar()->currentMessage(), "All Processes Finished");

    const QByteArray model = readFile(root + "/projects/beam.mmacro");
    EXPECT_TRUE(model.contains("$$MMACRO\nNAME,beam\n")) << model.toStdString();
    EXPECT_TRUE(model.contains("MNODE,N1\n"));
    EXPECT_TRUE(model.contains("MODE,1,"));
    EXPECT_TRUE(model.contains("MODE,2,"));
    EXPECT_FALSE(model.contains("MODE,3,"));
    EXPECT_TRUE(QFileInfo::exists(root + "/projects/beam/beam.mprj"));
}

// Folders whose names hold blanks, as users' folders often do.
class StepFlowInFoldersWithBlanks : public StepFlow {
protected:
    void placeFolders() override {
        QDir().mkpath(root + "/my projects");
        set("/dir/file", root + "/my projects");
        for (const char* key : {"conv2disp", "conv2eigen", "conv2cap"}) {
            const QString script = QString("/my scripts/") + key + ".py";
            set(QString("/tool/") + key, writeFile(root + script, "#\n"));
        }
    }
};

// Each program gets the script, the option and the project path as one argument each.
TEST_F(StepFlowInFoldersWithBlanks, the_programs_get_paths_with_blanks_whole) {
    nextAndWait();
    ASSERT_EQ(current(), dravik::MODE_SEL) << log().toStdString();
    const QString project = QDir::toNativeSeparators(root + "/my projects/beam/beam.mprj");
    EXPECT_TRUE(log().contains("stub conv2eigen: " + project)) << log().toStdString();
    EXPECT_TRUE(log().contains("stub -r: " + project));
}

TEST_F(StepFlow, a_failing_program_leaves_the_step_undone_with_a_two_line_box) {
    qputenv("DRAVIK_STUB_FAIL", "-r");
    nextAndWait();
    EXPECT_EQ(current(), dravik::SETTING);
    EXPECT_FALSE(window->project()->steps().isDone(dravik::SETTING));
    EXPECT_EQ(prompts.lastText(), "Error occurred in Project Settings\nPlease check the log");
    EXPECT_TRUE(log().contains(">>Error occurred in Project Settings\n"));
    EXPECT_FALSE(window->form().nextButton->isHidden());
    EXPECT_TRUE(window->form().nextButton->isEnabled());
}

TEST_F(StepFlow, cancel_kills_the_chain_and_empties_the_files_it_was_making) {
    qputenv("DRAVIK_STUB_SLEEP_MS", "5000");
    window->next();
    ASSERT_FALSE(idle());
    EXPECT_EQ(window->statusBar()->currentMessage(), "Project SettingsExecuting...");
    EXPECT_FALSE(window->form().cancelButton->isHidden());
    EXPECT_FALSE(window->form().nextButton->isEnabled());
    EXPECT_FALSE(window->project()->eigenFile().isEmpty());
    window->cancel();
    EXPECT_TRUE(idle());
    EXPECT_TRUE(window->project()->eigenFile().isEmpty());
    EXPECT_TRUE(window->project()->dispFile().isEmpty());
    EXPECT_EQ(window->project()->capFile(), QDir::toNativeSeparators(root + "/results/m.cap"));
    EXPECT_EQ(prompts.boxes.back().title, "Confirmation");
    EXPECT_EQ(prompts.lastText(), "Project Settings was cancelled");
    EXPECT_TRUE(window->form().cancelButton->isHidden());
    EXPECT_FALSE(window->project()->steps().isDone(dravik::SETTING));
}

TEST_F(StepFlow, page_checks_report_the_first_bad_cell) {
    struct Case {
        int row;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {1, "", "Please input the column."},
        {1, root + "/results/m.txt", "The extension of this file is invalid.\n"
                                     "Please input eigenmode data correctly."},
        {1, root + "/results/none.sol",
         "This file does not exist\nPlease input eigenmode data correctly."},
        {5, "abc", "Invalid length unit.\nInput length unit correctly."},
        {5, "-1e-6", "Length unit must be positive real number"},
    };
    window->form().detailCheck->setChecked(true);
    window->updateUi();
    for (const Case& c : cases) {
        const QString kept = cell(c.row, 0);
        setCell(c.row, c.text);
        QString message;
        EXPECT_FALSE(window->checkStep(message)) << c.text.toStdString();
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(window->form().tableWidget->currentRow(), c.row);
        setCell(c.row, kept);
    }
    window->form().detailCheck->setChecked(false);
    setCell(1, "");
    window->next();
    EXPECT_EQ(prompts.boxes.back().title, "Error");
    EXPECT_EQ(prompts.lastText(), "Please input the column.");
    EXPECT_TRUE(idle());
}

} // namespace
} // namespace dravik_test
