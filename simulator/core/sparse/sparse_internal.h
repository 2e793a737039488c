// The matrix record behind sparse.h, shared by the files of the package only.
//
// Elements live in blocks that never move and keep the values the devices stamp. A pivot order
// is found by Markowitz elimination on a scratch copy of the structure (sparse_order.cpp); the
// factors of that order are then kept in compressed columns indexed by pivot step, which the
// refactorisation and the solves run over (sparse_lu.cpp).
#pragma once

#include "simulator/core/sparse/sparse.h"

#include <complex>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <source_location>
#include <vector>

namespace sparse_detail {

using Complex = std::complex<double>;

// Scratch of the dense block's LU: operands packed for the product kernel, each with a flag per
// strip of zeros. The left operand of a panel's update is shared by the threads (two, the next
// panel's packed while this one's is in use); each thread packs its right operands, and the
// left ones while it eliminates a panel.
struct DenseScratch {
    struct Packed {
        std::vector<double> values;
        std::vector<char> zero;
    };
    Packed left[2];
    struct Worker {
        Packed right, panel_left;
    };
    std::vector<Worker> workers;
};

constexpr int matrix_id = 0x772773;
constexpr int err_singular = 102;
constexpr int err_no_memory = 8;
constexpr int err_fatal = 101;

// The values of one element: the address of `real` is the handle the devices keep, with `imag`
// right behind it.
struct ElementValue {
    double real = 0.0;
    double imag = 0.0;
};

// Rows and columns are internal indices (1 .. size). The values live apart from the structure,
// in blocks of their own, so that clearing, loading and gathering stream through 16 bytes per
// element. `col` is the column the element was made in: the MNA pre-ordering exchanges whole
// columns, and the one it sits in now is the matrix's column_of_origin[col].
struct Element {
    ElementValue* value = nullptr;
    int row = 0;
    int col = 0;
    Element* next_in_col = nullptr;
};

// The elements by position, so that finding one costs the same however full its column is (a
// supply node's column holds an entry per device on it). Open addressing with linear probing; a
// slot holds an element or none, and the position is read from the element itself: its row and
// the column it was made in, which a column exchange leaves as they are.
class PositionTable {
public:
    Element* find(int row, int col) const;
    void insert(Element* e);
    // Takes the element out while its position is about to change.
    void erase(const Element* e);

private:
    std::size_t slot_of(int row, int col) const;
    void grow();
    std::vector<Element*> slots_; // a power of two long, at most half full
    std::size_t count_ = 0;
    int shift_ = 64;
};

struct ElementBlock {
    std::unique_ptr<Element[]> elements;
    std::unique_ptr<ElementValue[]> values; // values[i] belongs to elements[i]
    size_t capacity = 0;
    size_t used = 0;
};

// LU factors of one pivot order. Step k (0-based) pivots on internal row row_of_step[k] and
// internal column col_of_step[k]. L is unit lower triangular, stored by columns with its
// multipliers; U is stored by columns without its diagonal, each row of a column after every
// row whose column of L reaches it (ascending, or in the order the first factorisation found);
// the pivots are kept apart with their reciprocals. The steps may form diagonal blocks of a
// block triangular order, each factored alone: U's entries in the rows of an earlier block are
// the matrix's own values, never eliminated, and the solve takes the blocks from the last one.
struct Factors {
    bool valid = false;
    bool complex = false; // mode of the last factorisation
    bool odd = false;     // parity of the step permutations and the MNA column exchanges
    int n = 0;
    std::vector<int> blocks;                   // the first step of each diagonal block, then n
    std::vector<int> row_of_step, col_of_step; // internal indices
    std::vector<int> step_of_row, step_of_col; // by internal index; -1 beyond n
    std::vector<int> ext_row_of_step, ext_col_of_step; // external numbers
    std::vector<int> lp, li, up, ui;
    std::vector<double> lx, ux, pivot, pivot_inv;
    std::vector<Complex> lz, uz, pivotz, pivotz_inv;
    // Where each column's elements land: gp by step, gi the row step, gx the element's place in
    // storage order, which indexes the values below (4 bytes an entry where a pointer takes 8).
    std::vector<int> gp, gi;
    std::vector<unsigned> gx;
    bool gather_stale = true;
    // The values of every element when the last factorisation started, in storage order: what
    // it read them from, real and complex apart. A matrix that holds the very same real bits as
    // at the last real refactorisation (a linear circuit's second Newton iteration, or its next
    // time point at the same step) keeps the factors it has.
    std::vector<double> factored_values;
    std::vector<Complex> factored_valuesz;
    bool values_kept = false;
    // Dense scratch by step: x and xz for the refactorisation (kept zero between uses), work and
    // workz for the solves. Sized while factoring, so that a solve never allocates.
    std::vector<double> x, work;
    std::vector<Complex> xz, workz;
    // Steps dense_from .. dense_to - 1, the last ones of a diagonal block, are dense enough to
    // be refactored as a dense matrix (none when dense_from >= dense_to). Their values while
    // that runs, column-major by step, and the packed operands of its updates.
    int dense_from = std::numeric_limits<int>::max();
    int dense_to = std::numeric_limits<int>::max();
    double refactor_work = 0.0; // multiply-adds of one refactorisation
    std::vector<double> block;
    std::vector<Complex> blockz;
    DenseScratch dense_scratch;
    // Each thread's scratch by step while the block's columns take the sparse steps.
    std::vector<std::vector<double>> worker_x;
    std::vector<std::vector<Complex>> worker_xz;
};

} // namespace sparse_detail

