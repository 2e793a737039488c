// The dense trailing block of a refactorisation: the same solution as the sparse loop over the
// same pivots, and the same failing step when a pivot of the block goes bad, real and complex.
#include "simulator/core/sparse/sparse.h"
#include "simulator/core/sparse/sparse_internal.h"
#include "tests/simulator/core/sparse/sparse_test_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <vector>

namespace {

using Complex = std::complex<double>;

struct Entry {
    int row;
    int col;
    Complex value;
};

constexpr int chain = 800;  // a sparse ladder, eliminated first
constexpr int clique = 300; // every pair coupled: the fill of the last steps
constexpr int size = chain + clique;

// Diagonally dominant, so that every pivot of the pattern's order passes.
std::vector<Entry> chain_and_clique(bool complex, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto value = [&] { return Complex(u(gen), complex ? u(gen) : 0.0); };
    std::vector<Entry> e;
    for (int i = 1; i <= size; ++i)
        e.push_back({i, i, Complex(4.0 + clique, complex ? 1.0 : 0.0)});
    for (int i = 1; i < chain; ++i) {
        e.push_back({i, i + 1, value()});
        e.push_back({i + 1, i, value()});
    }
    for (int i = chain + 1; i <= size; ++i) {
        const int tap = 1 + (i - chain - 1) * chain / clique;
        e.push_back({i, tap, value()});
        e.push_back({tap, i, value()});
        for (int j = chain + 1; j <= size; ++j)
            if (j != i) e.push_back({i, j, value()});
    }
    return e;
}

void load(SparseMatrix* m, const std::vector<Entry>& entries, int skip_col = 0) {
    sparse_clear(m);
    m->lu.values_kept = false;
    for (const Entry& e : entries) {
        if (e.col == skip_col) continue;
        double* p = sparse_element_address(m, e.row, e.col);
        p[0] += e.value.real();
        if (m->complex) p[1] += e.value.imag();
    }
}

// Ordered on one set of values and left with the pattern's dense block.
MatrixPtr ordered_matrix(bool complex) {
    int error = -1;
    MatrixPtr m(sparse_create(0, complex ? 1 : 0, &error));
    if (complex) sparse_set_complex(m.get());
    load(m.get(), chain_and_clique(complex, 1));
    sparse_mna_preorder(m.get());
    EXPECT_EQ(sparse_factor(m.get()), 0);
    return m;
}

std::vector<Complex> solved(SparseMatrix* m, bool complex) {
    std::vector<double> re(size + 1), im(size + 1);
    for (int i = 1; i <= size; ++i) {
        re[i] = std::sin(0.37 * i);
        im[i] = complex ? std::cos(0.11 * i) : 0.0;
    }
    sparse_solve(m, re.data(), re.data(), im.data(), im.data());
    std::vector<Complex> x(size + 1);
    for (int i = 1; i <= size; ++i)
        x[i] = {re[i], complex ? im[i] : 0.0};
    return x;
}

bool scratch_is_zero(const SparseMatrix* m) {
    const sparse_detail::Factors& f = m->lu;
    return std::all_of(f.x.begin(), f.x.end(), [](double v) { return v == 0.0; }) &&
           std::all_of(f.xz.begin(), f.xz.end(), [](Complex v) { return v == Complex{}; });
}

class SparseDenseBlock : public ::testing::TestWithParam<bool> {};

TEST_P(SparseDenseBlock, trailing_block_solves_as_the_sparse_loop_does) {
    const bool complex = GetParam();
    MatrixPtr m = ordered_matrix(complex);
    sparse_detail::Factors& f = m->lu;
    const int dense_from = f.dense_from;
    ASSERT_LE(dense_from, size - sparse_detail::dense_block_min_steps);

    const std::vector<Entry> values = chain_and_clique(complex, 2);
    load(m.get(), values);
    ASSERT_EQ(sparse_factor(m.get()), 0);
    const std::vector<Complex> dense = solved(m.get(), complex);

    f.dense_from = size;
    load(m.get(), values);
    ASSERT_EQ(sparse_factor(m.get()), 0);
    const std::vector<Complex> sparse = solved(m.get(), complex);

    double largest = 0.0;
    double difference = 0.0;
    for (int i = 1; i <= size; ++i) {
        largest = std::max(largest, std::abs(sparse[i]));
        difference = std::max(difference, std::abs(dense[i] - sparse[i]));
    }
    EXPECT_GT(largest, 0.0);
    EXPECT_LE(difference, 1e-12 * largest);
}

TEST_P(SparseDenseBlock, bad_pivot_in_the_block_fails_at_the_sparse_loops_step) {
    const bool complex = GetParam();
    MatrixPtr m = ordered_matrix(complex);
    sparse_detail::Factors& f = m->lu;
    const int dense_from = f.dense_from;
    ASSERT_LT(dense_from, size);
    const int step = dense_from + 57;
    const std::vector<Entry> values = chain_and_clique(complex, 3);

    // The pivot left after the earlier steps, from the sparse loop alone.
    f.dense_from = size;
    load(m.get(), values);
    ASSERT_EQ(sparse_detail::refactor(m.get(), true), -1);
    const Complex pivot = complex ? f.pivotz[step] : Complex(f.pivot[step]);

    // Nearly all of it taken away at its element: nonzero, but far below the threshold.
    std::vector<Entry> small_pivot = values;
    small_pivot.push_back({f.ext_row_of_step[step], f.ext_col_of_step[step], -pivot * (1 - 1e-7)});
    // A column of zeros pivots on zero.
    const int zero_col = f.ext_col_of_step[step];

    for (int from : {size, dense_from}) {
        SCOPED_TRACE(from == size ? "sparse loop" : "dense block");
        f.dense_from = from;
        load(m.get(), small_pivot);
        EXPECT_EQ(sparse_detail::refactor(m.get(), true), step);
        EXPECT_TRUE(scratch_is_zero(m.get()));
        load(m.get(), small_pivot);
        EXPECT_EQ(sparse_detail::refactor(m.get(), false), -1);
        load(m.get(), values, zero_col);
        EXPECT_EQ(sparse_detail::refactor(m.get(), false), step);
        EXPECT_TRUE(scratch_is_zero(m.get()));
        EXPECT_FALSE(m->needs_ordering);
    }
}

INSTANTIATE_TEST_SUITE_P(RealAndComplex, SparseDenseBlock, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "complex" : "real";
                         });

} // namespace
