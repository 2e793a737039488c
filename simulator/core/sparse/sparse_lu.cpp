// Factoring with a kept order, the solves and the determinant.
#include "simulator/core/sparse/sparse_internal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace sparse_detail {

namespace {

template <class T> std::vector<T>& scratch(Factors& f);
template <> std::vector<double>& scratch<double>(Factors& f) {
    return f.x;
}
template <> std::vector<Complex>& scratch<Complex>(Factors& f) {
    return f.xz;
}
template <class T> std::vector<T>& solve_scratch(Factors& f);
template <> std::vector<double>& solve_scratch<double>(Factors& f) {
    return f.work;
}
template <> std::vector<Complex>& solve_scratch<Complex>(Factors& f) {
    return f.workz;
}

template <class T> std::vector<T>& dense_block(Factors& f);
template <> std::vector<double>& dense_block<double>(Factors& f) {
    return f.block;
}
template <> std::vector<Complex>& dense_block<Complex>(Factors& f) {
    return f.blockz;
}

template <class T> std::vector<T>& factored_values(Factors& f);
template <> std::vector<double>& factored_values<double>(Factors& f) {
    return f.factored_values;
}
template <> std::vector<Complex>& factored_values<Complex>(Factors& f) {
    return f.factored_valuesz;
}

// The values of every element in storage order, which the gather table's places index: one
// pass that streams through the element blocks, where the gather would take a cache miss per
// entry in them.
template <class T> const T* copy_values(SparseMatrix* m) {
    std::vector<T>& values = factored_values<T>(m->lu);
    values.resize(m->element_count);
    T* out = values.data();
    for (const ElementBlock& block : m->blocks)
        for (std::size_t i = 0; i < block.used; ++i)
            *out++ = value_at<T>(&block.values[i].real);
    return values.data();
}

// Scatters the matrix's column of step k (its values in storage order) into x and applies to
// it, in U's order, the steps of U's rows from `first` (where k's diagonal block starts) up to
// `below`, keeping their values in U with those of the rows before `first`, which apply nothing.
template <class T>
inline void scatter_and_apply(const Factors& f, const T* values, int k, int first, int below, T* x,
                              T* ux, const T* lx) {
    const int* lp = f.lp.data();
    const int* li = f.li.data();
    const int* ui = f.ui.data();
    const int* gi = f.gi.data();
    const unsigned* gx = f.gx.data();
    for (int g = f.gp[k]; g < f.gp[k + 1]; ++g)
        x[gi[g]] = values[gx[g]];
    for (int p = f.up[k]; p < f.up[k + 1]; ++p) {
        const int j = ui[p];
        if (j >= below) continue;
        const T xj = x[j];
        x[j] = T{};
        ux[p] = xj;
        if (xj == T{} || j < first) continue;
        for (int q = lp[j]; q < lp[j + 1]; ++q)
            x[li[q]] -= lx[q] * xj;
    }
}

// The diagonal block that holds step k, as the index of its first step in f.blocks.
inline std::size_t block_of(const Factors& f, int k) {
    return static_cast<std::size_t>(
        std::upper_bound(f.blocks.begin(), f.blocks.end(), k) - f.blocks.begin() - 1);
}

template <class T> std::vector<std::vector<T>>& worker_scratch(Factors& f);
template <> std::vector<std::vector<double>>& worker_scratch<double>(Factors& f) {
    return f.worker_x;
}
template <> std::vector<std::vector<Complex>>& worker_scratch<Complex>(Factors& f) {
    return f.worker_xz;
}

// Columns of the trailing block that one task carries through the sparse steps or back.
constexpr int block_task_columns = 16;

// The dense steps' columns take the sparse steps of their diagonal block before them as the
// sparse loop would (U's rows in their order), and land in the dense block; that is factored with
// the kept pivots, and L, U and the pivots go back to their places in the factors. The columns
// are independent until the block is factored, so a large block's go to the worker threads, each
// with scratch of its own. Returns -1 or the failing step.
template <class T> int refactor_dense_block(SparseMatrix* m, const T* values, bool threshold) {
    Factors& f = m->lu;
    const int n = f.n;
    const int s0 = f.dense_from;
    const int s1 = f.dense_to;
    const int first = f.blocks[block_of(f, s0)];
    const int size = s1 - s0;
    std::vector<T>& lx = factor_l<T>(f);
    std::vector<T>& ux = factor_u<T>(f);
    std::vector<T>& a = dense_block<T>(f);
    a.resize(static_cast<std::size_t>(size) * size);
    const int* lp = f.lp.data();
    const int* li = f.li.data();
    const int* up = f.up.data();
    const int* ui = f.ui.data();
    const bool parallel = size >= dense_parallel_min_steps;
    const int tasks = parallel ? (size + block_task_columns - 1) / block_task_columns : 1;
    const int width = parallel ? block_task_columns : size;
    const int workers = parallel ? worker_threads() : 1;
    std::vector<std::vector<T>>& own = worker_scratch<T>(f);
    own.resize(workers);
    run_tasks(tasks, workers, [&](int task, int worker) {
        std::vector<T>& x = worker == 0 ? scratch<T>(f) : own[worker];
        if (static_cast<int>(x.size()) != n) x.assign(n, T{});
        const int k0 = s0 + task * width;
        const int k1 = std::min(s1, k0 + width);
        for (int k = k0; k < k1; ++k) {
            scatter_and_apply(f, values, k, first, s0, x.data(), ux.data(), lx.data());
            T* column = a.data() + static_cast<std::size_t>(k - s0) * size;
            std::copy(x.begin() + s0, x.begin() + s1, column);
            std::fill(x.begin() + s0, x.begin() + s1, T{});
        }
    });
    const int failed =
        dense_block_lu(a.data(), size, size, m->rel_threshold, threshold,
                       factor_pivot<T>(f).data() + s0, factor_pivot_inv<T>(f).data() + s0,
                       f.dense_scratch);
    if (failed >= 0) return s0 + failed;
    run_tasks(tasks, workers, [&](int task, int) {
        const int k0 = s0 + task * width;
        const int k1 = std::min(s1, k0 + width);
        for (int k = k0; k < k1; ++k) {
            const T* column = a.data() + static_cast<std::size_t>(k - s0) * size;
            for (int p = up[k]; p < up[k + 1]; ++p)
                if (ui[p] >= s0) ux[p] = column[ui[p] - s0];
            for (int q = lp[k]; q < lp[k + 1]; ++q)
                lx[q] = column[li[q] - s0];
        }
    });
    return -1;
}

// Left-looking: each column is scattered into a dense vector, the earlier columns it needs are
// applied in step order, and the result is gathered back into L and U.
template <class T> int refactor_in(SparseMatrix* m, bool threshold) {
    Factors& f = m->lu;
    if (f.gather_stale) rebuild_gather(m);
    const int n = f.n;
    std::vector<T>& lx = factor_l<T>(f);
    std::vector<T>& ux = factor_u<T>(f);
    std::vector<T>& piv = factor_pivot<T>(f);
    std::vector<T>& inv = factor_pivot_inv<T>(f);
    lx.resize(f.li.size());
    ux.resize(f.ui.size());
    piv.resize(n);
    inv.resize(n);
    std::vector<T>& x = scratch<T>(f);
    if (static_cast<int>(x.size()) != n) x.assign(n, T{});
    solve_scratch<T>(f).resize(n);
    const int* lp = f.lp.data();
    const int* li = f.li.data();
    const double rel = m->rel_threshold;
    f.values_kept = false;
    const T* values = copy_values<T>(m);
    const int dense_from = std::min(f.dense_from, n);
    const int dense_to = std::max(dense_from, std::min(f.dense_to, n));
    std::size_t block = 0;
    for (int k = 0; k < n; ++k) {
        if (k == dense_from && dense_from < dense_to) {
            const int failed = refactor_dense_block<T>(m, values, threshold);
            if (failed >= 0) return failed;
            k = dense_to - 1;
            continue;
        }
        while (f.blocks[block + 1] <= k)
            ++block;
        scatter_and_apply(f, values, k, f.blocks[block], n, x.data(), ux.data(), lx.data());
        const T pivot = x[k];
        x[k] = T{};
        bool bad = magnitude(pivot) == 0.0;
        if (threshold && !bad) {
            double largest = 0.0;
            for (int q = lp[k]; q < lp[k + 1]; ++q)
                largest = std::max(largest, magnitude(x[li[q]]));
            bad = !(rel * largest < magnitude(pivot));
        }
        if (bad) {
            std::fill(x.begin(), x.end(), T{});
            return k;
        }
        piv[k] = pivot;
        const T d = reciprocal(pivot);
        inv[k] = d;
        for (int q = lp[k]; q < lp[k + 1]; ++q) {
            lx[q] = x[li[q]] * d;
            x[li[q]] = T{};
        }
    }
    f.complex = std::is_same_v<T, Complex>;
    f.values_kept = std::is_same_v<T, double>;
    return -1;
}

// Lengthens v by `count` entries. Its capacity goes to a power of two, as push_back's would:
// a matrix ordered afresh again and again then finds the same sizes free.
template <class V> void grow(std::vector<V>& v, std::size_t count) {
    if (v.size() + count > v.capacity()) v.reserve(std::bit_ceil(v.size() + count));
    v.resize(v.size() + count);
}

// Left-looking, column by column in the given order, with threshold partial pivoting: the
// preferred row of a column is its pivot when it passes the thresholds, else the row of largest
// magnitude (a small pivot is tolerated; only a column of zeros is singular). The pattern of a
// column of L and U is what its entries reach through the columns of L before it. U keeps its
// rows in the topological order the search gives, in which the refactorisation applies them
// again. Once U(j, k) is there and L(:, j) holds the pivot row of k, whatever column j reaches
// column k reaches too: the search through column j stops at its rows pivoted so far (symmetric
// pruning), the rest moved behind them. With every preferred row taken, the factors are those
// of the symmetric order, bit for bit. A column of a diagonal block of a block triangular order
// has its rows of earlier blocks as they are: the search does not go on through them, and they
// apply nothing.
template <class T>
int factor_in_column_order_as(SparseMatrix* m, ColumnCopy a, const std::vector<int>& columns,
                              const std::vector<int>& preferred_rows,
                              const std::vector<int>& blocks) {
    constexpr bool complex = std::is_same_v<T, Complex>;
    Factors& f = m->lu;
    const int n = m->size;
    f.valid = false;
    f.values_kept = false; // the values are copied again below
    f.n = n;
    f.blocks = blocks.empty() ? std::vector<int>{0, n} : blocks;
    const std::size_t entries = a.rows.size();
    std::vector<int>& lp = f.lp;
    std::vector<int>& up = f.up;
    std::vector<int>& li = f.li;
    std::vector<int>& ui = f.ui;
    std::vector<T>& lx = factor_l<T>(f);
    std::vector<T>& ux = factor_u<T>(f);
    lp.resize(n + 1);
    up.resize(n + 1);
    lp[0] = up[0] = 0;
    li.clear();
    ui.clear();
    lx.clear();
    ux.clear();
    std::vector<T>& piv = factor_pivot<T>(f);
    std::vector<T>& inv = factor_pivot_inv<T>(f);
    piv.resize(n);
    inv.resize(n);
    // The columns go into the gather table in step order first, so that the copy's room is
    // free before L and U grow. Its rows are internal until the end, then steps.
    std::vector<int>& gp = f.gp;
    std::vector<int>& gi = f.gi;
    std::vector<unsigned>& gx = f.gx;
    gp.resize(n + 1);
    gi.resize(entries);
    gx.resize(entries);
    gp[0] = 0;
    for (int k = 0, g = 0; k < n; ++k) {
        for (int q = a.start[columns[k]]; q < a.start[columns[k] + 1]; ++q, ++g) {
            gi[g] = a.rows[q];
            gx[g] = a.places[q];
        }
        gp[k + 1] = g;
    }
    a = ColumnCopy{}; // its room goes to the factors
    const T* values = copy_values<T>(m);

    // By internal row: its value while a column is formed; the step that last met it and its
    // own step once it is a pivot row, side by side as the search reads them.
    std::vector<T> x(n + 1, T{});
    struct Row {
        int seen;
        int step;
    };
    std::vector<Row> row_of(n + 1, Row{-1, -1});
    std::vector<int>& pivot_rows = f.row_of_step;
    pivot_rows.resize(n);
    // By internal row: the column it is the only entry of (the branch of a source to ground),
    // which alone may pivot on it (a supply's row is the largest entry of many a column). Only
    // a pivot off the preferred row asks, so it is made then.
    std::vector<int> only_entry_of;
    // One column's rows of L, steps of U and search.
    std::vector<int> lower, upper, beside;
    struct Frame {
        int step;
        int next; // entry of its L column
    };
    std::vector<Frame> stack;
    // End of the part of each L column searched; set when the step is taken.
    auto lend = std::make_unique_for_overwrite<int[]>(n);
    std::vector<char> pruned(n, 0);
    const double rel = m->rel_threshold;
    const double abs_threshold = m->abs_threshold;
    // The multiply-adds U's entries would apply, beside the blocks too, for the work count.
    long long applied = 0;
    std::size_t block = 0;
    for (int k = 0; k < n; ++k) {
        while (f.blocks[block + 1] <= k)
            ++block;
        const int first = f.blocks[block];
        const int column = columns[k];
        const int* l_rows = li.data();
        lower.clear();
        upper.clear();
        beside.clear();
        for (int g = gp[k]; g < gp[k + 1]; ++g) {
            const int r = gi[g];
            x[r] = values[gx[g]];
            Row& row = row_of[r];
            if (row.seen == k) continue;
            row.seen = k;
            if (row.step < 0) {
                lower.push_back(r);
                continue;
            }
            if (row.step < first) {
                beside.push_back(row.step);
                continue;
            }
            // Depth first through the columns of L from this step; U's rows in postorder.
            stack.push_back({row.step, lp[row.step]});
            while (!stack.empty()) {
                Frame& frame = stack.back();
                if (frame.next == lend[frame.step]) {
                    upper.push_back(frame.step);
                    stack.pop_back();
                    continue;
                }
                const int i = l_rows[frame.next++];
                Row& reached = row_of[i];
                if (reached.seen == k) continue;
                reached.seen = k;
                if (reached.step >= 0)
                    stack.push_back({reached.step, lp[reached.step]});
                else
                    lower.push_back(i);
            }
        }
        const std::size_t u0 = ui.size();
        grow(ui, beside.size() + upper.size());
        grow(ux, beside.size() + upper.size());
        int* u_steps = ui.data() + u0;
        T* u_values = ux.data() + u0;
        for (int j : beside) {
            const int r = pivot_rows[j];
            *u_steps++ = j;
            *u_values++ = x[r];
            x[r] = T{};
            applied += lp[j + 1] - lp[j];
        }
        const T* l_values = lx.data();
        for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
            const int j = *it;
            const int r = pivot_rows[j];
            const T xj = x[r];
            x[r] = T{};
            *u_steps++ = j;
            *u_values++ = xj;
            const int l0 = lp[j];
            const int l1 = lp[j + 1];
            applied += l1 - l0;
            if (xj == T{}) continue;
            for (int q = l0; q < l1; ++q)
                x[l_rows[q]] -= l_values[q] * xj;
        }
        up[k + 1] = static_cast<int>(ui.size());
        // The preferred row when it passes; else the row of largest magnitude, if it passes.
        const int preferred = preferred_rows[k];
        int chosen = -1;
        double largest_other = 0.0;
        double largest = 0.0;
        for (int i : lower) {
            largest = std::max(largest, magnitude(x[i]));
            if (i != preferred) largest_other = std::max(largest_other, magnitude(x[i]));
        }
        const bool offered = row_of[preferred].seen == k && row_of[preferred].step < 0;
        if (offered && magnitude(x[preferred]) > abs_threshold &&
            magnitude(x[preferred]) > rel * largest_other) {
            chosen = preferred;
        } else if (largest > 0.0) {
            for (int i : lower)
                if (magnitude(x[i]) == largest) {
                    chosen = i;
                    break;
                }
            if (only_entry_of.empty()) {
                only_entry_of.assign(n + 1, -1);
                for (int s = 0; s < n; ++s)
                    if (gp[s + 1] - gp[s] == 1) only_entry_of[gi[gp[s]]] = columns[s];
            }
            if (only_entry_of[chosen] >= 0 && only_entry_of[chosen] != column) chosen = -1;
        }
        if (chosen < 0) {
            // Nothing left in this column, or only a row kept for a source: the search over
            // the whole active matrix goes on from here, with the pivots so far.
            for (int i : lower)
                x[i] = T{};
            pivot_rows.resize(k);
            f.col_of_step.assign(columns.begin(), columns.begin() + k);
            return k;
        }
        const T pivot = x[chosen];
        x[chosen] = T{};
        piv[k] = pivot;
        const T d = reciprocal(pivot);
        inv[k] = d;
        pivot_rows[k] = chosen;
        row_of[chosen].step = k;
        const std::size_t l0 = li.size();
        grow(li, lower.size() - 1);
        grow(lx, lower.size() - 1);
        int* l_out = li.data() + l0;
        T* l_values_out = lx.data() + l0;
        for (int i : lower) {
            if (i == chosen) continue;
            *l_out++ = i;
            *l_values_out++ = x[i] * d;
            x[i] = T{};
        }
        lp[k + 1] = static_cast<int>(li.size());
        lend[k] = lp[k + 1];
        int* l_all = li.data();
        T* l_all_values = lx.data();
        for (int p = up[k]; p < up[k + 1]; ++p) {
            const int j = ui[p];
            if (j < first || pruned[j]) continue;
            const int begin = lp[j];
            const int end = lp[j + 1];
            if (std::find(l_all + begin, l_all + end, chosen) == l_all + end) continue;
            pruned[j] = 1;
            int kept = begin;
            for (int q = begin; q < end; ++q)
                if (row_of[l_all[q]].step >= 0) {
                    std::swap(l_all[q], l_all[kept]);
                    std::swap(l_all_values[q], l_all_values[kept]);
                    ++kept;
                }
            lend[j] = kept;
        }
    }
    std::vector<int>& step_of_row = f.step_of_row;
    step_of_row.resize(n + 1);
    for (int r = 0; r <= n; ++r)
        step_of_row[r] = row_of[r].step;
    // Rows of L and of the gather table by step from here on.
    for (int& i : li)
        i = step_of_row[i];
    for (int& i : gi)
        i = step_of_row[i];
    f.col_of_step = columns;
    f.step_of_col.assign(n + 1, -1);
    f.ext_row_of_step.resize(n);
    f.ext_col_of_step.resize(n);
    for (int k = 0; k < n; ++k) {
        f.step_of_col[columns[k]] = k;
        f.ext_row_of_step[k] = m->int_to_ext_row[pivot_rows[k]];
        f.ext_col_of_step[k] = m->int_to_ext_col[columns[k]];
    }
    // Pivots on the rows paired with their columns permute both alike.
    f.odd = pivot_rows != columns &&
            odd_permutation(f.row_of_step, 1) != odd_permutation(f.col_of_step, 1);
    if (m->interchanges_odd) f.odd = !f.odd;
    // Every row it held has been cleared: it is the refactorisation's scratch by step.
    x.pop_back();
    scratch<T>(f) = std::move(x);
    complete_factors(m, complex, applied, true);
    return -1;
}

