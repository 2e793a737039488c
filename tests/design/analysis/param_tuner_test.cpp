/*
 * Exercises ParamTuner from its settings to a finished fit. The smaller tests cover single steps:
 * writing the exchange files, cutting the netlist out of a model file, reading the results and
 * numbering work folders. The last test chains them through run() with the real programs. Order
 * matters in the setup: setNetFile() picks a work folder itself, so a test that wants its own must
 * call setWorkDir() afterwards.
 */
#include "design/analysis/param_tuner.h"
#include "design/model/menv.h"

#include "support/write_failures.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using text_file::read;
using text_file::writeAt;

// The data folder is stored in the shared MEnv instance, not in the tuner, so SetUp() points it at
// the temporary folder of the current test; new work folders are then numbered in there.
class Tuner : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        MEnv::instance()->setString(MEnv::FILE_DATA_DIR, dir.path() + "/data");
        QDir().mkpath(dir.path() + "/data");
    }
    QTemporaryDir dir;
    ParamTuner tuner;
};

// On a full disk every exchange file fails with its message and the files of the last tuning stay.
TEST_F(Tuner, exchange_files_on_a_full_disk_fail_and_keep_the_old_ones) {
    write_failures::FullDisk disk(dir.path().toStdString());
    const QString work = QString::fromStdString(disk.folder());
    tuner.setWorkDir(work);
    tuner.addParam("w");
    const struct {
        const char* file;
        // A pointer to member lets one loop call the four writers, which share this signature.
        bool (ParamTuner::*write)(QString&) const;
        const char* message;
    } cases[] = {
        {"data.opt", &ParamTuner::writeOptFile, "Failed to write a opt file"},
        {"data.mtd", &ParamTuner::writeMtdFile, "Failed to write a mtd file."},
        {"data.path", &ParamTuner::writePathFile, "Failed to write a path file."},
        {"dfooption.txt", &ParamTuner::writeDfoOptionFile, "Failed to write a DFO option file."},
    };
    // The old files must exist before the disk is filled. They are what shows that a failed write
    // leaves the previous content, not a truncated or empty file.
    for (const auto& c : cases)
        writeAt(work + "/" + c.file, "old\n");
    disk.fill();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QString message;
        EXPECT_FALSE((tuner.*c.write)(message));
        EXPECT_EQ(message, c.message);
    }
    disk.release();
    for (const auto& c : cases)
        EXPECT_EQ(read(work + "/" + c.file), "old\n") << c.file;
}

TEST_F(Tuner, exchange_files_hold_the_parameters_criteria_and_options) {
    tuner.setWorkDir(dir.path());
    // No initial value is set for w, so the file gets the middle of its limits, (2 + 4) / 2 = 3,
    // and the unit follows the initial value.
    TuningParam* w = tuner.addParam("w");
    w->setLowerLimit(2);
    w->setUpperLimit(4);
    TuningParam* l = tuner.addParam("l");
    l->setLowerLimit(1);
    l->setUpperLimit(2);
    // The value lies above the upper limit of 2 and is still written as 2.5: writeOptFile() does
    // not clamp to the limits.
    l->setInitialValue(2.5);
    // A name can be added once; the repeat returns null and leaves the count at 2, so callers must
    // check the pointer before using it.
    EXPECT_EQ(tuner.addParam("w"), nullptr);
    EXPECT_EQ(tuner.paramCount(), 2);
    QString message;
    ASSERT_TRUE(tuner.writeOptFile(message) && tuner.writeMtdFile(message) &&
                tuner.writeDfoOptionFile(message) && tuner.writePathFile(message));
    EXPECT_EQ(read(dir.path() + "/data.opt"),
              "param {\n  name= w w w\n  init= 3\n  llimit= 2\n  ulimit= 4\n  unit= 3\n}\n\n"
              "param {\n  name= l l l\n  init= 2.5\n  llimit= 1\n  ulimit= 2\n  unit= 2.5\n}\n\n");
    EXPECT_EQ(read(dir.path() + "/data.mtd"), "0.05,MAX,DIFFER,EUCLID\n");
    EXPECT_EQ(read(dir.path() + "/dfooption.txt"),
              "maxitn     = 5000;\neps_tr     = 0.0001;\neps_diff   = 1e-06;\n"
              "eps_diff_g = 0.0001;\neps_gnL    = 0.0001;\ninitr      = 0.2;\n"
              "inistep    = 0.18;\ninipenal   = 10;\nchpenal    = 5;\nminpenal   = 100;\n"
              "ratepenal  = 1.1;\n");
    const QByteArray path = read(dir.path() + "/data.path");
    EXPECT_TRUE(path.contains("solverArgs= -b %NETLIST% -r %RESULT% -o sim_log.txt -e "
                              "sim_error.txt\nsolverRValSuccess= 0\n"));

    // The writer does not create missing folders, so the file cannot be opened and the call fails.
    tuner.setWorkDir(dir.path() + "/missing/deeper");
    EXPECT_FALSE(tuner.writeMtdFile(message));
    EXPECT_EQ(message, "Failed to write a mtd file.");
}

