// The modal analysis against an independent solve of the same frames (exact_frame.h): however
// finely the file divides its beams, the frequencies are those of the beams' own equations.
#include "exact_frame.h"
#include "extractor/cantilever_project.h"
#include "script_test.h"

#include <cmath>
#include <numbers>

using namespace dravik_test;

namespace {

// A serpentine of `folds` folds: legs of 198 um along y joined by connectors of 22 um along x,
// 2 x 2 um, anchored at its start.
ExactFrame serpentine(int folds) {
    ExactFrame frame;
    double x = 0, y = 0;
    int previous = frame.node({0, 0, 0});
    frame.anchors.insert(previous);
    for (int leg = 0; leg < 2 * folds; ++leg) {
        y += leg % 2 ? -198e-6 : 198e-6;
        const int end = frame.node({x, y, 0});
        frame.beam(previous, end, 2e-6, 2e-6);
        previous = end;
        if (leg + 1 == 2 * folds) break;
        x += 22e-6;
        const int next = frame.node({x, y, 0});
        frame.beam(previous, next, 2e-6, 2e-6);
        previous = next;
    }
    return frame;
}

// A grid of n x n square cells of 50 um, beams of 2 x 2 um, anchored at its four corners: its
// modes across the plane twist the beams, so they follow the torsion constant.
ExactFrame grid(int n) {
    ExactFrame frame;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            frame.node({i * 50e-6, j * 50e-6, 0});
    const int row = n + 1;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            if (i < n) frame.beam(j * row + i, j * row + i + 1, 2e-6, 2e-6);
            if (j < n) frame.beam(j * row + i, (j + 1) * row + i, 2e-6, 2e-6);
        }
    frame.anchors = {0, n, n * row, row * row - 1};
    return frame;
}

// A point mass of 1 ug held by four silicon beams of 150 x 2 x 4 um to anchors on four sides.
ExactFrame guidedSpring() {
    ExactFrame frame;
    const int mass = frame.node({0, 0, 0});
    for (const ExactFrame::Vector& end : {ExactFrame::Vector{-150e-6, 0, 0},
                                          {150e-6, 0, 0},
                                          {0, -150e-6, 0},
                                          {0, 150e-6, 0}}) {
        const int anchor = frame.node(end);
        frame.beam(anchor, mass, 2e-6, 4e-6);
        frame.anchors.insert(anchor);
    }
    frame.masses.push_back({mass, 1e-9});
    return frame;
}

// A beam of 2 x 4 um clamped at both ends.
ExactFrame clampedBeam(double length) {
    ExactFrame frame;
    frame.beam(frame.node({0, 0, 0}), frame.node({length, 0, 0}), 2e-6, 4e-6);
    frame.anchors = {0, 1};
    return frame;
}

class ExecModeAnalysis : public ScriptTest {
protected:
    // The frequencies [Hz] of the EIGEN file the analysis writes for the frame with each beam
    // divided into `elements` beams of the file, and what it printed.
    std::vector<double> analysed(const ExactFrame& frame, int elements, int count,
                                 QString* output = nullptr, const QByteArray& extra = {}) {
        return analysed(frame.kinp(elements) + extra, count, output);
    }
    // The same for the analysis data file `kinp`.
    std::vector<double> analysed(const QByteArray& kinp, int count, QString* output = nullptr) {
        const QString mprj = project(kinp, QString("MODE_N_ANA,%1\nWORK_DIR,%2\nDISP_FILE,%3\n")
                                               .arg(count)
                                               .arg(dir.path(), path("m.disp"))
                                               .toUtf8());
        const ProgramRun run = runScript("execModeAnalysis.py", mprj);
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        if (output) *output = run.output;
        EigenData data;
        QString messages;
        EXPECT_TRUE(dravik::engine::readEigenShapes(path("m.eigen"), data, messages))
            << messages.toStdString();
        std::vector<double> hertz;
        for (const ModeShape& mode : data.modes)
            hertz.push_back(mode.omega / (2 * std::numbers::pi));
        return hertz;
    }
    // The displacement along z of a node of the DISP file [m].
    double displacement(int node) {
        dravik::engine::DispData disp;
        QString messages;
        EXPECT_TRUE(dravik::engine::readDisp(path("m.disp"), disp, messages))
            << messages.toStdString();
        const auto found = std::find(disp.nodes.begin(), disp.nodes.end(), node);
        return found == disp.nodes.end() ? 0 : disp.rows[size_t(found - disp.nodes.begin())][2];
    }
};

