/*
 * Checks a sparse linear solver by handing the same list of entries to the package and to a small
 * dense elimination, then comparing solutions, transposed solutions and determinants. Entries pass
 * through load() into the sparse matrix and through dense_of() into a dense copy, and
 * expect_solution() joins the two paths again. The usual order of calls is create, choose real or
 * complex, stamp, order and factor, solve; a further round clears, stamps again and refactors.
 * Parameterised tests cover random systems, while the rest use small hand-solvable matrices for
 * singular pivots, growth, ground handling, scaling and misuse. Row and column numbers start at 1,
 * and 0 stands for ground, which has no equation.
 */
#include "simulator/core/sparse/sparse.h"
#include "tests/simulator/core/sparse/sparse_test_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Complex = std::complex<double>;

// Starts at size 0, so the matrix grows as elements are stamped. The error code begins at -1 so
// that a create call which never writes it fails the check; EXPECT is used because ASSERT cannot
// return from a function with a result.
MatrixPtr make_matrix(bool complex = false) {
    int error = -1;
    MatrixPtr m(sparse_create(0, complex ? 1 : 0, &error));
    EXPECT_EQ(error, 0);
    return m;
}

// One stamp. Several entries may name the same position and then add up, and an entry with row or
// column 0 belongs to ground.
struct Entry {
    int row;
    int col;
    Complex value;
};

// A dense copy of the same equations, indexed by external number (1 .. n).
struct Dense {
    // The unknowns number n and the storage is row by row without a slot for index 0. With n = 3,
    // at(2, 3) is a[1 * 3 + 2] = a[5]; calling at() with a 0 would index outside its row, so
    // callers filter ground first.
    int n = 0;
    std::vector<Complex> a;
    explicit Dense(int size) : n(size), a(static_cast<size_t>(size) * size) {}
    Complex& at(int r, int c) { return a[static_cast<size_t>(r - 1) * n + (c - 1)]; }
};

// Drops ground entries and sums duplicates, which mirrors what load() leaves in the sparse matrix.
// The size n must cover the largest number used, as nothing here grows.
Dense dense_of(int n, const std::vector<Entry>& entries) {
    Dense d(n);
    for (const Entry& e : entries)
        if (e.row > 0 && e.col > 0) d.at(e.row, e.col) += e.value;
    return d;
}

// Gaussian elimination with partial pivoting; returns the determinant.
Complex dense_solve(Dense d, std::vector<Complex>& b, bool transposed = false) {
    // The matrix arrives by value because elimination destroys it, while b is overwritten with the
    // solution. b[0] is left alone, so b needs n + 1 elements. A singular matrix would divide by a
    // zero pivot, so callers pass only systems they know to be solvable.
    const int n = d.n;
    // Solving with the transpose reuses the same elimination on a flipped copy; the determinant is
    // the same either way.
    if (transposed) {
        Dense t(n);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c)
                t.at(r, c) = d.at(c, r);
        d = t;
    }
    Complex det = 1.0;
    for (int k = 1; k <= n; ++k) {
        int p = k;
        for (int r = k + 1; r <= n; ++r)
            if (std::abs(d.at(r, k)) > std::abs(d.at(p, k))) p = r;
        // Swapping two rows flips the sign of the determinant, so det is negated along with the
        // swap, and b must follow its rows.
        if (p != k) {
            for (int c = 1; c <= n; ++c)
                std::swap(d.at(k, c), d.at(p, c));
            std::swap(b[k], b[p]);
            det = -det;
        }
        // The determinant is the product of the pivots, taken once the pivot row is in its final
        // place.
        det *= d.at(k, k);
        for (int r = k + 1; r <= n; ++r) {
            Complex l = d.at(r, k) / d.at(k, k);
            for (int c = k; c <= n; ++c)
                d.at(r, c) -= l * d.at(k, c);
            b[r] -= l * b[k];
        }
    }
    // Back substitution runs upwards: when row k is handled, b[c] for c > k already holds finished
    // unknowns.
    for (int k = n; k >= 1; --k) {
        Complex s = b[k];
        for (int c = k + 1; c <= n; ++c)
            s -= d.at(k, c) * b[c];
        b[k] = s / d.at(k, k);
    }
    return det;
}

// Adds to what the matrix already holds, so duplicates accumulate and reloading needs
// sparse_clear() first. An element is two adjacent doubles, real part then imaginary part, and
// both are written even for a real matrix.
void load(SparseMatrix* m, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        double* p = sparse_element_address(m, e.row, e.col);
        // A failed ASSERT returns from load() only; the calling test carries on, although it is
        // marked as failed.
        ASSERT_NE(p, nullptr);
        p[0] += e.value.real();
        p[1] += e.value.imag();
    }
}

// Random structurally symmetric pattern with a full diagonal, like nodal equations.
std::vector<Entry> random_entries(int n, double density, bool complex, bool dominant,
                                  unsigned seed) {
    // The generator is seeded from the argument alone, so the same arguments give the same system
    // again within a build. Tests rely on this to repeat a failure from its case name.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::uniform_real_distribution<double> pick(0.0, 1.0);
    auto draw = [&] { return Complex(value(rng), complex ? value(rng) : 0.0); };
    std::vector<Entry> entries;
    for (int r = 1; r <= n; ++r)
        for (int c = r + 1; c <= n; ++c)
            if (pick(rng) < density) {
                // A hit fills both (r, c) and (c, r), but with separate draws: the pattern is
                // symmetric, the values are not. That is what makes the transposed solves a real
                // test.
                entries.push_back({r, c, draw()});
                entries.push_back({c, r, draw()});
            }
    // The dominant diagonal exceeds the expected sum of its row: with n = 30 and density 0.1 it is
    // 30 * 0.1 + 2 = 5, against about three neighbours below 1 in size. Otherwise the diagonal is
    // a random draw and pivoting has to work for its accuracy.
    for (int i = 1; i <= n; ++i)
        entries.push_back({i, i, dominant ? Complex(n * density + 2.0, 0.0) : draw()});
    // Shuffling makes the package meet the numbers in a scattered order, and makes the last entry
    // an arbitrary position, which the single-change test uses.
    std::shuffle(entries.begin(), entries.end(), rng);
    return entries;
}

