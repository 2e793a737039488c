#pragma once

#include <algorithm>
#include <cmath>

// Tolerant comparisons of reals. A difference counts as zero when it lies within t absolutely or
// within t relative to the larger magnitude M = max(|a|, |b|). t is a non-negative tolerance chosen
// by the caller; geometric coincidence uses kGeomTolerance. Every function is false when an operand
// is NaN.

inline constexpr double kGeomTolerance = 1e-6;

// |a - b| <= t, or a - b >= -t*M.
inline bool fuzzyGreaterEqual(double a, double b, double t) {
    const double m = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= t || a - b >= -t * m;
}

// |a - b| <= t, or b - a >= -t*M.
inline bool fuzzyLessEqual(double a, double b, double t) {
    const double m = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= t || b - a >= -t * m;
}

// |a - b| <= t, or |a - b| <= t*M.
inline bool fuzzyEqual(double a, double b, double t) {
    return fuzzyLessEqual(a, b, t) && fuzzyGreaterEqual(a, b, t);
}

// |a - b| <= t*M: the relative margin alone, for quantities of any magnitude, where no absolute
// difference is too small to count.
inline bool relativeEqual(double a, double b, double t) {
    return std::fabs(a - b) <= t * std::max(std::fabs(a), std::fabs(b));
}

// Strict: both margins exceeded, |a - b| > t and b - a > t*M.
inline bool fuzzyLess(double a, double b, double t) {
    const double m = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) > t && b - a > t * m;
}

// Plain threshold tests; the caller passes the bound.
inline bool absLess(double a, double b) {
    return -b < a && a < b;
}
inline bool isGreater(double a, double b) {
    return a > b;
}
inline bool lessThanNegated(double a, double b) {
    return a < -b;
}
inline bool notBelowNegated(double a, double b) {
    return a >= -b;
}
