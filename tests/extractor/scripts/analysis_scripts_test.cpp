// The extraction scripts run by the real interpreter on small structures with closed forms.
#include "extractor/cantilever_project.h"
#include "extractor/core/test_support.h"
#include "extractor/engine/engine.h"
#include "extractor/program_run.h"
#include "script_test.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <sys/resource.h>

using namespace dravik_test;
using dravik::engine::EigenData;
using dravik::engine::ModeShape;

namespace {

using Scripts = ScriptTest;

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

// The cantilever's beam with `elements` elements (nodes 1 to elements + 1 along x), anchored at
// node 1 and, for a clamped-clamped beam, at the last node too.
QByteArray straightBeam(int elements, bool clampedBothEnds) {
    QByteArray text = "$$KINP\n" + QString("MATERIAL,si,%1,%2,%3\n")
                                       .arg(Cantilever::young)
                                       .arg(Cantilever::poisson)
                                       .arg(Cantilever::density)
                                       .toUtf8();
    for (int i = 0; i <= elements; ++i)
        text +=
            QString("NODE,%1,%2,0,0\n").arg(i + 1).arg(200.0 * i / elements, 0, 'g', 17).toUtf8();
    for (int i = 1; i <= elements; ++i)
        text += QString("BEAM,b%1,%1,%2,si,2,4\n").arg(i).arg(i + 1).toUtf8();
    text += "ANCHOR,1\n";
    if (clampedBothEnds) text += QString("ANCHOR,%1\n").arg(elements + 1).toUtf8();
    return text;
}

// The integral of f over [0, L] by Simpson's rule.
template <class F> double integral(F f, double L) {
    const int n = 2000;
    double sum = f(0) + f(L);
    for (int i = 1; i < n; ++i)
        sum += (i % 2 ? 4 : 2) * f(L * i / n);
    return sum * L / (3 * n);
}

// The root of f in [a, b], where f changes its sign, by bisection.
template <class F> double root(F f, double a, double b) {
    for (int i = 0; i < 200; ++i) {
        const double m = (a + b) / 2;
        ((f(a) < 0) == (f(m) < 0) ? a : b) = m;
    }
    return (a + b) / 2;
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
    // Mode 7 only turns node 2: it cannot be scaled to a translation of 1.
    writeFile(path("m.sol"), "# two nodes\nSOLUTION EIGEN\nMODE 1 FREQ 10 GMASS 8\n"
                             "1 0 0 0 0 0 0\n2 0 -2 1 9 9 9\nMODE 7 FREQ 30 GMASS 1\n"
                             "1 0 0 0 0 0 0\n2 0 0 0 1 0 0\nEND\n");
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
        if (QString(script) == "conv2eigen.py") {
            EXPECT_TRUE(run.output.startsWith(path("m.sol") +
                                              ": line 6: mode 7: left out: the "
                                              "mode moves no node along x, y or z\n"))
                << run.output.toStdString();
        }
    }
    // The largest translation, -2, becomes +1: the shape turns, the mass is 8 / 4.
    EXPECT_EQ(readFile(path("m.eigen")).split('\n').mid(1, 6).join('\n'),
              "$$EIGEN\nNMODE,1\nNNODE,2\n1,62.83185307179586,2.0\n1,0.0,0.0,0.0\n2,0.0,1.0,-0.5");
    EXPECT_TRUE(readFile(path("m.disp")).endsWith("$$DISP\n1,0.0,0.0,0.0\n2,1e-07,0.0,2e-07\n"));
    EXPECT_TRUE(readFile(path("m.cap")).endsWith("$$CAP\nq,A,A,B\n3,B,C,C\n0.0,1.0,2.0,3.0\n"
                                                 "1e-07,1.5,2.25,3.0\n"))
        << readFile(path("m.cap")).toStdString();
}

