/*
 * Runs the simulator's own passes on a hand-built circuit and reads the stamped equations back.
 * Devices and parameters come first, then setup(), and only then the loads, which need the sized
 * matrix and vectors. A load puts the chosen iterate in rhs_old and leaves its results in the
 * matrix and rhs, where entry() and rhs() read them, so they describe the latest pass only. The
 * Jacobian check therefore copies the stamped matrix before it reloads the circuit at shifted
 * points.
 */
#include "simulator/support/device_bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

DeviceBench::DeviceBench() {
    sim_interface.circuit_create(&circuit);
}

DeviceBench::~DeviceBench() {
    // Members are destroyed after this body, so front_end still exists while the circuit is torn
    // down.
    sim_interface.circuit_destroy(circuit);
}

int DeviceBench::device_type(const std::string& device) const {
    const int type = device_type_index(device.c_str());
    EXPECT_GE(type, 0) << "no device kind " << device;
    return type;
}

ModelHeader* DeviceBench::model(const std::string& device, const std::string& name) {
    ModelHeader* found = nullptr;
    int result =
        sim_interface.model_create(circuit, device_type(device), &found, front_end.uid(name));
    // An existing model is as good as a new one: devices added under the same kind and model name
    // share it. This relies on found being filled in both cases.
    EXPECT_TRUE(result == err_none || result == err_exists) << "model_create " << result;
    return found;
}

NodeRecord* DeviceBench::node(const std::string& name) {
    NodeRecord* found = nullptr;
    // The name "0" is tested first, so ground never goes through the ordinary find and create
    // path.
    if (name == "0") {
        sim_interface.node_ground(circuit, &found, front_end.uid(name));
        return found;
    }
    // Looking the node up before creating it is what connects devices: two instances that name the
    // same node get the same record.
    if (sim_interface.node_find(circuit, &found, front_end.uid(name)) == err_none) return found;
    EXPECT_EQ(sim_interface.node_create(circuit, &found, front_end.uid(name)), err_none);
    return found;
}

InstanceHeader* DeviceBench::add(const std::string& device, const std::string& name,
                                 const std::vector<std::string>& nodes,
                                 const std::string& model_name) {
    InstanceHeader* instance = nullptr;
    EXPECT_EQ(sim_interface.instance_create(circuit, model(device, model_name), &instance,
                                            front_end.uid(name)),
              err_none);
    // Terminals are numbered from 1, so nodes[0] goes to terminal 1 and nodes[1] to terminal 2.
    for (size_t i = 0; i < nodes.size(); i++)
        EXPECT_EQ(
            sim_interface.terminal_bind(circuit, instance, static_cast<int>(i) + 1, node(nodes[i])),
            err_none);
    return instance;
}

int DeviceBench::param_id(const DeviceTable& table, const std::string& keyword, bool model) {
    const ParamEntry* params = model ? table.model_params : table.instance_params;
    const int* count = model ? table.model_param_count : table.instance_param_count;
    // A table may lack a parameter list or its count. The loop is then skipped and the lookup ends
    // in the failure below.
    for (int i = 0; params && count && i < *count; i++)
        if (keyword == params[i].keyword) return params[i].id;
    ADD_FAILURE() << "no parameter " << keyword << " on " << table.name;
    return -1;
}

int DeviceBench::instance_set(InstanceHeader* instance, const std::string& keyword,
                              ParamValue* value, ParamValue* selector) {
    const DeviceTable& table = *device_array[instance->model->type];
    return sim_interface.instance_set_param(circuit, instance, param_id(table, keyword, false),
                                            value, selector);
}

int DeviceBench::set(InstanceHeader* instance, const std::string& keyword, double value) {
    ParamValue v{};
    v.type = param_real;
    v.real = value;
    return instance_set(instance, keyword, &v, nullptr);
}

int DeviceBench::set(InstanceHeader* instance, const std::string& keyword,
                     const std::vector<double>& values) {
    // The value needs a pointer to writable data, which the const argument cannot give. The copy
    // dies on return, so the pointer in v is valid only during the call.
    std::vector<double> copy = values;
    ParamValue v{};
    v.type = param_real | param_vector;
    v.vector.count = static_cast<int>(copy.size());
    v.vector.reals = copy.data();
    return instance_set(instance, keyword, &v, nullptr);
}