// Index 0 stays zero, since the solver's vectors are indexed by external number as well.
std::vector<Complex> random_rhs(int n, bool complex, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<Complex> b(n + 1);
    for (int i = 1; i <= n; ++i)
        b[i] = Complex(value(rng), complex ? value(rng) : 0.0);
    return b;
}

// Solves in place through the package and compares with the dense answer.
void expect_solution(SparseMatrix* m, const Dense& d, const std::vector<Complex>& b, bool complex,
                     bool transposed = false) {
    // The matrix must already be factored, and d must hold the values those factors came from,
    // which need not be the ones now in m.
    const int n = d.n;
    std::vector<double> re(n + 1), im(n + 1);
    for (int i = 1; i <= n; ++i) {
        re[i] = b[i].real();
        im[i] = b[i].imag();
    }
    // The same array serves as right-hand side and solution, so these calls also check that
    // solving in place is allowed.
    if (transposed)
        sparse_solve_transposed(m, re.data(), re.data(), im.data(), im.data());
    else
        sparse_solve(m, re.data(), re.data(), im.data(), im.data());
    std::vector<Complex> want = b;
    dense_solve(d, want, transposed);
    // The tolerance grows with the largest unknown, so small components of a large solution are
    // not held to an accuracy the solve cannot give. With a largest unknown of 99 the limit is
    // 1e-9 * 100 = 1e-7.
    double scale = 0.0;
    for (int i = 1; i <= n; ++i)
        scale = std::max(scale, std::abs(want[i]));
    for (int i = 1; i <= n; ++i) {
        EXPECT_NEAR(re[i], want[i].real(), 1e-9 * (1.0 + scale)) << "unknown " << i;
        // For a real matrix the imaginary output is not compared.
        if (complex) {
            EXPECT_NEAR(im[i], want[i].imag(), 1e-9 * (1.0 + scale)) << "unknown " << i;
        }
    }
}

// The seed also names the case, and tests add small offsets to it to draw right-hand sides and
// changed values from other sequences.
struct RandomCase {
    int n;
    double density;
    bool complex;
    bool dominant;
    unsigned seed;
};

class SparseRandom : public ::testing::TestWithParam<RandomCase> {};

TEST_P(SparseRandom, solves_and_transposed_solves_match_dense_elimination) {
    const RandomCase& p = GetParam();
    auto m = make_matrix(p.complex);
    // The mode is chosen before stamping, because clearing and factoring treat the imaginary parts
    // according to it.
    if (p.complex) sparse_set_complex(m.get());
    auto entries = random_entries(p.n, p.density, p.complex, p.dominant, p.seed);
    load(m.get(), entries);
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    Dense d = dense_of(p.n, entries);
    auto b = random_rhs(p.n, p.complex, p.seed + 1);
    expect_solution(m.get(), d, b, p.complex);
    expect_solution(m.get(), d, b, p.complex, true);

    int exponent = 0;
    double re = 0.0, im = 0.0;
    sparse_determinant(m.get(), &exponent, &re, &im);
    // dense_solve() needs a right-hand side to overwrite; only its returned determinant matters
    // here.
    std::vector<Complex> unused = b;
    Complex want = dense_solve(d, unused);
    // The package splits the determinant into a mantissa and a power of ten, so that 250 would
    // come back as 2.5 and 2.
    Complex got = Complex(re, im) * std::pow(10.0, exponent);
    EXPECT_NEAR(std::abs(got - want) / std::abs(want), 0.0, 1e-9);
    // The mantissa is normalised by its larger part: the greater of |re| and |im| lies in [1, 10),
    // while the other part may be smaller.
    EXPECT_GE(std::max(std::fabs(re), std::fabs(im)), 1.0);
    EXPECT_LT(std::max(std::fabs(re), std::fabs(im)), 10.0);
}

TEST_P(SparseRandom, refactor_with_the_kept_order_follows_new_values) {
    const RandomCase& p = GetParam();
    auto m = make_matrix(p.complex);
    if (p.complex) sparse_set_complex(m.get());
    // Dominance is forced here whatever the case asks for, so that the diagonal stays strong after
    // the values change and the kept order remains usable.
    auto first = random_entries(p.n, p.density, p.complex, true, p.seed);
    load(m.get(), first);
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    // Same pattern, new values: what a Newton iteration does.
    auto second = first;
    std::mt19937 rng(p.seed + 7);
    std::uniform_real_distribution<double> jitter(0.5, 1.5);
    // Factors between 0.5 and 1.5 never turn an entry into zero, so the pattern survives. They
    // differ from entry to entry, so the new solution is not a plain multiple of the old one.
    for (Entry& e : second)
        e.value *= jitter(rng);
    // A solve between the factorisations, as in every Newton iteration.
    expect_solution(m.get(), dense_of(p.n, first), random_rhs(p.n, p.complex, p.seed + 3),
                    p.complex);
    sparse_clear(m.get());
    load(m.get(), second);
    // sparse_factor() reuses the pivot order found above, unlike sparse_order_and_factor(), which
    // may choose another.
    ASSERT_EQ(sparse_factor(m.get()), 0);
    auto b = random_rhs(p.n, p.complex, p.seed + 2);
    expect_solution(m.get(), dense_of(p.n, second), b, p.complex);
    expect_solution(m.get(), dense_of(p.n, second), b, p.complex, true);
}

