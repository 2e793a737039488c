// The simulator interface on a circuit of test devices: object creation, lookup and their codes.
#include <gtest/gtest.h>

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/task_run.h"
#include "simulator/devices/unbuilt_table.h"
#include "simulator/support/test_front_end.h"

namespace {

// Drives the simulator through the function record that the test front end supplies, and checks
// both the result codes and the records left behind. Two tables for a minimal device, one with two
// terminals and one with none, sit in device_array during each circuit test, so creation, binding,
// parameters and lookup run without a real device model. Names go through the front end's uid
// table first, because objects are found by uid. The tests at the end need no circuit and check
// plain lookups of error texts, node types and device indexes.
struct TwoTerminalInstance : InstanceHeader {
    // Written by set_instance and read back by ask_instance, which lets a test follow a value
    // through the interface into the record.
    double g = 0.0;
};
struct TwoTerminalModel : ModelHeader {};

// Not constant, because one test raises it for a moment. The table points here, so the change
// takes effect at once.
int two_terminals = 2;
int no_terminals = 0;
const char* terminal_names[] = {"n+", "n-"};
// Id 1 ties the keyword to the checks in set_instance and ask_instance, so the three have to
// change together.
ParamEntry instance_params[] = {{"g", 1, param_set | param_ask | param_real, "conductance"}};
int instance_param_count = 1;
// Can be set but not asked for: there is no ask flag, and make_table supplies no function that
// would read it back.
ParamEntry model_params[] = {{"level", 1, param_set | param_integer, "level"}};
int model_param_count = 1;

// Checks the id itself, since instance_set_param takes a bare number that need not come from the
// parameter table. The cast relies on instance_new making this record type.
int set_instance(int id, ParamValue* value, InstanceHeader* instance, ParamValue*) {
    if (id != 1) return err_bad_param;
    static_cast<TwoTerminalInstance*>(instance)->g = value->real;
    return err_none;
}
int ask_instance(CircuitRecord*, InstanceHeader* instance, int id, ParamValue* value,
                 ParamValue*) {
    if (id != 1) return err_bad_param;
    value->real = static_cast<TwoTerminalInstance*>(instance)->g;
    return err_none;
}
// Accepts the level without storing it, as the model record has no field for it and the tests look
// at the code alone.
int set_model(int id, ParamValue*, ModelHeader*) { return id == 1 ? err_none : err_bad_param; }

// The terminal count is the one difference between the two tables, and it comes in as a pointer so
// that a table follows later changes of the variable. No setup or load is given, since no test
// here runs a circuit pass.
DeviceTable make_table(int* terminals) {
    DeviceTable table{};
    table.name = "TestTwoTerminal";
    table.description = "";
    table.terminal_count = terminals;
    table.name_count = terminals;
    table.terminal_names = terminal_names;
    table.instance_param_count = &instance_param_count;
    table.instance_params = instance_params;
    table.model_param_count = &model_param_count;
    table.model_params = model_params;
    table.set_instance_param = set_instance;
    table.set_model_param = set_model;
    table.ask_instance = ask_instance;
    table.destroy = model_list_free;
    table.instance_size = &record_size<TwoTerminalInstance>;
    table.model_size = &record_size<TwoTerminalModel>;
    table.instance_new = record_new<TwoTerminalInstance, InstanceHeader>;
    table.model_new = record_new<TwoTerminalModel, ModelHeader>;
    return table;
}

DeviceTable two_terminal_table = make_table(&two_terminals);
DeviceTable terminalless_table = make_table(&no_terminals);

// Both slots lie below the device count of 46, the first index that model_create turns away.
constexpr int test_type = 20;
constexpr int terminalless_type = 21;

// Lends the two slots to the test tables and gives each test a fresh circuit. That circuit has no
// nodes at first, not even ground, which several tests depend on.
class SimInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_[0] = device_array[test_type];
        saved_[1] = device_array[terminalless_type];
        device_array[test_type] = &two_terminal_table;
        device_array[terminalless_type] = &terminalless_table;
        ASSERT_EQ(sim->circuit_create(&circuit), err_none);
    }
    void TearDown() override {
        // Destroyed before the slots are restored, because its records were made by the test
        // tables.
        sim->circuit_destroy(circuit);
        device_array[test_type] = saved_[0];
        device_array[terminalless_type] = saved_[1];
    }

    // A model name already in use is accepted, so several instances can be put under one model. An
    // instance name repeated under the same model fails the expectation below.
    InstanceHeader* make_instance(const char* model_name, const char* name, int type = test_type) {
        ModelHeader* model = nullptr;
        int result = sim->model_create(circuit, type, &model, fe.uid(model_name));
        EXPECT_TRUE(result == err_none || result == err_exists);
        InstanceHeader* instance = nullptr;
        EXPECT_EQ(sim->instance_create(circuit, model, &instance, fe.uid(name)), err_none);
        return instance;
    }

    TestFrontEnd fe;
    SimInterface* sim = fe.sim;
    CircuitRecord* circuit = nullptr;
    DeviceTable* saved_[2] = {};
};

