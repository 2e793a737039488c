// LU of the dense trailing block of a refactorisation, on the pivots the order fixed.
//
// Right-looking by panels: a panel's columns are eliminated one after another (the threshold
// test of each sees every earlier step applied), the rows of the panel in the columns to its
// right follow by a unit lower solve, and the rest of the block takes the panel's product in one
// update. The real update packs its operands and runs a register tile the compiler vectorises,
// built for the x86-64-v3 level (AVX2) beside the generic one and chosen when the program starts.
// Every entry takes the products of the earlier steps one at a time, each rounded on its own, in
// step order: where U's rows are in step order, as they come from the pattern's order, the block
// gives the sparse loop's bits.
#include "simulator/core/sparse/sparse_internal.h"

#include <algorithm>
#include <cstring>

namespace sparse_detail {

namespace {

constexpr int panel_width = 64;
constexpr int tile_rows = 8;   // two vectors of four
constexpr int tile_cols = 4;   // eight accumulators, with the operands and a product in registers
constexpr int row_block = 192; // rows of the left operand packed at once (kept in L2)

using Vec4 = double __attribute__((vector_size(32)));

// C (rows x cols, leading dimension ld) -= the tile product of a packed strip of the left
// operand (tile_rows per step) and one of the right (tile_cols per step), over depth steps. Each
// product is rounded and subtracted on its own, step after step, as the sparse loop does.
[[gnu::always_inline]] inline void tile_update(int depth, const double* a, const double* b,
                                               double* c, int ld, int rows, int cols) {
    Vec4 acc[tile_cols][2];
    if (rows == tile_rows) {
        for (int j = 0; j < tile_cols; ++j) {
            const double* cj = c + static_cast<std::size_t>(std::min(j, cols - 1)) * ld;
            std::memcpy(&acc[j][0], cj, sizeof acc[j][0]);
            std::memcpy(&acc[j][1], cj + 4, sizeof acc[j][1]);
        }
    } else {
        for (int j = 0; j < tile_cols; ++j)
            for (int i = 0; i < tile_rows; ++i) {
                const double v =
                    j < cols && i < rows ? c[static_cast<std::size_t>(j) * ld + i] : 0.0;
                acc[j][i / 4][i % 4] = v;
            }
    }
    for (int p = 0; p < depth; ++p) {
        Vec4 a0;
        Vec4 a1;
        std::memcpy(&a0, a + p * tile_rows, sizeof a0);
        std::memcpy(&a1, a + p * tile_rows + 4, sizeof a1);
#pragma GCC unroll 4
        for (int j = 0; j < tile_cols; ++j) {
            const double bj = b[p * tile_cols + j];
            acc[j][0] -= a0 * bj;
            acc[j][1] -= a1 * bj;
        }
    }
    for (int j = 0; j < cols; ++j) {
        double* cj = c + static_cast<std::size_t>(j) * ld;
        if (rows == tile_rows) {
            std::memcpy(cj, &acc[j][0], sizeof acc[j][0]);
            std::memcpy(cj + 4, &acc[j][1], sizeof acc[j][1]);
        } else {
            for (int i = 0; i < rows; ++i)
                cj[i] = acc[j][i / 4][i % 4];
        }
    }
}

// C (m x n) -= A (m x depth) B (depth x n), all column-major with leading dimension ld. The
// operands are packed into strips padded with zeros, so every tile runs the same loop.
[[gnu::always_inline]] inline void product_update(int m, int n, int depth, const double* a,
                                                  const double* b, double* c, int ld,
                                                  std::vector<double>& pack_a,
                                                  std::vector<double>& pack_b,
                                                  std::vector<char>& zero_strips) {
    const int col_strips = (n + tile_cols - 1) / tile_cols;
    pack_b.resize(static_cast<std::size_t>(col_strips) * tile_cols * depth);
    // A strip of exact zeros (a matrix of the operating point holds many) changes nothing.
    std::vector<char>& b_zero = zero_strips;
    b_zero.assign(col_strips, 1);
    for (int s = 0; s < col_strips; ++s) {
        double* to = pack_b.data() + static_cast<std::size_t>(s) * tile_cols * depth;
        for (int p = 0; p < depth; ++p)
            for (int j = 0; j < tile_cols; ++j) {
                const int col = s * tile_cols + j;
                const double v = col < n ? b[p + static_cast<std::size_t>(col) * ld] : 0.0;
                to[p * tile_cols + j] = v;
                if (v != 0.0) b_zero[s] = 0;
            }
    }
    pack_a.resize(static_cast<std::size_t>(row_block) * depth);
    for (int i0 = 0; i0 < m; i0 += row_block) {
        const int rows = std::min(row_block, m - i0);
        const int row_strips = (rows + tile_rows - 1) / tile_rows;
        bool a_zero[row_block / tile_rows];
        for (int s = 0; s < row_strips; ++s) {
            double* to = pack_a.data() + static_cast<std::size_t>(s) * tile_rows * depth;
            a_zero[s] = true;
            for (int p = 0; p < depth; ++p) {
                const double* from = a + i0 + s * tile_rows + static_cast<std::size_t>(p) * ld;
                for (int i = 0; i < tile_rows; ++i) {
                    const double v = s * tile_rows + i < rows ? from[i] : 0.0;
                    to[p * tile_rows + i] = v;
                    if (v != 0.0) a_zero[s] = false;
                }
            }
        }
        for (int t = 0; t < col_strips; ++t) {
            if (b_zero[t]) continue;
            const double* bt = pack_b.data() + static_cast<std::size_t>(t) * tile_cols * depth;
            const int cols = std::min(tile_cols, n - t * tile_cols);
            for (int s = 0; s < row_strips; ++s)
                if (!a_zero[s])
                    tile_update(
                        depth, pack_a.data() + static_cast<std::size_t>(s) * tile_rows * depth, bt,
                        c + i0 + s * tile_rows + static_cast<std::size_t>(t) * tile_cols * ld, ld,
                        std::min(tile_rows, rows - s * tile_rows), cols);
        }
    }
}

// y[0 .. count) -= x[0 .. count) u.
[[gnu::always_inline]] inline void subtract_multiple(double* y, const double* x, double u,
                                                     int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Vec4 x0;
        Vec4 x1;
        Vec4 y0;
        Vec4 y1;
        std::memcpy(&x0, x + i, sizeof x0);
        std::memcpy(&x1, x + i + 4, sizeof x1);
        std::memcpy(&y0, y + i, sizeof y0);
        std::memcpy(&y1, y + i + 4, sizeof y1);
        y0 -= x0 * u;
        y1 -= x1 * u;
        std::memcpy(y + i, &y0, sizeof y0);
        std::memcpy(y + i + 4, &y1, sizeof y1);
    }
    for (; i < count; ++i)
        y[i] -= x[i] * u;
}

[[gnu::always_inline]] inline void subtract_multiple(Complex* y, const Complex* x, Complex u,
                                                     int count) {
    for (int i = 0; i < count; ++i)
        y[i] -= x[i] * u;
}

[[gnu::always_inline]] inline void product_update(int m, int n, int depth, const Complex* a,
                                                  const Complex* b, Complex* c, int ld,
                                                  std::vector<double>&, std::vector<double>&,
                                                  std::vector<char>&) {
    for (int j = 0; j < n; ++j) {
        Complex* cj = c + static_cast<std::size_t>(j) * ld;
        for (int p = 0; p < depth; ++p) {
            const Complex u = b[p + static_cast<std::size_t>(j) * ld];
            if (u != Complex{}) subtract_multiple(cj, a + static_cast<std::size_t>(p) * ld, u, m);
        }
    }
}

template <class T>
[[gnu::always_inline]] inline int
dense_lu(T* a, int size, int ld, double rel, bool threshold, T* pivots, T* inverses,
         std::vector<double>& pack_a, std::vector<double>& pack_b, std::vector<char>& zero_strips) {
    auto column = [&](int j) { return a + static_cast<std::size_t>(j) * ld; };
    for (int c0 = 0; c0 < size; c0 += panel_width) {
        const int c1 = std::min(c0 + panel_width, size);
        for (int k = c0; k < c1; ++k) {
            T* lk = column(k);
            const T pivot = lk[k];
            bool bad = magnitude(pivot) == 0.0;
            if (threshold && !bad) {
                double largest = 0.0;
                for (int i = k + 1; i < size; ++i)
                    largest = std::max(largest, magnitude(lk[i]));
                bad = !(rel * largest < magnitude(pivot));
            }
            if (bad) return k;
            pivots[k] = pivot;
            const T d = reciprocal(pivot);
            inverses[k] = d;
            for (int i = k + 1; i < size; ++i)
                lk[i] *= d;
            for (int j = k + 1; j < c1; ++j) {
                T* cj = column(j);
                const T u = cj[k];
                if (u != T{}) subtract_multiple(cj + k + 1, lk + k + 1, u, size - k - 1);
            }
        }
        if (c1 == size) break;
        for (int j = c1; j < size; ++j) {
            T* cj = column(j);
            for (int k = c0; k < c1; ++k) {
                const T u = cj[k];
                if (u != T{}) subtract_multiple(cj + k + 1, column(k) + k + 1, u, c1 - k - 1);
            }
        }
        product_update(size - c1, size - c1, c1 - c0, column(c0) + c1, column(c1) + c0,
                       column(c1) + c1, ld, pack_a, pack_b, zero_strips);
    }
    return -1;
}

} // namespace

