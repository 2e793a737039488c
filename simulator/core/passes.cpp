/*
 * Runs the device tables' slots over the whole circuit and keeps the unknowns, matrix and solution
 * vectors those slots work on. circuit_setup creates the matrix, lets the devices add unknowns and
 * states, and then sizes the vectors. circuit_temperature, circuit_initial_conditions and the load
 * passes come after it, and circuit_unsetup takes it all down again. The shared state lives in
 * CircuitRecord: node numbers index both the matrix rows and the vectors, with index 0 kept for
 * ground. The load passes clear the matrix and right-hand side, let each device type stamp them,
 * and circuit_load finally overwrites the rows of nodes with given values.
 */
#include "simulator/core/passes.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "simulator/core/pseudo_transient.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace {

// Volts per kelvin, so the circuit's temp has to be in kelvin: 300 gives a thermal voltage of
// about 0.02585 V.
constexpr double boltzmann_over_charge = 8.617086918058125e-5;

// Calls `slot` for each device type that fills it and has models; stops at the first error.
template <class Call>
int each_device(CircuitRecord* circuit, Call call) {
    // A reference, not a copy, because a device's setup may add types while the loop runs. The
    // vector has to stay sorted for the lower_bound below. Example: with {2, 7} and type 7 at
    // index 1, adding type 3 gives {2, 3, 7}; without the new search the next index, 2, would call
    // type 7 a second time.
    const std::vector<int>& types = circuit->model_types;
    for (std::size_t i = 0; i < types.size(); i++) {
        const int type = types[i];
        DeviceTable* device = device_array[type];
        if (!device || !circuit->models[type]) continue;
        const std::size_t known = types.size();
        int error = call(*device, circuit->models[type]);
        if (error) return error;
        // A setup that made models of other types: go on after this type, in type order.
        if (types.size() != known)
            i = static_cast<std::size_t>(std::lower_bound(types.begin(), types.end(), type) -
                                         types.begin());
    }
    return err_none;
}

// `last` is inclusive, since entry 0 belongs to ground: a matrix of size 4 clears entries 0 to 4.
// The count is cut to the vector's length, so a vector not yet made is left as it is.
void zero_vector(std::vector<double>& vector, int last) {
    size_t count = std::min(vector.size(), static_cast<size_t>(last) + 1);
    std::fill_n(vector.begin(), count, 0.0);
}

// Makes the row of `node` read "unknown = value". A row that carries a branch current keeps that
// entry and is outweighed by a large diagonal instead.
void force_row(CircuitRecord* circuit, NodeRecord* node, double value) {
    // Looks up each unknown's column in this row and skips those without an element, so forcing a
    // row adds nothing to the matrix.
    const int row = node->number;
    bool carries_branch = false;
    for (NodeRecord* column = circuit->nodes; column; column = column->next) {
        double* entry = sparse_element_find(circuit->matrix, row, column->number);
        if (!entry) continue;
        if (column->type == node_current)
            carries_branch = true;
        else
            *entry = 0.0;
    }
    // With weight 1 the cleared row reads 1 * x = value exactly. With a kept current i of
    // coefficient 1 and value 5 it reads 1e10 * x + i = 5e10, so x = 5 - 1e-10 * i: the current
    // still enters the equation but hardly moves the result.
    const double weight = carries_branch ? 1e10 : 1.0;
    circuit->rhs[row] = weight * value;
    // The diagonal pointer is obtained in circuit_initial_conditions, which therefore has to run
    // on the set-up matrix before a load that forces rows.
    if (node->diagonal) *node->diagonal = weight;
}

// Returns the row's position in the table, not the parameter's id; callers read the id from that
// row. The match is case-sensitive and the first one wins; a missing table, count or keyword gives
// -1 like an unknown keyword.
int param_id(const ParamEntry* table, const int* count, const char* keyword) {
    if (!table || !count || !keyword) return -1;
    for (int i = 0; i < *count; i++)
        if (std::strcmp(table[i].keyword, keyword) == 0) return i;
    return -1;
}

// The record is made before its name because new_uid is handed the object the name will belong to.
// Only when `object` comes back unchanged is the record named, typed and appended; appending is
// what gives it an equation number.
int named_node_create(CircuitRecord* circuit, NodeRecord** node, Uid base, const char* suffix,
                      bool branch) {
    NodeRecord* created = node_alloc(circuit);
    Uid name = nullptr;
    void* object = created;
    int error = sim_front_end && sim_front_end->new_uid
                    ? sim_front_end->new_uid(circuit, &name, base, suffix, uid_node, &object)
                    : err_bad_param;
    if (error || object != created) {
        // A name that is already stored hands back the node that bears it; appending the new
        // record too would give two unknowns one name.
        node_free(circuit, created);
        // When no other object came back, as without a front end, the caller gets null rather than
        // the record just freed.
        if (node) *node = static_cast<NodeRecord*>(object == created ? nullptr : object);
        return error;
    }
    created->name = name;
    created->type = branch ? node_current : node_type_from_name(name);
    node_list_append(circuit, created);
    if (node) *node = created;
    return err_none;
}

}  // namespace

