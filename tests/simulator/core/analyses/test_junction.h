// A test-only nonlinear device: an exponential junction between two nodes, with no voltage
// limiting, so that a hard-driven junction fails plain Newton. Each instance can also veto the
// convergence test a number of times or beyond a voltage, or fail its load beyond a voltage (as
// a device stops at a contact), and every load records what the analysis showed the devices.
#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace junction_test {

constexpr double thermal_voltage = 0.025852; // V
constexpr double exponent_limit = 200.0;     // the exponential continues as a line above this

struct JunctionInstance : InstanceHeader {
    double saturation = 1e-14;                                   // A
    double fail_above = std::numeric_limits<double>::infinity(); // V: the load then fails
    bool small_signal_fails = false; // its small-signal load fails (a plate on its surface)
    int vetoes = 0;                  // convergence tests this instance still refuses
    double unsettled_above = std::numeric_limits<double>::infinity(); // V: it never converges
    // V: it never converges in an iteration without the transient bit (a DC solve).
    double dc_unsettled_above = std::numeric_limits<double>::infinity();
    double last_voltage = 0.0;                                      // V, at the last load
    double ac_fail_above = std::numeric_limits<double>::infinity(); // rad/s: the AC load fails
    double* aa = nullptr;
    double* ak = nullptr;
    double* ka = nullptr;
    double* kk = nullptr;
};
struct JunctionModel : ModelHeader {};

// What one load saw.
struct LoadSeen {
    int mode;
    int current_analysis;
    double diag_gmin;
    double src_fact;
};
inline std::vector<LoadSeen> loads_seen;

inline int two_terminals = 2;
inline int no_params = 0;

template <class Visit> int each_junction(ModelHeader* models, Visit visit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next)
            if (int error = visit(*static_cast<JunctionInstance*>(header))) return error;
    return err_none;
}

inline int junction_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord*, int*) {
    return each_junction(models, [&](JunctionInstance& j) {
        const int a = j.terminal[0], k = j.terminal[1];
        j.aa = sparse_element_address(matrix, a, a);
        j.ak = sparse_element_address(matrix, a, k);
        j.ka = sparse_element_address(matrix, k, a);
        j.kk = sparse_element_address(matrix, k, k);
        return j.aa && j.ak && j.ka && j.kk ? err_none : err_no_memory;
    });
}

inline int junction_load(ModelHeader* models, CircuitRecord* circuit) {
    loads_seen.push_back(
        {circuit->mode, circuit->current_analysis, circuit->diag_gmin, circuit->src_fact});
    return each_junction(models, [&](JunctionInstance& j) {
        const int a = j.terminal[0], k = j.terminal[1];
        // Like a real junction it starts from zero bias, whatever the last iterate was.
        const double vd =
            (circuit->mode & init_junction) ? 0.0 : circuit->rhs_old[a] - circuit->rhs_old[k];
        j.last_voltage = vd;
        if (vd > j.fail_above || (j.small_signal_fails && (circuit->mode & init_small_signal)))
            return static_cast<int>(err_load);
        const double x = vd / thermal_voltage;
        const double e = x > exponent_limit ? std::exp(exponent_limit) * (1.0 + x - exponent_limit)
                                            : std::exp(x);
        const double slope = x > exponent_limit ? std::exp(exponent_limit) : std::exp(x);
        const double id = j.saturation * (e - 1.0);
        const double gd = j.saturation * slope / thermal_voltage;
        const double ieq = id - gd * vd;
        *j.aa += gd;
        *j.ak -= gd;
        *j.ka -= gd;
        *j.kk += gd;
        circuit->rhs[a] -= ieq;
        circuit->rhs[k] += ieq;
        return static_cast<int>(err_none);
    });
}

// Small-signal: the junction's AC load only fails on request; it stamps nothing.
inline int junction_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    return each_junction(models, [&](JunctionInstance& j) {
        return static_cast<int>(circuit->omega > j.ac_fail_above ? err_load : err_none);
    });
}

inline int junction_convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    return each_junction(models, [&](JunctionInstance& j) {
        const bool dc_unsettled =
            !(circuit->mode & mode_tran) && j.last_voltage > j.dc_unsettled_above;
        if (j.vetoes > 0 || j.last_voltage > j.unsettled_above || dc_unsettled) {
            if (j.vetoes > 0) j.vetoes--;
            circuit->noncon++;
            circuit->trouble_instance = &j;
        }
        return static_cast<int>(err_none);
    });
}

inline DeviceTable make_junction_table() {
    DeviceTable table{};
    table.name = "TestJunction";
    table.description = "";
    table.terminal_count = &two_terminals;
    table.instance_param_count = &no_params;
    table.model_param_count = &no_params;
    table.setup = junction_setup;
    table.load = junction_load;
    table.ac_load = junction_ac_load;
    table.convergence_test = junction_convergence_test;
    table.destroy = model_list_free;
    table.instance_size = &record_size<JunctionInstance>;
    table.model_size = &record_size<JunctionModel>;
    table.instance_new = record_new<JunctionInstance, InstanceHeader>;
    table.model_new = record_new<JunctionModel, ModelHeader>;
    return table;
}

inline DeviceTable junction_table = make_junction_table();

// Puts the junction in the device array (in the diode's place) for the life of the object.
class InstalledJunction {
public:
    static constexpr int type = 9;
    InstalledJunction() : saved_(device_array[type]) {
        device_array[type] = &junction_table;
        loads_seen.clear();
    }
    ~InstalledJunction() { device_array[type] = saved_; }
    InstalledJunction(const InstalledJunction&) = delete;
    InstalledJunction& operator=(const InstalledJunction&) = delete;

private:
    DeviceTable* saved_;
};

} // namespace junction_test
