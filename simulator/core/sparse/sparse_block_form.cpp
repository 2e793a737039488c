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
#include <limits>

namespace sparse_detail {

namespace {

// The row paired with each column (internal indices, by column; 0 before the first), the
// diagonal taken wherever it is an entry; empty when some column can have none (the pattern is
// structurally singular). Depth-first augmenting paths, each column first looking for a row
// still free.
std::vector<int> maximum_transversal(const SparseMatrix* m, const ColumnCopy& a, Spares& spares) {
    const int n = static_cast<int>(a.start.size()) - 2;
    std::vector<int> row_of = spares.take(n + 1, 0), col_of = spares.take(n + 1, 0);
    bool complete = true;
    for (int c = 1; c <= n; ++c)
        if (m->diag[c]) {
            row_of[c] = c;
            col_of[c] = c;
        } else {
            complete = false;
        }
    if (complete) {
        spares.give(col_of);
        return row_of;
    }
    std::vector<int> look = spares.take(n + 1);
    std::copy(a.start.begin(), a.start.end() - 1, look.begin());
    std::vector<int> next = spares.take(n + 1), visited = spares.take(n + 1, 0);
    std::vector<int> stack, through; // columns of the path, and the row each went on by
    for (int start = 1; start <= n; ++start) {
        if (row_of[start]) continue;
        stack.assign(1, start);
        through.clear();
        next[start] = a.start[start];
        int free_row = 0;
        while (!stack.empty() && !free_row) {
            const int c = stack.back();
            for (; look[c] < a.start[c + 1]; ++look[c])
                if (!col_of[a.rows[look[c]]]) {
                    free_row = a.rows[look[c]++];
                    break;
                }
            if (free_row) break;
            bool deeper = false;
            while (next[c] < a.start[c + 1]) {
                const int r = a.rows[next[c]++];
                if (visited[r] == start) continue;
                visited[r] = start;
                const int other = col_of[r];
                through.push_back(r);
                stack.push_back(other);
                next[other] = a.start[other];
                deeper = true;
                break;
            }
            if (!deeper) {
                stack.pop_back();
                if (!through.empty()) through.pop_back();
            }
        }
        if (!free_row) {
            row_of.clear();
            break;
        }
        // Each column of the path takes the row it went on by, the last one the free row.
        int r = free_row;
        for (int i = static_cast<int>(stack.size()) - 1; i >= 0; --i) {
            const int c = stack[i];
            row_of[c] = r;
            col_of[r] = c;
            if (i > 0) r = through[i - 1];
        }
    }
    for (std::vector<int>* array : {&col_of, &look, &next, &visited})
        spares.give(*array);
    return row_of;
}

// The strongly connected components of the pairs (by column): component[c] is the number of
// c's in the order they are found, where each reaches only components found before it; the
// sizes by number. Tarjan's search without recursion; a pair whose component is found takes
// the largest index, so that no later pair's low link can fall to it.
std::vector<int> components(const RowPattern& by_rows, const std::vector<int>& row_of,
                            std::vector<int>& sizes, Spares& spares) {
    const int n = static_cast<int>(row_of.size()) - 1;
    constexpr int found = std::numeric_limits<int>::max();
    std::vector<int> index = spares.take(n + 1, -1), low = spares.take(n + 1),
                     next = spares.take(n + 1);
    // The path of the search, and the pairs whose component is still open; each at most n.
    std::vector<int> path = spares.take(n), open = spares.take(n);
    path.clear();
    open.clear();
    sizes.clear();
    int counter = 0;
    auto enter = [&](int v) {
        index[v] = low[v] = counter++;
        next[v] = by_rows.start[row_of[v]];
        path.push_back(v);
        open.push_back(v);
    };
    for (int root = 1; root <= n; ++root) {
        if (index[root] >= 0) continue;
        enter(root);
        while (!path.empty()) {
            const int v = path.back();
            // The pairs v reaches, up to one not met yet.
            int q = next[v];
            const int end = by_rows.start[row_of[v] + 1];
            int reached = low[v];
            while (q < end && index[by_rows.columns[q]] >= 0)
                reached = std::min(reached, index[by_rows.columns[q++]]);
            low[v] = reached;
            if (q < end) {
                next[v] = q + 1;
                enter(by_rows.columns[q]);
                continue;
            }
            path.pop_back();
            if (!path.empty()) low[path.back()] = std::min(low[path.back()], low[v]);
            if (low[v] != index[v]) continue;
            const int number = static_cast<int>(sizes.size());
            int size = 0;
            int w;
            do {
                w = open.back();
                open.pop_back();
                index[w] = found;
                low[w] = number;
                ++size;
            } while (w != v);
            sizes.push_back(size);
        }
    }
    for (std::vector<int>* array : {&index, &next, &path, &open})
        spares.give(*array);
    return low;
}

} // namespace

BlockOrder block_triangular_order(const SparseMatrix* m, const ColumnCopy& a) {
    const int n = static_cast<int>(a.start.size()) - 2;
    Spares spares(static_cast<std::size_t>(n) + 2);
    const std::vector<int> row_of = maximum_transversal(m, a, spares);
    if (row_of.empty()) return {};
    RowPattern by_rows = row_pattern(a, spares);
    std::vector<int> sizes;
    std::vector<int> component = components(by_rows, row_of, sizes, spares);
    const int count = static_cast<int>(sizes.size());
    if (count <= 1) return {};
    // Found with the reached components first: the last found is the first block. Its pairs
    // are numbered by their columns, ascending, as the whole pattern numbers them, and the
    // minimum-degree order breaks its ties by those numbers: numbered as the components search
    // met them, a long chain of inverters was taken from its other end and its operating point
    // no longer converged by plain Newton.
    BlockOrder result;
    result.blocks.resize(count + 1);
    result.blocks[0] = 0;
    for (int b = 0; b < count; ++b)
        result.blocks[b + 1] = result.blocks[b] + sizes[count - 1 - b];
    // The step of each column and of the row paired with it.
    std::vector<int> step_of_col = spares.take(n + 1), step_of_row = spares.take(n + 1);
    std::vector<int> pairs = spares.take(n);
    {
        std::vector<int> next(result.blocks.begin(), result.blocks.end() - 1);
        for (int c = 1; c <= n; ++c) {
            const int s = next[count - 1 - component[c]]++;
            pairs[s] = c;
            step_of_col[c] = s;
            step_of_row[row_of[c]] = s;
        }
    }
    spares.give(component);
    // By block, the pattern of B + B^T where B(i, j) is the entry of the row of pair i in the
    // column of pair j: the graph the minimum-degree order of the block reads. The row's
    // columns come in the block's order; the column's rows are sorted. All are built before
    // any is ordered, so that the orders find the pattern's arrays free.
    constexpr int smallest_ordered = 3; // blocks of one or two pairs fill nothing in any order
    std::vector<int> ordered_blocks;
    std::vector<Adjacency> graphs;
    std::vector<int> from_column, from_row;
    for (int b = 0; b < count; ++b) {
        const int first = result.blocks[b];
        const int size = result.blocks[b + 1] - first;
        if (size < smallest_ordered) continue;
        auto local = [&](int s) { return static_cast<unsigned>(s - first); };
        std::size_t entries = 0;
        for (int s = first; s < first + size; ++s) {
            const int c = pairs[s];
            entries +=
                static_cast<std::size_t>(a.start[c + 1] - a.start[c] +
                                         by_rows.start[row_of[c] + 1] - by_rows.start[row_of[c]]);
        }
        Adjacency graph(size, entries, spares);
        int used = 0;
        for (int s = first; s < first + size; ++s) {
            const int c = pairs[s];
            const unsigned self = local(s);
            // The neighbours through the column and through the row, each ascending and ended by
            // a mark past any neighbour, then merged.
            const int row = row_of[c];
            const std::size_t longest = static_cast<std::size_t>(
                std::max(a.start[c + 1] - a.start[c], by_rows.start[row + 1] - by_rows.start[row]));
            if (from_column.size() <= longest) {
                from_column.resize(longest + 1);
                from_row.resize(longest + 1);
            }
            int columns = 0;
            for (int q = a.start[c]; q < a.start[c + 1]; ++q) {
                const unsigned j = local(step_of_row[a.rows[q]]);
                if (j < static_cast<unsigned>(size) && j != self)
                    from_column[columns++] = static_cast<int>(j);
            }
            // Nearly sorted already: most rows are paired with their own columns.
            for (int k = 1; k < columns; ++k)
                for (int h = k; h > 0 && from_column[h - 1] > from_column[h]; --h)
                    std::swap(from_column[h - 1], from_column[h]);
            int rows = 0;
            for (int q = by_rows.start[row]; q < by_rows.start[row + 1]; ++q) {
                const unsigned j = local(step_of_col[by_rows.columns[q]]);
                if (j < static_cast<unsigned>(size) && j != self)
                    from_row[rows++] = static_cast<int>(j);
            }
            from_column[columns] = from_row[rows] = size;
            graph.start[self] = used;
            for (int k = 0, h = 0; k < columns || h < rows;) {
                const int j = std::min(from_column[k], from_row[h]);
                k += from_column[k] == j;
                h += from_row[h] == j;
                graph.index[used++] = j;
            }
            graph.length[self] = used - graph.start[self];
        }
        ordered_blocks.push_back(b);
        graphs.push_back(std::move(graph));
    }
    for (std::vector<int>* array : {&by_rows.start, &by_rows.columns, &step_of_col, &step_of_row})
        spares.give(*array);
    std::vector<int> ordered = spares.take(0);
    for (std::size_t g = 0; g < graphs.size(); ++g) {
        const int first = result.blocks[ordered_blocks[g]];
        std::vector<int> placed = minimum_degree_order(std::move(graphs[g]), spares);
        ordered.resize(placed.size());
        for (std::size_t s = 0; s < placed.size(); ++s)
            ordered[s] = pairs[first + placed[s]];
        std::copy(ordered.begin(), ordered.end(), pairs.begin() + first);
        spares.give(placed);
    }
    spares.give(ordered);
    result.columns = spares.take(n);
    result.rows = spares.take(n);
    for (int s = 0; s < n; ++s) {
        result.columns[s] = pairs[s];
        result.rows[s] = row_of[pairs[s]];
    }
    return result;
}

} // namespace sparse_detail
