// Rigid plates on the mechanical bench: a plate with its reference node, angle-rate unknowns and
// attached nodes bound as the deck reader binds them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "mech_bench.h"
#include "simulator/devices/mems/rplate.h"

struct PlateNodes {
    MechNode reference;
    std::array<int, 3> rates{};
    std::vector<MechNode> nodes;
};

class PlateBench : public MechAnalysis {
public:
    // One node per name, as the deck reader makes them.
    MechNode node(const std::string& name) {
        auto found = nodes_.find(name);
        if (found != nodes_.end()) return found->second;
        return nodes_[name] = mech_node(name);
    }

    // Sets what the deck reader binds (node count, unknowns) by id, as the reader does, with an
    // optional selector (the plate's reference node is -1).
    int set_id(InstanceHeader* instance, int id, ParamValue* value, const int* selector) {
        ParamValue index{};
        index.type = param_integer;
        if (selector) index.integer = *selector;
        return instance_param_bind(instance, id, value, selector ? &index : nullptr);
    }
    int bind(InstanceHeader* plate, int selector, const MechNode& node) {
        for (bool velocity : {false, true}) {
            std::vector<int> numbers(6);
            for (int k = 0; k < 6; k++)
                numbers[static_cast<size_t>(k)] =
                    velocity ? node.vel[static_cast<size_t>(k)] : node.disp[static_cast<size_t>(k)];
            ParamValue value{};
            value.type = param_vector | param_integer;
            value.vector.count = 6;
            value.vector.integers = numbers.data();
            if (int error = set_id(plate, velocity ? 8 : 7, &value, &selector)) return error;
        }
        return 0;
    }

    // A plate of `names.size()` attached nodes; "" as the reference name anchors it.
    InstanceHeader* plate(const std::string& name, const std::vector<std::string>& names,
                          PlateNodes* out, const std::string& model = "rplate", bool free = true) {
        InstanceHeader* instance = add("RPlate", name, {}, model);
        ParamValue count{};
        count.type = param_integer;
        count.integer = static_cast<int>(names.size());
        EXPECT_EQ(set_id(instance, 15, &count, nullptr), 0);
        PlateNodes nodes;
        for (size_t i = 0; i < names.size(); i++) {
            nodes.nodes.push_back(node(names[i]));
            EXPECT_EQ(bind(instance, static_cast<int>(i), nodes.nodes.back()), 0);
        }
        if (free) {
            nodes.reference = node(name);
            EXPECT_EQ(bind(instance, -1, nodes.reference), 0);
            std::vector<int> rates;
            for (const char* suffix : {"$$da", "$$db", "$$dg"})
                rates.push_back(make_unknown(name + suffix));
            for (int k = 0; k < 3; k++)
                nodes.rates[static_cast<size_t>(k)] = rates[static_cast<size_t>(k)];
            ParamValue value{};
            value.type = param_vector | param_integer;
            value.vector.count = 3;
            value.vector.integers = rates.data();
            EXPECT_EQ(set_id(instance, 9, &value, nullptr), 0);
        }
        if (out) *out = nodes;
        return instance;
    }

    // A rectangular plate's size.
    void size(InstanceHeader* plate, double l, double w, double t) {
        EXPECT_EQ(set(plate, "l", std::vector<double>{l}), 0);
        EXPECT_EQ(set(plate, "w", std::vector<double>{w}), 0);
        EXPECT_EQ(set(plate, "t", t), 0);
    }
    // "pos" of every attached node, in plate axes.
    int positions(InstanceHeader* plate, const std::vector<double>& xyz) {
        return set(plate, "pos", xyz);
    }

    static RPlateInstance& record(InstanceHeader* plate) {
        return *static_cast<RPlateInstance*>(plate);
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const RecordedReport& report : front_end.reports)
            out.push_back(report.message);
        return out;
    }

    // The plates' own setup once more, as a second setup of the circuit runs it.
    int plate_setup_again() {
        const int type = device_type_index("RPlate");
        int states = circuit->num_states;
        return device_array[type]->setup(circuit->matrix, circuit->models[type], circuit, &states);
    }

private:
    std::map<std::string, MechNode> nodes_;
};