// A capacitance below 0, or a point given again with another matrix, is refused at its line of
// the outside tool's result, as the engine refuses it in a CAP file.
TEST_F(Scripts, a_capacitance_result_no_grid_can_hold_is_refused_at_its_line) {
    const std::pair<QByteArray, QString> cases[] = {
        {"CAPACITANCE MATRIX\nCONDUCTORS A B\nMODES 3\nPOINT 0\n3 -1\n-1 4\nPOINT 1e-7\n3 0.5\n"
         "0.5 4\n",
         "m.cmat: line 7: the capacitance between A and B is negative: -0.5 F (the matrix entries "
         "between them are above 0)\n"},
        {"CAPACITANCE MATRIX\nCONDUCTORS A B\nMODES 3\nPOINT 0\n3 -1\n-1 4\nPOINT 1e-7\n3 -2\n"
         "-2 4\nPOINT 0\n3 -1.5\n-1.5 4\n",
         "m.cmat: line 10: the point is given again, with other capacitances than at line 4\n"},
    };
    const QString mprj =
        writeFile(path("c.mprj"), "$$MPRJ\nCAP_ORG_FILE," + path("m.cmat").toUtf8() +
                                      "\nCAP_FILE," + path("m.cap").toUtf8() + "\n");
    for (const auto& [result, message] : cases) {
        writeFile(path("m.cmat"), result);
        const ProgramRun run = runScript("conv2cap.py", mprj);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "conv2cap: " + path(message.toUtf8()));
    }
}

// The first three bending frequencies of a clamped-clamped beam in either direction,
// (beta_n L)^2 / (2 pi L^2) sqrt(E I / (rho A)), however coarse or fine the file's mesh.
TEST_F(Scripts, a_clamped_clamped_beam_has_the_closed_form_frequencies_at_every_mesh_size) {
    const double betaL[3] = {4.730040744862704, 7.853204624095838, 10.99560783800167};
    const double L = Cantilever::length, A = Cantilever::width * Cantilever::thickness;
    const double moments[2] = {Cantilever::thickness * std::pow(Cantilever::width, 3) / 12,
                               Cantilever::secondMoment()};
    for (int elements : {8, 100, 1000}) {
        const EigenData data = modes(project(straightBeam(elements, true), "MODE_N_ANA,8\n"), 8);
        for (int direction : {0, 1}) {
            const std::vector<const ModeShape*> bending = along(data, direction + 1);
            ASSERT_GE(bending.size(), 3u) << elements << " elements, direction " << direction;
            for (int n = 0; n < 3; ++n) {
                const double expected =
                    betaL[n] * betaL[n] / (2 * std::numbers::pi * L * L) *
                    std::sqrt(Cantilever::young * moments[direction] / (Cantilever::density * A));
                const double hertz = bending[size_t(n)]->omega / (2 * std::numbers::pi);
                EXPECT_NEAR(hertz, expected, 1e-5 * expected)
                    << elements << " elements, direction " << direction << ", mode " << n + 1;
            }
        }
        // The first mode, 1 at the middle node: rho A times the integral of its shape squared.
        const double b = betaL[0] / L;
        const double sigma =
            (std::cosh(betaL[0]) - std::cos(betaL[0])) / (std::sinh(betaL[0]) - std::sin(betaL[0]));
        auto shape = [&](double x) {
            return std::cosh(b * x) - std::cos(b * x) -
                   sigma * (std::sinh(b * x) - std::sin(b * x));
        };
        const double middle = shape(L / 2);
        const double mass = Cantilever::density * A *
                            integral([&](double x) { return shape(x) * shape(x); }, L) /
                            (middle * middle);
        EXPECT_NEAR(along(data, 1)[0]->modalMass, mass, 1e-4 * mass) << elements << " elements";
    }
}

