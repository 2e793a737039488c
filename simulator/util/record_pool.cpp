#include "simulator/util/record_pool.h"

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
    : slot_size_((record_size + alignment - 1) / alignment * alignment) {}

void* RecordPool::allocate() {
    if (!free_.empty()) {
        void* record = free_.back();
        free_.pop_back();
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
    if (record) free_.push_back(record);
}
