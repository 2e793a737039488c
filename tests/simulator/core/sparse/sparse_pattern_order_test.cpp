// The order found on the pattern before the numeric work: a permutation on every shape, little
// fill where the natural order fills a lot, and another row of the same column taking the pivot
// where the diagonal is numerically unacceptable.
#include "simulator/core/sparse/sparse.h"
#include "simulator/core/sparse/sparse_internal.h"
#include "tests/simulator/core/sparse/sparse_test_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct Entry {
    int row;
    int col;
    double value;
};

struct Shape {
    std::string name;
    int n;
    std::vector<Entry> entries;
};

void conductance(std::vector<Entry>& s, int a, int b, double g) {
    if (a) s.push_back({a, a, g});
    if (b) s.push_back({b, b, g});
    if (a && b) {
        s.push_back({a, b, -g});
        s.push_back({b, a, -g});
    }
}

// Node 1 joined to every other: eliminated first it fills the whole matrix.
Shape star(int n) {
    Shape s{"star", n, {}};
    for (int i = 2; i <= n; ++i)
        conductance(s.entries, 1, i, 1.0 + 0.01 * i);
    conductance(s.entries, 1, 0, 0.5);
    return s;
}

Shape grid(int side) {
    Shape s{"grid", side * side, {}};
    auto node = [&](int x, int y) { return y * side + x + 1; };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) conductance(s.entries, node(x, y), node(x + 1, y), 1.0 + 0.1 * x);
            if (y + 1 < side) conductance(s.entries, node(x, y), node(x, y + 1), 2.0 - 0.05 * y);
        }
    conductance(s.entries, node(0, 0), 0, 0.5);
    return s;
}

// Two random pieces that meet only at a supply node joined to every node (a dense row), with an
// unsymmetric transconductance now and then.
Shape irregular(int n, unsigned seed) {
    Shape s{"irregular", n, {}};
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(1, n / 2);
    for (int i = 1; i <= n; ++i)
        conductance(s.entries, i, 0, 1e-3);
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k < n; ++k) {
            const int a = pick(rng) + half * (n / 2);
            const int b = pick(rng) + half * (n / 2);
            if (a != b) conductance(s.entries, a, b, 1.0);
            if (k % 9 == 0) s.entries.push_back({a, b, 0.01});
        }
    for (int i = 2; i <= n; ++i)
        conductance(s.entries, 1, i, 0.1);
    return s;
}

MatrixPtr loaded(const Shape& s) {
    int error = -1;
    MatrixPtr m(sparse_create(0, 0, &error));
    for (const Entry& e : s.entries)
        *sparse_element_address(m.get(), e.row, e.col) += e.value;
    return m;
}

long factor_entries(const SparseMatrix* m) {
    return static_cast<long>(m->lu.li.size() + m->lu.ui.size()) + m->lu.n;
}

// Residual of the solve against the matrix itself, relative to the solution's size.
double residual(const Shape& s, SparseMatrix* m) {
    std::vector<double> b(s.n + 1), x(s.n + 1);
    for (int i = 1; i <= s.n; ++i)
        b[i] = std::sin(1.0 + i);
    x = b;
    sparse_solve(m, x.data(), x.data(), nullptr, nullptr);
    std::vector<double> ax(s.n + 1, 0.0);
    for (const Entry& e : s.entries)
        if (e.row && e.col) ax[e.row] += e.value * x[e.col];
    double worst = 0.0, size = 0.0;
    for (int i = 1; i <= s.n; ++i) {
        worst = std::max(worst, std::fabs(ax[i] - b[i]));
        size = std::max(size, std::fabs(x[i]));
    }
    return worst / (1.0 + size);
}

TEST(SparsePatternOrder, is_a_permutation_and_solves_every_shape) {
    // Small ones as well as those large enough for the first factorisation to use the order.
    for (const Shape& s : {star(40), grid(15), irregular(300, 1), irregular(64, 2), star(2),
                           star(1500), grid(40), irregular(3000, 3)}) {
        SCOPED_TRACE(s.name + " " + std::to_string(s.n));
        auto m = loaded(s);
        std::vector<int> order = sparse_detail::minimum_degree_order(m.get());
        std::sort(order.begin(), order.end());
        ASSERT_EQ(static_cast<int>(order.size()), m->size);
        for (int i = 0; i < m->size; ++i)
            EXPECT_EQ(order[i], i + 1);
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        EXPECT_LT(residual(s, m.get()), 1e-12);
    }
}

