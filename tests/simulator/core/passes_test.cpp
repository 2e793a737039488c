// The circuit passes over a small table of test devices: setup, load with nodeset forcing,
// truncation, branches and unsetup.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"
#include "simulator/support/test_front_end.h"

namespace {

// A conductance between two nodes, with one state slot.
struct ConductanceInstance : InstanceHeader {
    // The default of 1 S is kept by both instances of the divider, so the two are equal and "out"
    // settles at half the source voltage.
    double g = 1.0;
    // The four matrix cells are looked up once in setup and written through on each load, so they
    // are usable only as long as the matrix given to setup exists.
    double* pp = nullptr;
    double* pn = nullptr;
    double* np = nullptr;
    double* nn = nullptr;
};
struct ConductanceModel : ModelHeader {};

// An ideal voltage source with a branch-current unknown.
struct SourceInstance : InstanceHeader {
    double volts = 1.0;
    // Zero marks a source that has no branch equation yet. That is free to use as a marker because
    // number 0 belongs to ground.
    int branch = 0;
    double* pos_branch = nullptr;
    double* neg_branch = nullptr;
    double* branch_pos = nullptr;
    double* branch_neg = nullptr;
};
struct SourceModel : ModelHeader {};

// The tables hold pointers to their counts, so the numbers have to be objects that live as long as
// the tables do.
int two = 2;
int zero = 0;

// Resolves the matrix cells and claims one state slot per instance. The states argument is a
// running offset: starting from 0, the two conductances of the divider take slots 0 and 1 and
// leave it at 2.
int conductance_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord*, int* states) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto* r = static_cast<ConductanceInstance*>(header);
            const int p = r->terminal[0], n = r->terminal[1];
            // Ground's row and column 0 get addresses too, so the load can write all four cells
            // without testing for a grounded terminal.
            r->pp = sparse_element_address(matrix, p, p);
            r->pn = sparse_element_address(matrix, p, n);
            r->np = sparse_element_address(matrix, n, p);
            r->nn = sparse_element_address(matrix, n, n);
            r->state = *states;
            *states += 1;
        }
    return err_none;
}

// Adds to the cells instead of assigning, because instances share them: at "out" both g1 and g2
// contribute 1 S and the diagonal becomes 2. The cells therefore have to start from zero on each
// load pass.
int conductance_load(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto* r = static_cast<ConductanceInstance*>(header);
            *r->pp += r->g;
            *r->pn -= r->g;
            *r->np -= r->g;
            *r->nn += r->g;
        }
    return err_none;
}

// Gives each source an extra unknown for its current before asking for matrix cells, since the
// branch number is itself a row and column index.
int source_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto* v = static_cast<SourceInstance*>(header);
            // A number still held from before is kept. source_unsetup sets it back to zero, which
            // sends the next setup through this step again.
            if (v->branch == 0) {
                NodeRecord* node = nullptr;
                // After an unsetup the name tables hand back the branch node made before.
                if (int error = branch_node_create(circuit, v->name, &node)) return error;
                v->branch = node->number;
            }
            const int p = v->terminal[0], n = v->terminal[1], b = v->branch;
            // The first two cells bring the branch current into the equations of the two nodes;
            // the other two form the branch row, v(p) - v(n) = volts.
            v->pos_branch = sparse_element_address(matrix, p, b);
            v->neg_branch = sparse_element_address(matrix, n, b);
            v->branch_pos = sparse_element_address(matrix, b, p);
            v->branch_neg = sparse_element_address(matrix, b, n);
        }
    return err_none;
}

// For v1 in the divider p = 1, n = 0 and b = 3: row 3 then reads x[1] - x[0] = 2, and row 1 gains
// x[3], the current leaving "in" through the source.
int source_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto* v = static_cast<SourceInstance*>(header);
            *v->pos_branch += 1.0;
            *v->neg_branch -= 1.0;
            *v->branch_pos += 1.0;
            *v->branch_neg -= 1.0;
            // Accumulates like the matrix cells, so the right-hand side must also be cleared
            // before each load.
            circuit->rhs[v->branch] += v->volts;
        }
    return err_none;
}

// Drops the branch number so that the next setup asks for the branch node again and stores fresh
// cell addresses.
int source_unsetup(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next)
            static_cast<SourceInstance*>(header)->branch = 0;
    return err_none;
}

// Compares uids as pointers, so the name has to come from the same uid table as the instance's. A
// result of 0 means no match, which cannot be confused with a real branch because 0 is ground.
int source_find_branch(CircuitRecord*, ModelHeader* models, Uid name) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next)
            if (header->name == name) return static_cast<SourceInstance*>(header)->branch;
    return 0;
}

