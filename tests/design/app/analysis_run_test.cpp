#include "app_fixture.h"

#include "design/analysis/ui/dlg_ana_log.h"
#include "design/analysis/ui/dlg_error_log.h"
#include "design/analysis/ui/dlg_select_graph_data.h"
#include "design/app/docks.h"
#include "design/app/shell_services.h"
#include "design/elements/macromodel.h"
#include "design/model/gvar_manager.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_text_pages.h"

#include <QAction>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The analysis settings stand in for a user who typed the deck on the dialog's netlist page.
class HandDeck : public AnalysisDialogs {
public:
    bool runSettings(ModelFrame*, PMCdata* document) override {
        ++runs;
        if (!accept) return false;
        document->manager()->setNetlistText(deck);
        document->manager()->setNetlistEdited(true);
        return true;
    }
    QString deck;
    bool accept = true;
    int runs = 0;
};

const char* kDivider = "divider\nv1 in 0 dc 1\nr1 in out 1k\nr2 out 0 1k\n"
                       ".dc v1 0 2 1\n.end";

} // namespace

class AnalysisRunTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        setAnalysisDialogs(&dialogs);
        // The simulator and a graph program that notes its arguments, both beside Korvath.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNSIM_PROGRAM), path("tarnsim")));
        writeFile(path("velmora-graph"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/graph-args.txt\"\n");
        QFile::setPermissions(path("velmora-graph"), QFile::permissions(path("velmora-graph")) |
                                                     QFileDevice::ExeOwner);
        ASSERT_TRUE(start({QStringLiteral("-notitle")}));
        ASSERT_TRUE(boxTitles().isEmpty()) << prompter.boxes.value(0).text.toStdString();
        dialogs.deck = QString::fromLatin1(kDivider);
        MEnv::instance()->setInt(MEnv::CHECK_MECH_NETWORK, 0);
        MEnv::instance()->setInt(MEnv::CHECK_ELE_NETWORK, 0);
    }

    void TearDown() override {
        QProcess* process = frame() ? frame()->simProcess() : nullptr;
        if (process && process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
        KorvathAppTest::TearDown();
        setAnalysisDialogs(nullptr);
    }

    QString work() const { return MEnv::instance()->getString(MEnv::FILE_TEMP_DIR); }

    // The graph program runs on its own; its notes appear when it has run.
    QString graphArguments() {
        QElapsedTimer clock;
        clock.start();
        QString text;
        while (clock.elapsed() < 10000 && (text = readFile(path("graph-args.txt"))).isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return text;
    }

    HandDeck dialogs;
};

TEST_F(AnalysisRunTest, a_run_writes_the_netlist_runs_tarnsim_and_draws_the_csv) {
    QSignalSpy output(frame(), &ModelFrame::getAnaLog);
    frame()->OnAna();
    EXPECT_FALSE(frame()->form().actionAna->isEnabled());
    EXPECT_TRUE(frame()->anaLogDialog()->isVisible());
    ASSERT_TRUE(waitForRun());
    // The simulator's output went to the log window, which the end of the run closed.
    EXPECT_GT(output.count(), 0);
    EXPECT_FALSE(output.value(0).value(0).toString().isEmpty());
    EXPECT_FALSE(frame()->anaLogDialog()->isVisible());
    EXPECT_TRUE(boxTitles().isEmpty()) << prompter.boxes.value(0).text.toStdString();

    EXPECT_EQ(frame()->rawPath(), QDir::toNativeSeparators(work() + "/output.raw"));
    EXPECT_EQ(frame()->errorLogPath(), QDir::toNativeSeparators(work() + "/error.log"));
    EXPECT_EQ(readFile(work() + "/output.net"), QString::fromLatin1(kDivider) + "\n");
    EXPECT_TRUE(readFile(frame()->rawPath()).contains(QStringLiteral("Variables:")));
    const QString csv = readFile(work() + "/output.csv");
    EXPECT_FALSE(csv.isEmpty());
    // V(out) of the divider at 1 V.
    EXPECT_TRUE(csv.contains(QStringLiteral(",5.000000000000000e-01,"))) << csv.toStdString();
    EXPECT_TRUE(frame()->form().actionAnaGraph->isEnabled());
    EXPECT_TRUE(frame()->form().actionAnaLog->isEnabled());
    EXPECT_GE(manager()->calcTime(), 0.0);
    // The graph program got the CSV file and each graph argument as arguments of their own:
    // first the CSV header-line count.
    const QStringList arguments = graphArguments().trimmed().split('\n');
    ASSERT_GE(arguments.size(), 2);
    EXPECT_EQ(arguments.at(0), QDir::toNativeSeparators(work() + "/output.csv"));
    EXPECT_EQ(arguments.at(1), QStringLiteral("3"));

    // A second run keeps the first run's files and numbers its own.
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(frame()->rawPath(), QDir::toNativeSeparators(work() + "/output-1.raw"));
    EXPECT_TRUE(QFileInfo::exists(work() + "/output-1.net"));
    EXPECT_TRUE(QFileInfo::exists(work() + "/output-1.csv"));
    EXPECT_TRUE(QFileInfo::exists(work() + "/output.csv"));
}

TEST_F(AnalysisRunTest, paths_with_blanks_reach_the_simulator_as_single_arguments) {
    app()->shutDown();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("work folder")));
    writeFile(path("KORVATH.INI"), "[MAIN]\nFILE_TEMP_DIR=work folder\n");
    ASSERT_TRUE(start());
    MEnv::instance()->setInt(MEnv::CHECK_MECH_NETWORK, 0);
    MEnv::instance()->setInt(MEnv::CHECK_ELE_NETWORK, 0);
    MEnv::instance()->setString(MEnv::TOOL_SOLVER, path("tarnsim"));
    MEnv::instance()->setString(MEnv::TOOL_MAKEGRAPH, path("velmora-graph"));
    EXPECT_TRUE(work().endsWith(QStringLiteral("work folder")));
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    EXPECT_TRUE(boxTitles().isEmpty()) << prompter.boxes.value(0).text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(work() + "/output.csv"));
}