// The order of the pattern alone, every pivot of it accepted on these dominant diagonals.
TEST(SparsePatternOrder, leaves_the_hub_of_a_star_to_the_end_and_a_grid_sparse) {
    const Shape s = star(200);
    auto m = loaded(s);
    const std::vector<int> order = sparse_detail::minimum_degree_order(m.get());
    EXPECT_EQ(order.back(), 1);
    ASSERT_EQ(sparse_detail::factor_in_column_order(m.get(), order, order), -1);
    // Every leaf before the hub: no fill at all.
    EXPECT_EQ(factor_entries(m.get()), 3L * s.n - 2);

    // A 30 x 30 grid in its natural order keeps a band of 30 on either side of the diagonal
    // (about 54,000 entries); nested pieces keep far less.
    const Shape g = grid(30);
    auto mg = loaded(g);
    const std::vector<int> grid_order = sparse_detail::minimum_degree_order(mg.get());
    ASSERT_EQ(sparse_detail::factor_in_column_order(mg.get(), grid_order, grid_order), -1);
    EXPECT_LT(factor_entries(mg.get()), 25000);
}

// Packed tight, the lists of an irregular graph leave the minimum degree too little room for the
// elements it forms, and it packs its lists together as it goes: the order is the one the same
// graph gets with room to spare, and it factors the matrix.
TEST(SparsePatternOrder, packing_the_lists_of_the_elimination_keeps_the_order) {
    const Shape s = irregular(1200, 2);
    auto m = loaded(s);
    sparse_detail::sort_columns(m.get());
    const sparse_detail::ColumnCopy copy = sparse_detail::column_copy(m.get());
    const int n = m->size;
    std::vector<std::vector<int>> lists(n);
    for (int c = 1; c <= n; ++c)
        for (int q = copy.start[c]; q < copy.start[c + 1]; ++q)
            if (const int r = copy.rows[q]; r != c) {
                lists[c - 1].push_back(r - 1);
                lists[r - 1].push_back(c - 1);
            }
    std::size_t entries = 0;
    for (std::vector<int>& list : lists) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        entries += list.size();
    }
    auto order_with_room = [&](std::size_t room) {
        sparse_detail::Spares spares(n);
        sparse_detail::Adjacency graph(n, entries + room, spares);
        int used = 0;
        for (int i = 0; i < n; ++i) {
            graph.start[i] = used;
            graph.length[i] = static_cast<int>(lists[i].size());
            for (int v : lists[i])
                graph.index[used++] = v;
        }
        std::vector<int> order = sparse_detail::minimum_degree_order(std::move(graph), spares);
        for (int& i : order)
            ++i;
        return order;
    };
    const std::vector<int> order = order_with_room(0);
    EXPECT_EQ(order, order_with_room(100 * entries));
    ASSERT_EQ(sparse_detail::factor_in_column_order(m.get(), order, order), -1);
    m->factored = true;
    m->needs_ordering = false;
    EXPECT_LT(residual(s, m.get()), 1e-12);
}

// The leaves come first in the order of the pattern; a zero or tiny diagonal on one of them
// fails the thresholds there, and its column pivots on another row.
TEST(SparsePatternOrder, an_unacceptable_diagonal_pivots_on_another_row_of_its_column) {
    for (double leaf_diagonal : {0.0, 1e-9}) {
        SCOPED_TRACE(leaf_diagonal);
        Shape s = star(1200);
        for (Entry& e : s.entries)
            if (e.row == 17 && e.col == 17) e.value = 0.0;
        s.entries.push_back({17, 17, leaf_diagonal});
        auto m = loaded(s);
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        EXPECT_LT(residual(s, m.get()), 1e-9);
        // The refactorisation keeps the pivots the factorisation settled on.
        sparse_clear(m.get());
        for (const Entry& e : s.entries)
            *sparse_element_address(m.get(), e.row, e.col) += 2.0 * e.value;
        ASSERT_EQ(sparse_factor(m.get()), 0);
        for (Entry& e : s.entries)
            e.value *= 2.0;
        EXPECT_LT(residual(s, m.get()), 1e-9);
    }
}

