// Transient analysis of an RC ladder of N sections driven by a pulse, to a fixed end time. The
// figure of merit is the wall time per accepted time point, which should grow about linearly
// with N; the ratios between the sizes are printed after the runs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"

namespace {

std::set<std::string> interned;

int bench_new_uid(CircuitRecord*, Uid* out, Uid base, const char* suffix, int, void**) {
    const std::string name = base ? std::string(base) + "#" + suffix : std::string(suffix);
    *out = interned.insert(name).first->c_str();
    return err_none;
}
int bench_delete_uid(CircuitRecord*, Uid, int) {
    return err_none;
}
int bench_pause_test() {
    return 0;
}
double bench_seconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}
void bench_error_report(int, const char*, Uid) {}
int bench_begin_plot(CircuitRecord*, JobHeader*, const char*, Uid, int, int, int, Uid*, int, int*,
                     void** plot) {
    *plot = nullptr;
    return err_none;
}
int bench_append_data(void*, double, ParamValue*) {
    return err_none;
}
int bench_no_op() {
    return err_none;
}
int bench_end_plot(void*) {
    return err_none;
}
int bench_set_attributes(void*, Uid, int, ParamValue*) {
    return err_none;
}

SimFrontEnd front_end = {bench_new_uid,      bench_delete_uid, bench_pause_test,    bench_seconds,
                         bench_error_report, bench_begin_plot, bench_append_data,   bench_no_op,
                         bench_no_op,        bench_no_op,      bench_no_op,         bench_end_plot,
                         bench_no_op,        bench_no_op,      bench_set_attributes};

Uid uid(const std::string& name) {
    return interned.insert(name).first->c_str();
}

int param_id(const DeviceTable& device, const char* keyword) {
    for (int i = 0; i < *device.instance_param_count; i++)
        if (std::string(device.instance_params[i].keyword) == keyword)
            return device.instance_params[i].id;
    return -1;
}

// pulse -- R -- n1 -- R -- n2 ... -- R -- nN, each node with C to ground (100 Ohm, 10 pF).
class Ladder {
public:
    explicit Ladder(int sections) {
        SIMinit(&front_end, &sim_);
        sim_->circuit_create(&circuit_);
        NodeRecord* ground = nullptr;
        sim_->node_ground(circuit_, &ground, uid("0"));
        NodeRecord* previous = node("in");
        InstanceHeader* source = instance("Vsource", "v1", {previous, ground});
        set(source, "dc", 0.0);
        std::vector<double> pulse = {0.0, 1.0, 1e-9, 1e-9, 1e-9, 20e-9};
        set_vector(source, "pulse", pulse);
        for (int i = 1; i <= sections; i++) {
            NodeRecord* next = node("n" + std::to_string(i));
            set(instance("Resistor", "r" + std::to_string(i), {previous, next}), "resistance",
                100.0);
            set(instance("Capacitor", "c" + std::to_string(i), {next, ground}), "capacitance",
                10e-12);
            previous = next;
        }
        sim_->task_create(circuit_, &task_, uid("task"));
        JobHeader* job = nullptr;
        sim_->job_create(circuit_, 4, uid("Transient Analysis"), &job, task_);
        set_job(job, 3, 0.1e-9); // tstep
        set_job(job, 2, 50e-9);  // tstop
    }
    ~Ladder() {
        sim_->task_delete(circuit_, task_);
        sim_->circuit_destroy(circuit_);
    }

    // One transient run; the accepted points it made.
    int run() {
        const int before = circuit_->stats->accepted;
        const int error = sim_->task_run(circuit_, 1, task_);
        return error ? -error : circuit_->stats->accepted - before;
    }

private:
    NodeRecord* node(const std::string& name) {
        NodeRecord* created = nullptr;
        sim_->node_create(circuit_, &created, uid(name));
        return created;
    }
    InstanceHeader* instance(const char* device, const std::string& name,
                             std::vector<NodeRecord*> terminals) {
        const int type = device_type_index(device);
        ModelHeader*& model = models_[type];
        if (!model) sim_->model_create(circuit_, type, &model, uid(std::string(device) + "_m"));
        InstanceHeader* created = nullptr;
        sim_->instance_create(circuit_, model, &created, uid(name));
        for (size_t i = 0; i < terminals.size(); i++)
            sim_->terminal_bind(circuit_, created, static_cast<int>(i) + 1, terminals[i]);
        return created;
    }
    void set(InstanceHeader* instance, const char* keyword, double real) {
        ParamValue value{};
        value.type = param_real;
        value.real = real;
        sim_->instance_set_param(circuit_, instance,
                                 param_id(*device_array[instance->model->type], keyword), &value,
                                 nullptr);
    }
    void set_vector(InstanceHeader* instance, const char* keyword, std::vector<double>& reals) {
        ParamValue value{};
        value.type = param_real | param_vector;
        value.vector.count = static_cast<int>(reals.size());
        value.vector.reals = reals.data();
        sim_->instance_set_param(circuit_, instance,
                                 param_id(*device_array[instance->model->type], keyword), &value,
                                 nullptr);
    }
    void set_job(JobHeader* job, int id, double real) {
        ParamValue value{};
        value.type = param_real;
        value.real = real;
        sim_->job_set_param(circuit_, job, id, &value);
    }

    SimInterface* sim_ = nullptr;
    CircuitRecord* circuit_ = nullptr;
    TaskRecord* task_ = nullptr;
    std::map<int, ModelHeader*> models_;
};

// The analysis writes progress lines for every time point; they go to /dev/null while timing.
class QuietStreams {
public:
    QuietStreams() {
        std::fflush(stdout);
        std::fflush(stderr);
        saved_out_ = dup(1);
        saved_err_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        close(null);
    }
    ~QuietStreams() {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(saved_out_, 1);
        dup2(saved_err_, 2);
        close(saved_out_);
        close(saved_err_);
    }

private:
    int saved_out_;
    int saved_err_;
};

std::map<int, double> seconds_per_point;

void BM_RcLadderTransient(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    Ladder ladder(sections);
    double seconds = 0.0;
    long points = 0;
    for (auto _ : state) {
        int accepted;
        const auto start = std::chrono::steady_clock::now();
        {
            QuietStreams quiet;
            accepted = ladder.run();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (accepted <= 0) {
            state.SkipWithError("transient run failed");
            return;
        }
        points += accepted;
    }
    seconds_per_point[sections] = seconds / static_cast<double>(points);
    state.counters["accepted_points"] = static_cast<double>(points) / state.iterations();
    state.counters["us_per_point"] = 1e6 * seconds_per_point[sections];
}

BENCHMARK(BM_RcLadderTransient)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
    return 0;
}
