// What the simulator benchmarks share: a front end whose slots keep nothing, interned names, a
// circuit built through the simulator interface with one transient task, and a guard that sends
// the analysis' progress lines to /dev/null while timing.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"

namespace bench {

// The set keeps one copy of each text, so equal names give the same pointer. Its elements never
// move, so a pointer handed out stays valid while further names are added.
inline Uid uid(const std::string& name) {
    static std::set<std::string> interned;
    return interned.insert(name).first->c_str();
}

// Joins base and suffix with "#", so base "r1" and suffix "x" give "r1#x"; a null base gives the
// suffix alone.
inline int new_uid(CircuitRecord*, Uid* out, Uid base, const char* suffix, int, void**) {
    *out = uid(base ? std::string(base) + "#" + suffix : std::string(suffix));
    return err_none;
}
// Interned names may be shared by several holders and belong to the set in uid, so there is
// nothing to release here.
inline int delete_uid(CircuitRecord*, Uid, int) {
    return err_none;
}
inline int pause_test() {
    return 0;
}
// The steady clock has no fixed epoch, so only the difference between two calls has a meaning.
inline double seconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}
inline void error_report(int, const char*, Uid) {}
// A null handle is enough, because append_data, end_plot and set_attributes ignore the one they
// are given.
inline int begin_plot(CircuitRecord*, JobHeader*, const char*, Uid, int, int, int, Uid*, int, int*,
                      void** plot) {
    *plot = nullptr;
    return err_none;
}
inline int append_data(void*, double, ParamValue*) {
    return err_none;
}
inline int no_op() {
    return err_none;
}
inline int end_plot(void*) {
    return err_none;
}
inline int set_attributes(void*, Uid, int, ParamValue*) {
    return err_none;
}

// Output slots that keep nothing.
inline SimFrontEnd discarding_front_end() {
    // The entries are matched by position, so their order must follow the members of SimFrontEnd.
    return {new_uid,    delete_uid,  pause_test, seconds, error_report,
            begin_plot, append_data, no_op,      no_op,   no_op,
            no_op,      end_plot,    no_op,      no_op,   set_attributes};
}

// Compares the keyword by text and returns the id of the first match, or -1 when the device has no
// such instance parameter.
inline int param_id(const DeviceTable& device, const char* keyword) {
    for (int i = 0; i < *device.instance_param_count; i++)
        if (std::string(device.instance_params[i].keyword) == keyword)
            return device.instance_params[i].id;
    return -1;
}

// A circuit with its ground and one task holding one transient job; subclasses add the devices.
class Circuit {
public:
    // The destructor destroys the circuit, so a copy would destroy it a second time.
    Circuit(const Circuit&) = delete;
    Circuit& operator=(const Circuit&) = delete;
    ~Circuit() {
        // The task goes first, since deleting it still needs the circuit.
        sim_->task_delete(circuit_, task_);
        sim_->circuit_destroy(circuit_);
    }

    // One transient run; the accepted points it made, or the negated error code.
    int run() {
        // Taking the difference leaves out points counted earlier: 500 before and 1300 after give
        // 800.
        const int before = circuit_->stats->accepted;
        const int error = sim_->task_run(circuit_, 1, task_);
        return error ? -error : circuit_->stats->accepted - before;
    }
    const StatsRecord& stats() const { return *circuit_->stats; }

protected:
    // Runs before a subclass constructor's body, so sim_, circuit_ and ground_ are set by the time
    // devices are added.
    explicit Circuit(SimFrontEnd* front_end) {
        SIMinit(front_end, &sim_);
        sim_->circuit_create(&circuit_);
        sim_->node_ground(circuit_, &ground_, uid("0"));
    }

    // The transient job: output step, stop time and, when above 0, the largest step.
    void transient(double tstep, double tstop, double tmax = 0) {
        // Call this once, before run: task_ is null until then, and the destructor deletes only
        // the task stored last.
        sim_->task_create(circuit_, &task_, uid("task"));
        JobHeader* job = nullptr;
        sim_->job_create(circuit_, 4, uid("Transient Analysis"), &job, task_);
        set_job(job, 3, tstep);
        set_job(job, 2, tstop);
        if (tmax > 0) set_job(job, 4, tmax);
    }
    NodeRecord* node(const std::string& name) {
        NodeRecord* created = nullptr;
        sim_->node_create(circuit_, &created, uid(name));
        return created;
    }
    // The one model of `device` that its instances here share.
    ModelHeader* model(const char* device) {
        const int type = device_type_index(device);
        // A reference into the map: a new type starts as null, model_create fills the entry in
        // place, and later calls find it there.
        ModelHeader*& model = models_[type];
        if (!model) sim_->model_create(circuit_, type, &model, uid(std::string(device) + "_m"));
        return model;
    }
    InstanceHeader* instance(const char* device, const std::string& name,
                             std::vector<NodeRecord*> terminals) {
        InstanceHeader* created = nullptr;
        sim_->instance_create(circuit_, model(device), &created, uid(name));
        // Terminals are numbered from 1 in the order given, so {a, b} binds a to terminal 1 and b
        // to terminal 2.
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
    // Creates the shared model if no instance has done so yet; a keyword missing from the table
    // sets nothing.
    void set_model(const char* device, const char* keyword, double real) {
        ModelHeader* m = model(device);
        const DeviceTable& table = *device_array[m->type];
        for (int i = 0; i < *table.model_param_count; i++)
            if (std::string(table.model_params[i].keyword) == keyword) {
                ParamValue value{};
                value.type = param_real;
                value.real = real;
                sim_->model_set_param(circuit_, m, table.model_params[i].id, &value);
                return;
            }
    }
    void set_vector(InstanceHeader* instance, const char* keyword, std::vector<double>& reals) {
        ParamValue value{};
        value.type = param_real | param_vector;
        value.vector.count = static_cast<int>(reals.size());
        // Points into the caller's vector without copying, so the vector must live at least until
        // the call below returns.
        value.vector.reals = reals.data();
        sim_->instance_set_param(circuit_, instance,
                                 param_id(*device_array[instance->model->type], keyword), &value,
                                 nullptr);
    }

    NodeRecord* ground_ = nullptr;

private:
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

// The analysis prints a progress line for every time point; while this lives they go nowhere.
class QuietStreams {
public:
    QuietStreams() {
        // Text still buffered from before must reach the real streams; flushed later, it would end
        // up in /dev/null.
        std::fflush(stdout);
        std::fflush(stderr);
        // dup2 below closes descriptors 1 and 2, so these duplicates are what keeps the original
        // streams open.
        saved_out_ = dup(1);
        saved_err_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        close(null);
    }
    ~QuietStreams() {
        // Flushed while still redirected, so that buffered progress lines are dropped instead of
        // appearing once the streams are restored.
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(saved_out_, 1);
        dup2(saved_err_, 2);
        close(saved_out_);
        close(saved_err_);
    }
    // A copy would restore the streams and close the saved descriptors twice.
    QuietStreams(const QuietStreams&) = delete;
    QuietStreams& operator=(const QuietStreams&) = delete;

private:
    int saved_out_;
    int saved_err_;
};

} // namespace bench
