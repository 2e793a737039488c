// The range the engine keeps a capacitance fit for: judged on the grid's own data, and run through
// the real scripts, engine and simulator on a plate against its closed forms.
#include "extractor/core/test_support.h"
#include "extractor/engine/engine.h"
#include "extractor/engine/plate_runs.h"
#include "extractor/program_run.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

using namespace dravik_test;
namespace engine = dravik::engine;

namespace {

constexpr double c0 = 1e-13; // F
constexpr double um = 1e-6;

// One mode over x = q / 1 um from -1 to 1 by 0.2 (or two modes over that square) holding C(x).
engine::CapData grid(int modes, const std::function<double(double, double)>& C) {
    engine::CapData data;
    data.first = {"A"};
    data.second = {"B"};
    for (int m = 0; m < modes; ++m)
        data.modes << m + 1;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= (modes > 1 ? 10 : 0); ++j) {
            const double x = -1 + 0.2 * i, y = -1 + 0.2 * j;
            data.points.push_back(modes > 1 ? std::vector<double>{x * um, y * um}
                                            : std::vector<double>{x * um});
            data.values.push_back({C(x, y)});
        }
    return data;
}

// A fit given by its coefficients in x = q / 1 um, the first mode's exponent the most
// significant.
engine::CapFit given(const QList<int>& orders, const std::vector<double>& coefficients) {
    engine::CapFit fit;
    for (int m = 0; m < orders.size(); ++m) {
        fit.modes << m + 1;
        fit.scales.push_back(um);
    }
    fit.orders = orders;
    fit.pairs.push_back({"A", "B", coefficients, 0, 0});
    return fit;
}

// Deterministic noise in [-1, 1].
double noise(double x, double y) {
    const double s = std::sin(12.9898 * x + 78.233 * y + 0.5) * 43758.5453;
    return 2 * (s - std::floor(s)) - 1;
}

// One mode's grid of C(x) and the engine's least-squares fit of `order` to it.
std::function<void(engine::CapData&, engine::CapFit&)>
leastSquares(int order, const std::function<double(double)>& C) {
    return [order, C](engine::CapData& data, engine::CapFit& fit) {
        data = grid(1, [&](double x, double) { return C(x); });
        QString messages;
        ASSERT_TRUE(engine::fitCapacitance(data, {order}, fit, messages)) << messages.toStdString();
    };
}

// Each case: what the grid and its fit are, the range kept per mode in um (none: refused), and
// what the report or the refusal says.
struct Case {
    const char* what;
    std::function<void(engine::CapData&, engine::CapFit&)> make;
    std::vector<std::pair<double, double>> kept;
    QString says;
};

// A line C = c0 (1 + 0.05 x) whose grid value at x = `at` lies 0.3 % off, fitted by the line
// itself; with `oneSided` only the grid from rest upwards.
std::function<void(engine::CapData&, engine::CapFit&)> missedAt(double at, bool oneSided = false) {
    return [at, oneSided](engine::CapData& data, engine::CapFit& fit) {
        data = grid(1, [at](double x, double) {
            return c0 * (1 + 0.05 * x) * (std::fabs(x - at) < 1e-9 ? 1.003 : 1);
        });
        while (oneSided && data.points.front()[0] < -1e-15) {
            data.points.erase(data.points.begin());
            data.values.erase(data.values.begin());
        }
        fit = given({1}, {c0, 0.05 * c0});
    };
}