TEST_F(SimInterfaceTest, record_names_and_counts) {
    EXPECT_STREQ(sim->name, "Velmora");
    EXPECT_STREQ(sim->description, "MEMS-circuit coupled simulation program");
    EXPECT_STREQ(sim->version, "3f4");
    EXPECT_EQ(sim->device_count, 46);
    EXPECT_EQ(sim->analysis_count, 10);
    // Asserted and not just expected, since the lines below index into the array.
    ASSERT_EQ(sim->node_param_count, 3);
    EXPECT_STREQ(sim->node_params[0].keyword, "nodeset");
    EXPECT_EQ(sim->node_params[2].type, 0x2002);
    EXPECT_STREQ(sim->signals[0], "time");
}

// The first node created brings ground with it, as number 0 and without a name. max_eq_num is the
// next number to hand out, so ground, a and b leave it at 3.
TEST_F(SimInterfaceTest, node_create_numbers_after_an_unnamed_ground) {
    NodeRecord* a = nullptr;
    NodeRecord* b = nullptr;
    ASSERT_EQ(sim->node_create(circuit, &a, fe.uid("a")), err_none);
    ASSERT_EQ(sim->node_create(circuit, &b, fe.uid("b")), err_none);
    ASSERT_NE(circuit->nodes, nullptr);
    EXPECT_EQ(circuit->nodes->name, nullptr);
    EXPECT_EQ(circuit->nodes->number, 0);
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(b->number, 2);
    EXPECT_EQ(circuit->max_eq_num, 3);
    EXPECT_EQ(circuit->last_node, b);

    NodeRecord* ground = nullptr;
    EXPECT_EQ(sim->node_ground(circuit, &ground, fe.uid("0")), err_none);
    EXPECT_EQ(ground, circuit->nodes);
    // Naming ground a second time is reported, and the first name, "0", stays.
    EXPECT_EQ(sim->node_ground(circuit, &ground, fe.uid("gnd")), err_exists);
    EXPECT_STREQ(ground->name, "0");

    NodeRecord* found = nullptr;
    EXPECT_EQ(sim->node_find(circuit, &found, fe.uid("b")), err_none);
    EXPECT_EQ(found, b);
    EXPECT_EQ(sim->node_find(circuit, &found, fe.uid("nowhere")), err_not_found);
}

// Ground may also come first. It is then both head and tail of the list, and the next node links
// on behind it with number 1.
TEST_F(SimInterfaceTest, node_ground_on_an_empty_circuit_makes_the_whole_list) {
    NodeRecord* ground = nullptr;
    ASSERT_EQ(sim->node_ground(circuit, &ground, fe.uid("0")), err_none);
    EXPECT_EQ(circuit->nodes, ground);
    EXPECT_EQ(circuit->last_node, ground);
    EXPECT_EQ(ground->number, 0);
    EXPECT_EQ(circuit->max_eq_num, 1);
    NodeRecord* a = nullptr;
    sim->node_create(circuit, &a, fe.uid("a"));
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(ground->next, a);
}

