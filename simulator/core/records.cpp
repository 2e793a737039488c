#include "simulator/core/records.h"

#include "simulator/core/sparse/sparse.h"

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