// Block by block from the last: each block's solution, through U's entries beside the diagonal
// blocks, leaves its share in the right-hand sides of the blocks before it.
template <class T> void forward_back(Factors& f, std::vector<T>& x) {
    const std::vector<T>& lx = factor_l<T>(f);
    const std::vector<T>& ux = factor_u<T>(f);
    const std::vector<T>& inv = factor_pivot_inv<T>(f);
    for (std::size_t b = f.blocks.size() - 1; b > 0; --b) {
        const int first = f.blocks[b - 1];
        const int end = f.blocks[b];
        for (int k = first; k < end; ++k) {
            const T xk = x[k];
            if (xk == T{}) continue;
            for (int q = f.lp[k]; q < f.lp[k + 1]; ++q)
                x[f.li[q]] -= lx[q] * xk;
        }
        for (int k = end - 1; k >= first; --k) {
            const T xk = x[k] * inv[k];
            x[k] = xk;
            if (xk == T{}) continue;
            for (int p = f.up[k]; p < f.up[k + 1]; ++p)
                x[f.ui[p]] -= ux[p] * xk;
        }
    }
}

// The transpose is block lower triangular: the blocks from the first.
template <class T> void forward_back_transposed(Factors& f, std::vector<T>& x) {
    const std::vector<T>& lx = factor_l<T>(f);
    const std::vector<T>& ux = factor_u<T>(f);
    const std::vector<T>& inv = factor_pivot_inv<T>(f);
    for (std::size_t b = 0; b + 1 < f.blocks.size(); ++b) {
        const int first = f.blocks[b];
        const int end = f.blocks[b + 1];
        for (int k = first; k < end; ++k) {
            T s = x[k];
            for (int p = f.up[k]; p < f.up[k + 1]; ++p)
                s -= ux[p] * x[f.ui[p]];
            x[k] = s * inv[k];
        }
        for (int k = end - 1; k >= first; --k) {
            T s = x[k];
            for (int q = f.lp[k]; q < f.lp[k + 1]; ++q)
                s -= lx[q] * x[f.li[q]];
            x[k] = s;
        }
    }
}

