/*
 * Measures how far simulated curves lie from target curves. compareWithTarget pairs the curves by
 * name and interpolates each simulated curve at the target's points that lie within its range.
 * From these pairs it gathers residuals, relative deviations and peak shifts in a single pass. The
 * task then selects which of them becomes the objective, while the deviation is worked out
 * separately in the same way for each objective. A target column without a counterpart or without
 * a common point fails the whole comparison with a message.
 */
#include "design/analysis/optimizer/objective.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The simulated curve sorted by its scale, for interpolation.
struct SortedCurve {
    QVector<double> x;
    QVector<double> y;

    // Sorts indices and not values, so that x and y stay together; points with equal x keep their
    // order.
    explicit SortedCurve(const GraphCurve& curve) {
        QVector<int> order(curve.x.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return curve.x.at(a) < curve.x.at(b); });
        for (int i : order) {
            x.append(curve.x.at(i));
            y.append(curve.y.at(i));
        }
    }

    // An empty curve covers nothing. Callers ask this first, since at() needs at least one point
    // and would return the end value outside the range.
    bool covers(double at) const { return !x.isEmpty() && at >= x.first() && at <= x.last(); }

    double at(double where) const {
        // Finds the first x not below the wanted place. With x 1, 2, 4 and y 10, 20, 40, the place
        // 3 gives i = 2 and 20 + 20 * 1 / 2 = 30.
        const auto upper = std::lower_bound(x.begin(), x.end(), where);
        const qsizetype i = upper - x.begin();
        if (i == 0) return y.first();
        if (i >= x.size()) return y.last();
        const double x0 = x.at(i - 1), x1 = x.at(i);
        if (x1 == x0) return y.at(i);
        return y.at(i - 1) + (y.at(i) - y.at(i - 1)) * (where - x0) / (x1 - x0);
    }
};

// One target curve against the simulation at the target's points.
struct Pair {
    QVector<double> x;
    QVector<double> target;
    QVector<double> simulated;
    bool magnitude = false;
};

double largestMagnitude(const QVector<double>& values) {
    double largest = 0;
    for (double v : values)
        largest = std::max(largest, std::abs(v));
    return largest;
}

// The compared quantity: decades for magnitudes, which span many of them near a resonance;
// other values in units of the target curve's root mean square.
QVector<double> residuals(const Pair& pair) {
    QVector<double> r;
    const double largest = largestMagnitude(pair.target);
    // A magnitude that is zero all along has no decades to compare; it goes the linear way.
    if (pair.magnitude && largest > 0) {
        // The floor keeps the logarithm finite at zero. Simulated 0.01 against target 0.1 gives
        // -1; simulated 0 against a target peak of 1 gives -12, the lowest value possible at that
        // peak.
        const double floor = largest * 1e-12;
        for (int i = 0; i < pair.x.size(); ++i)
            r.append(std::log10(std::max(pair.simulated.at(i), floor)) -
                     std::log10(std::max(pair.target.at(i), floor)));
        return r;
    }
    double sum = 0;
    for (double v : pair.target)
        sum += v * v;
    double scale = std::sqrt(sum / double(pair.target.size()));
    // A target that is zero all along has no scale of its own, so the plain differences are used.
    if (!(scale > 0)) scale = 1;
    for (int i = 0; i < pair.x.size(); ++i)
        r.append((pair.simulated.at(i) - pair.target.at(i)) / scale);
    return r;
}

// Trapezoid integral of values over x (sorted by x first) and the width of the x range.
double integral(const QVector<double>& x, const QVector<double>& values, double& width) {
    // The points may come in any order, so the sum runs over sorted indices and no interval has a
    // negative width.
    QVector<int> order(x.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return x.at(a) < x.at(b); });
    double sum = 0;
    for (int k = 1; k < order.size(); ++k)
        sum += 0.5 * (values.at(order.at(k)) + values.at(order.at(k - 1))) *
               (x.at(order.at(k)) - x.at(order.at(k - 1)));
    width = order.isEmpty() ? 0 : x.at(order.last()) - x.at(order.first());
    return sum;
}

// The mean of the values over the x range: the integral divided by the width, or the plain
// mean for a single point.
double meanOverRange(const QVector<double>& x, const QVector<double>& values) {
    // Dividing by the width weights values by their spacing, so densely sampled stretches do not
    // dominate. Values 2, 4, 4 at x 0, 1, 3 integrate to 3 + 8 = 11 and give 11 / 3 = 3.67, where
    // the plain mean is 3.33.
    double width = 0;
    const double sum = integral(x, values, width);
    if (width > 0) return sum / width;
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// Takes the largest signed value, and the first one among equals; y must not be empty.
double peakPosition(const QVector<double>& x, const QVector<double>& y) {
    const auto top = std::max_element(y.begin(), y.end());
    return x.at(top - y.begin());
}

} // namespace