TEST_F(AnalysisRunTest, a_failing_run_offers_the_log_and_then_the_graph) {
    dialogs.deck = QStringLiteral("broken\nq1 a b c nosuchmodel\n.tran 1 2\n.end");
    prompter.answers = {QMessageBox::No, QMessageBox::No};
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes[0].text,
              QStringLiteral("A error occurred during analysis.\nDo you check the analysis log ?"));
    EXPECT_EQ(prompter.boxes[1].text, QStringLiteral("Display the graph ?"));
    EXPECT_FALSE(QFileInfo::exists(work() + "/output.csv"));
}

TEST_F(AnalysisRunTest, missing_programs_and_a_cancelled_dialog_start_nothing) {
    dialogs.accept = false;
    frame()->OnAna();
    EXPECT_FALSE(QFileInfo::exists(work() + "/output.net"));
    EXPECT_TRUE(frame()->form().actionAna->isEnabled());

    dialogs.accept = true;
    MEnv::instance()->setString(MEnv::TOOL_SOLVER, path("nosuchsolver"));
    frame()->OnAna();
    EXPECT_EQ(boxTitles(), QStringList{QStringLiteral("Velmora")});
    EXPECT_EQ(prompter.boxes.value(0).text, QStringLiteral("Failed to execute analysis engine."));
    EXPECT_TRUE(frame()->form().actionAna->isEnabled());
    EXPECT_FALSE(frame()->form().actionAnaGraph->isEnabled());

    // With the simulator back but no graph program the CSV is written and the box says why.
    prompter.boxes.clear();
    MEnv::instance()->setString(MEnv::TOOL_SOLVER, path("tarnsim"));
    MEnv::instance()->setString(MEnv::TOOL_MAKEGRAPH, path("nosuchgraph"));
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(QStringLiteral("Failed to display graph.")));
    EXPECT_TRUE(prompter.boxes[0].text.contains(QStringLiteral("nosuchgraph")));
    // Only existing files take names: the failed start wrote its netlist but no raw file.
    EXPECT_TRUE(QFileInfo::exists(work() + "/output-1.net"));
    EXPECT_EQ(frame()->rawPath(), QDir::toNativeSeparators(work() + "/output.raw"));
    EXPECT_TRUE(QFileInfo::exists(work() + "/output.csv"));
}