TEST_F(SimInterfaceTest, node_delete_lowers_the_count_without_renumbering) {
    NodeRecord* nodes[3] = {};
    for (int i = 0; i < 3; i++) sim->node_create(circuit, &nodes[i], fe.uid("n" + std::to_string(i)));
    // The count drops from 4 to 3 while the last node keeps number 3, so after a deletion
    // max_eq_num is no longer above each number in use.
    EXPECT_EQ(sim->node_delete(circuit, nodes[1]), err_none);
    EXPECT_EQ(circuit->max_eq_num, 3);
    EXPECT_EQ(nodes[0]->next, nodes[2]);
    EXPECT_EQ(nodes[2]->number, 3);
    // Deleting the tail has to move last_node back, or the next node would be linked to a freed
    // one. Its predecessor is now nodes[0], as nodes[1] is already gone.
    EXPECT_EQ(sim->node_delete(circuit, nodes[2]), err_none);
    EXPECT_EQ(circuit->last_node, nodes[0]);
}

// The ids are 1 for the nodeset, 2 for the initial condition and 3 for the node type.
TEST_F(SimInterfaceTest, node_parameters_set_and_ask) {
    NodeRecord* node = nullptr;
    sim->node_create(circuit, &node, fe.uid("a"));
    ParamValue value{};
    value.real = 2.5;
    EXPECT_EQ(sim->node_set_param(circuit, node, 1, &value), err_none);
    value.real = -1.0;
    EXPECT_EQ(sim->node_set_param(circuit, node, 2, &value), err_none);
    // Each value sets its own flag and leaves the other's alone.
    EXPECT_EQ(node->flags, node_ic_given | node_nodeset_given);
    // The type travels in the integer member, the two voltages in the real one.
    value.integer = node_current;
    EXPECT_EQ(sim->node_set_param(circuit, node, 3, &value), err_none);
    EXPECT_EQ(sim->node_set_param(circuit, node, 4, &value), err_bad_param);
    EXPECT_EQ(sim->node_set_param(circuit, nullptr, 1, &value), err_bad_param);
    ParamValue asked{};
    EXPECT_EQ(sim->node_ask_param(circuit, node, 1, &asked), err_none);
    EXPECT_EQ(asked.real, 2.5);
    EXPECT_EQ(sim->node_ask_param(circuit, node, 3, &asked), err_none);
    EXPECT_EQ(asked.integer, node_current);
}

TEST_F(SimInterfaceTest, terminals_bind_only_within_the_device_count) {
    InstanceHeader* instance = make_instance("m", "g1");
    NodeRecord* a = nullptr;
    sim->node_create(circuit, &a, fe.uid("a"));
    // Terminals are counted from 1, so 0 and -1 lie below the range and 3 is the first one past
    // this device's two.
    for (int bad : {0, 3, 16, -1}) EXPECT_EQ(sim->terminal_bind(circuit, instance, bad, a), err_no_terminal) << bad;
    EXPECT_EQ(sim->terminal_bind(circuit, instance, 2, a), err_none);
    // Terminal 2 is stored at index 1, and what is stored is the node's number, not a pointer to
    // it.
    EXPECT_EQ(instance->terminal[1], 1);
    EXPECT_EQ(instance->terminal[0], 0);

    NodeRecord* node = nullptr;
    Uid name = nullptr;
    EXPECT_EQ(sim->terminal_node(circuit, instance, 2, &node, &name), err_none);
    EXPECT_EQ(node, a);
    EXPECT_STREQ(name, "a");
    // An unbound terminal holds 0, the ground node; a number no node has is not found.
    EXPECT_EQ(sim->terminal_node(circuit, instance, 1, &node, &name), err_none);
    EXPECT_EQ(node->number, 0);
    instance->terminal[0] = 99;
    EXPECT_EQ(sim->terminal_node(circuit, instance, 1, &node, &name), err_not_found);
    EXPECT_EQ(sim->terminal_node(circuit, instance, 6, &node, &name), err_no_terminal);

    // This type's count is 0, so even terminal 1 is out of range.
    InstanceHeader* bare = make_instance("t", "t1", terminalless_type);
    EXPECT_EQ(sim->terminal_bind(circuit, bare, 1, a), err_no_terminal);
    // A null instance has a code of its own, which tells it from a bad terminal number.
    EXPECT_EQ(sim->terminal_bind(circuit, nullptr, 1, a), err_no_device);
}