int DeviceBench::set_text(InstanceHeader* instance, const std::string& keyword,
                          const std::string& text) {
    std::string copy = text;
    ParamValue v{};
    v.type = param_string;
    v.string = copy.data();
    return instance_set(instance, keyword, &v, nullptr);
}

int DeviceBench::set_texts(InstanceHeader* instance, const std::string& keyword,
                           const std::vector<const char*>& texts) {
    std::vector<std::string> storage;
    std::vector<char*> pointers;
    // The pointers below lead into these strings, and a short string keeps its characters inside
    // the object itself. Without the reserve, a growing vector would move the strings and leave
    // earlier pointers dangling.
    storage.reserve(texts.size());
    for (const char* text : texts) {
        if (text) {
            storage.emplace_back(text);
            pointers.push_back(storage.back().data());
        } else {
            // A null entry keeps its place in the list: {"a", nullptr, "b"} gives a count of 3
            // with only two stored strings.
            pointers.push_back(nullptr);
        }
    }
    ParamValue v{};
    v.type = param_string | param_vector;
    v.vector.count = static_cast<int>(pointers.size());
    v.vector.strings = pointers.data();
    return instance_set(instance, keyword, &v, nullptr);
}

int DeviceBench::set_reference(InstanceHeader* instance, const std::string& keyword,
                               const std::string& name) {
    ParamValue v{};
    v.type = param_instance;
    // The interned name is passed rather than a copy of the text, so it is the same pointer add()
    // used for that instance. The cast is there only because the field is not const.
    v.string = const_cast<char*>(front_end.uid(name));
    return instance_set(instance, keyword, &v, nullptr);
}

int DeviceBench::set_element(InstanceHeader* instance, const std::string& keyword, int index,
                             double value) {
    ParamValue v{};
    v.type = param_real;
    v.real = value;
    // The value stays a single real; the position travels separately in the selector and is passed
    // on unchanged.
    ParamValue selector{};
    selector.type = param_integer;
    selector.integer = index;
    return instance_set(instance, keyword, &v, &selector);
}

int DeviceBench::set_model(ModelHeader* model, const std::string& keyword, double value) {
    ParamValue v{};
    v.type = param_real;
    v.real = value;
    const DeviceTable& table = *device_array[model->type];
    return sim_interface.model_set_param(circuit, model, param_id(table, keyword, true), &v);
}

int DeviceBench::ask(InstanceHeader* instance, const std::string& keyword, ParamValue* value,
                     int selector) {
    const DeviceTable& table = *device_array[instance->model->type];
    ParamValue index{};
    index.type = param_integer;
    index.integer = selector;
    // Selector 0 is a valid index, so only a negative one is turned into a null pointer.
    return sim_interface.instance_ask_param(circuit, instance, param_id(table, keyword, false),
                                            value, selector >= 0 ? &index : nullptr);
}

int DeviceBench::ask_model(ModelHeader* model, const std::string& keyword, ParamValue* value) {
    const DeviceTable& table = *device_array[model->type];
    return sim_interface.model_ask_param(circuit, model, param_id(table, keyword, true), value);
}

double DeviceBench::ask_real(InstanceHeader* instance, const std::string& keyword, int selector) {
    ParamValue value{};
    EXPECT_EQ(ask(instance, keyword, &value, selector), err_none) << "asking " << keyword;
    // Reads the real field whatever type the device reported, so use this only for real
    // parameters.
    return value.real;
}

int DeviceBench::setup() {
    if (int error = circuit_setup(circuit)) return error;
    return circuit_temperature(circuit);
}

int DeviceBench::unknown(const std::string& name) const {
    // Internal unknowns are in the same node list, which is how a name such as "v1#branch" is
    // found. Nodes without a name are skipped, since comparing a string with a null pointer is
    // undefined.
    for (NodeRecord* n = circuit->nodes; n; n = n->next)
        if (n->name && name == n->name) return n->number;
    ADD_FAILURE() << "no unknown " << name;
    return 0;
}

int DeviceBench::unknowns() const {
    return sparse_size(circuit->matrix);
}