// Kept at file level because the table's plain function pointer carries no test state. Infinity
// limits nothing.
double truncation_limit = INFINITY;
// Lowers the step and never raises it, so the outcome does not depend on the order in which
// devices are asked.
int source_truncation(ModelHeader*, CircuitRecord*, double* step) {
    if (truncation_limit < *step) *step = truncation_limit;
    return err_none;
}

// The empty braces leave the entries not named here null. This device has no unsetup, find_branch
// or truncation_step, so the tests also run the passes over a device that lacks them.
DeviceTable conductance_table() {
    DeviceTable table{};
    table.name = "TestG";
    table.terminal_count = &two;
    table.instance_param_count = &zero;
    table.model_param_count = &zero;
    table.setup = conductance_setup;
    table.load = conductance_load;
    table.destroy = model_list_free;
    table.instance_size = &record_size<ConductanceInstance>;
    table.model_size = &record_size<ConductanceModel>;
    table.instance_new = record_new<ConductanceInstance, InstanceHeader>;
    table.model_new = record_new<ConductanceModel, ModelHeader>;
    return table;
}

// Adds the hooks that the conductance leaves out, since the branch number has to be found, and
// dropped on unsetup, and the step needs one device that can limit it.
DeviceTable source_table() {
    DeviceTable table{};
    table.name = "TestV";
    table.terminal_count = &two;
    table.instance_param_count = &zero;
    table.model_param_count = &zero;
    table.setup = source_setup;
    table.unsetup = source_unsetup;
    table.load = source_load;
    table.find_branch = source_find_branch;
    table.truncation_step = source_truncation;
    table.destroy = model_list_free;
    table.instance_size = &record_size<SourceInstance>;
    table.model_size = &record_size<SourceModel>;
    table.instance_new = record_new<SourceInstance, InstanceHeader>;
    table.model_new = record_new<SourceModel, ModelHeader>;
    return table;
}

// device_array stores the addresses of these tables, so they are objects of static lifetime and
// not temporaries.
DeviceTable g_table = conductance_table();
DeviceTable v_table = source_table();
constexpr int g_type = 20;
constexpr int v_type = 25;

// Puts the two test tables into the global device_array for the length of one test and owns one
// circuit. A test builds the circuit with add or divider, runs circuit_setup and then calls solve,
// whose load needs the cell addresses that setup stored.
class PassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_[0] = device_array[g_type];
        saved_[1] = device_array[v_type];
        device_array[g_type] = &g_table;
        device_array[v_type] = &v_table;
        // A limit set by one test would otherwise carry over into the next.
        truncation_limit = INFINITY;
        sim->circuit_create(&circuit);
    }
    void TearDown() override {
        // The circuit goes first, while the test tables are still in place, because its records
        // were made by them and not by the kinds restored below.
        sim->circuit_destroy(circuit);
        device_array[g_type] = saved_[0];
        device_array[v_type] = saved_[1];
    }

    // Finds or creates, so two instances naming "out" meet at one node. The first call for a name
    // also fixes its number.
    NodeRecord* node(const char* name) {
        NodeRecord* found = nullptr;
        if (sim->node_find(circuit, &found, fe.uid(name)) == err_none) return found;
        sim->node_create(circuit, &found, fe.uid(name));
        return found;
    }

    // Makes the model on first use and shares it afterwards: model_create reports an existing name
    // but still hands back the model, which is why its code is not checked here.
    InstanceHeader* add(int type, const char* name, const char* a, const char* b) {
        ModelHeader* model = nullptr;
        sim->model_create(circuit, type, &model, fe.uid(type == g_type ? "gmod" : "vmod"));
        InstanceHeader* instance = nullptr;
        sim->instance_create(circuit, model, &instance, fe.uid(name));
        NodeRecord* ground = nullptr;
        // Makes sure that the node list exists and starts with ground, as the lambda below takes
        // circuit->nodes for "0".
        sim->node_ground(circuit, &ground, fe.uid("0"));
        auto terminal = [&](const char* n) {
            if (std::string(n) == "0") return circuit->nodes;
            return node(n);
        };
        // Terminals are counted from 1 in this call and stored from index 0, so these two fill
        // terminal[0] and terminal[1].
        sim->terminal_bind(circuit, instance, 1, terminal(a));
        sim->terminal_bind(circuit, instance, 2, terminal(b));
        return instance;
    }

    // A 2 V source at "in", 1 S from in to out and 1 S from out to ground.
    void divider() {
        // The source comes first, so "in" becomes node 1 and "out" node 2; the tests index the
        // solution by these numbers. The cast holds because v_type records are made as
        // SourceInstance.
        static_cast<SourceInstance*>(add(v_type, "v1", "in", "0"))->volts = 2.0;
        add(g_type, "g1", "in", "out");
        add(g_type, "g2", "out", "0");
    }

    // Does one linear load, factor and solve without iterating. The solution overwrites a copy, so
    // circuit->rhs stays as loaded, and index i of the result is equation i with ground at 0.
    std::vector<double> solve() {
        EXPECT_EQ(circuit_load(circuit), err_none);
        EXPECT_EQ(sparse_order_and_factor(circuit->matrix, 1e-3, 0.0), err_none);
        std::vector<double> x = circuit->rhs;
        sparse_solve(circuit->matrix, x.data(), x.data(), nullptr, nullptr);
        return x;
    }

    TestFrontEnd fe;
    // Has to follow fe, since members are initialised in order of declaration and this one reads
    // fe.
    SimInterface* sim = fe.sim;
    CircuitRecord* circuit = nullptr;
    DeviceTable* saved_[2] = {};
};