// A row that is the only entry of a source's column is left to that column: another column
// whose diagonal fails and whose largest entry sits there stops at its step, the pivots before it
// kept for the search to go on from; the source's column itself takes the row.
TEST(SparsePatternOrder, a_row_kept_for_a_source_is_left_to_its_column) {
    // Node 1 with a tiny diagonal, node 2 held by a source whose branch is unknown 3.
    const Shape s{"held node",
                  3,
                  {{1, 1, 1e-9}, {2, 1, -1.0}, {1, 2, -1.0}, {2, 2, 1.0}, {3, 2, 1.0}, {2, 3, 1.0}}};
    struct Case {
        std::vector<int> columns, rows;
        int stopped;
    };
    for (const Case& c : {Case{{1, 2, 3}, {1, 2, 3}, 0}, Case{{3, 1, 2}, {3, 1, 2}, -1}}) {
        SCOPED_TRACE(c.columns[0]);
        auto m = loaded(s);
        ASSERT_EQ(sparse_detail::factor_in_column_order(m.get(), c.columns, c.rows), c.stopped);
        if (c.stopped >= 0) {
            EXPECT_TRUE(m->lu.row_of_step.empty());
            continue;
        }
        EXPECT_EQ(m->lu.row_of_step, (std::vector<int>{2, 1, 3}));
        m->factored = true;
        m->needs_ordering = false;
        EXPECT_LT(residual(s, m.get()), 1e-12);
    }
}

// The order in which the devices stamp their elements changes nothing of the factors: the same
// values stamped column by column forwards and backwards (the diagonal first, so that the
// unknowns keep their numbers) factor to the same bits, a supply's long column and short ones.
TEST(SparsePatternOrder, the_stamping_order_leaves_the_factors_as_they_are) {
    for (const Shape& s : {star(1200), grid(40), irregular(1600, 1)}) {
        SCOPED_TRACE(s.name);
        std::map<std::pair<int, int>, double> sum;
        for (const Entry& e : s.entries)
            if (e.row && e.col) sum[{e.col, e.row}] += e.value;
        auto stamped = [&](bool backwards) {
            int error = -1;
            MatrixPtr m(sparse_create(0, 0, &error));
            for (int i = 1; i <= s.n; ++i)
                sparse_element_address(m.get(), i, i);
            auto stamp = [&](const auto& entry) {
                *sparse_element_address(m.get(), entry.first.second, entry.first.first) +=
                    entry.second;
            };
            if (backwards)
                std::for_each(sum.rbegin(), sum.rend(), stamp);
            else
                std::for_each(sum.begin(), sum.end(), stamp);
            EXPECT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
            return m;
        };
        const auto forwards = stamped(false);
        const auto backwards = stamped(true);
        const sparse_detail::Factors& f = forwards->lu;
        const sparse_detail::Factors& b = backwards->lu;
        EXPECT_EQ(f.row_of_step, b.row_of_step);
        EXPECT_EQ(f.col_of_step, b.col_of_step);
        EXPECT_EQ(f.li, b.li);
        EXPECT_EQ(f.ui, b.ui);
        EXPECT_EQ(f.lx, b.lx);
        EXPECT_EQ(f.ux, b.ux);
        EXPECT_EQ(f.pivot, b.pivot);
    }
}

// Diagonals far smaller than their columns' other entries at random places: many columns pivot
// on another row, and the factors must still solve the matrix, first and after a refactorisation
// whose pivots fail again with other values.
TEST(SparsePatternOrder, columns_that_pivot_off_the_diagonal_still_solve) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Shape s = irregular(1600, seed);
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> pick(1, s.n);
        for (int k = 0; k < s.n / 4; ++k) {
            const int a = pick(rng), b = pick(rng);
            if (a != b) s.entries.push_back({a, b, 5.0});
        }
        for (Entry& e : s.entries)
            if (e.row == e.col && pick(rng) % 3 == 0) e.value *= 1e-7;
        auto m = loaded(s);
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        EXPECT_LT(residual(s, m.get()), 1e-9);
        for (Entry& e : s.entries)
            if (e.row != e.col && pick(rng) % 50 == 0) e.value *= 1e4;
        sparse_clear(m.get());
        for (const Entry& e : s.entries)
            *sparse_element_address(m.get(), e.row, e.col) += e.value;
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        EXPECT_LT(residual(s, m.get()), 1e-9);
    }
}

