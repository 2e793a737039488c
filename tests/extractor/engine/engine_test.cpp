// The engine's computations, and the macromodel it extracts from the cantilever run by the real
// simulator against the closed forms and the full beam model.
#include "extractor/cantilever_project.h"
#include "extractor/core/cap_table.h"
#include "extractor/core/line_reader.h"
#include "extractor/core/test_support.h"
#include "extractor/engine/engine.h"
#include "extractor/engine/plate_runs.h"
#include "extractor/program_run.h"
#include "support/write_failures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <tuple>

using namespace dravik_test;
namespace engine = dravik::engine;

namespace {

TEST(DravikEngine, least_squares_solves_full_rank_systems_and_refuses_others) {
    std::vector<double> x;
    // x + y = 3, x - y = 1, 2x = 4: consistent, x = 2, y = 1.
    ASSERT_TRUE(engine::leastSquares({1, 1, 1, -1, 2, 0}, 3, 2, {3, 1, 4}, x));
    EXPECT_NEAR(x[0], 2, 1e-14);
    EXPECT_NEAR(x[1], 1, 1e-14);
    // Mean of inconsistent equations x = 1, x = 2, x = 6.
    ASSERT_TRUE(engine::leastSquares({1, 1, 1}, 3, 1, {1, 2, 6}, x));
    EXPECT_NEAR(x[0], 3, 1e-14);
    EXPECT_FALSE(engine::leastSquares({1, 2, 2, 4, 3, 6}, 3, 2, {1, 2, 3}, x)) << "dependent";
    EXPECT_FALSE(engine::leastSquares({1, 2}, 1, 2, {1}, x)) << "fewer equations";
}

TEST(DravikEngine, contributions_are_the_projection_on_the_modes) {
    engine::EigenData eigen;
    eigen.nodes = {4, 7};
    eigen.modes = {{1, 10, 1e-9, {{0, 0, 0.5}, {0, 0, 1}}}, {2, 40, 2e-9, {{0, 1, 0}, {0, -1, 0}}}};
    engine::DispData disp{{7, 4}, {{0, -3e-8, 2e-7}, {0, 3e-8, 1e-7}}};
    std::vector<engine::Contribution> result;
    double residual = 1;
    QString messages;
    ASSERT_TRUE(engine::contributions(eigen, disp, result, residual, messages));
    EXPECT_NEAR(result[0].contribution, 2e-7, 1e-21);
    EXPECT_NEAR(result[1].contribution, 3e-8, 1e-21);
    EXPECT_NEAR(result[1].scale, 3e-8, 1e-21);
    EXPECT_EQ(result[1].omega, 40);
    EXPECT_LT(residual, 1e-12);
    disp.nodes[0] = 9;
    EXPECT_FALSE(engine::contributions(eigen, disp, result, residual, messages));
    EXPECT_TRUE(messages.contains("node 9 of the DISP file is not in the EIGEN file"));
}

// A capacitance that is a polynomial of the fitted orders comes back exactly; the coefficient
// file keeps every digit.
TEST(DravikEngine, the_fit_recovers_a_polynomial_and_its_file_keeps_it) {
    engine::CapData data;
    data.modes = {3, 5};
    data.first = {"A"};
    data.second = {"B"};
    auto C = [](double q, double r) {
        return 1e-13 * (1 + 2e6 * q + 3e12 * r * r + 4e18 * q * r * r);
    };
    for (double q : {-1e-6, 0.0, 1e-6})
        for (double r : {-2e-6, 0.0, 1e-6, 2e-6}) {
            data.points.push_back({q, r});
            data.values.push_back({C(q, r)});
        }
    engine::CapFit fit;
    QString messages;
    ASSERT_TRUE(engine::fitCapacitance(data, {1, 2}, fit, messages)) << messages.toStdString();
    EXPECT_EQ(fit.termCount(), 6);
    EXPECT_EQ(fit.exponents(5), (std::vector<int>{1, 2}));
    EXPECT_LT(fit.pairs[0].maxError, 1e-27);
    EXPECT_NEAR(fit.value(fit.pairs[0], {5e-7, -1e-6}), C(5e-7, -1e-6), 1e-27);
    // dC/dr = 1e-13 (6e12 r + 8e18 q r)
    EXPECT_NEAR(fit.derivative(fit.pairs[0], 1, {5e-7, -1e-6}), 1e-13 * (-6e6 - 4e6), 1e-14);

    QTemporaryDir dir;
    const QString path = dir.filePath("c.ccoef");
    ASSERT_TRUE(engine::writeCapFit(path, fit, messages));
    engine::CapFit back;
    ASSERT_TRUE(engine::readCapFit(path, back, messages)) << messages.toStdString();
    EXPECT_EQ(back.modes, fit.modes);
    EXPECT_EQ(back.scales, fit.scales);
    EXPECT_EQ(back.pairs[0].coefficients, fit.pairs[0].coefficients);

    EXPECT_FALSE(engine::fitCapacitance(data, {3, 1}, fit, messages));
    EXPECT_TRUE(messages.contains("mode 3 has 3 values on the grid, too few for a polynomial of "
                                  "order 3."));
}

// The coordinate columns are those headed "q", wherever they stand; the fit and the macromodel
// read them through the same reader as the result dialog.
TEST(DravikEngine, cap_columns_are_read_by_their_header) {
    QTemporaryDir dir;
    const QString path =
        writeFile(dir.filePath("c.cap"),
                  "$$CAP\nE1,q,E1\nE2,3,E3\n1e-13,-1e-7,2e-13\n1.1e-13,1e-7,2.5e-13\n");
    engine::CapData data;
    QString messages;
    ASSERT_TRUE(engine::readCap(path, data, messages)) << messages.toStdString();
    EXPECT_EQ(data.modes, QList<int>{3});
    EXPECT_EQ(data.first, (QStringList{"E1", "E1"}));
    EXPECT_EQ(data.second, (QStringList{"E2", "E3"}));
    EXPECT_EQ(data.points[1], std::vector<double>{1e-7});
    EXPECT_EQ(data.values[1], (std::vector<double>{1.1e-13, 2.5e-13}));
    dravik::CapTable table;
    ASSERT_TRUE(dravik::readCapTable(path, messages, &table, false));
    EXPECT_EQ(table.labels, (QStringList{"C(E1-E2)", "q3", "C(E1-E3)"}));
    writeFile(path, "$$CAP\nE1,q\nE2,x\n1,2\n");
    EXPECT_FALSE(engine::readCap(path, data, messages));
    EXPECT_TRUE(messages.endsWith(": L.3: the 2-th column must have positive integer."))
        << messages.toStdString();
}

// A fit the grid cannot determine, or one too large to solve, is refused naming its orders
// before any matrix is made: ten coordinates of order 9 ask 10^10 terms, past int.
TEST(DravikEngine, a_fit_beyond_the_grid_or_the_memory_bound_is_refused) {
    // Every combination of `values` steps per mode, or with `diagonal` the point i at step i
    // in every mode.
    auto grid = [](int modes, int values, bool diagonal) {
        engine::CapData data;
        data.first = {"A"};
        data.second = {"B"};
        for (int m = 0; m < modes; ++m)
            data.modes << m + 1;
        const size_t count = diagonal ? size_t(values) : size_t(std::pow(values, modes));
        for (size_t i = 0; i < count; ++i) {
            std::vector<double> point;
            for (size_t rest = i; point.size() < size_t(modes);
                 rest /= diagonal ? 1 : size_t(values))
                point.push_back(double(rest % size_t(values)) * 1e-7);
            data.points.push_back(point);
            data.values.push_back({1e-13});
        }
        return data;
    };
    engine::CapFit fit;
    QString messages;
    EXPECT_FALSE(engine::fitCapacitance(grid(10, 10, true), QList<int>(10, 9), fit, messages));
    EXPECT_TRUE(messages.contains("the orders 9 in mode 1, 9 in mode 2, ") &&
                messages.contains("ask for more terms than the 10 points"))
        << messages.toStdString();
    messages.clear();
    EXPECT_FALSE(engine::fitCapacitance(grid(4, 11, false), QList<int>(4, 10), fit, messages));
    EXPECT_TRUE(messages.contains("ask for 14641 terms over 14641 points: the fit would take "
                                  "3270 MB, more than the 256 MB it may use."))
        << messages.toStdString();
}

// A CAP file without its two label lines is refused before the engine reads its columns.
TEST(DravikEngine, a_cap_file_cut_before_its_labels_is_refused) {
    QTemporaryDir dir;
    for (const QByteArray& text :
         {QByteArray(), QByteArray("$$CAP\n"), QByteArray("$$CAP\nq,E1\n")}) {
        engine::CapData data;
        QString messages;
        EXPECT_FALSE(engine::readCap(writeFile(dir.filePath("c.cap"), text), data, messages))
            << text.toStdString();
        EXPECT_TRUE(messages.endsWith("It is in CAP format")) << messages.toStdString();
    }
}

TEST(DravikEngine, the_coefficient_reader_names_the_bad_line) {
    const QByteArray head = "$$CCOEF\nMODES,1\nORDERS,1\nSCALES,1e-6\n";
    const std::pair<QByteArray, QString> cases[] = {
        {"$$CAP\n", ": It is in CCOEF format"},
        {head + "PAIR,A,B,0,0\nTERM,0,1\nTERM,2,1\n", ": L.7: the 2-th column is invalid."},
        {head + "TERM,0,1\n", ": L.5: PAIR line must be followed."},
        {head + "PAIR,A,B,0,0\nTERM,0,1\n", ": the pair A-B lacks terms."},
        {head + "PAIR,A,B,0\n", ": L.5: short of columns"},
        {"$$CCOEF\nMODES,1,2\nORDERS,1\nSCALES,1\nPAIR,A,B,0,0\n", "MODES, ORDERS and SCALES"},
        {head + "PAIR,A,B,0,0\nORDERS,1000\n", ": L.6: MODES, ORDERS and SCALES must come first"},
        {head + "WEIGHT,1\n", ": L.5: invalid keyword."},
        {head + QByteArray((1 << 20) + 1, '9') + "\n",
         ": L.5: the line is longer than 1048576 bytes: \"" + QByteArray(40, '9') + "...\"."},
        {"$$CCOEF\nMODES,2,2\n", ": L.2: the 3-th column is invalid."},
        {head + "PAIR,A,B,0,0\nTERM,0,nan\n", ": L.6: the 3-th column is invalid."},
        // Orders whose terms the file cannot hold: the count is never taken on trust.
        {"$$CCOEF\nMODES,1,2\nORDERS,2147483647,2\nSCALES,1,1\nPAIR,A,B,0,0\n",
         ": L.5: the orders ask for more terms than the file holds."},
        {"$$CCOEF\nMODES,1,2,3\nORDERS,2000,2000,2000\nSCALES,1,1,1\nPAIR,A,B,0,0\nTERM,0,0,0,1\n",
         ": L.5: the orders ask for more terms than the file holds."},
    };
    QTemporaryDir dir;
    for (const auto& [text, message] : cases) {
        const QString path = writeFile(dir.filePath("c.ccoef"), text);
        engine::CapFit fit;
        QString messages;
        EXPECT_FALSE(engine::readCapFit(path, fit, messages)) << text.toStdString();
        EXPECT_TRUE(messages.contains(message)) << messages.toStdString();
    }
}

// The engine's results replace the old file only when every byte is on disk.
TEST(DravikEngine, a_result_written_on_a_full_disk_fails_and_keeps_the_old_file) {
    QTemporaryDir dir;
    write_failures::FullDisk disk(dir.path().toStdString());
    const QString path = QString::fromStdString(disk.folder()) + "/beam.cont";
    writeFile(path, "old\n");
    disk.fill();
    QString messages;
    EXPECT_FALSE(engine::writeCont(path, {{1, 2e-7, 6283.0, 4e-12, 2e-7}}, messages));
    disk.release();
    EXPECT_EQ(readFile(path), "old\n");
    EXPECT_EQ(messages, path + ": cannot be written: No space left on device");
}

// Every number of the subcircuit is one the simulator reads back as written: an EIGEN file with
// an angular frequency or a modal mass beyond the normal range of a double, or one whose
// stiffness m omega^2 underflows, and a damping ratio below the normal range or whose double
// (the damping of the mode's equation) passes the range are refused by `Dravik -m` naming the
// mode, and no model file is written.
TEST(DravikEngine, the_macromodel_holds_only_numbers_a_deck_can_hold) {
    struct Case {
        const char* omega;
        const char* mass;
        const char* message;
        const char* damping = "0.01";
    };
    const Case cases[] = {
        {"1e-310", "1e-12",
         "mode 1 (1e-310 rad/s, modal mass 1e-12 kg): the angular frequency = "
         "1e-310 is not a positive number a deck can hold (finite, and at "
         "least 2.23e-308)."},
        {"6283.2", "1e-320", "mode 1 (6283.2 rad/s, modal mass 9.99989e-321 kg): the modal mass"},
        {"1e-200", "1e-12",
         "mode 1 (1e-200 rad/s, modal mass 1e-12 kg): the stiffness m omega^2 "
         "= 0 is not a positive number a deck can hold"},
        // The force gain phi / (unit k) of the pin passes the range of a double.
        {"1e-146", "1e-12",
         "mode 1 (1e-146 rad/s, modal mass 1e-12 kg): the shape at tip along "
         "z over the length unit and the stiffness = inf"},
        {"6283.2", "1e-12",
         "mode 1 (6283.2 rad/s, modal mass 1e-12 kg): twice the damping ratio = inf is beyond "
         "the numbers a deck can hold (finite, and 0 or at least 2.23e-308 in size).",
         "1e308"},
        {"6283.2", "1e-12",
         "mode 1 (6283.2 rad/s, modal mass 1e-12 kg): the damping ratio = 9.99989e-321 is beyond "
         "the numbers a deck can hold",
         "1e-320"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        writeFile(dir.filePath("m.eigen"), QByteArray("$$EIGEN\nNMODE,1\nNNODE,1\n1,") + c.omega +
                                               "," + c.mass + "\n1,0,0,1\n");
        const QString project =
            writeFile(dir.filePath("m.mprj"),
                      "$$MPRJ\nNAME,m\nEIGEN_FILE," + dir.filePath("m.eigen").toUtf8() +
                          "\nMODEL_FILE," + dir.filePath("m.mmacro").toUtf8() +
                          "\nNODE,1,tip\nMODE_N_ANA,1\nMODE_SEL,LIST,1\nDAMP_RATIO,1," + c.damping +
                          "\nMODEL_TYPE,MECHANICAL\nMODEL_FORMAT,VELMORA\nUNIT,1e-06\n");
        const ProgramRun run = runProgram(DRAVIK_ENGINE, {"-m", project});
        EXPECT_EQ(run.status, 1) << c.omega;
        EXPECT_TRUE(run.errors.startsWith(QString("Dravik -m: ") + c.message))
            << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("m.mmacro"))) << c.omega;
    }
    // A fit of order 60 in q / 1e-12 m, written in q / 1e-6 m: its top coefficient grows by 1e360.
    engine::CapFit fit;
    fit.modes = {1};
    fit.orders = {60};
    fit.scales = {1e-12};
    fit.pairs = {{"A", "B", std::vector<double>(61, 1e-13), 0, 0}};
    engine::MacromodelSpec spec;
    spec.name = "m";
    spec.modes = {{1, 1e5, 1e-12, 0}};
    spec.fit = &fit;
    QString text, messages;
    EXPECT_FALSE(engine::macromodelText(spec, "p.mprj", text, messages));
    EXPECT_EQ(messages, "C(A-B): a coefficient of its polynomial in q / unit, over its constant "
                        "term = inf is beyond the numbers a deck can hold (finite, and 0 or at "
                        "least 2.23e-308 in size).");
}