// The whole text after the marker has to match: "a$$x" is a translation, "a$$px" a rotation,
// "adiv$$x" a translational velocity, while "a$$x1" falls back to a voltage. Only the first marker
// in the name counts.
int node_type_from_name(const char* name) {
    if (!name) return node_voltage;
    auto suffix_type = [](const char* suffix, int translation, int rotation) {
        if (!std::strcmp(suffix, "x") || !std::strcmp(suffix, "y") || !std::strcmp(suffix, "z"))
            return translation;
        if (!std::strcmp(suffix, "px") || !std::strcmp(suffix, "py") || !std::strcmp(suffix, "pz"))
            return rotation;
        // The cast keeps the lambda's return type the same in all branches; returning the
        // enumerator itself would not compile beside the int parameters.
        return static_cast<int>(node_voltage);
    };
    // Tested before the plain "$$", which is also found inside "div$$" and would turn each
    // velocity into a displacement.
    if (const char* velocity = std::strstr(name, "div$$"))
        return suffix_type(velocity + 5, node_translational_velocity, node_angular_velocity);
    if (const char* displacement = std::strstr(name, "$$"))
        return suffix_type(displacement + 2, node_translation, node_rotation);
    return node_voltage;
}

// The store holds pointers to the records, so a node's address stays valid when the store grows;
// the node list and the devices can keep it.
NodeRecord* node_alloc(CircuitRecord* circuit) {
    circuit->node_store.push_back(std::make_unique<NodeRecord>());
    return circuit->node_store.back().get();
}

// The links of the node list are not touched, so freeing a record that is still linked would leave
// the list pointing at freed memory. A pointer the store does not hold is ignored.
void node_free(CircuitRecord* circuit, NodeRecord* node) {
    auto& store = circuit->node_store;
    auto found = std::find_if(store.begin(), store.end(),
                              [node](const std::unique_ptr<NodeRecord>& p) { return p.get() == node; });
    if (found != store.end()) store.erase(found);
}

// The ground record does not use up a number from max_eq_num. Numbers follow list order, and
// max_eq_num stays one past the highest number given out, which is why other functions here take
// max_eq_num - 1 as the count of unknowns.
int node_list_append(CircuitRecord* circuit, NodeRecord* node) {
    if (!node) return err_bad_param;
    if (!circuit->nodes) {
        NodeRecord* ground = node_alloc(circuit);
        circuit->nodes = circuit->last_node = ground;
    }
    circuit->last_node->next = node;
    circuit->last_node = node;
    node->number = circuit->max_eq_num++;
    node->next = nullptr;
    return err_none;
}

int branch_node_create(CircuitRecord* circuit, Uid base, NodeRecord** node) {
    return named_node_create(circuit, node, base, "branch", true);
}

int internal_node_create(CircuitRecord* circuit, NodeRecord** node, Uid base, const char* suffix) {
    return named_node_create(circuit, node, base, suffix, false);
}

NodeRecord* node_by_number(CircuitRecord* circuit, int number) {
    for (NodeRecord* node = circuit->nodes; node; node = node->next)
        if (node->number == number) return node;
    return nullptr;
}

// Matrix rows run from 1 to sparse_size, so with size 4 and a vector of 7 entries, entries 5 and 6
// are cleared.
void unstamped_unknowns_clear(CircuitRecord* circuit, std::vector<double>& solution) {
    const size_t first = static_cast<size_t>(sparse_size(circuit->matrix)) + 1;
    if (first < solution.size()) std::fill(solution.begin() + first, solution.end(), 0.0);
}

const char* node_name_of(CircuitRecord* circuit, int number) {
    NodeRecord* node = node_by_number(circuit, number);
    return node && node->name ? node->name : "UNKNOWN NODE";
}

int device_type_index(const char* name) {
    if (!name) return -1;
    for (int type = 0; type < device_type_count; type++)
        if (device_array[type] && device_array[type]->name &&
            std::strcmp(device_array[type]->name, name) == 0)
            return type;
    return -1;
}