TEST_F(AnalysisRunTest, cancelling_a_run_records_no_time_and_leaves_graph_disabled) {
    dialogs.deck = QStringLiteral("slow\nv1 in 0 sin(0 1 1k)\nr1 in 0 1k\n.tran 1n 100m\n.end");
    frame()->OnAna();
    ASSERT_EQ(frame()->simProcess()->state() != QProcess::NotRunning, true);
    frame()->OnAnaCancel();
    // Cancel returns once the simulator has ended.
    ASSERT_EQ(frame()->simProcess()->state(), QProcess::NotRunning);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_LT(manager()->calcTime(), 0.0);
    EXPECT_TRUE(frame()->form().actionAna->isEnabled());
    EXPECT_FALSE(frame()->form().actionAnaGraph->isEnabled());
    EXPECT_FALSE(frame()->form().actionAnaLog->isEnabled());
}

// The run ends while the log window asks whether to stop it: the question closes by itself, and
// a late Yes (or Cancel) stops nothing, so the finished run keeps its graph and log.
TEST_F(AnalysisRunTest, a_question_about_a_run_that_has_ended_does_not_act_on_it) {
    auto* log = qobject_cast<DlgAnaLog*>(frame()->anaLogDialog());
    ASSERT_NE(log, nullptr);
    QStringList asked;
    QTimer answerLate;
    answerLate.setInterval(5);
    QObject::connect(&answerLate, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (!asked.contains(box->text())) asked.append(box->text());
        if (frame()->simProcess()->state() == QProcess::NotRunning)
            box->button(QMessageBox::Yes)->click();
    });
    answerLate.start();
    // A run long enough for the question to come up while it goes on.
    dialogs.deck = QStringLiteral("ramp\nv1 in 0 pulse(0 1 0 1m)\nr1 in out 1k\nc1 out 0 1u\n"
                                  ".tran 10n 1m\n.end");
    frame()->OnAna();
    ASSERT_NE(frame()->simProcess()->state(), QProcess::NotRunning);
    log->close();
    answerLate.stop();
    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(asked.value(0), QStringLiteral("The analysis is still running.\nDo you stop it? "
                                             "(No closes this window and lets it run on.)"));
    EXPECT_FALSE(log->isVisible());
    EXPECT_TRUE(frame()->form().actionAnaGraph->isEnabled());
    EXPECT_TRUE(frame()->form().actionAnaLog->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(work() + "/output.csv")) << "the graph step followed the run";
    // Its dialog is a window of the main window, so it does not come up behind it.
    EXPECT_EQ(frame()->findChildren<DlgSelectGraphData*>().size(), 1);
    // Cancel from the window after the end does nothing either.
    frame()->OnAnaCancel();
    EXPECT_TRUE(frame()->form().actionAnaGraph->isEnabled());
}

// The graph of a failed run that wrote a raw header and no values says so instead of offering
// an empty list.
TEST_F(AnalysisRunTest, the_graph_of_a_run_that_left_no_results_says_so) {
    dialogs.deck = QStringLiteral("broken\nq1 a b c nosuchmodel\n.tran 1 2\n.end");
    prompter.answers = {QMessageBox::No, QMessageBox::Yes};
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    ASSERT_EQ(prompter.boxes.size(), 3);
    EXPECT_EQ(prompter.boxes[2].title, QStringLiteral("Velmora"));
    EXPECT_EQ(prompter.boxes[2].text,
              QStringLiteral("Failed to read the results of the run: it holds no values (%1).")
                  .arg(frame()->rawPath()));
    EXPECT_FALSE(QFileInfo::exists(work() + "/output.csv"));
}

