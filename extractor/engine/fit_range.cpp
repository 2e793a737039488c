// The part of the grid over which a capacitance fit can stand for the structure. Near the
// edges of its grid a polynomial swings: its pull can turn against the one the grid shows and
// push a plate away from its electrode, which the simulator would take for an equilibrium. The
// grid data are the only truth the engine has, so the fit is judged on them: its value at each
// grid point, and the sign of its slope between neighbouring points.
#include "extractor/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace dravik::engine {

namespace {

// Between neighbouring grid points the slope is sampled at this many steps.
constexpr int slopeSamples = 16;

// Of a pair's largest capacitance: a deviation or difference this small is round-off.
constexpr double roundOff = 1e-9;

QString percent(double fraction) {
    return QString::number(100 * fraction, 'g', 3) + " %";
}

QString metres(double value) {
    return QString::number(value, 'g', 6);
}

// A fault the fit has at a grid value or between two of a mode; empty where it has none.
struct Fault {
    bool found = false;
    QString why;
};

// Two points of a line of the grid along one mode (the other coordinates fixed) and what the fit
// does wrong between them.
struct Segment {
    int a = 0, b = 0;     // points, a below b
    int from = 0, to = 0; // the mode's grid values they span
    Fault fault;
};

} // namespace

bool faithfulRanges(const CapData& grid, const CapFit& fit,
                    std::vector<MacromodelSpec::Range>& ranges, QString& report, QString& messages,
                    int* failedMode) {
    const int modes = int(fit.modes.size());
    const int count = int(grid.points.size());
    // The grid's points in the fit's order of coordinates.
    std::vector<std::vector<double>> points(static_cast<size_t>(count),
                                            std::vector<double>(static_cast<size_t>(modes)));
    for (int m = 0; m < modes; ++m) {
        const int column = int(grid.modes.indexOf(fit.modes[m]));
        if (column < 0) {
            messages += QString("mode %1 of the capacitance coefficients has no column in the CAP "
                                "file.")
                            .arg(fit.modes[m]);
            return false;
        }
        for (int i = 0; i < count; ++i)
            points[size_t(i)][size_t(m)] = grid.points[size_t(i)][size_t(column)];
    }
    const int pairs = int(fit.pairs.size());
    std::vector<std::vector<double>> data(static_cast<size_t>(pairs)),
        fitted(static_cast<size_t>(pairs));
    std::vector<double> noiseFloor(static_cast<size_t>(pairs));
    std::vector<QString> names;
    for (int p = 0; p < pairs; ++p) {
        const CapFit::Pair& pair = fit.pairs[size_t(p)];
        names.push_back(QString("C(%1-%2)").arg(pair.first, pair.second));
        int column = -1;
        for (int c = 0; c < grid.first.size(); ++c)
            if (grid.first[c] == pair.first && grid.second[c] == pair.second) column = c;
        if (column < 0) {
            messages += names.back() + " of the capacitance coefficients has no column in the CAP "
                                       "file.";
            return false;
        }
        double largest = 0;
        for (int i = 0; i < count; ++i) {
            const double value = grid.values[size_t(i)][size_t(column)];
            data[size_t(p)].push_back(value);
            fitted[size_t(p)].push_back(fit.value(pair, points[size_t(i)]));
            largest = std::max(largest, std::fabs(value));
        }
        noiseFloor[size_t(p)] = roundOff * largest;
    }
    auto coordinates = [&](int i, int except) {
        QStringList parts;
        for (int m = 0; m < modes; ++m)
            if (m != except)
                parts << QString("q%1 = %2 m")
                             .arg(fit.modes[m])
                             .arg(metres(points[size_t(i)][size_t(m)]));
        return parts.join(", ");
    };
    auto deviation = [&](int p, int i) {
        return std::fabs(fitted[size_t(p)][size_t(i)] - data[size_t(p)][size_t(i)]);
    };

    // The points the fit misses by more than the tolerance, each with the worst pair.
    std::vector<Fault> missed(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        for (int p = 0; p < pairs; ++p) {
            const double off = deviation(p, i);
            const double value = std::fabs(data[size_t(p)][size_t(i)]);
            if (off > fitTolerance * value + noiseFloor[size_t(p)] && !missed[size_t(i)].found)
                missed[size_t(i)] = {true,
                                     QString("%1 misses the grid value at %2 by %3 (at most "
                                             "%4)")
                                         .arg(names[size_t(p)], coordinates(i, -1),
                                              value > 0 ? percent(off / value) : metres(off) + " F",
                                              percent(fitTolerance))};
        }

    // The data resolve a change between two grid values that exceeds what they are held to.
    auto resolved = [&](int p, int a, int b) {
        const double from = data[size_t(p)][size_t(a)], to = data[size_t(p)][size_t(b)];
        return std::fabs(to - from) >
               2 * fitTolerance * std::max(std::fabs(from), std::fabs(to)) + noiseFloor[size_t(p)];
    };

    // Each mode's grid values, the index of each point's, the neighbours along its lines and
    // the stretches of them where the fitted pull turns against the grid.
    std::vector<std::vector<double>> values(static_cast<size_t>(modes));
    std::vector<std::vector<int>> index(static_cast<size_t>(modes),
                                        std::vector<int>(static_cast<size_t>(count)));
    std::vector<std::vector<Segment>> steps(static_cast<size_t>(modes)),
        turned(static_cast<size_t>(modes));
    for (int m = 0; m < modes; ++m) {
        std::vector<double>& v = values[size_t(m)];
        std::vector<int>& at = index[size_t(m)];
        for (const std::vector<double>& point : points)
            v.push_back(point[size_t(m)]);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        for (int i = 0; i < count; ++i)
            at[size_t(i)] =
                int(std::lower_bound(v.begin(), v.end(), points[size_t(i)][size_t(m)]) - v.begin());
        std::map<std::vector<double>, std::vector<int>> lines;
        for (int i = 0; i < count; ++i) {
            std::vector<double> others = points[size_t(i)];
            others.erase(others.begin() + m);
            lines[others].push_back(i);
        }
        const double scale = fit.scales[size_t(m)];
        for (auto& [others, line] : lines) {
            std::sort(line.begin(), line.end(),
                      [&](int a, int b) { return at[size_t(a)] < at[size_t(b)]; });
            line.erase(std::unique(line.begin(), line.end(),
                                   [&](int a, int b) { return at[size_t(a)] == at[size_t(b)]; }),
                       line.end());
            for (size_t j = 1; j < line.size(); ++j)
                steps[size_t(m)].push_back(
                    {line[j - 1], line[j], at[size_t(line[j - 1])], at[size_t(line[j])], {}});
            for (int p = 0; p < pairs; ++p) {
                // The pair along this line as a polynomial in x = q_m / s_m.
                const CapFit::Pair& pair = fit.pairs[size_t(p)];
                std::vector<double> along(size_t(fit.orders[m]) + 1, 0.0);
                for (int t = 0; t < fit.termCount(); ++t) {
                    const std::vector<int> e = fit.exponents(t);
                    double product = pair.coefficients[size_t(t)];
                    for (int k = 0; k < modes; ++k)
                        if (k != m)
                            product *=
                                std::pow(points[size_t(line[0])][size_t(k)] / fit.scales[size_t(k)],
                                         e[size_t(k)]);
                    along[size_t(e[size_t(m)])] += product;
                }
                auto slope = [&](double q) {
                    double sum = 0;
                    for (size_t e = along.size() - 1; e >= 1; --e)
                        sum = sum * (q / scale) + double(e) * along[e];
                    return sum;
                };
                // The grid's sign over the shortest stretches whose change the data resolve: on
                // a fine grid one step's change may be within the data's noise.
                struct Stretch {
                    size_t first, last;
                    int sign;
                };
                std::vector<Stretch> stretches;
                for (size_t first = 0; first + 1 < line.size();) {
                    size_t last = first + 1;
                    while (last + 1 < line.size() && !resolved(p, line[first], line[last]))
                        ++last;
                    const double change =
                        data[size_t(p)][size_t(line[last])] - data[size_t(p)][size_t(line[first])];
                    stretches.push_back(
                        {first, last,
                         resolved(p, line[first], line[last]) ? (change > 0 ? 1 : -1) : 0});
                    first = last;
                }
                for (size_t j = 0; j < stretches.size(); ++j) {
                    const Stretch& s = stretches[j];
                    if (s.sign == 0) continue;
                    const int a = line[s.first], b = line[s.last];
                    const double low = points[size_t(a)][size_t(m)];
                    const double high = points[size_t(b)][size_t(m)];
                    // Where the grid turns, the slope changes sign in this stretch or the next:
                    // only the fitted change must follow the grid's.
                    const bool turns =
                        (j > 0 && stretches[j - 1].sign == -s.sign) ||
                        (j + 1 < stretches.size() && stretches[j + 1].sign == -s.sign);
                    bool against = false;
                    if (turns)
                        against = (fitted[size_t(p)][size_t(b)] - fitted[size_t(p)][size_t(a)]) *
                                      s.sign <=
                                  0;
                    const int samples = slopeSamples * int(s.last - s.first);
                    for (int n = 0; !turns && n <= samples && !against; ++n)
                        against = slope(low + (high - low) * n / samples) * s.sign < 0;
                    if (!against) continue;
                    const QString where = modes > 1 ? " at " + coordinates(a, m) : QString();
                    turned[size_t(m)].push_back(
                        {a,
                         b,
                         at[size_t(a)],
                         at[size_t(b)],
                         {true, QString("the pull of %1 on mode %2 turns against the slope of the "
                                        "grid between q%2 = %3 and %4 m%5")
                                    .arg(names[size_t(p)])
                                    .arg(fit.modes[m])
                                    .arg(metres(low), metres(high), where)}});
                }
            }
        }
    }

    // The box of kept grid values, narrowed mode by mode about the rest position until every
    // point and segment inside it is sound. A mode whose rest position is at fault waits for
    // the others, whose narrowing may clear it.
    std::vector<int> low(static_cast<size_t>(modes)), high(static_cast<size_t>(modes)),
        rest(static_cast<size_t>(modes));
    std::vector<QString> below(static_cast<size_t>(modes)), above(static_cast<size_t>(modes));
    for (int m = 0; m < modes; ++m) {
        const std::vector<double>& v = values[size_t(m)];
        high[size_t(m)] = int(v.size()) - 1;
        for (int j = 0; j < int(v.size()); ++j)
            if (std::fabs(v[size_t(j)]) < std::fabs(v[size_t(rest[size_t(m)])]))
                rest[size_t(m)] = j;
    }
    auto inside = [&](int i, int except) {
        for (int m = 0; m < modes; ++m)
            if (m != except && (index[size_t(m)][size_t(i)] < low[size_t(m)] ||
                                index[size_t(m)][size_t(i)] > high[size_t(m)]))
                return false;
        return true;
    };
    // The faults of mode m's grid values and of the steps between them, inside the others' box.
    auto faults = [&](int m, std::vector<Fault>& atValue, std::vector<Fault>& atStep) {
        atValue.assign(values[size_t(m)].size(), {});
        atStep.assign(values[size_t(m)].size(), {});
        for (int i = 0; i < count; ++i)
            if (missed[size_t(i)].found && !atValue[size_t(index[size_t(m)][size_t(i)])].found &&
                inside(i, m))
                atValue[size_t(index[size_t(m)][size_t(i)])] = missed[size_t(i)];
        for (const Segment& s : turned[size_t(m)])
            if (inside(s.a, m))
                for (int j = s.from; j < s.to; ++j)
                    if (!atStep[size_t(j)].found) atStep[size_t(j)] = s.fault;
    };
    // The fault that ends a run below grid value j (step j - 1, else value j - 1) or above it.
    auto endBelow = [](const std::vector<Fault>& atValue, const std::vector<Fault>& atStep, int j) {
        return atStep[size_t(j - 1)].found ? atStep[size_t(j - 1)] : atValue[size_t(j - 1)];
    };
    auto endAbove = [](const std::vector<Fault>& atValue, const std::vector<Fault>& atStep, int j) {
        return atStep[size_t(j)].found ? atStep[size_t(j)] : atValue[size_t(j + 1)];
    };
    // The widest run of mode m about its rest position within the box, from `from` to `to`;
    // false, with the fault, where nothing is left of a mode with more than one grid value.
    auto run = [&](int m, int& from, int& to, QString& why) {
        std::vector<Fault> atValue, atStep;
        faults(m, atValue, atStep);
        const int r = rest[size_t(m)];
        from = to = r;
        if (atValue[size_t(r)].found) {
            why = atValue[size_t(r)].why;
            return false;
        }
        while (from > low[size_t(m)] && !endBelow(atValue, atStep, from).found)
            --from;
        while (to < high[size_t(m)] && !endAbove(atValue, atStep, to).found)
            ++to;
        if (from > low[size_t(m)]) below[size_t(m)] = endBelow(atValue, atStep, from).why;
        if (to < high[size_t(m)]) above[size_t(m)] = endAbove(atValue, atStep, to).why;
        why = from > low[size_t(m)] ? below[size_t(m)] : above[size_t(m)];
        return from < to || values[size_t(m)].size() == 1;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (int m = 0; m < modes; ++m) {
            const QString before = below[size_t(m)], after = above[size_t(m)];
            int from = 0, to = 0;
            QString why;
            if (!run(m, from, to, why)) {
                below[size_t(m)] = before;
                above[size_t(m)] = after;
                continue;
            }
            changed = changed || from != low[size_t(m)] || to != high[size_t(m)];
            low[size_t(m)] = from;
            high[size_t(m)] = to;
        }
    }
    for (int m = 0; m < modes; ++m) {
        int from = 0, to = 0;
        QString why;
        if (!run(m, from, to, why)) {
            messages += QString("mode %1: no range about the rest position is left where the fit "
                                "of the capacitances is faithful to the grid: %2; raise the "
                                "order of the fit or narrow the grid of the mode.")
                            .arg(fit.modes[m])
                            .arg(why);
            if (failedMode) *failedMode = m;
            return false;
        }
        // More than one grid step to each side of rest, where the grid has them: a range on one
        // side stops every solution that moves the other way, however little.
        const std::vector<double>& v = values[size_t(m)];
        const int r = rest[size_t(m)], last = int(v.size()) - 1;
        const bool shortBelow = r - from < std::min(2, r);
        const bool shortAbove = to - r < std::min(2, last - r);
        if (shortBelow || shortAbove) {
            QStringList sides, why;
            if (shortBelow) {
                sides << "below";
                why << "below, " + below[size_t(m)];
            }
            if (shortAbove) {
                sides << "above";
                why << "above, " + above[size_t(m)];
            }
            messages += QString("mode %1: the fit of the capacitances is faithful to the grid only "
                                "for q%1 from %2 to %3 m, not more than one grid step %4 the rest "
                                "position: %5; raise the order of the fit or narrow the grid of "
                                "the mode.")
                            .arg(fit.modes[m])
                            .arg(metres(v[size_t(from)]), metres(v[size_t(to)]),
                                 sides.join(" and "), why.join("; "));
            if (failedMode) *failedMode = m;
            return false;
        }
    }
    ranges.clear();
    for (int m = 0; m < modes; ++m) {
        const std::vector<double>& v = values[size_t(m)];
        const double from = v[size_t(low[size_t(m)])], to = v[size_t(high[size_t(m)])];
        ranges.push_back({fit.modes[m], from, to});
        const int n = fit.modes[m];
        if (below[size_t(m)].isEmpty() && above[size_t(m)].isEmpty()) {
            report += QString("mode %1: the fit holds over the whole grid, q%1 from %2 to %3 m\n")
                          .arg(n)
                          .arg(metres(from), metres(to));
            continue;
        }
        QStringList why;
        if (!below[size_t(m)].isEmpty()) why << QString("below, %1").arg(below[size_t(m)]);
        if (!above[size_t(m)].isEmpty()) why << QString("above, %1").arg(above[size_t(m)]);
        report +=
            QString("mode %1: the macromodel holds for q%1 from %2 to %3 m only, narrowed "
                    "from the grid's %4 to %5 m: %6\n")
                .arg(n)
                .arg(metres(from), metres(to), metres(v.front()), metres(v.back()), why.join("; "));
    }
    // How closely the fit follows the grid inside the box: its values, and its differences
    // along each mode, which set the pull.
    for (int p = 0; p < pairs; ++p) {
        double value = 0, step = 0;
        for (int i = 0; i < count; ++i)
            if (inside(i, -1) && data[size_t(p)][size_t(i)] != 0)
                value = std::max(value, deviation(p, i) / std::fabs(data[size_t(p)][size_t(i)]));
        for (int m = 0; m < modes; ++m)
            for (const Segment& s : steps[size_t(m)]) {
                if (!inside(s.a, -1) || !inside(s.b, -1) || !resolved(p, s.a, s.b)) continue;
                const double difference =
                    data[size_t(p)][size_t(s.b)] - data[size_t(p)][size_t(s.a)];
                const double off =
                    fitted[size_t(p)][size_t(s.b)] - fitted[size_t(p)][size_t(s.a)] - difference;
                step = std::max(step, std::fabs(off / difference));
            }
        report += QString("%1 within these ranges: the fit holds the grid values to %2 and their "
                          "differences, the pull, to %3\n")
                      .arg(names[size_t(p)], percent(value), percent(step));
    }
    return true;
}

QString orderThatHolds(const CapData& grid, QList<int> orders, int failed) {
    // Beyond this a polynomial in x in [-1, 1] is past what its monomials hold in double
    // precision, and far past what a field solver's data resolve.
    constexpr int highestOrder = 20;
    const int number = grid.modes[failed];
    int tried = orders[failed];
    for (int order = orders[failed] + 1; order <= highestOrder; ++order) {
        orders[failed] = order;
        CapFit fit;
        std::vector<MacromodelSpec::Range> ranges;
        QString report, unused;
        // Too few grid values, or too many terms for the grid or the memory.
        if (!fitCapacitance(grid, orders, fit, unused)) break;
        tried = order;
        if (!faithfulRanges(grid, fit, ranges, report, unused)) continue;
        QStringList held;
        for (const MacromodelSpec::Range& range : ranges)
            held << QString("q%1 from %2 to %3 m")
                        .arg(range.number)
                        .arg(metres(range.low), metres(range.high));
        return QString(" With order %1 in mode %2 the fit holds for %3: raise the order of mode "
                       "%2 to %1.")
            .arg(order)
            .arg(number)
            .arg(held.join(", "));
    }
    return QString(" No order of mode %1 up to %2 holds about the rest position.")
        .arg(number)
        .arg(tried);
}

} // namespace dravik::engine
