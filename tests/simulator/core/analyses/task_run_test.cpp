// The task run: job order, the options copied into the circuit, and the order in which it calls
// the deck-extension steps around sweeps and ".modif" runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "simulator/core/analyses/analysis_circuit.h"
#include "simulator/core/task_run.h"

namespace {

// Checks the order in which a task run calls jobs and deck-extension hooks. The fixture swaps the
// OP and TRAN records and the hooks for recorders that append a line to this list, and a test then
// queues jobs, runs the task and compares the lines. job_results and failing_step decide what the
// recorders answer, so a test can make a chosen job or step fail. These globals are shared by the
// tests: SetUp resets them, and TearDown puts the real records and hooks back. Further tests cover
// options, runs without a reset and the real analysis records.
std::vector<std::string> events;
// By job name, or by job name and sweep value ("o1 at 2"); 0 when absent.
std::map<std::string, int> job_results;

// A sweep entry of the deck reader, seen by the run only through the hooks.
struct FakeSweep {
    const char* label;
    double start, stop, step;
    // Set to `start` by the st_start hook and moved on by st_advance, so a sweep can be used for
    // several runs.
    double current = 0.0;
    FakeSweep* next = nullptr;
};
// The run receives a FakeSweep disguised as a SweepEntry and hands it back to the hooks, which
// undo the cast here. This holds as long as the run itself does not look inside the entry.
FakeSweep* fake(SweepEntry* entry) {
    return reinterpret_cast<FakeSweep*>(entry);
}
SweepEntry* entry_of(FakeSweep* sweep) {
    return reinterpret_cast<SweepEntry*>(sweep);
}

// Compared with the whole event text, so a step with arguments needs them too, as in "set 2".
// Empty means that no step fails.
std::string failing_step; // the hook that answers 1
// Number of further passes the modif_next_run hook grants after the first one.
int modif_runs_left = 0;

// Records the event before it decides on the answer, so a failing step is the last line in the
// list when the run stops at once.
int step(const std::string& name) {
    events.push_back(name);
    return name == failing_step ? 1 : 0;
}

std::string number(double value) {
    char text[32];
    // %g drops trailing zeros, so 1.0 is recorded as "1", the form the expected lines use.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Looks up the result by job name, then lets an entry for the current sweep value take precedence.
// With {"o1 at 1", err_load} the job fails at 1 and answers 0 elsewhere.
int record_run(CircuitRecord* circuit, int) {
    const std::string name = circuit->cur_job->name;
    events.push_back("run " + name);
    auto found = job_results.find(name);
    // Without a sweep there is no current entry to read a value from.
    if (circuit->st_current) {
        const double value = fake(circuit->st_current)->current;
        auto at_point = job_results.find(name + " at " + number(value));
        if (at_point != job_results.end()) found = at_point;
    }
    return found == job_results.end() ? 0 : found->second;
}

// Stands in for an analysis of the given type: it only records that its job ran.
AnalysisRecord recording_analysis(const char* name) {
    return {name,
            "",
            0,
            nullptr,
            16,
            domain_none,
            0,
            no_such_param,
            no_such_param,
            nullptr,
            record_run,
            record_new<JobHeader, JobHeader>};
}

// The lambdas capture nothing, which is why their state lives in the globals above. Hooks that are
// not assigned here keep the zero value of the initializer, among them raw_binary.
DeckExtensionHooks recording_hooks() {
    DeckExtensionHooks hooks{};
    hooks.modif_prepare = [](CircuitRecord*) { return step("modif_prepare"); };
    hooks.modif_advance = [](CircuitRecord*) { return step("modif_advance"); };
    // The count is tested before it is lowered: starting at 2 the answers are 1, 1, 0. It ends
    // below zero, so it has to be set anew for each test.
    hooks.modif_next_run = [] { return modif_runs_left-- > 0 ? 1 : 0; };
    hooks.st_start = [](CircuitRecord*, SweepEntry* entry, const char** label, double* start) {
        // Starting resets the position, whatever an earlier run left there.
        fake(entry)->current = fake(entry)->start;
        *label = fake(entry)->label;
        *start = fake(entry)->start;
        return step(std::string("st_start ") + fake(entry)->label);
    };
    hooks.st_value = [](SweepEntry* entry) { return fake(entry)->current; };
    // The last sweep has a null next pointer, which passes through the cast as null and ends the
    // chain.
    hooks.st_next = [](SweepEntry* entry) { return entry_of(fake(entry)->next); };
    hooks.st_set_value = [](CircuitRecord*, SweepEntry* entry) {
        return step("set " + number(fake(entry)->current));
    };
    hooks.st_advance = [](CircuitRecord* circuit) {
        FakeSweep* sweep = fake(circuit->st_current);
        sweep->current += sweep->step;
        // Answers 1 once the value has gone past the stop, with a margin of one millionth of it.
        // For 1 to 3 in steps of 1, 3 - 3e-6 is still below 3, so that point runs, and 4 ends the
        // sweep. This needs a positive step and stop.
        return sweep->current - 1e-6 * sweep->stop >= sweep->stop ? 1 : 0;
    };
    hooks.measure_prepare = [](CircuitRecord*) { return step("measure_prepare"); };
    hooks.measure_evaluate = [](CircuitRecord*) { return step("measure_evaluate"); };
    hooks.measure_report = [](CircuitRecord*) { return step("measure_report"); };
    hooks.let_save_vectors = [](CircuitRecord*) { return step("let_save_vectors"); };
    hooks.let_evaluate = [](CircuitRecord*) { return step("let_evaluate"); };
    hooks.probe_point_add = [](CircuitRecord*, const char* label, double value) {
        return step(std::string("probe_point_add ") + label + " " + number(value));
    };
    hooks.probe_collect = [](CircuitRecord*) { return step("probe_collect"); };
    hooks.probe_write = [](CircuitRecord*, int binary) {
        // This hook returns nothing and cannot fail, so it adds its event directly instead of
        // going through step().
        events.push_back("probe_write " + std::to_string(binary));
    };
    return hooks;
}

// The steps that close each pass, in their fixed order. They are expected even when the circuit
// has no probe and no sweep.
const std::vector<std::string> after_pass = {"let_evaluate", "probe_collect", "measure_evaluate",
                                             "measure_report"};

class TaskRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Entries 3 and 4 are the OP and TRAN records. The real pointers have to be saved before
        // they are overwritten, or TearDown could not restore them.
        saved_op_ = analysis_array[3];
        saved_tran_ = analysis_array[4];
        analysis_array[3] = &op_;
        analysis_array[4] = &tran_;
        saved_hooks_ = deck_extension_hooks;
        deck_extension_hooks = recording_hooks();
        events.clear();
        job_results.clear();
        failing_step.clear();
        modif_runs_left = 0;
        c.set(c.add("Resistor", "r1", {"a", "0"}), "resistance", 1e3);
    }
    // The tests point the circuit at their own local variables, which are gone by now, while the
    // circuit is destroyed later with the fixture. Clearing the pointers keeps its destruction
    // away from them.
    void TearDown() override {
        c.circuit->st_head = nullptr;
        c.circuit->st_current = nullptr;
        c.circuit->modif = nullptr;
        c.circuit->probe_head = nullptr;
        deck_extension_hooks = saved_hooks_;
        analysis_array[3] = saved_op_;
        analysis_array[4] = saved_tran_;
    }
    // The analysis table holds the address of this member during a test, so the table must be
    // restored before the fixture goes away.
    AnalysisRecord op_ = recording_analysis("OP");
    AnalysisRecord tran_ = recording_analysis("TRAN");
    AnalysisRecord* saved_op_ = nullptr;
    AnalysisRecord* saved_tran_ = nullptr;
    DeckExtensionHooks saved_hooks_{};
    AnalysisCircuit c;
};

