// Creation, element addresses, clearing and the operations on an unfactored matrix.
#include "simulator/core/sparse/sparse_internal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

using namespace sparse_detail;

namespace sparse_detail {

void panic(std::source_location where) {
    std::fflush(stdout);
    std::string_view file = where.file_name();
    if (auto slash = file.find_last_of('/'); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    std::fprintf(stderr, "sparse: panic in file `%.*s' at line %d.\n",
                 static_cast<int>(file.size()), file.data(), static_cast<int>(where.line()));
    std::fflush(stderr);
    std::abort();
}

std::size_t PositionTable::slot_of(int row, int col) const {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
        static_cast<std::uint32_t>(col);
    // Fibonacci hashing spreads the neighbouring positions of a band across the table.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
}

Element* PositionTable::find(int row, int col) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slot_of(row, col);; i = (i + 1) & mask) {
        Element* e = slots_[i];
        if (!e) return nullptr;
        if (e->row == row && e->col == col) return e;
    }
}

void PositionTable::grow() {
    std::vector<Element*> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, old.size() * 2), nullptr);
    shift_ = 64 - std::countr_zero(slots_.size());
    const std::size_t mask = slots_.size() - 1;
    for (Element* e : old) {
        if (!e) continue;
        std::size_t i = slot_of(e->row, e->col);
        while (slots_[i])
            i = (i + 1) & mask;
        slots_[i] = e;
    }
}

void PositionTable::insert(Element* e) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot_of(e->row, e->col);
    while (slots_[i])
        i = (i + 1) & mask;
    slots_[i] = e;
    ++count_;
}

void PositionTable::erase(const Element* e) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = slot_of(e->row, e->col);
    while (slots_[hole] != e)
        hole = (hole + 1) & mask;
    // Backward shift: move up every later element of the run whose home lies at or before the
    // hole, so that no probe meets an empty slot before its element.
    for (std::size_t i = (hole + 1) & mask; slots_[i]; i = (i + 1) & mask) {
        const std::size_t home = slot_of(slots_[i]->row, slots_[i]->col);
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            slots_[hole] = slots_[i];
            hole = i;
        }
    }
    slots_[hole] = nullptr;
    --count_;
}

namespace {

// Rows ascending among entries begin .. end - 1 of a copy, the places moving with them. Most
// columns are short and sorted in place; a long one (a supply's) is sorted by radix on its rows,
// then permuted.
void sort_copied_column(ColumnCopy& a, int begin, int end, std::vector<std::uint64_t>& keys,
                        std::vector<std::uint64_t>& spare, std::vector<unsigned>& places) {
    int* rows = a.rows.data();
    unsigned* h = a.places.data();
    constexpr int insertion_length = 32;
    if (end - begin <= insertion_length) {
        for (int q = begin + 1; q < end; ++q) {
            const int row = rows[q];
            if (rows[q - 1] < row) continue;
            const unsigned place = h[q];
            int at = q;
            for (; at > begin && rows[at - 1] > row; --at) {
                rows[at] = rows[at - 1];
                h[at] = h[at - 1];
            }
            rows[at] = row;
            h[at] = place;
        }
        return;
    }
    if (std::is_sorted(rows + begin, rows + end)) return;
    const int length = end - begin;
    // Keys of the row above the entry's place in the column, sorted a byte at a time.
    keys.resize(length);
    spare.resize(length);
    int largest = 0;
    for (int t = 0; t < length; ++t) {
        keys[t] = static_cast<std::uint64_t>(rows[begin + t]) << 32 | static_cast<unsigned>(t);
        largest = std::max(largest, rows[begin + t]);
    }
    for (int shift = 32; largest >> (shift - 32) > 0; shift += 8) {
        int count[257] = {};
        for (std::uint64_t key : keys)
            ++count[((key >> shift) & 255) + 1];
        for (int d = 0; d < 256; ++d)
            count[d + 1] += count[d];
        for (std::uint64_t key : keys)
            spare[count[(key >> shift) & 255]++] = key;
        keys.swap(spare);
    }
    places.assign(h + begin, h + end);
    for (int t = 0; t < length; ++t) {
        rows[begin + t] = static_cast<int>(keys[t] >> 32);
        h[begin + t] = places[keys[t] & 0xffffffffu];
    }
}

} // namespace

void check_places(const SparseMatrix* m) {
    if (m->element_count > std::numeric_limits<unsigned>::max()) throw std::bad_alloc();
}

