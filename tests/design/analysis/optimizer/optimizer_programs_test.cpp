// The programs obj and optimize in a work folder prepared as Korvath's tuner prepares it, with
// the real simulator.
#include "design/analysis/param_tuner.h"
#include "design/model/work_folder.h"
#include "support/write_failures.h"
#include "../text_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using text_file::read;
using text_file::writeAt;

// A divider whose upper resistor w is tuned so that V(out) of a DC sweep matches a target made
// with w = 2k; the programs are copies, so that getobj.bat lands in a folder of the test's own.
class OptimizerPrograms : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        tools = dir.filePath("autoTuning");
        work = dir.filePath("work");
        ASSERT_TRUE(QDir().mkdir(tools));
        for (const char* program : {"obj", "optimize"})
            ASSERT_TRUE(QFile::copy(QString(VELMORA_PROGRAM_DIR "/autoTuning/") + program,
                                    tools + "/" + program));
        ASSERT_TRUE(QFile::copy(VELMORA_PROGRAM_DIR "/tarnsim", dir.filePath("tarnsim")));
        ASSERT_EQ(work_folder::claim(work), work_folder::Claim::Ready);
        tuner.setProgramFolder(dir.path());
        tuner.setWorkDir(work);
        TuningParam* w = tuner.addParam("w");
        w->setLowerLimit(1e3);
        w->setUpperLimit(3e3);
        w->setInitialValue(2600);
        writeTask();
        writeAt(work + "/data.net", "divider\n.PARAM w=2600\nv1 in 0 dc 1\nr1 in out {w}\n"
                                  "r2 out 0 1k\n.dc v1 0 2 0.5\n.end\n");
        writeAt(work + "/data.csv", "DC Analysis\n\n\"v-sweep\",\"V(out)\"\n\"[V]\",\"[V]\"\n"
                                  "0,0\n0.5,0.1666666666666667\n1,0.3333333333333333\n"
                                  "1.5,0.5\n2,0.6666666666666667\n");
    }

    void writeTask() {
        QString message;
        ASSERT_TRUE(tuner.writeOptFile(message) && tuner.writeMtdFile(message) &&
                    tuner.writePathFile(message) && tuner.writeDfoOptionFile(message));
    }

    int run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(work);
        process.start(tools + "/" + program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        said = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    int optimize() { return run("optimize", {"-w", work, "-d", "OPT.dat", "-o", "LOG.txt"}); }

    QTemporaryDir dir;
    QString tools;
    QString work;
    QString said;
    ParamTuner tuner;
};

TEST_F(OptimizerPrograms, optimize_fits_and_says_how_it_ended) {
    // Within 0.1 % of the target at every point: w within a few parts in a thousand.
    tuner.setRelativeTolerance(1e-3);
    writeTask();
    ASSERT_EQ(optimize(), 1) << read(work + "/LOG.txt").toStdString();
    const QByteArray summary = read(work + "/OPT.dat");
    EXPECT_TRUE(summary.startsWith("status= converged\n")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("\ntolerance= 0.001\ncondition= MAX\n")) << summary.toStdString();
    const QList<QByteArray> parms = read(work + "/parms.csv").trimmed().split(',');
    ASSERT_EQ(parms.size(), 2);
    EXPECT_EQ(parms[0], "w");
    EXPECT_NEAR(parms[1].toDouble(), 2000, 10);
    EXPECT_TRUE(read(work + "/LOG.txt").contains("Converged: "));
    // Everything the optimizer wrote is noted, so the next preparation can remove it.
    const QByteArray marker = read(work + "/" + work_folder::markerName());
    for (const char* name : {"LOG.txt", "OPT.dat", "parms.csv", "run.net", "run.raw", "run.csv"})
        EXPECT_TRUE(marker.contains(QByteArray(name) + "\n")) << name;
}

TEST_F(OptimizerPrograms, optimize_runs_the_simulator_no_more_often_than_its_budget) {
    tuner.setMaxIteration(3);
    tuner.setRelativeTolerance(1e-5);
    writeTask();
    ASSERT_EQ(optimize(), 1) << read(work + "/LOG.txt").toStdString();
    const QByteArray summary = read(work + "/OPT.dat");
    EXPECT_TRUE(summary.contains("status= stopped\n")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("runs= 3\n"));
    EXPECT_EQ(read(work + "/LOG.txt").count("\nrun "), 3);
    EXPECT_TRUE(read(work + "/LOG.txt").contains("Stopped: the budget of 3 simulator runs is used up"));
}