TEST_F(TaskRunTest, jobs_run_by_analysis_type_and_newest_first_within_a_type) {
    c.job("TRAN", "t1");
    c.job("OP", "o1");
    c.job("TRAN", "t2");
    ASSERT_EQ(c.run(), err_none);
    // OP has the lower type number, so o1 runs first although t1 was queued before it; of the two
    // TRAN jobs the later one, t2, comes first.
    std::vector<std::string> expected = {"modif_prepare", "measure_prepare", "let_save_vectors",
                                         "run o1",        "run t2",          "run t1"};
    expected.insert(expected.end(), after_pass.begin(), after_pass.end());
    EXPECT_EQ(events, expected);
}

TEST_F(TaskRunTest, every_job_runs_and_the_last_error_is_the_result) {
    c.job("TRAN", "t1");
    c.job("TRAN", "t2");
    c.job("OP", "o1");
    // The jobs run as o1, t2, t1. The success of t1 at the end does not clear the error of t2, and
    // that error replaces the earlier one of o1.
    job_results = {{"o1", err_iteration_limit}, {"t2", err_timestep}};
    EXPECT_EQ(c.run(), err_timestep);
    EXPECT_EQ(std::count(events.begin(), events.end(), "run t1"), 1);
}

TEST_F(TaskRunTest, a_sweep_of_three_points_runs_each_job_once_per_point) {
    FakeSweep sweep{"r1", 1.0, 3.0, 1.0};
    c.circuit->st_head = entry_of(&sweep);
    int probe = 0;
    // Just a non-null pointer is needed to make the run treat the circuit as having probes; the
    // recording hooks do not look at it.
    c.circuit->probe_head = reinterpret_cast<ProbeRecord*>(&probe);
    c.job("OP", "o1");
    c.job("TRAN", "t1");
    ASSERT_EQ(c.run(), err_none);
    // The start value is set before the measurements are prepared, and both preparations happen
    // once for the whole sweep. After the jobs of a pass the next value is set and announced
    // before the closing steps of that pass, so "set 2" comes ahead of the evaluation for point 1.
    std::vector<std::string> expected = {
        "modif_prepare",   "st_start r1",         "set 1",  "probe_point_add r1 1",
        "measure_prepare", "let_save_vectors",    "run o1", "run t1",
        "set 2",           "probe_point_add r1 2"};
    expected.insert(expected.end(), after_pass.begin(), after_pass.end());
    for (const char* line : {"run o1", "run t1", "set 3", "probe_point_add r1 3"})
        expected.push_back(line);
    expected.insert(expected.end(), after_pass.begin(), after_pass.end());
    // The value that ended the progression is still written.
    for (const char* line : {"run o1", "run t1", "set 4"})
        expected.push_back(line);
    expected.insert(expected.end(), after_pass.begin(), after_pass.end());
    // The flag is 0 because raw_binary is null in the recording hooks.
    expected.push_back("probe_write 0");
    EXPECT_EQ(events, expected);
}

