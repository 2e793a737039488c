// The dense trailing block of a refactorisation: the same solution as the sparse loop over the
// same pivots, the same failing step when a pivot of the block goes bad, the bits of a plain
// column-by-column elimination, and the same bits whatever number of threads works on it, at
// every block size, real and complex.
#include "simulator/core/sparse/sparse.h"
#include "simulator/core/sparse/sparse_internal.h"
#include "tests/simulator/core/sparse/sparse_test_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <tuple>
#include <type_traits>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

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
    auto zero = [](const auto& v) {
        return std::all_of(v.begin(), v.end(), [](auto x) { return x == decltype(x){}; });
    };
    return zero(f.x) && zero(f.xz) && std::all_of(f.worker_x.begin(), f.worker_x.end(), zero) &&
           std::all_of(f.worker_xz.begin(), f.worker_xz.end(), zero);
}

// Every value of the factors, as bits.
template <class T> bool same_bits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The worker threads the tests ask for, given back to the machine's count afterwards.
struct WorkerLimit {
    explicit WorkerLimit(int threads) { sparse_detail::set_worker_limit(threads); }
    ~WorkerLimit() { sparse_detail::set_worker_limit(0); }
};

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
    const std::vector<Entry> values = chain_and_clique(complex, 3);
    // In the block's first panel, and in a later one, eliminated while the panel before it is
    // still being applied to the rest of the block.
    for (int step : {dense_from + 57, dense_from + 150}) {
        SCOPED_TRACE(step - dense_from);
        // The pivot left after the earlier steps, from the sparse loop alone.
        f.dense_from = size;
        load(m.get(), values);
        ASSERT_EQ(sparse_detail::refactor(m.get(), true), -1);
        const Complex pivot = complex ? f.pivotz[step] : Complex(f.pivot[step]);

        // Nearly all of it taken away at its element: nonzero, but far below the threshold.
        std::vector<Entry> small_pivot = values;
        small_pivot.push_back(
            {f.ext_row_of_step[step], f.ext_col_of_step[step], -pivot * (1 - 1e-7)});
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
        f.dense_from = dense_from;
    }
}

TEST_P(SparseDenseBlock, factors_are_the_same_bits_whatever_the_thread_count) {
    const bool complex = GetParam();
    MatrixPtr m = ordered_matrix(complex);
    sparse_detail::Factors& f = m->lu;
    ASSERT_GE(size - f.dense_from, sparse_detail::dense_parallel_min_steps);
    const std::vector<Entry> values = chain_and_clique(complex, 4);
    auto factored = [&](int threads) {
        WorkerLimit limit(threads);
        load(m.get(), values);
        EXPECT_EQ(sparse_factor(m.get()), 0);
        return std::make_tuple(f.lx, f.ux, f.pivot, f.lz, f.uz, f.pivotz);
    };
    const auto one = factored(1);
    for (int threads : {2, 3, 4, 7}) {
        SCOPED_TRACE(threads);
        const auto many = factored(threads);
        EXPECT_TRUE(same_bits(std::get<0>(one), std::get<0>(many)));
        EXPECT_TRUE(same_bits(std::get<1>(one), std::get<1>(many)));
        EXPECT_TRUE(same_bits(std::get<2>(one), std::get<2>(many)));
        EXPECT_TRUE(same_bits(std::get<3>(one), std::get<3>(many)));
        EXPECT_TRUE(same_bits(std::get<4>(one), std::get<4>(many)));
        EXPECT_TRUE(same_bits(std::get<5>(one), std::get<5>(many)));
        EXPECT_TRUE(scratch_is_zero(m.get()));
    }
}

