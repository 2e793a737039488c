#include "simulator/util/record_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// Records of one size, in creation order from blocks, aligned like any new'd object, and freed
// slots handed out again.
TEST(RecordPool, HandsOutAlignedDistinctSlotsAndReusesFreedOnes) {
    struct Record {
        double values[5];
    };
    RecordPool pool(sizeof(Record));
    std::vector<void*> records;
    for (int i = 0; i < 600; i++)
        records.push_back(pool.allocate());
    const std::set<void*> distinct(records.begin(), records.end());
    EXPECT_EQ(distinct.size(), records.size());
    for (size_t i = 0; i < records.size(); i++) {
        const auto address = reinterpret_cast<std::uintptr_t>(records[i]);
        EXPECT_EQ(address % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
        if (i > 0 && i % 256 != 0) {
            EXPECT_EQ(address - reinterpret_cast<std::uintptr_t>(records[i - 1]), 48u);
        }
        static_cast<Record*>(records[i])->values[4] = static_cast<double>(i);
    }
    for (size_t i = 0; i < records.size(); i++)
        EXPECT_EQ(static_cast<Record*>(records[i])->values[4], static_cast<double>(i));
    pool.release(records[7]);
    pool.release(records[3]);
    EXPECT_EQ(pool.allocate(), records[3]);
    EXPECT_EQ(pool.allocate(), records[7]);
}

} // namespace