// A refactorisation of the very values the factors came from keeps them; a change in one
// entry, the last one loaded, must still be seen by the next one.
TEST_P(SparseRandom, refactor_of_the_same_values_keeps_the_factors_but_sees_one_change) {
    const RandomCase& p = GetParam();
    auto m = make_matrix(p.complex);
    if (p.complex) sparse_set_complex(m.get());
    const auto first = random_entries(p.n, p.density, p.complex, true, p.seed);
    load(m.get(), first);
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    const auto b = random_rhs(p.n, p.complex, p.seed + 5);
    // Two passes, so that a factorisation skipped or shortened once must also leave the matrix fit
    // for the next refactor.
    for (int pass = 0; pass < 2; ++pass) {
        sparse_clear(m.get());
        load(m.get(), first);
        ASSERT_EQ(sparse_factor(m.get()), 0);
        expect_solution(m.get(), dense_of(p.n, first), b, p.complex);
    }
    auto changed = first;
    // A comparison of old and new values that stopped before the last stamped entry would miss
    // this change and solve with stale factors.
    changed.back().value *= 1.5;
    sparse_clear(m.get());
    load(m.get(), changed);
    ASSERT_EQ(sparse_factor(m.get()), 0);
    expect_solution(m.get(), dense_of(p.n, changed), b, p.complex);
    expect_solution(m.get(), dense_of(p.n, changed), b, p.complex, true);
}

