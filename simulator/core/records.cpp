#include "simulator/core/records.h"

#include <cstdint>

#include "simulator/core/sparse/sparse.h"

std::size_t InstanceIndex::slot_of(Uid name) const {
    // Interned names are heap addresses: their low bits are alignment, the middle ones vary.
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name));
    return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> 32) & (slots_.size() - 1);
}

InstanceHeader* InstanceIndex::find(Uid name) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = slot_of(name);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (!slot.instance) return nullptr;
        if (slot.name == name) return slot.instance;
    }
}

void InstanceIndex::insert(Uid name, InstanceHeader* instance) {
    if (4 * (count_ + 1) > 3 * slots_.size()) {
        std::vector<Slot> old(slots_.empty() ? 8 : 2 * slots_.size());
        old.swap(slots_);
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.instance) insert(slot.name, slot.instance);
    }
    std::size_t i = slot_of(name);
    while (slots_[i].instance)
        i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {name, instance};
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
    for (ModelHeader*& head : models) model_list_free(&head);
    if (matrix) sparse_destroy(matrix);
    // One entry at a time, so a long parameter list never recurses.
    while (param_head) param_head = std::move(param_head->next);
}
