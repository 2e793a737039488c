// The extraction scripts run by the real interpreter on small structures with closed forms.
#include "extractor/cantilever_project.h"
#include "extractor/core/test_support.h"
#include "extractor/engine/engine.h"
#include "extractor/program_run.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace dravik_test;
using dravik::engine::EigenData;
using dravik::engine::ModeShape;

namespace {

class Scripts : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // A project file naming the files of this folder; `extra` adds key lines.
    QString project(const QByteArray& kinp, const QByteArray& extra) {
        writeFile(path("m.kinp"), kinp);
        return writeFile(path("m.mprj"), "$$MPRJ\nNAME,m\nANA_FILE," + path("m.kinp").toUtf8() +
                                             "\nEIGEN_FILE," + path("m.eigen").toUtf8() +
                                             "\nCAP_FILE," + path("m.cap").toUtf8() +
                                             "\nUNIT,1e-06\n" + extra);
    }
    EigenData modes(const QString& project, int count) {
        const ProgramRun run = runScript("execModeAnalysis.py", project);
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EigenData data;
        QString messages;
        EXPECT_TRUE(dravik::engine::readEigenShapes(path("m.eigen"), data, messages))
            << messages.toStdString();
        EXPECT_EQ(int(data.modes.size()), count);
        return data;
    }
    // The modes whose largest movement (scaled to 1) lies along component c, lowest first.
    static std::vector<const ModeShape*> along(const EigenData& data, int c) {
        std::vector<const ModeShape*> found;
        for (const ModeShape& mode : data.modes)
            if (std::any_of(mode.rows.begin(), mode.rows.end(),
                            [c](const auto& row) { return row[size_t(c)] == 1.0; }))
                found.push_back(&mode);
        return found;
    }
    QTemporaryDir dir;
};

TEST_F(Scripts, the_cantilever_bends_at_the_frequencies_of_the_closed_form) {
    const EigenData data = modes(project(Cantilever::kinp(), "MODE_N_ANA,8\n"), 8);
    const double factors[3] = {3.516, 22.03, 61.70};
    // Along z (thickness) the second moment is w t^3 / 12, along y (width) t w^3 / 12.
    const double moments[2] = {Cantilever::secondMoment(),
                               Cantilever::thickness * std::pow(Cantilever::width, 3) / 12};
    for (int direction : {0, 1}) {
        const std::vector<const ModeShape*> bending = along(data, direction == 0 ? 2 : 1);
        ASSERT_GE(bending.size(), 3u) << "direction " << direction;
        for (int n = 0; n < 3; ++n) {
            const double expected = Cantilever::bendingFrequency(factors[n], moments[direction]);
            const double hertz = bending[size_t(n)]->omega / (2 * std::numbers::pi);
            EXPECT_NEAR(hertz, expected, 5e-3 * expected) << "direction " << direction << " n " << n;
        }
    }
    // The first mode scaled to 1 at the tip has a quarter of the beam's mass.
    const double mass = Cantilever::density * Cantilever::width * Cantilever::thickness *
                        Cantilever::length;
    EXPECT_NEAR(along(data, 2)[0]->modalMass, mass / 4, 5e-3 * mass / 4);
    EXPECT_EQ(data.nodes.front(), 1);
    EXPECT_EQ(data.modes[0].rows.front(), (dravik::engine::Vector3{0, 0, 0})) << "anchored";
}

// Two point masses on massless springs along x: anchor -k- m -k- m.
TEST_F(Scripts, a_two_mass_chain_has_the_eigenvalues_of_its_matrix) {
    const double E = 100e9, area = 2e-6 * 3e-6, length = 50e-6, m = 1e-9;
    const QByteArray kinp = "$$KINP\nMATERIAL,spring,100e9,0.3,0\n"
                            "NODE,1,0,0,0\nNODE,2,50,0,0\nNODE,3,100,0,0\n"
                            "BEAM,a,1,2,spring,2,3\nBEAM,b,2,3,spring,2,3\n"
                            "MASS,2,1e-9\nMASS,3,1e-9\nANCHOR,1\n";
    const EigenData data = modes(project(kinp, "MODE_N_ANA,6\n"), 6);
    const std::vector<const ModeShape*> axial = along(data, 0);
    ASSERT_EQ(axial.size(), 2u);
    const double k = E * area / length;
    const double low = k / m * (3 - std::sqrt(5.0)) / 2, high = k / m * (3 + std::sqrt(5.0)) / 2;
    EXPECT_NEAR(axial[0]->omega * axial[0]->omega, low, 1e-9 * low);
    EXPECT_NEAR(axial[1]->omega * axial[1]->omega, high, 1e-9 * high);
    // The lower mode moves both masses the same way, the outer one by the golden ratio more.
    EXPECT_NEAR(axial[0]->rows[1][0], 2 / (1 + std::sqrt(5.0)), 1e-9);
    const double phi = axial[0]->rows[1][0];
    EXPECT_NEAR(axial[0]->modalMass, m * (1 + phi * phi), 1e-9 * m);
}

