/*
 * Runs small decks through the deck reader and the simulator and checks what the bridge returns,
 * stores and prints. SetUp replaces two hooks of front_end_record with the functions below, so the
 * numbers of an analysis end up in last_point instead of in a real plot. A test loads a deck,
 * passes the circuit to if_run and then looks at last_point, at the circuit's tasks or at the text
 * on the error stream. Each call of err() also empties that stream, so an expected message covers
 * only what was written since the call before.
 */
#include "simulator/shell/bridge.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "simulator/shell/error_report.h"
#include "simulator/shell/front_end_fixture.h"

namespace {

// The last point of every plot the analyses write, by vector name.
std::map<std::string, double> last_point;
std::vector<std::string> plot_names;
std::vector<std::string> vector_names;

// Replaces vector_names as a whole, so later points are matched with the names of the newest plot
// only. last_point is not cleared here: a name that the new plot lacks keeps its value from an
// earlier analysis.
int record_begin_plot(CircuitRecord*, JobHeader*, const char* name, Uid, int, int, int count,
                      Uid* names, int, int*, void** plot) {
    plot_names.push_back(name ? name : "");
    vector_names.assign(names, names + count);
    *plot = &vector_names;
    return 0;
}

// Each point overwrites the one before under the same name, so the last accepted point is what
// remains after a run. The plot handle is ignored.
int record_append_data(void*, double, ParamValue* data) {
    // The second bound stops the loop from indexing past the names when the data carries more
    // values than the plot announced.
    for (int i = 0; i < data->vector.count && i < static_cast<int>(vector_names.size()); ++i)
        last_point[vector_names[i]] = data->vector.reals[i];
    return 0;
}

class Bridge : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        ASSERT_EQ(frontend_sim_init(), 0);
        // Set after frontend_sim_init, so these two functions are in place when the test body
        // starts, whatever the record held before.
        front_end_record.begin_plot = record_begin_plot;
        front_end_record.append_data = record_append_data;
        // These globals outlive a test, and an old value in last_point could make a later check
        // pass by chance. vector_names needs no clearing because record_begin_plot assigns it
        // anew.
        last_point.clear();
        plot_names.clear();
        // The process id keeps test programs that run at the same time from overwriting each
        // other's deck.
        deck_path_ = std::filesystem::temp_directory_path() /
                     ("velmora-bridge-" + std::to_string(getpid()) + ".cir");
    }

    void TearDown() override {
        // Removing a path that does not exist is no error, so this also works for the tests that
        // never load a deck.
        std::filesystem::remove(deck_path_);
        FrontEndTest::TearDown();
    }

    // Reads a deck through the deck reader; the new circuit becomes current.
    LoadedCircuit* load(const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before fopen reads it.
        std::ofstream(deck_path_) << text;
        std::FILE* stream = std::fopen(deck_path_.c_str(), "r");
        EXPECT_NE(stream, nullptr);
        // The err() in the message is evaluated only when the check fails. On success the error
        // stream keeps its text for the next err() call.
        EXPECT_EQ(read_deck(false, stream, deck_path_.c_str()), 0) << err();
        out();
        return current_circuit;
    }

    // Two resistors of 1k share 10 V, so node 2 sits at 10 * 1k / (1k + 1k) = 5 V. The source is
    // constant, so the operating point and the transient give the same value.
    LoadedCircuit* divider() {
        return load("divider\nv1 1 0 10\nr1 1 2 1k\nr2 2 0 1k\n.op\n.tran 1n 10n\n.end\n");
    }

    std::filesystem::path deck_path_;
};

TEST_F(Bridge, RunExecutesTheDecksOwnAnalyses) {
    LoadedCircuit* loaded = divider();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(if_run(loaded, "run", {}), run_done) << err();
    EXPECT_NEAR(last_point["2"], 5.0, 1e-9);
    EXPECT_EQ(loaded->current_task, loaded->default_task);
    // start begins at 1, not at the expected 0, so the check below fails if tran_get_times leaves
    // it unwritten.
    double start = 1, stop = 0, step = 0;
    ASSERT_TRUE(tran_get_times(loaded, &start, &stop, &step));
    EXPECT_DOUBLE_EQ(start, 0);
    EXPECT_DOUBLE_EQ(stop, 10e-9);
    EXPECT_DOUBLE_EQ(step, 1e-9);
}