TEST_F(SimInterfaceTest, terminals_bind_only_within_the_instance_slots) {
    // Every device's terminals have a slot; one naming more binds none beyond the slots.
    for (int type = 0; type < device_type_count; type++) {
        const DeviceTable* device = device_array[type];
        // Empty places and tables without a terminal count are passed over.
        if (device && device->terminal_count) {
            EXPECT_LE(*device->terminal_count, terminal_slots) << device->name;
        }
    }
    InstanceHeader* instance = make_instance("m", "g1");
    NodeRecord* a = nullptr;
    sim->node_create(circuit, &a, fe.uid("a"));
    // The table points to this variable, so the existing instance's device claims 15 terminals
    // from here on.
    two_terminals = 15;
    EXPECT_EQ(sim->terminal_bind(circuit, instance, terminal_slots, a), err_none);
    EXPECT_EQ(sim->terminal_bind(circuit, instance, terminal_slots + 1, a), err_no_terminal);
    // The checks in between use EXPECT, which does not leave the test, so the count is put back
    // even when one of them fails.
    two_terminals = 2;
    EXPECT_EQ(instance->terminal[terminal_slots - 1], 1);
}

TEST_F(SimInterfaceTest, models_and_instances_are_found_by_uid) {
    ModelHeader* model = nullptr;
    ASSERT_EQ(sim->model_create(circuit, test_type, &model, fe.uid("m")), err_none);
    ModelHeader* again = nullptr;
    // Creating the name again reports it and points to the first record, which make_instance
    // relies on to share models.
    EXPECT_EQ(sim->model_create(circuit, test_type, &again, fe.uid("m")), err_exists);
    EXPECT_EQ(again, model);
    // Valid types run from 0 to one below the device count, so the count itself is the first bad
    // one.
    EXPECT_EQ(sim->model_create(circuit, sim->device_count, &again, fe.uid("x")), err_bad_param);

    InstanceHeader* instance = nullptr;
    EXPECT_EQ(sim->instance_create(circuit, nullptr, &instance, fe.uid("g1")), err_no_model);
    ASSERT_EQ(sim->instance_create(circuit, model, &instance, fe.uid("g1")), err_none);
    InstanceHeader* same = nullptr;
    EXPECT_EQ(sim->instance_create(circuit, model, &same, fe.uid("g1")), err_exists);
    EXPECT_EQ(same, instance);

    // An unbuilt kind (a name-only table in the kind's place) has no record size.
    ModelHeader* mos = nullptr;
    DeviceTable* built = device_array[4];
    DeviceTable unbuilt = unbuilt_device_table("BSIM2");
    // The table is a local object, so the previous entry has to return to device_array before this
    // test ends.
    device_array[4] = &unbuilt;
    EXPECT_EQ(sim->model_create(circuit, 4, &mos, fe.uid("mos")), err_no_memory);
    device_array[4] = built;

    // A type of -1 asks for a search over all types, and the type found is written back through
    // the pointer. After a miss it is still -1.
    int type = -1;
    ModelHeader* found = nullptr;
    EXPECT_EQ(sim->model_find(circuit, &type, &found, fe.uid("m")), err_none);
    EXPECT_EQ(type, test_type);
    type = -1;
    found = nullptr;
    EXPECT_EQ(sim->model_find(circuit, &type, &found, fe.uid("none")), err_no_model);
    EXPECT_EQ(type, -1);
    type = 99;
    EXPECT_EQ(sim->model_find(circuit, &type, &found, fe.uid("m")), err_bad_param);
    // Deliberately not the model's type: the call corrects it to the one that the given model has.
    type = 3;
    found = model;  // a model given answers the question
    EXPECT_EQ(sim->model_find(circuit, &type, &found, fe.uid("other")), err_none);
    EXPECT_EQ(type, test_type);
}

