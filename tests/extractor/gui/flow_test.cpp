#include "gui_fixture.h"

#include "extractor/cantilever_project.h"
#include "extractor/gui/dlg_new.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStatusBar>

#include <numbers>

namespace dravik_test {
namespace {

using dravik::ProcManager;

// Two modes of a three-node structure as the outside tool gives them, and results of it: the
// static displacement 2e-7 mode 1 + 3e-8 mode 2 and capacitances over both modal coordinates.
const char solFile[] = "SOLUTION EIGEN\nMODE 1 FREQ 1000 GMASS 4e-12\n1 0 0 0 0 0 0\n"
                       "2 0 0 0.5 0 0.1 0\n3 0 0 1 0 0.2 0\nMODE 2 FREQ 5000 GMASS 1e-12\n"
                       "1 0 0 0 0 0 0\n2 0 -0.5 1 0 0 0\n3 0 -0.25 -0.5 0 0 0\nEND\n";
const char dispResult[] = "STATIC DISPLACEMENT\n1 0 0 0 0 0 0\n2 0 -1.5e-8 1.3e-7 0 0 0\n"
                          "3 0 -7.5e-9 1.85e-7 0 0 0\n";
const char capFile[] = "$$CAP\nq,q,E1\n1,2,E2\n-1e-7,0,1.4e-13\n0,0,1.5e-13\n1e-7,0,1.6e-13\n"
                       "-1e-7,1e-7,1.41e-13\n0,1e-7,1.51e-13\n1e-7,1e-7,1.61e-13\n";

class StepFlow : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        writeSettings();
        placeFolders();
        window = makeWindow();
        ASSERT_TRUE(prompts.boxes.empty());
    }
    void TearDown() override {
        window.reset();
        GuiTest::TearDown();
    }

    void newProject(bool solver) {
        prompts.dialogs.push_back([solver](QDialog& dialog) {
            auto& form = static_cast<dravik::DlgNew&>(dialog).form();
            form.nameEdit->setText("beam");
            (solver ? form.useRadio : form.notUseRadio)->setChecked(true);
            dialog.accept();
            return dialog.result();
        });
        window->newFile();
        ASSERT_NE(window->project(), nullptr);
    }
    // A project without the solver on the outside tool's eigenmodes and static result and a
    // CAP file.
    void projectWithoutSolver() {
        newProject(false);
        setCell(1, writeFile(root + "/results/m.sol", solFile));
        setCell(2, writeFile(root + "/results/m.cap", capFile));
        writeFile(root + "/results/beampost/DISP.res", dispResult);
        setCell(4, root + "/results/beampost");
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
        ASSERT_TRUE(waitFor([&] { return idle(); }, 60000));
        QCoreApplication::processEvents();
    }
    void tick(int row) {
        qobject_cast<QCheckBox*>(window->form().tableWidget->cellWidget(row, 0))->setChecked(true);
    }
    QString log() { return window->form().logBrowser->toPlainText(); }

    std::unique_ptr<dravik::Dravik_GUI> window;
};