// The element blocks are read as they are stored, each entry put in its column's place, and
// the columns then sorted: the lists would cost a cache miss per entry.
ColumnCopy column_copy(const SparseMatrix* m) {
    check_places(m);
    ColumnCopy a;
    const int n = m->size;
    // start[c + 1] first holds where column c begins and moves to its end as it fills.
    a.start.assign(n + 2, 0);
    for (int c = 1; c < n; ++c)
        a.start[c + 2] = a.start[c + 1] + m->column_length[c];
    const std::size_t entries =
        n > 0 ? static_cast<std::size_t>(a.start[n + 1]) + m->column_length[n] : 0;
    a.rows.resize(entries);
    a.places.resize(entries);
    int* rows = a.rows.data();
    unsigned* places = a.places.data();
    int* fill = a.start.data() + 1;
    const int* column_of_origin = m->column_of_origin.data();
    unsigned place = 0;
    for (const ElementBlock& block : m->blocks) {
        const Element* elements = block.elements.get();
        for (std::size_t i = 0; i < block.used; ++i, ++place) {
            const int q = fill[column_of_origin[elements[i].col]]++;
            rows[q] = elements[i].row;
            places[q] = place;
        }
    }
    std::vector<std::uint64_t> keys, spare;
    std::vector<unsigned> place_scratch;
    for (int c = 1; c <= n; ++c)
        sort_copied_column(a, a.start[c], a.start[c + 1], keys, spare, place_scratch);
    return a;
}

namespace {

void relink_sorted(SparseMatrix* m, int c, std::vector<Element*>& column) {
    m->column_unsorted[c] = 0;
    column.clear();
    for (Element* e = m->first_in_col[c]; e; e = e->next_in_col)
        column.push_back(e);
    std::sort(column.begin(), column.end(),
              [](const Element* a, const Element* b) { return a->row < b->row; });
    Element** link = &m->first_in_col[c];
    for (Element* e : column) {
        *link = e;
        link = &e->next_in_col;
    }
    *link = nullptr;
}

} // namespace

void sort_column(SparseMatrix* m, int col) {
    if (!m->column_unsorted[col]) return;
    std::vector<Element*> column;
    relink_sorted(m, col, column);
}

void sort_columns(SparseMatrix* m) {
    if (m->unsorted_columns.empty()) return;
    // Once a good share of the columns is out of order (as after setup, where the devices stamp
    // in their own order), one counting sort of every element by row, linked column by column in
    // that order, costs less than sorting each of them.
    if (m->unsorted_columns.size() * 8 >= static_cast<std::size_t>(m->size)) {
        std::vector<int> start(m->size + 2, 0);
        for (const ElementBlock& block : m->blocks)
            for (std::size_t i = 0; i < block.used; ++i)
                ++start[block.elements[i].row + 1];
        for (int r = 1; r <= m->size + 1; ++r)
            start[r] += start[r - 1];
        std::vector<Element*> by_row(m->element_count);
        for (const ElementBlock& block : m->blocks)
            for (std::size_t i = 0; i < block.used; ++i)
                by_row[start[block.elements[i].row]++] = &block.elements[i];
        // By the column the elements were made in.
        std::vector<Element**> tail(m->size + 1);
        for (int c = 1; c <= m->size; ++c)
            tail[m->origin_of_column[c]] = &m->first_in_col[c];
        for (Element* e : by_row) {
            *tail[e->col] = e;
            tail[e->col] = &e->next_in_col;
        }
        for (int c = 1; c <= m->size; ++c)
            *tail[c] = nullptr;
        for (int c : m->unsorted_columns)
            m->column_unsorted[c] = 0;
        m->unsorted_columns.clear();
        return;
    }
    std::vector<Element*> column;
    for (int c : m->unsorted_columns)
        if (m->column_unsorted[c]) relink_sorted(m, c, column);
    m->unsorted_columns.clear();
}

} // namespace sparse_detail