struct SparseMatrix {
    int id = sparse_detail::matrix_id;
    int error = 0;
    bool complex = false;
    bool previous_complex = false;
    bool factored = false;
    bool needs_ordering = true;
    bool rows_linked = false;      // set by the first ordering; MNA pre-ordering ends there
    bool interchanges_odd = false; // MNA column exchanges
    double rel_threshold = 1e-3;
    double abs_threshold = 0.0;
    int ext_size = 0;
    int size = 0; // internal indices handed out
    int singular_row = 0;
    int singular_col = 0;
    std::vector<int> ext_to_int_row, ext_to_int_col; // by external number; -1 when unused
    std::vector<int> int_to_ext_row, int_to_ext_col; // by internal index; entry 0 unused
    // Where the elements made in a column sit now, and whose elements a column holds: the same
    // index until the MNA pre-ordering exchanges columns.
    std::vector<int> column_of_origin, origin_of_column;
    std::vector<sparse_detail::Element*> first_in_col, diag;
    // A column that gained an element out of row order is listed here; what walks a column in
    // order sorts it first (sort_columns, sort_column), the rest never needs to.
    std::vector<int> unsorted_columns;
    std::vector<char> column_unsorted; // by internal index
    std::vector<int> column_length;    // by internal index
    // The elements of the columns longer than hashed_column_length (sparse_matrix.cpp).
    sparse_detail::PositionTable positions;
    std::vector<sparse_detail::ElementBlock> blocks;
    size_t element_count = 0;
    sparse_detail::ElementValue trash;
    sparse_detail::Factors lu;
    // The entries of L and U of the pattern's own order when it last ran to the end (0 when it
    // never did), and whether the factors are of that order. An order found on other values (a
    // Newton iterate far from the solution may need one) is kept only while the pattern's order
    // cannot take its place: that is tried again at a later ordering, after some
    // refactorisations, fewer as it keeps failing.
    std::size_t pattern_order_entries = 0;
    bool factors_of_pattern_order = false;
    int refactors_before_retry = 0;
    int retry_interval = 0;
};