// Kept factors solve with the values they were made from, whatever the matrix holds now; there
// are none to keep for a complex matrix, nor once a new element asks for a new order.
TEST_P(SparseRandom, kept_factors_solve_with_the_values_they_came_from) {
    const RandomCase& p = GetParam();
    auto m = make_matrix(p.complex);
    if (p.complex) sparse_set_complex(m.get());
    const auto first = random_entries(p.n, p.density, p.complex, true, p.seed);
    load(m.get(), first);
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    auto second = first;
    // Scaling the whole matrix by 1.25 would shrink the solution to 0.8 of its size, so the solve
    // below can only match the first values if the old factors were really used.
    for (Entry& e : second)
        e.value *= 1.25;
    sparse_clear(m.get());
    load(m.get(), second);
    if (p.complex) {
        EXPECT_FALSE(sparse_keep_factors(m.get()));
        return;
    }
    ASSERT_TRUE(sparse_keep_factors(m.get()));
    expect_solution(m.get(), dense_of(p.n, first), random_rhs(p.n, false, p.seed + 4), false);
    sparse_clear(m.get());
    load(m.get(), second);
    // A new unknown with a lone diagonal of 1 changes the structure but leaves the system
    // solvable, so the refusal to keep the factors is due to the structure and the following
    // factorisation must still succeed.
    sparse_element_address(m.get(), p.n + 1, p.n + 1)[0] = 1.0;
    EXPECT_FALSE(sparse_keep_factors(m.get()));
    ASSERT_EQ(sparse_factor(m.get()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SparseRandom,
    ::testing::Values(RandomCase{1, 1.0, false, true, 1}, RandomCase{5, 0.5, false, false, 2},
                      RandomCase{30, 0.1, false, false, 3}, RandomCase{30, 0.1, false, true, 4},
                      RandomCase{80, 0.05, false, false, 5}, RandomCase{200, 0.02, false, true, 6},
                      RandomCase{5, 0.5, true, false, 7}, RandomCase{40, 0.1, true, false, 8},
                      RandomCase{120, 0.03, true, true, 9}),
    [](const ::testing::TestParamInfo<RandomCase>& info) {
        // Builds names such as real_n30_dominant_seed4. Test names must be unique and may hold
        // only letters, digits and underscores here, so the density is left out and the seeds have
        // to differ between cases that otherwise look alike.
        const RandomCase& c = info.param;
        return std::string(c.complex ? "complex" : "real") + "_n" + std::to_string(c.n) +
               (c.dominant ? "_dominant" : "") + "_seed" + std::to_string(c.seed);
    });

// A resistor grid tied to ground at one corner, fed by a voltage source: nodal equations with a
// zero-diagonal branch row.
std::vector<Entry> grid_with_source(int side) {
    std::vector<Entry> entries;
    // Nodes count from 1 along the rows. For side 12, node(0, 0) is 1 and node(11, 11) is 11 * 12
    // + 11 + 1 = 144, which leaves 145 for the branch.
    auto node = [&](int x, int y) { return y * side + x + 1; };
    // With b = 0 three of the four stamps fall on ground and only g on the diagonal of a remains,
    // which is how the corner is tied down below.
    auto resistor = [&](int a, int b, double g) {
        entries.push_back({a, a, g});
        entries.push_back({b, b, g});
        entries.push_back({a, b, -g});
        entries.push_back({b, a, -g});
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) resistor(node(x, y), node(x + 1, y), 1.0 + 0.1 * x);
            if (y + 1 < side) resistor(node(x, y), node(x, y + 1), 2.0 - 0.05 * y);
        }
    resistor(node(side - 1, side - 1), 0, 0.5);
    const int branch = side * side + 1;
    // Only the two coupling ones are stamped; the branch's own diagonal has no element at all, so
    // it cannot serve as a pivot until fill-in or a column exchange supplies a value.
    entries.push_back({node(0, 0), branch, 1.0});
    entries.push_back({branch, node(0, 0), 1.0});
    return entries;
}

// The work a caller weighs: a dense 3 x 3 refactors in 2 + 2 + 1 multiply-adds, solves in its
// 3 + 3 entries of L and U and 3 pivots and multiplies in its 9 elements.
TEST(SparseStructured, work_of_a_refactorisation_a_solve_and_a_product) {
    // The first elimination step updates a 2 x 2 block and the second a single element, 4 + 1 = 5
    // in all.
    auto m = make_matrix(false);
    std::vector<Entry> entries;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            entries.push_back({r, c, r == c ? 4.0 : 1.0});
    load(m.get(), entries);
    double refactor = -1.0, solve = -1.0, product = -1.0;
    sparse_work(m.get(), &refactor, &solve, &product);
    // Before factoring there is no work to report for a refactor or a solve, but the product
    // depends on the stamped elements alone and is known at once.
    EXPECT_EQ(refactor, 0.0);
    EXPECT_EQ(solve, 0.0);
    EXPECT_EQ(product, 9.0);
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    sparse_work(m.get(), &refactor, &solve, &product);
    EXPECT_EQ(refactor, 5.0);
    EXPECT_EQ(solve, 9.0);
    EXPECT_EQ(product, 9.0);
}

TEST(SparseStructured, grid_with_voltage_source_solves_with_and_without_mna_preorder) {
    for (bool preorder : {false, true}) {
        auto m = make_matrix();
        // Entries are built afresh in both rounds, so the plain and the pre-ordered matrix start
        // from equal equations. The pre-ordering must stay invisible to the caller: external
        // numbers, solution and determinant are to agree.
        auto entries = grid_with_source(12);
        load(m.get(), entries);
        if (preorder) sparse_mna_preorder(m.get());
        ASSERT_EQ(sparse_error(m.get()), 0);
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        const int n = sparse_size(m.get());
        Dense d = dense_of(n, entries);
        auto b = random_rhs(n, false, 11);
        expect_solution(m.get(), d, b, false);
        int exponent = 0;
        double det = 0.0;
        sparse_determinant(m.get(), &exponent, &det, nullptr);
        std::vector<Complex> unused = b;
        Complex want = dense_solve(d, unused);
        // A quotient near 1 checks the sign too, which a column exchange would flip if it were not
        // counted.
        EXPECT_NEAR(det * std::pow(10.0, exponent) / want.real(), 1.0, 1e-9) << preorder;
    }
}

// Two sources in series: node 1 to ground (branch 3) and node 2 to node 1 (branch 4). Column 4
// has two twin pairs, so pre-ordering needs its second pass.
TEST(SparseStructured, mna_preorder_settles_a_column_with_several_twins) {
    // Branch 3 can pair only with node 1, so branch 4 has to take node 2 although it touches both.
    const std::vector<Entry> entries = {{1, 3, 1.0},   {3, 1, 1.0},  {1, 4, -1.0}, {4, 1, -1.0},
                                        {2, 4, 1.0},   {4, 2, 1.0},  {2, 2, 0.5},  {1, 1, 0.25},
                                        {1, 2, -0.25}, {2, 1, -0.25}};
    auto m = make_matrix();
    load(m.get(), entries);
    sparse_mna_preorder(m.get());
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    Dense d = dense_of(4, entries);
    auto b = random_rhs(4, false, 5);
    expect_solution(m.get(), d, b, false);
    int exponent = 0;
    double det = 0.0;
    sparse_determinant(m.get(), &exponent, &det, nullptr);
    std::vector<Complex> unused = b;
    // The branch equations alone fix the determinant: the two 2 x 2 coupling blocks have
    // determinant 1 each, so the whole is 1 and an absolute tolerance fits.
    EXPECT_NEAR(det * std::pow(10.0, exponent), dense_solve(d, unused).real(), 1e-12);
}

// The stamp of one grounded conductance g at node 1 and a source between node 1 and ground
// (branch unknown 2): [[g, 1], [1, 0]].
TEST(SparseStructured, mna_preorder_puts_the_source_ones_on_the_diagonal) {
    auto m = make_matrix();
    load(m.get(), {{1, 1, 0.5}, {1, 2, 1.0}, {2, 1, 1.0}});
    sparse_mna_preorder(m.get());
    // The ones are the diagonal now: gmin lands on them, not on the conductance.
    sparse_load_gmin(m.get(), 0.25);
    // Multiplying by ones gives the row sums, still indexed by external number after the exchange.
    std::vector<double> x = {0.0, 1.0, 1.0}, y(3);
    sparse_multiply(m.get(), y.data(), nullptr, x.data(), nullptr);
    EXPECT_DOUBLE_EQ(y[1], 0.5 + 1.25);
    // This row tells the two placements apart: the single one plus gmin gives 1.25. Had gmin gone
    // to the conductance, row 1 would still sum to 1.75, but this row would stay at 1.
    EXPECT_DOUBLE_EQ(y[2], 1.25);
    // Clearing also removes the gmin, while the pre-ordering is kept; the checks below are for the
    // bare stamp again.
    sparse_clear(m.get());
    load(m.get(), {{1, 1, 0.5}, {1, 2, 1.0}, {2, 1, 1.0}});
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    int exponent = 0;
    double det = 0.0;
    sparse_determinant(m.get(), &exponent, &det, nullptr);
    // 0.5 * 0 - 1 * 1 = -1, the sign of the equations as stamped, not of the exchanged columns.
    EXPECT_DOUBLE_EQ(det, -1.0);
    EXPECT_EQ(exponent, 0);
    std::vector<double> b = {0.0, 0.0, 3.0};
    sparse_solve(m.get(), b.data(), b.data(), nullptr, nullptr);
    // Row 2 reads x1 = 3, and row 1 then gives 0.5 * 3 + x2 = 0, so x2 = -1.5.
    EXPECT_DOUBLE_EQ(b[1], 3.0);
    EXPECT_DOUBLE_EQ(b[2], -1.5);
}

TEST(SparseStructured, determinant_of_permutations_carries_the_sign) {
    struct Case {
        std::vector<int> to; // row i has its one in column to[i - 1]
        double det;
    };
    // The sign is that of the permutation: {2, 3, 1} takes two exchanges and {4, 3, 2, 1} takes
    // two, so both are positive, while the others take one. Entries of 2 scale it by 2^n; the last
    // case gives 16, returned as 1.6 and 1.
    for (const Case& c : {Case{{2, 1}, -1.0}, Case{{2, 3, 1}, 1.0}, Case{{1, 3, 2, 4}, -1.0},
                          Case{{4, 3, 2, 1}, 1.0}}) {
        auto m = make_matrix();
        for (size_t i = 0; i < c.to.size(); ++i)
            *sparse_element_address(m.get(), static_cast<int>(i) + 1, c.to[i]) = 2.0;
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        int exponent = 0;
        double det = 0.0;
        sparse_determinant(m.get(), &exponent, &det, nullptr);
        EXPECT_DOUBLE_EQ(det * std::pow(10.0, exponent), c.det * std::pow(2.0, c.to.size()));
    }
}

// The true magnitudes are near 1e1206 and 1e-1194, far outside the range of a double, so the
// product has to be rescaled as it is built up.
TEST(SparseStructured, determinant_scaling_survives_huge_and_tiny_products) {
    for (double g : {1e30, 1e-30}) {
        auto m = make_matrix(true);
        sparse_set_complex(m.get());
        for (int i = 1; i <= 40; ++i) {
            double* p = sparse_element_address(m.get(), i, i);
            p[0] = g;
            p[1] = g;
        }
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
        // (g (1 + j))^40 = g^40 2^20 (j^2)^10 = g^40 2^20 (-1)^... : compare in logs.
        int exponent = 0;
        double re = 0.0, im = 0.0;
        sparse_determinant(m.get(), &exponent, &re, &im);
        double log_mag = std::log10(std::abs(Complex(re, im))) + exponent;
        EXPECT_NEAR(log_mag, 40 * std::log10(g) + 20 * std::log10(2.0), 1e-9);
        // (1 + j)^2 = 2j and (2j)^20 = 2^20, so the determinant is real and positive.
        EXPECT_NEAR(im, 0.0, 1e-9);
        double mantissa[2] = {0.0, 0.0};
        int binary = 0;
        EXPECT_EQ(sparse_complex_det_product(m.get(), mantissa, &binary), 0);
        // The second routine splits off a power of two instead of ten. Multiplying a base-2
        // logarithm by log10(2) makes both results comparable.
        double log2_mag = std::log2(std::abs(Complex(mantissa[0], mantissa[1]))) + binary;
        EXPECT_NEAR(log2_mag * std::log10(2.0), log_mag, 1e-9);
    }
}

TEST(SparseSingular, zero_column_is_reported_with_its_numbers) {
    auto m = make_matrix();
    // Column 3 has stored elements whose values are zero, so the fault shows only in the numbers
    // and not in the pattern.
    load(m.get(), {{1, 1, 2.0}, {2, 2, 3.0}, {3, 3, 0.0}, {1, 3, 0.0}, {3, 1, 1.0}, {4, 4, 1.0}});
    EXPECT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 102);
    EXPECT_EQ(sparse_error(m.get()), 102);
    int row = 0, col = 0;
    sparse_where_singular(m.get(), &row, &col);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 3);
    // Starting from 7 proves that both zeros were written by the call.
    int exponent = 7;
    double det = 7.0;
    sparse_determinant(m.get(), &exponent, &det, nullptr);
    EXPECT_EQ(det, 0.0);
    EXPECT_EQ(exponent, 0);
    // Clearing forgets the error along with its location, so the matrix can be stamped and
    // factored again.
    sparse_clear(m.get());
    EXPECT_EQ(sparse_error(m.get()), 0);
    sparse_where_singular(m.get(), &row, &col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

TEST(SparseSingular, tiny_pivot_is_accepted) {
    auto m = make_matrix();
    // Row 1 has no other element, so the tiny value must be its pivot whatever the order. Then x1
    // = 1e-200 / 1e-200 = 1 and x2 = 3 - 1 = 2: a pivot is refused for being zero, not for being
    // small.
    load(m.get(), {{1, 1, 1e-200}, {2, 2, 1.0}, {2, 1, 1.0}});
    EXPECT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    std::vector<double> b = {0.0, 1e-200, 3.0};
    sparse_solve(m.get(), b.data(), b.data(), nullptr, nullptr);
    EXPECT_DOUBLE_EQ(b[1], 1.0);
    EXPECT_DOUBLE_EQ(b[2], 2.0);
}

TEST(SparseSingular, refactor_reports_a_zero_pivot_and_a_reorder_recovers) {
    auto m = make_matrix();
    const std::vector<Entry> good = {{1, 1, 4.0}, {1, 2, 1.0}, {2, 1, 1.0}, {2, 2, 3.0}};
    load(m.get(), good);
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    // A zero diagonal where the kept order pivots first.
    const std::vector<Entry> bad = {{1, 1, 0.0}, {1, 2, 1.0}, {2, 1, 1.0}, {2, 2, 0.0}};
    sparse_clear(m.get());
    load(m.get(), bad);
    int first = 0;
    {
        // Which unknown is pivoted first is the package's choice; either is reported.
        EXPECT_EQ(sparse_factor(m.get()), 102);
        int row = 0, col = 0;
        sparse_where_singular(m.get(), &row, &col);
        EXPECT_EQ(row, col);
        first = row;
        EXPECT_TRUE(first == 1 || first == 2);
    }
    // After a failed refactor the matrix is cleared and loaded anew, then ordered, which lets the
    // pivots move off the diagonal. The equations read x2 = 2 and x1 = 5.
    sparse_clear(m.get());
    load(m.get(), bad);
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    std::vector<double> b = {0.0, 2.0, 5.0};
    sparse_solve(m.get(), b.data(), b.data(), nullptr, nullptr);
    EXPECT_DOUBLE_EQ(b[1], 5.0);
    EXPECT_DOUBLE_EQ(b[2], 2.0);
}

TEST(SparseOrder, kept_order_gives_way_when_its_pivot_becomes_too_small) {
    auto m = make_matrix();
    load(m.get(), {{1, 1, 4.0}, {1, 2, 1.0}, {2, 1, 1.0}, {2, 2, 3.0}});
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    // Pivoting on the old diagonal would multiply rounding errors by about 1e9 and leave an error
    // near 1e-7, more than expect_solution() allows.
    const std::vector<Entry> skewed = {{1, 1, 1e-9}, {1, 2, 1.0}, {2, 1, 1.0}, {2, 2, 1e-9}};
    sparse_clear(m.get());
    load(m.get(), skewed);
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    auto b = random_rhs(2, false, 3);
    expect_solution(m.get(), dense_of(2, skewed), b, false);
}

// A chain whose kept order is fine for its first half only: ordering resumes from the first
// pivot that fails.
TEST(SparseOrder, kept_order_is_reused_up_to_the_failing_pivot) {
    const int n = 12;
    // The first six diagonals stay at 4 and the last six take the tail value. With a tail of 0 the
    // matrix is still solvable because six is even: neighbours pair up through their -1 couplings.
    auto chain = [&](double tail) {
        std::vector<Entry> entries;
        for (int i = 1; i <= n; ++i) {
            entries.push_back({i, i, i > n / 2 ? tail : 4.0});
            if (i < n) {
                entries.push_back({i, i + 1, -1.0});
                entries.push_back({i + 1, i, -1.0});
            }
        }
        return entries;
    };
    auto m = make_matrix();
    load(m.get(), chain(4.0));
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    // One matrix goes through the three tails, so each ordering starts from what the previous one
    // left; the final 3.0 returns from an awkward order to easy values.
    for (double tail : {1e-12, 0.0, 3.0}) {
        auto entries = chain(tail);
        sparse_clear(m.get());
        load(m.get(), entries);
        ASSERT_EQ(sparse_order_and_factor(m.get(), 0.5, 0.0), 0) << tail;
        expect_solution(m.get(), dense_of(n, entries), random_rhs(n, false, 9), false);
    }
}

TEST(SparseOrder, real_order_serves_a_complex_refactor) {
    auto m = make_matrix(true);
    auto real = random_entries(40, 0.08, false, true, 31);
    // The matrix is created able to hold complex values but switched to real for the first
    // factorisation.
    sparse_set_real(m.get());
    load(m.get(), real);
    sparse_load_gmin(m.get(), 1e-12);
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    // The same structure with complex values, as an AC point after the operating point.
    auto complex = real;
    // Each value is turned by a factor from 1 to 1 + 0.6j, which changes its size by less than 17
    // percent, so pivots that were good for the real values stay good.
    for (size_t i = 0; i < complex.size(); ++i)
        complex[i].value *= Complex(1.0, 0.1 * static_cast<double>(i % 7));
    // The mode is switched before clearing, since clearing a real matrix leaves the imaginary
    // parts as they are.
    sparse_set_complex(m.get());
    sparse_clear(m.get());
    load(m.get(), complex);
    ASSERT_EQ(sparse_factor(m.get()), 0);
    expect_solution(m.get(), dense_of(40, complex), random_rhs(40, true, 32), true);
    expect_solution(m.get(), dense_of(40, complex), random_rhs(40, true, 33), true, true);
    // And back to real with the same order.
    sparse_set_real(m.get());
    sparse_clear(m.get());
    load(m.get(), real);
    ASSERT_EQ(sparse_factor(m.get()), 0);
    expect_solution(m.get(), dense_of(40, real), random_rhs(40, false, 34), false);
}

TEST(SparseGrowth, element_addresses_stay_put_as_the_matrix_grows) {
    auto m = make_matrix();
    // Callers may hold on to element pointers and stamp through them later, so growth must not
    // move an element. The loop adds thousands of elements to force new storage.
    double* first = sparse_element_address(m.get(), 1, 1);
    double* corner = sparse_element_address(m.get(), 1, 2);
    for (int i = 2; i <= 3000; ++i) {
        sparse_element_address(m.get(), i, i);
        sparse_element_address(m.get(), i, i - 1);
        sparse_element_address(m.get(), i - 1, i);
    }
    EXPECT_EQ(sparse_element_address(m.get(), 1, 1), first);
    EXPECT_EQ(sparse_element_address(m.get(), 1, 2), corner);
    // Looking up an element does not create it: an absent position, ground and a number beyond the
    // size give null, and the size afterwards is still 3000 despite the request for 9999.
    EXPECT_EQ(sparse_element_find(m.get(), 1, 2), corner);
    EXPECT_EQ(sparse_element_find(m.get(), 1, 3), nullptr);
    EXPECT_EQ(sparse_element_find(m.get(), 0, 1), nullptr);
    EXPECT_EQ(sparse_element_find(m.get(), 9999, 1), nullptr);
    EXPECT_EQ(sparse_size(m.get()), 3000);
}

TEST(SparseGrowth, new_elements_after_factoring_are_taken_into_the_next_factor) {
    struct Case {
        const char* name;
        std::vector<Entry> base;
        std::vector<Entry> added;
    };
    // A ring of four nodes: whichever node goes first fills in between its two neighbours, so
    // one of the two added pairs lands on a fill-in and the other does not.
    std::vector<Entry> ring;
    for (int i = 1; i <= 4; ++i) {
        // i % 4 + 1 steps to the next node and wraps from 4 back to 1.
        const int next = i % 4 + 1;
        ring.push_back({i, i, 3.0});
        ring.push_back({i, next, -1.0});
        ring.push_back({next, i, -1.0});
    }
    const std::vector<Case> cases = {
        {"new unknown and coupling",
         random_entries(20, 0.1, false, true, 21),
         {{3, 17, 0.7}, {21, 21, 2.0}, {21, 5, -1.0}, {5, 21, -1.0}}},
        {"ring diagonals", ring, {{1, 3, 0.5}, {3, 1, 0.25}, {2, 4, -0.5}, {4, 2, 0.125}}},
    };
    for (const Case& c : cases) {
        auto m = make_matrix();
        load(m.get(), c.base);
        ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0) << c.name;
        auto entries = c.base;
        entries.insert(entries.end(), c.added.begin(), c.added.end());
        sparse_clear(m.get());
        load(m.get(), entries);
        // The plain refactor is called on purpose: it has to notice that the structure changed and
        // deal with it without being asked for a new order.
        ASSERT_EQ(sparse_factor(m.get()), 0) << c.name;
        // Read after loading, because the first case grows the matrix from 20 to 21 unknowns.
        const int n = sparse_size(m.get());
        expect_solution(m.get(), dense_of(n, entries), random_rhs(n, false, 22), false);
    }
}