// The vectors are permuted in by `in` and out by `out` (external numbers per step).
void solve_real(Factors& f, bool transposed, const double* rhs, double* solution) {
    const std::vector<int>& in = transposed ? f.ext_col_of_step : f.ext_row_of_step;
    const std::vector<int>& out = transposed ? f.ext_row_of_step : f.ext_col_of_step;
    std::vector<double>& x = f.work;
    for (int k = 0; k < f.n; ++k)
        x[k] = rhs[in[k]];
    if (transposed)
        forward_back_transposed(f, x);
    else
        forward_back(f, x);
    for (int k = 0; k < f.n; ++k)
        solution[out[k]] = x[k];
}

void solve_complex(Factors& f, bool transposed, const double* rhs, double* solution,
                   const double* irhs, double* isolution) {
    const std::vector<int>& in = transposed ? f.ext_col_of_step : f.ext_row_of_step;
    const std::vector<int>& out = transposed ? f.ext_row_of_step : f.ext_col_of_step;
    std::vector<Complex>& x = f.workz;
    for (int k = 0; k < f.n; ++k)
        x[k] = {rhs[in[k]], irhs ? irhs[in[k]] : 0.0};
    if (transposed)
        forward_back_transposed(f, x);
    else
        forward_back(f, x);
    for (int k = 0; k < f.n; ++k) {
        solution[out[k]] = x[k].real();
        if (isolution) isolution[out[k]] = x[k].imag();
    }
}