// A cantilever carrying a tip mass mu rho A L: beta L solves
// 1 + cos(bL) cosh(bL) + bL mu (cos(bL) sinh(bL) - sin(bL) cosh(bL)) = 0, and the mode scaled to
// 1 at the tip has the beam's share rho A int(phi^2) plus the tip mass.
TEST_F(Scripts, a_cantilever_with_a_tip_mass_follows_its_frequency_equation) {
    const double L = Cantilever::length, A = Cantilever::width * Cantilever::thickness;
    const double beamMass = Cantilever::density * A * L, mu = 0.8, tipMass = mu * beamMass;
    const QByteArray kinp =
        straightBeam(10, false) + QString("MASS,11,%1\n").arg(tipMass, 0, 'g', 17).toUtf8();
    const EigenData data = modes(project(kinp, "MODE_N_ANA,6\n"), 6);
    const std::vector<const ModeShape*> bending = along(data, 2);
    ASSERT_GE(bending.size(), 2u);
    auto equation = [mu](double x) {
        return 1 + std::cos(x) * std::cosh(x) +
               x * mu * (std::cos(x) * std::sinh(x) - std::sin(x) * std::cosh(x));
    };
    const double roots[2] = {root(equation, 0.5, 1.875), root(equation, 3.0, 4.694)};
    const double scale =
        std::sqrt(Cantilever::young * Cantilever::secondMoment() / (Cantilever::density * A)) /
        (2 * std::numbers::pi * L * L);
    for (int n = 0; n < 2; ++n) {
        const double expected = roots[n] * roots[n] * scale;
        const double hertz = bending[size_t(n)]->omega / (2 * std::numbers::pi);
        EXPECT_NEAR(hertz, expected, 1e-5 * expected) << "mode " << n + 1;
    }
    const double b = roots[0] / L;
    const double sigma =
        (std::cosh(roots[0]) + std::cos(roots[0])) / (std::sinh(roots[0]) + std::sin(roots[0]));
    auto shape = [&](double x) {
        return std::cosh(b * x) - std::cos(b * x) - sigma * (std::sinh(b * x) - std::sin(b * x));
    };
    const double tip = shape(L);
    const double mass =
        (Cantilever::density * A * integral([&](double x) { return shape(x) * shape(x); }, L)) /
            (tip * tip) +
        tipMass;
    EXPECT_NEAR(bending[0]->modalMass, mass, 1e-4 * mass);
    // The shape at each node of the file, those inside the beam the analysis divides its own way
    // too.
    for (size_t node = 0; node < data.nodes.size(); ++node)
        EXPECT_NEAR(bending[0]->rows[node][2], shape(L * (data.nodes[node] - 1) / 10) / tip, 1e-6)
            << "node " << data.nodes[node];
}

// A tip mass of 1 kg, 5e11 times the beam's: the three modes it rides on, bending either way
// (omega^2 = 3 E I / (L^3 m)) and stretching (E A / (L m)), keep their digits beside the beam's
// own modes some 1e13 times higher; so does the lowest beside a tip mass of 1e300 kg.
TEST_F(Scripts, a_heavy_tip_mass_keeps_the_digits_of_its_modes) {
    const double L = Cantilever::length, w = Cantilever::width, t = Cantilever::thickness;
    const double stiffness[3] = {Cantilever::young * w * t / L,
                                 3 * Cantilever::young * t * w * w * w / 12 / (L * L * L),
                                 3 * Cantilever::young * Cantilever::secondMoment() / (L * L * L)};
    struct Case {
        double mass;                 // kg
        std::vector<int> components; // of the modes asked for, the lowest bending along y
    };
    for (const Case& c : {Case{1, {0, 1, 2}}, Case{1e300, {1}}}) {
        const int count = int(c.components.size());
        const EigenData data =
            modes(project(straightBeam(2, false) + QString("MASS,3,%1\n").arg(c.mass).toUtf8(),
                          QString("MODE_N_ANA,%1\n").arg(count).toUtf8()),
                  count);
        for (int component : c.components) {
            const std::vector<const ModeShape*> mode = along(data, component);
            ASSERT_EQ(mode.size(), 1u) << c.mass << " kg, along " << component;
            const double omega = std::sqrt(stiffness[component] / c.mass);
            EXPECT_NEAR(mode[0]->omega, omega, 1e-9 * omega)
                << c.mass << " kg, along " << component;
        }
    }
}

