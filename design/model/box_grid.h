#pragma once

#include "design/model/vec3.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Axis-aligned boxes on a uniform grid of cubes, so that the boxes near one box are found
// without looking at every other. A query may give boxes that do not meet the box asked about
// (the caller tests the pair itself) but never misses one that does.
class BoxGrid {
public:
    struct Box {
        Vec3 low;
        Vec3 high;
    };

    // Boxes grown on every side by the slack a tolerant comparison of their points allows.
    static Box tolerantBox(const Vec3& a, const Vec3& b);
    // A cube edge for the boxes: their mean largest extent (1 when they have none).
    static double cellFor(const std::vector<Box>& boxes);

    explicit BoxGrid(double cell);
    void insert(int index, const Box& box);
    // The indices of the boxes near the box, ascending and each once.
    void query(const Box& box, std::vector<int>& out) const;

private:
    bool cellRange(const Box& box, std::int64_t low[3], std::int64_t high[3]) const;
    static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z);

    double m_cell;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
    // Boxes too large (or too far out) for the cubes: near every box.
    std::vector<int> m_everywhere;
};
