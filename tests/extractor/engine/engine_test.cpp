// The engine's computations, and the macromodel it extracts from the cantilever run by the real
// simulator against the closed forms and the full beam model.
#include "extractor/cantilever_project.h"
#include "extractor/core/test_support.h"
#include "extractor/engine/engine.h"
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
    auto C = [](double q, double r) { return 1e-13 * (1 + 2e6 * q + 3e12 * r * r + 4e18 * q * r * r); };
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
    EXPECT_TRUE(messages.contains("failed to write")) << messages.toStdString();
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

// The vectors of the first plot of an ASCII raw file, by name, one value per point.
std::map<QString, std::vector<std::complex<double>>> rawVectors(const QString& path) {
    QFile file(path);
    std::map<QString, std::vector<std::complex<double>>> vectors;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return vectors;
    QTextStream in(&file);
    QStringList names;
    int count = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith("No. Variables:")) count = line.section(':', 1).trimmed().toInt();
        if (line == "Variables:")
            for (int i = 0; i < count; ++i)
                names << in.readLine().section('\t', 2, 2);
        if (line != "Values:") continue;
        int index = 0;
        while (!in.atEnd()) {
            const QString value = in.readLine().section('\t', -1);
            if (value.isEmpty() || value.startsWith("Title")) break;
            const QStringList parts = value.split(',');
            vectors[names[index % count]].push_back({parts[0].toDouble(), parts.value(1).toDouble()});
            ++index;
        }
        break;
    }
    return vectors;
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
        for (const char* script : {"execModeAnalysis.py", "execCapAnalysis.py"}) {
            const ProgramRun run = runScript(script, project);
            ASSERT_EQ(run.status, 0) << script << run.errors.toStdString();
        }
        for (const char* option : {"-c", "-m"}) {
            const ProgramRun run = runProgram(DRAVIK_ENGINE, {option, project});
            ASSERT_EQ(run.status, 0) << option << run.errors.toStdString();
        }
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