// A number no element uses has no equation: its solution is 0, not what the right-hand side
// held there.
void zero_unused(const SparseMatrix* m, bool transposed, double* solution, double* isolution) {
    const std::vector<int>& index = transposed ? m->ext_to_int_row : m->ext_to_int_col;
    const int last = std::min(m->ext_size, static_cast<int>(index.size()) - 1);
    for (int e = 1; e <= last; ++e) {
        if (index[e] >= 0) continue;
        solution[e] = 0.0;
        if (isolution) isolution[e] = 0.0;
    }
}

void solve(SparseMatrix* m, bool transposed, double* rhs, double* solution, double* irhs,
           double* isolution) {
    check_usable(m);
    check(m->factored && !m->needs_ordering);
    Factors& f = m->lu;
    if (f.complex) {
        solve_complex(f, transposed, rhs, solution, irhs, isolution);
    } else {
        solve_real(f, transposed, rhs, solution);
        if (m->complex && irhs && isolution) solve_real(f, transposed, irhs, isolution);
    }
    zero_unused(m, transposed, solution, m->complex ? isolution : nullptr);
}

// Keeps a running product in range by steps of 1e12, counting the exponent in tens.
template <class T> void scale_product(T* value, int* exponent) {
    constexpr double big = 1e12;
    constexpr double small = 1e-12;
    auto norm = [](T v) {
        if constexpr (std::is_same_v<T, Complex>)
            return std::max(std::fabs(v.real()), std::fabs(v.imag()));
        else
            return std::fabs(v);
    };
    double a = norm(*value);
    if (a == 0.0 || !std::isfinite(a)) return;
    while (a >= big) {
        *value *= small;
        *exponent += 12;
        a = norm(*value);
    }
    while (a < small) {
        *value *= big;
        *exponent -= 12;
        a = norm(*value);
    }
}

