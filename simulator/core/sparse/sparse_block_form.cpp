// The block triangular form of the pattern. A maximum transversal pairs every column with a row
// it has an entry in; pair i reaches pair j when the row of i has an entry in the column of j,
// and the strongly connected components of that graph are the diagonal blocks, ordered so that
// every entry lies in a diagonal block or to its right. The solve takes the blocks from the last
// one up, each needing only the solutions of the blocks after it: the entries beside the diagonal
// blocks are never eliminated. A circuit's sources split off that way: a source to ground fixes
// its node's voltage alone, and its branch current follows from everything else. Each block is
// ordered alone, on the pattern of its own pairs: a source's node that feeds thousands of gates
// then never shows the gates' columns as one another's neighbours.
#include "simulator/core/sparse/sparse_internal.h"

#include <algorithm>

namespace sparse_detail {

namespace {

// The pattern by columns and by rows, 0-based.
struct Pattern {
    int n = 0;
    std::vector<int> col_start, col_rows, row_start, row_cols;
};

Pattern pattern_of(const ColumnCopy& a) {
    Pattern p;
    const int n = static_cast<int>(a.start.size()) - 2;
    p.n = n;
    p.col_start.assign(a.start.begin() + 1, a.start.end());
    p.col_rows.resize(p.col_start[n]);
    p.row_start.assign(n + 1, 0);
    for (int q = 0; q < p.col_start[n]; ++q) {
        p.col_rows[q] = a.rows[q] - 1;
        ++p.row_start[a.rows[q]];
    }
    for (int i = 0; i < n; ++i)
        p.row_start[i + 1] += p.row_start[i];
    p.row_cols.resize(p.row_start[n]);
    std::vector<int> next_in_row(p.row_start.begin(), p.row_start.end() - 1);
    for (int c = 0; c < n; ++c)
        for (int q = p.col_start[c]; q < p.col_start[c + 1]; ++q)
            p.row_cols[next_in_row[p.col_rows[q]]++] = c;
    return p;
}

// The row paired with each column, the diagonal taken wherever it is an entry; empty when some
// column can have none (the pattern is structurally singular). Depth-first augmenting paths,
// each column first looking for a row still free.
std::vector<int> maximum_transversal(const SparseMatrix* m, const Pattern& p) {
    const int n = p.n;
    std::vector<int> row_of(n, -1), col_of(n, -1);
    for (int c = 0; c < n; ++c)
        if (m->diag[c + 1]) {
            row_of[c] = c;
            col_of[c] = c;
        }
    std::vector<int> look(p.col_start.begin(), p.col_start.end() - 1);
    std::vector<int> next(n), visited(n, -1);
    std::vector<int> stack, through; // columns of the path, and the row each went on by
    for (int start = 0; start < n; ++start) {
        if (row_of[start] >= 0) continue;
        stack.assign(1, start);
        through.clear();
        next[start] = p.col_start[start];
        int free_row = -1;
        while (!stack.empty() && free_row < 0) {
            const int c = stack.back();
            for (; look[c] < p.col_start[c + 1]; ++look[c])
                if (col_of[p.col_rows[look[c]]] < 0) {
                    free_row = p.col_rows[look[c]++];
                    break;
                }
            if (free_row >= 0) break;
            bool deeper = false;
            while (next[c] < p.col_start[c + 1]) {
                const int r = p.col_rows[next[c]++];
                if (visited[r] == start) continue;
                visited[r] = start;
                const int other = col_of[r];
                through.push_back(r);
                stack.push_back(other);
                next[other] = p.col_start[other];
                deeper = true;
                break;
            }
            if (!deeper) {
                stack.pop_back();
                if (!through.empty()) through.pop_back();
            }
        }
        if (free_row < 0) return {};
        // Each column of the path takes the row it went on by, the last one the free row.
        int r = free_row;
        for (int i = static_cast<int>(stack.size()) - 1; i >= 0; --i) {
            const int c = stack[i];
            row_of[c] = r;
            col_of[r] = c;
            if (i > 0) r = through[i - 1];
        }
    }
    return row_of;
}

// The strongly connected components of the pairs (by column), each one's pairs together, in an
// order where every pair reaches only pairs of its own component or of later ones; the first
// step of each component, then n, in `starts`. Tarjan's search without recursion.
std::vector<int> components(const Pattern& p, const std::vector<int>& row_of,
                            std::vector<int>& starts) {
    const int n = p.n;
    std::vector<int> index(n, -1), low(n, 0), next(n, 0);
    std::vector<char> on_stack(n, 0);
    std::vector<int> path, open, order;
    order.reserve(n);
    std::vector<int> ends; // where each component ends in `order`, as found
    int counter = 0;
    for (int root = 0; root < n; ++root) {
        if (index[root] >= 0) continue;
        auto enter = [&](int v) {
            index[v] = low[v] = counter++;
            next[v] = p.row_start[row_of[v]];
            path.push_back(v);
            open.push_back(v);
            on_stack[v] = 1;
        };
        enter(root);
        while (!path.empty()) {
            const int v = path.back();
            const int row = row_of[v];
            if (next[v] < p.row_start[row + 1]) {
                const int w = p.row_cols[next[v]++];
                if (index[w] < 0)
                    enter(w);
                else if (on_stack[w])
                    low[v] = std::min(low[v], index[w]);
                continue;
            }
            path.pop_back();
            if (!path.empty()) low[path.back()] = std::min(low[path.back()], low[v]);
            if (low[v] != index[v]) continue;
            int w;
            do {
                w = open.back();
                open.pop_back();
                on_stack[w] = 0;
                order.push_back(w);
            } while (w != v);
            ends.push_back(static_cast<int>(order.size()));
        }
    }
    // Found with the reached components first: the last found goes first.
    std::vector<int> result;
    result.reserve(n);
    starts.clear();
    for (int b = static_cast<int>(ends.size()) - 1; b >= 0; --b) {
        starts.push_back(static_cast<int>(result.size()));
        const int begin = b == 0 ? 0 : ends[b - 1];
        result.insert(result.end(), order.begin() + begin, order.begin() + ends[b]);
    }
    starts.push_back(n);
    return result;
}

} // namespace

BlockOrder block_triangular_order(const SparseMatrix* m, const ColumnCopy& a) {
    const Pattern p = pattern_of(a);
    const int n = p.n;
    const std::vector<int> row_of = maximum_transversal(m, p);
    if (row_of.empty()) return {};
    std::vector<int> starts;
    std::vector<int> pairs = components(p, row_of, starts);
    if (starts.size() <= 2) return {};
    // By block, the pattern of B + B^T where B(i, j) is the entry of the row of pair i in the
    // column of pair j: the graph the minimum-degree order of the block reads. The pairs are
    // numbered by their columns, ascending, as the whole pattern numbers them, and the order
    // breaks its ties by those numbers: numbered as the components search met them, a long
    // chain of inverters was taken from its other end and its operating point no longer
    // converged by plain Newton.
    std::vector<int> pair_of_row(n), local(n), block_of(n);
    for (std::size_t b = 0; b + 1 < starts.size(); ++b)
        for (int s = starts[b]; s < starts[b + 1]; ++s)
            block_of[pairs[s]] = static_cast<int>(b);
    {
        std::vector<int> next(starts.begin(), starts.end() - 1);
        for (int c = 0; c < n; ++c) {
            const int s = next[block_of[c]]++;
            pairs[s] = c;
            pair_of_row[row_of[c]] = c;
            local[c] = s - starts[block_of[c]];
        }
    }
    // Blocks of one or two pairs fill nothing whatever their order.
    constexpr int smallest_ordered = 3;
    std::vector<int> ordered;
    for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
        const int first = starts[b];
        const int size = starts[b + 1] - first;
        if (size < smallest_ordered) continue;
        std::vector<std::vector<int>> adjacency(size);
        for (int s = first; s < first + size; ++s) {
            const int c = pairs[s];
            std::vector<int>& list = adjacency[s - first];
            auto join = [&](int other) {
                if (block_of[other] == static_cast<int>(b) && other != c)
                    list.push_back(local[other]);
            };
            list.reserve(static_cast<std::size_t>(p.col_start[c + 1] - p.col_start[c] +
                                                  p.row_start[row_of[c] + 1] -
                                                  p.row_start[row_of[c]]));
            for (int q = p.col_start[c]; q < p.col_start[c + 1]; ++q)
                join(pair_of_row[p.col_rows[q]]);
            for (int q = p.row_start[row_of[c]]; q < p.row_start[row_of[c] + 1]; ++q)
                join(p.row_cols[q]);
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
        }
        const std::vector<int> placed = minimum_degree_order(std::move(adjacency));
        ordered.resize(size);
        for (int s = 0; s < size; ++s)
            ordered[s] = pairs[first + placed[s]];
        std::copy(ordered.begin(), ordered.end(), pairs.begin() + first);
    }
    BlockOrder result;
    result.columns.resize(n);
    result.rows.resize(n);
    for (int s = 0; s < n; ++s) {
        result.columns[s] = pairs[s] + 1;
        result.rows[s] = row_of[pairs[s]] + 1;
    }
    result.blocks = std::move(starts);
    return result;
}

} // namespace sparse_detail