// The later points still run; the run fails with the point that stopped.
TEST_F(TaskRunTest, a_job_failing_at_one_sweep_point_fails_the_run) {
    FakeSweep sweep{"r1", 1.0, 3.0, 1.0};
    c.circuit->st_head = entry_of(&sweep);
    c.job("OP", "o1");
    // Just the first point fails; the two later successes must not hide its error.
    job_results = {{"o1 at 1", err_load}};
    EXPECT_EQ(c.run(), err_load);
    EXPECT_EQ(std::count(events.begin(), events.end(), "run o1"), 3);
}

TEST_F(TaskRunTest, each_sweep_entry_prepares_its_measurements_and_writes_its_probes) {
    FakeSweep second{"p2", 5.0, 5.0, 1.0};
    // Start and stop are equal, so each sweep makes a single pass: for p1 the value moves to 2,
    // which is past the stop of 1.
    FakeSweep first{"p1", 1.0, 1.0, 1.0, 0.0, &second};
    c.circuit->st_head = entry_of(&first);
    int probe = 0;
    c.circuit->probe_head = reinterpret_cast<ProbeRecord*>(&probe);
    // The hooks keep a pointer to this variable, so it has to live until the run is over.
    const int binary = 1;
    deck_extension_hooks.raw_binary = &binary;
    c.job("OP", "o1");
    ASSERT_EQ(c.run(), err_none);
    EXPECT_EQ(std::count(events.begin(), events.end(), "measure_prepare"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "run o1"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "probe_write 1"), 2);
    const auto second_start = std::find(events.begin(), events.end(), "st_start p2");
    ASSERT_NE(second_start, events.end());
    // The probes of the first sweep must be written before the second one starts. Stepping back by
    // one is valid because other events come before "st_start p2".
    EXPECT_EQ(*(second_start - 1), "probe_write 1");
}

TEST_F(TaskRunTest, modif_runs_repeat_the_jobs_until_the_run_count) {
    int modif = 0;
    c.circuit->modif = reinterpret_cast<ModifRecord*>(&modif);
    // Two more passes are granted after the first, so the job runs three times. modif_advance is
    // also called after the last pass, since the run asks for another one afterwards, while the
    // measurements are prepared once.
    modif_runs_left = 2;
    c.job("OP", "o1");
    ASSERT_EQ(c.run(), err_none);
    EXPECT_EQ(std::count(events.begin(), events.end(), "run o1"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "modif_advance"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "measure_report"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "measure_prepare"), 1);
}

TEST_F(TaskRunTest, a_failing_deck_extension_step_ends_the_run_with_1) {
    FakeSweep sweep{"r1", 1.0, 2.0, 1.0};
    int modif = 0;
    // The names follow the order in which the run reaches them, so each round gets further than
    // the one before. "probe_point_add r1 2" comes ahead of "let_evaluate" because the next point
    // is announced before the pass is closed.
    for (const char* failing :
         {"modif_prepare", "st_start r1", "probe_point_add r1 1", "measure_prepare",
          "let_save_vectors", "probe_point_add r1 2", "let_evaluate", "probe_collect",
          "measure_evaluate", "measure_report"}) {
        SCOPED_TRACE(failing);
        events.clear();
        failing_step = failing;
        c.circuit->st_head = entry_of(&sweep);
        // The circuit is kept through the loop, so the job is queued once; adding one in each
        // round would pile up jobs.
        if (!c.task->jobs) c.job("OP", "o1");
        EXPECT_EQ(c.run(), 1);
        // The failing step is the last event, which proves that no later hook or job was called.
        EXPECT_EQ(events.back(), failing);
    }
    // Without sweeps a ".modif" step that fails ends the run the same way.
    c.circuit->st_head = nullptr;
    c.circuit->modif = reinterpret_cast<ModifRecord*>(&modif);
    failing_step = "modif_advance";
    EXPECT_EQ(c.run(), 1);
}

