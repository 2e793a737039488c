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
#include "simulator/util/sanitizers.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

// The resolver that picks a clone runs while the program is being loaded, before the runtime
// of ThreadSanitizer is up, and its instrumented code faults there: that build has the generic
// code only.
#if defined(VELMORA_THREAD_SANITIZER)
#define VELMORA_DENSE_CLONES
#else
#define VELMORA_DENSE_CLONES [[gnu::target_clones("arch=x86-64-v3", "default")]]
#endif

namespace sparse_detail {

namespace {

constexpr int panel_width = 64;
constexpr int tile_rows = 8;   // two vectors of four
constexpr int tile_cols = 4;   // eight accumulators, with the operands and a product in registers
constexpr int row_block = 192; // rows of the left operand a strip of the right one passes at once
constexpr int group_width = 32; // columns of the trailing part one task updates
constexpr int narrow_width = 8; // panel pieces eliminated column by column

using Vec4 = double __attribute__((vector_size(32)));

// C (rows x cols, leading dimension ld) -= the tile product of a packed strip of the left
// operand (tile_rows per step) and one of the right (tile_cols per step), over depth steps. Each
// product is rounded and subtracted on its own, step after step, as the sparse loop does. With
// skip_zero_factors a step whose factor of a column is zero leaves that column alone, as the
// column-by-column elimination does (which keeps even the sign of a zero).
template <bool skip_zero_factors>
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
            if (skip_zero_factors && bj == 0.0) continue;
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

// The left operand A (m x depth, column-major, leading dimension ld) packed into strips of
// tile_rows rows padded with zeros, with a flag per strip that is all zeros (a matrix of the
// operating point holds many).
[[gnu::always_inline]] inline void pack_left(int m, int depth, const double* a, int ld,
                                             DenseScratch::Packed& left) {
    const int row_strips = (m + tile_rows - 1) / tile_rows;
    left.values.resize(static_cast<std::size_t>(row_strips) * tile_rows * depth);
    left.zero.assign(row_strips, 1);
    for (int s = 0; s < row_strips; ++s) {
        double* to = left.values.data() + static_cast<std::size_t>(s) * tile_rows * depth;
        for (int p = 0; p < depth; ++p) {
            const double* from = a + s * tile_rows + static_cast<std::size_t>(p) * ld;
            for (int i = 0; i < tile_rows; ++i) {
                const double v = s * tile_rows + i < m ? from[i] : 0.0;
                to[p * tile_rows + i] = v;
                if (v != 0.0) left.zero[s] = 0;
            }
        }
    }
}

// C (m x n) -= A B with A packed by pack_left and B (depth x n) column-major, leading dimension
// ld like C. B is packed into strips of tile_cols columns, so every tile runs the same loop; the
// rows go by blocks whose packed A stays in the cache while the strips pass over it. A strip of
// zeros in B changes nothing; one in A is passed over too, except where the zero factors are
// skipped one by one.
template <bool skip_zero_factors>
[[gnu::always_inline]] inline void product_update(int m, int n, int depth, const double* b,
                                                  double* c, int ld,
                                                  const DenseScratch::Packed& left,
                                                  DenseScratch::Packed& right) {
    const int col_strips = (n + tile_cols - 1) / tile_cols;
    right.values.resize(static_cast<std::size_t>(col_strips) * tile_cols * depth);
    right.zero.assign(col_strips, 1);
    for (int s = 0; s < col_strips; ++s) {
        double* to = right.values.data() + static_cast<std::size_t>(s) * tile_cols * depth;
        for (int p = 0; p < depth; ++p)
            for (int j = 0; j < tile_cols; ++j) {
                const int col = s * tile_cols + j;
                const double v = col < n ? b[p + static_cast<std::size_t>(col) * ld] : 0.0;
                to[p * tile_cols + j] = v;
                if (v != 0.0) right.zero[s] = 0;
            }
    }
    for (int i0 = 0; i0 < m; i0 += row_block) {
        const int rows = std::min(row_block, m - i0);
        const int first_strip = i0 / tile_rows;
        const int row_strips = (rows + tile_rows - 1) / tile_rows;
        for (int t = 0; t < col_strips; ++t) {
            if (right.zero[t]) continue;
            const double* bt =
                right.values.data() + static_cast<std::size_t>(t) * tile_cols * depth;
            const int cols = std::min(tile_cols, n - t * tile_cols);
            for (int s = 0; s < row_strips; ++s) {
                const int strip = first_strip + s;
                if (!skip_zero_factors && left.zero[strip]) continue;
                tile_update<skip_zero_factors>(
                    depth, left.values.data() + static_cast<std::size_t>(strip) * tile_rows * depth,
                    bt, c + i0 + s * tile_rows + static_cast<std::size_t>(t) * tile_cols * ld, ld,
                    std::min(tile_rows, rows - s * tile_rows), cols);
            }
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

[[gnu::always_inline]] inline void pack_left(int, int, const Complex*, int,
                                             DenseScratch::Packed&) {}

template <bool>
[[gnu::always_inline]] inline void product_update(int m, int n, int depth, const Complex* a,
                                                  const Complex* b, Complex* c, int ld) {
    for (int j = 0; j < n; ++j) {
        Complex* cj = c + static_cast<std::size_t>(j) * ld;
        for (int p = 0; p < depth; ++p) {
            const Complex u = b[p + static_cast<std::size_t>(j) * ld];
            if (u != Complex{}) subtract_multiple(cj, a + static_cast<std::size_t>(p) * ld, u, m);
        }
    }
}

// Columns j0 .. j1 - 1 (to the right of the steps c0 .. c1 - 1) take those steps: their rows by
// a unit lower solve, the rows below by the product of the steps' L and those rows. Every entry
// takes the steps in order, whatever columns go together.
template <bool skip_zero_factors, class T>
[[gnu::always_inline]] inline void update_columns(T* a, int size, int ld, int c0, int c1, int j0,
                                                  int j1, const DenseScratch::Packed& left,
                                                  DenseScratch::Packed& right) {
    auto column = [&](int j) { return a + static_cast<std::size_t>(j) * ld; };
    for (int j = j0; j < j1; ++j) {
        T* cj = column(j);
        for (int k = c0; k < c1; ++k) {
            const T u = cj[k];
            if (u != T{}) subtract_multiple(cj + k + 1, column(k) + k + 1, u, c1 - k - 1);
        }
    }
    if constexpr (std::is_same_v<T, double>)
        product_update<skip_zero_factors>(size - c1, j1 - j0, c1 - c0, column(j0) + c0,
                                          column(j0) + c1, ld, left, right);
    else
        product_update<skip_zero_factors>(size - c1, j1 - j0, c1 - c0, column(c0) + c1,
                                          column(j0) + c0, column(j0) + c1, ld);
}

// Eliminates the steps c0 .. c1 - 1 of a panel; -1, or the first step whose pivot fails. The
// real panel goes by narrow pieces, column by column within each (every column updating the
// piece's columns to its right); as pieces complete, the pieces after them take their steps by
// the product kernel, in blocks that double: the steps of [c0, e) reach the piece at e in the
// blocks of the binary digits of e - c0, each in step order, so every entry takes the steps as
// the column-by-column elimination gives them, to the same bits.
template <class T>
[[gnu::always_inline]] inline int factor_panel(T* a, int size, int ld, int c0, int c1, double rel,
                                               bool threshold, T* pivots, T* inverses,
                                               DenseScratch::Worker& own) {
    auto column = [&](int j) { return a + static_cast<std::size_t>(j) * ld; };
    const int piece = std::is_same_v<T, double> ? narrow_width : c1 - c0;
    for (int e0 = c0; e0 < c1; e0 += piece) {
        const int e = std::min(e0 + piece, c1);
        for (int k = e0; k < e; ++k) {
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
            for (int j = k + 1; j < e; ++j) {
                T* cj = column(j);
                const T u = cj[k];
                if (u != T{}) subtract_multiple(cj + k + 1, lk + k + 1, u, size - k - 1);
            }
        }
        if (e == c1) break;
        const int done = e - c0;
        const int steps = done & -done;
        pack_left(size - e, steps, column(e - steps) + e, ld, own.panel_left);
        update_columns<true>(a, size, ld, e - steps, e, e, std::min(e + steps, c1),
                             own.panel_left, own.right);
    }
    return -1;
}

} // namespace

// What a task does, built for both instruction sets like the block's LU (a lambda that runs it
// on a worker is a function of its own, which the clones of the caller would not cover): a
// group of columns takes the steps of a panel; with `next` the group, the next panel, is
// eliminated right after, and its L packed for the update of the columns beyond it.
template <class T>
[[gnu::always_inline]] inline int panel_task_as(T* a, int size, int ld, int c0, int c1, int j0,
                                                int j1, DenseScratch::Packed* next, double rel,
                                                bool threshold, T* pivots, T* inverses,
                                                const DenseScratch::Packed& left,
                                                DenseScratch::Worker& own) {
    update_columns<false>(a, size, ld, c0, c1, j0, j1, left, own.right);
    if (!next) return -1;
    const int failed = factor_panel(a, size, ld, j0, j1, rel, threshold, pivots, inverses, own);
    if (failed < 0 && j1 < size)
        pack_left(size - j1, j1 - j0, a + static_cast<std::size_t>(j0) * ld + j1, ld, *next);
    return failed;
}

VELMORA_DENSE_CLONES int
panel_task(double* a, int size, int ld, int c0, int c1, int j0, int j1, DenseScratch::Packed* next,
           double rel, bool threshold, double* pivots, double* inverses,
           const DenseScratch::Packed& left, DenseScratch::Worker& own) {
    return panel_task_as(a, size, ld, c0, c1, j0, j1, next, rel, threshold, pivots, inverses, left,
                         own);
}

int panel_task(Complex* a, int size, int ld, int c0, int c1, int j0, int j1,
               DenseScratch::Packed* next, double rel, bool threshold, Complex* pivots,
               Complex* inverses, const DenseScratch::Packed& left, DenseScratch::Worker& own) {
    return panel_task_as(a, size, ld, c0, c1, j0, j1, next, rel, threshold, pivots, inverses, left,
                         own);
}

namespace {

// Right-looking by panels. Each group of columns to the right of a panel takes the panel on its
// own, so that the groups can go to different threads without changing a bit of any column. The
// first group is the next panel, eliminated (and its L packed, into the other of two buffers) as
// soon as it has taken this one, while the other groups are still taking it.
template <class T>
[[gnu::always_inline]] inline int dense_lu(T* a, int size, int ld, double rel, bool threshold,
                                           T* pivots, T* inverses, DenseScratch& scratch) {
    auto column = [&](int j) { return a + static_cast<std::size_t>(j) * ld; };
    const bool parallel = size >= dense_parallel_min_steps;
    const int workers = parallel ? worker_threads() : 1;
    scratch.workers.resize(workers);
    int failed = factor_panel(a, size, ld, 0, std::min(panel_width, size), rel, threshold, pivots,
                              inverses, scratch.workers[0]);
    if (failed < 0 && panel_width < size)
        pack_left(size - panel_width, panel_width, column(0) + panel_width, ld, scratch.left[0]);
    for (int c0 = 0, panel = 0; failed < 0 && c0 + panel_width < size;
         c0 += panel_width, ++panel) {
        const int c1 = c0 + panel_width;
        const int c2 = std::min(c1 + panel_width, size);
        const DenseScratch::Packed& left = scratch.left[panel % 2];
        DenseScratch::Packed* next = &scratch.left[(panel + 1) % 2];
        const int rest = size - c2;
        const int width = parallel ? group_width : std::max(rest, 1);
        const int groups = 1 + (rest + width - 1) / width;
        run_tasks(groups, workers, [&](int g, int worker) {
            const int j0 = g == 0 ? c1 : c2 + (g - 1) * width;
            const int j1 = g == 0 ? c2 : std::min(size, j0 + width);
            const int result =
                panel_task(a, size, ld, c0, c1, j0, j1, g == 0 ? next : nullptr, rel, threshold,
                           pivots, inverses, left, scratch.workers[worker]);
            if (g == 0) failed = result;
        });
    }
    return failed;
}

} // namespace

void choose_dense_steps(Factors& f) {
    const int n = f.n;
    f.dense_from = f.dense_to = n;
    if (n < dense_block_min_steps) return;
    // The sparse refactorisation's multiply-adds by the step whose column of L they apply; steps
    // from s to the end of their block take over those of steps s and later in the block. The
    // entries of U beside the diagonal blocks apply nothing.
    std::vector<double> work_of(n, 0.0);
    double total = 0.0;
    for (std::size_t b = 0; b + 1 < f.blocks.size(); ++b)
        for (int k = f.blocks[b]; k < f.blocks[b + 1]; ++k)
            for (int p = f.up[k]; p < f.up[k + 1]; ++p) {
                const int j = f.ui[p];
                if (j < f.blocks[b]) continue;
                const double work = f.lp[j + 1] - f.lp[j];
                work_of[j] += work;
                total += work;
            }
    double best = total * dense_block_max_cost;
    for (std::size_t b = 0; b + 1 < f.blocks.size(); ++b) {
        const int first = f.blocks[b];
        const int end = f.blocks[b + 1];
        double inside = 0.0;
        for (int s = end - 1; s >= first; --s) {
            inside += work_of[s];
            const double size = end - s;
            if (end - s < dense_block_min_steps) continue;
            const double cost = total - inside + size * size * size / 3.0 / dense_block_speedup;
            if (cost < best) {
                best = cost;
                f.dense_from = s;
                f.dense_to = end;
            }
        }
    }
}

VELMORA_DENSE_CLONES int
dense_block_lu(double* a, int size, int ld, double rel, bool threshold, double* pivots,
               double* inverses, DenseScratch& scratch) {
    return dense_lu(a, size, ld, rel, threshold, pivots, inverses, scratch);
}

int dense_block_lu(Complex* a, int size, int ld, double rel, bool threshold, Complex* pivots,
                   Complex* inverses, DenseScratch& scratch) {
    return dense_lu(a, size, ld, rel, threshold, pivots, inverses, scratch);
}

} // namespace sparse_detail