void reload(SparseMatrix* m, const Shape& s, double scale = 1.0) {
    sparse_clear(m);
    for (const Entry& e : s.entries)
        *sparse_element_address(m, e.row, e.col) += scale * e.value;
}

// Refactorisations with the kept order, on values that change from one to the next as a Newton
// iteration's do.
void refactor_times(SparseMatrix* m, const Shape& s, int count) {
    for (int k = 0; k < count; ++k) {
        reload(m, s, 1.0 + 1e-9 * k);
        ASSERT_EQ(sparse_factor(m), 0);
    }
}

// An order found on values far from the usual ones (a Newton iterate with diagonals all but
// gone, so that their columns pivot off the diagonal) fills more than the pattern's order. Once
// the usual values are back, an ordering takes the pattern's order again: where the kept order
// still passes, only after some refactorisations with it; where it fails (the couplings it
// pivots on all but gone), at once.
TEST(SparsePatternOrder, an_order_found_on_unusual_values_gives_way_to_the_patterns_again) {
    struct Case {
        const char* name;
        Shape usual;
        bool kept_order_passes;
    };
    for (const Case& c : {Case{"grid, kept order passes", grid(40), true},
                          Case{"star, kept order fails", star(1200), false}}) {
        SCOPED_TRACE(c.name);
        const Shape& usual = c.usual;
        Shape diagonals_gone = usual, couplings_gone = usual;
        std::mt19937 rng(5);
        for (Entry& e : diagonals_gone.entries)
            if (e.row == e.col && e.row > 1 && rng() % 3 == 0) e.value *= 1e-7;
        for (Entry& e : couplings_gone.entries)
            if (e.row != e.col) e.value *= 1e-7;
        const Shape& back = c.kept_order_passes ? usual : couplings_gone;
        auto m = loaded(usual);
        sparse_mna_preorder(m.get());
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        const long pattern = factor_entries(m.get());

        reload(m.get(), diagonals_gone);
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        const long unusual_fill = factor_entries(m.get());
        EXPECT_GT(unusual_fill, pattern + pattern / 20);
        EXPECT_LT(residual(diagonals_gone, m.get()), 1e-9);
        if (!c.kept_order_passes) {
            reload(m.get(), back);
            ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
            EXPECT_EQ(factor_entries(m.get()), pattern);
            EXPECT_LT(residual(back, m.get()), 1e-12);
            continue;
        }

        // Straight after, the kept order stays; so it does where the values still need it.
        reload(m.get(), back);
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        EXPECT_EQ(factor_entries(m.get()), unusual_fill);
        refactor_times(m.get(), diagonals_gone, 40);
        reload(m.get(), diagonals_gone);
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        EXPECT_EQ(factor_entries(m.get()), unusual_fill);
        EXPECT_LT(residual(diagonals_gone, m.get()), 1e-9);

        // After refactorisations enough to pay for a try, the pattern's order is back.
        refactor_times(m.get(), back, 40);
        reload(m.get(), back);
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        EXPECT_EQ(factor_entries(m.get()), pattern);
        EXPECT_LT(residual(back, m.get()), 1e-12);
    }
}

// An AC point of a large grid: the first complex factorisation also goes the way of the pattern.
TEST(SparsePatternOrder, a_complex_first_factorisation_solves_a_large_grid) {
    using Complex = std::complex<double>;
    const Shape g = grid(40);
    int error = -1;
    MatrixPtr m(sparse_create(0, 1, &error));
    sparse_set_complex(m.get());
    auto imaginary = [](const Entry& e) { return e.row == e.col ? 1e-3 * e.row : 0.0; };
    for (const Entry& e : g.entries) {
        double* p = sparse_element_address(m.get(), e.row, e.col);
        p[0] += e.value;
        p[1] += imaginary(e);
    }
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    std::vector<double> re(g.n + 1), im(g.n + 1);
    for (int i = 1; i <= g.n; ++i) {
        re[i] = std::sin(1.0 + i);
        im[i] = std::cos(2.0 * i);
    }
    const std::vector<double> b_re = re, b_im = im;
    sparse_solve(m.get(), re.data(), re.data(), im.data(), im.data());
    std::vector<Complex> ax(g.n + 1);
    for (const Entry& e : g.entries)
        ax[e.row] += Complex(e.value, imaginary(e)) * Complex(re[e.col], im[e.col]);
    double worst = 0.0;
    for (int i = 1; i <= g.n; ++i)
        worst = std::max(worst, std::abs(ax[i] - Complex(b_re[i], b_im[i])));
    EXPECT_LT(worst, 1e-10);
}

} // namespace

