// Times the sparse matrix package on nodal equations of resistor grids (square and cubic), of an
// RC ladder, of two irregular MNA patterns with voltage-source branch rows, and of matrices that
// factor_trace wrote from tarnsim runs (--matrix=FILE, as often as wanted): the first
// order-and-factor (with the MNA pre-ordering the Newton loop does first), the refactorisation
// with the kept order and the solve. With KLU present the same equations go through klu_analyze
// + klu_factor, klu_refactor and klu_solve, and a table of ratios (ours / KLU) is printed at the
// end, with the entries of the factors of both.
#include "simulator/core/sparse/sparse.h"
#include "simulator/core/sparse/sparse_internal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#ifdef VELMORA_BENCH_KLU
#include <klu.h>
#endif

namespace {

struct Stamp {
    int row;
    int col;
    double value;
};

struct Problem {
    std::string name;
    int n = 0;
    std::vector<Stamp> stamps; // duplicates add, as device loads do
};

void conductance(std::vector<Stamp>& s, int a, int b, double g) {
    if (a) s.push_back({a, a, g});
    if (b) s.push_back({b, b, g});
    if (a && b) {
        s.push_back({a, b, -g});
        s.push_back({b, a, -g});
    }
}

// side x side nodes, neighbours joined by resistors, every boundary node tied to ground.
Problem grid(int side) {
    Problem p;
    p.name = "grid" + std::to_string(side);
    p.n = side * side;
    std::mt19937 rng(side);
    std::uniform_real_distribution<double> g(0.5, 2.0);
    auto node = [&](int x, int y) { return y * side + x + 1; };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) conductance(p.stamps, node(x, y), node(x + 1, y), g(rng));
            if (y + 1 < side) conductance(p.stamps, node(x, y), node(x, y + 1), g(rng));
            if (x == 0 || y == 0 || x == side - 1 || y == side - 1)
                conductance(p.stamps, node(x, y), 0, 0.1 * g(rng));
        }
    return p;
}

// Two coupled RC ladders (a companion conductance per capacitor), a narrow band.
Problem ladder(int length) {
    Problem p;
    p.name = "ladder" + std::to_string(length);
    p.n = 2 * length;
    std::mt19937 rng(length);
    std::uniform_real_distribution<double> g(0.5, 2.0);
    for (int i = 1; i <= length; ++i) {
        const int a = 2 * i - 1;
        const int b = 2 * i;
        conductance(p.stamps, a, 0, 1e-3 * g(rng));
        conductance(p.stamps, b, 0, 1e-3 * g(rng));
        conductance(p.stamps, a, b, 0.1 * g(rng));
        if (i < length) {
            conductance(p.stamps, a, a + 2, g(rng));
            conductance(p.stamps, b, b + 2, g(rng));
        }
    }
    return p;
}

// side^3 nodes, the six neighbours joined by resistors, every boundary node tied to ground.
Problem grid3d(int side) {
    Problem p;
    p.name = "grid3d" + std::to_string(side);
    p.n = side * side * side;
    std::mt19937 rng(side);
    std::uniform_real_distribution<double> g(0.5, 2.0);
    auto node = [&](int x, int y, int z) { return (z * side + y) * side + x + 1; };
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int a = node(x, y, z);
                if (x + 1 < side) conductance(p.stamps, a, node(x + 1, y, z), g(rng));
                if (y + 1 < side) conductance(p.stamps, a, node(x, y + 1, z), g(rng));
                if (z + 1 < side) conductance(p.stamps, a, node(x, y, z + 1), g(rng));
                const bool boundary =
                    x == 0 || y == 0 || z == 0 || x == side - 1 || y == side - 1 || z == side - 1;
                if (boundary) conductance(p.stamps, a, 0, 0.1 * g(rng));
            }
    return p;
}

// A voltage source between a and b: its branch row and column hold exactly +1 and -1, with no
// diagonal, as a source stamps them.
void voltage_source(Problem& p, int a, int b) {
    const int branch = ++p.n;
    for (auto [node, one] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
        if (!node) continue;
        p.stamps.push_back({node, branch, one});
        p.stamps.push_back({branch, node, one});
    }
}

