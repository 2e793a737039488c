/*
 * Finds the peaks or dips of a sampled curve and measures how sharp they are. A column pair read
 * from CSV text feeds the peak search, whose index list in turn feeds the width measurement. The
 * search works on a smoothed copy of the curve and can hand that copy back in place of the input,
 * in which case the widths are measured on the smoothed values. The functions keep no state
 * between calls.
 */
#include "design/analysis/peak_detection.h"

#include "design/analysis/sg_smoothing.h"
#include "design/model/text_helpers.h"

#include <QFile>

#include <cmath>
#include <iostream>

int readCsvColumn(const QString& path, int j, Ary1d<double>& x, Ary1d<double>& y) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
    // Cleared only once the file is open, so a path that cannot be opened leaves the caller's
    // arrays as they were.
    x.setSize(0);
    y.setSize(0);
    int lineNumber = 0;
    Ary1d<double> numbers;
    while (!file.atEnd()) {
        // A row of many columns is longer than any fixed buffer: a piece of it would pass for a
        // row of its own, with the values of other columns.
        const QString line = QString::fromLocal8Bit(file.readLine());
        ++lineNumber;
        const QString body = line.trimmed();
        if (body.isEmpty() || !body.at(0).isDigit()) continue;
        const int failed = numbersOfLine(body, numbers, ',');
        // The failure is a column number counted from 1, while j counts from 0: for j = 2 a bad
        // third column refuses the file and a bad fourth does not matter.
        if (failed != 0 && failed <= j + 1) {
            std::cerr << "error: L." << lineNumber << ": fail to convert " << failed
                      << "-th column" << std::endl;
            return 1;
        }
        if (numbers.size() < j + 1) {
            std::cerr << "error: L." << lineNumber << ": number of fields is too small"
                      << std::endl;
            return 1;
        }
        x.append(numbers.at(0));
        y.append(numbers.at(j));
    }
    return 0;
}

int getPeak(const Ary1d<double>& x, Ary1d<double>& y, Ary1d<int>& peaks, int order, int npoints,
            double threshold, int mode, bool replace) {
    auto fail = [](const char* message) {
        std::cerr << "error: getPeak(): " << message << std::endl;
        return 1;
    };
    if (order < 0) return fail("order of polynomial must be positive integer or zero");
    if (npoints < 1) return fail("npoints must be positive integer");
    if (x.size() < 2 || std::fabs(x.at(1) - x.at(0)) < 1e-15)
        return fail("x interval must be nonzero");
    if (threshold <= 0 || threshold > 1) return fail("threshold must be between 0 and 1");
    peaks.setSize(0);
    // The first step stands for the spacing of the whole curve, so the samples should be evenly
    // spaced.
    const SGsmoothing smoother(npoints, order, x.at(1) - x.at(0));
    // A curve shorter than one window has no derivative to scan.
    if (y.size() < 2 * smoother.halfWidth() + 1 || y.size() < x.size()) return 1;

    const int count = x.size();
    Ary1d<double> s(count, 0.0);
    s.at(0) = smoother.calcF(y, 0);
    double previous = smoother.calcDf(y, 0);
    double best = 0;
    for (int i = 1; i < count; ++i) {
        s.at(i) = smoother.calcF(y, i);
        const double d = smoother.calcDf(y, i);
        int candidate = -1;
        // The derivative changes sign between two samples, and the more extreme one is taken.
        // Since previous must be strictly positive, a flat top is reported once, where the slope
        // first reaches zero.
        if (mode == 0 && previous > 0 && d <= 0)
            candidate = s.at(i) > s.at(i - 1) ? i : i - 1;
        else if (mode == 1 && previous < 0 && d >= 0)
            candidate = s.at(i) > s.at(i - 1) ? i - 1 : i;
        if (candidate >= 0) {
            const double value = s.at(candidate);
            if (peaks.size() == 0 || (mode == 0 ? value > best : value < best)) best = value;
            peaks.append(candidate);
        }
        previous = d;
    }
    if (peaks.size() >= 2 || std::fabs(threshold) < 1e-5) {
        // The opposite end of the curve, its floor for maxima and its ceiling for minima, is the
        // base from which swings are measured.
        double extreme = s.at(0);
        for (int i = 1; i < count; ++i)
            extreme = mode == 0 ? std::min(extreme, s.at(i)) : std::max(extreme, s.at(i));
        Ary1d<int> kept;
        for (int k = 0; k < peaks.size(); ++k) {
            // With floor 0, best peak 10 and threshold 0.3, a peak of 2 is dropped and one of 4
            // stays. For minima both differences are negative, hence the reversed comparison.
            const double swing = s.at(peaks.at(k)) - extreme;
            const bool drop = mode == 0 ? swing < threshold * (best - extreme)
                                        : swing > threshold * (best - extreme);
            if (!drop) kept.append(peaks.at(k));
        }
        peaks = kept;
    }
    // Done last, because the smoother needs the raw neighbours of each sample during the scan.
    if (replace) y = s;
    return peaks.size() > 0 ? 0 : 1;
}

int peakQValues(const Ary1d<double>& x, const Ary1d<double>& y, const Ary1d<int>& peaks,
                Ary1d<double>& q, bool decibel) {
    q.setSize(0);
    int found = 0;
    const int last = std::min(x.size(), y.size()) - 1;
    for (int k = 0; k < peaks.size(); ++k) {
        const int p = peaks.at(k);
        if (p < 0 || p > last) {
            // Each peak gets an entry, so q stays parallel to peaks.
            q.append(-1);
            continue;
        }
        const double level = decibel ? y.at(p) - 3 : y.at(p) / std::sqrt(2.0);
        // The search for the level stops at the neighbouring peaks, so a flank of another
        // resonance is not taken for this one.
        const int lo = k == 0 ? 0 : peaks.at(k - 1);
        const int hi = k + 1 < peaks.size() ? peaks.at(k + 1) : last;
        double fLow = 0, fHigh = 0;
        bool low = false, high = false;
        for (int i = p - 1; i >= lo && i >= 0; --i)
            if (y.at(i) <= level) {
                // Straight line between the two samples around the level: 5 at x = 100 and 9 at x
                // = 104 put level 7 at 102.
                fLow = x.at(i) + (x.at(i + 1) - x.at(i)) * (level - y.at(i)) /
                                     (y.at(i + 1) - y.at(i));
                low = true;
                break;
            }
        for (int j = p + 1; j <= hi && j <= last; ++j)
            if (y.at(j) <= level) {
                fHigh = x.at(j) + (x.at(j - 1) - x.at(j)) * (level - y.at(j)) /
                                      (y.at(j - 1) - y.at(j));
                high = true;
                break;
            }
        if (low && high) {
            // A peak at 1000 with edges at 950 and 1050 has a Q of 10.
            q.append(x.at(p) / (fHigh - fLow));
            ++found;
        } else {
            std::cout << x.at(p) << "\tfail to find the smaller -3dB frequency" << std::endl;
            q.append(-1);
        }
    }
    return found > 0 ? 0 : 1;
}