// A grid with a voltage source's branch on its first node: nothing the source joins fills
// across blocks.
Shape grid_fed_by_a_source(int side) {
    Shape s = grid(side);
    s.n += 1;
    s.entries.push_back({1, s.n, 1.0});
    s.entries.push_back({s.n, 1, 1.0});
    return s;
}

// A chain of `gates` nodes, each also driven (one way, as a gate drives a drain) by one of
// `inputs` sources to ground, and a piece of `clique` nodes all joined to each other hanging on
// the chain, and three nodes that sense the chain (as a drain senses its gate). Over the whole
// pattern each source's node is joined to a share of the chain; the block triangular form splits
// every source off, and the sensing nodes form a block of their own before the chain's.
Shape shared_sources(int gates, int inputs, int clique) {
    Shape s{"shared sources", gates + clique + 2 * inputs + 3, {}};
    for (int i = 0; i < 3; ++i) {
        const int a = gates + clique + 2 * inputs + 1 + i;
        conductance(s.entries, a, a == s.n ? a - 2 : a + 1, 0.3);
        conductance(s.entries, a, 0, 0.2);
        for (int k = 1 + i; k <= gates; k += 97)
            s.entries.push_back({a, k, 0.05});
    }
    for (int k = 1; k <= gates; ++k)
        conductance(s.entries, k, k - 1, 1.0 + 0.01 * (k % 7));
    for (int i = 0; i < clique; ++i) {
        const int a = gates + 1 + i;
        conductance(s.entries, a, 0, 0.1);
        conductance(s.entries, a, 1 + i * gates / clique, 0.5);
        for (int j = i + 1; j < clique; ++j)
            conductance(s.entries, a, gates + 1 + j, 0.01 * (1 + (i + j) % 5));
    }
    for (int i = 0; i < inputs; ++i) {
        const int node = gates + clique + 1 + i, branch = node + inputs;
        s.entries.push_back({node, branch, 1.0});
        s.entries.push_back({branch, node, 1.0});
        conductance(s.entries, node, 0, 1e-3);
        for (int k = 1 + i; k <= gates; k += inputs)
            s.entries.push_back({k, node, -0.2});
    }
    return s;
}

// Residual of the transposed solve, relative to the solution's size.
double transposed_residual(const Shape& s, SparseMatrix* m) {
    std::vector<double> x(s.n + 1);
    for (int i = 1; i <= s.n; ++i)
        x[i] = std::cos(0.5 * i);
    const std::vector<double> b = x;
    sparse_solve_transposed(m, x.data(), x.data(), nullptr, nullptr);
    std::vector<double> atx(s.n + 1, 0.0);
    for (const Entry& e : s.entries)
        atx[e.col] += e.value * x[e.row];
    double worst = 0.0, size = 0.0;
    for (int i = 1; i <= s.n; ++i) {
        worst = std::max(worst, std::fabs(atx[i] - b[i]));
        size = std::max(size, std::fabs(x[i]));
    }
    return worst / (1.0 + size);
}