// A CAP file holds at most the grid a capacitance analysis makes: the engine stops reading at
// the line past the bound, naming it and the bound.
TEST(DravikEngine, a_cap_file_beyond_the_grid_bound_is_refused_where_it_passes_it) {
    QTemporaryDir dir;
    QByteArray text = "$$CAP\nq,A\n1,B\n";
    for (int i = 0; i <= dravik::maxCapGridPoints; ++i)
        text += QByteArray::number(i) + "e-12,1e-13\n";
    const QString cap = writeFile(dir.filePath("m.cap"), text);
    const QString project =
        writeFile(dir.filePath("m.mprj"), "$$MPRJ\nNAME,m\nCAP_FILE," + cap.toUtf8() +
                                              "\nCCOEF_FILE," + dir.filePath("m.ccoef").toUtf8() +
                                              "\nMODE_N_ANA,1\nMODE_SEL,LIST,1\nCAP_EQ,POLY,2\n");
    const ProgramRun run = runProgram(DRAVIK_ENGINE, {"-c", project});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "Dravik -c: " + cap +
                              ": L.100004: the file holds more than the 100000 grid points a "
                              "capacitance fit takes.\n");
}

TEST(DravikEngine, terminal_names_the_subcircuit_cannot_carry_are_refused) {
    engine::MacromodelSpec spec;
    spec.name = "m";
    spec.modes = {{1, 1e5, 1e-12, 0}};
    for (const char* name : {"0", "anchor", "a b", "tip$$x", "mq1", "MW2", "v(x)", ""}) {
        spec.pins = {{name, {{0, 0, 1}}}};
        QString text, messages;
        EXPECT_FALSE(engine::macromodelText(spec, "p.mprj", text, messages)) << name;
        EXPECT_TRUE(messages.contains("cannot be used")) << name;
    }
    spec.pins = {{"tip", {{0, 0, 1}}}, {"TIP", {{0, 0, 1}}}};
    QString text, messages;
    EXPECT_FALSE(engine::macromodelText(spec, "p.mprj", text, messages)) << "names fold together";
    spec.pins = {{"tip", {{0, 0, 1}}}};
    ASSERT_TRUE(engine::macromodelText(spec, "p.mprj", text, messages));
    EXPECT_TRUE(text.contains("$$MMACRO\nNAME,m\nENODE\nMNODE,tip\nMODE,1,1e-12,100000,0\n"
                              ".SUBCKT m tip xi#1=0\n"))
        << text.toStdString();
}

