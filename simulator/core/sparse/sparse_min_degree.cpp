// Minimum-degree order of the pattern of A + A^T: the elimination runs on a quotient graph of
// variables and elements, with approximate external degrees, element absorption, supervariables
// of indistinguishable variables, and very dense rows set aside to the end. The order is then
// post-ordered along the assembly tree so that the factorisation works on neighbouring columns.
#include "simulator/core/sparse/sparse_internal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sparse_detail {

std::vector<int> Spares::take(std::size_t size) {
    for (std::size_t k = arrays_.size(); k-- > 0;)
        if (arrays_[k].capacity() >= size) {
            std::vector<int> array = std::move(arrays_[k]);
            arrays_[k] = std::move(arrays_.back());
            arrays_.pop_back();
            array.resize(size);
            return array;
        }
    std::vector<int> array;
    array.reserve(std::max(size, least_));
    array.resize(size);
    return array;
}

std::vector<int> Spares::take(std::size_t size, int value) {
    std::vector<int> array = take(size);
    std::fill(array.begin(), array.end(), value);
    return array;
}

void Spares::give(std::vector<int>& array) {
    if (array.capacity() > 0) arrays_.push_back(std::move(array));
    array = {};
}

Adjacency::Adjacency(int vertices, std::size_t entries, Spares& spares)
    : start(spares.take(static_cast<std::size_t>(vertices))),
      length(spares.take(static_cast<std::size_t>(vertices))),
      // Room for the elements' lists beside the graph's: packing them runs seldom.
      size(static_cast<int>(std::min(entries + entries / 2 + static_cast<std::size_t>(vertices),
                                     static_cast<std::size_t>(std::numeric_limits<int>::max())))),
      index(std::make_unique_for_overwrite<int[]>(static_cast<std::size_t>(size))) {
    check(entries <= static_cast<std::size_t>(size));
}

namespace {

class MinimumDegree {
public:
    MinimumDegree(Adjacency graph, Spares& spares);
    ~MinimumDegree();
    std::vector<int> run();

private:
    enum class Kind : char { variable, element, absorbed, merged, dense };

    int n_;
    Spares& spares_;
    std::vector<Kind> kind_;
    // Every list in one array: vertex i's from start_[i]. A variable's are its adjacent
    // variables (variable_count_) and then its adjacent elements (element_count_); an element's
    // the variables it holds (variable_count_). An elimination a variable takes part in adds the
    // new element to its lists and takes away at least the pivot or an element the pivot
    // absorbed, so a variable's lists are rewritten where they are. An element's goes where the
    // pivot's were when it fits, else behind the rest, and the lists are packed together when
    // the end is reached: together they never hold more than the graph did.
    std::vector<int> start_, variable_count_, element_count_;
    std::unique_ptr<int[]> work_;
    int work_size_ = 0, work_used_ = 0;
    std::vector<int> weight_; // variables a principal variable stands for
    // Of a variable its approximate degree, of an element the weight of its variables.
    std::vector<int> degree_;
    // Degree buckets, doubly linked.
    std::vector<int> head_, next_, previous_;
    int smallest_ = 0;
    // Marks by stamp; of an element met while the pivot's forms, the weight of its variables
    // outside the pivot's element.
    std::vector<int> mark_, outside_;
    int stamp_ = 0;
    // The variables merged into a principal one, and the assembly tree.
    std::vector<int> merged_next_, merged_last_, parent_;
    std::vector<int> eliminated_; // principal variables in the order they became elements
    int remaining_ = 0;           // weight of the variables not yet eliminated
    // Scratch of one elimination, kept so that the steps do not allocate.
    std::vector<int> members_, adjacent_weight_;
    std::vector<std::pair<unsigned long, int>> keyed_;

