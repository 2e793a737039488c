// Minimum-degree order of the pattern of A + A^T: the elimination runs on a quotient graph of
// variables and elements, with approximate external degrees, element absorption, supervariables
// of indistinguishable variables, and very dense rows set aside to the end. The order is then
// post-ordered along the assembly tree so that the factorisation works on neighbouring columns.
#include "simulator/core/sparse/sparse_internal.h"

#include <algorithm>
#include <cmath>

namespace sparse_detail {

namespace {

class MinimumDegree {
public:
    explicit MinimumDegree(std::vector<std::vector<int>> adjacency);
    std::vector<int> run();

private:
    enum class Kind : char { variable, element, absorbed, merged, dense };

    int n_;
    std::vector<Kind> kind_;
    std::vector<int> weight_;                 // variables a principal variable stands for
    std::vector<std::vector<int>> variables_; // of a variable: adjacent variables; of an
                                              // element: the variables it holds
    std::vector<std::vector<int>> elements_;  // of a variable: adjacent elements
    std::vector<int> element_size_;           // weighted size of an element's variables
    std::vector<int> degree_;
    // Degree buckets, doubly linked.
    std::vector<int> head_, next_, previous_;
    int smallest_ = 0;
    // Marks by stamp, and |Le \ Lp| of the elements met while forming the element p.
    std::vector<int> mark_, outside_, outside_stamp_;
    int stamp_ = 0;
    // The variables merged into a principal one, and the assembly tree.
    std::vector<int> merged_next_, merged_last_, parent_;
    std::vector<int> eliminated_; // principal variables in the order they became elements
    int remaining_ = 0;           // weight of the variables not yet eliminated
    // Scratch of one elimination, kept so that the steps do not allocate.
    std::vector<int> members_;
    std::vector<std::pair<unsigned long, int>> keyed_;