TEST_F(PassesTest, setup_numbers_branches_after_the_deck_nodes_and_reserves_states) {
    divider();
    ASSERT_EQ(circuit_setup(circuit), err_none);
    EXPECT_TRUE(circuit->flags & circuit_is_setup);
    EXPECT_EQ(circuit->max_eq_num, 4);  // in, out, v1#branch
    NodeRecord* branch = nullptr;
    ASSERT_EQ(sim->node_find(circuit, &branch, fe.uid("v1#branch")), err_none);
    EXPECT_EQ(branch->number, 3);
    EXPECT_EQ(branch->type, node_current);
    // One slot from each conductance; the source claims none.
    EXPECT_EQ(circuit->num_states, 2);
    EXPECT_EQ(circuit->states[0].size(), 2u);
    // The history waits for an analysis that steps through points.
    EXPECT_TRUE(circuit->states[1].empty());
    EXPECT_TRUE(circuit->states[2].empty());
    state_history_make(circuit);
    EXPECT_EQ(circuit->states[1].size(), 2u);
    EXPECT_EQ(circuit->states[3].size(), 2u); // max_order + 2 vectors
    EXPECT_TRUE(circuit->states[4].empty());
    // One entry for each equation number, ground's 0 included.
    EXPECT_EQ(circuit->rhs.size(), 4u);
    EXPECT_EQ(circuit->iteration_state, 0x211);
    // A repeated setup has its own code, so a caller must not take each code other than err_none
    // for a failure.
    EXPECT_EQ(circuit_setup(circuit), err_no_change);
    EXPECT_EQ(circuit_find_branch(circuit, fe.uid("v1")), 3);
    EXPECT_EQ(circuit_find_branch(circuit, fe.uid("v9")), 0);

    int count = 0;
    std::vector<Uid> names;
    std::vector<int> types;
    // Ground is left out of the lists, so four equation numbers give three names and index i
    // belongs to equation i + 1.
    ASSERT_EQ(node_name_list(circuit, &count, &names, &types), err_none);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(names[0], "in");
    EXPECT_STREQ(names[2], "v1#branch");
    EXPECT_EQ(types[2], node_current);
}

// By hand: row 3 gives x[1] = 2, row 2 gives -2 + 2 x[2] = 0 and so x[2] = 1, and row 1 gives (2 -
// 1) + x[3] = 0 and so x[3] = -1.
TEST_F(PassesTest, load_and_solve_the_divider) {
    divider();
    ASSERT_EQ(circuit_setup(circuit), err_none);
    circuit->mode = mode_dcop | init_float;
    std::vector<double> x = solve();
    EXPECT_NEAR(x[1], 2.0, 1e-12);
    EXPECT_NEAR(x[2], 1.0, 1e-12);
    EXPECT_NEAR(x[3], -1.0, 1e-12);
}

TEST_F(PassesTest, nodeset_replaces_a_resistive_row_and_outweighs_a_branch_row) {
    divider();
    ParamValue value{};
    value.real = 0.25;
    // Parameter 1 is the nodeset. Both values are in place before circuit_initial_conditions,
    // after which the circuit's flag shows that a nodeset was given.
    sim->node_set_param(circuit, node("out"), 1, &value);
    value.real = 3.0;
    sim->node_set_param(circuit, node("in"), 1, &value);
    ASSERT_EQ(circuit_setup(circuit), err_none);
    ASSERT_EQ(circuit_initial_conditions(circuit), err_none);
    EXPECT_TRUE(circuit->flags & circuit_had_nodeset);

    circuit->mode = mode_dcop | init_junction;
    std::vector<double> x = solve();
    // "out" reads out = 0.25 exactly; "in" carries v1's branch current and is outweighed, so
    // the source's own equation still decides it to within 1e-10.
    EXPECT_NEAR(x[2], 0.25, 1e-12);
    // The bound is wider than the one above to leave room for that remainder, yet far from the 3.0
    // that the node would read if the forcing had won.
    EXPECT_NEAR(x[1], 2.0, 1e-8);

    circuit->mode = mode_dcop | init_float;  // no forcing outside the first phases
    // Only the mode has changed since the last solve, so a return to 1.0 shows that the forcing
    // leaves nothing behind in the matrix.
    x = solve();
    EXPECT_NEAR(x[2], 1.0, 1e-12);
}