// An irregular circuit-like pattern: `nodes` nodes in a chain, each also joined to a few nodes a
// little further on and now and then (one in 50) to one anywhere; a transconductance (an
// unsymmetric pair of entries) controlled from any node at every 16th node, a voltage source to
// ground at every 40th and one between two nodes at every 97th, with their branch rows numbered
// after the nodes.
Problem mna_random(int nodes) {
    Problem p;
    p.name = "mna" + std::to_string(nodes);
    p.n = nodes;
    std::mt19937 rng(nodes);
    std::uniform_real_distribution<double> g(0.5, 2.0);
    std::uniform_int_distribution<int> near(2, 24);
    std::uniform_int_distribution<int> anywhere(1, nodes);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int i = 1; i <= nodes; ++i) {
        if (i < nodes) conductance(p.stamps, i, i + 1, g(rng));
        for (int k = 0; k < 2; ++k)
            if (int j = i + near(rng); j <= nodes) conductance(p.stamps, i, j, g(rng));
        if (chance(rng) < 0.02) conductance(p.stamps, i, anywhere(rng), g(rng));
        if (i % 25 == 0) conductance(p.stamps, i, 0, 1e-3 * g(rng));
        if (i % 16 == 0) {
            const int c = anywhere(rng);
            const double gm = 1e-2 * g(rng);
            p.stamps.push_back({i, c, gm});
            if (i > 1) p.stamps.push_back({i - 1, c, -gm});
        }
    }
    for (int i = 40; i <= nodes; i += 40)
        voltage_source(p, i, 0);
    for (int i = 97; i + 5 <= nodes; i += 97)
        voltage_source(p, i, i + 5);
    return p;
}

// Random MNA equations as a large circuit gives them: `nodes` nodes in a chain, each also joined
// by a resistor to the node 40 on (a mesh 40 wide) and 3 % of them to a node anywhere; a
// transconductance between four random nodes (controlled by the voltage across two, driving
// current between the other two, ten times a resistor's conductance, as a transistor's is) at 2 %
// of the nodes; voltage sources between random node pairs for 1 % of the nodes, their branch
// rows numbered after the nodes; a small conductance to ground at every node.
Problem mna_random_pairs(int nodes) {
    Problem p;
    p.name = "mnarandom" + std::to_string(nodes);
    p.n = nodes;
    std::mt19937 rng(7 * nodes + 1);
    std::uniform_real_distribution<double> g(0.5, 2.0);
    std::uniform_int_distribution<int> anywhere(1, nodes);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int i = 1; i <= nodes; ++i) {
        conductance(p.stamps, i, 0, 1e-6 * g(rng));
        if (i < nodes) conductance(p.stamps, i, i + 1, g(rng));
        if (i + 40 <= nodes) conductance(p.stamps, i, i + 40, g(rng));
        if (chance(rng) < 0.03) {
            const int j = anywhere(rng);
            if (j != i) conductance(p.stamps, i, j, g(rng));
        }
        if (chance(rng) < 0.02) {
            const int a = anywhere(rng), b = anywhere(rng), c = anywhere(rng), d = anywhere(rng);
            const double gm = 10.0 * g(rng);
            p.stamps.push_back({a, c, gm});
            p.stamps.push_back({a, d, -gm});
            p.stamps.push_back({b, c, -gm});
            p.stamps.push_back({b, d, gm});
        }
    }
    for (int k = 0; k < nodes / 100; ++k) {
        const int a = anywhere(rng);
        int b = anywhere(rng);
        while (b == a)
            b = anywhere(rng);
        voltage_source(p, a, b);
    }
    return p;
}

// A matrix that factor_trace wrote from a tarnsim run: "n", then "row column value" lines.
Problem dumped(const std::string& file) {
    Problem p;
    p.name = std::filesystem::path(file).filename().string();
    std::ifstream in(file);
    in >> p.n;
    Stamp s{};
    while (in >> s.row >> s.col >> s.value)
        p.stamps.push_back(s);
    return p;
}

std::vector<std::string> matrix_files; // --matrix=FILE, in the order given

const std::vector<Problem>& problems() {
    static const std::vector<Problem> all = [] {
        std::vector<Problem> list = {grid(50),
                                     grid(100),
                                     grid(200),
                                     ladder(5000),
                                     ladder(20000),
                                     ladder(50000),
                                     mna_random(5000),
                                     grid3d(30),
                                     mna_random_pairs(10000)};
        for (const std::string& file : matrix_files)
            list.push_back(dumped(file));
        return list;
    }();
    return all;
}

struct Loaded {
    SparseMatrix* matrix = nullptr;
    std::vector<double*> handles;
    ~Loaded() { sparse_destroy(matrix); }
};