// Turns the keyword into the id that the device's set operation switches on. A bad type, an
// unknown keyword and a device without the slot all give err_bad_param; otherwise the device's own
// result is returned.
int model_param_set_by_name(const char* keyword, ParamValue* value, int type, ModelHeader* model) {
    if (type < 0 || type >= device_type_count || !device_array[type]) return err_bad_param;
    const DeviceTable& device = *device_array[type];
    int row = param_id(device.model_params, device.model_param_count, keyword);
    if (row < 0 || !device.set_model_param) return err_bad_param;
    return device.set_model_param(device.model_params[row].id, value, model);
}

// Works as model_param_set_by_name does, but an instance's set operation also takes a selector;
// null means that no single vector element is picked.
int instance_param_set_by_name(const char* keyword, ParamValue* value, int type,
                               InstanceHeader* instance) {
    if (type < 0 || type >= device_type_count || !device_array[type]) return err_bad_param;
    const DeviceTable& device = *device_array[type];
    int row = param_id(device.instance_params, device.instance_param_count, keyword);
    if (row < 0 || !device.set_instance_param) return err_bad_param;
    return device.set_instance_param(device.instance_params[row].id, value, instance, nullptr);
}

int iteration_vectors_create(CircuitRecord* circuit) {
    // Unknowns that no device stamps (a mechanical node nothing is bound to) have no matrix
    // row, but the output still hands out one value per unknown.
    const size_t size =
        static_cast<size_t>(std::max(sparse_size(circuit->matrix), circuit->max_eq_num - 1)) + 1;
    // Sizes come from the larger of the two counts: a matrix of size 5 with max_eq_num 9 gives
    // max(5, 8) + 1 = 9 entries, enough for unknown 8 at index 8.
    for (auto* vector : {&circuit->rhs, &circuit->rhs_old, &circuit->rhs_spare, &circuit->irhs,
                         &circuit->irhs_old, &circuit->irhs_spare, &circuit->pred})
        vector->assign(size, 0.0);
    for (auto& solution : circuit->sols) solution.assign(size, 0.0);
    // A plain assignment, not an OR: it drops state_vectors_missing while it asks for a new
    // ordering of the matrix.
    circuit->iteration_state = state_reorder | state_reorder_complex | state_reorder_pz;
    return err_none;
}

void iteration_vectors_free(CircuitRecord* circuit) {
    if (circuit->matrix) sparse_destroy(circuit->matrix);
    circuit->matrix = nullptr;
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    for (auto* vector : {&circuit->rhs, &circuit->rhs_old, &circuit->rhs_spare, &circuit->irhs,
                         &circuit->irhs_old, &circuit->irhs_spare})
        std::vector<double>().swap(*vector);
}

int circuit_setup(CircuitRecord* circuit) {
    circuit->num_states = 0;
    if (circuit->flags & circuit_is_setup) return err_no_change;
    // Raised before the devices run and tested at the end, so the vectors are made there only if
    // nothing has made them in the meantime.
    circuit->iteration_state = state_vectors_missing;
    int error = err_none;
    if (circuit->matrix) sparse_destroy(circuit->matrix);
    circuit->matrix = sparse_create(0, 1, &error);
    if (error) return error;
    // Set before the devices' setups: if one of them fails, circuit_unsetup still sees a set-up
    // circuit and undoes the setups already done.
    circuit->flags |= circuit_is_setup;
    circuit->keeps_states.assign(static_cast<size_t>(device_type_count), 0);
    error = each_device(circuit, [&](DeviceTable& device, ModelHeader* models) {
        if (!device.setup) return static_cast<int>(err_none);
        const int before = circuit->num_states;
        const int result = device.setup(circuit->matrix, models, circuit, &circuit->num_states);
        // A type counts as keeping states when its setup moved the counter, say from 10 to 14.
        // circuit_state_load visits only the types marked here.
        if (circuit->num_states != before) circuit->keeps_states[models->type] = 1;
        return result;
    });
    if (error) return error;
    // The history is made by the analyses that step through points (state_history_make).
    circuit->states[0].assign(static_cast<size_t>(circuit->num_states), 0.0);
    std::vector<double>().swap(circuit->states[1]);
    if (circuit->iteration_state & state_vectors_missing) return iteration_vectors_create(circuit);
    return err_none;
}

void state_history_make(CircuitRecord* circuit) {
    const auto size = static_cast<size_t>(circuit->num_states);
    // With max_order 2 this makes states 1 to 3, as far as the array reaches. A vector of the
    // right size is left alone, so calling this again loses no history.
    for (int k = 1; k <= circuit->max_order + 1 && k < static_cast<int>(circuit->states.size());
         k++)
        if (circuit->states[k].size() != size) circuit->states[k].assign(size, 0.0);
}