    int* variables(int i) { return work_.get() + start_[i]; }
    void bucket_insert(int i) {
        const int d = std::min(degree_[i], n_);
        previous_[i] = -1;
        next_[i] = head_[d];
        if (head_[d] >= 0) previous_[head_[d]] = i;
        head_[d] = i;
        smallest_ = std::min(smallest_, d);
    }
    void bucket_remove(int i) {
        if (previous_[i] >= 0)
            next_[previous_[i]] = next_[i];
        else
            head_[std::min(degree_[i], n_)] = next_[i];
        if (next_[i] >= 0) previous_[next_[i]] = previous_[i];
    }
    int take_smallest() {
        while (head_[smallest_] < 0)
            ++smallest_;
        const int p = head_[smallest_];
        bucket_remove(p);
        return p;
    }
    void eliminate(int p);
    bool merge_indistinguishable();
    void store_element(int p, int pivot_room);
    void pack();
    std::vector<int> postorder(const std::vector<int>& dense);
};

MinimumDegree::MinimumDegree(Adjacency graph, Spares& spares)
    : n_(static_cast<int>(graph.start.size())), spares_(spares), kind_(n_, Kind::variable),
      start_(std::move(graph.start)), variable_count_(std::move(graph.length)),
      element_count_(spares.take(n_, 0)), work_(std::move(graph.index)), work_size_(graph.size),
      weight_(spares.take(n_, 1)), degree_(spares.take(n_)), head_(spares.take(n_ + 1, -1)),
      next_(spares.take(n_)), previous_(spares.take(n_)), mark_(spares.take(n_, 0)),
      outside_(spares.take(n_)), merged_next_(spares.take(n_, -1)), merged_last_(spares.take(n_)),
      parent_(spares.take(n_, -1)), eliminated_(spares.take(n_)) {
    eliminated_.clear();
    for (int i = 0; i < n_; ++i)
        merged_last_[i] = i;
    if (n_ > 0) work_used_ = start_[n_ - 1] + variable_count_[n_ - 1];
}

MinimumDegree::~MinimumDegree() {
    for (std::vector<int>* array :
         {&start_, &variable_count_, &element_count_, &weight_, &degree_, &head_, &next_,
          &previous_, &mark_, &outside_, &merged_next_, &merged_last_, &parent_, &eliminated_})
        spares_.give(*array);
}

std::vector<int> MinimumDegree::run() {
    // Rows far denser than the rest (a supply node in a large circuit) would make every degree
    // update slow and gain nothing: they go last.
    const int dense_degree = std::max(16, static_cast<int>(10.0 * std::sqrt(n_)));
    std::vector<int> dense;
    for (int i = 0; i < n_; ++i)
        if (variable_count_[i] > dense_degree) {
            kind_[i] = Kind::dense;
            dense.push_back(i);
        }
    remaining_ = n_ - static_cast<int>(dense.size());
    for (int i = 0; i < n_; ++i) {
        if (kind_[i] != Kind::variable) continue;
        if (!dense.empty()) {
            int* list = variables(i);
            int kept = 0;
            for (int k = 0; k < variable_count_[i]; ++k)
                if (kind_[list[k]] != Kind::dense) list[kept++] = list[k];
            variable_count_[i] = kept;
        }
        degree_[i] = variable_count_[i];
    }
    smallest_ = n_;
    for (int i = n_ - 1; i >= 0; --i)
        if (kind_[i] == Kind::variable) bucket_insert(i);
    while (remaining_ > 0)
        eliminate(take_smallest());
    return postorder(dense);
}

void MinimumDegree::eliminate(int p) {
    Kind* const kind = kind_.data();
    int* const mark = mark_.data();
    int* const weight = weight_.data();
    int* const start = start_.data();
    int* const variable_count = variable_count_.data();
    int* const element_count = element_count_.data();
    int* const outside = outside_.data();
    int* const degree = degree_.data();
    int* const work = work_.get();
    // The new element: p's variables and those of the elements around it, which it absorbs.
    const int stamp = ++stamp_;
    mark[p] = stamp;
    std::vector<int>& members = members_;
    members.clear();
    int size = 0;
    {
        auto join = [&](const int* held, int count) {
            for (int h = 0; h < count; ++h) {
                const int v = held[h];
                if (kind[v] == Kind::variable && mark[v] != stamp) {
                    mark[v] = stamp;
                    members.push_back(v);
                    size += weight[v];
                }
            }
        };
        const int* list = work + start[p];
        join(list, variable_count[p]);
        const int* around = list + variable_count[p];
        for (int k = 0; k < element_count[p]; ++k) {
            const int e = around[k];
            if (kind[e] != Kind::element) continue;
            join(work + start[e], variable_count[e]);
            kind[e] = Kind::absorbed;
            variable_count[e] = 0;
            parent_[e] = p;
        }
    }
    const int pivot_room = variable_count[p] + element_count[p];
    variable_count[p] = 0;
    element_count[p] = 0;
    remaining_ -= weight[p];
    kind[p] = Kind::element;
    degree[p] = size;
    eliminated_.push_back(p);

    // The lists of the members lose what p now stands for; meanwhile the weight of each one's
    // variables, and |Le \ Lp| for every other element next to a member.
    std::vector<int>& adjacent_weight = adjacent_weight_;
    if (adjacent_weight.size() < members.size()) adjacent_weight.resize(members.size());
    for (std::size_t m = 0; m < members.size(); ++m) {
        const int i = members[m];
        bucket_remove(i);
        int* list = work + start[i];
        const int count = variable_count[i];
        int kept = 0;
        int around_weight = 0;
        for (int k = 0; k < count; ++k) {
            const int v = list[k];
            if (kind[v] == Kind::variable && mark[v] != stamp) {
                list[kept++] = v;
                around_weight += weight[v];
            }
        }
        adjacent_weight[m] = around_weight;
        const int* around = list + count;
        int* kept_around = list + kept;
        int kept_elements = 0;
        for (int k = 0; k < element_count[i]; ++k) {
            const int e = around[k];
            if (kind[e] != Kind::element) continue;
            kept_around[kept_elements++] = e;
            if (mark[e] != stamp) {
                mark[e] = stamp;
                outside[e] = degree[e];
            }
            outside[e] -= weight[i];
        }
        kept_around[kept_elements++] = p;
        variable_count[i] = kept;
        element_count[i] = kept_elements;
    }

    // Approximate external degrees; an element inside p is absorbed at once.
    for (std::size_t m = 0; m < members.size(); ++m) {
        const int i = members[m];
        int external = adjacent_weight[m];
        int* around = work + start[i] + variable_count[i];
        const int count = element_count[i];
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            const int e = around[k];
            if (e != p) {
                if (kind[e] != Kind::element) continue;
                if (outside[e] == 0) {
                    kind[e] = Kind::absorbed;
                    variable_count[e] = 0;
                    parent_[e] = p;
                    continue;
                }
                external += outside[e];
            }
            around[kept++] = e;
        }
        element_count[i] = kept;
        const int inside = size - weight[i];
        const int bound = std::min(degree[i] + inside, remaining_ - weight[i]);
        degree[i] = std::max(0, std::min(bound, external + inside));
    }