TEST_F(StepFlow, a_project_without_the_solver_runs_from_its_settings_to_the_macromodel_file) {
    projectWithoutSolver();
    EXPECT_EQ(window->windowTitle(), "beam.mprj[*] - Orlanthe (Macromodel Extractor)");
    EXPECT_EQ(window->projectFile(), QDir::toNativeSeparators(root + "/projects/beam.mprj"));
    EXPECT_EQ(window->basicRowList(), (QList<int>{1, 2, 4}));

    nextAndWait();
    ASSERT_EQ(current(), dravik::MODE_SEL) << log().toStdString();
    EXPECT_TRUE(log().contains(">>check CAP file: \n"));
    EXPECT_TRUE(log().contains(">>output MPRJ file\n"));
    EXPECT_TRUE(log().contains("2 modes of 3 nodes converted"));
    EXPECT_TRUE(log().contains("displacements of 3 nodes converted"));
    EXPECT_TRUE(log().contains("contributions of 2 modes over 3 nodes"));
    EXPECT_TRUE(log().contains(">>Finished Project Settings\n"));

    // The engine's projection: 2e-7 and 3e-8, so mode 1 holds 2/2.3 of the sum.
    QTableWidget* table = window->form().tableWidget;
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(cell(0, 1), "2.00000e-07\t(8.69565e+01 %)");
    EXPECT_EQ(cell(1, 2), "5.00000e+03");
    QString message;
    EXPECT_FALSE(window->checkStep(message));
    EXPECT_EQ(message, "Select more than one mode.");
    tick(0);
    tick(1);
    nextAndWait();
    ASSERT_EQ(current(), dravik::CAP_EQ_GET);
    EXPECT_TRUE(log().contains(">>Finished Modal Selection\n"));
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(cell(1, 0), "2");
    EXPECT_EQ(table->verticalHeaderItem(3)->text(), "2-th mode Order of contribution");
    window->form().detailCheck->setChecked(true);
    setCell(3, "1");

    nextAndWait();
    ASSERT_EQ(current(), dravik::NODE_SEL) << log().toStdString();
    EXPECT_TRUE(log().contains("C(E1-E2): 6 terms")) << log().toStdString();
    EXPECT_FALSE(window->form().addButton->isHidden());
    setCell(0, "3");
    setCell(0, "N3", 1);

    nextAndWait();
    ASSERT_EQ(current(), dravik::OUTPUT);
    EXPECT_EQ(cell(3, 0), "beam");
    EXPECT_EQ(cell(3, 1), ".mmacro");
    nextAndWait();
    ASSERT_EQ(current(), dravik::ALL_END) << log().toStdString();
    EXPECT_EQ(window->statusBar()->currentMessage(), "All Processes Finished");

    const QByteArray model = readFile(root + "/projects/beam.mmacro");
    EXPECT_TRUE(model.contains("$$MMACRO\nNAME,beam\nENODE,E1,E2\nMNODE,N3\n"))
        << model.toStdString();
    // Modal mass and angular frequency from the converted modes: 2 pi 1000 rad/s.
    EXPECT_TRUE(model.contains("MODE,1,4e-12,6283.18530717958"));
    EXPECT_TRUE(model.contains("MODE,2,1e-12,31415.926535897"));
    EXPECT_TRUE(model.contains(".SUBCKT beam N3 E1 E2 xi#1=0 xi#2=0\n"));
    EXPECT_TRUE(QFileInfo::exists(root + "/projects/beam/beam.mprj"));
}

// The extraction with the solver: the cantilever's analysis data file and the outside tool's
// static result go in, and every step runs the real scripts and engine.
TEST_F(StepFlow, an_electromechanical_project_with_the_solver_reaches_all_processes_finished) {
    newProject(true);
    const QString kinp = writeFile(root + "/results/beam.kinp", Cantilever::kinp());
    writeFile(root + "/results/beampost/DISP.res", Cantilever::staticResult());
    prompts.files.push_back(kinp);
    window->selectAnaF();
    EXPECT_EQ(cell(3, 0), QDir::toNativeSeparators(kinp));
    EXPECT_EQ(cell(4, 0), QDir::toNativeSeparators(root + "/results/beampost"));

    nextAndWait(); // Project Settings: the static result is converted
    ASSERT_EQ(current(), dravik::MODE_ANA) << log().toStdString();
    EXPECT_TRUE(log().contains("displacements of 11 nodes converted"));
    setCell(0, "8");
    prompts.answers.push_back(QMessageBox::Ok);
    nextAndWait(); // Modal Analysis: eight modes, then the contributions
    ASSERT_EQ(current(), dravik::MODE_SEL) << log().toStdString();
    EXPECT_TRUE(log().contains("contributions of 8 modes over 11 nodes"));

    // Modes 2 and 4 bend along the load; together they hold nearly all of it.
    QTableWidget* table = window->form().tableWidget;
    ASSERT_EQ(table->rowCount(), 8);
    const double first = Cantilever::bendingFrequency(3.516, Cantilever::secondMoment());
    EXPECT_NEAR(cell(1, 2).toDouble(), first, 5e-3 * first);
    EXPECT_GT(cell(1, 1).section('(', 1).section(' ', 0, 0).toDouble(), 95.0)
        << cell(1, 1).toStdString();
    tick(1);
    tick(3);
    nextAndWait();
    ASSERT_EQ(current(), dravik::CAP_ANA);
    ASSERT_EQ(table->rowCount(), 2);
    // A grid past the bound is refused as it is entered, before the run is even asked for.
    setCell(0, "-4e-7", 2);
    setCell(0, "4e-7", 3);
    setCell(0, "1e-13", 4);
    window->next();
    EXPECT_EQ(prompts.lastText(), "The grid of contributions has 8000001 points, more than the "
                                  "100000 a capacitance analysis takes.");
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(table->currentColumn(), 4);
    EXPECT_TRUE(idle());
    EXPECT_EQ(current(), dravik::CAP_ANA);
    for (int row : {0, 1}) {
        setCell(row, row == 0 ? "-4e-7" : "-1e-7", 2);
        setCell(row, row == 0 ? "4e-7" : "1e-7", 3);
        setCell(row, row == 0 ? "1e-7" : "5e-8", 4);
    }
    prompts.answers.push_back(QMessageBox::Ok);
    nextAndWait(); // Capacitance Analysis, with the result dialog
    ASSERT_EQ(current(), dravik::CAP_EQ_GET) << log().toStdString();
    EXPECT_TRUE(log().contains("1 conductor pairs at 45 points"));
    window->form().detailCheck->setChecked(true);
    setCell(2, "4");
    setCell(3, "2");
    nextAndWait();
    ASSERT_EQ(current(), dravik::NODE_SEL) << log().toStdString();
    setCell(0, "11");
    setCell(0, "tip", 1);
    nextAndWait();
    ASSERT_EQ(current(), dravik::OUTPUT);
    nextAndWait();
    ASSERT_EQ(current(), dravik::ALL_END) << log().toStdString();
    EXPECT_EQ(window->statusBar()->currentMessage(), "All Processes Finished");
    EXPECT_FALSE(log().contains("ERROR"));

    const QString model = readFile(root + "/projects/beam.mmacro");
    EXPECT_TRUE(model.contains("$$MMACRO\nNAME,beam\nENODE,BEAM,PLATE\nMNODE,tip\nMODE,2,"))
        << model.toStdString();
    EXPECT_TRUE(model.contains("\nMODE,4,"));
    EXPECT_TRUE(model.contains(".SUBCKT beam tip BEAM PLATE xi#2=0 xi#4=0\n"));
    const double omega =
        model.section("\nMODE,2,", 1).section('\n', 0, 0).section(',', 1, 1).toDouble();
    EXPECT_NEAR(omega, 2 * std::numbers::pi * first, 5e-3 * 2 * std::numbers::pi * first);
}