TEST_F(Tuner, the_netlist_is_the_part_of_the_model_file_after_its_end_line) {
    tuner.setWorkDir(dir.path());
    QString message;
    // The end line is recognised despite the blanks around it and the double space inside it. The
    // indentation of the line after it is dropped too, as the expected text shows.
    tuner.setNetFile(writeAt(dir.path() + "/m.net", "$$MODEL\n  ** END  \n  R1 a b 1k\n.END\n"));
    // Needed again because setNetFile() has just replaced the work folder with a numbered one.
    tuner.setWorkDir(dir.path());
    ASSERT_TRUE(tuner.writeNetFile(message)) << message.toStdString();
    EXPECT_EQ(read(dir.path() + "/data.net"), "R1 a b 1k\n.END\n");
    // Nothing follows the end line here, which is an error rather than an empty netlist.
    tuner.setNetFile(writeAt(dir.path() + "/s.net", "$$MODEL\n** END\n"));
    tuner.setWorkDir(dir.path());
    EXPECT_FALSE(tuner.writeNetFile(message));
    EXPECT_EQ(message, "The net file contains only schematic data");
}

TEST_F(Tuner, results_are_read_line_by_line_until_the_parameters_are_covered) {
    tuner.setWorkDir(dir.path());
    tuner.addParam("a");
    tuner.addParam("b");
    QString message;
    writeAt(dir.path() + "/parms.csv", "a,1.5\nb,x\n");
    EXPECT_FALSE(tuner.readResults(message));
    EXPECT_EQ(message, dir.path() + "/parms.csv: L.2: invalid value");
    EXPECT_TRUE(tuner.param(0)->hasResult());
    EXPECT_DOUBLE_EQ(tuner.param(0)->result(), 1.5);

    writeAt(dir.path() + "/parms.csv", "a,1\nb,2\nc,3\nbroken\n");
    EXPECT_TRUE(tuner.readResults(message));
    EXPECT_DOUBLE_EQ(tuner.param(1)->result(), 2);
    writeAt(dir.path() + "/parms.csv", "a,1\nb,2\nc\n");
    EXPECT_FALSE(tuner.readResults(message));
    EXPECT_EQ(message, dir.path() + "/parms.csv: L.3: invalid number of columns.");
}

TEST_F(Tuner, work_folders_are_numbered_after_the_model_name) {
    // With number 1 taken, the next folder gets 2. The model name ends at the first dot, so
    // comb.old.net counts as comb.
    QDir().mkpath(dir.path() + "/data/comb$$1");
    tuner.setNetFile("/w/comb.old.net");
    EXPECT_EQ(tuner.workDir(), QDir::toNativeSeparators(dir.path() + "/data/comb$$2"));
    // Without a net file there is no model name, and the folder name falls back to opt.
    tuner.setNetFile(QString());
    EXPECT_TRUE(tuner.workDir().endsWith("opt$$1"));
    QString message;
    EXPECT_FALSE(tuner.checkSettings(message));
    EXPECT_EQ(message, "Set a valid net file.");
}