    if (merge_indistinguishable())
        std::erase_if(members, [&](int v) { return kind[v] != Kind::variable; });
    store_element(p, pivot_room);
    size = 0;
    for (int v : members) {
        size += weight[v];
        bucket_insert(v);
    }
    degree[p] = size;
}

// The variables of the new element p (the members left), where p's own lists were when they
// fit, else behind the rest.
void MinimumDegree::store_element(int p, int pivot_room) {
    const int count = static_cast<int>(members_.size());
    if (count > pivot_room) {
        if (count > work_size_ - work_used_) pack();
        check(count <= work_size_ - work_used_);
        start_[p] = work_used_;
        work_used_ += count;
    }
    std::copy(members_.begin(), members_.end(), variables(p));
    variable_count_[p] = count;
}

// Moves every list that is still read to the front of the array, in the order they lie: the
// first entry of each is kept aside and its place marks whose list starts there.
void MinimumDegree::pack() {
    std::vector<int> first = spares_.take(n_);
    int* work = work_.get();
    for (int i = 0; i < n_; ++i) {
        if (kind_[i] != Kind::variable && kind_[i] != Kind::element) continue;
        if (variable_count_[i] + element_count_[i] == 0) continue;
        first[i] = work[start_[i]];
        work[start_[i]] = -(i + 1);
    }
    int to = 0;
    for (int from = 0; from < work_used_;) {
        if (work[from] >= 0) {
            ++from;
            continue;
        }
        const int i = -work[from] - 1;
        const int length = variable_count_[i] + element_count_[i];
        work[from] = first[i];
        std::copy(work + from, work + from + length, work + to);
        start_[i] = to;
        to += length;
        from += length;
    }
    work_used_ = to;
    spares_.give(first);
}