// Each analysed frequency within 1e-5 of one of the others, in order: the analysis leaves out
// modes that move no node of the file, the exact solve counts them.
void expectExact(const std::vector<double>& analysed, const std::vector<double>& exact,
                 const std::string& what) {
    size_t next = 0;
    for (size_t k = 0; k < analysed.size(); ++k) {
        while (next < exact.size() && std::fabs(analysed[k] - exact[next]) > 1e-5 * exact[next])
            ++next;
        ASSERT_LT(next, exact.size()) << what << ": mode " << k + 1 << " at " << analysed[k]
                                      << " Hz has no exact frequency within 1e-5";
        ++next;
    }
}

TEST_F(ExecModeAnalysis, frames_divided_coarsely_or_finely_have_the_exact_frequencies) {
    struct Case {
        const char* name;
        ExactFrame frame;
        int modes;
        int fine; // elements per beam of the fine file
    };
    const Case cases[] = {
        // 199 beams; finely 7960 elements of 0.55 um (a quarter of the section) and 4.95 um.
        {"serpentine", serpentine(50), 3, 40},
        // Square sections: the modes across the grid twist its beams.
        {"grid", grid(4), 6, 25},
        // One element per beam coarsely; finely elements of 0.6 um, a seventh of the thickness.
        {"guided spring", guidedSpring(), 6, 250},
    };
    for (const Case& c : cases) {
        const std::vector<double> exact = c.frame.frequencies(c.modes);
        const std::vector<double> coarse = analysed(c.frame, 1, c.modes);
        const std::vector<double> fine = analysed(c.frame, c.fine, c.modes);
        expectExact(coarse, exact, std::string(c.name) + ", coarse");
        expectExact(fine, exact, std::string(c.name) + ", fine");
        // The fine file's inner nodes may keep modes that the coarse file's nodes do not see.
        expectExact(coarse, fine, std::string(c.name) + ", coarse against fine");
    }
}

// The static response of the same serpentine under a load at its end: the cubic elements are
// exact for a beam loaded at its ends, so the fine file must give the coarse file's deflection.
TEST_F(ExecModeAnalysis, the_static_response_does_not_depend_on_the_mesh) {
    const ExactFrame frame = serpentine(50);
    const QByteArray load = "LOAD,200,0,0,1e-9\n";
    analysed(frame, 1, 1, nullptr, load);
    const double coarse = displacement(200);
    // Node 200 of the fine file is the same end: the inner nodes come after the frame's own.
    analysed(frame, 10, 1, nullptr, load);
    const double fine = displacement(200);
    EXPECT_GT(coarse, 1e-6);
    EXPECT_NEAR(fine, coarse, 1e-9 * coarse);
    // Along the cantilever, which its file divides in ten, every node takes the closed form: the
    // nodes inside the beam the analysis divides its own way too.
    const QString mprj =
        project(Cantilever::kinp(), "MODE_N_ANA,1\nWORK_DIR," + dir.path().toUtf8() +
                                        "\nDISP_FILE," + path("m.disp").toUtf8() + "\n");
    ASSERT_EQ(runScript("execModeAnalysis.py", mprj).status, 0);
    for (int node = 1; node <= 11; ++node) {
        const double expected = Cantilever::deflection(Cantilever::length * (node - 1) / 10);
        EXPECT_NEAR(displacement(node), expected, 1e-9 * Cantilever::deflection(Cantilever::length))
            << "node " << node;
    }
}

