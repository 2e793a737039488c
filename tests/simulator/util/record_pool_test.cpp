#include "simulator/util/record_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// Records of one size, in creation order from blocks, each slot the size rounded up to the
// record type's alignment (and never smaller than the link a free slot holds), and freed slots
// handed out again.
TEST(RecordPool, HandsOutAlignedDistinctSlotsAndReusesFreedOnes) {
    struct Case {
        std::size_t size;
        std::size_t alignment;
        std::size_t stride;
    };
    for (const Case& c :
         {Case{40, 8, 40}, Case{40, 16, 48}, Case{72, 8, 72}, Case{8, 8, 8}, Case{4, 4, 8}}) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes aligned to " << c.alignment);
        RecordPool pool(c.size, c.alignment);
        std::vector<void*> records;
        for (int i = 0; i < 600; i++)
            records.push_back(pool.allocate());
        const std::set<void*> distinct(records.begin(), records.end());
        EXPECT_EQ(distinct.size(), records.size());
        for (size_t i = 0; i < records.size(); i++) {
            const auto address = reinterpret_cast<std::uintptr_t>(records[i]);
            EXPECT_EQ(address % c.alignment, 0u);
            if (i > 0 && i % 256 != 0) {
                EXPECT_EQ(address - reinterpret_cast<std::uintptr_t>(records[i - 1]), c.stride);
            }
            // The last byte of each slot is its own.
            static_cast<unsigned char*>(records[i])[c.size - 1] = static_cast<unsigned char>(i);
        }
        for (size_t i = 0; i < records.size(); i++)
            EXPECT_EQ(static_cast<unsigned char*>(records[i])[c.size - 1],
                      static_cast<unsigned char>(i));
        pool.release(records[7]);
        pool.release(records[3]);
        EXPECT_EQ(pool.allocate(), records[3]);
        EXPECT_EQ(pool.allocate(), records[7]);
    }
}

} // namespace
