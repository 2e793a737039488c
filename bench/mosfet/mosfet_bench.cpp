// The cost of one MOSFET evaluation in the load of a transient, for every model: 50 inverters
// (an n-channel transistor with a 10 kOhm load resistor and 10 fF at its drain) share a pulsed
// gate, and the load time the run's statistics collect is divided by its Newton iterations and
// by the transistor count. The ratios to level 1 are printed after the runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_circuit.h"

namespace {

// Sets both the number of inverters built and the divisor of the load time, so the two can't drift
// apart.
constexpr int transistors = 50;

// The device string names the type for the model and instance calls and is also the key under
// which the result is stored. main looks up "Mos1" literally, so renaming that entry drops the
// ratio column.
struct Kind {
    const char* device;
    std::vector<std::pair<const char*, double>> model;
};

// The list is a function-local static because main registers pointers to its elements, which are
// used later when the benchmarks run.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"Mos1", {{"vto", 0.8}, {"kp", 5e-5}, {"gamma", 0.4}, {"lambda", 0.02}, {"tox", 4e-8},
                  {"cgso", 2e-10}, {"cgdo", 2e-10}, {"cbd", 2e-14}, {"cbs", 2e-14}}},
        {"Mos2", {{"vto", 0.8}, {"tox", 4e-8}, {"nsub", 1e16}, {"xj", 3e-7}, {"uo", 600.0},
                  {"ucrit", 2e4}, {"uexp", 0.15}, {"delta", 0.5}, {"cgso", 2e-10},
                  {"cgdo", 2e-10}, {"cbd", 2e-14}, {"cbs", 2e-14}}},
        {"Mos3", {{"vto", 0.8}, {"tox", 4e-8}, {"nsub", 1e16}, {"xj", 3e-7}, {"uo", 600.0},
                  {"theta", 0.1}, {"eta", 0.05}, {"kappa", 0.5}, {"vmax", 1.5e5},
                  {"cgso", 2e-10}, {"cgdo", 2e-10}, {"cbd", 2e-14}, {"cbs", 2e-14}}},
        {"BSIM1", {{"vfb", -0.8}, {"phi", 0.7}, {"k1", 0.6}, {"k2", 0.05}, {"eta", 0.01},
                   {"muz", 600.0}, {"mus", 550.0}, {"tox", 0.02}, {"vdd", 5.0}, {"n0", 200.0},
                   {"cgso", 2e-10}, {"cgdo", 2e-10}}},
        {"BSIM2", {}},
    };
    return all;
}

class Inverters : public bench::Circuit {
public:
    explicit Inverters(const Kind& kind) : Circuit(&front_end) {
        // BSIM2 has an empty list, so no model parameter is set for it here.
        for (const auto& [keyword, value] : kind.model)
            set_model(kind.device, keyword, value);
        NodeRecord* vdd = node("vdd");
        set(instance("Vsource", "vdd", {vdd, ground_}), "dc", 5.0);
        NodeRecord* gate = node("g");
        InstanceHeader* drive = instance("Vsource", "vg", {gate, ground_});
        // Low and high level, delay, rise, fall, width and period: the gate rises in 2 ns, stays
        // at 5 V for 3 ns, falls in 2 ns and rests for 3 ns of each 10 ns.
        std::vector<double> pulse = {0.0, 5.0, 0.0, 2e-9, 2e-9, 3e-9, 10e-9};
        set_vector(drive, "pulse", pulse);
        for (int i = 1; i <= transistors; i++) {
            const std::string n = std::to_string(i);
            NodeRecord* drain = node("d" + n);
            // Terminals go drain, gate, source, bulk, with the last two grounded.
            InstanceHeader* m = instance(kind.device, "m" + n, {drain, gate, ground_, ground_});
            set(m, "l", 2e-6);
            set(m, "w", 10e-6);
            set(instance("Resistor", "r" + n, {vdd, drain}), "resistance", 1e4);
            set(instance("Capacitor", "c" + n, {drain, ground_}), "capacitance", 1e-14);
        }
        // 40 ns covers four periods of the gate pulse.
        transient(0.05e-9, 40e-9);
    }

private:
    // Static because its address goes to the base constructor, which runs before any non-static
    // member of this class would be initialised.
    static inline SimFrontEnd front_end = bench::discarding_front_end();
};

std::map<std::string, double> seconds_per_evaluation;

// One circuit is built outside the timed loop and run again in each iteration, with time and
// iteration counts taken as differences around each run.
void BM_MosfetLoad(benchmark::State& state, const Kind* kind) {
    Inverters circuit(*kind);
    double load_seconds = 0.0;
    long evaluations = 0;
    for (auto _ : state) {
        const double load_before = circuit.stats().load_time;
        const int iterations_before = circuit.stats().total_iterations;
        int accepted;
        {
            // The inner block ends this guard's lifetime before the result is checked.
            bench::QuietStreams quiet;
            accepted = circuit.run();
        }
        // Returning here stores no result, so the closing table omits the device.
        if (accepted <= 0) {
            state.SkipWithError("transient run failed");
            return;
        }
        load_seconds += circuit.stats().load_time - load_before;
        // 1000 Newton iterations count as 50000 evaluations. The load time is that of the whole
        // pass, so the quotient also carries each inverter's resistor and capacitor.
        evaluations +=
            static_cast<long>(circuit.stats().total_iterations - iterations_before) * transistors;
    }
    // The library may call this function several times while it settles the iteration count;
    // assignment keeps the last call's figure.
    seconds_per_evaluation[kind->device] = load_seconds / static_cast<double>(evaluations);
    state.counters["us_per_evaluation"] = 1e6 * seconds_per_evaluation[kind->device];
}

} // namespace

int main(int argc, char** argv) {
    for (const Kind& kind : kinds())
        benchmark::RegisterBenchmark((std::string("load/") + kind.device).c_str(), BM_MosfetLoad,
                                     &kind)
            ->Unit(benchmark::kMillisecond);
    // Removes the library's own flags from argv, so the check after it sees just the leftovers.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nLoad per MOSFET evaluation (the load pass's time over iterations x %d):\n",
                transistors);
    // Missing when a filter left level 1 out or its run failed; the other times are then printed
    // without a ratio.
    const auto level1 = seconds_per_evaluation.find("Mos1");
    for (const Kind& kind : kinds()) {
        const auto found = seconds_per_evaluation.find(kind.device);
        if (found == seconds_per_evaluation.end()) continue;
        std::printf("  %-6s %9.3f us", kind.device, 1e6 * found->second);
        if (level1 != seconds_per_evaluation.end())
            std::printf("   x %.2f of level 1", found->second / level1->second);
        std::printf("\n");
    }
    return 0;
}