// Room for every node, also those no device stamps (a free node's rotations under a spring):
// a test may set them, and the load sees that they have no row.
std::vector<double> DeviceBench::zero_solution() const {
    int last = unknowns();
    for (NodeRecord* n = circuit->nodes; n; n = n->next)
        last = std::max(last, n->number);
    // The extra entry is index 0 for ground. With 3 matrix rows and a highest node number of 5,
    // the vector gets 6 entries.
    return std::vector<double>(static_cast<size_t>(last) + 1, 0.0);
}

namespace {

// Copies a solution into one of the circuit's vectors; false (with a failure) where it sets an
// unknown that has no row there.
bool place_solution(const std::vector<double>& solution, std::vector<double>& into) {
    // The two lengths may differ. With 6 entries going into a vector of 4, entries 4 and 5 must be
    // zero. A shorter solution leaves the rest of the target as it was.
    const size_t rows = std::min(solution.size(), into.size());
    for (size_t i = rows; i < solution.size(); i++)
        if (solution[i] != 0.0) {
            ADD_FAILURE() << "unknown " << i << " is set but has no row in the matrix";
            return false;
        }
    std::copy(solution.begin(), solution.begin() + static_cast<std::ptrdiff_t>(rows), into.begin());
    // Ground is the reference, so its entry is forced to 0 whatever the caller put there.
    into[0] = 0.0;
    return true;
}

} // namespace

int DeviceBench::load(const std::vector<double>& solution, int mode) {
    if (!place_solution(solution, circuit->rhs_old)) return err_bad_param;
    circuit->mode = mode;
    // Cleared so that a count left by an earlier pass does not carry into this one.
    circuit->noncon = 0;
    return circuit_load(circuit);
}

int DeviceBench::convergence_test(const std::vector<double>& solution, int mode) {
    // With the same values in both vectors the iterate shows no change. This overwrites rhs, so
    // rhs() returns the solution afterwards, not the stamped right-hand side, until the next load.
    if (!place_solution(solution, circuit->rhs_old) || !place_solution(solution, circuit->rhs))
        return err_bad_param;
    circuit->mode = mode;
    circuit->noncon = 0;
    return solution_convergence_test(circuit);
}

double DeviceBench::entry(int row, int col) const {
    // The search returns null for a position that has no element, and such a position counts as
    // zero.
    double* element = sparse_element_find(circuit->matrix, row, col);
    return element ? element[0] : 0.0;
}

double DeviceBench::rhs(int row) const {
    return circuit->rhs[static_cast<size_t>(row)];
}

int DeviceBench::ac_load(double omega) {
    circuit->omega = omega;
    circuit->mode = mode_ac | init_small_signal;
    return circuit_ac_load(circuit);
}

ComplexValue DeviceBench::ac_entry(int row, int col) const {
    double* element = sparse_element_find(circuit->matrix, row, col);
    // The real and imaginary parts lie side by side in the element.
    return element ? ComplexValue{element[0], element[1]} : ComplexValue{0.0, 0.0};
}

ComplexValue DeviceBench::ac_rhs(int row) const {
    return {circuit->rhs[static_cast<size_t>(row)], circuit->irhs[static_cast<size_t>(row)]};
}

int DeviceBench::operating_point() {
    return dc_operating_point(circuit, mode_dcop | init_junction, mode_dcop | init_float, 100);
}

double DeviceBench::solution(int unknown) const {
    // This is the same vector load() fills, so after a load it returns the iterate that was
    // loaded. Read the operating point before loading again.
    return circuit->rhs_old[static_cast<size_t>(unknown)];
}

std::vector<double> DeviceBench::residual(const std::vector<double>& solution, int mode) {
    EXPECT_EQ(load(solution, mode), err_none);
    const int n = unknowns();
    std::vector<double> f(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; i++) {
        // Starts from -b and adds J x row by row. For a law x * x at x = 3 the stamps are J = 6
        // and b = 6 * 3 - 9 = 9, so F = 18 - 9 = 9, the law's own value. Column 0 is left out
        // because ground is 0.
        double sum = -rhs(i);
        for (int j = 1; j <= n; j++)
            sum += entry(i, j) * solution[static_cast<size_t>(j)];
        f[static_cast<size_t>(i)] = sum;
    }
    return f;
}