TEST(SparseGrowth, numbers_get_internal_indices_in_order_of_first_use) {
    auto m = make_matrix();
    *sparse_element_address(m.get(), 7, 3) = 2.0;
    *sparse_element_address(m.get(), 3, 7) = 4.0;
    // The size is the largest external number seen, not the count of the two numbers in use.
    EXPECT_EQ(sparse_size(m.get()), 7);
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    // Row 3 reads 4 * x7 = 8 and row 7 reads 2 * x3 = 6. The -1 values stand at numbers without an
    // equation and must be replaced.
    std::vector<double> b = {0.0, -1.0, -1.0, 8.0, -1.0, -1.0, -1.0, 6.0};
    sparse_solve(m.get(), b.data(), b.data(), nullptr, nullptr);
    EXPECT_DOUBLE_EQ(b[3], 3.0);
    EXPECT_DOUBLE_EQ(b[7], 2.0);
    // Numbers no element uses have no equation and solve to 0.
    for (int unused : {1, 2, 4, 5, 6})
        EXPECT_EQ(b[unused], 0.0);
}

TEST(SparseGround, row_or_column_zero_share_one_trash_element) {
    auto m = make_matrix();
    // Stamps into ground need no special case in the caller: they get a real address whose
    // contents play no part in the equations. The large value written below would spoil 4 / 2 = 2
    // if it did.
    double* trash = sparse_element_address(m.get(), 0, 5);
    EXPECT_EQ(sparse_element_address(m.get(), 5, 0), trash);
    EXPECT_EQ(sparse_element_address(m.get(), 0, 0), trash);
    *sparse_element_address(m.get(), 1, 1) = 2.0;
    *trash = 1e6;
    ASSERT_EQ(sparse_order_and_factor(m.get(), 1e-3, 0.0), 0);
    std::vector<double> b = {0.0, 4.0};
    sparse_solve(m.get(), b.data(), b.data(), nullptr, nullptr);
    EXPECT_DOUBLE_EQ(b[1], 2.0);
    EXPECT_EQ(b[0], 0.0);
    sparse_clear(m.get());
    // The held pointer is still valid here, and clearing resets this element too.
    EXPECT_EQ(*trash, 0.0);
}