TEST_F(Bridge, AnAnalysisCommandReplacesTheSpecialTask) {
    LoadedCircuit* loaded = divider();
    ASSERT_NE(loaded, nullptr);
    // The word list repeats the command name as its first word; the arguments follow it.
    EXPECT_EQ(if_run(loaded, "tran", {"tran", "1n", "20n"}), run_done) << err();
    TaskRecord* first = loaded->special_task;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loaded->current_task, first);
    EXPECT_EQ(loaded->current_options, loaded->special_options);
    double start, stop, step;
    ASSERT_TRUE(tran_get_times(loaded, &start, &stop, &step));
    EXPECT_DOUBLE_EQ(stop, 20e-9);

    // If op were added to the existing special task, the 20n transient would still be found by the
    // next check.
    EXPECT_EQ(if_run(loaded, "op", {"op"}), run_done);
    EXPECT_FALSE(tran_get_times(loaded, &start, &stop, &step)) << "the new task has only an op";
    EXPECT_NEAR(last_point["2"], 5.0, 1e-9);

    // A plain run goes back to the deck's own task, and the options have to switch together with
    // the task.
    EXPECT_EQ(if_run(loaded, "run", {}), run_done);
    EXPECT_EQ(loaded->current_task, loaded->default_task);
    EXPECT_EQ(loaded->current_options, loaded->default_options);
}

TEST_F(Bridge, FailedRunsAreReported) {
    LoadedCircuit* loaded = divider();
    ASSERT_NE(loaded, nullptr);
    // The argument cannot be read as a time. The find call drains the warning, which lets the next
    // message be compared as a whole.
    EXPECT_EQ(if_run(loaded, "tran", {"tran", "nonsense"}), run_failed);
    EXPECT_NE(err().find("Warning: "), std::string::npos);
    EXPECT_EQ(if_run(loaded, "bogus", {}), run_failed);
    EXPECT_EQ(err(), "if_run: Internal Error: bad run type bogus\n");
    EXPECT_EQ(if_run(nullptr, "run", {}), run_failed);
    EXPECT_EQ(err(), "Error: no circuit loaded.\n");
}

TEST_F(Bridge, APauseKeepsTheRunResumable) {
    LoadedCircuit* loaded = divider();
    ASSERT_NE(loaded, nullptr);
    // The same command first runs to its end without a request, which shows that the pause below
    // comes from the flag alone.
    ASSERT_EQ(if_run(loaded, "tran", {"tran", "1n", "100n"}), run_done);
    // Set before the run starts, so the first pause test inside it sees the request. Nothing here
    // clears the flag again, so resume can reach run_done only if the pause has consumed it.
    stop_requested = 1;
    EXPECT_EQ(if_run(loaded, "tran", {"tran", "1n", "100n"}), run_paused);
    EXPECT_EQ(err(), "doAnalyses: Pause requested\n\n");
    EXPECT_EQ(if_run(loaded, "resume", {}), run_done) << err();
}

// Parameters are asked for by keyword, but the returned record carries the description as its
// name: "resistance" comes back as "Resistance".
TEST_F(Bridge, ParametersByName) {
    LoadedCircuit* loaded = divider();
    ASSERT_NE(loaded, nullptr);
    std::optional<std::vector<VariableRecord>> resistance =
        spif_getparam(loaded, "r1", "resistance", 0, false);
    ASSERT_TRUE(resistance);
    ASSERT_EQ(resistance->size(), 1u);
    EXPECT_EQ((*resistance)[0].name, "Resistance");
    EXPECT_DOUBLE_EQ((*resistance)[0].real, 1000);

    std::optional<std::vector<VariableRecord>> all = spif_getparam(loaded, "r1", "all", 0, false);
    ASSERT_TRUE(all);
    ASSERT_FALSE(all->empty());
    EXPECT_EQ(all->back().name, "Resistance") << "the list runs in reverse table order";
    for (const VariableRecord& v : *all)
        EXPECT_NE(v.name, "Temperature (degrees Celsius)") << "secondary values are skipped";

    EXPECT_FALSE(spif_getparam(loaded, "r9", "resistance", 0, false));
    EXPECT_EQ(err(), "Error: no such device or model name r9\n");
    EXPECT_FALSE(spif_getparam(loaded, "r1", "nosuch", 0, false));
    EXPECT_EQ(err(), "Error: no such parameter nosuch.\n");

    // With r2 at 2k the divider gives 10 * 2k / (1k + 2k), about 6.667 V. The change acts on the
    // loaded circuit, so the deck is not read again.
    if_setparam(loaded, "r2", "resistance", {2000});
    ASSERT_EQ(if_run(loaded, "op", {"op"}), run_done);
    EXPECT_NEAR(last_point["2"], 10.0 * 2 / 3, 1e-9);
    if_setparam(loaded, "r2", nullptr, {1000});
    ASSERT_EQ(if_run(loaded, "op", {"op"}), run_done);
    EXPECT_NEAR(last_point["2"], 5.0, 1e-9) << "without a name the principal parameter is set";
    if_setparam(loaded, "r2", "nosuch", {1});
    EXPECT_EQ(err(), "Error: no such parameter nosuch.\n");
    if_setparam(loaded, "nosuch", "resistance", {1});
    EXPECT_EQ(err(), "Error: no such device or model name nosuch\n");
}