TEST_F(SimInterfaceTest, instance_find_codes) {
    make_instance("m", "g1");
    make_instance("m2", "g2");
    // The type is passed in and handed back through one variable, so a row holds the value before
    // the call and the value expected after it.
    struct Case {
        int type;
        const char* name;
        const char* model_name;
        int result;
        int type_after;
    };
    // The type decides how a miss is reported. With -1 every type is searched and the miss is a
    // missing device; type 45 has no models in this circuit, so the model is missing; 77 is
    // outside the table. A model name narrows the search, so g1, which belongs to m, is not found
    // under m2.
    const Case cases[] = {
        {-1, "g1", nullptr, err_none, test_type},
        {-1, "nothing", nullptr, err_no_device, -1},
        {45, "nothing", nullptr, err_no_model, 45},
        {test_type, "g2", nullptr, err_none, test_type},
        {test_type, "g2", "m2", err_none, test_type},
        {test_type, "g1", "m2", err_no_device, test_type},
        {-1, "g1", "m2", err_no_device, test_type},
        {77, "g1", nullptr, err_bad_param, 77},
    };
    for (const Case& c : cases) {
        int type = c.type;
        InstanceHeader* instance = nullptr;
        Uid model_name = c.model_name ? fe.uid(c.model_name) : nullptr;
        EXPECT_EQ(sim->instance_find(circuit, &type, &instance, fe.uid(c.name), nullptr, model_name),
                  c.result)
            << c.type << " " << c.name;
        EXPECT_EQ(type, c.type_after) << c.type << " " << c.name;
        EXPECT_EQ(instance != nullptr, c.result == err_none);
    }
}

// Enough instances that the index grows several times and every tag is shared by many names.
TEST_F(SimInterfaceTest, every_instance_of_a_large_model_is_found_and_no_other) {
    ModelHeader* model = nullptr;
    ASSERT_EQ(sim->model_create(circuit, test_type, &model, fe.uid("m")), err_none);
    // Kept so that each lookup can be compared with the very record that creation returned.
    std::vector<InstanceHeader*> made;
    for (int i = 0; i < 3000; i++) {
        InstanceHeader* instance = nullptr;
        ASSERT_EQ(sim->instance_create(circuit, model, &instance,
                                       fe.uid(("g" + std::to_string(i)).c_str())),
                  err_none);
        made.push_back(instance);
    }
    for (int i = 0; i < 3000; i++) {
        InstanceHeader* found = nullptr;
        // Creating an existing name serves as a lookup here: it reports err_exists and fills in
        // the record found.
        EXPECT_EQ(
            sim->instance_create(circuit, model, &found, fe.uid(("g" + std::to_string(i)).c_str())),
            err_exists);
        EXPECT_EQ(found, made[i]) << i;
        found = nullptr;
        int type = -1;
        // No name starting with h was created, so a match on the tag alone, without comparing the
        // names, would show up here.
        EXPECT_EQ(sim->instance_find(circuit, &type, &found,
                                     fe.uid(("h" + std::to_string(i)).c_str()), nullptr, nullptr),
                  err_no_device)
            << i;
    }
}