template <class T> void normalise(T* value, int* exponent) {
    auto norm = [](T v) {
        if constexpr (std::is_same_v<T, Complex>)
            return std::max(std::fabs(v.real()), std::fabs(v.imag()));
        else
            return std::fabs(v);
    };
    double a = norm(*value);
    if (a == 0.0 || !std::isfinite(a)) return;
    while (a >= 10.0) {
        *value *= 0.1;
        ++*exponent;
        a = norm(*value);
    }
    while (a < 1.0) {
        *value *= 10.0;
        --*exponent;
        a = norm(*value);
    }
}

template <class T> T determinant_of(const std::vector<T>& pivots, bool odd, int* exponent) {
    T det = T(1);
    *exponent = 0;
    for (const T& p : pivots) {
        det *= p;
        scale_product(&det, exponent);
    }
    normalise(&det, exponent);
    return odd ? -det : det;
}

} // namespace

int refactor(SparseMatrix* m, bool threshold) {
    return m->complex ? refactor_in<Complex>(m, threshold) : refactor_in<double>(m, threshold);
}

int factor_in_column_order(SparseMatrix* m, const std::vector<int>& columns,
                           const std::vector<int>& preferred_rows, const std::vector<int>& blocks) {
    return factor_in_column_order(m, column_copy(m), columns, preferred_rows, blocks);
}