TEST_F(Scripts, the_capacitance_of_an_electrode_pair_follows_its_gap) {
    const QString mprj = project(Cantilever::kinp(), "MODE_N_ANA,4\nMODE_SEL,LIST,2,4\n"
                                                     "Q_RANGE,2,-4e-07,4e-07,4e-07\n"
                                                     "Q_RANGE,4,0,1e-07,1e-07\n");
    modes(mprj, 4);
    const ProgramRun run = runScript("execCapAnalysis.py", mprj);
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    dravik::engine::CapData cap;
    QString messages;
    ASSERT_TRUE(dravik::engine::readCap(path("m.cap"), cap, messages)) << messages.toStdString();
    EXPECT_EQ(cap.modes, (QList<int>{2, 4}));
    EXPECT_EQ(cap.first, QStringList{"BEAM"});
    EXPECT_EQ(cap.second, QStringList{"PLATE"});
    ASSERT_EQ(cap.points.size(), 6u);
    const double A = Cantilever::electrodeArea, g = Cantilever::electrodeGap;
    for (size_t i = 0; i < cap.points.size(); ++i) {
        // Both modes are 1 at the tip along z, towards the plate.
        const double delta = cap.points[i][0] + cap.points[i][1];
        const double expected = Cantilever::epsilon0 * A / (g - delta);
        EXPECT_NEAR(cap.values[i][0], expected, 1e-12 * expected) << i;
    }
    EXPECT_EQ(cap.points[2], (std::vector<double>{0, 0}));
    EXPECT_NEAR(cap.values[2][0], Cantilever::epsilon0 * A / g, 1e-12 * Cantilever::epsilon0 * A / g);
}

// The outside tool's results become the result formats.
TEST_F(Scripts, the_converters_read_the_outside_formats) {
    writeFile(path("m.sol"), "# two nodes\nSOLUTION EIGEN\nMODE 1 FREQ 10 GMASS 8\n"
                             "1 0 0 0 0 0 0\n2 0 -2 1 9 9 9\nEND\n");
    writeFile(path("mpost/DISP.res"), "STATIC DISPLACEMENT\n1 0 0 0 0 0 0\n2 1e-7 0 2e-7 0 0 0\n");
    writeFile(path("m.cmat"), "CAPACITANCE MATRIX\nCONDUCTORS A B C\nMODES 3\nPOINT 0\n"
                              "3 -1 -2\n-1 4 -3\n-2 -3 5\nPOINT 1e-7\n3 -1.5 -2\n-1.5 4 -3\n"
                              "-2.5 -3 5\n");
    const QString mprj = writeFile(
        path("c.mprj"), "$$MPRJ\nEIGEN_ORG_FILE," + path("m.sol").toUtf8() + "\nEIGEN_FILE," +
                            path("m.eigen").toUtf8() + "\nDISP_ORG_FILE," + path("mpost").toUtf8() +
                            "\nDISP_FILE," + path("m.disp").toUtf8() + "\nCAP_ORG_FILE," +
                            path("m.cmat").toUtf8() + "\nCAP_FILE," + path("m.cap").toUtf8() +
                            "\n");
    for (const char* script : {"conv2eigen.py", "conv2disp.py", "conv2cap.py"}) {
        const ProgramRun run = runScript(script, mprj);
        EXPECT_EQ(run.status, 0) << script << run.errors.toStdString();
    }
    // The largest translation, -2, becomes +1: the shape turns, the mass is 8 / 4.
    EXPECT_EQ(readFile(path("m.eigen")).split('\n').mid(1, 6).join('\n'),
              "$$EIGEN\nNMODE,1\nNNODE,2\n1,62.83185307179586,2.0\n1,0.0,0.0,0.0\n2,0.0,1.0,-0.5");
    EXPECT_TRUE(readFile(path("m.disp")).endsWith("$$DISP\n1,0.0,0.0,0.0\n2,1e-07,0.0,2e-07\n"));
    EXPECT_TRUE(readFile(path("m.cap")).endsWith("$$CAP\nq,A,A,B\n3,B,C,C\n0.0,1.0,2.0,3.0\n"
                                                 "1e-07,1.5,2.25,3.0\n"))
        << readFile(path("m.cap")).toStdString();
}

// Faults end with one line on standard error and status 1, never with a traceback.
TEST_F(Scripts, faults_are_one_message_and_status_one) {
    struct Case {
        const char* script;
        QByteArray kinp;
        QByteArray extra;
        const char* message;
    };
    const QByteArray beam = Cantilever::kinp();
    const Case cases[] = {
        {"execModeAnalysis.py", "$$KINP\nNODE,1,0,0,0\nWHEEL,1\n", "MODE_N_ANA,1\n",
         "unknown keyword WHEEL"},
        {"execModeAnalysis.py", QByteArray(beam).replace("ANCHOR,1\n", ""), "MODE_N_ANA,1\n",
         "the structure has no anchor"},
        {"execModeAnalysis.py", beam, "MODE_N_ANA,100\n", "100 modes are asked for"},
        {"execModeAnalysis.py", "$$KINP\nBEAM,a,1,2,si,1,1\n", "MODE_N_ANA,1\n",
         "node 1 is not defined before"},
        {"conv2disp.py", beam, "", "the project names no DISP_ORG_FILE"},
        {"execCapAnalysis.py", beam, "MODE_N_ANA,2\nMODE_SEL,LIST,2\nQ_RANGE,2,0,3e-6,1e-6\n",
         "closes its gap"},
        {"conv2eigen.py", beam, "EIGEN_ORG_FILE,/nonexistent/m.sol\n", "No such file"},
    };
    for (const Case& c : cases) {
        const QString mprj = project(c.kinp, c.extra);
        if (QString(c.script) == "execCapAnalysis.py") modes(mprj, 2);
        const ProgramRun run = runScript(c.script, mprj);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains("Traceback")) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
    }
}

} // namespace
