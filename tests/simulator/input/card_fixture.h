// A circuit, its name tables and a task on the recording device tables, and a loader that runs
// the model pass and the card pass over a few card texts. Each test starts without dot-card
// handlers, whatever an earlier deck read installed, and the ones it found come back after it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/input/card_pass.h"
#include "simulator/input/dot_cards.h"
#include "simulator/input/fake_devices.h"
#include "simulator/input/model_cards.h"
#include "simulator/input/name_tables.h"

class CardPassTest : public ::testing::Test {
protected:
    CardPassTest() : CardPassTest(std::vector<std::string>{}) {}
    explicit CardPassTest(std::vector<std::string> unbuilt_kinds)
        : devices_(std::move(unbuilt_kinds)) {
        circuit_create(&circuit);
        tables = name_tables_create(64);
        circuit->name_tables = tables;
        task_create(circuit, &task, nullptr);
    }
    ~CardPassTest() override {
        model_list_free();
        task_delete(circuit, task);
        circuit_destroy(circuit);
        name_tables_free(tables);
        dot_extension_handlers = saved_handlers_;
    }

    // The cards become lines 2, 3, ... of a deck (its title is line 1); returns the pass result.
    int load(const std::vector<std::string>& texts) {
        std::unique_ptr<CardRecord>* link = &deck;
        int line = 2;
        for (const std::string& text : texts) {
            *link = std::make_unique<CardRecord>(line++, text);
            link = &(*link)->next;
        }
        model_pass(deck.get(), tables);
        int result = parse_cards(deck.get(), circuit, tables, task);
        model_list_free();
        return result;
    }

    CardRecord* card(int index) {
        CardRecord* found = deck.get();
        while (found && index-- > 0)
            found = found->next.get();
        return found;
    }

    // The instance named `name` (by text) on any model, or null.
    FakeInstance* instance(const char* name) {
        for (ModelHeader* head : circuit->models)
            for (ModelHeader* model = head; model; model = model->next)
                for (InstanceHeader* i = model->instances; i; i = i->next)
                    if (i->name && std::strcmp(i->name, name) == 0)
                        return static_cast<FakeInstance*>(i);
        return nullptr;
    }

    NodeRecord* node(const char* name) {
        for (NodeRecord* n = circuit->nodes; n; n = n->next)
            if (n->name && std::strcmp(n->name, name) == 0) return n;
        return nullptr;
    }

    int node_number(const char* name) {
        NodeRecord* found = node(name);
        return found ? found->number : -1;
    }

    static const char* device_of(const InstanceHeader* i) {
        return device_array[i->model->type]->name;
    }

    static const char* model_name(const InstanceHeader* i) { return i->model->name; }

    CircuitRecord* circuit = nullptr;
    NameTables* tables = nullptr;
    TaskRecord* task = nullptr;
    std::unique_ptr<CardRecord> deck;

private:
    DotExtensionHandlers saved_handlers_ = std::exchange(dot_extension_handlers, {});
    FakeDeviceSet devices_;
};