namespace sparse_detail {

inline double magnitude(double v) {
    return v < 0 ? -v : v;
}
inline double magnitude(Complex v) {
    return magnitude(v.real()) + magnitude(v.imag());
}

template <class T> T element_value(const Element* e);
template <> inline double element_value<double>(const Element* e) {
    return e->value->real;
}
template <> inline Complex element_value<Complex>(const Element* e) {
    return {e->value->real, e->value->imag};
}
template <class T> T value_at(const double* p);
template <> inline double value_at<double>(const double* p) {
    return *p;
}
template <> inline Complex value_at<Complex>(const double* p) {
    return {p[0], p[1]};
}

inline double reciprocal(double v) {
    return 1.0 / v;
}
// Divides by the larger part first so that neither square over- or underflows.
inline Complex reciprocal(Complex v) {
    double a = v.real();
    double b = v.imag();
    if (magnitude(a) >= magnitude(b)) {
        double r = b / a;
        double d = 1.0 / (a + b * r);
        return {d, -r * d};
    }
    double r = a / b;
    double d = 1.0 / (a * r + b);
    return {r * d, -d};
}

// The value arrays of the factors for one arithmetic.
template <class T> std::vector<T>& factor_l(Factors& f);
template <> inline std::vector<double>& factor_l<double>(Factors& f) {
    return f.lx;
}
template <> inline std::vector<Complex>& factor_l<Complex>(Factors& f) {
    return f.lz;
}
template <class T> std::vector<T>& factor_u(Factors& f);
template <> inline std::vector<double>& factor_u<double>(Factors& f) {
    return f.ux;
}
template <> inline std::vector<Complex>& factor_u<Complex>(Factors& f) {
    return f.uz;
}
template <class T> std::vector<T>& factor_pivot(Factors& f);
template <> inline std::vector<double>& factor_pivot<double>(Factors& f) {
    return f.pivot;
}
template <> inline std::vector<Complex>& factor_pivot<Complex>(Factors& f) {
    return f.pivotz;
}
template <class T> std::vector<T>& factor_pivot_inv(Factors& f);
template <> inline std::vector<double>& factor_pivot_inv<double>(Factors& f) {
    return f.pivot_inv;
}
template <> inline std::vector<Complex>& factor_pivot_inv<Complex>(Factors& f) {
    return f.pivotz_inv;
}

// Sorts the column lists that gained elements out of row order, or the one given.
void sort_columns(SparseMatrix* m);
void sort_column(SparseMatrix* m, int col);

[[noreturn]] void panic(std::source_location where);

inline void check(bool ok, std::source_location where = std::source_location::current()) {
    if (!ok) panic(where);
}
inline void check_matrix(const SparseMatrix* m,
                         std::source_location where = std::source_location::current()) {
    check(m && m->id == matrix_id, where);
}
inline void check_usable(const SparseMatrix* m,
                         std::source_location where = std::source_location::current()) {
    check(m && m->id == matrix_id && m->error >= 0 && m->error < err_fatal, where);
}

// The matrix's columns packed one after the other, rows ascending, with their elements' places:
// what the passes of a new order walk (along the element lists each entry is a cache miss).
// Column c (internal) holds entries start[c] .. start[c + 1] - 1.
struct ColumnCopy {
    std::vector<int> start, rows;
    std::vector<unsigned> places; // each entry's element, by its place in storage order
};
// Reads the element blocks in storage order: the column lists need not be sorted.
ColumnCopy column_copy(const SparseMatrix* m);
// Places are 32 bits: a matrix of more elements than they count is refused as out of memory
// (throws std::bad_alloc).
void check_places(const SparseMatrix* m);

// Markowitz ordering and elimination; the first `forced` steps keep the pivots of the current
// factors. Fills m->lu on success; 0 or 102.
int order_and_eliminate(SparseMatrix* m, int forced);
// Int arrays handed from one pass of an ordering to the next, so that their memory is touched
// once: a page the process has not used yet costs a fault, dearer than a pass over the array,
// and the allocator gives large blocks back to the system as soon as they are freed.
class Spares {
public:
    explicit Spares(std::size_t least) : least_(least) {} // the capacity of a new array at least
    // An array of `size` entries, each to be written before it is read.
    std::vector<int> take(std::size_t size);
    std::vector<int> take(std::size_t size, int value);
    void give(std::vector<int>& array);

private:
    std::size_t least_;
    std::vector<std::vector<int>> arrays_;
};
// The pattern of `a` by rows: row r's columns, ascending, are columns[start[r]] ..
// columns[start[r + 1] - 1] (internal indices, as in `a`).
struct RowPattern {
    std::vector<int> start, columns;
};
RowPattern row_pattern(const ColumnCopy& a, Spares& spares);
// A minimum-degree order of the pattern of A + A^T: internal indices in pivot order.
std::vector<int> minimum_degree_order(const SparseMatrix* m);
std::vector<int> minimum_degree_order(const ColumnCopy& a);
// A graph by its adjacency lists in one array: vertex i's neighbours (0-based, ascending, without
// i itself) are index[start[i]] .. index[start[i] + length[i] - 1], the lists one after the
// other from the start of the array. Made for lists of `entries` in all, with room behind them.
struct Adjacency {
    Adjacency(int vertices, std::size_t entries, Spares& spares);
    std::vector<int> start, length;
    int size; // of index
    std::unique_ptr<int[]> index;
};
// The same of a graph: its vertices in pivot order. The arrays of the graph and of the
// elimination are left in `spares`.
std::vector<int> minimum_degree_order(Adjacency graph, Spares& spares);
// An order in the diagonal blocks of the block triangular form of the pattern, each block's
// columns in a minimum-degree order of the block alone: the columns and the rows paired with them
// by step (internal indices), and the first step of each block, then n. Nothing (no blocks) when
// the pattern is one block or structurally singular.
struct BlockOrder {
    std::vector<int> columns, rows, blocks;
};
BlockOrder block_triangular_order(const SparseMatrix* m, const ColumnCopy& a);
// Factors with the columns in the order given (internal indices), step k pivoting on
// preferred_rows[k] when that passes the thresholds as a pivot of the Markowitz search must, else
// on the row of largest magnitude in the column. `blocks` are the first steps of the diagonal
// blocks of a block triangular order, then n (the entries beside them are not eliminated; a pivot
// comes from its block); empty, the steps are one block. Fills m->lu and returns -1; or, when a
// column has nothing left to pivot on, the step it would take, with the pivots of the steps
// before it in m->lu for the search to go on from.
int factor_in_column_order(SparseMatrix* m, const std::vector<int>& columns,
                           const std::vector<int>& preferred_rows,
                           const std::vector<int>& blocks = {});
// The same on the columns of `a`, a copy of the matrix as it is, freed once read.
int factor_in_column_order(SparseMatrix* m, ColumnCopy a, const std::vector<int>& columns,
                           const std::vector<int>& preferred_rows,
                           const std::vector<int>& blocks = {});
// Whether the permutation `to` (values base .. base + size - 1) is odd.
bool odd_permutation(const std::vector<int>& to, int base);
// Refactorisation with the kept order. With `threshold` a pivot must also pass the relative test.
// Returns -1 on success, else the failing step.
int refactor(SparseMatrix* m, bool threshold);
// Whether the matrix holds, bit for bit, the real values its current factors were made from.
bool factored_values_unchanged(const SparseMatrix* m);
// Sizes the scratch vectors of new factors, marks them valid, chooses their dense steps and
// counts their work. `applied` is the sum over U's entries of the length of their step's column
// of L when the caller has counted it (else -1), and `gathered` whether it made the gather table.
void complete_factors(SparseMatrix* m, bool complex, long long applied = -1, bool gathered = false);
void rebuild_gather(SparseMatrix* m);
// Sets the steps of the factors' pattern worth refactoring densely, the last ones of a diagonal
// block (dense_from = dense_to = n when none are). The dense kernel does a multiply-add about
// dense_block_speedup times faster than the sparse loop, so that a block of b steps costs
// b^3 / 3 / dense_block_speedup of the sparse loop's; the steps chosen are those of least total
// cost, at least dense_block_min_steps of them, and only where that cost is below
// dense_block_max_cost of the sparse loop's alone. A small matrix thus keeps its arithmetic
// exactly.
constexpr int dense_block_min_steps = 200;
constexpr double dense_block_speedup = 6.0;
constexpr double dense_block_max_cost = 0.5;
void choose_dense_steps(Factors& f);
// LU in place of the size x size column-major block a (leading dimension ld) on its diagonal,
// L unit lower with its multipliers below, U above; pivots and their reciprocals by step. With
// `threshold` each pivot must also pass the relative test against the rest of its column. -1 on
// success, else the first failing step. A block of dense_parallel_min_steps steps or more
// updates its trailing part on the worker threads, to the same bits.
constexpr int dense_parallel_min_steps = 256;
int dense_block_lu(double* a, int size, int ld, double rel, bool threshold, double* pivots,
                   double* inverses, DenseScratch& scratch);
int dense_block_lu(Complex* a, int size, int ld, double rel, bool threshold, Complex* pivots,
                   Complex* inverses, DenseScratch& scratch);
// Runs body(task, worker) for every task from 0 to tasks - 1, on the package's worker threads
// and the calling one (worker 0), and returns when all are done. The caller holds scratch for
// `workers` threads: worker is below that, whatever the pool has (1 runs every task on the
// calling thread). The tasks must not depend on each other; which thread runs one never changes
// what it computes.
using TaskBody = std::function<void(int task, int worker)>;
void run_tasks(int tasks, int workers, const TaskBody& body);
// The threads run_tasks uses (the caller's included): the machine's cores, at most four, or the
// limit set (0 lifts it).
int worker_threads();
void set_worker_limit(int threads);

// Whether the pattern of the current factors holds internal position (row, col).
bool in_factor_pattern(const SparseMatrix* m, int row, int col);
void record_singular_step(SparseMatrix* m, int step);

} // namespace sparse_detail
