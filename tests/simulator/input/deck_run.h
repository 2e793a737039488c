// Whole decks for the deck-extension tests: read through the deck reader, prepared as a run
// prepares them (st_resolve) and run by the task run with a recording front end.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/input/deck_reader.h"
#include "simulator/input/sweeps.h"
#include "simulator/support/test_front_end.h"

class DeckRunTest : public ::testing::Test {
protected:
    ~DeckRunTest() override { circuit_list_clear(); }

    // Reads the deck; false when it was refused.
    bool load(const std::string& deck) {
        std::FILE* file = std::tmpfile();
        std::fputs(deck.c_str(), file);
        std::rewind(file);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int result = read_deck(false, file, nullptr);
        testing::internal::GetCapturedStdout();
        messages = testing::internal::GetCapturedStderr();
        return result == 0 && current_circuit && current_circuit->circuit;
    }

    // st_resolve and the task run of the current circuit: the run's result.
    int run() {
        CircuitRecord* circuit = current_circuit->circuit;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int result = st_resolve(circuit);
        if (result == 0) result = sim_interface.task_run(circuit, 1, current_circuit->default_task);
        output = testing::internal::GetCapturedStdout();
        messages = testing::internal::GetCapturedStderr();
        return result;
    }

    // The first value of `vector` in every plot.
    std::vector<double> per_plot(const std::string& vector) const {
        std::vector<double> values;
        for (const RecordedPlot& plot : front_end.plots)
            values.push_back(plot.column(vector).at(0));
        return values;
    }

    InstanceHeader* instance(const char* name) const {
        for (ModelHeader* head : current_circuit->circuit->models)
            for (ModelHeader* model = head; model; model = model->next)
                for (InstanceHeader* i = model->instances; i; i = i->next)
                    if (std::string(i->name) == name) return i;
        return nullptr;
    }

    // The kind of instance `name`, and its model's "type" answer ("" for a kind without one).
    const char* device_of(const char* name) const {
        return sim_interface.device_array[instance(name)->model->type]->name;
    }
    std::string model_type(const char* name) const {
        InstanceHeader* i = instance(name);
        const DeviceTable& table = *sim_interface.device_array[i->model->type];
        for (int k = 0; k < *table.model_param_count; k++)
            if (std::string(table.model_params[k].keyword) == "type") {
                ParamValue value{};
                EXPECT_EQ(table.ask_model(current_circuit->circuit, i->model,
                                          table.model_params[k].id, &value),
                          0);
                return value.string;
            }
        return {};
    }

    // Parameter `keyword` of instance `device` (element `index` of a vector).
    double ask_real(const char* device, const std::string& keyword, int index = -1) const {
        InstanceHeader* found = instance(device);
        const DeviceTable* table = sim_interface.device_array[found->model->type];
        int id = -1;
        for (int i = 0; i < *table->instance_param_count; i++)
            if (keyword == table->instance_params[i].keyword) id = table->instance_params[i].id;
        ParamValue value{};
        ParamValue selector{};
        selector.type = param_integer;
        selector.integer = index;
        EXPECT_EQ(instance_ask_param(current_circuit->circuit, found, id, &value,
                                     index >= 0 ? &selector : nullptr),
                  0);
        return value.real;
    }

    TestFrontEnd front_end;
    std::string messages; // standard error of the last load or run
    std::string output;   // standard output of the last run
};
