#pragma once

#include <unordered_set>

// Scratch visit marks by id for the manager's walks. Ids are kept as a set, not as the index of
// an array, so an id read from a file (2000000000, say) costs no more than any other. Negative ids
// are never marked.
class IdMarks {
public:
    bool test(int id) const { return id >= 0 && m_marks.count(id) > 0; }
    void set(int id) {
        if (id >= 0) m_marks.insert(id);
    }
    void clear() { m_marks.clear(); }

private:
    std::unordered_set<int> m_marks;
};