TEST(SparseLoad, gmin_multiply_and_column_operations) {
    auto m = make_matrix(true);
    sparse_set_complex(m.get());
    const std::vector<Entry> entries = {
        {1, 1, {1.0, 1.0}}, {1, 2, {2.0, 0.0}}, {2, 2, {3.0, -1.0}}, {3, 1, {0.0, 4.0}}};
    load(m.get(), entries);
    sparse_load_gmin(m.get(), 0.5);
    std::vector<double> xr = {0.0, 1.0, 2.0, 3.0}, xi = {0.0, 0.5, 0.0, -1.0};
    // The outputs start at -9 so that a product which adds to them, or skips a row, is caught.
    std::vector<double> yr(4, -9.0), yi(4, -9.0);
    sparse_multiply(m.get(), yr.data(), yi.data(), xr.data(), xi.data());
    Dense d = dense_of(3, entries);
    // Only diagonals 1 and 2 get gmin; (3, 3) was never stamped, so there is nothing for it to
    // land on.
    d.at(1, 1) += 0.5;
    d.at(2, 2) += 0.5;
    // Reads the result vectors by reference, so sparse_multiply() must have run just before. The
    // cast is needed because at() has no const form; nothing is written through it.
    auto check_product = [&](const Dense& want) {
        for (int r = 1; r <= 3; ++r) {
            Complex s = 0.0;
            for (int c = 1; c <= 3; ++c)
                s += const_cast<Dense&>(want).at(r, c) * Complex(xr[c], xi[c]);
            EXPECT_DOUBLE_EQ(yr[r], s.real()) << r;
            EXPECT_DOUBLE_EQ(yi[r], s.imag()) << r;
        }
    };
    check_product(d);
    // Column 2 += column 1 (creating (3, 2)), then column 1 cleared.
    EXPECT_EQ(sparse_add_column(m.get(), 2, 1), 0);
    EXPECT_EQ(sparse_zero_column(m.get(), 1), 0);
    // The dense copy follows in the same order: column 1 is added to column 2 before it is
    // emptied, otherwise zeros would be added.
    for (int r = 1; r <= 3; ++r) {
        d.at(r, 2) += d.at(r, 1);
        d.at(r, 1) = 0.0;
    }
    sparse_multiply(m.get(), yr.data(), yi.data(), xr.data(), xi.data());
    check_product(d);
    EXPECT_NE(sparse_element_find(m.get(), 3, 2), nullptr);
}

