/*
 * Checks a spatial grid of boxes against a direct comparison of box pairs. A query may return
 * extra candidates, but it must include each box that meets the query box, in ascending order and
 * without duplicates.
 */
#include "design/model/box_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The intervals are closed, so boxes that only touch still meet. A gap on one axis is enough to
// part them.
bool meet(const BoxGrid::Box& a, const BoxGrid::Box& b) {
    for (int k = 0; k < 3; ++k)
        if (a.high[k] < b.low[k] || b.high[k] < a.low[k]) return false;
    return true;
}

} // namespace

TEST(BoxGrid, a_query_finds_every_box_that_meets_it_whatever_its_size_or_place) {
    // The fixed seed gives the same boxes on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-500.0, 500.0);
    std::uniform_real_distribution<double> small(0.0, 20.0);
    std::vector<BoxGrid::Box> boxes;
    for (int i = 0; i < 400; ++i) {
        const Vec3 a(place(random), place(random), place(random) / 50);
        // Mostly small boxes, some long ones, a few points and one far away.
        const double reach = i % 40 == 0 ? 900.0 : i % 7 == 0 ? 0.0 : small(random);
        boxes.push_back(BoxGrid::tolerantBox(a, a + Vec3(reach, small(random), 0)));
    }
    boxes.push_back(BoxGrid::tolerantBox(Vec3(1e18, 0, 0), Vec3(1e18, 1, 0)));
    BoxGrid grid(BoxGrid::cellFor(boxes));
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) grid.insert(i, boxes[i]);
    std::vector<int> near;
    for (int q = 0; q < static_cast<int>(boxes.size()); ++q) {
        grid.query(boxes[q], near);
        EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
        EXPECT_EQ(std::adjacent_find(near.begin(), near.end()), near.end());
        // Only misses fail here; extra candidates are not counted.
        for (int j = 0; j < static_cast<int>(boxes.size()); ++j)
            if (meet(boxes[q], boxes[j])) {
                EXPECT_TRUE(std::binary_search(near.begin(), near.end(), j)) << q << " " << j;
            }
    }
}

TEST(BoxGrid, tolerant_boxes_of_points_that_coincide_within_the_tolerance_meet) {
    const struct {
        Vec3 a;
        Vec3 b;
    } pairs[] = {{Vec3(1, 2, 3), Vec3(1 + 5e-7, 2, 3)}, {Vec3(1e6, 0, 0), Vec3(1e6 + 0.9, 0, 0)}};
    // The second pair lies 0.9 apart at 1e6, so a fixed margin the size of the first gap, 5e-7,
    // would not join it.
    for (const auto& pair : pairs) {
        const BoxGrid::Box a = BoxGrid::tolerantBox(pair.a, pair.a);
        const BoxGrid::Box b = BoxGrid::tolerantBox(pair.b, pair.b);
        EXPECT_TRUE(meet(a, b));
        // With cells of 1e-3, a gap of 0.9 spans 900 cells, so the two points do not share a cell.
        BoxGrid grid(1e-3);
        grid.insert(0, a);
        std::vector<int> near;
        grid.query(b, near);
        EXPECT_EQ(near, std::vector<int>{0});
    }
}