TEST_F(SimInterfaceTest, instance_parameters_reach_the_device) {
    InstanceHeader* instance = make_instance("m", "g1");
    ParamValue value{};
    value.type = param_real;
    value.real = 1e-3;
    EXPECT_EQ(sim->instance_set_param(circuit, instance, 1, &value, nullptr), err_none);
    // set_instance knows id 1 only, and its error code comes back through the interface.
    EXPECT_EQ(sim->instance_set_param(circuit, instance, 9, &value, nullptr), err_bad_param);
    ParamValue asked{};
    EXPECT_EQ(sim->instance_ask_param(circuit, instance, 1, &asked, nullptr), err_none);
    EXPECT_EQ(asked.real, 1e-3);
    // Setting by name uses the type to pick the parameter table and matches the keyword exactly,
    // so "G" fails where "g" succeeds.
    EXPECT_EQ(instance_param_set_by_name("g", &value, test_type, instance), err_none);
    EXPECT_EQ(instance_param_set_by_name("G", &value, test_type, instance), err_bad_param);
    EXPECT_EQ(model_param_set_by_name("level", &value, test_type, instance->model), err_none);
    EXPECT_EQ(model_param_set_by_name("nope", &value, test_type, instance->model), err_bad_param);
    // Single instances cannot be deleted through the interface; they go together with their model.
    EXPECT_EQ(sim->instance_delete(), err_unsupported);
}

TEST_F(SimInterfaceTest, model_delete_frees_its_instances) {
    InstanceHeader* instance = make_instance("m", "g1");
    make_instance("m", "g2");
    // Read before the deletion, because the instance record is freed along with its model.
    ModelHeader* model = instance->model;
    EXPECT_EQ(sim->model_delete(circuit, model), err_none);
    // It was the only model of its type, so the type's list is empty again.
    EXPECT_EQ(circuit->models[test_type], nullptr);
    int type = -1;
    ModelHeader* found = nullptr;
    EXPECT_EQ(sim->model_find(circuit, &type, &found, fe.uid("m")), err_no_model);
}

TEST_F(SimInterfaceTest, jobs_of_a_task) {
    TaskRecord* task = nullptr;
    ASSERT_EQ(sim->task_create(circuit, &task, fe.uid("task")), err_none);
    EXPECT_EQ(task->temp, 300.15);
    EXPECT_EQ(task->dc_max_iter, 1000);
    EXPECT_EQ(task->num_src_steps, 10);
    JobHeader* options = nullptr;
    ASSERT_EQ(sim->job_create(circuit, 0, fe.uid("options"), &options, task), err_none);
    // Analysis 0 is the options, and they live in the task record itself. No separate job is made,
    // which is why the search below does not find one.
    EXPECT_EQ(options, task);
    JobHeader* found = nullptr;
    EXPECT_EQ(sim->job_find(circuit, 0, &found, "options", task), err_not_found);
    // There are 10 analyses, numbered 0 to 9, so 10 is the first bad index.
    EXPECT_EQ(sim->job_create(circuit, 10, fe.uid("bad"), &found, task), err_no_analysis);
    EXPECT_EQ(sim->task_find(), err_unsupported);

    ParamValue value{};
    // Option 33 is given in degrees Celsius and stored in kelvin: 27 + 273.15 = 300.15. The small
    // tolerance below allows for rounding in the sum.
    value.real = 27.0;
    EXPECT_EQ(sim->job_set_param(circuit, task, 33, &value), err_none);
    EXPECT_NEAR(task->temp, 300.15, 1e-12);
    // The cast only fits the literal to the member's non-const type; nothing may write through
    // this pointer.
    value.string = const_cast<char*>("trapezoidal");
    EXPECT_EQ(sim->job_set_param(circuit, task, 42, &value), err_none);
    EXPECT_EQ(task->method, 1);
    value.string = const_cast<char*>("Gear");
    // A method name that is not accepted gives its own code and leaves the earlier choice in
    // force.
    EXPECT_EQ(sim->job_set_param(circuit, task, 42, &value), err_method);
    EXPECT_EQ(task->method, 1);
    EXPECT_EQ(options_param_count, 62);
    EXPECT_EQ(sim->task_delete(circuit, task), err_none);
}