std::unique_ptr<Loaded> setup(const Problem& p) {
    auto l = std::make_unique<Loaded>();
    int error = 0;
    l->matrix = sparse_create(0, 0, &error);
    for (const Stamp& s : p.stamps)
        l->handles.push_back(sparse_element_address(l->matrix, s.row, s.col));
    return l;
}

// The first factorisation as the Newton loop makes it: the MNA pre-ordering, then the order.
int first_factor(Loaded& l) {
    sparse_mna_preorder(l.matrix);
    return sparse_order_and_factor(l.matrix, 1e-3, 0.0);
}

void load(const Problem& p, Loaded& l, double scale) {
    sparse_clear(l.matrix);
    for (size_t i = 0; i < p.stamps.size(); ++i)
        *l.handles[i] += scale * p.stamps[i].value;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_first_factor(benchmark::State& state, const Problem* p) {
    for (auto _ : state) {
        auto l = setup(*p);
        load(*p, *l, 1.0);
        auto start = std::chrono::steady_clock::now();
        if (first_factor(*l)) state.SkipWithError("singular");
        state.SetIterationTime(seconds_since(start));
    }
}

void BM_refactor(benchmark::State& state, const Problem* p) {
    auto l = setup(*p);
    load(*p, *l, 1.0);
    first_factor(*l);
    double scale = 1.0;
    for (auto _ : state) {
        scale = scale == 1.0 ? 1.25 : 1.0;
        load(*p, *l, scale);
        auto start = std::chrono::steady_clock::now();
        if (sparse_factor(l->matrix)) state.SkipWithError("singular");
        state.SetIterationTime(seconds_since(start));
    }
}

void BM_solve(benchmark::State& state, const Problem* p) {
    auto l = setup(*p);
    load(*p, *l, 1.0);
    first_factor(*l);
    std::vector<double> b(p->n + 1, 1.0);
    for (auto _ : state) {
        std::fill(b.begin() + 1, b.end(), 1.0);
        auto start = std::chrono::steady_clock::now();
        sparse_solve(l->matrix, b.data(), b.data(), nullptr, nullptr);
        state.SetIterationTime(seconds_since(start));
        benchmark::DoNotOptimize(b.data());
    }
}

// Entries of L and U together, the diagonal counted once.
long factor_entries(const Loaded& l) {
    const sparse_detail::Factors& f = l.matrix->lu;
    return static_cast<long>(f.li.size() + f.ui.size()) + f.n;
}
long factor_entries(const Problem& p) {
    auto l = setup(p);
    load(p, *l, 1.0);
    if (first_factor(*l)) return -1;
    return factor_entries(*l);
}

// The normwise relative residual of a solve: |Ax - b| / (|A| |x| + |b|), largest entries.
double backward_error(const Problem& p, double scale, SparseMatrix* m) {
    std::vector<double> b(p.n + 1), x(p.n + 1);
    for (int i = 1; i <= p.n; ++i)
        b[i] = std::sin(1.0 + i);
    x = b;
    sparse_solve(m, x.data(), x.data(), nullptr, nullptr);
    std::vector<double> ax(p.n + 1, 0.0), row_sum(p.n + 1, 0.0);
    for (const Stamp& st : p.stamps) {
        if (!st.row || !st.col) continue;
        ax[st.row] += scale * st.value * x[st.col];
        row_sum[st.row] += std::fabs(scale * st.value);
    }
    double worst = 0.0, norm_a = 0.0, norm_x = 0.0, norm_b = 0.0;
    for (int i = 1; i <= p.n; ++i) {
        worst = std::max(worst, std::fabs(ax[i] - b[i]));
        norm_a = std::max(norm_a, row_sum[i]);
        norm_x = std::max(norm_x, std::fabs(x[i]));
        norm_b = std::max(norm_b, std::fabs(b[i]));
    }
    return worst / (norm_a * norm_x + norm_b);
}

// The residual after the first factorisation and after a refactorisation with new values.
double our_residual(const Problem& p, double scale) {
    auto l = setup(p);
    load(p, *l, 1.0);
    if (first_factor(*l)) return -1.0;
    if (scale != 1.0) {
        load(p, *l, scale);
        if (sparse_factor(l->matrix)) return -1.0;
    }
    return backward_error(p, scale, l->matrix);
}

// A run's next ordering: the order of `first` kept while the values of `next` (the same
// pattern) are factored with it, as the Newton loop reorders after a failed pivot. Prints the
// entries of L and U against those of the first order, the time and the residual.
void second_ordering(const Problem& first, const Problem& next) {
    auto l = setup(first);
    load(first, *l, 1.0);
    if (first_factor(*l)) return;
    const long before = factor_entries(*l);
    sparse_clear(l->matrix);
    for (const Stamp& st : next.stamps)
        *sparse_element_address(l->matrix, st.row, st.col) += st.value;
    const auto start = std::chrono::steady_clock::now();
    const int result = sparse_order_and_factor(l->matrix, 1e-3, 0.0);
    const double elapsed = seconds_since(start);
    if (result) {
        std::printf("%-16s then %-16s singular\n", first.name.c_str(), next.name.c_str());
        return;
    }
    std::printf("%-16s then %-16s L+U entries %9ld -> %9ld (x %.3f) in %8.4f s, residual %.1e\n",
                first.name.c_str(), next.name.c_str(), before, factor_entries(*l),
                static_cast<double>(factor_entries(*l)) / before, elapsed,
                backward_error(next, 1.0, l->matrix));
}

// Multiply-adds of one refactorisation: every entry of U applies the column of L it names.
long refactor_multiply_adds(const Problem& p) {
    auto l = setup(p);
    load(p, *l, 1.0);
    if (first_factor(*l)) return -1;
    const sparse_detail::Factors& f = l->matrix->lu;
    long count = 0;
    for (int j : f.ui)
        count += f.lp[j + 1] - f.lp[j];
    return count;
}

void BM_load(benchmark::State& state, const Problem* p) {
    auto l = setup(*p);
    for (auto _ : state) {
        load(*p, *l, 1.0);
        benchmark::ClobberMemory();
    }
}

#ifdef VELMORA_BENCH_KLU
// The same equations in compressed columns (0-based, duplicates summed).
struct Csc {
    int n = 0;
    std::vector<int> ap, ai;
    std::vector<double> ax;
};

Csc csc_of(const Problem& p, double scale) {
    std::map<std::pair<int, int>, double> sum;
    for (const Stamp& s : p.stamps)
        sum[{s.col - 1, s.row - 1}] += scale * s.value;
    Csc c;
    c.n = p.n;
    c.ap.assign(p.n + 1, 0);
    for (const auto& [key, value] : sum) {
        ++c.ap[key.first + 1];
        c.ai.push_back(key.second);
        c.ax.push_back(value);
    }
    for (int j = 0; j < p.n; ++j)
        c.ap[j + 1] += c.ap[j];
    return c;
}

void BM_klu_first_factor(benchmark::State& state, const Problem* p) {
    Csc c = csc_of(*p, 1.0);
    for (auto _ : state) {
        klu_common common;
        klu_defaults(&common);
        auto start = std::chrono::steady_clock::now();
        klu_symbolic* symbolic = klu_analyze(c.n, c.ap.data(), c.ai.data(), &common);
        klu_numeric* numeric = klu_factor(c.ap.data(), c.ai.data(), c.ax.data(), symbolic, &common);
        state.SetIterationTime(seconds_since(start));
        if (!numeric) state.SkipWithError("klu failed");
        klu_free_numeric(&numeric, &common);
        klu_free_symbolic(&symbolic, &common);
    }
}

// KLU's factors of the equations, handed to `use` (null when KLU fails).
template <class Use> auto with_klu_factors(const Problem& p, Use use) {
    Csc c = csc_of(p, 1.0);
    klu_common common;
    klu_defaults(&common);
    klu_symbolic* symbolic = klu_analyze(c.n, c.ap.data(), c.ai.data(), &common);
    klu_numeric* numeric = klu_factor(c.ap.data(), c.ai.data(), c.ax.data(), symbolic, &common);
    const auto result = use(symbolic, numeric, common, c.n);
    klu_free_numeric(&numeric, &common);
    klu_free_symbolic(&symbolic, &common);
    return result;
}

// Multiply-adds of KLU's factorisation (its flop count halved).
double klu_multiply_adds(const Problem& p) {
    return with_klu_factors(
        p, [](klu_symbolic* symbolic, klu_numeric* numeric, klu_common& common, int) {
            return numeric && klu_flops(symbolic, numeric, &common) ? common.flops / 2.0 : -1.0;
        });
}

// Entries of KLU's factors with the diagonal counted once, and those of the off-diagonal blocks
// of its block triangular form.
long klu_factor_entries(const Problem& p) {
    return with_klu_factors(p, [](klu_symbolic*, klu_numeric* numeric, klu_common&, int n) {
        return numeric ? numeric->lnz + numeric->unz - n + numeric->nzoff : -1L;
    });
}

void BM_klu_refactor(benchmark::State& state, const Problem* p) {
    Csc c = csc_of(*p, 1.0);
    Csc scaled = csc_of(*p, 1.25);
    klu_common common;
    klu_defaults(&common);
    klu_symbolic* symbolic = klu_analyze(c.n, c.ap.data(), c.ai.data(), &common);
    klu_numeric* numeric = klu_factor(c.ap.data(), c.ai.data(), c.ax.data(), symbolic, &common);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        Csc& use = flip ? scaled : c;
        auto start = std::chrono::steady_clock::now();
        klu_refactor(use.ap.data(), use.ai.data(), use.ax.data(), symbolic, numeric, &common);
        state.SetIterationTime(seconds_since(start));
    }
    klu_free_numeric(&numeric, &common);
    klu_free_symbolic(&symbolic, &common);
}