// The cantilever extracted with its two bending modes along the load (modes 2 and 4).
class CantileverMacromodel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        auto path = [](const QString& name) { return dir->filePath(name).toUtf8(); };
        writeFile(dir->filePath("beam.kinp"), Cantilever::kinp());
        project = writeFile(
            dir->filePath("beam.mprj"),
            "$$MPRJ\nNAME,beam\nANA_FILE," + path("beam.kinp") + "\nEIGEN_FILE," +
                path("beam.eigen") + "\nCAP_FILE," + path("beam.cap") + "\nCCOEF_FILE," +
                path("beam.ccoef") + "\nMODEL_FILE," + path("beam.mmacro") +
                "\nNODE,11,tip\nMODE_N_ANA,4\nMODE_SEL,LIST,2,4\nQ_RANGE,2,-4e-07,4e-07,1e-07\n"
                "Q_RANGE,4,-1e-07,1e-07,5e-08\nDAMP_RATIO,2,0.01\nDAMP_RATIO,4,0.01\n"
                "CAP_EQ,POLY,4,2\nMODEL_TYPE,ELECTROMECHANICAL\nMODEL_FORMAT,VELMORA\n"
                "UNIT,1e-06\n");
        const QString failure = runExtraction(project, DRAVIK_ENGINE);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        subcircuit = readFile(dir->filePath("beam.mmacro"));
        subcircuit = subcircuit.mid(subcircuit.indexOf(".SUBCKT"));
    }
    static void TearDownTestSuite() { delete dir; }

    // Runs the macromodel as the design program writes its instance, with `cards` around it.
    std::map<QString, std::vector<std::complex<double>>> run(const QByteArray& cards) {
        const QString deck = writeFile(dir->filePath("run.cir"),
                                       "macromodel run\nXMACROMODEL1 n1 e1 0 beam xi#2=0.01 "
                                       "xi#4=0.01\n" +
                                           subcircuit + cards + ".end\n");
        const ProgramRun result =
            runProgram(TARNSIM_PROGRAM, {"-b", "-r", dir->filePath("run.raw"), deck});
        EXPECT_EQ(result.status, 0) << result.errors.toStdString();
        return rawVectors(dir->filePath("run.raw"));
    }
    static double eigenOmega(int number) {
        engine::EigenData eigen;
        QString messages;
        engine::readEigenShapes(dir->filePath("beam.eigen"), eigen, messages);
        return eigen.mode(number)->omega;
    }

    static QTemporaryDir* dir;
    static QString project;
    static QByteArray subcircuit;
};
QTemporaryDir* CantileverMacromodel::dir = nullptr;
QString CantileverMacromodel::project;
QByteArray CantileverMacromodel::subcircuit;

