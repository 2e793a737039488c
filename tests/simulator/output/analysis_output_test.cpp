// The analyses of the core writing through the output slots: an operating point and a transient
// of a divider run by the task, into one raw file that reads back with the analytic values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <set>

#include "output_fixture.h"
#include "simulator/core/passes.h"

namespace {

// The set is static, so a name stays allocated after the test that made it. Set elements do not
// move when others are inserted, so a pointer into one stays valid.
std::set<std::string>& interned() {
    static std::set<std::string> names;
    return names;
}

// Inserting a name that is already there returns the existing element, so equal names give the
// same pointer and Uids can be compared with ==.
Uid intern(const std::string& name) {
    return interned().insert(name).first->c_str();
}

// Builds the name from base and suffix: base "v1" with suffix "x" gives "v1#x", and a null base
// gives the suffix alone. The result goes out interned.
int new_uid(CircuitRecord* circuit, Uid* out, Uid base, const char* suffix, int kind,
            void** object) {
    *out = intern(base ? std::string(base) + "#" + suffix : std::string(suffix));
    // Only nodes are checked for duplicates. A node that already has the name is handed back
    // through object with err_exists. The test against *object keeps a node that is just being
    // named from matching itself.
    if (kind == uid_node && circuit && object)
        for (NodeRecord* node = circuit->nodes; node; node = node->next)
            if (node->name == *out && node != *object) {
                *object = node;
                return err_exists;
            }
    return err_none;
}

int delete_uid(CircuitRecord*, Uid, int) {
    return err_none;
}
int never_pause() {
    return 0;
}
double no_time() {
    return 0.0;
}
void no_report(int, const char*, Uid) {}

// v1 (in, 0) with a sine of amplitude 1 at 1 kHz, r1 (in, out) and r2 (out, 0) of 1 kOhm.
class AnalysisOutputTest : public OutputTest {
protected:
    // Order matters here: the hooks are in record_ before the output interface and SIMinit receive
    // its address, and the circuit exists before the task, nodes and devices that are created in
    // it.
    void SetUp() override {
        OutputTest::SetUp();
        record_.new_uid = new_uid;
        record_.delete_uid = delete_uid;
        record_.pause_test = never_pause;
        record_.seconds = no_time;
        record_.error_report = no_report;
        output_interface_install(&record_);
        ASSERT_EQ(SIMinit(&record_, &sim_), 0);
        sim_->circuit_create(&circuit_);
        sim_->task_create(circuit_, &task_, intern("task"));
        NodeRecord* ground = nullptr;
        sim_->node_ground(circuit_, &ground, intern("0"));
        // Registered by hand under "0", so node("0") returns the ground node and does not create
        // an ordinary node with that name.
        nodes_["0"] = ground;
        InstanceHeader* v1 = add("Vsource", "v1", {"in", "0"});
        // Offset, amplitude and frequency. At 0.25 ms the sine is at its peak, so V(in) is 1,
        // V(out) is 0.5 and 0.5 mA flows through both resistors.
        set_vector(v1, "sin", {0.0, 1.0, 1e3});
        set_real(add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
        set_real(add("Resistor", "r2", {"out", "0"}), "resistance", 1e3);
    }
    // The task goes first because deleting it still needs the circuit.
    void TearDown() override {
        sim_->task_delete(circuit_, task_);
        sim_->circuit_destroy(circuit_);
        OutputTest::TearDown();
    }

    NodeRecord* node(const std::string& name) {
        // Looking up an unknown name inserts a null pointer, and found refers to that map slot.
        // node_create therefore fills the map directly, and a second call with the same name
        // returns the same node.
        NodeRecord*& found = nodes_[name];
        if (!found) sim_->node_create(circuit_, &found, intern(name));
        return found;
    }
    // Creates an instance on a model shared by its whole device type: r1 and r2 both use the model
    // "Resistorm", made when r1 is added.
    InstanceHeader* add(const char* device, const char* name, std::vector<std::string> nodes) {
        const int type = device_type_index(device);
        ModelHeader*& model = models_[type];
        if (!model) sim_->model_create(circuit_, type, &model, intern(std::string(device) + "m"));
        InstanceHeader* instance = nullptr;
        sim_->instance_create(circuit_, model, &instance, intern(name));
        // Terminals are numbered from 1, hence the + 1: for r1, "in" goes to terminal 1 and "out"
        // to terminal 2.
        for (size_t i = 0; i < nodes.size(); i++)
            sim_->terminal_bind(circuit_, instance, static_cast<int>(i) + 1, node(nodes[i]));
        return instance;
    }
    // Turns a keyword into its id by a linear search. An unknown keyword fails the test, but the
    // caller carries on with -1 because ADD_FAILURE does not return.
    static int param_id(const ParamEntry* rows, int count, const char* keyword) {
        for (int i = 0; i < count; i++)
            if (std::strcmp(rows[i].keyword, keyword) == 0) return rows[i].id;
        ADD_FAILURE() << keyword;
        return -1;
    }
    void set_real(InstanceHeader* instance, const char* keyword, double real) {
        // The device table is found through the model's type, the same index that add() got from
        // device_type_index.
        const DeviceTable& device = *device_array[instance->model->type];
        ParamValue value{};
        value.type = param_real;
        value.real = real;
        sim_->instance_set_param(
            circuit_, instance,
            param_id(device.instance_params, *device.instance_param_count, keyword), &value,
            nullptr);
    }
    void set_vector(InstanceHeader* instance, const char* keyword, std::vector<double> reals) {
        const DeviceTable& device = *device_array[instance->model->type];
        ParamValue value{};
        value.type = param_real | param_vector;
        value.vector.count = static_cast<int>(reals.size());
        // Points into the by-value parameter, so the numbers live only until this function
        // returns.
        value.vector.reals = reals.data();
        sim_->instance_set_param(
            circuit_, instance,
            param_id(device.instance_params, *device.instance_param_count, keyword), &value,
            nullptr);
    }
    // Finds the analysis by name and passes its index in analysis_array as the job type. set_job
    // later reads that index from job->type to reach the parameter table.
    JobHeader* job(const char* analysis, const char* name) {
        int type = 0;
        for (int i = 0; i < analysis_type_count; i++)
            if (std::strcmp(analysis_array[i]->name, analysis) == 0) type = i;
        JobHeader* created = nullptr;
        sim_->job_create(circuit_, type, intern(name), &created, task_);
        return created;
    }
    void set_job(JobHeader* job, const char* keyword, double real) {
        const AnalysisRecord& analysis = *analysis_array[job->type];
        ParamValue value{};
        value.type = param_real;
        value.real = real;
        // A parameter the analysis refuses fails the test here, before a run with wrong settings
        // could confuse the later checks.
        EXPECT_EQ(sim_->job_set_param(circuit_, job,
                                      param_id(analysis.params, analysis.param_count, keyword),
                                      &value),
                  0);
    }

    // Runs the task with one raw file for the run and reads the file back.
    std::unique_ptr<PlotRecord> run_to_raw_file(bool binary) {
        set_flag("rawfileIsSingle");
        const std::string name = path(binary ? "run.bin" : "run.raw");
        // The "b" mode keeps the C library from translating newline bytes inside binary data on
        // platforms that do so.
        std::FILE* file = std::fopen(name.c_str(), binary ? "wb" : "w");
        raw_run_begin(file, binary);
        EXPECT_EQ(sim_->task_run(circuit_, 1, task_), 0);
        // The raw run ends while the file is still open, and the file is closed before raw_read
        // opens it by name, since buffered text may reach the disk only at fclose.
        raw_run_end();
        std::fclose(file);
        return raw_read(name);
    }

    // Its address is held by the simulator setup, so it is a member and lasts for the whole test.
    SimFrontEnd record_{};
    SimInterface* sim_ = nullptr;
    CircuitRecord* circuit_ = nullptr;
    TaskRecord* task_ = nullptr;
    std::map<std::string, NodeRecord*> nodes_;
    std::map<int, ModelHeader*> models_;
};

// Both jobs belong to one task. The same task is run twice, once into a text file and once into a
// binary one, and both files must read back alike.
TEST_F(AnalysisOutputTest, OperatingPointAndTransientInOneRawFile) {
    job("OP", "Operating Point");
    JobHeader* tran = job("TRAN", "Transient Analysis");
    set_job(tran, "tstep", 1e-5);
    set_job(tran, "tstop", 1e-3);
    for (bool binary : {false, true}) {
        std::unique_ptr<PlotRecord> plots = run_to_raw_file(binary);
        ASSERT_NE(plots, nullptr);
        // The list from raw_read starts with the transient, although the operating point job was
        // created first.
        PlotRecord* transient = plots.get();
        PlotRecord* op = plots->next.get();
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->name, "Operating Point");
        EXPECT_EQ(names_of(op), (std::vector<std::string>{"V(in)", "V(out)", "I(v1)"}));
        // The sine is 0 at time 0, so the operating point of the divider is 0 as well.
        EXPECT_EQ(values_of(op, "V(out)"), std::vector<double>{0.0});
        EXPECT_EQ(transient->name, "Transient Analysis");
        EXPECT_EQ(names_of(transient),
                  (std::vector<std::string>{"time", "V(in)", "V(out)", "I(v1)"}));
        const std::vector<double> time = values_of(transient, "time");
        const std::vector<double> in = values_of(transient, "V(in)");
        const std::vector<double> out = values_of(transient, "V(out)");
        const std::vector<double> branch = values_of(transient, "I(v1)");
        // A stop time of 1e-3 with steps of 1e-5 spans 100 intervals, so 50 points is a loose
        // lower bound that does not depend on the exact time steps.
        ASSERT_GT(time.size(), 50u);
        EXPECT_EQ(time.front(), 0.0);
        EXPECT_NEAR(time.back(), 1e-3, 1e-12);
        for (size_t i = 0; i < time.size(); i++) {
            EXPECT_NEAR(in[i], std::sin(2 * std::numbers::pi * 1e3 * time[i]), 1e-6) << time[i];
            EXPECT_NEAR(out[i], in[i] / 2, 1e-9);
            // The source current has a negative sign while the source delivers power: with 1 V at
            // "in" over 2 kOhm, I(v1) is -0.5 mA.
            EXPECT_NEAR(branch[i], -in[i] / 2e3, 1e-12);
        }
    }
}

// Once vectors are saved by name, only those and the time scale appear in the plot, in the order
// of the save calls. V(in) and I(v1) are therefore absent.
TEST_F(AnalysisOutputTest, DeviceParametersAreSavedBesideTheNodes) {
    JobHeader* tran = job("TRAN", "Transient Analysis");
    set_job(tran, "tstep", 1e-4);
    set_job(tran, "tstop", 1e-3);
    save("out");
    save("@r1[resistance]");
    // Selects one element of a vector parameter: va is the amplitude, the second number given to
    // "sin", and so reads 1.0 at each point.
    save("@v1[sin,va]");
    save("@r1[i]");
    std::unique_ptr<PlotRecord> plot = run_to_raw_file(false);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(names_of(plot.get()), (std::vector<std::string>{"time", "V(out)", "@r1[resistance]",
                                                              "@v1[sin,va]", "@r1[i]"}));
    const std::vector<double> out = values_of(plot.get(), "V(out)");
    const std::vector<double> resistance = values_of(plot.get(), "@r1[resistance]");
    const std::vector<double> amplitude = values_of(plot.get(), "@v1[sin,va]");
    const std::vector<double> current = values_of(plot.get(), "@r1[i]");
    ASSERT_EQ(resistance.size(), out.size());
    for (size_t i = 0; i < out.size(); i++) {
        EXPECT_EQ(resistance[i], 1e3);
        EXPECT_EQ(amplitude[i], 1.0);
        // r1 and r2 are in series, so the current of r1 can be computed from r2: with V(out) at
        // 0.5 it is 0.5 V over 1 kOhm, or 0.5 mA.
        EXPECT_NEAR(current[i], out[i] / 1e3, 1e-12);
    }
    EXPECT_EQ(errors(), "");
}

// No raw_run_begin comes before this run, so the results are looked up in current_plot and not in
// a file.
TEST_F(AnalysisOutputTest, RunWithoutRawFileKeepsThePlotInMemory) {
    JobHeader* tran = job("TRAN", "Transient Analysis");
    set_job(tran, "tstep", 1e-4);
    set_job(tran, "tstop", 1e-3);
    set_flag("rawfileIsSingle");
    EXPECT_EQ(sim_->task_run(circuit_, 1, task_), 0);
    ASSERT_EQ(current_plot->type_name, "tran1");
    const std::vector<double> in = values_of(current_plot, "V(in)");
    const std::vector<double> out = values_of(current_plot, "V(out)");
    ASSERT_EQ(in.size(), out.size());
    // Ten intervals of 1e-4 up to 1e-3, together with the starting point, give eleven points.
    ASSERT_GT(in.size(), 10u);
    for (size_t i = 0; i < in.size(); i++)
        EXPECT_NEAR(out[i], in[i] / 2, 1e-9);
}

} // namespace