void BM_klu_solve(benchmark::State& state, const Problem* p) {
    Csc c = csc_of(*p, 1.0);
    klu_common common;
    klu_defaults(&common);
    klu_symbolic* symbolic = klu_analyze(c.n, c.ap.data(), c.ai.data(), &common);
    klu_numeric* numeric = klu_factor(c.ap.data(), c.ai.data(), c.ax.data(), symbolic, &common);
    std::vector<double> b(c.n, 1.0);
    for (auto _ : state) {
        std::fill(b.begin(), b.end(), 1.0);
        auto start = std::chrono::steady_clock::now();
        klu_solve(symbolic, numeric, c.n, 1, b.data(), &common);
        state.SetIterationTime(seconds_since(start));
        benchmark::DoNotOptimize(b.data());
    }
    klu_free_numeric(&numeric, &common);
    klu_free_symbolic(&symbolic, &common);
}
#endif

// Keeps the time per iteration of every run (the median when repeated) for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
            if (median || single) seconds[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind("--matrix=", 0) == 0)
            matrix_files.push_back(word.substr(9));
        else
            rest.push_back(argv[i]);
    }
    argc = static_cast<int>(rest.size());
    argv = rest.data();
    for (const Problem& p : problems()) {
        const Problem* q = &p;
        benchmark::RegisterBenchmark(("first_factor/" + p.name).c_str(), BM_first_factor, q)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("refactor/" + p.name).c_str(), BM_refactor, q)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("solve/" + p.name).c_str(), BM_solve, q)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("load/" + p.name).c_str(), BM_load, q)
            ->Unit(benchmark::kMillisecond);
