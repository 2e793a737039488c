/*
 * Finds candidate neighbours by hashing each box into every grid cube it covers and later
 * collecting the indices from the cubes a query box covers. Callers grow boxes with tolerantBox,
 * pick a cube edge with cellFor, insert, then query. Boxes that cellRange refuses go to a separate
 * list that starts every query result.
 */
#include "design/model/box_grid.h"

#include <algorithm>
#include <cmath>

namespace {
// A box over more cubes than this is kept aside instead.
constexpr std::int64_t kMaxCells = 512;
// Cube coordinates beyond this are not hashed.
constexpr double kMaxCoordinate = 1e15;
} // namespace

BoxGrid::Box BoxGrid::tolerantBox(const Vec3& a, const Vec3& b) {
    Box box;
    double extent = 0.0;
    double magnitude = 0.0;
    for (int k = 0; k < 3; ++k) {
        box.low[k] = std::min(a[k], b[k]);
        box.high[k] = std::max(a[k], b[k]);
        extent = std::max(extent, box.high[k] - box.low[k]);
        magnitude = std::max({magnitude, std::fabs(a[k]), std::fabs(b[k])});
    }
    // Ten times the 1e-6 of the model's absolute, relative and along-the-segment tolerances.
    const double slack = 1e-5 * (1.0 + magnitude + extent);
    // The same slack goes on all axes, so a flat box gains thickness. For coordinates 0 and 9 on
    // one axis and 0 on the others it is 1e-5 * (1 + 9 + 9) = 0.00019.
    for (int k = 0; k < 3; ++k) {
        box.low[k] -= slack;
        box.high[k] += slack;
    }
    return box;
}

double BoxGrid::cellFor(const std::vector<Box>& boxes) {
    double sum = 0.0;
    int counted = 0;
    for (const Box& box : boxes) {
        double extent = 0.0;
        for (int k = 0; k < 3; ++k) extent = std::max(extent, box.high[k] - box.low[k]);
        // Point-like and infinite boxes are left out of the mean: extents 2, 4 and 0 give 3.
        if (std::isfinite(extent) && extent > 0.0) {
            sum += extent;
            ++counted;
        }
    }
    return counted > 0 ? sum / counted : 1.0;
}

BoxGrid::BoxGrid(double cell) : m_cell(cell > 0.0 && std::isfinite(cell) ? cell : 1.0) {}

// Different cubes may share a key; that only adds candidates to a query and loses none.
std::uint64_t BoxGrid::key(std::int64_t x, std::int64_t y, std::int64_t z) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h;
}

bool BoxGrid::cellRange(const Box& box, std::int64_t low[3], std::int64_t high[3]) const {
    std::int64_t cells = 1;
    for (int k = 0; k < 3; ++k) {
        const double a = std::floor(box.low[k] / m_cell);
        const double b = std::floor(box.high[k] / m_cell);
        // Written as a negation so that NaN fails too, before the cast to an integer.
        if (!(std::fabs(a) < kMaxCoordinate) || !(std::fabs(b) < kMaxCoordinate)) return false;
        low[k] = static_cast<std::int64_t>(a);
        high[k] = static_cast<std::int64_t>(b);
        cells *= high[k] - low[k] + 1;
        // Testing inside the loop keeps the product from overflowing, as it is at most 512 before
        // each multiplication. With edge 2, a box from 1 to 5 covers cubes 0 to 2, three per axis
        // and 27 in all.
        if (cells > kMaxCells) return false;
    }
    return true;
}

void BoxGrid::insert(int index, const Box& box) {
    std::int64_t low[3];
    std::int64_t high[3];
    if (!cellRange(box, low, high)) {
        m_everywhere.push_back(index);
        return;
    }
    for (std::int64_t x = low[0]; x <= high[0]; ++x)
        for (std::int64_t y = low[1]; y <= high[1]; ++y)
            for (std::int64_t z = low[2]; z <= high[2]; ++z) m_cells[key(x, y, z)].push_back(index);
}

void BoxGrid::query(const Box& box, std::vector<int>& out) const {
    out = m_everywhere;
    std::int64_t low[3];
    std::int64_t high[3];
    if (!cellRange(box, low, high)) {
        // A box over very many cubes: every box is near it.
        for (const auto& cell : m_cells) out.insert(out.end(), cell.second.begin(), cell.second.end());
    } else {
        for (std::int64_t x = low[0]; x <= high[0]; ++x)
            for (std::int64_t y = low[1]; y <= high[1]; ++y)
                for (std::int64_t z = low[2]; z <= high[2]; ++z) {
                    const auto cell = m_cells.find(key(x, y, z));
                    if (cell != m_cells.end())
                        out.insert(out.end(), cell->second.begin(), cell->second.end());
                }
    }
    // A box covering several shared cubes is collected once per cube; unique drops only adjacent
    // repeats, so the sort must come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