// Code that switches a matrix from real to complex has to clear it after the switch, or old
// imaginary parts remain in the sums.
TEST(SparseLoad, clear_keeps_the_imaginary_parts_of_a_real_matrix) {
    auto m = make_matrix();
    double* p = sparse_element_address(m.get(), 1, 1);
    p[0] = 1.0;
    p[1] = 2.0;
    sparse_clear(m.get());
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[1], 2.0);
    sparse_set_complex(m.get());
    sparse_clear(m.get());
    EXPECT_EQ(p[1], 0.0);
}

TEST(SparseScaling, binary_exponent_and_power_of_two) {
    // The sign is ignored: -0.3 is -1.2 * 2^-2 and gives -2. Zero and infinity give 0.
    struct Case {
        double x;
        int e;
    };
    for (const Case& c :
         {Case{0.0, 0}, Case{1.0, 0}, Case{1.5, 0}, Case{2.0, 1}, Case{3.0, 1}, Case{0.5, -1},
          Case{-0.3, -2}, Case{1024.0, 9}, Case{1e-300, -997}, Case{INFINITY, 0}})
        EXPECT_EQ(binary_exponent(c.x), c.e) << c.x;
    // Scaling by a power of two is exact here, so the results are compared without tolerance: 3 *
    // 1024 = 3072 and 3 / 8 = 0.375.
    EXPECT_EQ(scale_by_power_of_two(10, 3.0), 3072.0);
    EXPECT_EQ(scale_by_power_of_two(-3, 3.0), 0.375);
    // 2^-1074 is the smallest positive double, so the scaling has to reach into the subnormal
    // range without falling to zero.
    EXPECT_EQ(scale_by_power_of_two(-1074, 1.0), std::ldexp(1.0, -1074));
    EXPECT_EQ(scale_by_power_of_two(7, 0.0), 0.0);
}