TEST_F(SimInterfaceTest, nonconvergence_text_names_the_point_and_the_cause) {
    TaskRecord task;
    JobHeader tran;
    // The job's type selects the text's prefix: 4 gives TRAN, and 1 further down gives AC.
    tran.type = 4;
    // Without a current job there is no analysis to name, and the text is empty.
    EXPECT_EQ(sim->nonconvergence_text(circuit, nullptr), "");
    circuit->cur_job = &tran;
    // No time has been set yet, so the point is called the initial one. Once time is 1e-06, the
    // text gives time and timestep instead.
    EXPECT_EQ(sim->nonconvergence_text(circuit, nullptr), "TRAN:  initial timepoint: cause unrecorded.\n");
    circuit->time = 1e-6;
    circuit->delta = 1e-9;
    NodeRecord* node = nullptr;
    sim->node_create(circuit, &node, fe.uid("out"));
    circuit->trouble_node = node->number;
    EXPECT_EQ(sim->nonconvergence_text(circuit, "Too many iterations without convergence"),
              "TRAN:  Too many iterations without convergence; time = 1e-06, timestep = 1e-09: "
              "trouble with node \"out\"\n");
    JobHeader ac;
    ac.type = 1;
    circuit->cur_job = &ac;
    // The circuit holds the angular frequency, and the text gives hertz: 6283.185307179586 / (2
    // pi) = 1000.
    circuit->omega = 6.283185307179586e3;
    // Zero means that no node is to blame, so the text goes on to name the instance together with
    // its model.
    circuit->trouble_node = 0;
    circuit->trouble_instance = make_instance("rmod", "r1");
    EXPECT_EQ(sim->nonconvergence_text(circuit, ""),
              "AC:  frequency = 1000: trouble with rmod-instance r1\n");
    // The jobs are local to this test, so the circuit must not keep a pointer to one when TearDown
    // destroys it.
    circuit->cur_job = nullptr;
}

TEST(ErrorCodeText, every_code_has_its_text) {
    struct Case {
        int code;
        const char* text;
    };
    // Codes 12 and 999 have no text of their own and share the fallback. A negative code is not an
    // error in itself: -1 has its own entry.
    const Case cases[] = {
        {2, "Device already exists, existing one being used"},
        {6, "No such terminal on this device"},
        {11, "parameter value out of range or the wrong type"},
        {102, "Matrix is singular"},
        {106, "Timestep too small"},
        {120, "Failed to load matrix"},
        {-1, "Pause requested"},
        {12, "Unknown error code"},
        {999, "Unknown error code"},
    };
    for (const Case& c : cases) EXPECT_STREQ(error_code_text(c.code), c.text) << c.code;
}

TEST(NodeTypeFromName, suffixes_give_the_mechanical_types) {
    struct Case {
        const char* name;
        int type;
    };
    // A name ending in "div" before the $$ raises the type by 2, so x goes from 5 to 7 and pz from
    // 6 to 8. The suffix has to match exactly and in lower case; any other name here, null
    // included, gives 3.
    const Case cases[] = {
        {"a$$x", 5},    {"a$$pz", 6},   {"adiv$$x", 7}, {"adiv$$pz", 8}, {"adiv$$w", 3},
        {"a$$X", 3},    {"a$$xx", 3},   {nullptr, 3},   {"plain", 3},    {"b$$y", 5},
        {"bdiv$$py", 8}, {"c$$", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(node_type_from_name(c.name), c.type) << (c.name ? c.name : "none");
}

// Case counts, so "vsource" is not found. Since 0 is a valid index, a miss or a null name gives
// -1, and callers have to test for a negative result.
TEST(DeviceTypeIndex, finds_tables_by_exact_name) {
    EXPECT_EQ(device_type_index("URC"), 0);
    EXPECT_EQ(device_type_index("Vsource"), 25);
    EXPECT_EQ(device_type_index("Spring"), 45);
    EXPECT_EQ(device_type_index("vsource"), -1);
    EXPECT_EQ(device_type_index(nullptr), -1);
}

}  // namespace
