// Transient analysis of an RC ladder of N sections driven by a pulse, to a fixed end time. The
// figure of merit is the wall time per accepted time point, which should grow about linearly
// with N; the ratios between the sizes are printed after the runs. A single RC section driven by
// a pulse train through a million time steps shows the fixed cost of one time point.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/support/bench_circuit.h"

namespace {

// pulse -- R -- n1 -- R -- n2 ... -- R -- nN, each node with C to ground (100 Ohm, 10 pF).
class Ladder : public bench::Circuit {
public:
    explicit Ladder(int sections) : Circuit(&front_end) {
        NodeRecord* previous = node("in");
        InstanceHeader* source = instance("Vsource", "v1", {previous, ground_});
        set(source, "dc", 0.0);
        std::vector<double> pulse = {0.0, 1.0, 1e-9, 1e-9, 1e-9, 20e-9};
        set_vector(source, "pulse", pulse);
        for (int i = 1; i <= sections; i++) {
            NodeRecord* next = node("n" + std::to_string(i));
            set(instance("Resistor", "r" + std::to_string(i), {previous, next}), "resistance",
                100.0);
            set(instance("Capacitor", "c" + std::to_string(i), {next, ground_}), "capacitance",
                10e-12);
            previous = next;
        }
        transient(0.1e-9, 50e-9);
    }

private:
    static inline SimFrontEnd front_end = bench::discarding_front_end();
};

// One section, R 1k and C 1p, under a pulse train of 200 ns period, stepped at most 1 ns for
// 1 ms: a million accepted points and more.
class SingleSection : public bench::Circuit {
public:
    SingleSection() : Circuit(&front_end) {
        NodeRecord* in = node("in");
        InstanceHeader* source = instance("Vsource", "v1", {in, ground_});
        std::vector<double> pulse = {0.0, 1.0, 0.0, 1e-9, 1e-9, 100e-9, 200e-9};
        set_vector(source, "pulse", pulse);
        NodeRecord* out = node("out");
        set(instance("Resistor", "r1", {in, out}), "resistance", 1e3);
        set(instance("Capacitor", "c1", {out, ground_}), "capacitance", 1e-12);
        transient(1e-9, 1e-3, 1e-9);
    }

private:
    static inline SimFrontEnd front_end = bench::discarding_front_end();
};

std::map<int, double> seconds_per_point;
double single_section_per_point = 0.0;

// Runs the circuit's transient once per iteration; the wall time per accepted point, or a
// negative value when a run failed.
double time_per_point(benchmark::State& state, bench::Circuit& circuit) {
    double seconds = 0.0;
    long points = 0;
    for (auto _ : state) {
        int accepted;
        const auto start = std::chrono::steady_clock::now();
        {
            bench::QuietStreams quiet;
            accepted = circuit.run();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (accepted <= 0) {
            state.SkipWithError("transient run failed");
            return -1.0;
        }
        points += accepted;
    }
    state.counters["accepted_points"] = static_cast<double>(points) / state.iterations();
    state.counters["us_per_point"] = 1e6 * seconds / static_cast<double>(points);
    return seconds / static_cast<double>(points);
}

void BM_RcLadderTransient(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    Ladder ladder(sections);
    if (const double t = time_per_point(state, ladder); t > 0) seconds_per_point[sections] = t;
}

BENCHMARK(BM_RcLadderTransient)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_RcMillionSteps(benchmark::State& state) {
    SingleSection circuit;
    if (const double t = time_per_point(state, circuit); t > 0) single_section_per_point = t;
}

BENCHMARK(BM_RcMillionSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "\nTime per accepted time point against N (linear growth gives ratio = N ratio):\n");
    double previous_time = 0.0;
    int previous_n = 0;
    for (const auto& [n, time] : seconds_per_point) {
        std::printf("  N = %6d: %10.2f us/point", n, 1e6 * time);
        if (previous_n)
            std::printf("   ratio to N = %d: %.2f (N ratio %.0f)", previous_n, time / previous_time,
                        static_cast<double>(n) / previous_n);
        std::printf("\n");
        previous_time = time;
        previous_n = n;
    }
    if (single_section_per_point > 0.0)
        std::printf("Single RC section, a million steps: %.3f us/point\n",
                    1e6 * single_section_per_point);
    return 0;
}