// Members whose element and variable lists are the same stand for each other from now on: the
// first one found takes the others' weight. Whether any did.
bool MinimumDegree::merge_indistinguishable() {
    const std::vector<int>& members = members_;
    if (members.size() < 2) return false;
    auto key_of = [&](int i) {
        unsigned long key = 0;
        const int* list = variables(i);
        for (int k = 0; k < variable_count_[i] + element_count_[i]; ++k)
            key += static_cast<unsigned long>(list[k]);
        return key;
    };
    // By key, members of one key in their order: the places in `members` break the ties.
    std::vector<std::pair<unsigned long, int>>& keyed = keyed_;
    keyed.clear();
    for (int place = 0; place < static_cast<int>(members.size()); ++place)
        keyed.push_back({key_of(members[place]), place});
    if (keyed.size() == 2) {
        // The common case of a pivot with two neighbours left.
        if (keyed[0].first != keyed[1].first) return false;
    } else {
        std::sort(keyed.begin(), keyed.end());
    }
    for (auto& entry : keyed)
        entry.second = members[entry.second];
    auto same_lists = [&](int a, int b) {
        if (element_count_[a] != element_count_[b] || variable_count_[a] != variable_count_[b])
            return false;
        const int stamp = ++stamp_;
        const int length = variable_count_[a] + element_count_[a];
        const int* list_a = variables(a);
        for (int k = 0; k < length; ++k)
            mark_[list_a[k]] = stamp;
        const int* list_b = variables(b);
        for (int k = 0; k < length; ++k)
            if (mark_[list_b[k]] != stamp) return false;
        return true;
    };
    bool merged = false;
    for (size_t first = 0; first < keyed.size();) {
        size_t last = first;
        while (last < keyed.size() && keyed[last].first == keyed[first].first)
            ++last;
        for (size_t a = first; a < last; ++a) {
            const int i = keyed[a].second;
            if (kind_[i] != Kind::variable) continue;
            for (size_t b = a + 1; b < last; ++b) {
                const int j = keyed[b].second;
                if (kind_[j] != Kind::variable || !same_lists(i, j)) continue;
                weight_[i] += weight_[j];
                degree_[i] = std::max(0, degree_[i] - weight_[j]);
                kind_[j] = Kind::merged;
                variable_count_[j] = 0;
                element_count_[j] = 0;
                merged_next_[merged_last_[i]] = j;
                merged_last_[i] = merged_last_[j];
                merged = true;
            }
        }
        first = last;
    }
    if (!merged) return false;
    // The variables next to the merged ones must forget them.
    for (int i : members) {
        if (kind_[i] != Kind::variable) continue;
        int* list = variables(i);
        const int count = variable_count_[i];
        int kept = 0;
        for (int k = 0; k < count; ++k)
            if (kind_[list[k]] == Kind::variable) list[kept++] = list[k];
        if (kept == count) continue;
        std::copy(list + count, list + count + element_count_[i], list + kept);
        variable_count_[i] = kept;
    }
    return true;
}

