// Storage for many small records of one type: device records, deck cards. They are cut in
// creation order from large blocks, so a pass over a large circuit or deck walks memory in one
// direction instead of hopping between the heap's other allocations (names, strings, nodes),
// which keeps the walk streaming. Freed records are reused by later ones of the same type; the
// blocks stay with the process. A freed slot holds the link to the next free one, so freeing a
// large circuit costs no memory on top of its records.
//
// Single-threaded.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class RecordPool {
public:
    // Slots are `record_size` rounded up to `alignment`, the alignment the record type needs.
    RecordPool(std::size_t record_size, std::size_t alignment);
    void* allocate();
    void release(void* record);

private:
    std::size_t slot_size_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    void* free_ = nullptr; // the last freed slot; each free slot starts with the next one
};

// True where records come from their pools; the sanitizer build allocates each on its own, so
// that its checks still see every record's bounds and lifetime.
bool record_pooling();

// Base of a record type whose objects come from the type's RecordPool. The pool is never
// destroyed, so a record freed while the program exits still finds it.
template <class Record> struct PooledRecord {
    static RecordPool& pool() {
        static_assert(alignof(Record) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                      "pool blocks are aligned as operator new aligns");
        static RecordPool* pool = new RecordPool(sizeof(Record), alignof(Record));
        return *pool;
    }
    static void* operator new(std::size_t size) {
        return record_pooling() && size == sizeof(Record) ? pool().allocate()
                                                          : ::operator new(size);
    }
    static void operator delete(void* record, std::size_t size) {
        if (record_pooling() && size == sizeof(Record))
            pool().release(record);
        else
            ::operator delete(record);
    }
};
