/*
 * Builds weight tables once in the constructor, then turns each request into one weighted sum of
 * samples. Rows stand for the samples of a window and columns for the position evaluated in it.
 * calcF() and calcDf() check the index and length, then share apply(), which picks the window and
 * the column.
 */
#include "design/analysis/sg_smoothing.h"

#include <cstdio>

SGsmoothing::SGsmoothing(int npoints, int order, double dx) : m(npoints), n(order) {
    if (n > 0) {
        window = 2 * m + 1;
        smoothTable.assign(size_t(window), std::vector<double>(size_t(window)));
        slopeTable = smoothTable;
        for (int r = 0; r < window; ++r)
            for (int c = 0; c < window; ++c) {
                // Shifting by m turns table indices 0..2m into window positions -m..m.
                smoothTable[size_t(r)][size_t(c)] = weight(r - m, c - m, m, n, 0);
                slopeTable[size_t(r)][size_t(c)] = weight(r - m, c - m, m, n, 1) / dx;
            }
        return;
    }
    if (m == 1) {
        window = 3;
        slopeTable = {{-1, -0.5, 0}, {1, 0, -1}, {0, 0.5, 1}};
    } else {
        std::printf("note: number of points sets to 2\n");
        m = 2;
        window = 5;
        // Read by column: one-sided differences at both ends, central ones next to them, the
        // five-point formula in the middle.
        slopeTable = {{-1, -0.5, 1.0 / 12, 0, 0},
                      {1, 0, -2.0 / 3, 0, 0},
                      {0, 0.5, 0, -0.5, 0},
                      {0, 0, 2.0 / 3, 0, -1},
                      {0, 0, -1.0 / 12, 0.5, 1}};
    }
    for (auto& row : slopeTable)
        for (double& value : row)
            value /= dx;
}

double SGsmoothing::generalizedFactorial(int a, int b) {
    // Multiplies the b factors ending at a: (4, 2) gives 3 * 4 = 12, and b = 0 gives 1.
    double product = 1;
    for (int j = a - b + 1; j <= a; ++j)
        product *= j;
    return product;
}

double SGsmoothing::gramPolynomial(int i, int m, int k, int s) {
    if (k < 0) return 0;
    if (k == 0) return s == 0 ? 1 : 0;
    // k must not exceed 2m, or the divisor reaches zero at k = 2m + 1.
    const double a = (4.0 * k - 2) / (double(k) * (2 * m - k + 1));
    const double b = (double(k - 1) * (2 * m + k)) / (double(k) * (2 * m - k + 1));
    return a * (i * gramPolynomial(i, m, k - 1, s) + s * gramPolynomial(i, m, k - 1, s - 1)) -
           b * gramPolynomial(i, m, k - 2, s);
}

double SGsmoothing::weight(int i, int t, int m, int n, int s) {
    // With m = 2, n = 1, t = 0, s = 0 the k = 1 term vanishes and each sample weighs 1/5, a plain
    // moving average.
    double sum = 0;
    for (int k = 0; k <= n; ++k)
        sum += (2 * k + 1) * generalizedFactorial(2 * m, k) /
               generalizedFactorial(2 * m + k + 1, k + 1) * gramPolynomial(i, m, k, 0) *
               gramPolynomial(t, m, k, s);
    return sum;
}

double SGsmoothing::apply(const std::vector<std::vector<double>>& table, const Ary1d<double>& y,
                          int i) const {
    const int count = y.size();
    double sum = 0;
    if (i < m) {
        for (int j = 0; j < window; ++j)
            sum += table[size_t(j)][size_t(i)] * y.at(j);
    } else if (i > count - m - 1) {
        // For 10 samples and m = 2 the last window starts at 5, so i = 8 uses column 3.
        const int first = count - 2 * m - 1;
        for (int j = 0; j < window; ++j)
            sum += table[size_t(j)][size_t(i - first)] * y.at(first + j);
    } else {
        for (int j = 0; j < window; ++j)
            sum += table[size_t(j)][size_t(m)] * y.at(i - m + j);
    }
    return sum;
}

double SGsmoothing::calcF(const Ary1d<double>& y, int i) const {
    if (i < 0 || i >= y.size() || (n > 0 && y.size() < window)) {
        std::fprintf(stderr, "error: SGsmoothing::calcF(): out of range\n");
        return -1;
    }
    // Order 0 has no smoothing table, so this return must come before apply().
    if (n == 0) return y.at(i);
    return apply(smoothTable, y, i);
}

double SGsmoothing::calcDf(const Ary1d<double>& y, int i) const {
    // Shorter data than one window would read outside it.
    if (i < 0 || i >= y.size() || y.size() < window) {
        std::fprintf(stderr, "error: SGsmoothing::calcDf(): out of range\n");
        return -1;
    }
    return apply(slopeTable, y, i);
}
