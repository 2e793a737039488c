#pragma once

#include "design/model/ary1d.h"

#include <vector>

// Savitzky-Golay smoothing and first derivative of equally spaced samples, by least-squares
// fits over windows of 2m + 1 points written through Gram polynomials; the first and last m
// points use the first and last full windows. Order 0 turns smoothing off and takes the
// derivative from fixed difference tables. The data must hold at least 2m + 1 samples.
class SGsmoothing {
public:
    SGsmoothing(int npoints, int order, double dx);

    // Smoothed value and derivative (per unit of x) at i; -1 with a message for an index
    // outside the data.
    double calcF(const Ary1d<double>& y, int i) const;
    double calcDf(const Ary1d<double>& y, int i) const;

    static double gramPolynomial(int i, int m, int k, int s);
    static double generalizedFactorial(int a, int b);
    static double weight(int i, int t, int m, int n, int s);

    int halfWidth() const { return m; }

private:
    double apply(const std::vector<std::vector<double>>& table, const Ary1d<double>& y,
                 int i) const;

    int m;
    int n;
    int window = 0;
    std::vector<std::vector<double>> smoothTable; // [r][c]
    std::vector<std::vector<double>> slopeTable;  // [r][c], divided by dx
};