TEST(FitRange, the_kept_range_is_where_the_fit_follows_the_grid) {
    // The polynomial that vanishes at all 11 grid values: added to a fit it leaves every grid
    // value as it was, and near the ends of the grid its slope (down to -0.0795) outweighs the
    // grid's 0.05, while between -0.8 and 0.8 it stays within 0.0372.
    std::vector<double> nodes{1};
    for (int j = 0; j <= 10; ++j) {
        std::vector<double> times(nodes.size() + 1, 0.0);
        for (size_t e = 0; e < nodes.size(); ++e) {
            times[e + 1] += nodes[e];
            times[e] -= (-1 + 0.2 * j) * nodes[e];
        }
        nodes = times;
    }
    const std::vector<Case> cases = {
        {"exact values, a pull that turns near the grid's ends",
         [&](engine::CapData& data, engine::CapFit& fit) {
             data = grid(1, [](double x, double) { return c0 * (1 + 0.05 * x); });
             std::vector<double> c = nodes;
             c[0] += 1;
             c[1] += 0.05;
             for (double& v : c)
                 v *= c0;
             fit = given({11}, c);
         },
         {{-0.8, 0.8}},
         "below, the pull of C(A-B) on mode 1 turns against the slope of the grid between q1 = "
         "-1e-06 and -8e-07 m; above, the pull of C(A-B) on mode 1 turns against the slope of "
         "the grid between q1 = 8e-07 and 1e-06 m"},
        {"noise of 1e-4 on a capacitance the mode leaves alone",
         leastSquares(4, [](double x) { return c0 * (1 + 1e-4 * noise(x, 0)); }),
         {{-1, 1}},
         "mode 1: the fit holds over the whole grid, q1 from -1e-06 to 1e-06 m"},
        {"a plate's capacitance eps A / (g - q), g = 2 um, with noise of 1e-4",
         leastSquares(6, [](double x) { return c0 / (1 - x / 2) * (1 + 1e-4 * noise(x, 1)); }),
         {{-1, 1}},
         "mode 1: the fit holds over the whole grid"},
        {"a capacitance that turns inside a step next to rest (its least at x = 0.05)",
         [](engine::CapData& data, engine::CapFit& fit) {
             data =
                 grid(1, [](double x, double) { return c0 * (1 + 0.1 * (x - 0.05) * (x - 0.05)); });
             fit = given({2}, {c0 * (1 + 0.1 * 0.0025), -c0 * 0.01, c0 * 0.1});
         },
         {{-1, 1}},
         "mode 1: the fit holds over the whole grid"},
        {"two modes, a grid point in a far corner missed by 0.3 %",
         [](engine::CapData& data, engine::CapFit& fit) {
             data = grid(2, [](double x, double y) {
                 return c0 * (1 + 0.1 * x + 0.05 * y) * (x > 0.99 && y > 0.99 ? 1.003 : 1);
             });
             fit = given({1, 1}, {c0, 0.05 * c0, 0.1 * c0, 0});
         },
         {{-1, 0.8}, {-1, 1}},
         "mode 1: the macromodel holds for q1 from -1e-06 to 8e-07 m only, narrowed from the "
         "grid's -1e-06 to 1e-06 m: above, C(A-B) misses the grid value at q1 = 1e-06 m, q2 = "
         "1e-06 m by 0.299 % (at most 0.1 %)"},
        // A range that reaches no more than one grid step to a side of rest stops every
        // solution that moves that way.
        {"a fit that misses the first grid value above rest",
         missedAt(0.2),
         {},
         "mode 1: the fit of the capacitances is faithful to the grid only for q1 from -1e-06 to "
         "0 m, not more than one grid step above the rest position: above, C(A-B) misses the grid "
         "value at q1 = 2e-07 m by 0.299 % (at most 0.1 %); raise the order of the fit or narrow "
         "the grid of the mode."},
        {"the second above rest",
         missedAt(0.4),
         {},
         "faithful to the grid only for q1 from -1e-06 to 2e-07 m, not more than one grid step "
         "above"},
        {"the third above rest",
         missedAt(0.6),
         {{-1, 0.4}},
         "above, C(A-B) misses the grid value at q1 = 6e-07 m by 0.299 %"},
        {"the second below rest",
         missedAt(-0.4),
         {},
         "faithful to the grid only for q1 from -2e-07 to 1e-06 m, not more than one grid step "
         "below"},
        {"a grid from rest upwards, its third value missed",
         missedAt(0.6, true),
         {{0, 0.4}},
         "narrowed from the grid's 0 to 1e-06 m"},
        {"a fit that misses the rest position by 0.2 %",
         [](engine::CapData& data, engine::CapFit& fit) {
             data = grid(1, [](double x, double) { return c0 * (1 + 0.05 * x); });
             fit = given({1}, {1.002 * c0, 0.05 * c0});
         },
         {},
         "mode 1: no range about the rest position is left where the fit of the capacitances is "
         "faithful to the grid: C(A-B) misses the grid value at q1 = 0 m by 0.2 % (at most "
         "0.1 %)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::CapData data;
        engine::CapFit fit;
        c.make(data, fit);
        ASSERT_EQ(fit.pairs.size(), 1u);
        std::vector<engine::MacromodelSpec::Range> ranges;
        QString report, messages;
        const bool kept = engine::faithfulRanges(data, fit, ranges, report, messages);
        EXPECT_TRUE((kept ? report : messages).contains(c.says))
            << report.toStdString() << messages.toStdString();
        ASSERT_EQ(kept, !c.kept.empty()) << messages.toStdString();
        ASSERT_EQ(ranges.size(), c.kept.size());
        for (size_t m = 0; m < ranges.size(); ++m) {
            EXPECT_EQ(ranges[m].number, int(m) + 1);
            EXPECT_NEAR(ranges[m].low, c.kept[m].first * um, 1e-15);
            EXPECT_NEAR(ranges[m].high, c.kept[m].second * um, 1e-15);
        }
    }
}

// A plate of 4000 um^2 on k = 0.2315 N/m over a 1.5 um gap (pull-in at 2.5566 V and 0.5 um),
// extracted over grids of 0.1 um steps with fits of several orders and run at .op. Below
// pull-in it settles where k q = eps A V^2 / (2 (g - q)^2) to the tolerance of each fit, about
// its differences' agreement with the grid's that the engine reports (0.011 %, 0.85 %, 2.1 %);
// above pull-in, and up to 20 times it with either sign, every run stops naming the macromodel's
// source and writes no point, never settling on the far side of rest. The order-8 fit over
// +-1.2 um misses the grid at rest itself by 0.19 % (its pull is some 5 % off there), and the
// order-3 fit over +-0.45 um holds only on one side of rest: both refused, naming the order that
// holds; the order-4 fit it names follows the closed form to its 0.67 %.
TEST(FitRangeRuns, below_pull_in_the_plate_follows_the_closed_form_and_beyond_it_every_run_stops) {
    constexpr Plate plate{120e-6, 4000e-12, 1.5e-6};
    ASSERT_NEAR(plate.stiffness(), 0.2315, 1e-4);
    ASSERT_NEAR(plate.pullIn(), 2.5566, 1e-4);
    struct Row {
        int order;
        double grid;      // m
        double tolerance; // of k q against the pull; 0: refused
        QString says;     // in the engine's output
    };
    const std::vector<Row> rows = {
        {6, 0.45e-6, 3e-4,
         "mode 1: the fit holds over the whole grid, q1 from -4.5e-07 to 4.5e-07 m"},
        {9, 1.0e-6, 1e-2, "mode 1: the fit holds over the whole grid, q1 from -1e-06 to 1e-06 m"},
        {10, 1.2e-6, 2.5e-2,
         "mode 1: the macromodel holds for q1 from -6e-07 to 1.2e-06 m only, narrowed from the "
         "grid's -1.2e-06 to 1.2e-06 m: below, C(MOVING-FIXED) misses the grid value at q1 = "
         "-7e-07 m by 0.116 % (at most 0.1 %)"},
        {3, 0.45e-6, 0,
         "Dravik -c: mode 1: the fit of the capacitances is faithful to the grid only for q1 from "
         "-1.5e-07 to -5e-08 m, not more than one grid step below and above the rest position: "
         "below, C(MOVING-FIXED) misses the grid value at q1 = -2.5e-07 m by 0.108 % (at most "
         "0.1 %); above, C(MOVING-FIXED) misses the grid value at q1 = 5e-08 m by"},
        {3, 0.45e-6, 0,
         "With order 4 in mode 1 the fit holds for q1 from -4.5e-07 to 4.5e-07 m: raise the order "
         "of mode 1 to 4."},
        {4, 0.45e-6, 1e-2,
         "mode 1: the fit holds over the whole grid, q1 from -4.5e-07 to 4.5e-07 m"},
        {8, 1.2e-6, 0,
         "Dravik -c: mode 1: no range about the rest position is left where the fit of the "
         "capacitances is faithful to the grid: C(MOVING-FIXED) misses the grid value at q1 = 0 m "
         "by 0.19 %"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString("order %1 over +-%2 m").arg(row.order).arg(row.grid).toStdString());
        QTemporaryDir dir;
        const QString failure = plate.extract(dir.path(), row.order, row.grid, DRAVIK_ENGINE);
        if (row.tolerance == 0) {
            EXPECT_TRUE(failure.contains(row.says)) << failure.toStdString();
            EXPECT_FALSE(QFile::exists(dir.filePath("plate.ccoef")));
            continue;
        }
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        const ProgramRun written = runProgram(DRAVIK_ENGINE, {"-m", dir.filePath("plate.mprj")});
        EXPECT_TRUE(written.output.contains(row.says)) << written.output.toStdString();
        for (const double sign : {1.0, -1.0})
            for (const double factor :
                 {0.25, 0.5, 0.75, 0.9, 0.97, 1.01, 1.05, 1.1, 1.5, 2.0, 3.0, 5.0, 10.0, 20.0}) {
                const double volts = sign * factor * plate.pullIn();
                SCOPED_TRACE(volts);
                const ProgramRun run =
                    runPlate(dir.path(), QString("v1 e1 0 dc %1\n.op\n").arg(volts, 0, 'g', 17),
                             TARNSIM_PROGRAM);
                const auto z = rawVectors(dir.filePath("run.raw"))["Z(top)"];
                if (factor < 1) {
                    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
                    ASSERT_EQ(z.size(), 1u);
                    const double q = z[0].real();
                    EXPECT_GT(q, 0);
                    EXPECT_NEAR(plate.stiffness() * q, plate.pull(volts, q),
                                row.tolerance * plate.pull(volts, q));
                    continue;
                }
                EXPECT_EQ(run.status, 1);
                EXPECT_TRUE(run.errors.contains("doAnalyses: b:p1:plate_"))
                    << run.errors.toStdString();
                EXPECT_TRUE(z.empty());
            }
    }
}

} // namespace
