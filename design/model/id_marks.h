#pragma once

#include <vector>

// Scratch visit marks by id for the manager's walks; grows on demand, so ids beyond the counters
// (nodes read from a file, say) are marked like any other. Negative ids are never marked.
class IdMarks {
public:
    bool test(int id) const {
        return id >= 0 && id < static_cast<int>(m_marks.size()) && m_marks[id];
    }
    void set(int id) {
        if (id < 0) return;
        if (id >= static_cast<int>(m_marks.size())) m_marks.resize(id + 1, 0);
        m_marks[id] = 1;
    }

private:
    std::vector<char> m_marks;
};
