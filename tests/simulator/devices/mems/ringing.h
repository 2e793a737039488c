// The swings of a step response about its rest position: the upward crossings (their spacing is
// the period) and the height of each swing, and the decay rate of the heights.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

struct Ringing {
    std::vector<double> crossings;    // upward through the rest position
    std::vector<double> peak_heights; // of each swing, above the rest position

    double period() const {
        return (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
    }
    // The least-squares slope of ln(height) over the swings, one period apart, negated.
    double decay_rate() const {
        const double T = period();
        double st = 0.0, sy = 0.0, stt = 0.0, sty = 0.0;
        const double n = static_cast<double>(peak_heights.size());
        for (size_t i = 0; i < peak_heights.size(); i++) {
            const double t = static_cast<double>(i) * T, y = std::log(peak_heights[i]);
            st += t;
            sy += y;
            stt += t * t;
            sty += t * y;
        }
        return -(n * sty - st * sy) / (n * stt - st * st);
    }
};

// A step also rings the higher modes a little, so a crossing counts only after the motion has
// gone well below the rest position since the last one, and a swing's height is its largest
// point.
inline Ringing ringing(const std::vector<double>& t, const std::vector<double>& z, double rest) {
    Ringing r;
    double height = rest;
    bool armed = false;
    double swing = 0.0;
    for (size_t i = 1; i < z.size() && i < t.size(); i++) {
        const double u = z[i] - rest, before = z[i - 1] - rest;
        if (u < -0.3 * height) armed = true;
        if (armed && before < 0.0 && u >= 0.0) {
            if (!r.crossings.empty()) {
                r.peak_heights.push_back(swing);
                height = swing;
            }
            r.crossings.push_back(t[i - 1] + (t[i] - t[i - 1]) * -before / (u - before));
            armed = false;
            swing = 0.0;
        }
        if (!r.crossings.empty()) swing = std::max(swing, u);
    }
    return r;
}
