/*
 * Feeds compareWithTarget() small hand-made curves whose results can be worked out on paper. A
 * target and a simulated GraphData go in with a TuningTask that selects the metric; a Comparison
 * comes back on success, a message on failure. Curves are paired by name, and the target's x
 * values decide where the two are compared.
 */
#include "design/analysis/optimizer/objective.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

GraphCurve curve(const QString& name, const QVector<double>& x, const QVector<double>& y) {
    GraphCurve made;
    made.name = name;
    made.x = x;
    made.y = y;
    return made;
}

GraphData data(const QVector<GraphCurve>& curves) {
    GraphData made;
    made.curves = curves;
    return made;
}

const QVector<double> kFrequencies{1, 2, 3, 4};
const QVector<double> kPeak{1, 10, 100, 10};

TEST(Objective, magnitudes_compare_in_decades_and_other_columns_by_their_size) {
    TuningTask task;
    const GraphData target = data({curve("Mag(V)", kFrequencies, kPeak)});
    Comparison same, tenTimes;
    QString message;
    ASSERT_TRUE(compareWithTarget(target, target, task, same, message));
    EXPECT_DOUBLE_EQ(same.objective, 0);
    EXPECT_DOUBLE_EQ(same.deviation, 0);
    // Ten times too large everywhere: one decade at every point.
    QVector<double> larger;
    // The logarithm of 10v / v is 1 at each point, which gives the objective. The deviation is
    // relative instead of logarithmic: (10v - v) / v = 9.
    for (double v : kPeak)
        larger << 10 * v;
    ASSERT_TRUE(compareWithTarget(target, data({curve("Mag(V)", kFrequencies, larger)}), task,
                                  tenTimes, message));
    EXPECT_NEAR(tenTimes.objective, 1, 1e-12);
    EXPECT_NEAR(tenTimes.deviation, 9, 1e-12);

    // A plain column in units of its root mean square: (1, 1, 1) against a target of 2s.
    const GraphData flat = data({curve("V(out)", {1, 2, 3}, {2, 2, 2})});
    Comparison off;
    ASSERT_TRUE(compareWithTarget(flat, data({curve("V(out)", {1, 2, 3}, {1, 1, 1})}), task, off, message));
    EXPECT_NEAR(off.objective, 0.5, 1e-12);
    EXPECT_NEAR(off.deviation, 0.5, 1e-12);
}

TEST(Objective, the_simulation_is_interpolated_at_the_target_points_within_its_range) {
    TuningTask task;
    task.meanCondition = true;
    // At 0.5 and 1.5 the simulated line gives 0.5 and 1.5, each 1 below the target. The scale
    // comes from the compared points alone: (1.5² + 2.5²) / 2 = 4.25, so the objective is 1 /
    // sqrt(4.25), about 0.485. If the 100 at x = 9 entered the scale, the result would be far
    // smaller.
    const GraphData target = data({curve("V(out)", {0.5, 1.5, 9}, {1.5, 2.5, 100})});
    // Simulated on another grid, in falling order; 9 lies outside it and is not compared.
    const GraphData simulated = data({curve("V(out)", {3, 2, 1, 0}, {3, 2, 1, 0})});
    Comparison result;
    QString message;
    ASSERT_TRUE(compareWithTarget(target, simulated, task, result, message));
    EXPECT_EQ(result.points, 2);
    EXPECT_NEAR(result.objective, 1.0 / std::sqrt(4.25), 1e-12);
}

TEST(Objective, every_metric_prefers_the_closer_curve) {
    const GraphData target = data({curve("Mag(V)", kFrequencies, kPeak)});
    const GraphData near = data({curve("Mag(V)", kFrequencies, {1, 12, 90, 10})});
    // The peak comes one point too early, which puts three of the four points a full decade off;
    // the near curve misses two points by at most a fifth.
    const GraphData far = data({curve("Mag(V)", kFrequencies, {1, 100, 10, 1})});
    for (ObjectiveKind kind : {ObjectiveKind::Euclid, ObjectiveKind::Integration,
                               ObjectiveKind::Area, ObjectiveKind::Multi}) {
        SCOPED_TRACE(int(kind));
        TuningTask task;
        task.objective = kind;
        Comparison a, b;
        QString message;
        ASSERT_TRUE(compareWithTarget(target, near, task, a, message));
        ASSERT_TRUE(compareWithTarget(target, far, task, b, message));
        // The metrics use different scales, so only the order of the two results is compared, not
        // their size.
        EXPECT_LT(a.objective, b.objective);
        EXPECT_GE(a.objective, 0);
    }
}

TEST(Objective, a_target_column_the_simulation_lacks_is_an_error) {
    TuningTask task;
    Comparison result;
    QString message;
    // Names must agree in full: the suffix _0.001 is enough to leave the target column without a
    // partner.
    EXPECT_FALSE(compareWithTarget(data({curve("Mag(V(out))_0.001", {1}, {1})}),
                                   data({curve("Mag(V(out))", {1}, {1})}), task, result, message));
    EXPECT_EQ(message, "the target column Mag(V(out))_0.001 has no simulated counterpart (the "
                       "simulation gives Mag(V(out)))");
    // The target's only point, x = 5, lies outside the simulated range 1 to 2. With nothing left
    // to compare, the call fails instead of reporting a perfect fit of 0.
    EXPECT_FALSE(compareWithTarget(data({curve("V", {5}, {1})}), data({curve("V", {1, 2}, {1, 1})}),
                                   task, result, message));
    EXPECT_EQ(message, "no point of the target column V lies within the simulated range");
}

} // namespace
