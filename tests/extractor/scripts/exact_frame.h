// An independent solve of a frame of Euler-Bernoulli beams for the tests of the modal analysis:
// the exact dynamic stiffness of each beam (axial, torsion and bending in its two planes, from
// the beam's own differential equations, with no elements) and the Wittrick-Williams count of
// the natural frequencies below a trial frequency, bisected to each frequency. It shares no code
// with the analysis; only the conventions of the analysis data file (README of the scripts).
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace dravik_test {

class ExactFrame {
public:
    using Vector = std::array<double, 3>;
    struct Beam {
        int first, second; // positions in `nodes`
        double w, t;       // m
        Vector thickness{}; // the thickness axis as given; (0, 0, 0) for the default
    };

    double young = 1.6e11, poisson = 0.22, density = 2330; // Pa, -, kg/m^3
    std::vector<Vector> nodes;                              // m
    std::vector<Beam> beams;
    std::vector<std::pair<int, double>> masses; // node position, kg
    std::set<int> anchors;                      // node positions

    int node(const Vector& at) {
        nodes.push_back(at);
        return int(nodes.size()) - 1;
    }
    void beam(int a, int b, double w, double t) { beams.push_back({a, b, w, t, {}}); }

    // The analysis data file in um, each beam divided into `elements` collinear beams of the
    // file (node ids from 1 in the order of `nodes`, then the inner nodes).
    QByteArray kinp(int elements = 1) const {
        QByteArray text = "$$KINP\n" + QString("MATERIAL,m,%1,%2,%3\n")
                                           .arg(young, 0, 'g', 17)
                                           .arg(poisson, 0, 'g', 17)
                                           .arg(density, 0, 'g', 17)
                                           .toUtf8();
        auto line = [&](int id, const Vector& p) {
            text += QString("NODE,%1,%2,%3,%4\n")
                        .arg(id)
                        .arg(p[0] * 1e6, 0, 'g', 17)
                        .arg(p[1] * 1e6, 0, 'g', 17)
                        .arg(p[2] * 1e6, 0, 'g', 17)
                        .toUtf8();
        };
        for (size_t i = 0; i < nodes.size(); ++i)
            line(int(i) + 1, nodes[i]);
        int next = int(nodes.size()) + 1, name = 0;
        for (const Beam& beam : beams) {
            int from = beam.first + 1;
            for (int e = 1; e <= elements; ++e) {
                int to = beam.second + 1;
                if (e < elements) {
                    Vector p;
                    for (int c = 0; c < 3; ++c)
                        p[size_t(c)] = nodes[size_t(beam.first)][size_t(c)] +
                                       (nodes[size_t(beam.second)][size_t(c)] -
                                        nodes[size_t(beam.first)][size_t(c)]) *
                                           e / elements;
                    to = next++;
                    line(to, p);
                }
                text += QString("BEAM,b%1,%2,%3,m,%4,%5")
                            .arg(++name)
                            .arg(from)
                            .arg(to)
                            .arg(beam.w * 1e6, 0, 'g', 17)
                            .arg(beam.t * 1e6, 0, 'g', 17)
                            .toUtf8();
                if (beam.thickness != Vector{})
                    text += QString(",%1,%2,%3")
                                .arg(beam.thickness[0], 0, 'g', 17)
                                .arg(beam.thickness[1], 0, 'g', 17)
                                .arg(beam.thickness[2], 0, 'g', 17)
                                .toUtf8();
                text += "\n";
                from = to;
            }
        }
        for (const auto& [at, mass] : masses)
            text += QString("MASS,%1,%2\n").arg(at + 1).arg(mass, 0, 'g', 17).toUtf8();
        for (int at : anchors)
            text += QString("ANCHOR,%1\n").arg(at + 1).toUtf8();
        return text;
    }

    // The lowest `count` natural frequencies [Hz], to about 1e-12.
    std::vector<double> frequencies(int count) const {
        std::vector<double> torsion;
        for (const Beam& beam : beams)
            torsion.push_back(torsionConstant(beam.w, beam.t));
        std::vector<double> result;
        double low = 0;
        for (int k = 1; k <= count; ++k) {
            double high = std::max(2 * low, 1.0);
            while (below(high, torsion) < k)
                high *= 2;
            double bottom = low;
            while (high - bottom > 1e-13 * high) {
                const double middle = (bottom + high) / 2;
                (below(middle, torsion) < k ? bottom : high) = middle;
            }
            result.push_back(high / (2 * std::numbers::pi));
            low = bottom;
        }
        return result;
    }

    // The Saint-Venant torsion constant of a rectangle by its series, summed far.
    static double torsionConstant(double w, double t) {
        const double a = std::max(w, t), b = std::min(w, t);
        double sum = 0;
        for (int n = 199999; n >= 1; n -= 2)
            sum += std::tanh(n * std::numbers::pi * a / (2 * b)) / std::pow(double(n), 5);
        return a * b * b * b / 3 * (1 - 192 / std::pow(std::numbers::pi, 5) * b / a * sum);
    }

private:
    // The number of natural frequencies below omega [rad/s]: the negative pivots of the
    // dynamic stiffness over the free unknowns plus the frequencies of each beam clamped at
    // both ends below omega. torsion: the torsion constant of each beam.
    int below(double omega, const std::vector<double>& torsion) const {
        std::vector<int> index(nodes.size(), -1);
        int n = 0;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!anchors.count(int(i))) index[i] = 6 * n++;
        const int size = 6 * n;
        int band = 5;
        for (const Beam& beam : beams)
            if (index[size_t(beam.first)] >= 0 && index[size_t(beam.second)] >= 0)
                band = std::max(band, std::abs(index[size_t(beam.first)] -
                                               index[size_t(beam.second)]) + 5);
        // Banded storage: row i holds the columns i - band to i + band.
        const int width = 2 * band + 1;
        std::vector<double> K(size_t(size) * size_t(width), 0.0);
        auto entry = [&](int i, int j) -> double& {
            return K[size_t(i) * size_t(width) + size_t(j - i + band)];
        };
        int clamped = 0;
        for (size_t b = 0; b < beams.size(); ++b) {
            const Beam& beam = beams[b];
            std::array<std::array<double, 12>, 12> local{};
            clamped += member(beam, torsion[b], omega, local);
            const auto R = axes(beam);
            // T^T k T with T = diag(R, R, R, R).
            std::array<std::array<double, 12>, 12> global{};
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 12; ++j) {
                    double sum = 0;
                    for (int p = 0; p < 3; ++p)
                        for (int q = 0; q < 3; ++q)
                            sum += R[size_t(p)][size_t(i % 3)] *
                                   local[size_t(i / 3 * 3 + p)][size_t(j / 3 * 3 + q)] *
                                   R[size_t(q)][size_t(j % 3)];
                    global[size_t(i)][size_t(j)] = sum;
                }
            const int ends[2] = {index[size_t(beam.first)], index[size_t(beam.second)]};
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 12; ++j)
                    if (ends[i / 6] >= 0 && ends[j / 6] >= 0)
                        entry(ends[i / 6] + i % 6, ends[j / 6] + j % 6) +=
                            global[size_t(i)][size_t(j)];
        }
        for (const auto& [at, mass] : masses)
            if (index[size_t(at)] >= 0)
                for (int c = 0; c < 3; ++c)
                    entry(index[size_t(at)] + c, index[size_t(at)] + c) -= omega * omega * mass;
        // Gaussian elimination without interchanges inside the band: its pivots have the
        // signs of the eigenvalues (Sylvester).
        int negative = 0;
        for (int k = 0; k < size; ++k) {
            const double pivot = entry(k, k);
            if (pivot < 0) ++negative;
            for (int i = k + 1; i < std::min(size, k + band + 1); ++i) {
                const double factor = entry(i, k) / pivot;
                if (factor == 0) continue;
                for (int j = k + 1; j < std::min(size, k + band + 1); ++j)
                    entry(i, j) -= factor * entry(k, j);
            }
        }
        return negative + clamped;
    }

    // Rows: the beam axis, the width axis, the thickness axis.
    std::array<Vector, 3> axes(const Beam& beam) const {
        Vector x;
        double length = 0;
        for (int c = 0; c < 3; ++c) {
            x[size_t(c)] =
                nodes[size_t(beam.second)][size_t(c)] - nodes[size_t(beam.first)][size_t(c)];
            length += x[size_t(c)] * x[size_t(c)];
        }
        length = std::sqrt(length);
        for (double& v : x)
            v /= length;
        Vector z = beam.thickness == Vector{} ? Vector{0, 0, 1} : beam.thickness;
        auto orthogonal = [&](Vector v) {
            const double along = v[0] * x[0] + v[1] * x[1] + v[2] * x[2];
            for (int c = 0; c < 3; ++c)
                v[size_t(c)] -= along * x[size_t(c)];
            return v;
        };
        z = orthogonal(z);
        double norm = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
        if (norm < 1e-9) {
            z = orthogonal({1, 0, 0});
            norm = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
        }
        for (double& v : z)
            v /= norm;
        const Vector y{z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2],
                       z[0] * x[1] - z[1] * x[0]};
        return {x, y, z};
    }

    // The beam's dynamic stiffness in its own axes over (u1, theta1, u2, theta2); returns the
    // number of its clamped-clamped frequencies below omega.
    int member(const Beam& beam, double J, double omega,
               std::array<std::array<double, 12>, 12>& k) const {
        double length = 0;
        for (int c = 0; c < 3; ++c)
            length += std::pow(nodes[size_t(beam.second)][size_t(c)] -
                                   nodes[size_t(beam.first)][size_t(c)],
                               2);
        const double L = std::sqrt(length), A = beam.w * beam.t;
        const double G = young / (2 * (1 + poisson));
        const double polar = A * (beam.w * beam.w + beam.t * beam.t) / 12;
        int count = 0;
        // A bar: axial or torsion.
        auto bar = [&](double stiffness, double inertia, int a, int b) {
            const double mu = omega * L * std::sqrt(inertia / stiffness);
            const double diagonal = mu == 0 ? 1 : mu * std::cos(mu) / std::sin(mu);
            const double off = mu == 0 ? -1 : -mu / std::sin(mu);
            k[size_t(a)][size_t(a)] = k[size_t(b)][size_t(b)] = stiffness / L * diagonal;
            k[size_t(a)][size_t(b)] = k[size_t(b)][size_t(a)] = stiffness / L * off;
            count += int(std::floor(mu / std::numbers::pi));
        };
        bar(young * A, density * A, 0, 6);
        bar(G * J, density * polar, 3, 9);
        // Bending with deflection v and slope sign * theta.
        auto bending = [&](double I, std::array<int, 4> dofs, double sign) {
            const double x = L * std::pow(omega * omega * density * A / (young * I), 0.25);
            double D, F1, F2, F3, F4, F5, F6;
            functions(x, D, F1, F2, F3, F4, F5, F6);
            const double EI = young * I;
            double v[4][4];
            if (x == 0) {
                const double s[4][4] = {{12, 6 * L, -12, 6 * L},
                                        {6 * L, 4 * L * L, -6 * L, 2 * L * L},
                                        {-12, -6 * L, 12, -6 * L},
                                        {6 * L, 2 * L * L, -6 * L, 4 * L * L}};
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j)
                        v[i][j] = EI / (L * L * L) * s[i][j];
            } else {
                const double k11 = EI / (L * L * L) * x * x * x * F1 / D;
                const double k12 = EI / (L * L) * x * x * F3 / D;
                const double k13 = -EI / (L * L * L) * x * x * x * F2 / D;
                const double k14 = EI / (L * L) * x * x * F4 / D;
                const double k22 = EI / L * x * F5 / D, k24 = EI / L * x * F6 / D;
                const double s[4][4] = {{k11, k12, k13, k14},
                                        {k12, k22, -k14, k24},
                                        {k13, -k14, k11, -k12},
                                        {k14, k24, -k12, k22}};
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j)
                        v[i][j] = s[i][j];
                const int i = int(std::floor(x / std::numbers::pi));
                count += i - (1 - (i % 2 ? -1 : 1) * (D > 0 ? 1 : -1)) / 2;
            }
            const double signs[4] = {1, sign, 1, sign};
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    k[size_t(dofs[size_t(i)])][size_t(dofs[size_t(j)])] =
                        signs[i] * signs[j] * v[i][j];
        };
        bending(beam.t * beam.w * beam.w * beam.w / 12, {1, 5, 7, 11}, 1);
        bending(beam.w * beam.t * beam.t * beam.t / 12, {2, 4, 8, 10}, -1);
        return count;
    }

    // D = 1 - cos x cosh x and the numerators of the bending stiffness: by their power series
    // below x = 2 (D alone falls as x^4 / 6 and would cancel), directly above.
    static void functions(double x, double& D, double& F1, double& F2, double& F3, double& F4,
                          double& F5, double& F6) {
        if (x >= 2) {
            const double s = std::sin(x), c = std::cos(x), S = std::sinh(x), C = std::cosh(x);
            D = 1 - c * C;
            F1 = s * C + c * S;
            F2 = s + S;
            F3 = s * S;
            F4 = C - c;
            F5 = s * C - c * S;
            F6 = S - s;
            return;
        }
        D = F1 = F2 = F3 = F4 = F5 = F6 = 0;
        double power = 1, factorial = 1; // x^m / m!
        for (int m = 0; m <= 40; ++m) {
            if (m > 0) {
                power *= x;
                factorial *= m;
            }
            const double term = power / factorial;
            const int q = m / 4;
            const double alternate = q % 2 ? -1 : 1;
            switch (m % 4) {
            case 0:
                if (q > 0) D -= std::pow(-4.0, q) * term;
                break;
            case 1:
                F1 += alternate * std::pow(2.0, 2 * q + 1) * term;
                F2 += 2 * term;
                break;
            case 2:
                F3 += alternate * std::pow(2.0, 2 * q + 1) * term;
                F4 += 2 * term;
                break;
            case 3:
                F5 -= std::pow(-4.0, q + 1) * term;
                F6 += 2 * term;
                break;
            }
        }
    }
};

} // namespace dravik_test