bool compareWithTarget(const GraphData& target, const GraphData& simulated,
                       const TuningTask& task, Comparison& result, QString& message) {
    // Clearing the result first means that a failed comparison leaves no figures from an earlier
    // one.
    result = Comparison();
    QVector<Pair> pairs;
    for (const GraphCurve& wanted : target.curves) {
        const GraphCurve* found = nullptr;
        for (const GraphCurve& curve : simulated.curves)
            if (curve.name == wanted.name) found = &curve;
        if (!found) {
            QStringList names;
            for (const GraphCurve& curve : simulated.curves)
                names.append(curve.name);
            message = QStringLiteral("the target column %1 has no simulated counterpart (the "
                                     "simulation gives %2)")
                          .arg(wanted.name, names.join(QStringLiteral(", ")));
            return false;
        }
        const SortedCurve curve(*found);
        Pair pair;
        pair.magnitude = wanted.name.startsWith(QLatin1String("Mag("));
        // Target points outside the simulated range are left out of all sums and of the point
        // count.
        for (int i = 0; i < wanted.x.size(); ++i)
            if (curve.covers(wanted.x.at(i))) {
                pair.x.append(wanted.x.at(i));
                pair.target.append(wanted.y.at(i));
                pair.simulated.append(curve.at(wanted.x.at(i)));
            }
        if (pair.x.isEmpty()) {
            message = QStringLiteral("no point of the target column %1 lies within the simulated "
                                     "range")
                          .arg(wanted.name);
            return false;
        }
        pairs.append(pair);
    }
    if (pairs.isEmpty()) {
        message = QStringLiteral("the target holds no column to compare");
        return false;
    }

    double squares = 0, signedMeans = 0, absoluteMeans = 0, deviationSum = 0, deviationMax = 0;
    double peaks = 0;
    int peakCurves = 0;
    bool anyMagnitude = false;
    // This has to be known before the main loop, because it decides for each curve whether its
    // peak counts.
    for (const Pair& pair : pairs)
        anyMagnitude = anyMagnitude || pair.magnitude;
    for (const Pair& pair : pairs) {
        const QVector<double> r = residuals(pair);
        QVector<double> absolute;
        for (double v : r) {
            squares += v * v;
            absolute.append(std::abs(v));
        }
        // Within a curve, residuals above and below the target cancel here but not in the next
        // sum: +1 and -1 at two points give 0 here and 1 there. Taking the absolute value per
        // curve keeps curves from cancelling each other.
        signedMeans += std::abs(meanOverRange(pair.x, r));
        absoluteMeans += meanOverRange(pair.x, absolute);
        // Keeps relative deviations bounded where the target passes through zero. With a largest
        // value of 2 the floor is 0.002, so simulated 0.001 against target 0 counts as 0.5.
        const double floor = 1e-3 * largestMagnitude(pair.target);
        for (int i = 0; i < pair.x.size(); ++i) {
            const double reference = std::max(std::abs(pair.target.at(i)), floor);
            // The reference is zero only when the whole target curve is zero; the simulated
            // magnitude then stands for the deviation.
            const double d = reference > 0
                                 ? std::abs(pair.simulated.at(i) - pair.target.at(i)) / reference
                                 : std::abs(pair.simulated.at(i));
            deviationSum += d;
            deviationMax = std::max(deviationMax, d);
        }
        // When there are magnitude curves, only their peaks are compared; otherwise each curve's
        // peak counts.
        if (pair.magnitude || !anyMagnitude) {
            const double wantedPeak = peakPosition(pair.x, pair.target);
            const double gotPeak = peakPosition(pair.x, pair.simulated);
            // The shift is relative to the target's peak position: 2.52 against 2.4 gives 0.05. A
            // peak at 0 would divide by zero, so its shift is taken as it is.
            const double reference = std::abs(wantedPeak) > 0 ? std::abs(wantedPeak) : 1;
            peaks += std::abs(gotPeak - wantedPeak) / reference;
            ++peakCurves;
        }
        result.points += int(pair.x.size());
    }
    const double curves = double(pairs.size());
    // The root mean square runs over the points of all curves together, so a curve with more
    // points weighs more. The Integration and Area objectives give each curve the same weight.
    const double euclid = std::sqrt(squares / double(result.points));
    switch (task.objective) {
    case ObjectiveKind::Euclid:
        result.objective = euclid;
        break;
    case ObjectiveKind::Integration:
        result.objective = signedMeans / curves;
        break;
    case ObjectiveKind::Area:
        result.objective = absoluteMeans / curves;
        break;
    case ObjectiveKind::Multi:
        // With a weight of 0.5, a euclid of 0.2 and a mean peak shift of 0.05 this gives 0.125.
        result.objective = task.multiWeight * euclid +
                           (1 - task.multiWeight) * (peakCurves ? peaks / peakCurves : 0);
        break;
    }
    // Either the mean over all points or the single worst point, in relative terms and not in the
    // units of the residuals.
    result.deviation = task.meanCondition ? deviationSum / double(result.points) : deviationMax;
    return true;
}
