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

// Slots keep the alignment that operator new gives any object.
RecordPool::RecordPool(std::size_t record_size)
    : slot_size_((record_size + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1) /
                 __STDCPP_DEFAULT_NEW_ALIGNMENT__ * __STDCPP_DEFAULT_NEW_ALIGNMENT__) {}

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
