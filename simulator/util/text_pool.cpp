#include "simulator/util/text_pool.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "simulator/util/record_pool.h"

namespace {

// Blocks are aligned to their size, so a text finds its block's header from its own address.
// A text too long for a block gets a block of its own, a multiple of the size, with the text
// beginning inside its first block length.
constexpr std::size_t block_bytes = std::size_t{1} << 18;

struct BlockHeader {
    std::size_t live = 0; // texts cut from the block and not yet released
};

constexpr std::size_t header_bytes = sizeof(BlockHeader);

BlockHeader* current = nullptr; // the block texts are cut from
std::size_t current_used = 0;   // bytes of it in use, header included

BlockHeader* block_new(std::size_t bytes) {
    const std::size_t rounded = (bytes + block_bytes - 1) / block_bytes * block_bytes;
    void* memory = std::aligned_alloc(block_bytes, rounded);
    if (!memory) throw std::bad_alloc();
    return new (memory) BlockHeader();
}

BlockHeader* block_of(char* text) {
    return reinterpret_cast<BlockHeader*>(reinterpret_cast<std::uintptr_t>(text) &
                                          ~(block_bytes - 1));
}

} // namespace

char* text_pool_allocate(std::size_t size) {
    if (!record_pooling()) return new char[size + 1];
    const std::size_t bytes = size + 1;
    if (bytes > block_bytes / 4) {
        BlockHeader* own = block_new(header_bytes + bytes);
        own->live = 1;
        return reinterpret_cast<char*>(own) + header_bytes;
    }
    if (!current || current_used + bytes > block_bytes) {
        // The block left goes when its last text does.
        current = block_new(block_bytes);
        current_used = header_bytes;
    }
    char* text = reinterpret_cast<char*>(current) + current_used;
    current_used += bytes;
    current->live++;
    return text;
}

void text_pool_release(char* text) {
    if (!text) return;
    if (!record_pooling()) {
        delete[] text;
        return;
    }
    BlockHeader* block = block_of(text);
    if (--block->live > 0) return;
    if (block == current)
        current_used = header_bytes;
    else
        std::free(block);
}
