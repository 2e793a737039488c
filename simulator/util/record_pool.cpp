#include "simulator/util/record_pool.h"

#include <algorithm>
#include <cstring>

#include "simulator/util/sanitizers.h"

namespace {

constexpr std::size_t records_per_block = 256;

} // namespace

bool record_pooling() {
#if defined(VELMORA_ADDRESS_SANITIZER)
    return false;
#else
    return true;
#endif
}

// Blocks have the alignment of operator new, which no record type in a pool exceeds; a slot
// rounded to the type's own alignment keeps a record of eight-byte members at its size instead
// of the next multiple of sixteen.
RecordPool::RecordPool(std::size_t record_size, std::size_t alignment)
    : slot_size_((std::max(record_size, sizeof(void*)) + alignment - 1) / alignment * alignment) {}

void* RecordPool::allocate() {
    if (free_) {
        void* record = free_;
        std::memcpy(&free_, record, sizeof free_);
        return record;
    }
    if (left_ < slot_size_) {
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(slot_size_ * records_per_block));
        next_ = blocks_.back().get();
        left_ = slot_size_ * records_per_block;
    }
    void* record = next_;
    next_ += slot_size_;
    left_ -= slot_size_;
    return record;
}

void RecordPool::release(void* record) {
    if (!record) return;
    std::memcpy(record, &free_, sizeof free_);
    free_ = record;
}
