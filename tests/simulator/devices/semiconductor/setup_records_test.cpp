// What an instance of a MOSFET level or a capacitor holds from its setup on lives in a record the
// setup makes. Every askable value answers before the setup as a new instance's, after an
// operating point with the point, after the circuit is unset with what it kept, and after a
// second setup and operating point as after the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "mos_bench.h"
#include "simulator/core/passes.h"

namespace {

struct RecordCase {
    const char* device;
    ModelValues model;
    std::vector<const char*> terminals;
    ModelValues card;                   // answered as given from the card on
    std::vector<const char*> set_up;    // 0 until the first operating point, then not
    std::vector<const char*> of_states; // read from the state vectors the unset frees
};

const std::vector<const char*> mos_set_up = {"von", "vdsat", "id",         "gm",
                                             "ibd", "gbd",   "dnodeprime", "drainconductance"};
const std::vector<const char*> mos_states = {
    "vbd", "vbs", "vgs", "vds", "cgs", "qgs", "cqgs", "cgd", "qgd", "cqgd", "cgb",
    "qgb", "cqgb", "qbd", "cqbd", "qbs", "cqbs", "ib", "ig", "is", "p"};
const ModelValues mos_card = {{"w", 4e-6}, {"l", 1e-6}, {"icvds", 1.5}, {"icvbs", -0.25}};

const RecordCase record_cases[] = {
    {"Mos1", {{"vto", 0.7}, {"kp", 1e-4}, {"tox", 2e-8}, {"cbd", 5e-15}, {"rd", 10.0}},
     {"d", "g", "0", "0"}, mos_card, mos_set_up, mos_states},
    {"Mos2", {{"vto", 0.7}, {"kp", 1e-4}, {"cbd", 5e-15}, {"rd", 10.0}},
     {"d", "g", "0", "0"}, mos_card, mos_set_up, mos_states},
    {"Mos3", {{"vto", 0.7}, {"kp", 1e-4}, {"cbd", 5e-15}, {"rd", 10.0}},
     {"d", "g", "0", "0"}, mos_card, mos_set_up, mos_states},
    {"Mos6", {{"vto", 0.7}, {"kc", 1e-4}, {"tox", 2e-8}, {"cbd", 5e-15}, {"rd", 10.0}},
     {"d", "g", "0", "0"}, mos_card, mos_set_up, mos_states},
    {"Capacitor", {}, {"d", "0"}, {{"capacitance", 2e-15}, {"ic", 0.3}}, {}, {"i", "p"}},
};

bool listed(const std::vector<const char*>& keywords, const std::string& keyword) {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

// Code and value of every askable row, by keyword.
std::map<std::string, std::pair<int, double>> answers(SemiconductorBench& bench,
                                                      InstanceHeader* instance) {
    const DeviceTable& table = *device_array[instance->model->type];
    std::map<std::string, std::pair<int, double>> out;
    for (int i = 0; i < *table.instance_param_count; i++) {
        const ParamEntry& row = table.instance_params[i];
        if (!(row.type & param_ask)) continue;
        ParamValue value{};
        const int code = table.ask_instance(bench.circuit, instance, row.id, &value, nullptr);
        const int kind = row.type & param_kind_mask;
        out[row.keyword] = {code, kind == param_integer || kind == param_flag
                                      ? static_cast<double>(value.integer)
                                      : value.real};
    }
    return out;
}

TEST(SetupRecords, EveryAnswerBeforeTheSetupAfterItAndAfterTheUnset) {
    for (const RecordCase& c : record_cases) {
        SCOPED_TRACE(c.device);
        SemiconductorBench bench;
        mos_model(bench, c.device, c.model, false);
        InstanceHeader* x = bench.add(c.device, "x1", {c.terminals.begin(), c.terminals.end()});
        for (const auto& [keyword, value] : c.card)
            ASSERT_EQ(bench.set(x, keyword, value), err_none) << keyword;
        bench.set(bench.add("Vsource", "vd", {"d", "0"}), "dc", 2.0);
        bench.set(bench.add("Vsource", "vg", {"g", "0"}), "dc", 1.5);

        const auto read = answers(bench, x);
        for (const auto& [keyword, value] : c.card)
            EXPECT_DOUBLE_EQ(read.at(keyword).second, value) << keyword;
        for (const char* keyword : c.set_up)
            EXPECT_EQ(read.at(keyword), std::make_pair(0, 0.0)) << keyword;

        ASSERT_EQ(bench.setup(), err_none);
        ASSERT_EQ(bench.operating_point(), err_none);
        const auto solved = answers(bench, x);
        for (const char* keyword : c.set_up) EXPECT_NE(solved.at(keyword).second, 0.0) << keyword;
        for (const auto& [keyword, value] : c.card)
            EXPECT_DOUBLE_EQ(solved.at(keyword).second, value) << keyword;

        ASSERT_EQ(circuit_unsetup(bench.circuit), err_none);
        for (const auto& [keyword, answer] : answers(bench, x)) {
            if (listed(c.of_states, keyword)) continue;
            EXPECT_EQ(answer, solved.at(keyword)) << keyword;
        }

        ASSERT_EQ(bench.setup(), err_none);
        ASSERT_EQ(bench.operating_point(), err_none);
        for (const auto& [keyword, answer] : answers(bench, x))
            EXPECT_EQ(answer, solved.at(keyword)) << keyword;
    }
}

} // namespace
