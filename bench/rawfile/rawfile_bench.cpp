// The cost of the streaming raw file: a transient of 1e5 time points with 100 saved node voltages,
// once with the output side writing the raw file (text and binary) and once with output slots
// that keep nothing. The count patching after every point must not dominate: the ratio of the
// two run times is printed after the runs. A second pair drives the output slots directly with
// synthetic points, which isolates the writer from the analysis.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/support/bench_circuit.h"
#include "simulator/output/output_interface.h"
#include "simulator/output/output_services.h"

namespace {

constexpr int saved_vectors = 100;
constexpr int time_points = 100000;
constexpr double time_step = 1e-9;

SimFrontEnd writing_front_end() {
    SimFrontEnd record = bench::discarding_front_end();
    output_interface_install(&record);
    return record;
}

std::vector<SavedVector> saved_nodes() {
    std::vector<SavedVector> list;
    list.push_back({"in", std::nullopt});
    for (int i = 1; i < saved_vectors; i++)
        list.push_back({"n" + std::to_string(i), std::nullopt});
    return list;
}

std::optional<VariableRecord> single_raw_file(std::string_view name) {
    if (name != "rawfileIsSingle") return std::nullopt;
    VariableRecord flag;
    flag.type = var_bool;
    flag.name = "rawfileIsSingle";
    return flag;
}

// A sine source into a ladder of 99 resistor sections, each node loaded by a resistor to ground:
// 100 node voltages and one branch current, and no reactive element, so every step is the
// transient's maximum step and the run makes tstop / tstep points.
class ResistiveLadder : public bench::Circuit {
public:
    explicit ResistiveLadder(SimFrontEnd* front_end) : Circuit(front_end) {
        NodeRecord* previous = node("in");
        InstanceHeader* source = instance("Vsource", "v1", {previous, ground_});
        std::vector<double> sine = {0.0, 1.0, 1e5};
        set_vector(source, "sin", sine);
        for (int i = 1; i < saved_vectors; i++) {
            NodeRecord* next = node("n" + std::to_string(i));
            set(instance("Resistor", "r" + std::to_string(i), {previous, next}), "resistance",
                100.0);
            set(instance("Resistor", "g" + std::to_string(i), {next, ground_}), "resistance", 1e4);
            previous = next;
        }
        transient(time_step, time_step * time_points, time_step);
    }
};

enum Output { discard = 0, text = 1, binary = 2 };
const char* const output_names[] = {"nothing saved", "text raw file", "binary raw file"};

std::map<std::pair<std::string, int>, double> seconds_per_run;

std::string raw_path(bool in_binary) {
    return (std::filesystem::temp_directory_path() /
            (in_binary ? "velmora_rawfile_bench.bin" : "velmora_rawfile_bench.raw"))
        .string();
}

// Times one run into the raw file chosen by `output` (none for discard).
template <class Run> double timed_run(int output, Run run) {
    std::FILE* file = nullptr;
    if (output != discard) {
        file = std::fopen(raw_path(output == binary).c_str(), output == binary ? "wb" : "w");
        raw_run_begin(file, output == binary);
    }
    const auto start = std::chrono::steady_clock::now();
    run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (file) {
        raw_run_end();
        std::fclose(file);
        std::filesystem::remove(raw_path(output == binary));
    }
    return seconds;
}

void BM_TransientRun(benchmark::State& state) {
    const int output = static_cast<int>(state.range(0));
    output_services = OutputServices{};
    output_services.save_list = saved_nodes;
    output_services.variable = single_raw_file;
    SimFrontEnd record = output == discard ? bench::discarding_front_end() : writing_front_end();
    ResistiveLadder ladder(&record);
    double seconds = 0.0;
    int accepted = 0;
    for (auto _ : state) {
        seconds += timed_run(output, [&] {
            bench::QuietStreams quiet;
            accepted = ladder.run();
        });
        if (accepted <= 0) {
            state.SkipWithError("transient run failed");
            return;
        }
    }
    seconds_per_run[{"transient", output}] = seconds / static_cast<double>(state.iterations());
    state.counters["points"] = accepted;
    state.SetLabel(output_names[output]);
}

// The output slots alone, fed with the points a transient would hand them.
void BM_SyntheticPoints(benchmark::State& state) {
    const int output = static_cast<int>(state.range(0));
    output_services = OutputServices{};
    output_services.variable = single_raw_file;
    std::vector<std::string> names;
    std::vector<Uid> uids;
    std::vector<int> kinds(saved_vectors, 3);
    for (int i = 0; i < saved_vectors; i++)
        names.push_back("n" + std::to_string(i));
    for (const std::string& name : names)
        uids.push_back(name.c_str());
    std::vector<double> values(saved_vectors);
    JobHeader job;
    job.type = 4;
    double seconds = 0.0;
    for (auto _ : state) {
        seconds += timed_run(output, [&] {
            void* plot = nullptr;
            if (output != discard)
                out_begin_plot(nullptr, &job, "Transient Analysis", "time", 4, 1, saved_vectors,
                               uids.data(), 4, kinds.data(), &plot);
            ParamValue data{};
            data.type = param_real | param_vector;
            data.vector.count = saved_vectors;
            data.vector.reals = values.data();
            for (int point = 0; point < time_points; point++) {
                for (int i = 0; i < saved_vectors; i++)
                    values[i] = 1e-3 * point + i;
                if (output != discard) OUTpData(plot, point * time_step, &data);
                benchmark::DoNotOptimize(values.data());
            }
            if (output != discard) out_end_plot(plot);
        });
    }
    seconds_per_run[{"synthetic", output}] = seconds / static_cast<double>(state.iterations());
    state.SetLabel(output_names[output]);
}

BENCHMARK(BM_TransientRun)
    ->Arg(discard)
    ->Arg(text)
    ->Arg(binary)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SyntheticPoints)
    ->Arg(discard)
    ->Arg(text)
    ->Arg(binary)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nRun time with the raw file against the run that saves nothing (%d points x %d "
                "vectors):\n",
                time_points, saved_vectors);
    for (const char* run : {"transient", "synthetic"}) {
        const auto base = seconds_per_run.find({run, discard});
        if (base == seconds_per_run.end()) continue;
        for (int output : {text, binary}) {
            const auto timed = seconds_per_run.find({run, output});
            if (timed == seconds_per_run.end()) continue;
            std::printf("  %-9s %-15s %8.3f s against %8.3f s: ratio %.2f\n", run,
                        output_names[output], timed->second, base->second,
                        timed->second / base->second);
        }
    }
    return 0;
}
