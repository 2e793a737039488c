// Runs tarnsim in this process with its command line and reports every factorisation it makes:
// for each choice of a pivot order (sparse_order_and_factor) the size, the matrix's entries, the
// entries of L and U, the time and the steps of the dense trailing block; for the
// refactorisations with a kept order (sparse_factor) their count, time and the entries they work
// on. The matrices of the first orderings can be written out for sparse_bench (--matrix=FILE
// there).
//
//   factor_trace [--trace=FILE] [--dump=PREFIX] [--dumps=N] -- TARNSIM_ARGUMENTS...
//
// --trace writes the report to FILE (the standard error stream by default); --dump writes the
// matrix of each of the first N orderings (default 2) to PREFIX.1, PREFIX.2, ... as the lines
// "n", then "row column value" in external numbers.
#include "simulator/core/sparse/sparse.h"
#include "simulator/core/sparse/sparse_internal.h"
#include "simulator/frontend/startup.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

// The linker sends the program's calls of the two (by their mangled names) to the wrappers
// below, and the wrappers' calls of the real ones to the package.
int real_order_and_factor(SparseMatrix*, double,
                          double) asm("__real__Z23sparse_order_and_factorP12SparseMatrixdd");
int real_factor(SparseMatrix*) asm("__real__Z13sparse_factorP12SparseMatrix");
int wrapped_order_and_factor(SparseMatrix*, double,
                             double) asm("__wrap__Z23sparse_order_and_factorP12SparseMatrixdd");
int wrapped_factor(SparseMatrix*) asm("__wrap__Z13sparse_factorP12SparseMatrix");

namespace {

std::FILE* trace = stderr;
std::string dump_prefix;
int dumps = 2;
int orderings = 0;
int refactorisations = 0;
double refactor_seconds = 0.0;
long last_entries = 0;

long factor_entries(const SparseMatrix* m) {
    const sparse_detail::Factors& f = m->lu;
    return f.valid ? static_cast<long>(f.li.size() + f.ui.size()) + f.n : 0;
}

void dump(const SparseMatrix* m, int number) {
    const std::string name = dump_prefix + "." + std::to_string(number);
    std::FILE* out = std::fopen(name.c_str(), "w");
    if (!out) return;
    std::fprintf(out, "%d\n", m->ext_size);
    for (int c = 1; c <= m->size; ++c)
        for (const sparse_detail::Element* e = m->first_in_col[c]; e; e = e->next_in_col)
            std::fprintf(out, "%d %d %.17g\n", m->int_to_ext_row[e->row], m->int_to_ext_col[c],
                         e->value->real);
    std::fclose(out);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Entries of the factors below the smallest normal double (their arithmetic is slow).
long subnormal_entries(const SparseMatrix* m) {
    long count = 0;
    for (const std::vector<double>* values : {&m->lu.lx, &m->lu.ux})
        for (double v : *values)
            if (v != 0.0 && std::fabs(v) < std::numeric_limits<double>::min()) ++count;
    return count;
}
long last_subnormals = 0;

void summary() {
    std::fprintf(trace,
                 "refactorisations: %d in %.3f s (%.4f s each), L+U entries %ld, %ld of them "
                 "subnormal after the last\n",
                 refactorisations, refactor_seconds,
                 refactorisations ? refactor_seconds / refactorisations : 0.0, last_entries,
                 last_subnormals);
    std::fflush(trace);
}

} // namespace

int wrapped_order_and_factor(SparseMatrix* m, double rel, double abs) {
    ++orderings;
    if (!dump_prefix.empty() && orderings <= dumps && !m->complex) dump(m, orderings);
    const long before = factor_entries(m);
    const auto start = std::chrono::steady_clock::now();
    const int result = real_order_and_factor(m, rel, abs);
    const double elapsed = seconds_since(start);
    last_entries = factor_entries(m);
    const sparse_detail::Factors& f = m->lu;
    std::fprintf(trace,
                 "ordering %d: %s n %d, entries %zu, L+U entries %ld (before %ld), %.4f s, "
                 "result %d, dense block %d steps\n",
                 orderings, m->complex ? "complex" : "real", m->size, m->element_count,
                 last_entries, before, elapsed, result,
                 f.valid && f.dense_from < f.n ? f.n - f.dense_from : 0);
    return result;
}

int wrapped_factor(SparseMatrix* m) {
    const auto start = std::chrono::steady_clock::now();
    const int result = real_factor(m);
    refactor_seconds += seconds_since(start);
    ++refactorisations;
    last_entries = factor_entries(m);
    last_subnormals = subnormal_entries(m);
    return result;
}

int main(int argc, char** argv) {
    std::vector<char*> rest{argv[0]};
    bool passing = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (passing)
            rest.push_back(argv[i]);
        else if (word == "--")
            passing = true;
        else if (word.rfind("--trace=", 0) == 0)
            trace = std::fopen(word.substr(8).c_str(), "w");
        else if (word.rfind("--dump=", 0) == 0)
            dump_prefix = word.substr(7);
        else if (word.rfind("--dumps=", 0) == 0)
            dumps = std::atoi(word.substr(8).c_str());
    }
    if (!trace) return 1;
    std::atexit(summary);
    rest.push_back(nullptr);
    return tarnsim_main(static_cast<int>(rest.size()) - 1, rest.data());
}