TEST_F(PassesTest, initial_conditions_are_forced_only_in_the_operating_point_before_a_transient) {
    divider();
    ParamValue value{};
    value.real = 0.5;
    // Parameter 2 is the initial condition. The last case below uses the same init_junction phase
    // in which a nodeset is forced, and still expects the plain divider's 1.0.
    sim->node_set_param(circuit, node("out"), 2, &value);
    ASSERT_EQ(circuit_setup(circuit), err_none);
    ASSERT_EQ(circuit_initial_conditions(circuit), err_none);
    circuit->mode = mode_tranop | init_junction;
    EXPECT_NEAR(solve()[2], 0.5, 1e-12);
    circuit->mode = mode_tranop | init_junction | mode_uic;
    EXPECT_NEAR(solve()[2], 1.0, 1e-12);
    circuit->mode = mode_dcop | init_junction;
    EXPECT_NEAR(solve()[2], 1.0, 1e-12);
}

// The first call doubles 1 ns to 2 ns. The second would offer 4 ns, and the source cuts that to
// 1.5 ns. Exact comparison works because doubling a floating-point number does not round.
TEST_F(PassesTest, truncation_doubles_the_step_unless_a_device_limits_it) {
    divider();
    ASSERT_EQ(circuit_setup(circuit), err_none);
    double step = 1e-9;
    EXPECT_EQ(circuit_truncation(circuit, &step), err_none);
    EXPECT_EQ(step, 2e-9);
    truncation_limit = 1.5e-9;
    EXPECT_EQ(circuit_truncation(circuit, &step), err_none);
    EXPECT_EQ(step, 1.5e-9);
}

TEST_F(PassesTest, accept_rotates_the_past_solutions) {
    divider();
    ASSERT_EQ(circuit_setup(circuit), err_none);
    for (int point = 1; point <= 3; point++) {
        // Filling the vector with the point's number makes each stored solution recognisable:
        // after points 1, 2 and 3 the newest, 3, stands in sols[0].
        std::fill(circuit->rhs.begin(), circuit->rhs.end(), point);
        ASSERT_EQ(circuit_accept(circuit), err_none);
    }
    EXPECT_EQ(circuit->sols[0][1], 3.0);
    EXPECT_EQ(circuit->sols[1][1], 2.0);
    EXPECT_EQ(circuit->sols[2][1], 1.0);
}

TEST_F(PassesTest, unsetup_releases_the_matrix_and_setup_builds_it_again) {
    divider();
    ASSERT_EQ(circuit_setup(circuit), err_none);
    ASSERT_EQ(circuit_unsetup(circuit), err_none);
    EXPECT_EQ(circuit->matrix, nullptr);
    EXPECT_FALSE(circuit->flags & circuit_is_setup);
    EXPECT_TRUE(circuit->rhs.empty());
    // Repeating the unsetup is accepted with err_none, unlike a repeated setup.
    EXPECT_EQ(circuit_unsetup(circuit), err_none);
    ASSERT_EQ(circuit_setup(circuit), err_none);
    // The branch keeps its name, so the same node comes back from the name tables.
    EXPECT_EQ(circuit->max_eq_num, 4);
    int count = 0;
    // Walks the list instead of looking the name up, since a lookup would return one node even if
    // setup had appended a second of the same name.
    for (NodeRecord* n = circuit->nodes; n; n = n->next) count += n->name == fe.uid("v1#branch");
    EXPECT_EQ(count, 1);
    circuit->mode = mode_dcop | init_float;
    // Solving again needs the devices to have stored cell addresses in the new matrix.
    EXPECT_NEAR(solve()[2], 1.0, 1e-12);
}

TEST_F(PassesTest, node_list_append_starts_with_ground) {
    EXPECT_EQ(node_list_append(circuit, nullptr), err_bad_param);
    NodeRecord* first = node_alloc(circuit);
    ASSERT_EQ(node_list_append(circuit, first), err_none);
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(circuit->nodes->number, 0);
    // A number that no node holds gives a fixed text and not a null pointer.
    EXPECT_STREQ(node_name_of(circuit, 7), "UNKNOWN NODE");
    int count = 0;
    std::vector<Uid> names;
    std::vector<int> types;
    CircuitRecord* empty = nullptr;
    sim->circuit_create(&empty);
    // A circuit without even a ground node gives an error, not an empty list.
    EXPECT_EQ(node_name_list(empty, &count, &names, &types), err_no_memory);
    sim->circuit_destroy(empty);
}

}  // namespace