TEST_F(CantileverMacromodel, the_test_load_bends_it_as_far_as_the_full_beam_model) {
    auto result = run("_f1 n1 dc 1e-7\nv1 e1 0 dc 0\n.op\n");
    const double tip = result["Z(n1)"].at(0).real();
    QByteArray beams = ".model mb beam young=160e9 density=2330 poisson=0.22\n";
    for (int i = 1; i <= 10; ++i)
        beams += QString("_b%1 %2 b%1 mb l=20u w=2u t=4u\n")
                     .arg(i)
                     .arg(i == 1 ? QString("anchor") : QString("b%1").arg(i - 1))
                     .toUtf8();
    const QString deck = writeFile(dir->filePath("full.cir"),
                                   "full beam\n" + beams + "_f1 b10 dc 1e-7\n.op\n.end\n");
    ASSERT_EQ(runProgram(TARNSIM_PROGRAM, {"-b", "-r", dir->filePath("full.raw"), deck}).status, 0);
    const double full = rawVectors(dir->filePath("full.raw"))["Z(b10)"].at(0).real();
    EXPECT_NEAR(full, Cantilever::deflection(Cantilever::length), 1e-9 * full);
    EXPECT_NEAR(tip, full, 0.02 * full);
    EXPECT_LT(tip, full) << "two modes hold a little less than all of the load";
}