TEST(SparseErrors, create_codes_and_misuse_panics) {
    int error = 0;
    EXPECT_EQ(sparse_create(-1, 0, &error), nullptr);
    EXPECT_EQ(error, 101);
    // A null matrix is answered with an error code instead of a crash.
    EXPECT_EQ(sparse_error(nullptr), 8);
    MatrixPtr sized(sparse_create(5, 0, &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(sparse_size(sized.get()), 5);
    // Nothing stamped but ground: factors and solves as the empty system.
    *sparse_element_address(sized.get(), 0, 3) = 1.0;
    EXPECT_EQ(sparse_order_and_factor(sized.get(), 1e-3, 0.0), 0);
    // The unknowns 1 to 5 have no equation and become 0, so filling b with 2 shows which elements
    // the solve writes.
    std::vector<double> b(6, 2.0);
    sparse_solve(sized.get(), b.data(), b.data(), nullptr, nullptr);
    std::vector<double> expected(6, 0.0);
    expected[0] = 2.0; // ground is never touched
    EXPECT_EQ(b, expected);
    int exponent = 3;
    double det = 0.0;
    sparse_determinant(sized.get(), &exponent, &det, nullptr);
    // The determinant of an empty system is the empty product, 1.
    EXPECT_EQ(det, 1.0);
    EXPECT_EQ(exponent, 0);
    // Solving a stamped but unfactored matrix must end the process. The statement runs in a child
    // process, so the test program survives, and the pattern is matched against what the child
    // writes to standard error.
    EXPECT_DEATH(
        {
            auto m = make_matrix();
            *sparse_element_address(m.get(), 1, 1) = 1.0;
            std::vector<double> b(2);
            sparse_solve(m.get(), b.data(), b.data(), nullptr, nullptr);
        },
        "sparse: panic in file `.*' at line [0-9]+\\.");
}

} // namespace