TEST_F(Bridge, LookupRulesOfParameterTables) {
    // The device table holds pointers to the counts, not the numbers themselves, so these objects
    // must live at least as long as the table.
    static int count = 4;
    static int none = 0;
    // The entries cover the cases of the lookup: a can only be read, b is the principal entry,
    // b_alias shares the id 2 with b, and c can be both read and set.
    static ParamEntry instance[] = {
        {"a", 1, param_real | param_ask, "A"},
        {"b", 2, param_real | param_set | param_principal, "B"},
        {"b_alias", 2, param_real | param_set | param_alias, "B alias"},
        {"c", 3, param_real | param_ask | param_set, "C"},
    };
    DeviceTable device{};
    device.instance_param_count = &count;
    device.instance_params = instance;
    device.model_param_count = &none;
    // The third argument picks the model table instead of the instance table. The last one is 0
    // for a parameter to be read and 1 for one to be set.
    EXPECT_EQ(parmlookup(&device, "a", false, 0), &instance[0]);
    EXPECT_EQ(parmlookup(&device, "a", false, 1), nullptr) << "a can only be asked";
    EXPECT_EQ(parmlookup(&device, nullptr, false, 1), &instance[1]);
    // An alias resolves to the entry it stands for, here the one before it with the same id, so
    // callers get the main keyword and description.
    EXPECT_EQ(parmlookup(&device, "b_alias", false, 1), &instance[1]);
    EXPECT_EQ(parmlookup(&device, "c", true, 0), nullptr) << "the model table is empty";
    EXPECT_EQ(parmlookup(&device, "C", false, 0), nullptr) << "keywords are case-sensitive";
}

TEST_F(Bridge, ParameterValuesBecomeVariables) {
    ParamEntry vector_entry{"v", 1, param_real | param_vector, ""};
    double values[] = {1, 2, 3};
    ParamValue value{};
    value.vector.count = 3;
    value.vector.reals = values;
    // The values 1, 2, 3 become a list that starts with 3.
    std::optional<VariableRecord> variable = parmtovar(value, vector_entry);
    ASSERT_TRUE(variable);
    EXPECT_EQ(variable->name, "v") << "a parameter without a description is named by keyword";
    ASSERT_EQ(variable->list.size(), 3u);
    EXPECT_EQ(variable->list.front().real, 3) << "the last element comes first";

    ParamEntry flag{"f", 2, param_flag, "Flag"};
    // A 5 instead of a 1 shows that the flag is true for other nonzero integers too.
    value.integer = 5;
    EXPECT_TRUE(parmtovar(value, flag)->boolean);
    // A node has no form as a variable, so the result is empty and the type is reported as an
    // internal error.
    ParamEntry node{"n", 3, param_node, "Node"};
    EXPECT_FALSE(parmtovar(value, node));
    EXPECT_EQ(err(), "parmtovar: Internal Error: bad PARM type 16.\n");
}

TEST_F(Bridge, StatisticsOfTheCurrentTask) {
    LoadedCircuit* loaded = divider();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(if_run(loaded, "run", {}), run_done);
    std::optional<std::vector<VariableRecord>> iterations = if_getstat(loaded, "totiter");
    ASSERT_TRUE(iterations);
    ASSERT_EQ(iterations->size(), 1u);
    EXPECT_GT((*iterations)[0].integer, 0);
    // Without a name the statistics come back as one list, while an unknown name gives an empty
    // result.
    std::optional<std::vector<VariableRecord>> all = if_getstat(loaded, nullptr);
    ASSERT_TRUE(all);
    EXPECT_GT(all->size(), 5u);
    EXPECT_FALSE(if_getstat(loaded, "nosuch"));
    // Here the statistic stands where a device name is expected, and the parameter name is null.
    // No analysis runs between the two queries, so both must return the same count.
    std::optional<std::vector<VariableRecord>> through_reference =
        spif_getparam(loaded, "totiter", nullptr, 0, false);
    ASSERT_TRUE(through_reference);
    EXPECT_EQ((*through_reference)[0].integer, (*iterations)[0].integer);
}

} // namespace