// The electrodes of the analysis data file give the contact stops: a file the engine cannot read
// stops the macromodel instead of leaving them out.
TEST_F(CantileverMacromodel, an_analysis_data_file_past_the_line_bound_stops_the_macromodel) {
    const QString kinp =
        writeFile(dir->filePath("long.kinp"),
                  Cantilever::kinp() + "* " + QByteArray(dravik::maxLineBytes, 'W') + "\n");
    QByteArray text = readFile(project);
    text.replace("ANA_FILE," + dir->filePath("beam.kinp").toUtf8(), "ANA_FILE," + kinp.toUtf8());
    text.replace("beam.mmacro", "long.mmacro");
    const QString longProject = writeFile(dir->filePath("long.mprj"), text);
    const ProgramRun run = runProgram(DRAVIK_ENGINE, {"-m", longProject});
    EXPECT_EQ(run.status, 1);
    const int line = Cantilever::kinp().count('\n') + 1;
    EXPECT_EQ(run.errors, QString("Dravik -m: %1: L.%2: the line is longer than 1048576 bytes: "
                                  "\"* %3...\".\n")
                              .arg(kinp)
                              .arg(line)
                              .arg(QString(38, 'W')));
    EXPECT_FALSE(QFile::exists(dir->filePath("long.mmacro")));
}