int circuit_unsetup(CircuitRecord* circuit) {
    if (!(circuit->flags & circuit_is_setup)) return err_none;
    for (auto& state : circuit->states) std::vector<double>().swap(state);
    int first_error = err_none;
    for (int type = 0; type < device_type_count; type++) {
        DeviceTable* device = device_array[type];
        if (!device || !device->unsetup || !circuit->models[type]) continue;
        int error = device->unsetup(circuit->models[type], circuit);
        if (error && !first_error) first_error = error;
    }
    // Cleared even after an error, so that circuit_setup can run again; a matrix left behind by
    // the early return is destroyed there.
    circuit->flags &= ~circuit_is_setup;
    if (first_error) return first_error;
    iteration_vectors_free(circuit);
    return err_none;
}

int circuit_temperature(CircuitRecord* circuit) {
    // Set before the pass, so that a device's temperature slot that reads it sees the value for
    // the present temperature.
    circuit->thermal_voltage = circuit->temp * boltzmann_over_charge;
    return each_device(circuit, [&](DeviceTable& device, ModelHeader* models) {
        return device.update_temperature ? device.update_temperature(models, circuit) : err_none;
    });
}

// The unsetup has to come first, as circuit_setup on a circuit still set up only returns
// err_no_change. On a circuit not set up it does nothing, and the other two steps still run.
int circuit_setup_again(CircuitRecord* circuit) {
    if (int error = circuit_unsetup(circuit)) return error;
    if (int error = circuit_setup(circuit)) return error;
    return circuit_temperature(circuit);
}

int circuit_load(CircuitRecord* circuit) {
    const double start = front_end_seconds();
    const int error = circuit_load_untimed(circuit);
    circuit->stats->load_time += front_end_seconds() - start;
    return error;
}

int circuit_load_untimed(CircuitRecord* circuit) {
    zero_vector(circuit->rhs, sparse_size(circuit->matrix));
    sparse_clear(circuit->matrix);
    int error = each_device(circuit, [&](DeviceTable& device, ModelHeader* models) {
        if (!device.load) return static_cast<int>(err_none);
        int result = device.load(models, circuit);
        if (circuit->noncon) circuit->trouble_node = 0;
        return result;
    });
    if (error) return error;
    // Has to come before the forced rows below, which overwrite what was stamped into them.
    if (circuit->node_capacitances) node_capacitances_load(circuit);
    if (circuit->mode & mode_dc) {
        // Nodesets are held only in these starting phases and let go afterwards, so they steer the
        // solution without fixing it.
        if (circuit->mode & (init_junction | init_fix)) {
            for (NodeRecord* node = circuit->nodes; node; node = node->next)
                if (node->flags & node_nodeset_given) force_row(circuit, node, node->nodeset);
        }
        // Initial conditions are held for the whole transient operating point. They are forced
        // after the nodesets, so a node given nodeset 1 and ic 2 is held at 2.
        if ((circuit->mode & mode_tranop) && !(circuit->mode & mode_uic)) {
            for (NodeRecord* node = circuit->nodes; node; node = node->next)
                if (node->flags & node_ic_given) force_row(circuit, node, node->ic);
        }
    }
    return err_none;
}

int circuit_state_load(CircuitRecord* circuit) {
    zero_vector(circuit->rhs, sparse_size(circuit->matrix));
    sparse_clear(circuit->matrix);
    // This loop holds iterators into model_types, so a load must not add types, unlike a setup run
    // through each_device.
    for (const int type : circuit->model_types) {
        DeviceTable* device = device_array[type];
        if (!device || !device->load || !circuit->models[type] ||
            static_cast<size_t>(type) >= circuit->keeps_states.size() ||
            !circuit->keeps_states[static_cast<size_t>(type)])
            continue;
        if (int error = device->load(circuit->models[type], circuit)) return error;
    }
    return err_none;
}

// The small-signal system is complex, so the imaginary right-hand side is cleared along with the
// real one before the devices stamp.
int circuit_ac_load(CircuitRecord* circuit) {
    const int last = sparse_size(circuit->matrix);
    zero_vector(circuit->rhs, last);
    zero_vector(circuit->irhs, last);
    sparse_clear(circuit->matrix);
    return each_device(circuit, [&](DeviceTable& device, ModelHeader* models) {
        return device.ac_load ? device.ac_load(models, circuit) : err_none;
    });
}