TEST_F(OptimizerPrograms, a_fit_that_cannot_meet_its_tolerance_stops_and_says_how_far_it_got) {
    // A target 0.1 V above the divider's line: no w matches it, so the search ends where its
    // objective stops falling, outside the 0.1 % the condition asks for.
    writeAt(work + "/data.csv", "DC Analysis\n\n\"v-sweep\",\"V(out)\"\n\"[V]\",\"[V]\"\n"
                              "0,0.1\n0.5,0.2666666666666667\n1,0.4333333333333333\n"
                              "1.5,0.6\n2,0.7666666666666667\n");
    tuner.setRelativeTolerance(1e-3);
    tuner.setObjectiveFunction(1); // integration metric
    writeTask();
    ASSERT_EQ(optimize(), 1) << read(work + "/LOG.txt").toStdString();
    const QString summary = QString::fromLatin1(read(work + "/OPT.dat"));
    EXPECT_TRUE(summary.startsWith("status= stopped\n")) << summary.toStdString();
    EXPECT_FALSE(summary.contains("the relative tolerance is met"));
    const double deviation = summary.section("deviation= ", 1).section('\n', 0, 0).toDouble();
    EXPECT_GT(deviation, 1e-3) << summary.toStdString();
    EXPECT_TRUE(read(work + "/LOG.txt").contains("Stopped: "));
}

TEST_F(OptimizerPrograms, optimize_ends_with_two_and_the_reason_in_its_log) {
    const struct {
        const char* name;
        const char* file;
        QByteArray text;
        const char* logged;
    } cases[] = {
        {"no target", "data.csv", QByteArray(), "Error: "},
        {"a target column the simulation lacks", "data.csv",
         "DC Analysis\n\n\"v-sweep\",\"V(nowhere)\"\n\"[V]\",\"[V]\"\n0,0\n",
         "Error: the target column V(nowhere) has no simulated counterpart"},
        {"a netlist the simulator refuses", "data.net",
         "broken\n.PARAM w=1\nq1 a b c nosuchmodel area={w}\n.dc v1 0 1 1\n.end\n",
         "Error: the start values fail: the simulator ended with exit code 1"},
        // Refused before the first run: every run would give the same curve.
        {"a tuned parameter no card uses", "data.net",
         "divider\n.PARAM w=2600\nv1 in 0 dc 1\nr1 in out 2k\nr2 out 0 1k\n.dc v1 0 2 0.5\n.end\n",
         "Error: data.net: w is used by no element of the netlist\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray kept = read(work + "/" + c.file);
        if (c.text.isEmpty())
            QFile::remove(work + "/" + c.file);
        else
            writeAt(work + "/" + c.file, c.text);
        QFile::remove(work + "/parms.csv");
        EXPECT_EQ(optimize(), 2);
        EXPECT_TRUE(read(work + "/LOG.txt").contains(c.logged)) << read(work + "/LOG.txt").toStdString();
        EXPECT_FALSE(QFile::exists(work + "/parms.csv"));
        writeAt(work + "/" + c.file, kept);
    }
}

TEST_F(OptimizerPrograms, obj_checks_the_task_and_its_objective_file_follows_the_folder) {
    ASSERT_EQ(run("obj", {"-create"}), 0) << said.toStdString();
    const QByteArray objective = read(work + "/getobj.bat");
    EXPECT_TRUE(objective.contains("rem target= V(out): 5 points\n")) << objective.toStdString();
    // Korvath moves the file into the tool folder before "-init".
    EXPECT_EQ(run("obj", {"-init"}), 2);
    ASSERT_TRUE(QFile::rename(work + "/getobj.bat", tools + "/getobj.bat"));
    EXPECT_EQ(run("obj", {"-init"}), 0) << said.toStdString();
    writeAt(tools + "/getobj.bat", "rem work folder= /elsewhere\n");
    EXPECT_EQ(run("obj", {"-init"}), 2);
    EXPECT_TRUE(said.contains("describes the task of another work folder"));

    writeAt(work + "/data.mtd", "0.05,MAX,NOSUCH\n");
    EXPECT_EQ(run("obj", {"-create"}), 2);
    EXPECT_TRUE(said.contains("unknown objective NOSUCH")) << said.toStdString();
}

// On a full disk the objective file is not written and obj says so, instead of leaving an empty
// one and ending well.
TEST_F(OptimizerPrograms, obj_on_a_full_disk_fails_and_leaves_no_objective_file) {
    const QByteArray net = read(work + "/data.net"), target = read(work + "/data.csv");
    write_failures::FullDisk disk(dir.path().toStdString());
    work = QString::fromStdString(disk.folder()) + "/full";
    ASSERT_EQ(work_folder::claim(work), work_folder::Claim::Ready);
    tuner.setWorkDir(work);
    writeTask();
    writeAt(work + "/data.net", net);
    writeAt(work + "/data.csv", target);
    disk.fill();
    EXPECT_EQ(run("obj", {"-create"}), 2);
    disk.release();
    EXPECT_TRUE(said.contains("cannot write")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(work + "/getobj.bat"));
}

} // namespace
