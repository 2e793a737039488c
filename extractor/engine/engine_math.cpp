/*
 * Fits linear models by least squares: mode contributions to a measured displacement field, and
 * polynomials in scaled modal coordinates to capacitances on a grid. Both fits build a row-major
 * matrix and hand it to the same solver, which works on copies, so the callers can use their
 * matrix again afterwards. The polynomial fit and its evaluation share one numbering of terms, so
 * a solved column index is also the index of its coefficient. Failures return false, and the two
 * fits also add a message.
 */
#include "extractor/engine/engine.h"

#include <algorithm>
#include <cmath>

namespace dravik::engine {

namespace {

// Entries of the fit's design matrix, which the solve holds twice: 256 MB in all.
constexpr qint64 maxFitEntries = qint64(16) << 20;

} // namespace

// Solves min |A x - b| by Householder QR. Each reflection is applied to A and b at once, so Q is
// never formed. A and b are taken by value because the solve overwrites them; x is assigned only
// after the rank tests pass.
bool leastSquares(std::vector<double> A, int rows, int columns, std::vector<double> b,
                  std::vector<double>& x) {
    if (rows < columns || columns < 1) return false;
    auto a = [&](int i, int j) -> double& { return A[size_t(i) * size_t(columns) + size_t(j)]; };
    std::vector<double> diagonal(static_cast<size_t>(columns));
    double largest = 0;
    for (int j = 0; j < columns; ++j) {
        double norm = 0;
        for (int i = j; i < rows; ++i)
            norm = std::hypot(norm, a(i, j));
        // Nothing is left of this column below the earlier pivots, so it depends on the columns
        // before it. Going on would divide by a zero vv.
        if (norm == 0) return false;
        // The sign opposite to a_jj makes the subtraction below add magnitudes, so no digits
        // cancel. For the column (3, 4): norm 5, alpha -5, v = (8, 4), and vv = -2 * -5 * 8 = 80 =
        // 8^2 + 4^2.
        const double alpha = a(j, j) > 0 ? -norm : norm;
        // Householder vector v = column - alpha e_j, kept in place below the diagonal.
        a(j, j) -= alpha;
        const double vv = -2 * alpha * a(j, j); // |v|^2 = 2 norm (norm + |a_jj|)
        // Starts at j + 1 because column j now stores v. Its own reflected value, alpha, goes to
        // the separate diagonal.
        for (int c = j + 1; c < columns; ++c) {
            double dot = 0;
            for (int i = j; i < rows; ++i)
                dot += a(i, j) * a(i, c);
            const double f = 2 * dot / vv;
            for (int i = j; i < rows; ++i)
                a(i, c) -= f * a(i, j);
        }
        double dot = 0;
        for (int i = j; i < rows; ++i)
            dot += a(i, j) * b[size_t(i)];
        const double f = 2 * dot / vv;
        for (int i = j; i < rows; ++i)
            b[size_t(i)] -= f * a(i, j);
        diagonal[size_t(j)] = alpha;
        largest = std::max(largest, std::fabs(alpha));
    }
    // The test is relative to the largest pivot, so scaling the whole matrix does not change the
    // verdict. It has to wait until all pivots are known.
    for (int j = 0; j < columns; ++j)
        if (std::fabs(diagonal[size_t(j)]) <= 1e-12 * largest) return false;
    x.assign(size_t(columns), 0.0);
    // Back substitution runs upwards, since row j needs the unknowns after it. It reads A only
    // above the diagonal, where R lies; the entries of b past the last column carry just the
    // misfit.
    for (int j = columns - 1; j >= 0; --j) {
        double sum = b[size_t(j)];
        for (int c = j + 1; c < columns; ++c)
            sum -= a(j, c) * x[size_t(c)];
        x[size_t(j)] = sum / diagonal[size_t(j)];
    }
    return true;
}

// Finds the factor of each mode whose weighted sum of shapes best matches the displacements. The
// residual is the misfit relative to the displacement's norm. Both outputs are left alone on
// failure.
bool contributions(const EigenData& eigen, const DispData& disp, std::vector<Contribution>& result,
                   double& residual, QString& messages) {
    const int columns = int(eigen.modes.size());
    const int rows = 3 * int(disp.nodes.size());
    // For each displacement node, its row in the mode shapes: the two files may list nodes in
    // different orders.
    std::vector<int> rowsOf;
    for (int id : disp.nodes) {
        const int index = eigen.nodeIndex(id);
        if (index < 0) {
            messages += QString("node %1 of the DISP file is not in the EIGEN file.").arg(id);
            return false;
        }
        rowsOf.push_back(index);
    }
    if (rows < columns) {
        messages += QString("%1 displacement components cannot tell %2 modes apart.")
                        .arg(rows)
                        .arg(columns);
        return false;
    }
    std::vector<double> A(size_t(rows) * size_t(columns)), b(static_cast<size_t>(rows));
    for (size_t n = 0; n < disp.nodes.size(); ++n)
        for (int c = 0; c < 3; ++c) {
            // Three equations per node, one per component: node 2, component 1 is row 7. A
            // displacement row and its shape row must use the same component order.
            const size_t row = 3 * n + size_t(c);
            b[row] = disp.rows[n][size_t(c)];
            for (int k = 0; k < columns; ++k)
                A[row * size_t(columns) + size_t(k)] =
                    eigen.modes[size_t(k)].rows[size_t(rowsOf[n])][size_t(c)];
        }
    std::vector<double> a;
    if (!leastSquares(A, rows, columns, b, a)) {
        messages += QString("the mode shapes at the nodes of the DISP file are not independent.");
        return false;
    }
    double error = 0, norm = 0;
    for (int i = 0; i < rows; ++i) {
        double fitted = 0;
        for (int k = 0; k < columns; ++k)
            fitted += A[size_t(i) * size_t(columns) + size_t(k)] * a[size_t(k)];
        error = std::hypot(error, fitted - b[size_t(i)]);
        norm = std::hypot(norm, b[size_t(i)]);
    }
    // A zero displacement field has no norm to divide by and counts as fully explained.
    residual = norm > 0 ? error / norm : 0;
    result.clear();
    for (int k = 0; k < columns; ++k) {
        const ModeShape& mode = eigen.modes[size_t(k)];
        // Taken over all nodes of the shape, not just the displaced ones. A factor depends on how
        // its shape is scaled, but factor times largest component does not: doubling the shape
        // halves the factor.
        double largest = 0;
        for (const Vector3& row : mode.rows)
            for (double value : row)
                largest = std::max(largest, std::fabs(value));
        result.push_back({mode.number, a[size_t(k)], mode.omega, mode.modalMass,
                          std::fabs(a[size_t(k)]) * largest});
    }
    return true;
}

// Each mode's exponent runs from 0 to its order independently: orders (2, 1) give 3 * 2 = 6 terms.
// No modes leave the constant term alone.
int CapFit::termCount() const {
    int count = 1;
    for (int order : orders)
        count *= order + 1;
    return count;
}

// Reads the term number as mixed-radix digits, the last mode varying fastest. With orders (2, 1),
// term 5 gives 5 % 2 = 1, then 2 % 3 = 2, so exponents (2, 1). Changing this order would reassign
// stored coefficients to other terms.
std::vector<int> CapFit::exponents(int term) const {
    std::vector<int> result(static_cast<size_t>(orders.size()));
    for (int k = int(orders.size()) - 1; k >= 0; --k) {
        result[size_t(k)] = term % (orders[k] + 1);
        term /= orders[k] + 1;
    }
    return result;
}

// The coordinates in q must follow the order of the fit's modes. At q = 0 the constant term
// survives because std::pow(0, 0) is 1.
double CapFit::value(const Pair& pair, const std::vector<double>& q) const {
    double sum = 0;
    for (int t = 0; t < termCount(); ++t) {
        const std::vector<int> e = exponents(t);
        double product = pair.coefficients[size_t(t)];
        for (size_t k = 0; k < e.size(); ++k)
            product *= std::pow(q[k] / scales[k], e[k]);
        sum += product;
    }
    return sum;
}

double CapFit::derivative(const Pair& pair, int mode, const std::vector<double>& q) const {
    double sum = 0;
    for (int t = 0; t < termCount(); ++t) {
        const std::vector<int> e = exponents(t);
        // A term without this mode has no slope along it. Kept, it would raise to the power -1,
        // which at q = 0 gives 0 times infinity, a NaN.
        if (e[size_t(mode)] == 0) continue;
        double product = pair.coefficients[size_t(t)] * e[size_t(mode)] / scales[size_t(mode)];
        for (size_t k = 0; k < e.size(); ++k)
            product *= std::pow(q[k] / scales[k], k == size_t(mode) ? e[k] - 1 : e[k]);
        sum += product;
    }
    return sum;
}

// Orders are matched to the data's modes by position. The fit is reset once the counts agree, so a
// later failure leaves it partly filled.
bool fitCapacitance(const CapData& data, const QList<int>& orders, CapFit& fit, QString& messages) {
    const int k = int(data.modes.size());
    if (orders.size() != k) {
        messages +=
            QString("%1 orders are given for %2 modal coordinates.").arg(orders.size()).arg(k);
        return false;
    }
    fit = CapFit();
    fit.modes = data.modes;
    fit.orders = orders;
    // A polynomial of order n needs n + 1 distinct values: -1, 0 and 1 allow order 2 at most.
    // Dividing by the largest magnitude brings the coordinate into [-1, 1], which keeps high
    // powers from swamping low ones.
    for (int m = 0; m < k; ++m) {
        std::vector<double> distinct;
        double scale = 0;
        for (const std::vector<double>& point : data.points) {
            distinct.push_back(point[size_t(m)]);
            scale = std::max(scale, std::fabs(point[size_t(m)]));
        }
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        if (orders[m] < 0 || qint64(distinct.size()) < qint64(orders[m]) + 1) {
            messages += QString("mode %1 has %2 values on the grid, too few for a polynomial of "
                                "order %3.")
                            .arg(data.modes[m])
                            .arg(distinct.size())
                            .arg(orders[m]);
            return false;
        }
        // A mode held at zero over the whole grid only has the constant term.
        fit.scales.push_back(scale > 0 ? scale : 1.0);
    }
    const int rows = int(data.points.size());
    QStringList named;
    for (int m = 0; m < k; ++m)
        named << QString("%1 in mode %2").arg(orders[m]).arg(data.modes[m]);
    // Counted in 64 bits and cut short: the product of the orders overflows int long before it
    // exceeds the grid.
    qint64 wanted = 1;
    for (int order : orders)
        if ((wanted *= qint64(order) + 1) > rows) break;
    if (wanted > rows) {
        messages += QString("the orders %1 ask for more terms than the %2 points of the CAP "
                            "file's grid determine.")
                        .arg(named.join(", "))
                        .arg(rows);
        return false;
    }
    // Here the product is complete and at most the number of points, so the multiplication fits 64
    // bits. 2000 terms over 10000 points make 20000000 entries, above the limit of 16777216, and
    // are reported as 305 MB.
    if (wanted * rows > maxFitEntries) {
        messages += QString("the orders %1 ask for %2 terms over %3 points: the fit would take "
                            "%4 MB, more than the %5 MB it may use.")
                        .arg(named.join(", "))
                        .arg(wanted)
                        .arg(rows)
                        .arg(2 * wanted * rows * qint64(sizeof(double)) >> 20)
                        .arg(2 * maxFitEntries * qint64(sizeof(double)) >> 20);
        return false;
    }
    const int terms = int(wanted);
    std::vector<double> A(size_t(rows) * size_t(terms));
    for (int i = 0; i < rows; ++i)
        for (int t = 0; t < terms; ++t) {
            const std::vector<int> e = fit.exponents(t);
            double product = 1;
            for (int m = 0; m < k; ++m)
                product *= std::pow(data.points[size_t(i)][size_t(m)] / fit.scales[size_t(m)],
                                    e[size_t(m)]);
            A[size_t(i) * size_t(terms) + size_t(t)] = product;
        }
    // The matrix depends on the grid alone and serves all pairs; just the right-hand side changes.
    for (int column = 0; column < data.first.size(); ++column) {
        CapFit::Pair pair;
        pair.first = data.first[column];
        pair.second = data.second[column];
        std::vector<double> b(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i)
            b[size_t(i)] = data.values[size_t(i)][size_t(column)];
        // Enough points and distinct values do not suffice: on a grid where two modes always move
        // equally, their linear columns coincide.
        if (!leastSquares(A, rows, terms, b, pair.coefficients)) {
            messages += QString("the grid of the CAP file does not determine a polynomial of "
                                "these orders.");
            return false;
        }
        // The deviation is measured through the fit's own evaluation, so it includes the rounding
        // a later user of the coefficients meets. The point count is not zero here, as an empty
        // grid was refused above.
        double squares = 0;
        for (int i = 0; i < rows; ++i) {
            const double error = fit.value(pair, data.points[size_t(i)]) - b[size_t(i)];
            squares += error * error;
            pair.maxError = std::max(pair.maxError, std::fabs(error));
        }
        pair.rms = std::sqrt(squares / rows);
        // The coefficient file holds finite numbers only; the next step would refuse it.
        if (!std::isfinite(pair.rms) ||
            !std::all_of(pair.coefficients.begin(), pair.coefficients.end(),
                         [](double c) { return std::isfinite(c); })) {
            messages += QString("the fit of C(%1-%2) has coefficients beyond the range of a "
                                "double.")
                            .arg(pair.first, pair.second);
            return false;
        }
        fit.pairs.push_back(pair);
    }
    return true;
}

} // namespace dravik::engine