TEST_F(TaskRunTest, a_sweep_value_that_cannot_be_set_ends_the_run_with_its_message) {
    FakeSweep sweep{"r1", 1.0, 2.0, 1.0};
    c.circuit->st_head = entry_of(&sweep);
    c.job("OP", "o1");
    // The start value too: a pass would otherwise run on the value before it.
    failing_step = "set 1";
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.run(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: failed to set the value of the sweep parameter\n");
    // The second run begins at the start value again, so "set 1" succeeds this time and the
    // failure comes when the sweep moves on to 2.
    failing_step = "set 2";
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.run(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: failed to set the value of the sweep parameter\n");
}

TEST_F(TaskRunTest, options_reach_the_circuit_and_ask_reads_the_circuit) {
    struct Row {
        const char* keyword;
        double value;
        // A pointer to member names the circuit field to compare, so one loop can check all rows.
        double CircuitRecord::*field;
        double expected;
    };
    const Row rows[] = {
        {"temp", 27.0, &CircuitRecord::temp, 300.15},
        {"tnom", 50.0, &CircuitRecord::nominal_temp, 323.15},
        {"defad", 2e-12, &CircuitRecord::default_mos_ad, 2e-12},
        {"defas", 3e-12, &CircuitRecord::default_mos_as, 3e-12},
        {"gmin", 1e-10, &CircuitRecord::gmin, 1e-10},
        {"tdtol", 1e-15, &CircuitRecord::tdtol, 1e-15},
    };
    for (const Row& row : rows)
        EXPECT_EQ(c.option(row.keyword, row.value), err_none);
    EXPECT_EQ(c.option("itl2", 7), err_none);
    EXPECT_EQ(c.option("noopiter", 1), err_none);
    // No job is queued here: the options are copied by the run itself, not by an analysis.
    ASSERT_EQ(c.run(), err_none);
    for (const Row& row : rows)
        EXPECT_NEAR(c.circuit->*row.field, row.expected, 1e-9) << row.keyword;
    EXPECT_EQ(c.circuit->dc_trcv_max_iter, 7);
    EXPECT_TRUE(c.circuit->flags & circuit_no_op_iter);
    ParamValue asked{};
    ASSERT_EQ(c.front_end.sim->job_ask_param(c.circuit, c.task, 33, &asked), err_none);
    // The answer is converted back from the circuit's 300.15 K to the 27 degrees that were set.
    EXPECT_NEAR(asked.real, 27.0, 1e-9);
    ASSERT_EQ(c.front_end.sim->job_ask_param(c.circuit, c.task, 40, &asked), err_none);
    EXPECT_EQ(asked.integer, c.circuit->max_eq_num);
}

TEST_F(TaskRunTest, a_run_without_reset_needs_a_set_up_circuit) {
    c.job("OP", "o1");
    // The circuit has not been set up yet, so a run without a reset is refused before it calls a
    // single hook. After one full run the same call works and runs the job again.
    EXPECT_EQ(c.resume(), err_no_change);
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(c.run(), err_none);
    events.clear();
    EXPECT_EQ(c.resume(), err_none);
    EXPECT_EQ(std::count(events.begin(), events.end(), "run o1"), 1);
}

// The fixed fields of the analysis records the run walks.
TEST(AnalysisRecords, fixed_fields_of_the_built_analyses) {
    struct Row {
        int type;
        const char* name;
        const char* description;
        int params, job_size, domain, init_conditions;
    };
    const Row rows[] = {
        {0, "options", "Task option selection", 62, 0, domain_none, 0},
        {1, "AC", "A.C. Small signal analysis", 6, 56, domain_frequency, 1},
        {2, "DC", "D.C. Transfer curve analysis", 10, 128, domain_sweep, 1},
        {3, "OP", "D.C. Operating point analysis", 0, 12, domain_none, 1},
        {4, "TRAN", "Transient analysis", 5, 56, domain_time, 1},
        {6, "TF", "transfer function analysis", 5, 36, domain_none, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The type number is the index into the table. Rows 3 and 4 depend on TaskRunTest having
        // put the real records back.
        const AnalysisRecord& analysis = *analysis_array[row.type];
        EXPECT_STREQ(analysis.name, row.name);
        EXPECT_STREQ(analysis.description, row.description);
        EXPECT_EQ(analysis.param_count, row.params);
        EXPECT_EQ(analysis.job_size, row.job_size);
        EXPECT_EQ(analysis.domain, row.domain);
        EXPECT_EQ(analysis.init_conditions, row.init_conditions);
    }
}

} // namespace