// A pattern that splits into diagonal blocks has each ordered and factored alone (a dense block
// included, ending before the last diagonal block): no more entries than the minimum-degree order
// of the whole pattern, fewer where a source's node is joined to a share of the chain, and the
// factors solve the matrix and its transpose, first and after refactorisations.
TEST(SparsePatternOrder, each_diagonal_block_is_ordered_and_factored_alone) {
    struct Case {
        const char* name;
        Shape shape;
        bool fills_less;
    };
    for (const Case& c : {Case{"shared sources", shared_sources(3000, 8, 240), true},
                          Case{"grid with a source", grid_fed_by_a_source(40), false}}) {
        SCOPED_TRACE(c.name);
        const Shape& s = c.shape;
        auto whole = loaded(s);
        sparse_mna_preorder(whole.get());
        const std::vector<int> order = sparse_detail::minimum_degree_order(whole.get());
        ASSERT_EQ(sparse_detail::factor_in_column_order(whole.get(), order, order), -1);

        auto m = loaded(s);
        sparse_mna_preorder(m.get());
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        const sparse_detail::Factors& f = m->lu;
        EXPECT_GT(f.blocks.size(), 2u);
        if (c.fills_less) {
            EXPECT_LT(factor_entries(m.get()), factor_entries(whole.get()));
            EXPECT_LT(f.dense_from, f.dense_to);
            EXPECT_LE(f.dense_to, f.blocks[f.blocks.size() - 2]);
        } else {
            EXPECT_LE(factor_entries(m.get()), factor_entries(whole.get()));
        }
        EXPECT_LT(residual(s, m.get()), 1e-12);
        EXPECT_LT(transposed_residual(s, m.get()), 1e-12);
        Shape changed = s;
        for (int k = 0; k < 3; ++k) {
            for (std::size_t i = 0; i < changed.entries.size(); ++i)
                if (i % 3 == static_cast<std::size_t>(k)) changed.entries[i].value *= 1.5;
            reload(m.get(), changed);
            ASSERT_EQ(sparse_factor(m.get()), 0);
            EXPECT_GT(m->lu.blocks.size(), 2u);
            EXPECT_LT(residual(changed, m.get()), 1e-12);
            EXPECT_LT(transposed_residual(changed, m.get()), 1e-12);
        }
    }
}

// An AC point of the shared-source shape: the complex factors of the block triangular form.
TEST(SparsePatternOrder, a_complex_block_triangular_form_solves_the_shared_sources) {
    using Complex = std::complex<double>;
    const Shape s = shared_sources(3000, 8, 240);
    int error = -1;
    MatrixPtr m(sparse_create(0, 1, &error));
    sparse_set_complex(m.get());
    auto imaginary = [](const Entry& e) { return e.row == e.col ? 1e-3 * (e.row % 11) : 0.0; };
    for (const Entry& e : s.entries) {
        double* p = sparse_element_address(m.get(), e.row, e.col);
        p[0] += e.value;
        p[1] += imaginary(e);
    }
    sparse_mna_preorder(m.get());
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    EXPECT_GT(m->lu.blocks.size(), 2u);
    std::vector<double> re(s.n + 1), im(s.n + 1);
    for (int i = 1; i <= s.n; ++i) {
        re[i] = std::sin(1.0 + i);
        im[i] = std::cos(2.0 * i);
    }
    const std::vector<double> b_re = re, b_im = im;
    sparse_solve(m.get(), re.data(), re.data(), im.data(), im.data());
    std::vector<Complex> ax(s.n + 1);
    for (const Entry& e : s.entries)
        ax[e.row] += Complex(e.value, imaginary(e)) * Complex(re[e.col], im[e.col]);
    double worst = 0.0;
    for (int i = 1; i <= s.n; ++i)
        worst = std::max(worst, std::abs(ax[i] - Complex(b_re[i], b_im[i])));
    EXPECT_LT(worst, 1e-10);
}

