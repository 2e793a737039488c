#include "app_fixture.h"

#include "design/app/shell_services.h"

#include <QAction>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>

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

    // Runs the event loop until the run has ended (Graph enabled or process gone), 30 s at most.
    bool waitForRun() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (frame()->form().actionAna->isEnabled() &&
                frame()->simProcess()->state() == QProcess::NotRunning)
                return true;
        }
        return false;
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