// A point mass held by massless beams of length L to anchors on two or four sides: the beams
// are guided at the mass, so across their plane each stiffens it by 12 E I / L^3, and a load F
// moves it by F / k. The file gives each beam whole or in 1000 pieces (3 unknowns with mass
// beside up to 24,000 without); loads at the ends of the range of a double keep their digits.
TEST_F(Scripts, a_guided_spring_takes_12_EI_over_L_cubed_per_beam) {
    const double E = 160e9, w = 2e-6, t = 4e-6, L = 100e-6, m = 1e-9;
    const double perBeam = 12 * E * w * t * t * t / 12 / (L * L * L);
    const int ends[4][2] = {{-100, 0}, {100, 0}, {0, -100}, {0, 100}};
    struct Case {
        int beams, pieces;
        double load; // N
    };
    for (const Case c : {Case{2, 1, 1e-6}, Case{4, 1, 1e-6}, Case{2, 1000, 1e-6},
                         Case{4, 1000, 1e-6}, Case{4, 1, 1e-300}, Case{4, 1, 1e300}}) {
        SCOPED_TRACE(QString("%1 beams in %2 pieces, load %3 N")
                         .arg(c.beams)
                         .arg(c.pieces)
                         .arg(c.load)
                         .toStdString());
        QByteArray kinp = "$$KINP\nMATERIAL,spring,160e9,0.3,0\nNODE,1,0,0,0\nNODE,2,-100,0,0\n"
                          "NODE,3,100,0,0\nNODE,4,0,-100,0\nNODE,5,0,100,0\nMASS,1,1e-9\n" +
                          QString("LOAD,1,0,0,%1\n").arg(c.load).toUtf8();
        int next = 6;
        for (int beam = 2; beam < 2 + c.beams; ++beam) {
            int from = beam;
            for (int piece = 1; piece <= c.pieces; ++piece) {
                const int to = piece == c.pieces ? 1 : next++;
                const double share = 1 - double(piece) / c.pieces;
                if (to != 1)
                    kinp += QString("NODE,%1,%2,%3,0\n")
                                .arg(to)
                                .arg(ends[beam - 2][0] * share, 0, 'g', 17)
                                .arg(ends[beam - 2][1] * share, 0, 'g', 17)
                                .toUtf8();
                kinp += QString("BEAM,s%1_%2,%3,%4,spring,2,4\n")
                            .arg(beam)
                            .arg(piece)
                            .arg(from)
                            .arg(to)
                            .toUtf8();
                from = to;
            }
            kinp += QString("ANCHOR,%1\n").arg(beam).toUtf8();
        }
        if (c.beams == 2) kinp += "ANCHOR,4\nANCHOR,5\n";
        const QString mprj = project(kinp, "MODE_N_ANA,3\nWORK_DIR," + dir.path().toUtf8() +
                                               "\nDISP_FILE," + path("m.disp").toUtf8() + "\n");
        const EigenData data = modes(mprj, 3);
        const std::vector<const ModeShape*> across = along(data, 2);
        ASSERT_EQ(across.size(), 1u);
        const double k = c.beams * perBeam;
        EXPECT_NEAR(across[0]->omega, std::sqrt(k / m), 1e-9 * std::sqrt(k / m));
        EXPECT_NEAR(across[0]->modalMass, m, 1e-9 * m);
        dravik::engine::DispData disp;
        QString messages;
        ASSERT_TRUE(dravik::engine::readDisp(path("m.disp"), disp, messages))
            << messages.toStdString();
        ASSERT_EQ(disp.nodes.front(), 1);
        EXPECT_NEAR(disp.rows.front()[2], c.load / k, 1e-9 * c.load / k);
        EXPECT_NEAR(disp.rows.front()[0], 0.0, 1e-12 * c.load / k);
    }
}

// A clamped-clamped beam of two elements: its second bending mode in either direction stands
// still at the middle node, and the cantilever's first torsion mode turns it without moving a
// node. Such a mode cannot be scaled to a translation of 1 and is left out, named by its
// frequency, instead of carrying a mass made of round-off.
TEST_F(Scripts, a_mode_that_moves_no_node_of_the_file_is_left_out) {
    const QString mprj = project(straightBeam(2, true), "MODE_N_ANA,3\n");
    const ProgramRun run = runScript("execModeAnalysis.py", mprj);
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const double A = Cantilever::width * Cantilever::thickness, L = Cantilever::length;
    const double second =
        7.853204624095838 * 7.853204624095838 / (2 * std::numbers::pi * L * L) *
        std::sqrt(Cantilever::young * Cantilever::thickness * std::pow(Cantilever::width, 3) / 12 /
                  (Cantilever::density * A));
    const QString leftOut = run.output.section("left out: the mode at ", 1).section(' ', 0, 0);
    EXPECT_NEAR(leftOut.toDouble(), second, 1e-5 * second) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("Hz moves no node of the file along x, y or z"));
    EigenData data;
    QString messages;
    ASSERT_TRUE(dravik::engine::readEigenShapes(path("m.eigen"), data, messages));
    ASSERT_EQ(data.modes.size(), 2u);
    EXPECT_EQ(data.modes[1].number, 2);

    // Ten modes of the cantilever reach its first torsion mode.
    const EigenData cantilever = modes(project(Cantilever::kinp(), "MODE_N_ANA,10\n"), 9);
    const double beamMass = Cantilever::density * A * L;
    for (const ModeShape& mode : cantilever.modes)
        EXPECT_LT(mode.modalMass, beamMass) << "mode " << mode.number;
}