// Chains of elements far shorter than their section: a 2 x 4 um beam clamped at both ends, given
// in halves and in pieces of 0.02 um (200 um in 10,000) and 0.13 um (400 um in 3,000). Its first
// frequency is the same however it is given, within 1e-5 of the closed form
// (beta L)^2 / (2 pi L^2) sqrt(E I / (rho A)), beta L = 4.7300407.
TEST_F(ExecModeAnalysis, chains_of_elements_shorter_than_their_section_keep_the_closed_form) {
    for (const auto& [length, pieces] : {std::pair{200e-6, 10000}, std::pair{400e-6, 3000}}) {
        const ExactFrame frame = clampedBeam(length);
        const double I = 4e-6 * 8e-18 / 12, A = 8e-12, betaL = 4.730040744862704;
        const double expected = betaL * betaL / (2 * std::numbers::pi * length * length) *
                                std::sqrt(frame.young * I / (frame.density * A));
        const std::vector<double> whole = analysed(frame, 2, 1);
        const std::vector<double> divided = analysed(frame, pieces, 1);
        ASSERT_EQ(whole.size(), 1u);
        ASSERT_EQ(divided.size(), 1u);
        EXPECT_NEAR(whole[0], expected, 1e-5 * expected) << length;
        EXPECT_NEAR(divided[0], whole[0], 1e-9 * whole[0]) << pieces << " pieces";
    }
}

// A coarse mesh overestimates the high modes; the beams are divided as the modes found on the
// way need, not as the first estimate asks. Mode 6 of the guided spring needs elements of about
// 0.3 / beta, beta = (omega^2 rho A / (E I))^(1/4) of its exact frequency.
TEST_F(ExecModeAnalysis, the_beams_are_divided_as_the_modes_found_need) {
    const ExactFrame frame = guidedSpring();
    QString output;
    analysed(frame, 1, 6, &output);
    const QString elements = output.section("the beams are divided into ", 1).section(' ', 0, 0);
    ASSERT_FALSE(elements.isEmpty()) << output.toStdString();
    const double omega = 2 * std::numbers::pi * frame.frequencies(6).back();
    const double I = 2e-6 * 64e-18 / 12, A = 8e-12;
    const double beta = std::pow(omega * omega * frame.density * A / (frame.young * I), 0.25);
    const double needed = 4 * std::ceil(150e-6 * beta / 0.3);
    EXPECT_LE(elements.toDouble(), 2 * needed) << output.toStdString();
}

// The torsion constant is the series solution's: a square and a 2:1 rectangle against the
// tabulated 0.1406 a^4 and 0.229 a b^3 and the series summed to 200,000 terms.
TEST_F(ExecModeAnalysis, the_torsion_constant_is_that_of_the_series_solution) {
    const char* code = "import sys\n"
                       "sys.path.insert(0, sys.argv[1])\n"
                       "from frame_model import torsion_constant\n"
                       "print(repr(float(torsion_constant(2.0, 2.0))), "
                       "repr(float(torsion_constant(4.0, 2.0))), "
                       "repr(float(torsion_constant(1.0, 3.0))))\n";
    const ProgramRun run = runProgram(DRAVIK_PYTHON, {"-c", code, DRAVIK_SCRIPTS});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QStringList values = run.output.trimmed().split(' ');
    ASSERT_EQ(values.size(), 3);
    const double square = ExactFrame::torsionConstant(2, 2);
    EXPECT_NEAR(values[0].toDouble(), square, 1e-13 * square);
    EXPECT_NEAR(square / 16, 0.1406, 1e-4);
    const double oblong = ExactFrame::torsionConstant(4, 2);
    EXPECT_NEAR(values[1].toDouble(), oblong, 1e-13 * oblong);
    EXPECT_NEAR(oblong / 32, 0.229, 1e-3);
    EXPECT_NEAR(values[2].toDouble(), ExactFrame::torsionConstant(3, 1), 1e-13 * oblong);
}

// A massless cantilever of 200 um, 2 um thick, whose width steps from 4 to 2 um in n beams of
// equal length, carrying 1e-10 kg at its tip.
constexpr double taperYoung = 169e9, taperLength = 200e-6, taperThickness = 2e-6, tipMass = 1e-10;

double taperWidth(int i, int n) {
    return (4 - 2.0 * i / (n - 1)) * 1e-6;
}