    void bucket_insert(int i);
    void bucket_remove(int i);
    int take_smallest();
    void eliminate(int p);
    void merge_indistinguishable(const std::vector<int>& members);
    std::vector<int> postorder(const std::vector<int>& dense) const;
};

MinimumDegree::MinimumDegree(std::vector<std::vector<int>> adjacency)
    : n_(static_cast<int>(adjacency.size())), kind_(n_, Kind::variable), weight_(n_, 1),
      variables_(std::move(adjacency)), elements_(n_), element_size_(n_, 0), degree_(n_, 0),
      head_(n_ + 1, -1), next_(n_, -1), previous_(n_, -1), mark_(n_, 0), outside_(n_, 0),
      outside_stamp_(n_, 0), merged_next_(n_, -1), merged_last_(n_), parent_(n_, -1) {
    for (int i = 0; i < n_; ++i)
        merged_last_[i] = i;
}

void MinimumDegree::bucket_insert(int i) {
    const int d = std::min(degree_[i], n_);
    previous_[i] = -1;
    next_[i] = head_[d];
    if (head_[d] >= 0) previous_[head_[d]] = i;
    head_[d] = i;
    smallest_ = std::min(smallest_, d);
}

void MinimumDegree::bucket_remove(int i) {
    const int d = std::min(degree_[i], n_);
    if (previous_[i] >= 0)
        next_[previous_[i]] = next_[i];
    else
        head_[d] = next_[i];
    if (next_[i] >= 0) previous_[next_[i]] = previous_[i];
}

int MinimumDegree::take_smallest() {
    while (head_[smallest_] < 0)
        ++smallest_;
    const int p = head_[smallest_];
    bucket_remove(p);
    return p;
}

std::vector<int> MinimumDegree::run() {
    // Rows far denser than the rest (a supply node in a large circuit) would make every degree
    // update slow and gain nothing: they go last.
    const int dense_degree = std::max(16, static_cast<int>(10.0 * std::sqrt(n_)));
    std::vector<int> dense;
    for (int i = 0; i < n_; ++i)
        if (static_cast<int>(variables_[i].size()) > dense_degree) {
            kind_[i] = Kind::dense;
            dense.push_back(i);
        }
    remaining_ = n_ - static_cast<int>(dense.size());
    for (int i = 0; i < n_; ++i) {
        if (kind_[i] != Kind::variable) continue;
        std::vector<int>& adjacent = variables_[i];
        std::erase_if(adjacent, [&](int j) { return kind_[j] == Kind::dense; });
        degree_[i] = static_cast<int>(adjacent.size());
    }
    smallest_ = n_;
    for (int i = n_ - 1; i >= 0; --i)
        if (kind_[i] == Kind::variable) bucket_insert(i);
    while (remaining_ > 0)
        eliminate(take_smallest());
    return postorder(dense);
}

void MinimumDegree::eliminate(int p) {
    // The new element: p's variables and those of the elements around it, which it absorbs.
    ++stamp_;
    mark_[p] = stamp_;
    std::vector<int>& members = members_;
    members.clear();
    for (int v : variables_[p])
        if (kind_[v] == Kind::variable && mark_[v] != stamp_) {
            mark_[v] = stamp_;
            members.push_back(v);
        }
    for (int e : elements_[p]) {
        if (kind_[e] != Kind::element) continue;
        for (int v : variables_[e])
            if (kind_[v] == Kind::variable && mark_[v] != stamp_) {
                mark_[v] = stamp_;
                members.push_back(v);
            }
        kind_[e] = Kind::absorbed;
        parent_[e] = p;
        std::vector<int>().swap(variables_[e]);
    }
    remaining_ -= weight_[p];
    kind_[p] = Kind::element;
    eliminated_.push_back(p);
    elements_[p].clear();
    int size = 0;
    for (int v : members)
        size += weight_[v];
    element_size_[p] = size;

    // The lists of the members lose what p now stands for.
    for (int i : members) {
        bucket_remove(i);
        std::vector<int>& around = elements_[i];
        std::erase_if(around, [&](int e) { return kind_[e] != Kind::element; });
        around.push_back(p);
        std::erase_if(variables_[i],
                      [&](int v) { return kind_[v] != Kind::variable || mark_[v] == stamp_; });
    }

    // |Le \ Lp| for every other element next to a member.
    for (int i : members)
        for (int e : elements_[i]) {
            if (e == p) continue;
            if (outside_stamp_[e] != stamp_) {
                outside_stamp_[e] = stamp_;
                outside_[e] = element_size_[e];
            }
            outside_[e] -= weight_[i];
        }

    // Approximate external degrees; an element inside p is absorbed at once.
    for (int i : members) {
        int external = 0;
        std::vector<int>& around = elements_[i];
        for (int e : around) {
            if (e == p || kind_[e] != Kind::element) continue;
            if (outside_[e] == 0) {
                kind_[e] = Kind::absorbed;
                parent_[e] = p;
                std::vector<int>().swap(variables_[e]);
            } else {
                external += outside_[e];
            }
        }
        std::erase_if(around, [&](int e) { return kind_[e] != Kind::element; });
        for (int v : variables_[i])
            external += weight_[v];
        const int inside = size - weight_[i];
        const int bound = std::min(degree_[i] + inside, remaining_ - weight_[i]);
        degree_[i] = std::max(0, std::min(bound, external + inside));
    }

    merge_indistinguishable(members);
    variables_[p] = members;
    std::erase_if(variables_[p], [&](int v) { return kind_[v] != Kind::variable; });
    size = 0;
    for (int v : variables_[p]) {
        size += weight_[v];
        bucket_insert(v);
    }
    element_size_[p] = size;
}

// Members whose element and variable lists are the same stand for each other from now on: the
// first one found takes the others' weight.
void MinimumDegree::merge_indistinguishable(const std::vector<int>& members) {
    // By key, members of one key in their order: the places in `members` break the ties.
    std::vector<std::pair<unsigned long, int>>& keyed = keyed_;
    keyed.clear();
    for (int place = 0; place < static_cast<int>(members.size()); ++place) {
        const int i = members[place];
        unsigned long key = 0;
        for (int e : elements_[i])
            key += static_cast<unsigned long>(e);
        for (int v : variables_[i])
            key += static_cast<unsigned long>(v);
        keyed.push_back({key, place});
    }
    std::sort(keyed.begin(), keyed.end());
    for (auto& entry : keyed)
        entry.second = members[entry.second];
    auto same_lists = [&](int a, int b) {
        if (elements_[a].size() != elements_[b].size() ||
            variables_[a].size() != variables_[b].size())
            return false;
        ++stamp_;
        for (int e : elements_[a])
            mark_[e] = stamp_;
        for (int e : elements_[b])
            if (mark_[e] != stamp_) return false;
        for (int v : variables_[a])
            mark_[v] = stamp_;
        for (int v : variables_[b])
            if (mark_[v] != stamp_) return false;
        return true;
    };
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
                merged_next_[merged_last_[i]] = j;
                merged_last_[i] = merged_last_[j];
                std::vector<int>().swap(elements_[j]);
                std::vector<int>().swap(variables_[j]);
            }
        }
        first = last;
    }
    // The variables next to the merged ones must forget them.
    for (int i : members)
        if (kind_[i] == Kind::variable)
            std::erase_if(variables_[i], [&](int v) { return kind_[v] != Kind::variable; });
}