// The order of each diagonal block alone gives the solution the whole pattern's order gives, on
// small patterns of every kind the form meets; a structurally singular pattern has no form.
TEST(SparsePatternOrder, an_order_per_block_solves_as_the_whole_patterns_order) {
    struct Case {
        const char* name;
        Shape shape;
        bool singular;
    };
    // Each node driven one way by the one before: every node a block of its own.
    Shape chain{"chain", 12, {}};
    for (int k = 1; k <= chain.n; ++k) {
        chain.entries.push_back({k, k, 2.0 + 0.1 * k});
        if (k > 1) chain.entries.push_back({k, k - 1, -0.7});
    }
    // Two nodes without diagonals, each the other's only partner, one of them sensing the grid.
    Shape crossed_pair = grid(6);
    const int a = crossed_pair.n + 1, b = crossed_pair.n + 2;
    crossed_pair.n += 2;
    crossed_pair.entries.push_back({a, b, 2.0});
    crossed_pair.entries.push_back({b, a, 3.0});
    crossed_pair.entries.push_back({a, 1, 0.5});
    // Two columns with their only entries in one row.
    const Shape singular{"singular", 3, {{1, 1, 1.0}, {1, 2, 2.0}, {2, 3, 1.0}, {3, 3, 4.0}}};
    for (const Case& c :
         {Case{"chain", chain, false}, Case{"shared sources", shared_sources(60, 3, 5), false},
          Case{"a pair off the diagonal", crossed_pair, false},
          Case{"singular structure", singular, true}}) {
        SCOPED_TRACE(c.name);
        const Shape& s = c.shape;
        auto m = loaded(s);
        sparse_mna_preorder(m.get());
        const sparse_detail::ColumnCopy copy = sparse_detail::column_copy(m.get());
        const sparse_detail::BlockOrder form = sparse_detail::block_triangular_order(m.get(), copy);
        if (c.singular) {
            EXPECT_TRUE(form.blocks.empty());
            continue;
        }
        ASSERT_GT(form.blocks.size(), 2u);
        auto solution = [&](SparseMatrix* matrix) {
            std::vector<double> x(s.n + 1);
            for (int i = 1; i <= s.n; ++i)
                x[i] = std::sin(1.0 + i);
            sparse_solve(matrix, x.data(), x.data(), nullptr, nullptr);
            return x;
        };
        ASSERT_EQ(
            sparse_detail::factor_in_column_order(m.get(), form.columns, form.rows, form.blocks),
            -1);
        m->factored = true;
        m->needs_ordering = false;
        const std::vector<double> per_block = solution(m.get());
        const std::vector<int> order = sparse_detail::minimum_degree_order(copy);
        ASSERT_EQ(sparse_detail::factor_in_column_order(m.get(), order, order), -1);
        const std::vector<double> whole = solution(m.get());
        double worst = 0.0, size = 0.0;
        for (int i = 1; i <= s.n; ++i) {
            worst = std::max(worst, std::fabs(per_block[i] - whole[i]));
            size = std::max(size, std::fabs(whole[i]));
        }
        EXPECT_LT(worst, 1e-12 * (1.0 + size));
        EXPECT_LT(residual(s, m.get()), 1e-12);
    }
}

// The gather table made again from the element blocks (after an element joins a factored
// pattern) holds each step's elements in storage order, where the first factorisation made it
// with the rows ascending: per step the same rows and places, and a refactorisation through it
// the same bits, real and complex, with and without diagonal blocks.
TEST(SparsePatternOrder, a_gather_table_made_again_refactors_to_the_same_bits) {
    for (const Shape& s : {star(1200), grid(40), irregular(1600, 1), shared_sources(1500, 8, 20)}) {
        for (const bool complex : {false, true}) {
            SCOPED_TRACE(s.name + (complex ? " complex" : " real"));
            int error = -1;
            MatrixPtr m(sparse_create(0, complex, &error));
            if (complex) sparse_set_complex(m.get());
            auto load = [&](double scale) {
                sparse_clear(m.get());
                for (const Entry& e : s.entries) {
                    double* p = sparse_element_address(m.get(), e.row, e.col);
                    p[0] += scale * e.value;
                    if (complex) p[1] += e.row == e.col ? 1e-3 * scale * e.row : 0.0;
                }
            };
            load(1.0);
            sparse_mna_preorder(m.get());
            ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
            const sparse_detail::Factors& f = m->lu;
            auto by_step = [&] {
                std::vector<std::vector<std::pair<int, unsigned>>> steps(f.n);
                for (int k = 0; k < f.n; ++k) {
                    for (int g = f.gp[k]; g < f.gp[k + 1]; ++g)
                        steps[k].push_back({f.gi[g], f.gx[g]});
                    std::sort(steps[k].begin(), steps[k].end());
                }
                return steps;
            };
            const auto first = by_step();
            load(1.25);
            ASSERT_EQ(sparse_factor(m.get()), 0);
            const auto lx = f.lx, ux = f.ux, pivot = f.pivot;
            const auto lz = f.lz, uz = f.uz, pivotz = f.pivotz;
            m->lu.gather_stale = true;
            load(1.25);
            ASSERT_EQ(sparse_factor(m.get()), 0);
            EXPECT_TRUE(by_step() == first);
            EXPECT_EQ(f.lx, lx);
            EXPECT_EQ(f.ux, ux);
            EXPECT_EQ(f.pivot, pivot);
            EXPECT_EQ(f.lz, lz);
            EXPECT_EQ(f.uz, uz);
            EXPECT_EQ(f.pivotz, pivotz);
        }
    }
}
