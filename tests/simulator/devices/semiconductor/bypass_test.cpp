// The "bypass" option on the MOSFET levels and the diode: a later iteration of a point of a DC
// transfer curve keeps an instance's stamps while its voltages and the currents they predict
// stay within the tolerances of its last evaluation; otherwise, without the option, at an
// operating point, in a transient and after a temperature pass the instance is evaluated.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "semiconductor_bench.h"
#include "simulator/core/passes.h"
#include "simulator/input/deck_run.h"

namespace {

struct Kind {
    const char* name;
    std::vector<std::string> nodes;
    // The iterate, by node, and the node the cases move.
    std::vector<std::pair<std::string, double>> iterate;
    const char* moved;
    const char* voltage; // an instance value read from the last evaluation's states
};

const Kind kinds[] = {
    {"Mos1", {"d", "g", "0", "b"}, {{"d", 3.0}, {"g", 2.0}, {"b", -1.0}}, "g", "vgs"},
    {"Mos2", {"d", "g", "0", "b"}, {{"d", 3.0}, {"g", 2.0}, {"b", -1.0}}, "g", "vgs"},
    {"Mos3", {"d", "g", "0", "b"}, {{"d", 3.0}, {"g", 2.0}, {"b", -1.0}}, "g", "vgs"},
    {"Mos6", {"d", "g", "0", "b"}, {{"d", 3.0}, {"g", 2.0}, {"b", -1.0}}, "g", "vgs"},
    {"Diode", {"a", "0"}, {{"a", 0.65}}, "a", "vd"},
};

class BypassBench {
public:
    explicit BypassBench(const Kind& kind) : kind_(kind) {
        instance_ = bench.add(kind.name, "x1", kind.nodes);
        if (std::string(kind.name) != "Diode") {
            bench.set(instance_, "w", 10e-6);
            bench.set(instance_, "l", 2e-6);
            EXPECT_EQ(bench.set_model(bench.model(kind.name), "vto", 0.8), err_none);
        }
        EXPECT_EQ(bench.setup(), err_none);
        x_ = bench.zero_solution();
        for (const auto& [node, value] : kind.iterate)
            x_[static_cast<size_t>(bench.unknown(node))] = value;
        // Loads at the iterate until the limiting lets the evaluation reach it.
        for (int i = 0; i < 50 && voltage() != evaluated_voltage(); i++)
            EXPECT_EQ(bench.load(x_, mode_dc_sweep | init_float), err_none);
        EXPECT_EQ(voltage(), evaluated_voltage());
    }

    // The iterate with the moved node shifted by dv.
    std::vector<double> moved(double dv) const {
        std::vector<double> x = x_;
        x[static_cast<size_t>(bench.unknown(kind_.moved))] += dv;
        return x;
    }
    double voltage() { return bench.ask_real(instance_, kind_.voltage); }
    // Every entry of the matrix and the right-hand side of the last load.
    std::vector<double> stamps() const {
        std::vector<double> all;
        const int n = bench.unknowns();
        for (int r = 1; r <= n; r++) {
            all.push_back(bench.rhs(r));
            for (int c = 1; c <= n; c++)
                all.push_back(bench.entry(r, c));
        }
        return all;
    }

    SemiconductorBench bench;

private:
    // The iterate's value of the voltage read back: the moved node's against ground.
    double evaluated_voltage() const {
        return x_[static_cast<size_t>(bench.unknown(kind_.moved))];
    }
    const Kind& kind_;
    InstanceHeader* instance_ = nullptr;
    std::vector<double> x_;
};

TEST(Bypass, an_unmoved_instance_keeps_its_stamps_in_a_later_iteration_of_a_dc_sweep) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        BypassBench b(kind);
        const double before = b.voltage();
        const std::vector<double> stamped = b.stamps();
        // Well within vntol (1e-6 V) and reltol (1e-3) of the last evaluation.
        ASSERT_EQ(b.bench.load(b.moved(1e-8), mode_dc_sweep | init_float), err_none);
        EXPECT_EQ(b.voltage(), before);
        EXPECT_EQ(b.stamps(), stamped);
        EXPECT_EQ(b.bench.circuit->noncon, 0);
        ASSERT_EQ(b.bench.load(b.moved(1e-8), mode_dc_sweep | init_fix), err_none);
        EXPECT_EQ(b.voltage(), before);
    }
}