QByteArray taper(int n) {
    QByteArray text = "$$KINP\nMATERIAL,m,169e9,0.22,0\n";
    for (int i = 0; i <= n; ++i)
        text += QString("NODE,%1,%2,0,0\n")
                    .arg(i + 1)
                    .arg(taperLength * 1e6 * i / n, 0, 'g', 17)
                    .toUtf8();
    for (int i = 0; i < n; ++i)
        text += QString("BEAM,b%1,%1,%2,m,%3,2\n")
                    .arg(i + 1)
                    .arg(i + 2)
                    .arg(taperWidth(i, n) * 1e6, 0, 'g', 17)
                    .toUtf8();
    return text + QString("ANCHOR,1\nMASS,%1,1e-10\n").arg(n + 1).toUtf8();
}

// Its first frequency [Hz]: the tip mass on the flexibility of the beam along its thickness,
// the integral of (L - x)^2 / (E I(x)) over the steps.
double taperFrequency(int n) {
    double flexibility = 0;
    const double h = taperLength / n;
    for (int i = 0; i < n; ++i) {
        const double I = taperWidth(i, n) * std::pow(taperThickness, 3) / 12;
        flexibility += (std::pow(taperLength - i * h, 3) - std::pow(taperLength - (i + 1) * h, 3)) /
                       (3 * taperYoung * I);
    }
    return std::sqrt(1 / (flexibility * tipMass)) / (2 * std::numbers::pi);
}

// A massless serpentine of 10 folds, legs of 198 um along y in `leg` beams and connectors of
// 22 um in `connector` beams, 2 x 2 um, anchored at its start and carrying 1e-10 kg at its end;
// with `loads` a test load on every node, which keeps each beam of the file as it is.
QByteArray masslessSerpentine(int leg, int connector, bool loads) {
    std::vector<std::pair<double, double>> nodes{{0, 0}};
    auto run = [&](double dx, double dy, int pieces) {
        const auto [x, y] = nodes.back();
        for (int i = 1; i <= pieces; ++i)
            nodes.push_back({x + dx * i / pieces, y + dy * i / pieces});
    };
    for (int k = 0; k < 20; ++k) {
        run(0, k % 2 ? -198 : 198, leg);
        if (k < 19) run(22, 0, connector);
    }
    QByteArray text = "$$KINP\nMATERIAL,m,1.6e11,0.22,0\n";
    for (size_t i = 0; i < nodes.size(); ++i)
        text += QString("NODE,%1,%2,%3,0\n")
                    .arg(i + 1)
                    .arg(nodes[i].first, 0, 'g', 17)
                    .arg(nodes[i].second, 0, 'g', 17)
                    .toUtf8();
    for (size_t i = 1; i < nodes.size(); ++i)
        text += QString("BEAM,b%1,%1,%2,m,2,2\n").arg(i).arg(i + 1).toUtf8();
    text += QString("ANCHOR,1\nMASS,%1,1e-10\n").arg(nodes.size()).toUtf8();
    for (size_t i = loads ? 2 : nodes.size(); i <= nodes.size(); ++i)
        text += QString("LOAD,%1,0,0,1e-9\n").arg(i).toUtf8();
    return text;
}

// Unknowns without mass follow the masses statically; along a massless spring of thousands of
// short elements the modes keep every digit the mass's flexibility has. The taper in 500, 2,000
// and 6,000 steps has the frequency of its closed form; the serpentine in 6,009 beams, a load on
// each of its nodes, has the frequencies of the same serpentine in 39 beams.
TEST_F(ExecModeAnalysis, massless_springs_of_many_elements_keep_the_digits_of_their_modes) {
    for (const int n : {500, 2000, 6000}) {
        const std::vector<double> hertz = analysed(taper(n), 1);
        ASSERT_EQ(hertz.size(), 1u) << n;
        EXPECT_NEAR(hertz[0], taperFrequency(n), 1e-9 * taperFrequency(n)) << n << " steps";
    }
    const std::vector<double> coarse = analysed(masslessSerpentine(1, 1, false), 3);
    const std::vector<double> fine = analysed(masslessSerpentine(290, 11, true), 3);
    ASSERT_EQ(coarse.size(), 3u);
    ASSERT_EQ(fine.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(fine[k], coarse[k], 1e-9 * coarse[k]) << "mode " << k + 1;
}

} // namespace
