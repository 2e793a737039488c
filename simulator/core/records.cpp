/*
 * Looks up a model's instances by name and frees the records the core owns. InstanceIndex is an
 * open-addressing table: the hash of the interned pointer gives a starting slot and a tag, and
 * both find and insert step forward from that slot, wrapping at the end. The index does not own
 * its instances; model_list_free deletes them along with their models.
 */
#include "simulator/core/records.h"

#include <cstdint>

#include "simulator/core/sparse/sparse.h"

namespace {

constexpr std::uintptr_t tag_bits = 7;
static_assert(alignof(InstanceHeader) > tag_bits, "the tag lives in the alignment bits");

// Interned names are heap addresses: their low bits are alignment, the middle ones vary. The
// product's middle bits pick the slot, its top bits the tag.
std::uint64_t name_hash(Uid name) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name)) *
           0x9e3779b97f4a7c15ull;
}

std::size_t slot_of(std::uint64_t hash, std::size_t slots) {
    return static_cast<std::size_t>(hash >> 32) & (slots - 1);
}

std::uintptr_t tag_of(std::uint64_t hash) {
    return static_cast<std::uintptr_t>(hash >> 61) & tag_bits;
}

} // namespace

InstanceHeader* InstanceIndex::find(Uid name) const {
    if (slots_.empty()) return nullptr;
    const std::uint64_t hash = name_hash(name);
    const std::uintptr_t tag = tag_of(hash);
    for (std::size_t i = slot_of(hash, slots_.size());; i = (i + 1) & (slots_.size() - 1)) {
        const std::uintptr_t slot = slots_[i];
        // A free slot ends the search. Entries are not removed singly and insert leaves at least
        // one slot free, so the loop terminates.
        if (!slot) return nullptr;
        if ((slot & tag_bits) != tag) continue;
        auto* instance = reinterpret_cast<InstanceHeader*>(slot & ~tag_bits);
        if (instance->name == name) return instance;
    }
}

void InstanceIndex::insert(Uid name, InstanceHeader* instance) {
    // The first insert makes 8 slots. An eighth entry gives 8 * 8 = 64 > 7 * 8 = 56, so the table
    // doubles to 16 before storing it.
    if (8 * (count_ + 1) > 7 * slots_.size()) {
        std::vector<std::uintptr_t> old(slots_.empty() ? 8 : 2 * slots_.size());
        old.swap(slots_);
        count_ = 0;
        for (const std::uintptr_t slot : old)
            if (slot) {
                auto* stored = reinterpret_cast<InstanceHeader*>(slot & ~tag_bits);
                // Rehashes under the instance's own name, which must therefore still be the one it
                // was stored under. The doubled array has room, so this inner call does not grow
                // it again.
                insert(stored->name, stored);
            }
    }
    const std::uint64_t hash = name_hash(name);
    std::size_t i = slot_of(hash, slots_.size());
    while (slots_[i])
        i = (i + 1) & (slots_.size() - 1);
    slots_[i] = reinterpret_cast<std::uintptr_t>(instance) | tag_of(hash);
    count_++;
}

void InstanceIndex::clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
}

void model_list_free(ModelHeader** models) {
    ModelHeader* model = *models;
    while (model) {
        InstanceHeader* instance = model->instances;
        while (instance) {
            // Read before the delete, which takes the link with it.
            InstanceHeader* next = instance->next;
            delete instance;
            instance = next;
        }
        ModelHeader* next = model->next;
        delete model;
        model = next;
    }
    *models = nullptr;
}

TaskRecord::~TaskRecord() {
    JobHeader* job = jobs;
    while (job) {
        JobHeader* next = job->next;
        delete job;
        job = next;
    }
}

CircuitRecord::CircuitRecord()
    : models(static_cast<size_t>(device_type_count)), stats(std::make_unique<StatsRecord>()) {}

CircuitRecord::~CircuitRecord() {
    // Runs while the circuit's members still exist; the node records go afterwards, with
    // node_store.
    for (ModelHeader*& head : models) model_list_free(&head);
    if (matrix) sparse_destroy(matrix);
    // One entry at a time, so a long parameter list never recurses.
    while (param_head) param_head = std::move(param_head->next);
}