// An electrode line the analysis would refuse stops the macromodel in the analysis' words: read
// past, it would leave its electrode without a contact stop.
TEST_F(CantileverMacromodel, a_malformed_electrode_line_stops_the_macromodel) {
    const QByteArray electrode = "ELECTRODE,BEAM,11,400,2,Z,PLATE";
    const std::pair<QByteArray, QString> lines[] = {
        {"ELECTRODE,BEAM,11,400,2,Z", "line 27: ELECTRODE has 7 fields"},
        {"ELECTRODE,BEAM,11,400,0,Z,PLATE", "line 27: electrode BEAM: the gap must be positive"},
        {"ELECTRODE,BEAM,11,400,-2,Z,PLATE", "line 27: electrode BEAM: the gap must be positive"},
        {"ELECTRODE,BEAM,11,400,nan,Z,PLATE",
         "line 27: electrode BEAM: the gap is not a number: 'nan'"},
        {"ELECTRODE,BEAM,11,400,2,Q,PLATE",
         "line 27: electrode BEAM: the axis must be one of X, Y, Z, -X, -Y, -Z"},
        {"ELECTRODE,BEAM,12,400,2,Z,PLATE",
         "line 27: electrode BEAM: node 12 is not defined before"},
        {"electrode,BEAM,11,400,2,Z,PLATE", "line 27: unknown keyword electrode"},
    };
    for (const auto& [line, says] : lines) {
        const QString kinp = writeFile(dir->filePath("bad.kinp"),
                                       QByteArray(Cantilever::kinp()).replace(electrode, line));
        QByteArray text = readFile(project);
        text.replace("ANA_FILE," + dir->filePath("beam.kinp").toUtf8(),
                     "ANA_FILE," + kinp.toUtf8());
        text.replace("beam.mmacro", "bad.mmacro");
        const ProgramRun run =
            runProgram(DRAVIK_ENGINE, {"-m", writeFile(dir->filePath("bad.mprj"), text)});
        EXPECT_EQ(run.status, 1) << line.constData();
        EXPECT_EQ(run.errors, "Dravik -m: " + kinp + ": " + says + "\n");
        EXPECT_FALSE(QFile::exists(dir->filePath("bad.mmacro"))) << line.constData();
    }
}

TEST_F(CantileverMacromodel, its_first_resonance_is_the_modal_frequency) {
    const double f = eigenOmega(2) / (2 * std::numbers::pi);
    auto result = run(QString("_f1 n1 dc 0 ac 1e-9\nv1 e1 0 dc 0\n.ac lin 401 %1 %2\n")
                          .arg(0.9 * f)
                          .arg(1.1 * f)
                          .toUtf8());
    const auto& frequency = result["frequency"];
    const auto& z = result["Z(n1)"];
    ASSERT_EQ(frequency.size(), 401u);
    size_t peak = 0;
    for (size_t i = 0; i < z.size(); ++i)
        if (std::abs(z[i]) > std::abs(z[peak])) peak = i;
    EXPECT_NEAR(frequency[peak].real(), f, 0.01 * f);
    // The damping ratio of the instance sets the height: static times 1 / (2 xi).
    const double k = 1e-9 / (std::abs(z[0]) * (1 - 0.9 * 0.9));
    EXPECT_NEAR(std::abs(z[peak]) * k / 1e-9, 50, 5);
}

// A voltage on the electrodes pulls each mode with 1/2 v^2 dC/dq at the point it settles at.
TEST_F(CantileverMacromodel, the_electrostatic_pull_is_half_v_squared_dc_dq) {
    auto result = run("v1 e1 0 dc 10\n.op\n");
    engine::CapFit fit;
    QString messages;
    ASSERT_TRUE(engine::readCapFit(dir->filePath("beam.ccoef"), fit, messages));
    const std::vector<double> q = {result["V(macromodel1:mq2)"].at(0).real() * 1e-6,
                                   result["V(macromodel1:mq4)"].at(0).real() * 1e-6};
    EXPECT_GT(q[0], 1e-8) << "towards the plate";
    for (int k = 0; k < 2; ++k) {
        const int number = fit.modes[k];
        engine::EigenData eigen;
        engine::readEigenShapes(dir->filePath("beam.eigen"), eigen, messages);
        const double stiffness = eigen.mode(number)->modalMass * std::pow(eigenOmega(number), 2);
        const double pull = 0.5 * 100 * fit.derivative(fit.pairs[0], k, q);
        EXPECT_NEAR(stiffness * q[size_t(k)], pull, 1e-6 * std::fabs(pull)) << "mode " << number;
    }
    EXPECT_NEAR(result["Z(n1)"].at(0).real(), q[0] + q[1], 1e-12 * q[0]);
    // The fitted capacitance at the settled point against the parallel plate; the order-4 fit
    // over a fifth of the gap is good to some 1e-5.
    const double gap = Cantilever::electrodeGap - q[0] - q[1];
    const double plate = Cantilever::epsilon0 * Cantilever::electrodeArea / gap;
    EXPECT_NEAR(fit.value(fit.pairs[0], q), plate, 1e-4 * plate);
}

} // namespace

