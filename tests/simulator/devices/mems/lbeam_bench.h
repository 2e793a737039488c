// Laminated beams on the mechanical bench: per-layer model vectors, a beam of given layers, and
// the composite-beam closed forms the tests compare against (computed from the layers directly,
// not through the device's transformed section).
#pragma once

#include <string>
#include <vector>

#include "mech_bench.h"

struct Layer {
    double t;   // thickness
    double w;   // width
    double E;   // Young's modulus
    double rho; // density
    double nu = 0.3;
};

// A stack from the reference face up (layer 0 first).
struct Stack {
    std::vector<Layer> layers;

    double thickness() const {
        double h = 0.0;
        for (const Layer& layer : layers)
            h += layer.t;
        return h;
    }
    // Height of the modulus-weighted centroid above the reference face.
    double neutral_axis() const {
        double weighted = 0.0, stiffness = 0.0, bottom = 0.0;
        for (const Layer& layer : layers) {
            weighted += layer.E * layer.w * layer.t * (bottom + layer.t / 2.0);
            stiffness += layer.E * layer.w * layer.t;
            bottom += layer.t;
        }
        return weighted / stiffness;
    }
    // Bending stiffness about the neutral axis (parallel-axis sum over rectangular layers).
    double EI() const {
        const double na = neutral_axis();
        double sum = 0.0, bottom = 0.0;
        for (const Layer& layer : layers) {
            const double d = bottom + layer.t / 2.0 - na;
            sum += layer.E * layer.w * (layer.t * layer.t * layer.t / 12.0 + layer.t * d * d);
            bottom += layer.t;
        }
        return sum;
    }
    double mass_per_length() const {
        double m = 0.0;
        for (const Layer& layer : layers)
            m += layer.rho * layer.w * layer.t;
        return m;
    }
};

class LayerBench : public MechAnalysis {
public:
    int set_model_vector(ModelHeader* model, const char* keyword, std::vector<double> values) {
        ParamValue value{};
        value.type = param_vector | param_real;
        value.vector.count = static_cast<int>(values.size());
        value.vector.reals = values.data();
        return model_set(model, keyword, &value);
    }
    int set_model_texts(ModelHeader* model, const char* keyword, std::vector<const char*> texts) {
        std::vector<std::string> storage(texts.begin(), texts.end());
        std::vector<char*> pointers;
        for (std::string& text : storage)
            pointers.push_back(text.data());
        ParamValue value{};
        value.type = param_vector | param_string;
        value.vector.count = static_cast<int>(pointers.size());
        value.vector.strings = pointers.data();
        return model_set(model, keyword, &value);
    }
    int set_model_int(ModelHeader* model, const char* keyword, int number) {
        ParamValue value{};
        value.type = param_integer;
        value.integer = number;
        return model_set(model, keyword, &value);
    }

    // The materials of a stack on an LBeam model.
    ModelHeader* lbeam_model(const std::string& name, const Stack& stack, int level = 1) {
        ModelHeader* m = model("LBeam", name);
        std::vector<double> E, rho, nu;
        for (const Layer& layer : stack.layers) {
            E.push_back(layer.E);
            rho.push_back(layer.rho);
            nu.push_back(layer.nu);
        }
        EXPECT_EQ(set_model_vector(m, "young", E), 0);
        EXPECT_EQ(set_model_vector(m, "density", rho), 0);
        EXPECT_EQ(set_model_vector(m, "poisson", nu), 0);
        EXPECT_EQ(set_model_int(m, "level", level), 0);
        return m;
    }

    // A laminated beam of the stack's layers (side walls upright) between two nodes.
    InstanceHeader* lbeam(const std::string& name, const MechNode& n1, const MechNode& n2, double l,
                          const Stack& stack, const std::string& model_name) {
        InstanceHeader* instance = add("LBeam", name, {}, model_name);
        std::vector<double> t, w, sidewall;
        for (const Layer& layer : stack.layers) {
            t.push_back(layer.t);
            w.push_back(layer.w);
            sidewall.push_back(0.0);
        }
        EXPECT_EQ(set(instance, "l", l), 0);
        EXPECT_EQ(set(instance, "t", t), 0);
        EXPECT_EQ(set(instance, "w", w), 0);
        EXPECT_EQ(set(instance, "sidewallangle", sidewall), 0);
        EXPECT_EQ(connect(instance, 1, n1), 0);
        EXPECT_EQ(connect(instance, 2, n2), 0);
        return instance;
    }

private:
    int model_set(ModelHeader* model, const char* keyword, ParamValue* value) {
        const DeviceTable& table = *device_array[model->type];
        for (int i = 0; i < *table.model_param_count; i++)
            if (std::string(table.model_params[i].keyword) == keyword)
                return sim_interface.model_set_param(circuit, model, table.model_params[i].id,
                                                     value);
        ADD_FAILURE() << "no model parameter " << keyword;
        return -1;
    }
};

// A silicon layer under a thinner, stiffer film: not symmetric about its mid-thickness.
inline Stack bilayer() {
    return Stack{{{2e-6, 10e-6, 160e9, 2330.0, 0.22}, {0.5e-6, 10e-6, 300e9, 3100.0, 0.25}}};
}