// A divider whose upper resistor w is tuned until V(out) of a DC sweep matches a target made
// with w = 2k: the real optimizer programs, the real simulator.
TEST_F(Tuner, a_run_fits_the_parameter_with_the_optimizer_and_reads_back_its_values) {
    tuner.setProgramFolder(VELMORA_PROGRAM_DIR);
    tuner.setNetFile(writeAt(dir.path() + "/divider.net",
                           "$$MODEL\n** END\ndivider\n.PARAM w=2500\nv1 in 0 dc 1\n"
                           "r1 in out {w}\nr2 out 0 1k\n.dc v1 0 2 0.5\n.end\n"));
    tuner.setTargetFile(writeAt(dir.path() + "/target.csv",
                              "DC Analysis\n\n\"v-sweep\",\"V(out)\"\n\"[V]\",\"[V]\"\n"
                              "0,0\n0.5,0.1666666666666667\n1,0.3333333333333333\n"
                              "1.5,0.5\n2,0.6666666666666667\n"));
    QString message;
    // The net and target files are set but no parameter is, so run() stops at its checks before it
    // starts a program.
    EXPECT_FALSE(tuner.run(message));
    EXPECT_EQ(message, "Set more than a target parameter.");
    TuningParam* w = tuner.addParam("w");
    w->setLowerLimit(1e3);
    w->setUpperLimit(3e3);
    w->setInitialValue(2500);
    tuner.setRelativeTolerance(1e-3);

    // A folder of the user's is refused and left as it was.
    const QString own = tuner.workDir();
    tuner.setWorkDir(dir.path() + "/thesis");
    writeAt(dir.path() + "/thesis/measurements.csv", "1,2\n");
    EXPECT_FALSE(tuner.run(message));
    EXPECT_TRUE(message.startsWith("The working directory " + dir.path() + "/thesis holds files "
                                   "that Korvath did not write."))
        << message.toStdString();
    // Hidden entries are listed as well, so a marker or any other file left behind by the refused
    // run would show up here.
    EXPECT_EQ(QDir(dir.path() + "/thesis").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"measurements.csv"});

    tuner.setWorkDir(own);
    ASSERT_TRUE(tuner.run(message)) << message.toStdString() << read(own + "/LOG.txt").toStdString();
    EXPECT_TRUE(w->hasResult());
    // At the target V(out) is a third of the input and w + 1k is 3k, so an error of 0.1 % in
    // V(out) shifts w by about 3. The margin of 20 leaves room for that.
    EXPECT_NEAR(w->result(), 2000, 20);
    EXPECT_TRUE(tuner.summary().read);
    EXPECT_TRUE(tuner.summary().converged);
    EXPECT_GT(tuner.summary().runs, 1);
    EXPECT_LT(tuner.summary().objectiveEnd, tuner.summary().objectiveStart);
    EXPECT_TRUE(QFile::exists(own + "/data.csv"));
    EXPECT_TRUE(QFile::exists(tuner.toolDir() + "/getobj.bat"));
    // The objective file is moved into the tool folder, not copied, so none may remain in the work
    // folder.
    EXPECT_FALSE(QFile::exists(own + "/getobj.bat"));

    // Again in the same folder: what the run wrote is replaced, a file put there since stays.
    writeAt(own + "/notes.txt", "kept");
    writeAt(own + "/keep/inner.txt", "kept");
    ASSERT_TRUE(tuner.run(message)) << message.toStdString();
    EXPECT_EQ(read(own + "/notes.txt"), "kept");
    EXPECT_TRUE(QFile::exists(own + "/keep/inner.txt"));

    // Without the tools the run fails after two good ones. The summary must then read as not read,
    // so that figures of the earlier fit are not taken for those of this run.
    tuner.setToolDir(dir.path() + "/no-tools");
    EXPECT_FALSE(tuner.run(message));
    EXPECT_EQ(message, "Error Occurred. \nPlease show the log file: " + own + "/LOG.txt");
    EXPECT_FALSE(tuner.summary().read);
}

} // namespace