namespace {

constexpr int min_allocation = 6;

Element* new_element(SparseMatrix* m) {
    if (m->blocks.empty() || m->blocks.back().used == m->blocks.back().capacity) {
        // Blocks grow with the matrix so that a large circuit needs few of them.
        size_t capacity = m->blocks.empty()
                              ? 6 * static_cast<size_t>(std::max(m->size, min_allocation))
                              : std::max<size_t>(31, m->element_count);
        ElementBlock block;
        block.elements = std::make_unique<Element[]>(capacity);
        block.values = std::make_unique<ElementValue[]>(capacity);
        block.capacity = capacity;
        m->blocks.push_back(std::move(block));
    }
    ElementBlock& block = m->blocks.back();
    ++m->element_count;
    Element* e = &block.elements[block.used];
    e->value = &block.values[block.used++];
    return e;
}

void grow_external(SparseMatrix* m, int needed) {
    if (needed < static_cast<int>(m->ext_to_int_row.size())) return;
    size_t grown =
        std::max<size_t>(m->ext_to_int_row.size() * 3 / 2, static_cast<size_t>(needed) + 1);
    m->ext_to_int_row.resize(grown, -1);
    m->ext_to_int_col.resize(grown, -1);
}

int new_internal_index(SparseMatrix* m, int external) {
    int index = ++m->size;
    m->ext_to_int_row[external] = index;
    m->ext_to_int_col[external] = index;
    m->int_to_ext_row.push_back(external);
    m->int_to_ext_col.push_back(external);
    m->column_of_origin.push_back(index);
    m->origin_of_column.push_back(index);
    m->first_in_col.push_back(nullptr);
    m->diag.push_back(nullptr);
    m->column_unsorted.push_back(0);
    m->column_length.push_back(0);
    // The kept order cannot cover an unknown it never saw.
    if (m->rows_linked) m->needs_ordering = true;
    return index;
}

// Internal row and column of an external pair, giving new numbers the next indices (the row
// first).
void translate(SparseMatrix* m, int row, int col, int* int_row, int* int_col) {
    grow_external(m, std::max(row, col));
    m->ext_size = std::max({m->ext_size, row, col});
    *int_row = m->ext_to_int_row[row];
    if (*int_row == -1) *int_row = new_internal_index(m, row);
    *int_col = m->ext_to_int_col[col];
    if (*int_col == -1) *int_col = new_internal_index(m, col);
}

// A column up to this long is searched along its list; a longer one (a supply node's) through
// the position table. Every short column in the table would cost a cache miss per element.
constexpr int hashed_column_length = 16;

bool column_hashed(const SparseMatrix* m, int col) {
    return m->column_length[col] > hashed_column_length;
}

Element* find_in_column(const SparseMatrix* m, int row, int col) {
    if (row == col) return m->diag[row];
    if (column_hashed(m, col)) return m->positions.find(row, m->origin_of_column[col]);
    for (Element* e = m->first_in_col[col]; e; e = e->next_in_col)
        if (e->row == row) return e;
    return nullptr;
}

Element* find_or_create(SparseMatrix* m, int row, int col) {
    if (Element* e = find_in_column(m, row, col)) return e;
    Element* e = new_element(m);
    e->row = row;
    e->col = m->origin_of_column[col];
    // The new element goes first; the column is sorted once before it is walked in order.
    Element* head = m->first_in_col[col];
    e->next_in_col = head;
    m->first_in_col[col] = e;
    if (head && head->row < row && !m->column_unsorted[col]) {
        m->column_unsorted[col] = 1;
        m->unsorted_columns.push_back(col);
    }
    const int length = ++m->column_length[col];
    if (length == hashed_column_length + 1)
        for (Element* x = e; x; x = x->next_in_col)
            m->positions.insert(x);
    else if (length > hashed_column_length + 1)
        m->positions.insert(e);
    if (row == col) m->diag[row] = e;
    if (m->rows_linked) {
        // A position the factors already hold (a fill-in) keeps the order; any other does not.
        if (!in_factor_pattern(m, row, col)) m->needs_ordering = true;
        m->lu.gather_stale = true;
    }
    return e;
}

// The first twin pair of column `col` in row order and the number of pairs (counting stops at
// two). A twin is an element of magnitude exactly one whose mirror element also has magnitude
// one.
int count_twins(SparseMatrix* m, int col, Element** twin1, Element** twin2) {
    sort_column(m, col);
    int twins = 0;
    for (Element* e = m->first_in_col[col]; e; e = e->next_in_col) {
        if (std::fabs(e->value->real) != 1.0) continue;
        Element* mirror = find_in_column(m, col, e->row);
        if (mirror && std::fabs(mirror->value->real) == 1.0) {
            if (twins == 0) {
                *twin1 = e;
                *twin2 = mirror;
            }
            if (++twins >= 2) break;
        }
    }
    return twins;
}

// Exchanges the columns of two twins so that both land on the diagonal. The elements keep the
// column they were made in, so that neither list is walked.
void swap_columns(SparseMatrix* m, Element* twin1, Element* twin2) {
    const int col1 = m->column_of_origin[twin1->col];
    const int col2 = m->column_of_origin[twin2->col];
    std::swap(m->first_in_col[col1], m->first_in_col[col2]);
    std::swap(m->column_unsorted[col1], m->column_unsorted[col2]);
    std::swap(m->column_length[col1], m->column_length[col2]);
    std::swap(m->origin_of_column[col1], m->origin_of_column[col2]);
    m->column_of_origin[m->origin_of_column[col1]] = col1;
    m->column_of_origin[m->origin_of_column[col2]] = col2;
    // The list of unsorted columns goes by column.
    for (int c : {col1, col2})
        if (m->column_unsorted[c]) m->unsorted_columns.push_back(c);
    std::swap(m->int_to_ext_col[col1], m->int_to_ext_col[col2]);
    m->ext_to_int_col[m->int_to_ext_col[col1]] = col1;
    m->ext_to_int_col[m->int_to_ext_col[col2]] = col2;
    m->diag[col1] = twin2;
    m->diag[col2] = twin1;
    m->interchanges_odd = !m->interchanges_odd;
}

int internal_column(const SparseMatrix* m, int col) {
    if (col <= 0 || col >= static_cast<int>(m->ext_to_int_col.size())) return -1;
    return m->ext_to_int_col[col];
}

} // namespace