// Children before their parents, each subtree in one piece; the supervariables in the order
// they merged, the dense rows last.
std::vector<int> MinimumDegree::postorder(const std::vector<int>& dense) const {
    std::vector<int> first_child(n_, -1), sibling(n_, -1);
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
    std::reverse(roots.begin(), roots.end());
    std::vector<int> order;
    order.reserve(n_);
    std::vector<std::pair<int, bool>> stack;
    std::vector<int> children;
    for (int root : roots) {
        stack.push_back({root, false});
        while (!stack.empty()) {
            auto [e, children_done] = stack.back();
            stack.pop_back();
            if (children_done) {
                for (int v = e; v >= 0; v = merged_next_[v])
                    order.push_back(v);
                continue;
            }
            stack.push_back({e, true});
            children.clear();
            for (int c = first_child[e]; c >= 0; c = sibling[c])
                children.push_back(c);
            for (auto c = children.rbegin(); c != children.rend(); ++c)
                stack.push_back({*c, false});
        }
    }
    order.insert(order.end(), dense.begin(), dense.end());
    return order;
}

} // namespace

std::vector<int> minimum_degree_order(const SparseMatrix* m) {
    return minimum_degree_order(column_copy(m));
}

std::vector<int> minimum_degree_order(const ColumnCopy& a) {
    const int n = static_cast<int>(a.start.size()) - 2;
    // The pattern of A + A^T without the diagonal, each list ascending: the column's rows
    // (sorted) merged with the row's columns (ascending, as a pass over the columns meets them).
    std::vector<int> row_start(n + 2, 0);
    for (int r : a.rows)
        ++row_start[r + 1];
    for (int r = 1; r <= n + 1; ++r)
        row_start[r] += row_start[r - 1];
    std::vector<int> row_cols(row_start[n + 1]);
    {
        std::vector<int> next(row_start.begin(), row_start.end() - 1);
        for (int c = 1; c <= n; ++c)
            for (int q = a.start[c]; q < a.start[c + 1]; ++q)
                row_cols[next[a.rows[q]]++] = c;
    }
    std::vector<std::vector<int>> adjacency(n);
    for (int c = 1; c <= n; ++c) {
        std::vector<int>& list = adjacency[c - 1];
        int p = a.start[c];
        const int p_end = a.start[c + 1];
        list.reserve(static_cast<std::size_t>(row_start[c + 1] - row_start[c] + p_end - p));
        int q = row_start[c];
        const int q_end = row_start[c + 1];
        int last = 0;
        while (p < p_end || q < q_end) {
            int v;
            if (p == p_end || (q < q_end && row_cols[q] < a.rows[p])) {
                v = row_cols[q++];
            } else {
                v = a.rows[p++];
                if (q < q_end && row_cols[q] == v) ++q;
            }
            if (v == c || v == last) continue;
            last = v;
            list.push_back(v - 1);
        }
    }
    std::vector<int> order = minimum_degree_order(std::move(adjacency));
    for (int& i : order)
        ++i;
    return order;
}

std::vector<int> minimum_degree_order(std::vector<std::vector<int>> adjacency) {
    return MinimumDegree(std::move(adjacency)).run();
}

} // namespace sparse_detail