int factor_in_column_order(SparseMatrix* m, ColumnCopy a, const std::vector<int>& columns,
                           const std::vector<int>& preferred_rows, const std::vector<int>& blocks) {
    return m->complex
               ? factor_in_column_order_as<Complex>(m, std::move(a), columns, preferred_rows, blocks)
               : factor_in_column_order_as<double>(m, std::move(a), columns, preferred_rows, blocks);
}

bool factored_values_unchanged(const SparseMatrix* m) {
    const Factors& f = m->lu;
    if (!f.values_kept || f.complex || f.gather_stale || m->complex ||
        f.factored_values.size() != m->element_count)
        return false;
    const double* kept = f.factored_values.data();
    for (const ElementBlock& block : m->blocks)
        for (std::size_t i = 0; i < block.used; ++i, ++kept)
            if (std::bit_cast<std::uint64_t>(block.values[i].real) !=
                std::bit_cast<std::uint64_t>(*kept))
                return false;
    return true;
}

void complete_factors(SparseMatrix* m, bool complex, long long applied, bool gathered) {
    Factors& f = m->lu;
    f.x.assign(f.n, 0.0);
    f.work.resize(f.n);
    if (complex) {
        f.xz.assign(f.n, Complex{});
        f.workz.resize(f.n);
    }
    f.complex = complex;
    f.valid = true;
    choose_dense_steps(f);
    // The sparse loop's multiply-adds outside the dense steps, and their dense LU.
    const int dense_from = std::min(f.dense_from, f.n);
    const int dense_to = std::max(dense_from, std::min(f.dense_to, f.n));
    auto length = [&](int j) { return static_cast<long long>(f.lp[j + 1] - f.lp[j]); };
    if (applied < 0) {
        applied = 0;
        for (int p = 0; p < f.up[f.n]; ++p)
            applied += length(f.ui[p]);
    }
    // Only a step after the first dense one has U entries in the dense steps.
    for (int p = f.up[dense_from]; p < f.up[f.n]; ++p)
        if (const int j = f.ui[p]; j >= dense_from && j < dense_to) applied -= length(j);
    f.refactor_work = static_cast<double>(applied);
    const double block = dense_to - dense_from;
    f.refactor_work += block * block * block / 3.0;
    if (gathered) {
        f.gather_stale = false;
        f.values_kept = false;
    } else {
        rebuild_gather(m);
    }
}

// The element blocks in storage order, each element put in its step's place: the order within
// a column is of no matter to a refactorisation, which only scatters it.
void rebuild_gather(SparseMatrix* m) {
    check_places(m);
    Factors& f = m->lu;
    const int columns = std::min(static_cast<int>(f.step_of_col.size()) - 1, m->size);
    f.gp.assign(f.n + 2, 0);
    for (int c = 1; c <= columns; ++c) {
        const int s = f.step_of_col[c];
        if (s < 0) continue;
        f.gp[s + 2] = m->column_length[c];
    }
    for (int k = 0; k < f.n; ++k)
        f.gp[k + 2] += f.gp[k + 1];
    f.gi.resize(f.gp[f.n + 1]);
    f.gx.resize(f.gp[f.n + 1]);
    // gp[s + 1] first holds where step s begins and moves to its end as it fills.
    unsigned place = 0;
    for (const ElementBlock& block : m->blocks)
        for (std::size_t i = 0; i < block.used; ++i, ++place) {
            const Element& e = block.elements[i];
            const int c = m->column_of_origin[e.col];
            const int s = c <= columns ? f.step_of_col[c] : -1;
            if (s < 0) continue;
            const int at = f.gp[s + 1]++;
            f.gi[at] = f.step_of_row[e.row];
            f.gx[at] = place;
        }
    f.gp.pop_back();
    f.gather_stale = false;
    f.values_kept = false;
}

bool in_factor_pattern(const SparseMatrix* m, int row, int col) {
    const Factors& f = m->lu;
    if (!f.valid) return false;
    if (row >= static_cast<int>(f.step_of_row.size()) ||
        col >= static_cast<int>(f.step_of_col.size()))
        return false;
    const int t = f.step_of_row[row];
    const int s = f.step_of_col[col];
    if (t < 0 || s < 0) return false;
    if (t == s) return true;
    if (t < s)
        return std::find(f.ui.begin() + f.up[s], f.ui.begin() + f.up[s + 1], t) !=
               f.ui.begin() + f.up[s + 1];
    return std::find(f.li.begin() + f.lp[s], f.li.begin() + f.lp[s + 1], t) !=
           f.li.begin() + f.lp[s + 1];
}

void record_singular_step(SparseMatrix* m, int step) {
    m->singular_row = m->lu.ext_row_of_step[step];
    m->singular_col = m->lu.ext_col_of_step[step];
    m->error = err_singular;
}

} // namespace sparse_detail

using namespace sparse_detail;