// Projects with the solver on the cantilever's analysis data, without outside displacement
// data, taken through Modal Analysis to the Mode Selection page.
class SolverModes : public StepFlow {
protected:
    void toModeSelection(const QByteArray& kinp, const QString& modes) {
        newProject(true);
        prompts.files.push_back(writeFile(root + "/results/beam.kinp", kinp));
        window->selectAnaF();
        ASSERT_TRUE(cell(4, 0).isEmpty());
        nextAndWait();
        setCell(0, modes);
        prompts.answers.push_back(QMessageBox::Ok);
        nextAndWait();
        ASSERT_EQ(current(), dravik::MODE_SEL) << log().toStdString();
        ASSERT_EQ(window->form().tableWidget->rowCount(), modes.toInt());
    }
    // Mode 2 is the first bending along z: 1.8751^2 of the clamped-free beam and, scaled to 1
    // at the tip, a quarter of the beam's mass.
    void expectFirstBendingAlongZInRow1() {
        const double first =
            Cantilever::bendingFrequency(1.87510407 * 1.87510407, Cantilever::secondMoment());
        EXPECT_NEAR(cell(1, 2).toDouble(), first, 1e-5 * first) << cell(1, 2).toStdString();
        const double quarter = Cantilever::density * Cantilever::width * Cantilever::thickness *
                               Cantilever::length / 4;
        EXPECT_NEAR(cell(1, 3).toDouble(), quarter, 1e-5 * quarter) << cell(1, 3).toStdString();
    }
};

// With a test load in the analysis data, the modal analysis writes the static response, the
// engine the contributions, and the page shows them beside each mode's frequency and mass.
TEST_F(SolverModes, mode_selection_shows_the_modes_with_their_contributions_to_the_test_load) {
    toModeSelection(Cantilever::kinp(), "8");
    EXPECT_TRUE(log().contains("contributions of 8 modes over 11 nodes")) << log().toStdString();
    // The tip deflects by F L^3 / (3 E I) along the load, exactly at the nodes of cubic beams.
    EXPECT_EQ(window->project()->dispFile(),
              QDir::toNativeSeparators(root + "/projects/beam/beam.disp"));
    const QList<QByteArray> lines = readFile(window->project()->dispFile()).trimmed().split('\n');
    ASSERT_TRUE(lines.back().startsWith("11,")) << lines.back().toStdString();
    const double tip = Cantilever::deflection(Cantilever::length);
    EXPECT_NEAR(lines.back().split(',')[3].toDouble(), tip, 1e-9 * tip);

    EXPECT_FALSE(window->form().tableWidget->isColumnHidden(1));
    expectFirstBendingAlongZInRow1();
    EXPECT_GT(cell(1, 1).section('(', 1).section(' ', 0, 0).toDouble(), 95.0)
        << cell(1, 1).toStdString();
}