// The panels, their blocked updates and the groups of columns give each entry the steps one at
// a time in step order, as eliminating column by column does (a zero factor skipped, as there).
TEST_P(SparseDenseBlock, block_gives_the_bits_of_column_by_column_elimination) {
    const bool complex = GetParam();
    const int n = 333; // panels of 64 and a part one, pieces of 8 and a part one
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<Complex> a(static_cast<std::size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Exact zeros in rows, columns and single places, as a matrix of an operating point
            // has them.
            const bool zero = i % 17 == 5 || j % 23 == 9 || (i * 7 + j * 3) % 11 == 0;
            Complex v = zero ? Complex{} : Complex(u(gen), complex ? u(gen) : 0.0);
            if (i == j) v += Complex(n, 0.0);
            a[static_cast<std::size_t>(j) * n + i] = v;
        }
    std::vector<Complex> plain = a;
    for (int k = 0; k < n; ++k) {
        Complex* lk = plain.data() + static_cast<std::size_t>(k) * n;
        const Complex d = sparse_detail::reciprocal(lk[k]);
        for (int i = k + 1; i < n; ++i)
            lk[i] *= d;
        for (int j = k + 1; j < n; ++j) {
            Complex* cj = plain.data() + static_cast<std::size_t>(j) * n;
            const Complex f = cj[k];
            if (f == Complex{}) continue;
            for (int i = k + 1; i < n; ++i)
                cj[i] -= lk[i] * f;
        }
    }
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        WorkerLimit limit(threads);
        sparse_detail::DenseScratch scratch;
        std::vector<Complex> pivots(n), inverses(n);
        bool same = true;
        if (complex) {
            std::vector<Complex> block = a;
            ASSERT_EQ(sparse_detail::dense_block_lu(block.data(), n, n, 1e-3, true, pivots.data(),
                                                    inverses.data(), scratch),
                      -1);
            same = block == plain;
        } else {
            std::vector<double> block(a.size()), real_pivots(n), real_inverses(n);
            std::transform(a.begin(), a.end(), block.begin(), [](Complex v) { return v.real(); });
            ASSERT_EQ(sparse_detail::dense_block_lu(block.data(), n, n, 1e-3, true,
                                                    real_pivots.data(), real_inverses.data(),
                                                    scratch),
                      -1);
            for (std::size_t i = 0; i < block.size(); ++i)
                same = same && block[i] == plain[i].real();
        }
        EXPECT_TRUE(same);
    }
}

INSTANTIATE_TEST_SUITE_P(RealAndComplex, SparseDenseBlock, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "complex" : "real";
                         });

// A block of n steps, diagonally dominant, with exact zeros in rows and single places. Within
// `band` of the diagonal and in the last `border` rows and columns (a supply's, say) it has
// entries, and its factors have none elsewhere, so that a large block costs little.
struct DenseCase {
    int n, band, border;
    bool complex;
};

template <class T> void fill_test_block(const DenseCase& c, T* a) {
    const int n = c.n;
    std::uint64_t state = static_cast<std::uint64_t>(n) * 0x9e3779b97f4a7c15ULL + 1;
    auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) * 0x1.0p-52 - 1.0;
    };
    for (int j = 0; j < n; ++j, a += n) {
        std::fill(a, a + n, T{});
        const int first = j >= n - c.border ? 0 : std::max(0, j - c.band);
        const int last = j >= n - c.border ? n : std::min(n, j + c.band + 1);
        for (int i = first; i < n; ++i) {
            if (i == last) i = std::max(i, n - c.border);
            if (i == n) break;
            if (i != j && (i % 13 == 4 || (i * 5 + j * 3) % 7 == 0)) continue;
            if constexpr (std::is_same_v<T, Complex>)
                a[i] = Complex(next(), next());
            else
                a[i] = next();
            if (i == j) a[i] += n;
        }
    }
}

// The bits of the factored block, its pivots and their reciprocals, in one 64-bit digest (FNV-1a
// by words), and the failing step.
struct DenseResult {
    int failed;
    std::uint64_t digest;
    bool operator==(const DenseResult&) const = default;
};

