// Markowitz ordering: right-looking elimination on a scratch copy of the structure, choosing at
// each step the acceptable pivot of smallest Markowitz product, diagonal pivots first.
#include "simulator/core/sparse/sparse_internal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

namespace sparse_detail {

// Parity by cycle counting: a permutation of n items with c cycles takes n - c swaps. With base 1,
// {2, 1, 3} has the cycles {0, 1} and {2}, so 3 - 2 = 1 and it is odd. Each of base to base + n -
// 1 must occur once in `to`, since its values index `seen` directly.
bool odd_permutation(const std::vector<int>& to, int base) {
    const int n = static_cast<int>(to.size());
    std::vector<char> seen(n, 0);
    int cycles = 0;
    for (int i = 0; i < n; ++i) {
        if (seen[i]) continue;
        ++cycles;
        for (int j = i; !seen[j]; j = to[j] - base)
            seen[j] = 1;
    }
    return (n - cycles) % 2 != 0;
}

namespace {

// Products below this have a bucket each; larger ones share buckets of about 1/16 of an octave,
// sorted when searched.
constexpr int exact_buckets = 4096;
// Sixteen buckets for each octave from 2^12 up. Products are capped at INT_MAX, which lands in
// octave 30, sub-bucket 15, index 4096 + 18 * 16 + 15 = 4399, inside the range.
constexpr int bucket_count = exact_buckets + 20 * 16;
constexpr int ties_multiplier = 5;
// Ratio ties are compared among a few candidates only: every candidate costs a column scan.
constexpr int max_ties = 8;

// Never decreasing in the product, so a lower bucket cannot hide a larger product than a higher
// one. For 5000 the octave is 12 and the four bits below the leading one give 3, hence bucket
// 4099, shared by 4864 to 5119. The product must not be negative.
int bucket_of(long long product) {
    if (product < exact_buckets) return static_cast<int>(product);
    int octave = 63 - __builtin_clzll(static_cast<unsigned long long>(product));
    int sub = static_cast<int>((product >> (octave - 4)) & 15);
    return std::min(bucket_count - 1, exact_buckets + (octave - 12) * 16 + sub);
}

// Right-looking elimination in which run() copies the matrix, then alternates a pivot search with
// eliminate(), and build_factors() converts the recorded steps at the end. Rows and columns count
// from 0 in here but from 1 in SparseMatrix, hence the shifts by one wherever the two meet. Values
// are kept on the column side only; the row side is pure structure.
template <class T> class Orderer {
public:
    explicit Orderer(SparseMatrix* m) : m_(m), n_(m->size) {}
    int run(int forced);

private:
    // Each entry knows where its twin record sits in the other direction, so that finding or
    // removing an entry never searches.
    struct Entry {
        int row;
        int rpos; // index of the record in rows_[row]
        T val;
    };
    struct RowRecord {
        int col;
        int cpos; // index of the entry in cols_[col]
    };

    SparseMatrix* m_;
    int n_;
    std::vector<std::vector<Entry>> cols_;     // active part by column, no order
    std::vector<std::vector<RowRecord>> rows_; // active part by row, no order
    // Each active row is paired with one active column: its "diagonal". Exchanges in an off-
    // diagonal pivot re-pair the two partners left over.
    std::vector<int> partner_col_, partner_row_;
    // Tells whether the paired position has a stored entry, even one whose value is zero. A pair
    // without one stays out of the buckets, and only search_whole can pick from its row until a
    // fill-in lands there or the row is paired anew.
    std::vector<char> has_diag_;
    // Buckets of the pairs with a structural diagonal by Markowitz product (doubly linked).
    std::vector<int> head_, next_, prev_, key_;
    // No bucket below this one is occupied. Inserting lowers it, and search_diagonal raises it
    // only past empty buckets at the front, so a bucket whose candidates were all rejected is
    // looked at again next step.
    int min_key_ = 0;
    std::vector<int> group_;
    // Per row: the step whose pivot column holds it, its multiplier there, and the column update
    // that last met it.
    struct RowSlot {
        int step;
        int seen;
        T multiplier;
    };
    // Stamps make a slot stale without clearing it: it counts only while `step` equals the current
    // step, and `seen` only while it equals the current column update.
    std::vector<RowSlot> slots_;
    int stamp_ = 0;
    std::vector<int> touched_, touch_mark_;
    int touch_stamp_ = 0;

    std::vector<int> prow_, pcol_;
    std::vector<T> pivots_;
    std::vector<int> lstart_, lrow_, ustart_, ucol_;
    std::vector<T> lval_, uval_;

    // The entry at the crossing is not counted, so a row of 3 entries and a column of 4 give 2 * 3
    // = 6, the most fill-ins that pivot could cause. An emptied list counts as 0, not -1.
    int row_count(int i) const { return std::max(0, static_cast<int>(rows_[i].size()) - 1); }
    int col_count(int j) const { return std::max(0, static_cast<int>(cols_[j].size()) - 1); }
    static long long product(int a, int b) {
        return std::min<long long>(static_cast<long long>(a) * b, INT_MAX);
    }
    long long pair_product(int i) const {
        return product(row_count(i), col_count(partner_col_[i]));
    }

    void add_entry(int row, int col, T val);
    void remove_from_col(int col, int pos);
    void remove_from_row(int row, int pos);
    void bucket_remove(int i);
    void bucket_insert(int i);
    void touch(int i);
    bool find_entry(int col, int row, T* value) const;
    bool evaluate(int i, double* ratio) const;
    // Ratio tie-breaking among the acceptable diagonals of one Markowitz product.
    struct TieSearch {
        int best = -1;
        double best_ratio = 0.0;
        long long ties = 0;
        long long examined = 0;
    };
    // Offers pair i to the search of its group; true when the group needs no more candidates
    // (the first one examined was acceptable, or enough ties were compared).
    bool offer(int i, long long p, TieSearch* t) const;
    bool search_diagonal(int* row, int* col);
    bool search_whole(int* row, int* col);
    void eliminate(int r, int c, T pivot);
    void build_factors();
};

// The two pushes depend on their order: rpos is the row's length before its record is added, cpos
// the column's length after its entry was. Nothing looks for an existing entry, so the caller must
// know that the position is free.
template <class T> void Orderer<T>::add_entry(int row, int col, T val) {
    cols_[col].push_back({row, static_cast<int>(rows_[row].size()), val});
    rows_[row].push_back({col, static_cast<int>(cols_[col].size()) - 1});
}

// Constant time: the last entry moves into the gap and its row record is told the new place. Only
// the column side goes; the twin record in the row is left for the caller to drop.
template <class T> void Orderer<T>::remove_from_col(int col, int pos) {
    std::vector<Entry>& entries = cols_[col];
    if (pos + 1 != static_cast<int>(entries.size())) {
        entries[pos] = entries.back();
        rows_[entries[pos].row][entries[pos].rpos].cpos = pos;
    }
    entries.pop_back();
}

template <class T> void Orderer<T>::remove_from_row(int row, int pos) {
    std::vector<RowRecord>& records = rows_[row];
    if (pos + 1 != static_cast<int>(records.size())) {
        records[pos] = records.back();
        cols_[records[pos].col][records[pos].cpos].rpos = pos;
    }
    records.pop_back();
}

// Unlinks by the key stored at insertion, because the counts may have changed since and a
// recomputed product could name another bucket. A pair in no bucket has key -1 and is passed over,
// so callers need not check.
template <class T> void Orderer<T>::bucket_remove(int i) {
    if (key_[i] < 0) return;
    if (prev_[i] >= 0)
        next_[prev_[i]] = next_[i];
    else
        head_[key_[i]] = next_[i];
    if (next_[i] >= 0) prev_[next_[i]] = prev_[i];
    key_[i] = -1;
}

// The pair must be in no bucket and its row still active, as the key comes from the current
// counts. It goes to the front, so the pair inserted last is examined first.
template <class T> void Orderer<T>::bucket_insert(int i) {
    int k = bucket_of(pair_product(i));
    key_[i] = k;
    prev_[i] = -1;
    next_[i] = head_[k];
    if (head_[k] >= 0) prev_[head_[k]] = i;
    head_[k] = i;
    min_key_ = std::min(min_key_, k);
}

// Collects a pair once per step, however many changed rows and columns lead to it, so that it is
// re-bucketed only once.
template <class T> void Orderer<T>::touch(int i) {
    if (touch_mark_[i] == touch_stamp_) return;
    touch_mark_[i] = touch_stamp_;
    touched_.push_back(i);
}

template <class T> bool Orderer<T>::find_entry(int col, int row, T* value) const {
    for (const Entry& e : cols_[col])
        if (e.row == row) {
            *value = e.val;
            return true;
        }
    return false;
}

// Whether the diagonal of pair i is an acceptable pivot; its ratio (largest other magnitude in
// the column over its own) breaks ties.
template <class T> bool Orderer<T>::evaluate(int i, double* ratio) const {
    // Stays negative when the column has no entry at the paired row, which then fails the test
    // below for thresholds of zero or more.
    double own = -1.0;
    double largest_other = 0.0;
    for (const Entry& e : cols_[partner_col_[i]]) {
        double a = magnitude(e.val);
        if (e.row == i)
            own = a;
        else
            largest_other = std::max(largest_other, a);
    }
    // Written as a negated "greater than" so that a NaN magnitude on the diagonal is refused too.
    // With 2 on the diagonal and 8 as the largest other, the ratio is 4; a smaller ratio means
    // smaller multipliers.
    if (!(own > m_->abs_threshold && own > m_->rel_threshold * largest_other)) return false;
    *ratio = largest_other / own;
    return true;
}

template <class T> bool Orderer<T>::offer(int i, long long p, TieSearch* t) const {
    double ratio = 0.0;
    const bool acceptable = evaluate(i, &ratio);
    const bool first = t->examined++ == 0;
    if (!acceptable) return false;
    if (t->best < 0) {
        t->best = i;
        t->best_ratio = ratio;
        return first;
    }
    // From the second acceptable candidate on, the search ends after 5 * p ties or 8, whichever is
    // less: at the first tie for p = 0, at the fifth for p = 1, at the eighth for p of 2 or more.
    ++t->ties;
    if (ratio < t->best_ratio) {
        t->best = i;
        t->best_ratio = ratio;
    }
    return t->ties >= ties_multiplier * p || t->ties >= max_ties;
}

template <class T> bool Orderer<T>::search_diagonal(int* row, int* col) {
    for (int k = min_key_; k < bucket_count; ++k) {
        if (head_[k] < 0) {
            if (k == min_key_) ++min_key_;
            continue;
        }
        TieSearch t;
        if (k < exact_buckets) {
            // Here the bucket number is the product itself, so the whole list is one tie group and
            // needs no sorting.
            for (int i = head_[k]; i >= 0 && !offer(i, k, &t); i = next_[i]) {
            }
        } else {
            std::vector<int>& group = group_;
            group.clear();
            for (int i = head_[k]; i >= 0; i = next_[i])
                group.push_back(i);
            // A shared bucket mixes products, so it is split into runs of equal product, smallest
            // first. The sort is stable to keep list order within a run, and a later run is tried
            // only when the earlier ones had no acceptable pivot.
            std::stable_sort(group.begin(), group.end(),
                             [&](int a, int b) { return pair_product(a) < pair_product(b); });
            for (size_t g = 0; g < group.size() && t.best < 0;) {
                const long long p = pair_product(group[g]);
                t = TieSearch{};
                for (; g < group.size() && pair_product(group[g]) == p; ++g)
                    if (offer(group[g], p, &t)) break;
                while (g < group.size() && pair_product(group[g]) == p)
                    ++g;
            }
        }
        // All diagonals of this bucket failed the thresholds; go on to larger products. The bucket
        // is not empty, so min_key_ stays where it is.
        if (t.best < 0) continue;
        *row = t.best;
        *col = partner_col_[t.best];
        return true;
    }
    return false;
}

// Any element of the active submatrix, by the same rules; with nothing acceptable, the largest
// element (a small pivot is tolerated). Fails only when every active element is zero.
template <class T> bool Orderer<T>::search_whole(int* row, int* col) {
    int best_row = -1;
    int best_col = -1;
    long long best_product = LLONG_MAX;
    double best_ratio = 0.0;
    long long ties = 0;
    int largest_row = -1;
    int largest_col = -1;
    double largest = 0.0;
    for (int j = 0; j < n_; ++j) {
        if (partner_row_[j] < 0) continue;
        double col_max = 0.0;
        for (const Entry& e : cols_[j])
            col_max = std::max(col_max, magnitude(e.val));
        // An empty column or one of zeros has no pivot to offer, and skipping it keeps zeros out
        // of the ratio's divisor below.
        if (col_max == 0.0) continue;
        for (const Entry& e : cols_[j]) {
            double a = magnitude(e.val);
            if (a > largest) {
                largest = a;
                largest_row = e.row;
                largest_col = j;
            }
            long long p = product(row_count(e.row), col_count(j));
            // The cheap product test comes before the threshold test. The largest element was
            // recorded above it, so that the fallback also sees elements refused here.
            if (p > best_product) continue;
            if (!(a > m_->rel_threshold * col_max && a > m_->abs_threshold)) continue;
            double ratio = col_max / a;
            if (p < best_product) {
                best_product = p;
                best_row = e.row;
                best_col = j;
                best_ratio = ratio;
                ties = 0;
            } else {
                ++ties;
                if (ratio < best_ratio) {
                    best_row = e.row;
                    best_col = j;
                    best_ratio = ratio;
                }
                if (ties >= ties_multiplier * best_product) {
                    *row = best_row;
                    *col = best_col;
                    return true;
                }
            }
        }
    }
    if (best_row < 0) {
        best_row = largest_row;
        best_col = largest_col;
    }
    if (best_row < 0) return false;
    *row = best_row;
    *col = best_col;
    return true;
}

template <class T> void Orderer<T>::eliminate(int r, int c, T pivot) {
    ++touch_stamp_;
    touched_.clear();
    bucket_remove(r);
    // An off-diagonal pivot breaks two pairs, and the row and column left over become a pair. With
    // pairs (0,0) and (1,1) and the pivot at row 0, column 1, row 1 is now paired with column 0.
    // Its diagonal flag must be looked up afresh, since the old one described another position.
    if (partner_col_[r] != c) {
        int left_col = partner_col_[r];
        int left_row = partner_row_[c];
        bucket_remove(left_row);
        partner_col_[left_row] = left_col;
        partner_row_[left_col] = left_row;
        T unused{};
        has_diag_[left_row] = find_entry(left_col, left_row, &unused);
        touch(left_row);
    }
    // From here -1 marks the row and column as eliminated; the searches and the re-bucketing below
    // rely on it.
    partner_col_[r] = -1;
    partner_row_[c] = -1;

    prow_.push_back(r);
    pcol_.push_back(c);
    pivots_.push_back(pivot);
    // L takes the column divided by the pivot, its unit diagonal left implicit; U takes the pivot
    // row as it stands, and the pivots are kept apart.
    const T inverse = reciprocal(pivot);
    const size_t lbegin = lrow_.size();
    lstart_.push_back(static_cast<int>(lbegin));
    for (const Entry& e : cols_[c])
        if (e.row != r) {
            lrow_.push_back(e.row);
            lval_.push_back(e.val * inverse);
        }
    const size_t lend = lrow_.size();
    // Taken after the push, so the first step is 1 and the zeros that slots_ starts with match no
    // step.
    const int step_stamp = static_cast<int>(prow_.size());
    for (size_t l = lbegin; l < lend; ++l)
        slots_[lrow_[l]] = {step_stamp, 0, lval_[l]};
    ustart_.push_back(static_cast<int>(ucol_.size()));

    for (const RowRecord& record : rows_[r]) {
        const int j = record.col;
        if (j == c) continue;
        std::vector<Entry>& col = cols_[j];
        // A copy, not a reference: the removal on the next line overwrites or drops that place.
        // The records of row r itself stay put during this loop, because both removal and fill-in
        // touch other rows only.
        const T u = col[record.cpos].val;
        remove_from_col(j, record.cpos);
        ucol_.push_back(j);
        uval_.push_back(u);
        if (partner_row_[j] >= 0) touch(partner_row_[j]);
        if (lbegin == lend) continue;
        // Update the entries the column has, then add the fill-ins it lacks.
        ++stamp_;
        size_t hits = 0;
        for (Entry& e : col) {
            RowSlot& slot = slots_[e.row];
            if (slot.step != step_stamp) continue;
            // With pivot 2 and column entry 4 the multiplier is 2; for u = 3 an entry of 10
            // becomes 10 - 2 * 3 = 4, and a missing one is added below as -6.
            e.val -= slot.multiplier * u;
            slot.seen = stamp_;
            ++hits;
        }
        // Every row with a multiplier was met in this column, so there is no fill-in and the
        // second pass can be skipped.
        if (hits == lend - lbegin) continue;
        for (size_t l = lbegin; l < lend; ++l) {
            const int i = lrow_[l];
            if (slots_[i].seen == stamp_) continue;
            add_entry(i, j, -lval_[l] * u);
            // The fill-in fell on the paired position, so this pair now has a diagonal and can
            // enter the buckets.
            if (partner_col_[i] == j) has_diag_[i] = 1;
        }
    }
    for (const Entry& e : cols_[c]) {
        if (e.row == r) continue;
        remove_from_row(e.row, e.rpos);
        touch(e.row);
    }
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<Entry>().swap(cols_[c]);
    std::vector<RowRecord>().swap(rows_[r]);

    // Keys are computed only now, when all counts of the step are final. Every row or column whose
    // length changed had its pair touched, so the buckets agree with the counts at the next
    // search.
    for (int i : touched_) {
        if (partner_col_[i] < 0) continue;
        bucket_remove(i);
        if (has_diag_[i]) bucket_insert(i);
    }
}

template <class T> void Orderer<T>::build_factors() {
    Factors& f = m_->lu;
    const int n = n_;
    f.n = n;
    f.blocks = {0, n};
    f.row_of_step.resize(n);
    f.col_of_step.resize(n);
    f.step_of_row.assign(m_->size + 1, -1);
    f.step_of_col.assign(m_->size + 1, -1);
    f.ext_row_of_step.resize(n);
    f.ext_col_of_step.resize(n);
    for (int k = 0; k < n; ++k) {
        f.row_of_step[k] = prow_[k] + 1;
        f.col_of_step[k] = pcol_[k] + 1;
        f.step_of_row[prow_[k] + 1] = k;
        f.step_of_col[pcol_[k] + 1] = k;
        f.ext_row_of_step[k] = m_->int_to_ext_row[prow_[k] + 1];
        f.ext_col_of_step[k] = m_->int_to_ext_col[pcol_[k] + 1];
    }
    // Equal parities of the row and column orders cancel, so the combined order is odd only when
    // exactly one of them is.
    f.odd = odd_permutation(f.row_of_step, 1) != odd_permutation(f.col_of_step, 1);
    if (m_->interchanges_odd) f.odd = !f.odd;

    // The closing ends let step k be read as the range from entry k to entry k + 1, the last step
    // included.
    lstart_.push_back(static_cast<int>(lrow_.size()));
    ustart_.push_back(static_cast<int>(ucol_.size()));
    f.lp = lstart_;
    f.li.resize(lrow_.size());
    // L was recorded by matrix row, as the step of a row is unknown until it is chosen; now each
    // row has one.
    for (size_t q = 0; q < lrow_.size(); ++q)
        f.li[q] = f.step_of_row[lrow_[q] + 1];
    factor_l<T>(f) = std::move(lval_);

    // U arrives by rows; turn it into columns, rows ascending.
    f.up.assign(n + 1, 0);
    for (int j : ucol_)
        ++f.up[f.step_of_col[j + 1] + 1];
    // Counting sort: counts sit one place ahead, so the running sum yields the column starts. If
    // step 0 has entries in columns 1 and 2 and step 1 in column 2, of three columns, {0, 0, 1, 2}
    // becomes {0, 0, 1, 3}. Filling by ascending step then leaves each column's rows ascending.
    for (int k = 0; k < n; ++k)
        f.up[k + 1] += f.up[k];
    f.ui.resize(ucol_.size());
    std::vector<T>& ux = factor_u<T>(f);
    ux.resize(ucol_.size());
    std::vector<int> next(f.up.begin(), f.up.end() - 1);
    for (int k = 0; k < n; ++k)
        for (int q = ustart_[k]; q < ustart_[k + 1]; ++q) {
            int at = next[f.step_of_col[ucol_[q] + 1]]++;
            f.ui[at] = k;
            ux[at] = uval_[q];
        }

    std::vector<T>& piv = factor_pivot<T>(f);
    std::vector<T>& inv = factor_pivot_inv<T>(f);
    piv = pivots_;
    inv.resize(n);
    for (int k = 0; k < n; ++k)
        inv[k] = reciprocal(piv[k]);
    complete_factors(m_, std::is_same_v<T, Complex>);
}

// The first `forced` steps reuse the pivot positions of the factors held in m_->lu, which must
// have at least that many steps. Returns 0, or err_singular with the external row and column
// stored in the matrix.
template <class T> int Orderer<T>::run(int forced) {
    const int n = n_;
    cols_.assign(n, {});
    rows_.assign(n, {});
    for (int c = 1; c <= n; ++c)
        for (const Element* e = m_->first_in_col[c]; e; e = e->next_in_col)
            add_entry(e->row - 1, c - 1, element_value<T>(e));
    partner_col_.resize(n);
    partner_row_.resize(n);
    has_diag_.resize(n);
    for (int i = 0; i < n; ++i) {
        partner_col_[i] = i;
        partner_row_[i] = i;
        has_diag_[i] = m_->diag[i + 1] != nullptr;
    }
    head_.assign(bucket_count, -1);
    next_.assign(n, -1);
    prev_.assign(n, -1);
    key_.assign(n, -1);
    // Above every bucket, so the first insertion sets it; with no diagonal at all, search_diagonal
    // finds nothing and search_whole takes over.
    min_key_ = bucket_count;
    // Counted down because insertion is at the front: each bucket then lists its pairs by
    // ascending row.
    for (int i = n - 1; i >= 0; --i)
        if (has_diag_[i]) bucket_insert(i);
    slots_.assign(n, RowSlot{0, 0, T{}});
    touch_mark_.assign(n, 0);
    prow_.reserve(n);
    pcol_.reserve(n);
    pivots_.reserve(n);

    std::vector<int> kept_rows;
    std::vector<int> kept_cols;
    if (forced > 0) {
        kept_rows.assign(m_->lu.row_of_step.begin(), m_->lu.row_of_step.begin() + forced);
        kept_cols.assign(m_->lu.col_of_step.begin(), m_->lu.col_of_step.begin() + forced);
    }
    // Cleared before any work, so that the singular return below leaves the factors marked
    // unusable.
    m_->lu.valid = false;

    for (int step = 0; step < n; ++step) {
        int r = -1;
        int c = -1;
        T pivot{};
        // A kept pivot needs only to exist and be nonzero; the thresholds are not applied to it.
        if (step < forced && find_entry(kept_cols[step] - 1, kept_rows[step] - 1, &pivot) &&
            magnitude(pivot) > 0.0) {
            r = kept_rows[step] - 1;
            c = kept_cols[step] - 1;
        } else {
            // The first kept pivot that fails ends the reuse: later kept positions might already
            // be eliminated once a different pivot is chosen.
            forced = 0;
            if (!search_diagonal(&r, &c) && !search_whole(&r, &c)) {
                // Every active element is zero: name the first column left and its partner.
                int j = 0;
                // Ends within range, because fewer than n columns have been eliminated at this
                // point.
                while (partner_row_[j] < 0)
                    ++j;
                m_->singular_row = m_->int_to_ext_row[partner_row_[j] + 1];
                m_->singular_col = m_->int_to_ext_col[j + 1];
                m_->error = err_singular;
                return err_singular;
            }
            find_entry(c, r, &pivot);
        }
        eliminate(r, c, pivot);
    }
    build_factors();
    return 0;
}

} // namespace

int order_and_eliminate(SparseMatrix* m, int forced) {
    // The search's ties go by the order of the column lists.
    sort_columns(m);
    // The value type is settled once here, so the elimination loops carry no test for complex
    // values. The working copy lives in the local orderer and is released on return.
    if (m->complex) {
        Orderer<Complex> orderer(m);
        return orderer.run(forced);
    }
    Orderer<double> orderer(m);
    return orderer.run(forced);
}

} // namespace sparse_detail