namespace {

// A plate of 5000 um^2 on a massless cantilever spring (k = 3 E I / L^3 = 0.4 N/m) over a 2 um
// gap, extracted with its one bending mode over a grid of +-`Grid` nm with a fit of `Order`: the
// pull-in voltage sqrt(8 k g^3 / (27 eps A)) is 4.63 V and pull-in comes at g / 3.
template <int Order, int Grid> class PlateFit : public ::testing::Test {
protected:
    static constexpr Plate plate{100e-6, 5000e-12, 2e-6};
    static constexpr double gap = plate.gap, area = plate.area, epsilon0 = Plate::epsilon0;
    static double stiffness() { return plate.stiffness(); }
    static double pullIn() { return plate.pullIn(); }
    static double settled(double volts) { return plate.settled(volts); }

    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        const QString failure = plate.extract(dir->path(), Order, Grid * 1e-9, DRAVIK_ENGINE);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    static void TearDownTestSuite() { delete dir; }

    ProgramRun runWith(const QString& analysis) {
        return runPlate(dir->path(), analysis, TARNSIM_PROGRAM);
    }
    // The operating point at `volts` on the electrodes.
    ProgramRun run(double volts) {
        return runWith(QString("v1 e1 0 dc %1\n.op\n").arg(volts, 0, 'g', 17));
    }

    static inline QTemporaryDir* dir = nullptr;
};

using PlateOverGap = PlateFit<7, 600>;

// Below pull-in the plate settles where k q = 1/2 V^2 eps A / (g - q)^2, the pull of the closed
// form C = eps A / (g - q), and the fitted capacitance is that closed form (an order-7 fit over
// +-0.3 g is good to some 1e-5, its slope to some 1e-4).
TEST_F(PlateOverGap, below_pull_in_it_settles_where_the_closed_form_force_balances) {
    EXPECT_NEAR(pullIn(), 4.63, 0.005);
    const ProgramRun result = run(3);
    ASSERT_EQ(result.status, 0) << result.errors.toStdString();
    EXPECT_FALSE(result.errors.contains("Warning")) << result.errors.toStdString();
    const double q = rawVectors(dir->filePath("run.raw"))["Z(top)"].at(0).real();
    const double force = 0.5 * 9 * epsilon0 * area / ((gap - q) * (gap - q));
    EXPECT_NEAR(stiffness() * q, force, 1e-4 * force);
    engine::CapFit fit;
    QString messages;
    ASSERT_TRUE(engine::readCapFit(dir->filePath("plate.ccoef"), fit, messages));
    EXPECT_NEAR(fit.value(fit.pairs[0], {q}), epsilon0 * area / (gap - q),
                3e-5 * epsilon0 * area / gap);
    EXPECT_NEAR(fit.derivative(fit.pairs[0], 0, {q}), epsilon0 * area / ((gap - q) * (gap - q)),
                1e-4 * epsilon0 * area / (gap * gap));
}

// The fit holds over its grid only: a solution beyond the grid's edge (0.6 um), though still
// short of pull-in, is refused naming the macromodel's source, the value and the range.
TEST_F(PlateOverGap, a_solution_beyond_the_fitted_grid_stops_the_run) {
    // q = 0.62 um: V = sqrt(2 k q (g - q)^2 / (eps A)).
    const double q = 0.62e-6;
    const double volts = std::sqrt(2 * stiffness() * q * (gap - q) * (gap - q) / (epsilon0 * area));
    ASSERT_LT(volts, pullIn());
    const ProgramRun result = run(volts);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors.count("leaves the range -6e-07 to 6e-07 the model holds for"), 2)
        << "the source's line and the failure line: " << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains("doAnalyses: b:p1:plate_q1: the value 6.1"))
        << result.errors.toStdString();
    EXPECT_FALSE(result.errors.contains("stepping")) << result.errors.toStdString();
}

// Beyond pull-in there is no equilibrium in the gap: the run stops where the plate touches
// instead of settling on the extrapolated polynomial beyond the electrode.
TEST_F(PlateOverGap, beyond_pull_in_the_run_stops_at_contact) {
    const ProgramRun result = run(5);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.errors.contains("p1:plate_gap1: the electrodes touch (pull-in or contact)"))
        << result.errors.toStdString();
}

// An even-order fit over +-0.8 um (pull-in, at 0.67 um, inside the grid) turns the plate's pull
// around beyond the grid's far edge: the fitted model has equilibria there, some 2 um on the far
// side of the rest position, which the plate never has. Above pull-in Newton's first step from
// rest goes that way, and Gmin or source stepping from a contact lands there too.
using PlateOverGapEvenFit = PlateFit<8, 800>;

// Below pull-in the plate settles on the closed form's stable branch; above it every operating
// point ends with exit 1 naming the macromodel's source, with no stepping and no point written.
// Either sign of the voltage pulls the same way.
TEST_F(PlateOverGapEvenFit, no_voltage_leaves_the_plate_on_the_far_side_of_its_rest_position) {
    for (const double sign : {1.0, -1.0})
        for (const double factor :
             {0.25, 0.5, 0.75, 0.9, 0.97, 1.01, 1.03, 1.1, 1.3, 1.6, 2.0, 3.0, 5.0, 10.0}) {
            const double volts = sign * factor * pullIn();
            SCOPED_TRACE(volts);
            const ProgramRun result = run(volts);
            if (factor < 1) {
                ASSERT_EQ(result.status, 0) << result.errors.toStdString();
                const double q = rawVectors(dir->filePath("run.raw"))["Z(top)"].at(0).real();
                EXPECT_NEAR(q, settled(volts), 1e-3 * settled(volts));
                continue;
            }
            EXPECT_EQ(result.status, 1);
            EXPECT_TRUE(result.errors.contains("doAnalyses: b:p1:plate_"))
                << result.errors.toStdString();
            EXPECT_FALSE(result.errors.contains("stepping")) << result.errors.toStdString();
            EXPECT_TRUE(rawVectors(dir->filePath("run.raw"))["Z(top)"].empty());
        }
}