#ifdef VELMORA_BENCH_KLU
        benchmark::RegisterBenchmark(("klu_first_factor/" + p.name).c_str(), BM_klu_first_factor, q)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("klu_refactor/" + p.name).c_str(), BM_klu_refactor, q)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("klu_solve/" + p.name).c_str(), BM_klu_solve, q)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
#endif
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
#ifdef VELMORA_BENCH_KLU
    std::printf("\n%-16s %13s %13s %13s %13s %13s %10s\n", "ours / KLU", "first factor", "refactor",
                "solve", "LU entries", "mult-adds", "residual");
    for (const Problem& p : problems()) {
        auto ratio = [&](const std::string& what) {
            auto ours = reporter.seconds.find(what + "/" + p.name + "/manual_time");
            auto klu = reporter.seconds.find("klu_" + what + "/" + p.name + "/manual_time");
            if (ours == reporter.seconds.end() || klu == reporter.seconds.end()) return -1.0;
            return ours->second / klu->second;
        };
        std::printf("%-16s", p.name.c_str());
        for (const char* what : {"first_factor", "refactor", "solve"}) {
            const double r = ratio(what);
            if (r < 0)
                std::printf(" %13s", "-");
            else
                std::printf(" %13.2f", r);
        }
        std::printf(" %13.2f", static_cast<double>(factor_entries(p)) / klu_factor_entries(p));
        std::printf(" %13.2f",
                    static_cast<double>(refactor_multiply_adds(p)) / klu_multiply_adds(p));
        std::printf(" %10.1e\n", std::max(our_residual(p, 1.0), our_residual(p, 1.25)));
    }
#endif
    // Matrices of one run given one after the other: each ordering after the first.
    const std::vector<Problem>& all = problems();
    const size_t dumped_from = all.size() - matrix_files.size();
    if (matrix_files.size() > 1)
        std::printf("\nthe next ordering of a run keeps the first order:\n");
    for (size_t i = dumped_from + 1; i < all.size(); ++i)
        if (all[i].n == all[i - 1].n) second_ordering(all[i - 1], all[i]);
    return 0;
}