// The error log goes to the configured editor; without one, or when it cannot be started,
// Korvath shows the log in a window of its own, and a failed start is said.
TEST_F(AnalysisRunTest, the_error_log_opens_in_the_editor_or_in_korvaths_own_window) {
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    ASSERT_TRUE(QFileInfo::exists(frame()->errorLogPath()));
    writeFile(path("editor"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/editor-args.txt\"\n");
    QFile::setPermissions(path("editor"), QFile::permissions(path("editor")) | QFileDevice::ExeOwner);
    auto ownWindow = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* view = qobject_cast<DlgErrorLog*>(widget); view && view->isVisible()) return view;
        return static_cast<DlgErrorLog*>(nullptr);
    };
    const struct {
        const char* name;
        QString editor;
        bool started;
        bool told;
    } cases[] = {
        {"an editor", path("editor"), true, false},
        {"none configured", QString(), false, false},
        {"an editor that is not there", path("no-editor"), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.boxes.clear();
        if (DlgErrorLog* view = ownWindow()) view->close();
        QFile::remove(path("editor-args.txt"));
        MEnv::instance()->setString(MEnv::TOOL_EDITOR, c.editor);
        frame()->OnAnaLog();
        if (c.started) {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 10000 && readFile(path("editor-args.txt")).isEmpty())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_EQ(readFile(path("editor-args.txt")).trimmed(), frame()->errorLogPath());
        }
        EXPECT_EQ(ownWindow() != nullptr, !c.started);
        if (!c.started) {
            EXPECT_EQ(ownWindow()->text(), readFile(frame()->errorLogPath()));
            // A window of the main window, so it stays above it.
            EXPECT_EQ(ownWindow()->parentWidget(), frame());
        }
        ASSERT_EQ(prompter.boxes.size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_EQ(prompter.boxes[0].text,
                      "Failed to start the text editor (" + path("no-editor") +
                          ").\nThe analysis log is shown in Korvath's own window.");
        }
    }
}

namespace {

// Resident memory of this process in MB.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

} // namespace

// A transient of ten million steps streams its progress into the log window for a while: the
// window keeps its text bounded and moves its bar, Korvath's memory stays where it was, and
// Cancel ends the simulator within a second.
TEST_F(AnalysisRunTest, a_long_transient_is_cancelled_from_the_log_window_at_once) {
    dialogs.deck = QStringLiteral("long\nv1 in 0 sin(0 1 1k)\nr1 in out 1k\nc1 out 0 1u\n"
                                  ".tran 1n 10m\n.end");
    auto* log = qobject_cast<DlgAnaLog*>(frame()->anaLogDialog());
    ASSERT_NE(log, nullptr);
    const double before = residentMegabytes();
    frame()->OnAna();
    ASSERT_NE(frame()->simProcess()->state(), QProcess::NotRunning);
    QElapsedTimer clock;
    clock.start();
    double peak = before;
    while (clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        peak = std::max(peak, residentMegabytes());
    }
    ASSERT_NE(frame()->simProcess()->state(), QProcess::NotRunning) << "the run ended by itself";
    EXPECT_TRUE(log->form().progressBar->isVisible());
    EXPECT_GT(log->form().progressBar->value(), 0);
    EXPECT_LE(log->text().count(QStringLiteral("time = ")), DlgAnaLog::kShownProgressLines);
    // The progress came from the standard output; the error log holds none of it.
    EXPECT_FALSE(readFile(frame()->errorLogPath()).contains(QStringLiteral("time = ")));
    EXPECT_LT(QFileInfo(frame()->errorLogPath()).size(), 4096);
    EXPECT_LT(peak, 200.0);
    EXPECT_LT(peak - before, 50.0);

    clock.restart();
    log->form().cancelButton->click();
    while (frame()->simProcess()->state() != QProcess::NotRunning && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(log->isVisible());
    EXPECT_TRUE(frame()->form().actionAna->isEnabled());
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

// A source written as Vb/2-1 whose Vb the user deleted (after being told who uses it) would reach
// the deck as 0 V; the run stops before its dialog, naming the element, its value, the formula
// and the missing name, and the element is selected.
TEST_F(AnalysisRunTest, a_formula_that_no_longer_evaluates_stops_the_run_naming_its_element) {
    QString error;
    ASSERT_TRUE(GVarManager::instance()->add("Vb", "4", error));
    ElemBase* source = manager()->addVsrc();
    source->setParamText(0, "Vb/2-1", false);
    frame()->gVarTable()->refresh();
    prompter.answers = {QMessageBox::Yes};
    frame()->gVarTable()->selectRow(0);
    frame()->gVarTable()->OnDelete();
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].text, "Vb is used by these elements: V0.\nTheir formulas will no "
                                      "longer evaluate.\nDelete Vb all the same?");
    ASSERT_EQ(GVarManager::instance()->findByName("Vb"), nullptr);

    frame()->OnAna();
    EXPECT_EQ(dialogs.runs, 0);
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes[1].title, "Invalid values of element parameters");
    EXPECT_EQ(prompter.boxes[1].text,
              "V0: " + source->paramLabel(0) +
                  ": the formula Vb/2-1 names Vb, which is no global parameter.\n");
    EXPECT_TRUE(source->isSelected());
}