namespace {

// Matrices of fewer unknowns go straight to the Markowitz search: it is fast enough there, and
// a small circuit keeps the very pivots, and so the very bits, the search gives it.
constexpr int structural_order_size = 1000;
// A reordering that keeps the columns' order may fill this fraction (1/20) more than it did.
constexpr std::size_t repivot_fill_allowance = 20;

// Refactorisations with an order found on other values before the pattern's own order is tried
// again; the wait doubles with every try that fails.
constexpr int first_retry_interval = 16;

std::size_t factor_entries(const SparseMatrix* m) {
    return m->lu.li.size() + m->lu.ui.size();
}

// The factors of the pattern's order, each pivot on the diagonal (or, in a block triangular
// form, on the row paired with its column) where it passes the thresholds; -1, or the step where
// a column has nothing left to pivot on (the pivots of the steps before it then in m->lu). A
// pattern that splits into diagonal blocks has each block ordered and factored alone; one block
// takes the minimum-degree order of the whole pattern.
int pattern_order_factored(SparseMatrix* m) {
    ColumnCopy a = column_copy(m);
    const BlockOrder form = block_triangular_order(m, a);
    int stopped;
    if (form.blocks.empty()) {
        const std::vector<int> order = minimum_degree_order(a);
        stopped = factor_in_column_order(m, std::move(a), order, order);
    } else {
        stopped = factor_in_column_order(m, std::move(a), form.columns, form.rows, form.blocks);
    }
    m->factors_of_pattern_order = stopped < 0;
    if (stopped < 0) m->pattern_order_entries = factor_entries(m);
    return stopped;
}

void keep_order_found_on_other_values(SparseMatrix* m) {
    m->factors_of_pattern_order = false;
    m->retry_interval = first_retry_interval;
    m->refactors_before_retry = m->retry_interval;
}

// With factors of an order that passes but was found on other values and fills more than the
// pattern's own order did, that order is tried on the values at hand; it replaces the kept one
// when it runs to the end and fills less.
void try_pattern_order(SparseMatrix* m) {
    if (m->size < structural_order_size || m->factors_of_pattern_order ||
        m->pattern_order_entries == 0 || m->refactors_before_retry > 0)
        return;
    const std::size_t kept = factor_entries(m);
    if (kept <= m->pattern_order_entries + m->pattern_order_entries / repivot_fill_allowance)
        return;
    Factors kept_factors = std::move(m->lu);
    m->lu = Factors{};
    const std::size_t known = m->pattern_order_entries;
    if (pattern_order_factored(m) < 0 && factor_entries(m) < kept) return;
    // The fill to beat stays that of the values the pattern's order suited.
    m->lu = std::move(kept_factors);
    m->factors_of_pattern_order = false;
    m->pattern_order_entries = known;
    m->retry_interval = std::min(2 * m->retry_interval, 1 << 20);
    m->refactors_before_retry = m->retry_interval;
}

} // namespace

int sparse_order_and_factor(SparseMatrix* matrix, double rel_threshold, double abs_threshold) {
    check_usable(matrix);
    check(!matrix->factored);
    if (rel_threshold <= 0.0 || rel_threshold > 1.0) rel_threshold = matrix->rel_threshold;
    matrix->rel_threshold = rel_threshold;
    if (abs_threshold < 0.0) abs_threshold = matrix->abs_threshold;
    matrix->abs_threshold = abs_threshold;
    try {
        int kept_steps = 0;
        // An order that ran to the end but fills too much to be taken at once, kept in case the
        // search fills even more; and whether it is the pattern's.
        Factors candidate;
        bool candidate_of_pattern = false;
        if (!matrix->needs_ordering && matrix->lu.valid) {
            // Keep the order while its pivots stay acceptable.
            int failed = refactor(matrix, true);
            if (failed < 0) {
                try_pattern_order(matrix);
                matrix->factored = true;
                return matrix->error;
            }
            kept_steps = failed;
            if (matrix->size >= structural_order_size) {
                // The columns keep their order, and each its pivot row where that still passes:
                // only the columns that fail choose another row. Unless the order that failed
                // is the pattern's own, that is tried on these values too. The one that fills
                // less is taken while it fills no more than a twentieth above the order that
                // failed, or above what the pattern's order filled when it suited; else the
                // search goes on from the failed step, and the least filling of all is taken.
                const std::vector<int> columns = matrix->lu.col_of_step;
                const std::vector<int> rows = matrix->lu.row_of_step;
                const std::vector<int> blocks = matrix->lu.blocks;
                const std::size_t entries = factor_entries(matrix);
                const std::size_t known = matrix->pattern_order_entries;
                const bool was_pattern = matrix->factors_of_pattern_order;
                if (factor_in_column_order(matrix, columns, rows, blocks) < 0) {
                    candidate = std::move(matrix->lu);
                    matrix->lu = Factors{};
                }
                if (!was_pattern && known > 0) {
                    if (pattern_order_factored(matrix) < 0 &&
                        (!candidate.valid ||
                         factor_entries(matrix) < candidate.li.size() + candidate.ui.size())) {
                        candidate = std::move(matrix->lu);
                        candidate_of_pattern = true;
                    }
                    matrix->lu = Factors{};
                    matrix->pattern_order_entries = known;
                }
                const std::size_t filled = candidate.li.size() + candidate.ui.size();
                if (candidate.valid && (filled <= entries + entries / repivot_fill_allowance ||
                                        filled <= known + known / repivot_fill_allowance)) {
                    matrix->lu = std::move(candidate);
                    if (candidate_of_pattern)
                        matrix->factors_of_pattern_order = true;
                    else
                        keep_order_found_on_other_values(matrix);
                    matrix->needs_ordering = false;
                    matrix->factored = true;
                    return matrix->error;
                }
                matrix->lu.row_of_step = rows;
                matrix->lu.col_of_step = columns;
            }
        } else if (matrix->size >= structural_order_size) {
            // The order of the pattern, each pivot on the diagonal where it passes; where a
            // column has nothing left, the search goes on from there.
            matrix->rows_linked = true;
            kept_steps = pattern_order_factored(matrix);
            if (kept_steps < 0) {
                matrix->needs_ordering = false;
                matrix->factored = true;
                return matrix->error;
            }
            if (int result = order_and_eliminate(matrix, kept_steps)) return result;
            keep_order_found_on_other_values(matrix);
            matrix->needs_ordering = false;
            matrix->factored = true;
            return matrix->error;
        }
        matrix->rows_linked = true;
        int result = order_and_eliminate(matrix, kept_steps);
        if (result != 0) return result;
        keep_order_found_on_other_values(matrix);
        if (candidate.valid && candidate.li.size() + candidate.ui.size() < factor_entries(matrix)) {
            matrix->lu = std::move(candidate);
            matrix->factors_of_pattern_order = candidate_of_pattern;
        }
        matrix->needs_ordering = false;
        matrix->factored = true;
        return matrix->error;
    } catch (const std::bad_alloc&) {
        matrix->error = err_no_memory;
        return err_no_memory;
    }
}

