// Circuit-wide passes over the device tables, the unknowns that device setups add, and the
// helpers that hand a solution to the output side.
//
// Every pass visits the device types in index order 0 to 45 and calls a slot only when it is
// filled and the circuit holds models of that type; the first error stops the pass and is
// returned unchanged (circuit_unsetup alone calls every type first).
#pragma once

#include "simulator/core/records.h"

// Node type from a name's "$$"/"div$$" suffix (3 for none or no name).
int node_type_from_name(const char* name);

// A new zeroed node record owned by the circuit, not yet in the node list.
NodeRecord* node_alloc(CircuitRecord* circuit);
// Frees a record made by node_alloc that is not (or no longer) in the node list.
void node_free(CircuitRecord* circuit, NodeRecord* node);
// Appends the node, numbering it max_eq_num (creating the ground node first on an empty list);
// 7 without a node.
int node_list_append(CircuitRecord* circuit, NodeRecord* node);
// A branch-current unknown named "<base>#branch"; on a name clash `node` receives the node that
// already bears the name and the error is returned.
int branch_node_create(CircuitRecord* circuit, Uid base, NodeRecord** node);
// An internal unknown named "<base>#<suffix>", typed by its name.
int internal_node_create(CircuitRecord* circuit, NodeRecord** node, Uid base, const char* suffix);
NodeRecord* node_by_number(CircuitRecord* circuit, int number);
// Unknowns numbered beyond the matrix have no equation (no device stamps them): their entries
// of `solution` become 0 instead of keeping what a load put there.
void unstamped_unknowns_clear(CircuitRecord* circuit, std::vector<double>& solution);
// The node's name, or "UNKNOWN NODE".
const char* node_name_of(CircuitRecord* circuit, int number);
// Index of the first device table named `name` (case-sensitive), or -1.
int device_type_index(const char* name);

int model_param_set_by_name(const char* keyword, ParamValue* value, int type, ModelHeader* model);
int instance_param_set_by_name(const char* keyword, ParamValue* value, int type,
                               InstanceHeader* instance);

int circuit_setup(CircuitRecord* circuit);
// The state vectors from 1 to max_order + 1, which only the analyses that step through points
// (transient, DC transfer curve) use; the setup makes 0 alone, and a load outside those analyses
// reads a past state not made as zero. Those already made keep their values.
void state_history_make(CircuitRecord* circuit);
int circuit_unsetup(CircuitRecord* circuit);
int circuit_temperature(CircuitRecord* circuit);
// After values changed on a set-up circuit (a sweep pass, ".modif"): setup and the temperature
// pass again, so that whatever a device derives from its values in either follows them.
int circuit_setup_again(CircuitRecord* circuit);
// The load pass; its time counts towards load_time.
int circuit_load(CircuitRecord* circuit);
// The same pass untimed, for a caller that times its phases itself (the Newton iteration).
int circuit_load_untimed(CircuitRecord* circuit);
// The loads of the kinds that keep states, for the states alone (the matrix and right-hand side
// then hold their stamps only): a linear circuit's solution brought into its devices' states.
int circuit_state_load(CircuitRecord* circuit);
int circuit_ac_load(CircuitRecord* circuit);
int circuit_initial_conditions(CircuitRecord* circuit);
int circuit_accept(CircuitRecord* circuit);
// Lowers or doubles `step` to what the devices' truncation errors allow.
int circuit_truncation(CircuitRecord* circuit, double* step);
int circuit_find_branch(CircuitRecord* circuit, Uid name);

// Makes the six solution vectors (rhs, rhs_old, rhs_spare and their imaginary parts) of
// sparse_size + 1 entries and clears the "vectors not made" state.
int iteration_vectors_create(CircuitRecord* circuit);
// Destroys the matrix and frees the six solution vectors.
void iteration_vectors_free(CircuitRecord* circuit);

// Names and node types of the unknowns after ground (max_eq_num - 1 of each); 8 without any.
int node_name_list(CircuitRecord* circuit, int* count, std::vector<Uid>* names,
                   std::vector<int>* types);
// Hands the converged solution (rhs_old from index 1) to the front end's append_data.
int output_data_point(void* plot, CircuitRecord* circuit, double reference);