// A sweep through pull-in keeps its points up to it, each on the closed form's stable branch,
// and ends there with exit 1.
TEST_F(PlateOverGapEvenFit, a_sweep_through_pull_in_keeps_its_points_up_to_pull_in) {
    const ProgramRun result = runWith("v1 e1 0 dc 0\n.dc v1 0 6 0.1\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.errors.contains("doAnalyses: b:p1:plate_")) << result.errors.toStdString();
    EXPECT_FALSE(result.errors.contains("stepping")) << result.errors.toStdString();
    auto vectors = rawVectors(dir->filePath("run.raw"));
    const auto& sweep = vectors["sweep"];
    const auto& z = vectors["Z(top)"];
    ASSERT_EQ(z.size(), sweep.size());
    ASSERT_FALSE(sweep.empty());
    EXPECT_LT(sweep.back().real(), pullIn());
    EXPECT_GT(sweep.back().real() + 0.1, pullIn());
    for (size_t i = 0; i < z.size(); ++i) {
        const double volts = sweep[i].real();
        EXPECT_NEAR(z[i].real(), settled(volts), 1e-3 * settled(volts) + 1e-15) << volts;
    }
}

} // namespace

namespace {

// The subcircuit of the plate with another macromodel name, pin name and conductor names, as
// the engine writes it, and tarnsim's run of it: status and messages.
ProgramRun renamedPlate(const QString& dir, const QString& name, const QString& pin,
                        const QString& conductor, bool& written, QString& refusal) {
    engine::CapFit fit;
    engine::EigenData eigen;
    QString messages;
    engine::readCapFit(dir + "/plate.ccoef", fit, messages);
    engine::readEigenShapes(dir + "/plate.eigen", eigen, messages);
    fit.pairs[0].first = conductor;
    engine::MacromodelSpec spec;
    spec.name = name;
    spec.modes = {{1, eigen.modes[0].omega, eigen.modes[0].modalMass, 0.1}};
    spec.pins = {{pin, {eigen.modes[0].rows[1]}}};
    spec.fit = &fit;
    spec.ranges = {{1, -6e-7, 6e-7}};
    spec.contacts = {{conductor, {1.0}, 2e-6}};
    QString text;
    written = engine::macromodelText(spec, "p.mprj", text, refusal);
    if (!written) return {};
    const QByteArray subcircuit = text.mid(text.indexOf(".SUBCKT")).toUtf8();
    const QString deck =
        writeFile(dir + "/names.cir", "names\nXP1 top e1 0 " + name.toUtf8() + "\n" + subcircuit +
                                          "v1 e1 0 dc 3\n_f1 top dc 1e-8\n.op\n.end\n");
    return runProgram(TARNSIM_PROGRAM, {"-b", deck});
}

} // namespace

namespace {

// Every name the engine accepts reads back through tarnsim's deck reader into a circuit that
// runs; every name that reader would take apart is refused by the engine.
TEST_F(PlateOverGap, the_names_the_engine_writes_are_names_the_simulator_reads) {
    const QString longest(QString(63, 'n'));
    const QStringList good = {
        "plate", "Plate_2", "p1", longest, QString::fromUtf8("羽"), QString::fromUtf8("ばね_2")};
    for (const QString& name : good) {
        bool written = false;
        QString refusal;
        for (const auto& [macro, pin, conductor] :
             {std::tuple{name, QString("top"), QString("MOVING")},
              std::tuple{QString("plate"), name, QString("MOVING")},
              std::tuple{QString("plate"), QString("top"), name}}) {
            const ProgramRun run =
                renamedPlate(dir->path(), macro, pin, conductor, written, refusal);
            ASSERT_TRUE(written) << macro.toStdString() << refusal.toStdString();
            EXPECT_EQ(run.status, 0) << name.toStdString() << run.errors.toStdString();
            EXPECT_FALSE(run.errors.contains("rror"))
                << name.toStdString() << run.errors.toStdString();
        }
    }
    const QStringList bad = {".mod", "A$/", "a b", "a,b", "a(b",    "1abc", "a-b",
                             "a+b",  "a*b", "a=b", "0",   "anchor", "",     QString(64, 'n')};
    for (const QString& name : bad)
        for (int role = 0; role < 3; ++role) {
            bool written = true;
            QString refusal;
            renamedPlate(dir->path(), role == 0 ? name : "plate", role == 1 ? name : "top",
                         role == 2 ? name : "MOVING", written, refusal);
            EXPECT_FALSE(written) << name.toStdString() << " as " << role;
            EXPECT_TRUE(refusal.contains("cannot")) << refusal.toStdString();
        }
}

} // namespace
