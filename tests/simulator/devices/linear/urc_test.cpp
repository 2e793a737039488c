// The uniform RC line: the ladder its setup builds (names, nodes, values, lump count), its AC
// response against the distributed line's closed form, and a second setup of the same circuit.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <string>

#include "simulator/core/analyses/analysis_circuit.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/support/device_bench.h"

namespace {

using Complex = std::complex<double>;
constexpr double pi = 3.141592653589793;

// The status of the lookup is dropped. The pointer starts as null, so a caller can tell a missing
// instance by testing the result.
InstanceHeader* find(DeviceBench& bench, const char* device, const std::string& name) {
    int type = device_type_index(device);
    InstanceHeader* instance = nullptr;
    sim_interface.instance_find(bench.circuit, &type, &instance, bench.front_end.uid(name), nullptr,
                                nullptr);
    return instance;
}

// Instances hang under their models, so both lists are walked and the total covers all models of
// the device.
int count(DeviceBench& bench, const char* device) {
    int instances = 0;
    for (ModelHeader* m = bench.circuit->models[device_type_index(device)]; m; m = m->next)
        for (InstanceHeader* i = m->instances; i; i = i->next)
            instances++;
    return instances;
}

// Each lump has a resistor on the low side and one on the high side, but the two halves meet in
// one middle node with a single capacitor. That makes 2 * 3 = 6 resistors and 2 * 3 - 1 = 5
// capacitors.
TEST(Urc, DefaultLineOfOneMillimetreHasThreeLumps) {
    DeviceBench bench;
    InstanceHeader* u = bench.add("URC", "u1", {"a", "b", "0"}, "umod");
    ASSERT_EQ(bench.set(u, "l", 1e-3), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_EQ(count(bench, "Resistor"), 6);
    EXPECT_EQ(count(bench, "Capacitor"), 5);
    // R = 1 ohm, C = 1 fF, k = 1.5: values grow by k from both ports towards the middle.
    const double r0 = 0.5 / (2.0 * (1.5 * 1.5 * 1.5 - 1.0));
    // Check of both formulas: the resistors add up to 2 * r0 * (1 + 1.5 + 2.25) = 9.5 r0 = 1 ohm.
    // The capacitors add up to 2 * c0 * (1 + 1.5) + 2.25 c0 = 7.25 c0 = 1 fF, the middle one
    // counted once.
    const double c0 = 1e-15 * 0.5 / (1.5 * 1.5 * 2.5 - 2.0);
    const int a = bench.unknown("a"), b = bench.unknown("b");
    const int hi1 = bench.unknown("u1#hi1"), lo1 = bench.unknown("u1#lo1");
    const int hi2 = bench.unknown("u1#hi2"), lo2 = bench.unknown("u1#lo2");
    // The third low node does not exist: both halves end on hi3. The chain reads a, lo1, lo2, hi3,
    // hi2, hi1, b.
    const int hi3 = bench.unknown("u1#hi3");
    // The order of from and to matters, since each is compared with a fixed terminal index.
    // Capacitors end on 0 because the line's third terminal is tied to ground.
    struct Lump {
        const char* device;
        const char* name;
        int from, to;
        const char* keyword;
        double value;
    } lumps[] = {
        {"Resistor", "u1#rlo1", a, lo1, "resistance", r0},
        {"Resistor", "u1#rhi1", hi1, b, "resistance", r0},
        {"Capacitor", "u1#clo1", lo1, 0, "capacitance", c0},
        {"Capacitor", "u1#chi1", hi1, 0, "capacitance", c0},
        {"Resistor", "u1#rlo2", lo1, lo2, "resistance", 1.5 * r0},
        {"Resistor", "u1#rhi2", hi2, hi1, "resistance", 1.5 * r0},
        {"Capacitor", "u1#clo2", lo2, 0, "capacitance", 1.5 * c0},
        {"Capacitor", "u1#chi2", hi2, 0, "capacitance", 1.5 * c0},
        {"Resistor", "u1#rlo3", lo2, hi3, "resistance", 2.25 * r0},
        {"Resistor", "u1#rhi3", hi3, hi2, "resistance", 2.25 * r0},
        {"Capacitor", "u1#clo3", hi3, 0, "capacitance", 2.25 * c0},
    };
    double resistance = 0.0, capacitance = 0.0;
    for (const Lump& lump : lumps) {
        SCOPED_TRACE(lump.name);
        InstanceHeader* instance = find(bench, lump.device, lump.name);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->terminal[0], lump.from);
        EXPECT_EQ(instance->terminal[1], lump.to);
        const double value = bench.ask_real(instance, lump.keyword);
        // The tolerance scales with the value: the capacitances are near 1e-16, so a fixed
        // tolerance fit for the resistors would accept anything for them.
        EXPECT_NEAR(value, lump.value, 1e-12 * lump.value);
        (lump.device[0] == 'R' ? resistance : capacitance) += value;
    }
    EXPECT_NEAR(resistance, 1.0, 1e-12);
    EXPECT_NEAR(capacitance, 1e-15, 1e-27);
    // The lumps hang on models that setup creates and names after the line, one for resistors and
    // one for capacitors.
    EXPECT_EQ(std::string(find(bench, "Resistor", "u1#rlo1")->model->name), "u1#resmod");
    EXPECT_EQ(std::string(find(bench, "Capacitor", "u1#clo1")->model->name), "u1#capmod");
}

// A given n is used with its fraction cut off, ahead of fmax. Without n the count follows from
// fmax, R, C and the ratio k, and is cut off too, so 4.79 gives 4.
TEST(Urc, LumpCount) {
    struct Case {
        const char* name;
        double n;     // 0: not given
        double k;     // 0: default
        double fmax;  // 0: default
        int expected; // lumps
    } cases[] = {
        {"given n is truncated", 5.7, 0, 0, 5},
        {"given n wins over fmax", 4.0, 0, 1e15, 4},
        // b = 2 pi fmax R C = 2 pi 1e10 * 1e3 * 1e-12; ln(b / 9) / ln 1.5 = 4.79
        {"from fmax", 0, 0, 1e10, 4},
        {"equal lumps", 6.0, 1.0, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceBench bench;
        InstanceHeader* u = bench.add("URC", "u1", {"a", "b", "0"}, "umod");
        // With rperl at its default of 1000, a length of 1 makes R = 1000 ohm, the total that the
        // sum below has to reach.
        bench.set(u, "l", 1.0);
        bench.set_model(u->model, "cperl", 1e-12);
        if (c.n) bench.set(u, "n", c.n);
        // A ratio of 1 is its own case: the geometric sum behind the lump values divides by k - 1,
        // which would be 0.
        if (c.k) bench.set_model(u->model, "k", c.k);
        if (c.fmax) bench.set_model(u->model, "fmax", c.fmax);
        ASSERT_EQ(bench.setup(), err_none);
        EXPECT_EQ(count(bench, "Resistor"), 2 * c.expected);
        EXPECT_EQ(count(bench, "Capacitor"), 2 * c.expected - 1);
        // After setup the line answers with the count it used, 5 for a given 5.7.
        if (c.n) {
            EXPECT_EQ(bench.ask_real(u, "n"), c.expected);
        }
        // Whatever the ratio, the lumps add up to the line's totals.
        double resistance = 0.0;
        // Only the first resistor model is walked. If the line spread its resistors over several
        // models, the sum would fall short of the total.
        for (InstanceHeader* r = bench.circuit->models[device_type_index("Resistor")]->instances; r;
             r = r->next)
            resistance += bench.ask_real(r, "resistance");
        EXPECT_NEAR(resistance, 1e3, 1e-9);
    }
}

// A given isperl replaces each capacitor by a diode, so three lumps give five diodes and no
// capacitor.
TEST(Urc, DistributedJunctionsBecomeDiodes) {
    DeviceBench bench;
    InstanceHeader* u = bench.add("URC", "u1", {"a", "b", "0"}, "umod");
    bench.set(u, "l", 1e-3);
    bench.set_model(u->model, "isperl", 1e-12);
    const DeviceTable& diode = *device_array[device_type_index("Diode")];
    // The pointer is tested before it is read, since a device table may have no terminal count.
    // The outcome expected of setup depends on what the diode entry provides.
    if (!diode.terminal_count || *diode.terminal_count < 2) {
        // Without a diode kind of two terminals the line cannot be built.
        EXPECT_EQ(bench.setup(), err_no_terminal);
        return;
    }
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_EQ(count(bench, "Diode"), 5);
    EXPECT_EQ(count(bench, "Capacitor"), 0);
    // Areas grow by k per lump like the capacitances, counted from 1 at the ports: 1, 1.5, then
    // 2.25 in the middle.
    for (auto [name, area] : {std::pair{"u1#dlo1", 1.0}, {"u1#dhi2", 1.5}, {"u1#dlo3", 2.25}})
        EXPECT_NEAR(bench.ask_real(find(bench, "Diode", name), "area"), area, 1e-12) << name;
}

// A line of 1k and 1 pF driven by an ideal 1 V AC source at P1, open at P2: the distributed
// line gives v(P2) = 1 / cosh(sqrt(j w R C)).
std::vector<Complex> open_line_response(double lumps, std::vector<double>& frequencies) {
    AnalysisCircuit c;
    InstanceHeader* v1 = c.add("Vsource", "v1", {"a", "0"});
    c.set(v1, "dc", 0.0);
    c.set(v1, "ac", std::vector<double>{1.0});
    InstanceHeader* u = c.add("URC", "u1", {"a", "b", "0"});
    c.set(u, "l", 1.0);
    // Zero leaves n ungiven, so the line picks its own lump count from fmax.
    if (lumps) c.set(u, "n", lumps);
    ParamValue value{};
    value.type = param_real;
    value.real = 1e-12;
    // The parameter goes straight to the line's model, and has to be there before the first run
    // builds the lumps from it.
    EXPECT_EQ(model_param_set_by_name("cperl", &value, u->model->type, u->model), err_none);
    JobHeader* ac = c.job("AC", "AC Analysis");
    c.set(ac, "dec", 1);
    c.set(ac, "numsteps", 4);
    c.set(ac, "start", 1e6);
    c.set(ac, "stop", 1e9);
    // Whatever the runs print is captured to keep it out of the test log. Both captures are closed
    // again below, whether the runs succeed or not.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.run(), err_none);
    // A second run sets the circuit up again over the lumps the first one made.
    EXPECT_EQ(c.run(), err_none);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    std::vector<Complex> out;
    // The last plot belongs to the second run, so the response compared with theory comes from the
    // circuit that was set up twice.
    frequencies = c.front_end.plots.back().reference;
    for (const ComplexValue& v : complex_column(c.front_end.plots.back(), "b"))
        out.emplace_back(v.real, v.imag);
    // One plot per run, with equally many points. This is a non-void function, where gtest's
    // ASSERT macros cannot be used.
    EXPECT_EQ(c.front_end.plots.size(), 2u);
    EXPECT_EQ(c.front_end.plots[0].complex_points.size(), out.size());
    return out;
}

TEST(Urc, AcResponseApproachesTheDistributedLine) {
    struct Case {
        double lumps; // 0: from fmax (3 here: b = 6.3 is below 35)
        double tolerance;
    } cases[] = {{0, 0.03}, {10, 0.003}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lumps);
        std::vector<double> frequencies;
        const std::vector<Complex> out = open_line_response(k.lumps, frequencies);
        // Four points per decade over the three decades from 1e6 to 1e9, plus the starting point,
        // make 13.
        ASSERT_EQ(out.size(), 13u);
        for (size_t i = 0; i < out.size(); i++) {
            const double w = 2.0 * pi * frequencies[i];
            // RC is 1e3 * 1e-12 = 1e-9 s. At 3.16e8 Hz the product is 1.99 and still compared; the
            // last two points of the sweep lie above 2 and are skipped.
            if (w * 1e-9 > 2.0) continue; // beyond a few times 1/RC the lumps part ways
            const Complex expected = 1.0 / std::cosh(std::sqrt(Complex(0.0, w * 1e-9)));
            // The size of the complex difference is checked, so an error in phase counts as much
            // as one in magnitude.
            EXPECT_NEAR(std::abs(out[i] - expected), 0.0, k.tolerance) << frequencies[i];
        }
    }
}

// Terminals are given as port 1, port 2, ground, and asking for a node returns its equation number
// as an integer.
TEST(Urc, ParametersAndAsks) {
    DeviceBench bench;
    InstanceHeader* u = bench.add("URC", "u1", {"a", "b", "c"}, "umod");
    ASSERT_EQ(bench.set(u, "l", 2e-3), err_none);
    EXPECT_EQ(bench.ask_real(u, "l"), 2e-3);
    EXPECT_EQ(bench.set_text(u, "l", "x"), err_param_value);
    ParamValue value{};
    ASSERT_EQ(bench.ask(u, "gnd", &value), err_none);
    EXPECT_EQ(value.integer, bench.unknown("c"));
    ASSERT_EQ(bench.ask(u, "neg_node", &value), err_none);
    EXPECT_EQ(value.integer, bench.unknown("b"));
    ModelHeader* model = u->model;
    ASSERT_EQ(bench.set_model(model, "rsperl", 3.0), err_none);
    // This flag can be set but not asked for: the last check expects the query to be refused.
    ASSERT_EQ(bench.set_model(model, "urc", 1.0), err_none);
    // The model values are asked after setup. Those that were not given read as defaults, while
    // the given rsperl keeps its 3.
    ASSERT_EQ(bench.setup(), err_none);
    auto model_value = [&](const char* keyword) {
        ParamValue answer{};
        EXPECT_EQ(bench.ask_model(model, keyword, &answer), err_none) << keyword;
        return answer.real;
    };
    EXPECT_EQ(model_value("k"), 1.5);
    EXPECT_EQ(model_value("fmax"), 1e9);
    EXPECT_EQ(model_value("rperl"), 1000.0);
    EXPECT_EQ(model_value("cperl"), 1e-12);
    EXPECT_EQ(model_value("rsperl"), 3.0);
    EXPECT_EQ(bench.ask_model(model, "urc", &value), err_bad_param);
}

} // namespace