// The shift-invert solve and the dense one agree on the same matrices.
TEST_F(Scripts, the_sparse_and_the_dense_eigensolve_agree) {
    writeFile(path("m.kinp"), straightBeam(120, true));
    const char* code = "import sys\n"
                       "sys.path.insert(0, sys.argv[1])\n"
                       "import numpy as np\n"
                       "from frame_model import Model, check_geometry, read_kinp\n"
                       "from execModeAnalysis import ScaledSystem\n"
                       "frame = read_kinp(sys.argv[2], 1e-6)\n"
                       "check_geometry(frame)\n"
                       "system = ScaledSystem(Model(frame, [1] * len(frame.beams)))\n"
                       "a, y = system.lowest_dense(6)\n"
                       "b, z = system.lowest_sparse(6)\n"
                       "y, z = y / np.linalg.norm(y, axis=0), z / np.linalg.norm(z, axis=0)\n"
                       "z *= np.sign(np.sum(y * z, axis=0))\n"
                       "print(np.max(np.abs(a / b - 1)), np.max(np.abs(y - z)))\n";
    const ProgramRun run = runProgram(DRAVIK_PYTHON, {"-c", code, DRAVIK_SCRIPTS, path("m.kinp")});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QStringList differences = run.output.split(' ');
    ASSERT_EQ(differences.size(), 2) << run.output.toStdString();
    EXPECT_LT(differences[0].toDouble(), 1e-9) << "eigenvalues";
    EXPECT_LT(differences[1].toDouble(), 1e-9) << "shapes";
}