SparseMatrix* sparse_create(int size, int complex, int* error) {
    if (size < 0) {
        if (error) *error = err_fatal;
        return nullptr;
    }
    try {
        auto m = std::make_unique<SparseMatrix>();
        m->complex = complex != 0;
        m->previous_complex = m->complex;
        m->ext_size = size;
        size_t allocated = static_cast<size_t>(std::max(size, min_allocation)) + 1;
        m->ext_to_int_row.assign(allocated, -1);
        m->ext_to_int_col.assign(allocated, -1);
        m->ext_to_int_row[0] = 0;
        m->ext_to_int_col[0] = 0;
        m->int_to_ext_row.reserve(allocated);
        m->int_to_ext_col.reserve(allocated);
        m->first_in_col.reserve(allocated);
        m->diag.reserve(allocated);
        m->int_to_ext_row.push_back(0);
        m->int_to_ext_col.push_back(0);
        m->column_of_origin.push_back(0);
        m->origin_of_column.push_back(0);
        m->first_in_col.push_back(nullptr);
        m->diag.push_back(nullptr);
        m->column_unsorted.push_back(0);
        m->column_length.push_back(0);
        if (error) *error = 0;
        return m.release();
    } catch (const std::bad_alloc&) {
        if (error) *error = err_no_memory;
        return nullptr;
    }
}

void sparse_destroy(SparseMatrix* matrix) {
    if (!matrix) return;
    check_matrix(matrix);
    matrix->id = 0;
    delete matrix;
}

double* sparse_element_address(SparseMatrix* matrix, int row, int col) {
    check_matrix(matrix);
    check(row >= 0 && col >= 0);
    if (row == 0 || col == 0) return &matrix->trash.real;
    try {
        int int_row = 0;
        int int_col = 0;
        translate(matrix, row, col, &int_row, &int_col);
        return &find_or_create(matrix, int_row, int_col)->value->real;
    } catch (const std::bad_alloc&) {
        matrix->error = err_no_memory;
        return nullptr;
    }
}

double* sparse_element_find(SparseMatrix* matrix, int row, int col) {
    check_matrix(matrix);
    if (row <= 0 || col <= 0) return nullptr;
    if (row >= static_cast<int>(matrix->ext_to_int_row.size()) ||
        col >= static_cast<int>(matrix->ext_to_int_col.size()))
        return nullptr;
    int int_row = matrix->ext_to_int_row[row];
    int int_col = matrix->ext_to_int_col[col];
    if (int_row < 0 || int_col < 0) return nullptr;
    Element* e = find_in_column(matrix, int_row, int_col);
    return e ? &e->value->real : nullptr;
}

void sparse_clear(SparseMatrix* matrix) {
    check_matrix(matrix);
    if (matrix->complex || matrix->previous_complex) {
        for (ElementBlock& block : matrix->blocks)
            std::fill_n(block.values.get(), block.used, ElementValue{});
    } else {
        for (ElementBlock& block : matrix->blocks)
            for (size_t i = 0; i < block.used; ++i)
                block.values[i].real = 0.0;
    }
    matrix->trash.real = 0.0;
    matrix->trash.imag = 0.0;
    matrix->error = 0;
    matrix->factored = false;
    matrix->singular_row = 0;
    matrix->singular_col = 0;
    matrix->previous_complex = matrix->complex;
}