// Without a test load the modal analysis runs alone and the page shows the EIGEN file's
// frequencies and masses in the records that the Modal Analysis page made.
TEST_F(SolverModes, mode_selection_shows_the_frequencies_of_the_eigen_file_without_a_test_load) {
    QByteArray kinp = Cantilever::kinp();
    kinp.replace(QString("LOAD,11,0,0,%1\n").arg(Cantilever::load).toUtf8(), "");
    ASSERT_FALSE(kinp.contains("LOAD"));
    toModeSelection(kinp, "4");
    EXPECT_FALSE(log().contains("contributions"));
    EXPECT_TRUE(window->form().tableWidget->isColumnHidden(1));
    expectFirstBendingAlongZInRow1();
}

// The contributions come from the project's CONT file, which the project file does not carry:
// reopened, the Capacitance Analysis page reads them as the Mode Selection page does, before
// that page is shown again.
TEST_F(SolverModes, the_capacitance_page_of_a_reopened_project_shows_its_contributions) {
    toModeSelection(Cantilever::kinp(), "8");
    tick(1);
    tick(3);
    nextAndWait();
    ASSERT_EQ(current(), dravik::CAP_ANA);
    const QStringList shown = {cell(0, 1), cell(1, 1)};
    EXPECT_GT(shown[0].toDouble(), 1e-9) << shown[0].toStdString();
    EXPECT_GT(shown[1].toDouble(), 1e-12) << shown[1].toStdString();
    window->save();
    prompts.files.push_back(root + "/projects/beam.mprj");
    window->open();
    ASSERT_EQ(current(), dravik::SETTING);
    window->onCapAna();
    ASSERT_EQ(current(), dravik::CAP_ANA);
    for (int row : {0, 1})
        EXPECT_EQ(cell(row, 1).toStdString(), shown[row].toStdString()) << "row " << row;
    EXPECT_EQ(cell(0, 0), "2");
    EXPECT_EQ(cell(1, 0), "4");
}