// A macromodel placed before its file is chosen (also one whose chosen file did not load), or
// one whose model file names a macromodel file but holds none of its text, would reach the
// simulator as a card that names no model; the run stops before its dialog, naming the element.
TEST_F(AnalysisRunTest, a_macromodel_without_a_loaded_file_stops_the_run_naming_it) {
    writeFile(path("broken.mmacro"), "$$MMACRO\nNAME,beam\nMNODE,tip\n");
    const QString chosen = QStringLiteral("no macromodel file is chosen.");
    struct Case {
        QString loaded; // chosen on the macromodel page
        QString named;  // the file the element names without its text
        QString reason;
    } cases[] = {{{}, {}, chosen},
                 {path("broken.mmacro"), {}, chosen},
                 {{},
                  path("broken.mmacro"),
                  "the macromodel file " + path("broken.mmacro") + " did not load."}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.loaded + "|" + c.named).toStdString());
        manager()->reset();
        prompter.boxes.clear();
        auto* macro = static_cast<Macromodel*>(manager()->addMacromodel());
        macro->setSize(Vec3(40, 40, 1));
        macro->setFile(c.named);
        if (!c.loaded.isEmpty()) {
            DlgMacromodelProperty dialog;
            dialog.setTarget(frame()->document(), macro);
            prompter.files << c.loaded;
            dialog.parametersPage()->OnLoad();
            EXPECT_EQ(boxTitles(), QStringList{"Load Error"});
            dialog.OnClickedApply();
            macro =
                static_cast<Macromodel*>(manager()->findElement(ElemType::MACROMODEL, macro->id()));
            ASSERT_NE(macro, nullptr);
            EXPECT_TRUE(macro->file().isEmpty());
            prompter.boxes.clear();
        }
        frame()->OnAna();
        EXPECT_EQ(dialogs.runs, 0);
        ASSERT_EQ(prompter.boxes.size(), 1);
        EXPECT_EQ(prompter.boxes[0].title, "Invalid values of element parameters");
        EXPECT_TRUE(prompter.boxes[0].text.startsWith(macro->name() + ": " + c.reason))
            << prompter.boxes[0].text.toStdString();
        EXPECT_TRUE(macro->isSelected());
        EXPECT_EQ(frame()->simProcess()->state(), QProcess::NotRunning);
    }
}
