/*
 * Reads back with readTuningTask() the exchange files that ParamTuner wrote, so a change of format
 * on one side alone fails here. The fixture leaves a complete, valid task in a temporary folder.
 * One test rewrites the criteria and options and compares the fields read; another swaps in one
 * faulty file at a time and expects the exact message. netlistWithValues(), which puts trial
 * values into the netlist text, is tested on strings alone.
 */
#include "../text_file.h"
#include "design/analysis/optimizer/tuning_task.h"
#include "design/analysis/param_tuner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using text_file::writeAt;

// The optimizer reads the exchange files exactly as Korvath's tuner writes them.
class TaskFiles : public testing::Test {
protected:
    // The work folder must be set before the write calls, which put their files there. The netlist
    // and the target are written by hand, and the netlist has to set both parameters in .PARAM
    // lines and use both in an element, or readTuningTask() refuses the task.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        tuner.setWorkDir(dir.path());
        tuner.setProgramFolder("/opt/velmora");
        TuningParam* w = tuner.addParam("Wb");
        w->setLowerLimit(1.5);
        w->setUpperLimit(3);
        w->setInitialValue(2.25);
        // This parameter gets a unit but no initial value, the first one the reverse, so both
        // fallbacks are exercised: the initial value becomes the middle of the limits, (1e-6 +
        // 4e-6) / 2 = 2.5e-6, and the unit of Wb becomes its initial value, 2.25.
        TuningParam* t = tuner.addParam("$$T_poly$$");
        t->setLowerLimit(1e-6);
        t->setUpperLimit(4e-6);
        t->setUnit(1e-6);
        QString message;
        ASSERT_TRUE(tuner.writeOptFile(message) && tuner.writeMtdFile(message) &&
                    tuner.writePathFile(message) && tuner.writeDfoOptionFile(message));
        writeAt(dir.path() + "/data.net",
                "t\n.PARAM Wb=2\n.PARAM $$T_poly$$=2e-06\nr1 a 0 {Wb*$$T_poly$$}\n.end\n");
        writeAt(dir.path() + "/data.csv", "AC Analysis\n\nfrequency,\"Mag(V(out))\",\"Ph(V(out))\"\n"
                                        "\"[Hz]\",\"[V]\",\"[degree]\"\n1,1,0\n");
    }
    QTemporaryDir dir;
    ParamTuner tuner;
};

TEST_F(TaskFiles, what_the_tuner_writes_is_what_the_optimizer_reads) {
    // Pairs the tuner's numeric choices with what the reader must make of them. Condition 0 is the
    // mean and 1 the maximum; the two alternate so that neither is tied to a single metric.
    const struct {
        int objective;
        int condition;
        ObjectiveKind kind;
        bool mean;
    } cases[] = {
        {0, 1, ObjectiveKind::Euclid, false},
        {1, 0, ObjectiveKind::Integration, true},
        {2, 1, ObjectiveKind::Area, false},
        {3, 0, ObjectiveKind::Multi, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objective);
        tuner.setObjectiveFunction(c.objective);
        tuner.setConvergenceCondition(c.condition);
        tuner.setRelativeTolerance(0.02);
        tuner.setMaxIteration(40);
        QString message;
        // Only these two files depend on the values just set; the parameter and path files from
        // SetUp() stay valid.
        ASSERT_TRUE(tuner.writeMtdFile(message) && tuner.writeDfoOptionFile(message));
        TuningTask task;
        ASSERT_TRUE(readTuningTask(dir.path(), task, message)) << message.toStdString();
        EXPECT_EQ(task.objective, c.kind);
        EXPECT_EQ(task.meanCondition, c.mean);
        EXPECT_DOUBLE_EQ(task.relativeTolerance, 0.02);
        EXPECT_EQ(task.maxRuns, 40);
        if (c.kind == ObjectiveKind::Multi) {
            EXPECT_DOUBLE_EQ(task.multiWeight, 0.5);
        }
        ASSERT_EQ(task.parameters.size(), 2);
        EXPECT_EQ(task.parameters[0].name, "Wb");
        EXPECT_DOUBLE_EQ(task.parameters[0].initial, 2.25);
        EXPECT_DOUBLE_EQ(task.parameters[0].unit, 2.25);
        EXPECT_DOUBLE_EQ(task.parameters[1].initial, 2.5e-6);
        EXPECT_DOUBLE_EQ(task.parameters[1].unit, 1e-6);
        EXPECT_EQ(task.solver, "/opt/velmora/tarnsim");
        // The placeholders are still unexpanded in the task; the netlist and result names are not
        // filled in by reading.
        EXPECT_EQ(task.solverArguments,
                  (QStringList{"-b", "%NETLIST%", "-r", "%RESULT%", "-o", "sim_log.txt", "-e",
                               "sim_error.txt"}));
        // The test sets neither of these, so they show the tuner's own defaults surviving the
        // round trip.
        EXPECT_DOUBLE_EQ(task.stepTolerance, 1e-4);
        EXPECT_DOUBLE_EQ(task.trustRadius, 0.2);
        EXPECT_EQ(task.target.curves.size(), 2);
    }
}