// Folders whose names hold blanks, as users' folders often do: the projects and a copy of the
// scripts.
class StepFlowInFoldersWithBlanks : public StepFlow {
protected:
    void placeFolders() override {
        QDir().mkpath(root + "/my projects");
        set("/dir/file", root + "/my projects");
        const QString scripts = root + "/my scripts";
        QDir().mkpath(scripts);
        for (const QFileInfo& file : QDir(DRAVIK_SCRIPTS).entryInfoList({"*.py"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(file.filePath(), scripts + "/" + file.fileName()));
        for (const char* key :
             {"conv2disp", "conv2eigen", "conv2cap", "execModeAna", "execCapAna"}) {
            const QString setting = QString("/tool/") + key;
            set(setting,
                scripts + "/" + QFileInfo(dravik::settings::text(ini, setting)).fileName());
        }
    }
};

// Each program gets the script, the option and the project path as one argument each.
TEST_F(StepFlowInFoldersWithBlanks, the_programs_get_paths_with_blanks_whole) {
    projectWithoutSolver();
    nextAndWait();
    ASSERT_EQ(current(), dravik::MODE_SEL) << log().toStdString();
    EXPECT_TRUE(log().contains("2 modes of 3 nodes converted")) << log().toStdString();
    EXPECT_TRUE(log().contains("displacements of 3 nodes converted"));
    EXPECT_TRUE(log().contains("contributions of 2 modes over 3 nodes"));
    EXPECT_TRUE(QFileInfo::exists(root + "/my projects/beam/beam.mprj"));
}

TEST_F(StepFlow, a_failing_program_leaves_the_step_undone_with_a_two_line_box) {
    projectWithoutSolver();
    // The static result names a node that the eigenmodes do not have: the engine refuses it.
    writeFile(root + "/results/beampost/DISP.res", "STATIC DISPLACEMENT\n9 0 0 1e-7 0 0 0\n");
    nextAndWait();
    EXPECT_EQ(current(), dravik::SETTING);
    EXPECT_FALSE(window->project()->steps().isDone(dravik::SETTING));
    EXPECT_TRUE(log().contains("node 9 of the DISP file is not in the EIGEN file"));
    EXPECT_EQ(prompts.lastText(), "Error occurred in Project Settings\nPlease check the log");
    EXPECT_TRUE(log().contains(">>Error occurred in Project Settings\n"));
    EXPECT_FALSE(window->form().nextButton->isHidden());
    EXPECT_TRUE(window->form().nextButton->isEnabled());
}

// An interpreter that is not there ends the step at once, its error line on a line of its own.
TEST_F(StepFlow, a_program_that_cannot_start_ends_the_step_with_its_error) {
    projectWithoutSolver();
    set("/tool/interpreter", root + "/no/python3");
    window->next();
    ASSERT_TRUE(waitFor([&] { return log().contains(">>Error occurred in Project Settings\n"); }))
        << log().toStdString();
    const QString project = QDir::toNativeSeparators(root + "/projects/beam/beam.mprj");
    EXPECT_TRUE(log().contains(
        "ERROR: Failed to start: " + QDir::toNativeSeparators(root + "/no/python3") + " " +
        DRAVIK_SCRIPTS "/conv2eigen.py " + project + "\n>>Error occurred in Project Settings\n"))
        << log().toStdString();
    EXPECT_EQ(prompts.lastText(), "Error occurred in Project Settings\nPlease check the log");
    EXPECT_TRUE(idle());
    EXPECT_TRUE(window->form().cancelButton->isHidden());
    EXPECT_TRUE(window->form().nextButton->isEnabled());
    EXPECT_EQ(window->statusBar()->currentMessage(), "Project Settings");
}

TEST_F(StepFlow, cancel_kills_the_chain_and_empties_the_files_it_was_making) {
    projectWithoutSolver();
    // An eigenmode conversion that takes its time.
    set("/tool/conv2eigen", writeFile(root + "/scripts/slow.py", "import time\ntime.sleep(30)\n"));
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

// A cantilever of ten beam elements with density has 60 unknowns with mass past its anchor, so
// no more than 60 modes: a larger count typed is refused before the mode list is made.
TEST_F(StepFlow, the_number_of_modes_is_bounded_by_the_structure) {
    newProject(true);
    prompts.files.push_back(writeFile(root + "/results/beam.kinp", Cantilever::kinp()));
    window->selectAnaF();
    nextAndWait();
    ASSERT_EQ(current(), dravik::MODE_ANA) << log().toStdString();
    for (const char* count : {"2147483647", "61"}) {
        setCell(0, count);
        window->next();
        EXPECT_EQ(prompts.boxes.back().title, "Error");
        EXPECT_EQ(prompts.lastText(),
                  "The structure has 60 unknowns with mass, so it has at most 60 modes.");
        EXPECT_EQ(window->project()->modes().count(), 0);
    }
    setCell(0, "60");
    QString message;
    EXPECT_TRUE(window->checkStep(message)) << message.toStdString();
}

TEST_F(StepFlow, page_checks_report_the_first_bad_cell) {
    projectWithoutSolver();
    struct Case {
        int row;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {1, "", "Please input the column."},
        {1, root + "/results/m.txt",
         "The extension of this file is invalid.\n"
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

// The start-up registers the compiled-in icons: tool bar, flow marks and buttons show them.
TEST_F(StepFlow, the_window_shows_its_icons) {
    EXPECT_TRUE(QFile::exists(":/Icon/Resources/new.png"));
    auto& ui = window->form();
    EXPECT_FALSE(ui.newAct->icon().pixmap(16, 16).isNull());
    EXPECT_FALSE(ui.saveAct->icon().pixmap(16, 16).isNull());
    EXPECT_FALSE(ui.checkSettingLabel->pixmap().isNull());
    EXPECT_FALSE(ui.doingSettingLabel->pixmap().isNull());
    EXPECT_FALSE(ui.arrowLabel_1->pixmap().isNull());
    EXPECT_FALSE(ui.nextButton->icon().pixmap(32, 32).isNull());
    EXPECT_FALSE(window->windowIcon().pixmap(16, 16).isNull());
}

} // namespace
} // namespace dravik_test