// A conductor name becomes a terminal of the macromodel: the engine's rule holds where the
// analysis data are read, before any analysis ran, and "q" stays the CAP file's mark of a modal
// coordinate. The names the rule takes run through.
TEST_F(Scripts, conductor_names_are_checked_where_the_analysis_data_are_read) {
    const QByteArray rule = "cannot name a terminal of the macromodel: it must begin with a letter";
    const std::pair<QByteArray, QByteArray> refused[] = {
        {"a b", rule},
        {".mod", rule},
        {"A$/", rule},
        {"1abc", rule},
        {"x-y", rule},
        {QByteArray(64, 'x'), rule},
        {"anchor", rule},
        {"mq1", rule},
        {"q", "the conductor name q marks a modal coordinate in the CAP file"},
        {"A\xff", "the conductor name is not UTF-8 text"},
    };
    for (const auto& [name, message] : refused) {
        QByteArray kinp = Cantilever::kinp();
        kinp.replace("ELECTRODE,BEAM,", "ELECTRODE," + name + ",");
        const ProgramRun run = runScript("execModeAnalysis.py", project(kinp, "MODE_N_ANA,1\n"));
        EXPECT_EQ(run.status, 1) << name.constData();
        EXPECT_TRUE(run.errors.contains("m.kinp: line 27: electrode ")) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(message))) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
    }
    QByteArray twice = Cantilever::kinp();
    twice.replace("Z,PLATE", "Z,beam");
    EXPECT_TRUE(runScript("execModeAnalysis.py", project(twice, "MODE_N_ANA,1\n"))
                    .errors.contains("conductors BEAM and beam differ only in case"));
    // A conductor is a terminal beside the macromodel's nodes: it may not take a node's name,
    // which a mechanical macromodel, without conductors, leaves free.
    for (const char* script : {"execModeAnalysis.py", "execCapAnalysis.py"}) {
        const ProgramRun run =
            runScript(script, project(Cantilever::kinp(), "MODE_N_ANA,2\nMODE_SEL,LIST,1\n"
                                                          "Q_RANGE,1,0,1e-7,1e-7\nNODE,11,beam\n"));
        EXPECT_EQ(run.status, 1) << script;
        EXPECT_EQ(run.errors, QString(script).section('.', 0, 0) + ": " + path("m.kinp") +
                                  ": line 27: electrode BEAM: the conductor BEAM has the name of "
                                  "node 11 of the macromodel (NODE in the project): each terminal "
                                  "of the macromodel needs a name of its own, whatever its case\n");
    }
    modes(project(Cantilever::kinp(), "MODE_N_ANA,2\nNODE,11,beam\nMODEL_TYPE,MECHANICAL\n"), 2);
    for (const QByteArray& name : {QByteArray("ok_1"), QByteArray("羽"), QByteArray(63, 'x')}) {
        QByteArray kinp = Cantilever::kinp();
        kinp.replace("ELECTRODE,BEAM,", "ELECTRODE," + name + ",");
        const QString mprj =
            project(kinp, "MODE_N_ANA,2\nMODE_SEL,LIST,1\nQ_RANGE,1,0,1e-7,1e-7\n");
        modes(mprj, 2);
        const ProgramRun run = runScript("execCapAnalysis.py", mprj);
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_TRUE(readFile(path("m.cap")).contains("\nq," + name + "\n")) << name.constData();
    }
    // The outside tool's conductors are checked as they are read too.
    writeFile(path("m.cmat"), "CAPACITANCE MATRIX\nCONDUCTORS A q\nMODES 1\nPOINT 0\n1 -1\n-1 1\n");
    const QString converted =
        writeFile(path("c.mprj"), "$$MPRJ\nCAP_ORG_FILE," + path("m.cmat").toUtf8() +
                                      "\nCAP_FILE," + path("c.cap").toUtf8() + "\n");
    const ProgramRun run = runScript("conv2cap.py", converted);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.errors.contains("m.cmat: line 2: the conductor name q marks a modal coordinate"))
        << run.errors.toStdString();
}

// An interpreter without NumPy and SciPy (here: without its site packages) fails each script
// that needs them with one line that says what it needs, not a traceback.
TEST_F(Scripts, an_interpreter_without_numpy_fails_with_one_line) {
    const QString mprj = project(Cantilever::kinp(), "MODE_N_ANA,1\nMODE_SEL,LIST,1\n");
    for (const char* script : {"execModeAnalysis", "execCapAnalysis"}) {
        const ProgramRun run = runProgram(
            DRAVIK_PYTHON, {"-S", QString(DRAVIK_SCRIPTS "/%1.py").arg(script), mprj});
        EXPECT_EQ(run.status, 1) << script;
        EXPECT_EQ(run.errors, QString(script) + ": No module named 'numpy': the scripts need "
                                                "Python 3 with NumPy and SciPy (Debian: "
                                                "python3-numpy, python3-scipy)\n");
    }
}