// The storage of the block and its factors goes from one case to the next.
template <class T> DenseResult dense_factored_as(const DenseCase& c, std::vector<T>& storage) {
    const int n = c.n;
    storage.resize(static_cast<std::size_t>(n) * (n + 2));
    T* block = storage.data();
    fill_test_block(c, block);
    sparse_detail::DenseScratch scratch;
    const int failed = sparse_detail::dense_block_lu(block, n, n, 1e-3, true, block + n * n,
                                                     block + n * (n + 1), scratch);
    const std::size_t words = storage.size() * sizeof(T) / sizeof(std::uint64_t);
    const auto* word = reinterpret_cast<const std::uint64_t*>(block);
    std::uint64_t digest = 14695981039346656037ULL;
    for (std::size_t i = 0; i < words; ++i)
        digest = (digest ^ word[i]) * 1099511628211ULL;
    return {failed, digest};
}

struct DenseStorage {
    std::vector<double> real;
    std::vector<Complex> complex;
};

DenseResult dense_factored(const DenseCase& c, DenseStorage& storage) {
    return c.complex ? dense_factored_as(c, storage.complex) : dense_factored_as(c, storage.real);
}

// Blocks of the sizes `from` .. `to`, or of the sizes next to each boundary up to `to`; full
// ones, or with entries along the diagonal and in a border, where every panel still updates the
// columns next to it and the last ones.
struct DenseSizes {
    const char* name;
    int from, to;
    bool boundaries, full, complex;
};

std::vector<DenseCase> dense_cases(const DenseSizes& row) {
    std::vector<DenseCase> cases;
    for (int n = row.from; n <= row.to; ++n) {
        const bool next_to_boundary = n % 64 == 63 || n % 64 == 0 || n % 64 == 1;
        if (row.boundaries && !next_to_boundary) continue;
        cases.push_back({n, row.full ? n : 24, row.full ? 0 : 16, row.complex});
    }
    return cases;
}

class SparseDenseBlockSizes : public ::testing::TestWithParam<DenseSizes> {};

// Every block size from 1 to 600, across the panels (64 steps), the row blocks of the update
// (192) and the size from which the update goes to the threads (256), on 1 to 4 workers: the
// bits of one thread.
TEST_P(SparseDenseBlockSizes, every_size_on_every_worker_count_gives_the_bits_of_one_thread) {
    const std::vector<DenseCase> table = dense_cases(GetParam());
    DenseStorage storage;
    std::vector<DenseResult> one;
    {
        WorkerLimit limit(1);
        for (const DenseCase& c : table) {
            one.push_back(dense_factored(c, storage));
            ASSERT_EQ(one.back().failed, -1) << c.n;
        }
    }
    for (int threads : {2, 3, 4}) {
        WorkerLimit limit(threads);
        for (std::size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(dense_factored(table[i], storage), one[i])
                << threads << " threads, " << table[i].n << " steps";
    }
}

// Rows of about the same cost, so that they run side by side.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SparseDenseBlockSizes,
    ::testing::Values(DenseSizes{"banded_real_1_to_250", 1, 250, false, false, false},
                      DenseSizes{"banded_real_251_to_400", 251, 400, false, false, false},
                      DenseSizes{"banded_real_401_to_500", 401, 500, false, false, false},
                      DenseSizes{"banded_real_501_to_560", 501, 560, false, false, false},
                      DenseSizes{"banded_real_561_to_600", 561, 600, false, false, false},
                      DenseSizes{"banded_complex_1_to_250", 1, 250, false, false, true},
                      DenseSizes{"banded_complex_251_to_300", 251, 300, false, false, true},
                      DenseSizes{"full_real_at_boundaries_to_321", 1, 321, true, true, false},
                      DenseSizes{"full_complex_at_boundaries_to_321", 1, 321, true, true, true}),
    [](const ::testing::TestParamInfo<DenseSizes>& info) { return info.param.name; });

} // namespace

#if defined(__linux__)
// A process pinned to one core works on it alone, whatever the machine has.
TEST(SparseWorkers, a_process_pinned_to_one_core_starts_no_other_thread) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int pinned = sparse_detail::worker_threads();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(pinned, 1);
}
#endif