int dense_block_start(const Factors& f) {
    const int n = f.n;
    if (n < dense_block_min_steps) return n;
    // The sparse refactorisation's multiply-adds by the step whose column of L they apply; a
    // block from step s takes over those of steps s and later.
    std::vector<double> work_of(n, 0.0);
    double total = 0.0;
    for (int k = 0; k < n; ++k)
        for (int p = f.up[k]; p < f.up[k + 1]; ++p) {
            const int j = f.ui[p];
            const double work = f.lp[j + 1] - f.lp[j];
            work_of[j] += work;
            total += work;
        }
    int start = n;
    double best = total * dense_block_max_cost;
    double inside = 0.0;
    for (int s = n - 1; s >= 0; --s) {
        inside += work_of[s];
        const double size = n - s;
        if (n - s < dense_block_min_steps) continue;
        const double cost = total - inside + size * size * size / 3.0 / dense_block_speedup;
        if (cost < best) {
            best = cost;
            start = s;
        }
    }
    return start;
}

[[gnu::target_clones("arch=x86-64-v3", "default")]] int
dense_block_lu(double* a, int size, int ld, double rel, bool threshold, double* pivots,
               double* inverses, std::vector<double>& pack_a, std::vector<double>& pack_b,
               std::vector<char>& zero_strips) {
    return dense_lu(a, size, ld, rel, threshold, pivots, inverses, pack_a, pack_b, zero_strips);
}

int dense_block_lu(Complex* a, int size, int ld, double rel, bool threshold, Complex* pivots,
                   Complex* inverses, std::vector<double>& pack_a, std::vector<double>& pack_b,
                   std::vector<char>& zero_strips) {
    return dense_lu(a, size, ld, rel, threshold, pivots, inverses, pack_a, pack_b, zero_strips);
}

} // namespace sparse_detail