TEST(Bypass, an_instance_is_evaluated_where_it_may_not_keep_its_stamps) {
    struct Case {
        const char* name;
        double dv;
        int mode;
        void (*prepare)(CircuitRecord* circuit);
    };
    const Case cases[] = {
        {"moved beyond the tolerance", 0.05, mode_dc_sweep | init_float, nullptr},
        {"option off", 1e-8, mode_dc_sweep | init_float,
         [](CircuitRecord* c) { c->bypass = 0; }},
        {"an operating point", 1e-8, mode_dcop | init_float, nullptr},
        {"the operating point of a transient", 1e-8, mode_tranop | init_float, nullptr},
        {"a transient point", 1e-8, mode_tran | init_float,
         [](CircuitRecord* c) {
             c->order = 1;
             c->ag[0] = 1e9;
             c->ag[1] = -1e9;
         }},
        {"a point's first iteration", 1e-8, mode_dc_sweep | init_predict, nullptr},
        {"after a temperature pass", 1e-8, mode_dc_sweep | init_float,
         [](CircuitRecord* c) { ASSERT_EQ(circuit_temperature(c), err_none); }},
    };
    for (const Kind& kind : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            BypassBench b(kind);
            const double before = b.voltage();
            if (c.prepare) c.prepare(b.bench.circuit);
            ASSERT_EQ(b.bench.load(b.moved(c.dv), c.mode), err_none);
            EXPECT_NE(b.voltage(), before);
        }
}

using BypassDeckTest = DeckRunTest;

// A transfer curve through two CMOS inverters and a clamping diode, with and without the option:
// every value within the run's tolerances (reltol 1e-3, vntol 1e-6 V) of the other.
TEST_F(BypassDeckTest, a_transfer_curve_keeps_to_the_tolerances) {
    const std::string deck = "two inverters and a clamp\n"
                             ".model n nmos level=1 vto=0.7 kp=1e-4 gamma=0.4 lambda=0.04\n"
                             ".model p pmos level=1 vto=-0.7 kp=4e-5 gamma=0.4 lambda=0.05\n"
                             ".model d d is=1e-15\n"
                             "vdd vdd 0 3.3\n"
                             "vin in 0 0\n"
                             "mp1 a in vdd vdd p w=4u l=1u\n"
                             "mn1 a in 0 0 n w=2u l=1u\n"
                             "mp2 out a vdd vdd p w=4u l=1u\n"
                             "mn2 out a 0 0 n w=2u l=1u\n"
                             "r1 out c 10k\n"
                             "d1 c 0 d\n"
                             ".dc vin 0 3.3 0.01\n";
    std::vector<std::vector<double>> points[2];
    for (const int bypass : {1, 0}) {
        ASSERT_TRUE(load(deck + ".options bypass=" + std::to_string(bypass) + "\n.end\n"))
            << messages;
        ASSERT_EQ(run(), 0) << messages;
        points[bypass] = front_end.plots.back().points;
        circuit_list_clear();
    }
    ASSERT_EQ(points[0].size(), points[1].size());
    ASSERT_EQ(points[0].size(), 331u);
    for (size_t i = 0; i < points[0].size(); i++)
        for (size_t k = 0; k < points[0][i].size(); k++) {
            const double a = points[0][i][k], b = points[1][i][k];
            EXPECT_LE(std::fabs(a - b), 1e-3 * std::max(std::fabs(a), std::fabs(b)) + 1e-6)
                << "point " << i << ", vector " << k;
        }
}

} // namespace