int sparse_size(SparseMatrix* matrix) {
    check_matrix(matrix);
    return matrix->ext_size;
}

int sparse_error(SparseMatrix* matrix) {
    if (!matrix) return err_no_memory;
    check_matrix(matrix);
    return matrix->error;
}

void sparse_where_singular(SparseMatrix* matrix, int* row, int* col) {
    check_matrix(matrix);
    bool singular = matrix->error == err_singular;
    if (row) *row = singular ? matrix->singular_row : 0;
    if (col) *col = singular ? matrix->singular_col : 0;
}

void sparse_set_real(SparseMatrix* matrix) {
    check_matrix(matrix);
    matrix->complex = false;
}

void sparse_set_complex(SparseMatrix* matrix) {
    check_matrix(matrix);
    matrix->complex = true;
}

void sparse_mna_preorder(SparseMatrix* matrix) {
    check_usable(matrix);
    if (matrix->rows_linked) return;
    int start = 1;
    bool another_pass = true;
    while (another_pass) {
        another_pass = false;
        bool swapped = false;
        Element* twin1 = nullptr;
        Element* twin2 = nullptr;
        for (int j = start; j <= matrix->size; ++j) {
            if (matrix->diag[j]) continue;
            int twins = count_twins(matrix, j, &twin1, &twin2);
            if (twins == 1) {
                swap_columns(matrix, twin1, twin2);
                swapped = true;
            } else if (twins > 1 && !another_pass) {
                another_pass = true;
                start = j;
            }
        }
        // Only columns with several twin pairs are left: settle the first one and look again.
        if (another_pass) {
            for (int j = start; !swapped && j <= matrix->size; ++j) {
                if (matrix->diag[j]) continue;
                if (count_twins(matrix, j, &twin1, &twin2) > 0) {
                    swap_columns(matrix, twin1, twin2);
                    swapped = true;
                }
            }
        }
    }
}

void sparse_multiply(SparseMatrix* matrix, double* result, double* iresult, const double* vector,
                     const double* ivector) {
    check_matrix(matrix);
    check(!matrix->factored);
    const bool complex = matrix->complex && iresult && ivector;
    for (int i = 1; i <= matrix->ext_size; ++i) {
        result[i] = 0.0;
        if (complex) iresult[i] = 0.0;
    }
    for (int c = 1; c <= matrix->size; ++c) {
        const int ext_col = matrix->int_to_ext_col[c];
        const double xr = vector[ext_col];
        const double xi = complex ? ivector[ext_col] : 0.0;
        for (const Element* e = matrix->first_in_col[c]; e; e = e->next_in_col) {
            const int ext_row = matrix->int_to_ext_row[e->row];
            if (complex) {
                result[ext_row] += e->value->real * xr - e->value->imag * xi;
                iresult[ext_row] += e->value->real * xi + e->value->imag * xr;
            } else {
                result[ext_row] += e->value->real * xr;
            }
        }
    }
}

void sparse_load_gmin(SparseMatrix* matrix, double conductance) {
    check_matrix(matrix);
    if (conductance == 0.0) return;
    for (int i = 1; i <= matrix->size; ++i)
        if (matrix->diag[i]) matrix->diag[i]->value->real += conductance;
}

int sparse_add_column(SparseMatrix* matrix, int target, int source) {
    check_matrix(matrix);
    const int to = internal_column(matrix, target);
    const int from = internal_column(matrix, source);
    if (to <= 0 || from <= 0) return matrix->error;
    try {
        for (Element* e = matrix->first_in_col[from]; e; e = e->next_in_col) {
            Element* t = find_or_create(matrix, e->row, to);
            t->value->real += e->value->real;
            t->value->imag += e->value->imag;
        }
    } catch (const std::bad_alloc&) {
        matrix->error = err_no_memory;
    }
    return matrix->error;
}

int sparse_zero_column(SparseMatrix* matrix, int col) {
    check_matrix(matrix);
    const int c = internal_column(matrix, col);
    if (c <= 0) return matrix->error;
    for (Element* e = matrix->first_in_col[c]; e; e = e->next_in_col) {
        *e->value = ElementValue{};
    }
    return matrix->error;
}