TEST_F(TaskFiles, a_fault_in_an_exchange_file_names_the_file_and_line) {
    const struct {
        const char* file;
        QByteArray text;
        const char* message;
    } cases[] = {
        {"data.opt", "param {\n  name= w w w\n  init= 5\n  llimit= 1\n  ulimit= 2\n  unit= 1\n}\n",
         "data.opt: L.7: w needs llimit < ulimit and its init between them"},
        {"data.opt", "param {\n  name= w w w\n  init= 1\n  llimit= 1\n  ulimit= 2\n}\n",
         "data.opt: L.6: the block has no unit"},
        {"data.opt", "param {\n  name= w w w\n  init= x\n", "data.opt: L.3: x is not a number"},
        {"data.opt", "", "data.opt: no parameter to tune"},
        {"data.mtd", "0.05,MAX,DIFFER,CHEBYSHEV\n", "data.mtd: L.1: unknown objective DIFFER,CHEBYSHEV"},
        {"data.mtd", "0.05,MEDIAN,AREA\n", "data.mtd: L.1: unknown convergence condition MEDIAN"},
        {"data.path", "bin= x\nsolver= t\nsolverArgs= -b %NETLIST%\nsolverRValSuccess= 0\n",
         "data.path: solverArgs must hold %NETLIST% and %RESULT%"},
        {"dfooption.txt", "maxitn     = 2.5;\n", "dfooption.txt: L.1: maxitn must be a whole number above 0"},
        {"dfooption.txt", "maxitn     = 5e44;\n", "dfooption.txt: L.1: maxitn must be a whole number above 0"},
        {"data.net", "t\n.PARAM w=2\n.end\n", "data.net: no .PARAM line sets Wb"},
        {"data.net", "t\n.PARAM Wb=2\n.PARAM $$T_poly$$=2e-06\nr1 a 0 {$$T_poly$$*1e9}\n.end\n",
         "data.net: Wb is used by no element of the netlist"},
        {"data.csv", "AC Analysis\n\nfrequency\n\"[Hz]\"\n1\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QFile original(dir.path() + "/" + c.file);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // The valid text is kept and put back after the check, so the next case meets exactly one
        // fault.
        const QByteArray kept = original.readAll();
        original.close();
        writeAt(dir.path() + "/" + c.file, c.text);
        TuningTask task;
        QString message;
        EXPECT_FALSE(readTuningTask(dir.path(), task, message));
        // The target's own reader names its faults with the path.
        EXPECT_EQ(message, c.message ? QString(c.message)
                                     : dir.path() + "/data.csv: L.3: a scale column and at least "
                                                    "one curve are expected");
        writeAt(dir.path() + "/" + c.file, kept);
    }
}

TEST(TaskNetlist, each_parameter_gets_its_value_with_every_digit) {
    // The new values come from the separate list, in the order of these parameters; the numbers
    // given here do not show up in the output.
    const QVector<TunedParameter> parameters{{"w", 0, 0, 1, 1}, {"$$T_poly$$", 0, 0, 1, 1}};
    QString out, message;
    // 2.0000000000000004 is the next double above 2, so a writer using fewer than 17 significant
    // digits would turn it back into 2. The text has no newline after .end and an indented .PARAM
    // line, and both must come through unchanged.
    ASSERT_TRUE(netlistWithValues("t\n.PARAM w=2\n.param WB=7 W=3\n  .PARAM $$T_poly$$=1e-06\n"
                                  "r1 a 0 {w}\n.end",
                                  parameters, {2.0000000000000004, 1.23456789012345e-06}, out,
                                  message))
        << message.toStdString();
    // Only the assignments of w itself change (not WB); both of them, whatever their case.
    const QString thickness = QString::number(1.23456789012345e-06, 'g', 17);
    EXPECT_EQ(out, "t\n.PARAM w=2.0000000000000004\n.param WB=7 W=2.0000000000000004\n"
                   "  .PARAM $$T_poly$$=" + thickness + "\nr1 a 0 {w}\n.end");
    // Parsing the 17 digits gives back the identical double, which is why exact equality is asked
    // for.
    EXPECT_EQ(thickness.toDouble(), 1.23456789012345e-06);
}

} // namespace