int sparse_factor(SparseMatrix* matrix) {
    check_usable(matrix);
    check(!matrix->factored);
    if (matrix->needs_ordering || !matrix->lu.valid) return sparse_order_and_factor(matrix, 0, 0);
    if (factored_values_unchanged(matrix)) {
        matrix->factored = true;
        return matrix->error;
    }
    try {
        int failed = refactor(matrix, false);
        if (failed >= 0) {
            record_singular_step(matrix, failed);
            return err_singular;
        }
        if (matrix->refactors_before_retry > 0) --matrix->refactors_before_retry;
    } catch (const std::bad_alloc&) {
        matrix->error = err_no_memory;
        return err_no_memory;
    }
    matrix->factored = true;
    return matrix->error;
}

void sparse_work(SparseMatrix* matrix, double* refactor, double* solve, double* product) {
    check_matrix(matrix);
    const Factors& f = matrix->lu;
    *refactor = f.valid ? f.refactor_work : 0.0;
    *solve = f.valid ? static_cast<double>(f.li.size() + f.ui.size()) + f.n : 0.0;
    *product = static_cast<double>(matrix->element_count);
}

bool sparse_keep_factors(SparseMatrix* matrix) {
    check_usable(matrix);
    check(!matrix->factored);
    const Factors& f = matrix->lu;
    if (matrix->needs_ordering || matrix->complex || !f.valid || f.complex) return false;
    matrix->factored = true;
    return true;
}

void sparse_solve(SparseMatrix* matrix, double* rhs, double* solution, double* irhs,
                  double* isolution) {
    solve(matrix, false, rhs, solution, irhs, isolution);
}

void sparse_solve_transposed(SparseMatrix* matrix, double* rhs, double* solution, double* irhs,
                             double* isolution) {
    solve(matrix, true, rhs, solution, irhs, isolution);
}

void sparse_determinant(SparseMatrix* matrix, int* exponent, double* real, double* imag) {
    check_matrix(matrix);
    *exponent = 0;
    *real = 0.0;
    if (imag) *imag = 0.0;
    if (matrix->error == err_singular) return;
    check(matrix->factored && !matrix->needs_ordering);
    const Factors& f = matrix->lu;
    if (f.complex) {
        Complex det = determinant_of(f.pivotz, f.odd, exponent);
        *real = det.real();
        if (imag) *imag = det.imag();
    } else {
        *real = determinant_of(f.pivot, f.odd, exponent);
    }
}

int sparse_complex_det_product(SparseMatrix* matrix, double mantissa[2], int* exponent) {
    int decimal = 0;
    double re = 0.0;
    double im = 0.0;
    sparse_determinant(matrix, &decimal, &re, &im);
    const double y = decimal * std::log(10.0) / std::log(2.0);
    const int x = static_cast<int>(y);
    const double factor = std::pow(2.0, y - x);
    re *= factor;
    im *= factor;
    const int r = re != 0.0 ? binary_exponent(re) : 0;
    const int i = im != 0.0 ? binary_exponent(im) : 0;
    const int e = std::max(r, i);
    *exponent = x + e;
    mantissa[0] = scale_by_power_of_two(-e, re);
    mantissa[1] = scale_by_power_of_two(-e, im);
    return matrix->error;
}

int binary_exponent(double x) {
    // Infinities would halve forever.
    if (x == 0.0 || !std::isfinite(x)) return 0;
    double v = std::fabs(x);
    int e = 0;
    if (v >= 2.0) {
        do {
            v *= 0.5;
            ++e;
        } while (v > 2.0);
    }
    while (v < 1.0) {
        v *= 2.0;
        --e;
    }
    return e;
}

double scale_by_power_of_two(int n, double x) {
    if (x == 0.0) return 0.0;
    double factor = n < 0 ? 0.5 : 2.0;
    long long count = n < 0 ? -static_cast<long long>(n) : n;
    while (count) {
        if (count & 1) x *= factor;
        factor *= factor;
        count >>= 1;
    }
    return x;
}