// A write that the file system refuses (here: past the file size limit) fails the script with
// the file's name and leaves the EIGEN file of the run before whole.
TEST_F(Scripts, a_failed_write_keeps_the_file_that_was_there) {
    const QString mprj = project(straightBeam(100, true), "MODE_N_ANA,6\n");
    modes(mprj, 6);
    const QByteArray before = readFile(path("m.eigen"));
    QProcess process;
    process.setChildProcessModifier([] {
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(DRAVIK_PYTHON, {DRAVIK_SCRIPTS "/execModeAnalysis.py", mprj});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()),
              "execModeAnalysis: " + path("m.eigen") + ": cannot be written: File too large\n");
    EXPECT_EQ(readFile(path("m.eigen")), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"), QStringList());
}

// Faults end with one line on standard error and status 1, never with a traceback.
TEST_F(Scripts, faults_are_one_message_and_status_one) {
    struct Case {
        const char* script;
        QByteArray kinp;
        QByteArray extra;
        QByteArray message;
    };
    const QByteArray beam = Cantilever::kinp();
    const Case cases[] = {
        {"execModeAnalysis.py", "$$KINP\nNODE,1,0,0,0\nWHEEL,1\n", "MODE_N_ANA,1\n",
         "unknown keyword WHEEL"},
        {"execModeAnalysis.py", QByteArray(beam).replace("ANCHOR,1\n", ""), "MODE_N_ANA,1\n",
         "the structure has no anchor"},
        {"execModeAnalysis.py", beam, "MODE_N_ANA,100\n", "m.kinp: 100 modes are asked for"},
        {"execModeAnalysis.py", "$$KINP\nBEAM,a,1,2,si,1,1\n", "MODE_N_ANA,1\n",
         "node 1 is not defined before"},
        {"conv2disp.py", beam, "", "the project names no DISP_ORG_FILE"},
        // A step of 1.8e-13 m over 1.8 um, and 1e-300 m over 0.2 um in two modes: refused
        // before the grid is made.
        {"execCapAnalysis.py", beam, "MODE_N_ANA,2\nMODE_SEL,LIST,2\nQ_RANGE,2,0,1.8e-6,1.8e-13\n",
         "m.mprj: the grid of the contributions (Q_RANGE) has 10000001 points, more than the "
         "100000 a capacitance analysis takes"},
        {"execCapAnalysis.py", beam,
         "MODE_N_ANA,2\nMODE_SEL,LIST,1,2\nQ_RANGE,1,-1e-7,1e-7,1e-300\n"
         "Q_RANGE,2,-1e-7,1e-7,1e-300\n",
         "the grid of the contributions (Q_RANGE) has over 1e308 points"},
        // A mode selected twice would square the grid: 401 points became 160,801.
        {"execCapAnalysis.py", beam, "MODE_N_ANA,2\nMODE_SEL,LIST,2,2\nQ_RANGE,2,-4e-7,4e-7,2e-9\n",
         "m.mprj: line 8: MODE_SEL: mode 2 is selected twice"},
        // Lines too long to read, and texts too long to quote whole.
        {"execModeAnalysis.py", beam + QByteArray((1 << 20) + 1, 'W') + "\n", "MODE_N_ANA,1\n",
         "m.kinp: line 28: the line is longer than 1048576 bytes"},
        {"execModeAnalysis.py", beam + QByteArray(1 << 20, 'W') + "\n", "MODE_N_ANA,1\n",
         "m.kinp: line 28: unknown keyword " + QByteArray(40, 'W') + "... (1048576 characters)"},
        {"execModeAnalysis.py", beam + QByteArray(300, 'W') + "\n", "MODE_N_ANA,1\n",
         "m.kinp: line 28: unknown keyword " + QByteArray(40, 'W') + "... (300 characters)"},
        {"execModeAnalysis.py", beam + "NODE,1" + QByteArray(300, '0') + "x,0,0,0\n",
         "MODE_N_ANA,1\n",
         "m.kinp: line 28: the node id is not an integer: '1" + QByteArray(39, '0') +
             "'... (302 characters)"},
        {"execCapAnalysis.py", beam, "MODE_N_ANA,2\nMODE_SEL,LIST,2\nQ_RANGE,2,0,3e-6,1e-6\n",
         "closes its gap"},
        {"conv2eigen.py", beam, "EIGEN_ORG_FILE,/nonexistent/m.sol\n", "No such file"},
        // A loose beam beside the anchored cantilever would only float.
        {"execModeAnalysis.py",
         beam + "NODE,50,0,50,0\nNODE,51,100,50,0\nBEAM,loose,50,51,si,2,4\n", "MODE_N_ANA,4\n",
         "m.kinp: line 30: beam loose is connected to no anchor"},
        {"execModeAnalysis.py", QByteArray(beam).replace("ANCHOR,1\n", "ANCHOR,1\nNODE,50,0,9,0\n"),
         "MODE_N_ANA,4\n", "m.kinp: line 26: node 50 is neither anchored nor held by a beam"},
        {"execModeAnalysis.py", QByteArray(beam).replace(",0.22,", ",-1,"), "MODE_N_ANA,1\n",
         "m.kinp: line 3: material si: Poisson's ratio must lie between -1 and 0.5: -1"},
        {"execModeAnalysis.py", QByteArray(beam).replace("1.6e+11", "1_6e11"), "MODE_N_ANA,1\n",
         "m.kinp: line 3: material si: Young's modulus is not a number: '1_6e11'"},
        {"execModeAnalysis.py", QByteArray(beam).replace(",2330", ",-2330"), "MODE_N_ANA,1\n",
         "m.kinp: line 3: material si: the density must not be negative"},
        {"execModeAnalysis.py",
         QByteArray(beam).replace("BEAM,b3,3,4,si,2,4", "BEAM,b3,3,4,si,2,4,1,0,0"),
         "MODE_N_ANA,1\n",
         "m.kinp: line 17: beam b3: the thickness axis (1, 0, 0) lies along the beam"},
        {"execModeAnalysis.py",
         QByteArray(beam).replace("BEAM,b3,3,4,si,2,4", "BEAM,b3,3,4,si,2,4,0,0,0"),
         "MODE_N_ANA,1\n", "m.kinp: line 17: beam b3: the thickness axis is (0, 0, 0)"},
        {"execModeAnalysis.py", QByteArray(beam).replace("BEAM,b3,3,4,", "BEAM,b3,3,3,"),
         "MODE_N_ANA,1\n", "m.kinp: line 17: beam b3 has no length"},
        {"execModeAnalysis.py", beam, "MODE_N_ANA,1_0\n",
         "m.mprj: line 7: MODE_N_ANA: the number of modes is not an integer: '1_0'"},
        // A stub of 1 nm (and one of 1e-15 m) at the tip: its stiffness is some 1e16 (1e34)
        // times the cantilever's, beyond what double precision holds beside it.
        {"execModeAnalysis.py", beam + "NODE,12,200,0.001,0\nBEAM,stub,11,12,si,2,4\n",
         "MODE_N_ANA,1\n",
         "m.kinp: line 29: beam stub: round-off moves the modes of the assembled stiffness matrix "
         "by "},
        {"execModeAnalysis.py", beam + "NODE,12,200,1e-9,0\nBEAM,stub,11,12,si,2,4\n",
         "MODE_N_ANA,1\n", "the elements of 1e-15 m of this beam, the stiffest of the frame"},
        // Nodes 1e308 um apart: the beam's stiffness falls below the range of a double.
        {"execModeAnalysis.py", beam + "NODE,12,-1e308,0,0\nBEAM,far,12,1,si,2,4\n",
         "MODE_N_ANA,1\n",
         "m.kinp: line 29: beam far: its elements of 1e+302 m have stiffnesses or masses beyond "
         "the range of a double"},
        {"execModeAnalysis.py", beam + "NODE,12,1e308,0,0\n", "UNIT,1000\nMODE_N_ANA,1\n",
         "m.kinp: line 28: node 12: a coordinate is beyond the range of a double in SI units"},
        // Nodes 2e308 m apart and loads beyond the range of a double alone or together: named,
        // without a warning of the arithmetic before.
        {"execModeAnalysis.py",
         beam + "NODE,12,-1e308,0,0\nNODE,13,1e308,0,0\nBEAM,far,12,13,si,2,4\n",
         "UNIT,1\nMODE_N_ANA,1\n",
         "m.kinp: line 30: beam far: its length is beyond the range of a double"},
        {"execModeAnalysis.py", beam + "LOAD,11,0,0,1e-320\n", "MODE_N_ANA,1\n",
         "m.kinp: line 28: load 11: a force is beyond the range of a double in SI units"},
        {"execModeAnalysis.py", beam + "LOAD,11,0,0,1e308\nLOAD,11,0,0,1e308\n", "MODE_N_ANA,1\n",
         "m.kinp: line 29: load 11: the loads on node 11 add up beyond the range of a double"},
    };
    for (const Case& c : cases) {
        const QString mprj = project(c.kinp, c.extra);
        if (QString(c.script) == "execCapAnalysis.py") modes(mprj, 2);
        const ProgramRun run = runScript(c.script, mprj);
        EXPECT_EQ(run.status, 1) << c.message.constData();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains("Traceback")) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
    }
}

} // namespace