int circuit_initial_conditions(CircuitRecord* circuit) {
    zero_vector(circuit->rhs, sparse_size(circuit->matrix));
    for (NodeRecord* node = circuit->nodes; node; node = node->next) {
        if (node->flags & node_nodeset_given) {
            // Fetched here because force_row writes through this pointer and does not look for the
            // element itself. A null result means the element could not be made.
            node->diagonal = sparse_element_address(circuit->matrix, node->number, node->number);
            if (!node->diagonal) return err_no_memory;
            circuit->flags |= circuit_had_nodeset;
            circuit->rhs[node->number] = node->nodeset;
        }
        // Handled after the nodeset, so the initial condition is the value left in rhs when a node
        // has both.
        if (node->flags & node_ic_given) {
            if (!node->diagonal)
                node->diagonal = sparse_element_address(circuit->matrix, node->number, node->number);
            if (!node->diagonal) return err_no_memory;
            circuit->rhs[node->number] = node->ic;
        }
    }
    // By now rhs holds the given node values, so the devices' slots can take their own starting
    // values from it.
    if (!(circuit->mode & mode_uic)) return err_none;
    return each_device(circuit, [&](DeviceTable& device, ModelHeader* models) {
        return device.set_initial_conditions ? device.set_initial_conditions(models, circuit)
                                             : err_none;
    });
}

int circuit_accept(CircuitRecord* circuit) {
    int error = each_device(circuit, [&](DeviceTable& device, ModelHeader* models) {
        return device.accept_time_point ? device.accept_time_point(circuit, models) : err_none;
    });
    if (error) return error;
    // Moves the oldest vector to the front and the others back by one: {A, B, C} becomes {C, A,
    // B}. C's storage is then overwritten with the new solution, so nothing is allocated at each
    // point.
    std::rotate(circuit->sols.rbegin(), circuit->sols.rbegin() + 1, circuit->sols.rend());
    std::vector<double>& newest = circuit->sols[0];
    // Copies ground and the matrix's unknowns only; unknowns beyond the matrix are not written.
    const size_t count = std::min(circuit->rhs.size(),
                                  static_cast<size_t>(sparse_size(circuit->matrix)) + 1);
    if (newest.size() < count) newest.resize(count);
    std::copy_n(circuit->rhs.begin(), count, newest.begin());
    return err_none;
}

// `limit` starts at infinity, so without a device that limits it the step simply doubles. From
// 1e-6, a limit of 5e-6 gives 2e-6 and a limit of 3e-7 gives 3e-7. On an error `step` stays as it
// was.
int circuit_truncation(CircuitRecord* circuit, double* step) {
    double limit = std::numeric_limits<double>::infinity();
    int error = each_device(circuit, [&](DeviceTable& device, ModelHeader* models) {
        return device.truncation_step ? device.truncation_step(models, circuit, &limit) : err_none;
    });
    if (error) return error;
    *step = std::min(2.0 * *step, limit);
    return err_none;
}

// Branch numbers are equation numbers, where 0 is ground, so 0 can stand for "no such branch". The
// first type that knows the name ends the search.
int circuit_find_branch(CircuitRecord* circuit, Uid name) {
    for (int type = 0; type < device_type_count; type++) {
        DeviceTable* device = device_array[type];
        if (!device || !device->find_branch || !circuit->models[type]) continue;
        if (int branch = device->find_branch(circuit, circuit->models[type], name)) return branch;
    }
    return 0;
}

int node_name_list(CircuitRecord* circuit, int* count, std::vector<Uid>* names,
                   std::vector<int>* types) {
    const int unknowns = circuit->max_eq_num - 1;
    if (unknowns <= 0) return err_no_memory;
    names->assign(static_cast<size_t>(unknowns), nullptr);
    types->assign(static_cast<size_t>(unknowns), 0);
    int i = 0;
    // Starts after ground, so entry i describes unknown i + 1, the same order in which
    // output_data_point hands out the values.
    for (NodeRecord* node = circuit->nodes ? circuit->nodes->next : nullptr; node && i < unknowns;
         node = node->next, i++) {
        (*names)[i] = node->name;
        (*types)[i] = node->type;
    }
    *count = unknowns;
    return err_none;
}

int output_data_point(void* plot, CircuitRecord* circuit, double reference) {
    if (!sim_front_end || !sim_front_end->append_data) return err_none;
    ParamValue data{};
    data.type = param_real | param_vector;
    data.vector.count = circuit->max_eq_num - 1;
    // Points into rhs_old itself, past ground, so the data hold only until that vector is changed.
    // The count relies on iteration_vectors_create having made room for at least max_eq_num
    // entries, with no node appended since.
    data.vector.reals = circuit->rhs_old.data() + 1;
    return sim_front_end->append_data(plot, reference, &data);
}