void DeviceBench::expect_stamps_match_residual(const std::vector<double>& solution, int mode,
                                               double tolerance) {
    const int n = unknowns();
    ASSERT_EQ(load(solution, mode), err_none);
    // This copy is needed because each call of residual() reloads the circuit and overwrites the
    // matrix entries.
    std::vector<std::vector<double>> stamped(static_cast<size_t>(n) + 1,
                                             std::vector<double>(static_cast<size_t>(n) + 1));
    for (int i = 1; i <= n; i++)
        for (int j = 1; j <= n; j++)
            stamped[static_cast<size_t>(i)][static_cast<size_t>(j)] = entry(i, j);
    // The central difference of column j at a step.
    auto difference = [&](int j, double step) {
        // Moves one unknown both ways and leaves the others alone. For x * x at 3 with a step of
        // 0.1 this gives (9.61 - 8.41) / 0.2 = 6, matching J.
        std::vector<double> up = solution, down = solution;
        up[static_cast<size_t>(j)] += step;
        down[static_cast<size_t>(j)] -= step;
        const std::vector<double> f_up = residual(up, mode);
        const std::vector<double> f_down = residual(down, mode);
        std::vector<double> fd(static_cast<size_t>(n) + 1);
        for (int i = 1; i <= n; i++)
            fd[static_cast<size_t>(i)] =
                (f_up[static_cast<size_t>(i)] - f_down[static_cast<size_t>(i)]) / (2.0 * step);
        return fd;
    };
    // The largest difference in a column, scaled by 1 + |J| like the final check, so a column
    // within tolerance here also passes there. For 1001 against 1000 with a stamp of 999 it is 1 /
    // 1000 = 0.001. The scale comes from the stamps even when two quotients are compared.
    auto mismatch = [&](int j, const std::vector<double>& a, const std::vector<double>& b) {
        double worst = 0.0;
        for (int i = 1; i <= n; i++)
            worst = std::max(worst, std::fabs(a[static_cast<size_t>(i)] - b[static_cast<size_t>(i)]) /
                                        (1.0 + std::fabs(stamped[static_cast<size_t>(i)]
                                                                [static_cast<size_t>(j)])));
        return worst;
    };
    for (int j = 1; j <= n; j++) {
        std::vector<double> column_stamped(static_cast<size_t>(n) + 1);
        for (int i = 1; i <= n; i++)
            column_stamped[static_cast<size_t>(i)] =
                stamped[static_cast<size_t>(i)][static_cast<size_t>(j)];
        // A step of 1e-6 of the unknown's size (at least 1e-6) suits laws on lengths of metres
        // and on volts; a law on micrometres bends within it, so where the quotient has not
        // settled the step shrinks by tens to where two successive quotients agree best.
        double step = 1e-6 * std::max(1.0, std::fabs(solution[static_cast<size_t>(j)]));
        std::vector<double> fd = difference(j, step);
        if (mismatch(j, fd, column_stamped) > tolerance) {
            // The best quotient is chosen by how well it agrees with the one before it, never by
            // its distance from the stamps. Choosing the closest to the stamps could hide a wrong
            // derivative.
            std::vector<double> best = fd, previous = fd;
            double best_change = INFINITY;
            // Eight divisions take a step of 1e-6 down to 1e-14. Very small steps lose digits in
            // the subtraction, so the last quotient is not necessarily the best and the smallest
            // change decides.
            for (int k = 1; k <= 8; k++) {
                step /= 10.0;
                std::vector<double> next = difference(j, step);
                const double change = mismatch(j, previous, next);
                if (change < best_change) {
                    best_change = change;
                    // Copied, not moved, because next is still needed as the previous quotient of
                    // the following round.
                    best = next;
                }
                previous = std::move(next);
            }
            fd = std::move(best);
        }
        for (int i = 1; i <= n; i++) {
            const double j_ij = column_stamped[static_cast<size_t>(i)];
            // The allowance grows with the entry: at a tolerance of 1e-6, a stamp of 0 may be off
            // by 1e-6 and one of 999 by 1e-3. A mismatch does not end the loop, so further bad
            // entries are reported with their row and column.
            EXPECT_NEAR(fd[static_cast<size_t>(i)], j_ij, tolerance * (1.0 + std::fabs(j_ij)))
                << "d F[" << i << "] / d x[" << j << "]";
        }
    }
    // Leave the circuit loaded at the solution itself.
    load(solution, mode);
}