// Children before their parents, each subtree in one piece; the supervariables in the order
// they merged, the dense rows last.
std::vector<int> MinimumDegree::postorder(const std::vector<int>& dense) {
    // The buckets are empty by now: their links hold each element's first child and next
    // sibling, in the order they were eliminated.
    std::vector<int>& first_child = next_;
    std::vector<int>& sibling = previous_;
    std::fill(first_child.begin(), first_child.end(), -1);
    std::vector<int> roots;
    for (auto it = eliminated_.rbegin(); it != eliminated_.rend(); ++it) {
        const int e = *it;
        if (parent_[e] < 0) {
            roots.push_back(e);
        } else {
            sibling[e] = first_child[parent_[e]];
            first_child[parent_[e]] = e;
        }
    }
    std::vector<int> order = spares_.take(n_);
    order.clear();
    // The path from a root down to the element at hand, in the room of the list of eliminations;
    // each takes its children one by one.
    std::vector<int>& path = eliminated_;
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        path.assign(1, *root);
        while (!path.empty()) {
            const int e = path.back();
            if (const int child = first_child[e]; child >= 0) {
                first_child[e] = sibling[child];
                path.push_back(child);
                continue;
            }
            path.pop_back();
            for (int v = e; v >= 0; v = merged_next_[v])
                order.push_back(v);
        }
    }
    order.insert(order.end(), dense.begin(), dense.end());
    return order;
}

} // namespace

RowPattern row_pattern(const ColumnCopy& a, Spares& spares) {
    const int n = static_cast<int>(a.start.size()) - 2;
    RowPattern p;
    p.start = spares.take(static_cast<std::size_t>(n) + 2, 0);
    for (int q = 0; q < a.start[n + 1]; ++q)
        ++p.start[a.rows[q] + 1];
    for (int r = 1; r <= n + 1; ++r)
        p.start[r] += p.start[r - 1];
    p.columns = spares.take(static_cast<std::size_t>(p.start[n + 1]));
    std::vector<int> next = spares.take(static_cast<std::size_t>(n) + 1);
    std::copy(p.start.begin(), p.start.end() - 1, next.begin());
    for (int c = 1; c <= n; ++c)
        for (int q = a.start[c]; q < a.start[c + 1]; ++q)
            p.columns[next[a.rows[q]]++] = c;
    spares.give(next);
    return p;
}

std::vector<int> minimum_degree_order(const SparseMatrix* m) {
    return minimum_degree_order(column_copy(m));
}

std::vector<int> minimum_degree_order(const ColumnCopy& a) {
    const int n = static_cast<int>(a.start.size()) - 2;
    Spares spares(static_cast<std::size_t>(n) + 2);
    RowPattern by_rows = row_pattern(a, spares);
    // The pattern of A + A^T without the diagonal, each list ascending: the column's rows
    // (sorted) merged with the row's columns (ascending, as a pass over the columns meets them).
    Adjacency graph(n, 2 * static_cast<std::size_t>(a.start[n + 1]), spares);
    int used = 0;
    for (int c = 1; c <= n; ++c) {
        graph.start[c - 1] = used;
        int p = a.start[c];
        const int p_end = a.start[c + 1];
        int q = by_rows.start[c];
        const int q_end = by_rows.start[c + 1];
        int last = 0;
        while (p < p_end || q < q_end) {
            int v;
            if (p == p_end || (q < q_end && by_rows.columns[q] < a.rows[p])) {
                v = by_rows.columns[q++];
            } else {
                v = a.rows[p++];
                if (q < q_end && by_rows.columns[q] == v) ++q;
            }
            if (v == c || v == last) continue;
            last = v;
            graph.index[used++] = v - 1;
        }
        graph.length[c - 1] = used - graph.start[c - 1];
    }
    spares.give(by_rows.start);
    spares.give(by_rows.columns);
    std::vector<int> order = minimum_degree_order(std::move(graph), spares);
    for (int& i : order)
        ++i;
    return order;
}

std::vector<int> minimum_degree_order(Adjacency graph, Spares& spares) {
    return MinimumDegree(std::move(graph), spares).run();
}

} // namespace sparse_detail
