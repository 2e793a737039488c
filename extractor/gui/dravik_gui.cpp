/*
 * Runs the main window: it finds the external tools, keeps the one open project and leads the user
 * through its steps. A step starts in next(), which checks the page, stores it into the project
 * and runs the step, either as external programs or at once. Both ways end in finishProc(), which
 * marks the step done and shows the next page. The project record holds the current step and the
 * done ones, and updateUi() derives the state of the widgets from it and from whether a program is
 * running. Whatever changes either of these must therefore lead to updateUi().
 */
#include "extractor/gui/dravik_gui.h"

#include "common/program_names.h"
#include "extractor/core/interpreter_check.h"
#include "extractor/core/settings.h"
#include "extractor/core/step_runs.h"
#include "extractor/gui/dlg_cap_res.h"
#include "extractor/gui/dlg_options.h"
#include "extractor/gui/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QStandardPaths>
#include <QScrollBar>
#include <QTextCursor>

namespace dravik {

namespace {

// For a folder entry the user picks a folder, but the setting stores the full path of the
// interpreter inside it.
struct ToolSetting {
    const char* key;
    const char* description;
    bool folder;
    // The file name a script must have; null for the interpreter and the engine.
    const char* script;
};

// Checked from top to bottom by checkTools(), which gives up at the first tool that can't be
// settled, so those below it are then not asked for.
const ToolSetting tools[] = {
    {"/tool/interpreter", QT_TRANSLATE_NOOP("Dravik_GUI", "folder where Python3 is installed"), true,
     nullptr},
    {"/tool/conv2disp", QT_TRANSLATE_NOOP("Dravik_GUI", "script to convert to DISP format"), false,
     "conv2disp.py"},
    {"/tool/conv2eigen", QT_TRANSLATE_NOOP("Dravik_GUI", "script to convert to EIGEN format"), false,
     "conv2eigen.py"},
    {"/tool/conv2cap", QT_TRANSLATE_NOOP("Dravik_GUI", "script to convert to CAP format"), false,
     "conv2cap.py"},
    {"/tool/execModeAna", QT_TRANSLATE_NOOP("Dravik_GUI", "script to execute eigen mode analysis"),
     false, "execModeAnalysis.py"},
    {"/tool/execCapAna",
     QT_TRANSLATE_NOOP("Dravik_GUI", "script to execute capacitance analysis"), false,
     "execCapAnalysis.py"},
    {"/tool/engine", QT_TRANSLATE_NOOP("Dravik_GUI", "engine to extract macromodels"), false,
     nullptr},
};

// Limits how often checkTools() repeats its question for one tool.
constexpr int maxTries = 5;

// File names differ only in spelling when their case differs on Windows, so "Conv2Disp.py" is
// accepted there and refused elsewhere.
bool sameFileName(const QString& path, const QString& name) {
#ifdef Q_OS_WIN
    return QFileInfo(path).fileName().compare(name, Qt::CaseInsensitive) == 0;
#else
    return QFileInfo(path).fileName() == name;
#endif
}

// Whether the path holds the tool the setting asks for: a script by its own file name, the
// engine by its answer to a version query (the interpreter is run: see interpreterFault).
bool isTool(const ToolSetting& tool, const QString& path) {
    // Folders and missing paths are refused before a process is started.
    if (!QFileInfo(path).isFile()) return false;
    if (tool.script) return sameFileName(path, QString::fromLatin1(tool.script));
    QProcess engine;
    engine.start(path, {QStringLiteral("--version")});
    // A program that is not the engine may wait for input or open a window, so it gets five
    // seconds and is then killed. The second wait lets the process end before its QProcess is
    // destroyed. A program that can't be started also ends up here.
    if (!engine.waitForFinished(5000)) {
        engine.kill();
        engine.waitForFinished(1000);
        return false;
    }
    // The answer must come from a normal exit with code 0 and begin with the name and a space, so
    // a longer word that merely starts with the name is refused.
    return engine.exitStatus() == QProcess::NormalExit && engine.exitCode() == 0 &&
           engine.readAllStandardOutput().startsWith("Dravik ");
}

// The folder for the interpreter's folder dialog to start in: that of the first interpreter on
// PATH that can run the scripts, else of the first one found.
QString interpreterFolderOnPath() {
    // Kept as the second choice. If the PATH folders are A, B and C, with a faulty interpreter in
    // A, none in B and a working one in C, the result is C; without C it is A. With none found,
    // the root folder is returned.
    QString first;
    for (const QString& folder : qEnvironmentVariable("PATH").split(QDir::listSeparator(),
                                                                    Qt::SkipEmptyParts)) {
        const QString found =
            QStandardPaths::findExecutable(settings::interpreterFileName(), {folder});
        if (found.isEmpty()) continue;
        if (interpreterFault(found).isEmpty()) return QDir::toNativeSeparators(folder);
        if (first.isEmpty()) first = folder;
    }
    return first.isEmpty() ? QDir::rootPath() : QDir::toNativeSeparators(first);
}

} // namespace

// The order matters: setupUi() creates the actions that checkTools() may disable, and
// createDefaults() comes before checkTools() reads the settings. The closing resetProject()
// creates the process manager and puts the empty window in order. The user may have to answer
// dialogs before the constructor returns.
Dravik_GUI::Dravik_GUI(QWidget* parent, Qt::WindowFlags flags, const QString& programFolder)
    : QMainWindow(parent, flags) {
    // An empty programFolder means the folder of the running program; the settings file is looked
    // for there.
    const QString folder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    iniPath = QDir::toNativeSeparators(folder + "/Dravik.INI");
    ui.setupUi(this);
    ui.logBrowser->setCursorWidth(1);
    setWindowTitle(tr("Orlanthe (Macromodel Extractor)"));
    ui.horizontalLayout_9->setAlignment(Qt::AlignRight);
    settings::createDefaults(iniPath, qEnvironmentVariable("Orlanthe_HOME"));
    checkTools();
    resetProject();
}

// The manager is a child object, which the QObject base deletes after this class's members are
// gone. It is reset here, while they still exist.
Dravik_GUI::~Dravik_GUI() {
    if (extProc) extProc->reset();
}

// Keeps each stored tool that still works and asks for the others, one at a time. A tool that
// can't be settled turns New and Open off, so no project can be started without it.
void Dravik_GUI::checkTools() {
    for (const ToolSetting& tool : tools) {
        const QString value = settings::text(iniPath, tool.key);
        // Marked in the bare context above; tr() would ask under the namespaced class name.
        const QString description = QCoreApplication::translate("Dravik_GUI", tool.description);
        // When the stored path is no file at all, there is nothing to run or explain, and the
        // question follows directly.
        if (tool.folder && QFileInfo(value).isFile()) {
            // A version manager's stand-in of that name may lack what the scripts import: the
            // interpreter is run, and when it cannot serve, the user hears why before the folder
            // is asked for again.
            const QString fault = interpreterFault(value);
            if (fault.isEmpty()) continue;
            critical(this, tr("Error"), fault + "\n" + tr("Please specify a directory again."));
        } else if (!tool.folder && !value.isEmpty() && isTool(tool, value)) {
            continue;
        }
        QString path;
        // Ends with a usable path, when the user cancels a dialog, or after maxTries wrong
        // answers. In the last two cases path is still empty, which the test below the loop takes
        // as failure.
        for (int attempt = 0; attempt < maxTries && path.isEmpty(); ++attempt) {
            if (tool.folder) {
                const QString folder = prompter().folder(
                    this, tr("Specify %1").arg(description), interpreterFolderOnPath());
                if (folder.isEmpty()) break;
                // The user names a folder, so the platform's interpreter file name is added and
                // the file is tested twice: that it exists, then that it can serve.
                const QString interpreter = folder + "/" + settings::interpreterFileName();
                if (!QFileInfo(interpreter).isFile()) {
                    critical(this, tr("Error"),
                             tr("Python3 is not installed in this directory.\n") +
                                 tr("Please specify a directory again."));
                } else if (const QString fault = interpreterFault(interpreter); !fault.isEmpty()) {
                    critical(this, tr("Error"),
                             fault + "\n" + tr("Please specify a directory again."));
                } else {
                    path = QFileInfo(interpreter).absoluteFilePath();
                }
            } else {
                const QString filter =
                    QString(tool.key) == "/tool/engine"
                        ? tr("executable format") + " (" + velmora::programFilePattern() + ")"
                        : tr("Python script (*.py)");
                const QString file = prompter().openFile(
                    this, tr("Specification of %1").arg(description), ".", filter);
                if (file.isEmpty()) break;
                // A wrong file and a missing one get different messages; both use up one attempt.
                if (isTool(tool, file))
                    path = file;
                else if (QFileInfo::exists(file))
                    critical(this, tr("Error"),
                             tr("%1 is not the %2.\nPlease specify again.").arg(file, description));
                else
                    critical(this, tr("Error"),
                             tr("%1 does not exist.\nPlease specify again.").arg(file));
            }
        }
        if (path.isEmpty()) {
            critical(this, tr("Error"),
                     tr("%1 was not specified correctly.\nNo macromodel can be extracted.")
                         .arg(description));
            ui.newAct->setEnabled(false);
            ui.openAct->setEnabled(false);
            return;
        }
        // Stored as soon as it is settled, so the answers given so far are kept even if a later
        // tool fails.
        settings::setText(iniPath, tool.key, QDir::toNativeSeparators(path));
    }
}

// Returns the window to its state without a project. Callers ask about unsaved changes first, as
// nothing is saved here.
void Dravik_GUI::resetProject() {
    projectPath.clear();
    basicRows.clear();
    detailRows.clear();
    // Dropped before the manager is reset: should a finished signal still arrive, finishProc()
    // finds no project and returns.
    mprj.reset();
    if (extProc) {
        extProc->reset();
    } else {
        // Created once and reset from then on. Making the connections again for every project
        // would run finishProc() and write each log text more than once.
        extProc = new ExtProcManager(this);
        connect(extProc, &ExtProcManager::finished, this, &Dravik_GUI::finishProc);
        connect(extProc, &ExtProcManager::getMessage, this,
                qOverload<const QString&>(&Dravik_GUI::outputLog));
    }
    ui.logBrowser->clear();
    statusBar()->showMessage(QString());
    setWindowTitle(tr("Orlanthe (Macromodel Extractor)"));
    setWindowModified(false);
    updateUi();
}

// Collects the current step, the flow, the done steps and the running state once and hands the
// same values to the parts below, so they can't disagree. With no project, cur is -1 and both
// lists are empty.
void Dravik_GUI::updateUi() {
    const bool open = mprj != nullptr;
    const bool running = extProc && extProc->isRunning();
    int cur = -1;
    QList<int> flow, done;
    if (open) {
        cur = mprj->steps().currentStep();
        mprj->steps().copyTo(flow);
        mprj->steps().doneSteps(done);
    }
    updateFlowPanel(cur, flow, done, running);
    updateTableArea(cur, running);
    ui.logLabel->setVisible(open);
    ui.logBrowser->setVisible(open);
    updateActions(running);
    updateFlowButtons(cur, running);
    updateStatusBar(cur, running);
}

void Dravik_GUI::updateFlowPanel(int cur, const QList<int>& flow, const QList<int>& done,
                                 bool running) {
    // These four arrays are indexed by step key, so their order must be that of the steps and a
    // new step needs an entry in each. The first arrow is null because no arrow leads to the first
    // step.
    QPushButton* buttons[] = {ui.settingButton, ui.modeAnaButton, ui.modeSelButton,
                              ui.capAnaButton,  ui.capEqGetButton, ui.nodeSelButton,
                              ui.outputButton};
    QLabel* arrows[] = {nullptr,         ui.arrowLabel_1, ui.arrowLabel_2, ui.arrowLabel_3,
                        ui.arrowLabel_4, ui.arrowLabel_5, ui.arrowLabel_6};
    QLabel* busy[] = {ui.doingSettingLabel, ui.doingModeAnaLabel,  ui.doingModeSelLabel,
                      ui.doingCapAnaLabel,  ui.doingCapEqGetLabel, ui.doingNodeSelLabel,
                      ui.doingOutputLabel};
    QLabel* checks[] = {ui.checkSettingLabel, ui.checkModeAnaLabel,  ui.checkModeSelLabel,
                        ui.checkCapAnaLabel,  ui.checkCapEqGetLabel, ui.checkNodeSelLabel,
                        ui.checkOutputLabel};
    const bool open = mprj != nullptr;
    ui.procLabel->setVisible(open && flow.contains(SETTING));
    // The step after the last done one in flow is open to the user as well.
    int following = -1;
    if (open) {
        // With flow {0, 1, 3, 6} and done {0, 1}, the last done step is at index 1 and following
        // becomes 3. With nothing done, lastDone is -1 and the first step of the flow is taken.
        // When the last step is done, following stays -1.
        const int lastDone = done.isEmpty() ? -1 : int(flow.indexOf(done.last()));
        if (lastDone + 1 < flow.size()) following = flow[lastDone + 1];
    }
    for (int key = SETTING; key <= OUTPUT; ++key) {
        const bool inFlow = open && flow.contains(key);
        buttons[key]->setVisible(inFlow);
        if (arrows[key]) arrows[key]->setVisible(inFlow);
        busy[key]->setVisible(open && key == cur && running);
        checks[key]->setVisible(open && done.contains(key));
        // Done steps can be revisited and the following one entered; later ones stay locked. The
        // setting button is left as it is.
        if (key != SETTING) buttons[key]->setEnabled(done.contains(key) || key == following);
        // The current step's button text is red. The palette is set for the others as well, so the
        // step just left turns black again.
        QPalette palette = buttons[key]->palette();
        palette.setBrush(QPalette::All, QPalette::ButtonText,
                         QBrush(key == cur ? QColor(255, 0, 0) : QColor(0, 0, 0)));
        buttons[key]->setPalette(palette);
    }
}

// Decides which rows and buttons the current page shows. It reads basicRows and detailRows, so
// setRowLists() has to have filled them for the page beforehand.
void Dravik_GUI::updateTableArea(int cur, bool running) {
    QWidget* widgets[] = {ui.tableLabel, ui.detailCheck, ui.addButton,
                          ui.removeButton, ui.showButton, ui.tableWidget};
    if (!mprj || cur < 0 || cur == ALL_END) {
        for (QWidget* widget : widgets)
            widget->hide();
        return;
    }
    ui.tableLabel->show();
    ui.tableWidget->show();
    QTableWidget* table = ui.tableWidget;
    // Hides all rows first, so none stays visible from the list used before.
    auto showRows = [&](const QList<int>& rows) {
        for (int row = 0; row < table->rowCount(); ++row)
            table->setRowHidden(row, true);
        for (int row : rows)
            table->setRowHidden(row, false);
    };
    if (cur == SETTING || cur == CAP_EQ_GET) {
        ui.detailCheck->show();
        showRows(ui.detailCheck->isChecked() ? detailRows : basicRows);
    } else if (cur == OUTPUT) {
        ui.detailCheck->hide();
        // The output page has no check box for details; a model format other than 0 brings up the
        // longer list instead.
        showRows(mprj->modelFormat() != 0 ? detailRows : basicRows);
    } else {
        ui.detailCheck->hide();
        for (int row = 0; row < table->rowCount(); ++row)
            table->setRowHidden(row, false);
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    const bool nodePage = cur == NODE_SEL;
    ui.addButton->setVisible(nodePage);
    ui.removeButton->setVisible(nodePage);
    // The result can be viewed only on the capacitance page once that step is done, the same
    // condition that showResult() tests.
    ui.showButton->setVisible(!nodePage && cur == CAP_ANA && mprj->steps().isDone(CAP_ANA));
    for (QWidget* widget : widgets)
        widget->setEnabled(!running);
}

// New and Open are left out on purpose: checkTools() and onOptions() decide about them. Options
// can be changed only with no project open, and neither closing the project nor leaving is offered
// while a program runs.
void Dravik_GUI::updateActions(bool running) {
    const bool open = mprj != nullptr;
    ui.saveAct->setEnabled(open);
    ui.saveAsAct->setEnabled(open);
    ui.optionAct->setEnabled(!open);
    ui.closeAct->setEnabled(open && !running);
    ui.exitAct->setEnabled(!running);
}

void Dravik_GUI::updateFlowButtons(int cur, bool running) {
    if (!mprj) {
        ui.backButton->hide();
        ui.nextButton->hide();
        ui.cancelButton->hide();
        return;
    }
    // The first step has nothing before it and the end nothing after it. Cancel is visible only
    // while there is a program to stop.
    ui.backButton->setVisible(cur != SETTING);
    ui.nextButton->setVisible(cur != ALL_END);
    ui.backButton->setEnabled(!running);
    ui.nextButton->setEnabled(!running);
    ui.cancelButton->setVisible(running);
}

void Dravik_GUI::updateStatusBar(int cur, bool running) {
    // The empty window says what the program is for and where to begin.
    const QString text = mprj ? ProcManager::title(cur) + (running ? tr("Executing...") : QString())
                              : tr("Macromodel extraction from a structural analysis: begin with "
                                   "File > New.");
    statusBar()->showMessage(text);
}

// Depends on the current step and on the table's row count, so it must be called after the table
// has its rows.
void Dravik_GUI::setRowLists() {
    const int cur = mprj ? mprj->steps().currentStep() : -1;
    if (!mprj) {
        basicRows.clear();
        detailRows.clear();
        return;
    }
    rowListsFor(*mprj, cur, ui.tableWidget->rowCount(), settings::text(iniPath, "/ext/anaFile"),
                basicRows, detailRows);
}

// Empties the table for a new page. Contents and headers go with clear(), but hidden rows and
// columns stay hidden, so each is shown again; otherwise rows that the last page hid would be
// missing on this one.
void Dravik_GUI::initTable(int rows, int columns, bool horizontalHeader, bool verticalHeader) {
    QTableWidget* table = ui.tableWidget;
    table->clear();
    table->setRowCount(rows);
    table->setColumnCount(columns);
    for (int row = 0; row < rows; ++row)
        table->setRowHidden(row, false);
    for (int column = 0; column < columns; ++column)
        table->setColumnHidden(column, false);
    table->setCornerButtonEnabled(false);
    table->horizontalHeader()->setVisible(horizontalHeader);
    table->verticalHeader()->setVisible(verticalHeader);
}

// The extension brings its own dot: "Project" and ".mprj" give "Project (*.mprj)".
QString Dravik_GUI::filterText(const QString& description, const QString& extension) {
    return description + " (*" + extension + ")";
}

// The check box state is read by updateTableArea(), so a refresh is enough.
void Dravik_GUI::clickDetailCheck() {
    updateUi();
}

void Dravik_GUI::setTabChanged(int, int) {
    setWindowModified(true);
}

void Dravik_GUI::setTabChanged() {
    setWindowModified(true);
}

void Dravik_GUI::changeDrSetTypeCombo() {
    setWindowModified(true);
}

// Names the base class because close() of this class closes only the project. The window's close
// leads to closeEvent() and its question.
void Dravik_GUI::exit() {
    QMainWindow::close();
}

// Lets a page fill its cells without marking the project as changed. A call with true needs a
// later one with false, or edits by the user go unnoticed; a repeated false adds no second
// connection.
void Dravik_GUI::quietTable(bool quiet) {
    // The form connects the table by signature, so the pairing is undone the same way.
    if (quiet)
        disconnect(ui.tableWidget, SIGNAL(cellChanged(int,int)), this, SLOT(setTabChanged()));
    else
        connect(ui.tableWidget, SIGNAL(cellChanged(int,int)), this, SLOT(setTabChanged()),
                Qt::UniqueConnection);
}

void Dravik_GUI::onOptions() {
    DlgOptions dialog(iniPath, this);
    // Cancel leaves the settings, and so New and Open, as they were.
    if (prompter().exec(dialog) != QDialog::Accepted) return;
    ui.newAct->setEnabled(dialog.isValid());
    ui.openAct->setEnabled(dialog.isValid());
}

// Running steps

void Dravik_GUI::execProcs(const QStringList& programs, const QList<QStringList>& arguments) {
    // One run at a time: a call while programs are running does nothing. The two lists are
    // parallel, with arguments[i] belonging to programs[i], so lists of different length are
    // refused.
    if (!mprj || extProc->isRunning()) return;
    if (programs.isEmpty() || programs.size() != arguments.size()) return;
    outputLog(tr("output MPRJ file"), true);
    StepLaunch launch{programs, arguments};
    QString message;
    // On failure nothing has been started, and the reason goes to the log only.
    if (!prepareLaunch(*mprj, launch, message)) {
        outputLog(message, false);
        return;
    }
    // Started from launch, as prepareLaunch() left it, not from the parameters. The result arrives
    // later through the finished signal; the refresh after this line shows the busy mark and the
    // Cancel button.
    extProc->start(launch.programs, launch.arguments);
    updateUi();
}

void Dravik_GUI::execProc(const QString& program, const QStringList& arguments) {
    execProcs(QStringList{program}, QList<QStringList>{arguments});
}

// Sends the check to the page of the current step. With no project or at the end there is nothing
// to check, and the answer is true.
bool Dravik_GUI::checkStep(QString& message) {
    switch (mprj ? mprj->steps().currentStep() : -1) {
    case SETTING: return checkSetting(message);
    case MODE_ANA: return checkModeAna(message);
    case MODE_SEL: return checkModeSel(message);
    case CAP_ANA: return checkCapAna(message);
    case CAP_EQ_GET: return checkCapEqGet(message);
    case NODE_SEL: return checkNodeSel(message);
    case OUTPUT: return checkOutput(message);
    default: return true;
    }
}

void Dravik_GUI::runStep() {
    const int cur = mprj ? mprj->steps().currentStep() : -1;
    switch (cur) {
    case SETTING: runSetting(); break;
    case MODE_ANA: runModeAna(); break;
    case CAP_ANA: runCapAna(); break;
    case CAP_EQ_GET: runCapEqGet(); break;
    case OUTPUT: runOutput(); break;
    // The two selection steps run no program, so they are finished on the spot. finishProc() then
    // already shows the next page, and the selection cleared below is that page's.
    case MODE_SEL:
    case NODE_SEL: finishProc(true); break;
    default: return;
    }
    ui.tableWidget->clearSelection();
}

// Opens the page of the given step. A key without a page makes the end of the flow current, where
// updateTableArea() hides the table.
void Dravik_GUI::showStep(int key) {
    switch (key) {
    case SETTING: onSetting(); break;
    case MODE_ANA: onModeAna(); break;
    case MODE_SEL: onModeSel(); break;
    case CAP_ANA: onCapAna(); break;
    case CAP_EQ_GET: onCapEqGet(); break;
    case NODE_SEL: onNodeSel(); break;
    case OUTPUT: onOutput(); break;
    default:
        if (mprj && mprj->steps().setCurrent(ALL_END)) updateUi();
        break;
    }
}

// Copies the visible page's entries into mprj. Saving and running both call it first, because they
// work from the record and not from the widgets.
void Dravik_GUI::storePage() {
    switch (mprj ? mprj->steps().currentStep() : -1) {
    case SETTING: storeSetting(); break;
    case MODE_ANA: storeModeAna(); break;
    case MODE_SEL: storeModeSel(); break;
    case CAP_ANA: storeCapAna(); break;
    case CAP_EQ_GET: storeCapEqGet(); break;
    case NODE_SEL: storeNodeSel(); break;
    case OUTPUT: storeOutput(); break;
    default: break;
    }
}

// When there is no step to move to, the refresh still shows the check mark of the step just
// finished.
void Dravik_GUI::goNextStep() {
    if (mprj && mprj->steps().next())
        showStep(mprj->steps().currentStep());
    else
        updateUi();
}

void Dravik_GUI::goPrevStep() {
    if (mprj && mprj->steps().back()) showStep(mprj->steps().currentStep());
}

void Dravik_GUI::back() {
    goPrevStep();
}

// A step that is done and unchanged is only passed over, not run again. If it was changed, the
// results from this step on no longer fit, so their done marks are taken back and the step runs
// again.
void Dravik_GUI::next() {
    if (!mprj) return;
    const int cur = mprj->steps().currentStep();
    if (mprj->steps().isDone(cur)) {
        if (!isWindowModified()) {
            goNextStep();
            return;
        }
        if (cur == SETTING || cur == MODE_ANA || cur == MODE_SEL || cur == CAP_ANA) {
            const auto answer = question(
                this, tr("Conformation"),
                tr("You retry the following operations after you changed parameters.\n") +
                    tr("Do you save the temporary data?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (answer == QMessageBox::Cancel) return;
            // Comes before resetFrom() and storePage(), so the copy still holds the old parameters
            // together with the done marks that belong to them.
            if (answer == QMessageBox::Yes) saveTemp();
        }
        mprj->steps().resetFrom(cur);
    }
    QString message;
    // The check comes before storing, so entries it refuses do not reach mprj from here. A check
    // that fails without a message stops silently.
    if (checkStep(message)) {
        storePage();
        runStep();
    } else if (!message.isEmpty()) {
        critical(this, tr("Error"), message);
    }
}

void Dravik_GUI::cancel() {
    if (!mprj) return;
    // The programs are stopped before their outputs are cleared, since one still running could
    // write them again.
    extProc->kill();
    const int cur = mprj->steps().currentStep();
    // The step was never marked done, so after clearing it stands as before the run and Next can
    // start it again.
    clearCancelledOutputs(*mprj, cur);
    const QString text = tr("%1 was cancelled").arg(ProcManager::title(cur));
    outputLog(text, true);
    information(this, tr("Confirmation"), text);
    updateUi();
}

// Ends a step, called by the process manager's signal or directly by runStep(). cur and title are
// taken at the start because goNextStep() changes the current step.
void Dravik_GUI::finishProc(bool ok) {
    if (!mprj) return;
    const int cur = mprj->steps().currentStep();
    const QString title = ProcManager::title(cur);
    if (ok) {
        if (cur < 0 || !mprj->steps().setCurrentDone()) return;
        outputLog(tr("Finished %1").arg(title), true);
        // The coefficients are shown in a modal dialog before the flow moves on, so the user sees
        // them while the capacitance page is still open.
        if (cur == CAP_ANA) {
            DlgCapRes dialog(this);
            QString message;
            if (!dialog.readCapFile(mprj->capFile(), message)) {
                critical(this, tr("Error"), message);
                return;
            }
            prompter().exec(dialog);
        }
        goNextStep();
        return;
    }
    // After a failure the step is not marked done and stays current, so the user can read the log,
    // correct the page and press Next again.
    const QString text = tr("Error occurred in %1").arg(title);
    outputLog(text, true);
    critical(this, tr("Error"), text + "\n" + tr("Please check the log"));
    updateUi();
}

// A heading "Finished X" appears as ">>Finished X" on a line of its own; other text goes in as it
// comes, with no line break added.
void Dravik_GUI::outputLog(const QString& text, bool heading) {
    if (text.isEmpty()) return;
    const QString shown = heading ? ">>" + text + "\n" : text;
    QTextCursor cursor = ui.logBrowser->textCursor();
    // The user may have clicked somewhere in the log, so the cursor is moved to the end first.
    // Setting it back on the browser scrolls the new text into view.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
    ui.logBrowser->setTextCursor(cursor);
}

// The form with one parameter that the manager's message signal connects to; program output is
// never a heading.
void Dravik_GUI::outputLog(const QString& text) {
    outputLog(text, false);
}

// Reads the file afresh on each call, so the table shows what is on disk now.
void Dravik_GUI::showResult() {
    if (!mprj || mprj->steps().currentStep() != CAP_ANA || !mprj->steps().isDone(CAP_ANA) ||
        mprj->capFile().isEmpty())
        return;
    DlgCapRes dialog(this);
    QString message;
    if (dialog.readCapFile(mprj->capFile(), message))
        prompter().exec(dialog);
    else
        critical(this, tr("Error"), message);
}

} // namespace dravik
