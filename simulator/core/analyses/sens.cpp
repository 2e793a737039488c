// The sensitivity analysis: the derivative of one output with respect to every eligible device
// and model parameter, at the operating point or over a frequency sweep. Each parameter is
// perturbed alone: its instance stamps the change of its entries into a perturbation matrix, and
// one solve with the circuit's factored matrix gives the change of the solution.
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr int attribute_logarithmic = 2;

// The ids of the sweep keywords are also stored as the job's step_type, so sens_count_steps and
// sens_analysis compare against them directly.
enum SensParamId : int {
    sens_outpos = 2,
    sens_outneg = 3,
    sens_outsrc = 4,
    sens_outname = 5,
    sens_start = 10,
    sens_stop = 11,
    sens_steps = 12,
    sens_dec = 13,
    sens_oct = 14,
    sens_lin = 15,
    sens_dc = 16,
};

ParamEntry sens_params[] = {
    {"outpos", sens_outpos, param_node | param_io, "output positive node"},
    {"outneg", sens_outneg, param_node | param_io, "output negative node"},
    {"outsrc", sens_outsrc, param_instance | param_io, "output current"},
    {"outname", sens_outname, param_string | param_io, "Name of output variable"},
    {"start", sens_start, param_real | param_io, "starting frequency"},
    {"stop", sens_stop, param_real | param_io, "ending frequency"},
    {"numsteps", sens_steps, param_integer | param_io, "number of frequencies"},
    {"dec", sens_dec, param_flag | param_set, "step by decades"},
    {"oct", sens_oct, param_flag | param_set, "step by octaves"},
    {"lin", sens_lin, param_flag | param_set, "step linearly"},
    {"dc", sens_dc, param_flag | param_set, "analysis at DC"},
};

struct SensJob : JobHeader {
    double start = 0.0; // Hz
    double stop = 0.0;  // Hz
    // The initial 0 matches no keyword: sens_count_steps then gives a single point, which is
    // solved as an AC point at the start frequency.
    int step_type = 0;  // the id of the sweep keyword
    int num_steps = 0;
    NodeRecord* out_pos = nullptr;
    NodeRecord* out_neg = nullptr;
    Uid out_src = nullptr;
    std::string out_name;
    int out_is_voltage = 0;
};

// The rows the walk takes: a real that can be asked and set, and not a vector, an alias or a row
// that is never a sensitivity parameter.
constexpr int sens_kind_mask =
    param_real | param_vector | param_io | param_alias | param_not_sensitive;
constexpr int sens_wanted = param_real | param_io;

// The position of the parameter walk. While a model is current the type's model list holds only
// that model; while an instance is current its model's instance list holds only that instance.
struct SensIterator {
    CircuitRecord* circuit = nullptr;
    bool dc = false;
    // Set by switch parameters and read by dependent ones, so it carries over from entry to entry
    // in table order.
    bool enable = false;
    int type = -1;
    ModelHeader* saved_models = nullptr; // first model of the type
    ModelHeader* model = nullptr;
    ModelHeader* model_next = nullptr;
    InstanceHeader* saved_instances = nullptr; // first instance of the model
    InstanceHeader* instance = nullptr;
    InstanceHeader* instance_next = nullptr;
    // The instance's state offset on entry, put back when the walk leaves it.
    int saved_state = 0;
    // False while the model's table is walked, true for the instance's own table.
    bool instance_table = false;
    int index = -1;
    // How many principal parameters the walk has accepted for the current instance; param_name
    // reads it.
    int principal_count = 0;
    // The value read when the current entry was accepted; derivative perturbs about it and writes
    // it back.
    double value = 0.0;

    DeviceTable& device() const { return *device_array[type]; }
    // A missing table or count gives length 0, so entry_advance passes over that table without
    // calling entry().
    int table_length() const {
        const DeviceTable& d = device();
        const int* count = instance_table ? d.instance_param_count : d.model_param_count;
        const ParamEntry* table = instance_table ? d.instance_params : d.model_params;
        return count && table ? *count : 0;
    }
    const ParamEntry& entry() const {
        return (instance_table ? device().instance_params : device().model_params)[index];
    }
    bool has_model_table() const {
        const DeviceTable& d = device();
        return d.model_params && d.model_param_count && *d.model_param_count > 0;
    }
};

// Per run: the error of the last parameter access.
int last_access_error = 0;

int sens_set_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<SensJob*>(job_header);
    switch (id) {
    case sens_outpos:
        job->out_pos = value->node;
        // A new positive node drops the negative one, so outneg has to be set after outpos.
        job->out_neg = nullptr;
        job->out_is_voltage = 1;
        // Choosing an output resets the job to DC, here and for outsrc. A sweep keyword must
        // therefore be set after the output, or it is lost.
        job->step_type = sens_dc;
        return err_none;
    case sens_outneg:
        job->out_neg = value->node;
        return err_none;
    case sens_outsrc:
        job->out_src = value->string;
        job->out_is_voltage = 0;
        job->step_type = sens_dc;
        return err_none;
    case sens_outname:
        job->out_name = value->string ? value->string : "";
        return err_none;
    case sens_start:
        job->start = value->real;
        return err_none;
    case sens_stop:
        job->stop = value->real;
        return err_none;
    case sens_steps:
        job->num_steps = value->integer;
        return err_none;
    case sens_dec:
    case sens_oct:
    case sens_lin:
    case sens_dc:
        job->step_type = id;
        return err_none;
    default:
        return err_bad_param;
    }
}

int sens_ask_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<SensJob*>(job_header);
    switch (id) {
    case sens_start:
        value->real = job->start;
        return err_none;
    case sens_stop:
        value->real = job->stop;
        return err_none;
    case sens_steps:
        value->integer = job->num_steps;
        return err_none;
    case sens_dec:
    case sens_oct:
    case sens_lin:
    case sens_dc:
        // The keywords answer as flags: 1 for the one in force and 0 for the others.
        value->integer = job->step_type == id ? 1 : 0;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Returns the number of points and stores what takes one frequency to the next: a factor for
// decades and octaves, an addend for a linear sweep.
int sens_count_steps(int type, double start, double stop, int steps, double* step) {
    if (steps < 1) steps = 1;
    int count = 1;
    switch (type) {
    case sens_dec:
    case sens_oct: {
        const double base = type == sens_dec ? 10.0 : 2.0;
        if (start <= 0.0) start = 0.001;
        // An empty or reversed range becomes one whole decade or octave; at 10 steps per decade
        // that is 11 points.
        if (stop <= start) stop = base * start;
        // From 1 to 1000 at 10 per decade this is 30 + 1.01, cut to 31 points with both ends
        // included. The extra 0.01 keeps a logarithm that rounds low from losing the last point.
        count = static_cast<int>(steps * std::log(stop / start) / std::log(base) + 1.01);
        *step = std::pow(base, 1.0 / steps);
        break;
    }
    case sens_lin:
        count = steps;
        *step = (stop - start) / steps;
        break;
    // DC, or no sweep keyword at all, is a single point.
    default:
        *step = 0.0;
        break;
    }
    return count < 1 ? 1 : count;
}

// An instance must be current, since its name is read without a check. entry_advance stops at an
// entry only while one is.
void access_error_print(const char* action, const SensIterator& it) {
    const ParamEntry& entry = it.entry();
    std::printf("%s ERROR: %s:%s:%s -> %s %s (%d)\n", action, it.device().name,
                it.model->name ? it.model->name : "", it.instance->name ? it.instance->name : "",
                it.instance_table ? "param" : "mparam", entry.keyword, entry.id);
}

// Reads the current entry through the device's model or instance function, whichever table is
// being walked. A success leaves last_access_error as it was; a failure stores its code there.
int sens_get_param(CircuitRecord* circuit, SensIterator& it, double* out) {
    DeviceTable& device = it.device();
    ParamValue value{};
    // Stays in place when the device has no function to ask with, so such an entry is refused, and
    // without a printed message.
    int code = err_internal;
    if (it.instance_table) {
        if (device.ask_instance)
            code = device.ask_instance(circuit, it.instance, it.entry().id, &value, nullptr);
    } else if (device.ask_model) {
        code = device.ask_model(circuit, it.model, it.entry().id, &value);
    }
    if (code == err_none) {
        *out = value.real;
    } else {
        if ((it.instance_table && device.ask_instance) || (!it.instance_table && device.ask_model))
            access_error_print("GET", it);
        last_access_error = code;
    }
    return code;
}

int sens_set_param_value(double number, SensIterator& it) {
    DeviceTable& device = it.device();
    ParamValue value{};
    value.type = param_real;
    value.real = number;
    // A device without a set function counts as a success, unlike in sens_get_param.
    int code = err_none;
    if (it.instance_table) {
        if (device.set_instance_param)
            code = device.set_instance_param(it.entry().id, &value, it.instance, nullptr);
    } else if (device.set_model_param) {
        code = device.set_model_param(it.entry().id, &value, it.model);
    }
    // Written on success too, so after each call it holds the outcome of this one alone;
    // derivative relies on that.
    last_access_error = code;
    if (code) access_error_print("SET", it);
    return code;
}

// Has side effects besides its answer: it switches enable and counts principal parameters. It must
// see each entry once and in table order, or dependent entries and the names from param_name come
// out differently. The tests on the type come first, so entries they refuse are never read.
int sens_param_eligible(SensIterator& it) {
    const ParamEntry& entry = it.entry();
    if (!entry.keyword || (entry.type & sens_kind_mask) != sens_wanted) return 0;
    if (it.dc && (entry.type & (param_small_signal | param_ac_phase))) return 0;
    if ((entry.type & param_dependent) && !it.enable) return 0;
    double value = 0.0;
    if (sens_get_param(it.circuit, it, &value) != err_none) return 0;
    // A parameter that is practically zero is skipped unless it is principal. If it is a switch,
    // it also turns off the dependent entries after it.
    if (std::fabs(value) < 1e-30) {
        if (entry.type & param_switch) it.enable = false;
        if (!(entry.type & param_principal)) return 0;
    } else if (entry.type & (param_switch | param_switch_on)) {
        it.enable = true;
    }
    if (entry.type & param_principal) it.principal_count++;
    it.value = value;
    return 1;
}

// Relinks the instance to its successor but leaves the model's list head alone: the next
// instance_enter overwrites it, or model_leave restores it.
void instance_leave(SensIterator& it) {
    it.instance->next = it.instance_next;
    it.model->instance_list_changes++;
    // The offset saved on entry goes back, whatever the setup calls in between have left there.
    it.instance->state = it.saved_state;
    it.principal_count = 0;
    it.instance = nullptr;
}

// Cuts the instance out as a list of one, so a device function given this model finds only this
// instance. The successor must be saved before the link is cleared.
void instance_enter(SensIterator& it, InstanceHeader* instance) {
    it.instance = instance;
    it.instance_next = instance->next;
    it.saved_state = instance->state;
    instance->next = nullptr;
    it.model->instances = instance;
    // The count goes up with each edit of the list head, here, in instance_leave and in
    // model_leave; a new edit needs the same.
    it.model->instance_list_changes++;
    // The model's table comes first for every instance, not once per model: with 3 model entries,
    // 5 instance entries and 2 instances the walk passes 16 entries. Without a model table it
    // starts at the instance's own.
    it.instance_table = !it.has_model_table();
    it.index = -1;
}

// The instance must have been left before, so that its own link is whole when the full list
// returns.
void model_leave(SensIterator& it) {
    it.model->instances = it.saved_instances;
    it.model->instance_list_changes++;
    it.model->next = it.model_next;
    it.model = nullptr;
}

// Narrows the type's list to this one model. The type's original head is kept in saved_models,
// since this call overwrites it for each model in turn.
void model_enter(SensIterator& it, ModelHeader* model) {
    it.model = model;
    it.model_next = model->next;
    it.saved_instances = model->instances;
    model->next = nullptr;
    it.circuit->models[it.type] = model;
}

// Moves to the next entry of any table, entering and leaving instances, models and types;
// false after the last one, with every list restored.
bool entry_advance(SensIterator& it) {
    for (;;) {
        if (it.instance) {
            // The index starts at -1 on each table, so the increment reaches entry 0 first and an
            // empty table ends at once.
            if (++it.index < it.table_length()) return true;
            if (!it.instance_table) {
                it.instance_table = true;
                it.index = -1;
                continue;
            }
            InstanceHeader* next = it.instance_next;
            instance_leave(it);
            // With no further instance, control falls through to the model step below.
            if (next) {
                instance_enter(it, next);
                continue;
            }
        }
        if (it.model) {
            ModelHeader* next = it.model_next;
            model_leave(it);
            if (next) {
                model_enter(it, next);
                // A model without instances leaves the instance null, and the next round moves
                // straight on to the following model.
                if (it.model->instances) instance_enter(it, it.model->instances);
                continue;
            }
            // The list head returns only after the type's last model. A walk dropped halfway would
            // leave the circuit with one model and one instance, so each walk has to run to its
            // end.
            it.circuit->models[it.type] = it.saved_models;
        }
        // The next type that has models.
        do {
            // At the end the type is one past the table, so device() and entry() must not be used
            // after false is returned.
            if (++it.type >= device_type_count) return false;
        } while (!device_array[it.type] || !it.circuit->models[it.type]);
        it.saved_models = it.circuit->models[it.type];
        model_enter(it, it.saved_models);
        if (it.model->instances) instance_enter(it, it.model->instances);
    }
}

// A null pointer marks the end of the walk; it must not be passed in again.
void sens_iter_next(std::unique_ptr<SensIterator>& it) {
    while (entry_advance(*it))
        if (sens_param_eligible(*it)) return;
    it.reset();
}

std::unique_ptr<SensIterator> sens_iter_first(CircuitRecord* circuit, bool dc) {
    auto it = std::make_unique<SensIterator>();
    it->circuit = circuit;
    it->dc = dc;
    // The new iterator has type -1 and no model, so the ordinary step finds the first eligible
    // entry.
    sens_iter_next(it);
    return it;
}

// The vector name of the parameter under the iterator.
std::string param_name(const SensIterator& it) {
    // For an instance r1 and a keyword w the name is "r1:w" from the model table and "r1_w" from
    // the instance table, or plain "r1" for a principal entry.
    const std::string instance = it.instance->name ? it.instance->name : "";
    if (!it.instance_table) return instance + ":" + it.entry().keyword;
    // sens_param_eligible has already counted this entry, so 1 means it is the first principal
    // one; a second gets the longer name and the two stay distinct.
    if ((it.entry().type & param_principal) && it.principal_count == 1) return instance;
    return instance + "_" + it.entry().keyword;
}

// The circuit's own solution vectors and matrix, kept aside while the perturbation loop puts
// its own in their place.
struct CircuitVectors {
    std::vector<double> rhs, rhs_old, irhs, irhs_old;
    SparseMatrix* matrix = nullptr;
};

struct SensRun {
    SensRun(CircuitRecord* c, SensJob* j, bool at_dc)
        : circuit(c), job(j), dc(at_dc), size(sparse_size(c->matrix) + 1) {}
    SensRun(const SensRun&) = delete;
    SensRun& operator=(const SensRun&) = delete;

    CircuitRecord* circuit;
    SensJob* job;
    bool dc;
    // The extra row is row 0, the ground, so node and branch numbers index the vectors directly.
    int size; // matrix size + 1
    SparseMatrix* perturbation = nullptr;
    std::vector<double> base_real, base_imag;         // stamps at v
    std::vector<double> product_real, product_imag;   // the matrix times the solution
    std::vector<double> solution_real, solution_imag; // the solution perturbed about
    CircuitVectors own;

    // Only the perturbation matrix belongs to the run; own.matrix is the circuit's and is left
    // alone.
    ~SensRun() {
        if (perturbation) sparse_destroy(perturbation);
    }

    // Clears the perturbation matrix and vectors, loads the one instance and leaves its
    // right-hand side minus the matrix times the solution in `real`/`imag`; 7 when it cannot load.
    int stamp(SensIterator& it, std::vector<double>& real, std::vector<double>& imag) {
        DeviceTable& device = it.device();
        sparse_clear(perturbation);
        std::fill(circuit->rhs.begin(), circuit->rhs.end(), 0.0);
        std::fill(circuit->irhs.begin(), circuit->irhs.end(), 0.0);
        // Runs before the load so that quantities derived from the parameter follow its perturbed
        // value.
        if (device.update_temperature)
            if (int error = device.update_temperature(it.model, circuit)) return error;
        auto load = dc ? device.load : device.ac_load;
        // derivative takes this code to mean that the device has no sensitivity here, not as a
        // failure of the run.
        if (!load) return err_bad_param;
        if (int error = load(it.model, circuit)) return error;
        // Both stampings of a parameter are multiplied by the same solution, so their difference
        // holds nothing but the change of the stamps.
        sparse_multiply(perturbation, product_real.data(), product_imag.data(),
                        solution_real.data(), solution_imag.data());
        for (int i = 0; i < size; i++) {
            real[i] = circuit->rhs[i] - product_real[i];
            imag[i] = dc ? 0.0 : circuit->irhs[i] - product_imag[i];
        }
        return err_none;
    }

    // The derivative of the output with respect to the parameter under the iterator; `given`
    // is false when its device cannot load.
    int derivative(SensIterator& it, int branch, ComplexValue* value, bool* given) {
        DeviceTable& device = it.device();
        *given = false;
        // Setup gets this counter by address; starting it at the instance's own offset makes the
        // numbering begin where this instance's states began.
        circuit->num_states = it.instance->state;
        if (device.setup)
            if (int error = device.setup(perturbation, it.model, circuit, &circuit->num_states))
                return error;
        circuit->iteration_state = state_reorder | state_reorder_complex;
        int error = stamp(it, base_real, base_imag);
        // The parameter is left out with `given` false, but setup has already pointed the instance
        // at the perturbation matrix, so its elements are still restored.
        if (error == err_bad_param) return restore_elements(it);
        if (error) return error;

        const double v = it.value;
        // The step is relative, 0.001 for a value of 1000, and absolute only at exactly zero. A
        // negative value gives a negative delta, and the division below keeps the sign right.
        const double delta = v == 0.0 ? 1e-6 : 1e-6 * v;
        sens_set_param_value(v + delta, it);
        if (last_access_error != err_none && last_access_error != err_bad_param)
            return last_access_error;
        std::vector<double> real(static_cast<size_t>(size)), imag(static_cast<size_t>(size));
        stamp(it, real, imag);
        // The old value and the quantities derived from it go back before the next parameter,
        // which would otherwise be measured on an altered device.
        sens_set_param_value(v, it);
        if (device.update_temperature) device.update_temperature(it.model, circuit);

        // The change of the solution: the factored matrix solved for the change of the stamps.
        for (int i = 0; i < size; i++) {
            // With matrix M and solution x, the change dx solves M dx = d(rhs) - dM x to first
            // order. For 1 A into a conductance of 2, x is 0.5; raising the conductance by delta
            // changes the residual by -0.5 delta, the solve gives -0.25 delta, and the derivative
            // is -0.25, equal to -I/G^2.
            real[i] -= base_real[i];
            imag[i] -= base_imag[i];
        }
        // Stamps in the ground row are no equation of the circuit, so they are cleared before the
        // solve.
        real[0] = imag[0] = 0.0;
        // This uses the factors left by the operating point or by ac_solve at this frequency, so
        // one of them must have run first.
        sparse_solve(own.matrix, real.data(), real.data(), imag.data(), imag.data());
        if (job->out_is_voltage) {
            // A node that is not set reads entry 0, which makes the output a voltage to ground.
            const int p = job->out_pos ? job->out_pos->number : 0;
            const int n = job->out_neg ? job->out_neg->number : 0;
            *value = {(real[p] - real[n]) / delta, dc ? 0.0 : (imag[p] - imag[n]) / delta};
        } else {
            *value = {real[branch] / delta, dc ? 0.0 : imag[branch] / delta};
        }
        *given = true;
        return restore_elements(it);
    }

    // Gives the instance its element addresses in the circuit's own matrix again.
    int restore_elements(SensIterator& it) {
        // Setup runs again with the circuit's matrix and the same state offset, undoing the setup
        // on the perturbation matrix.
        DeviceTable& device = it.device();
        circuit->num_states = it.instance->state;
        if (!device.setup) return err_none;
        return device.setup(own.matrix, it.model, circuit, &circuit->num_states);
    }

    // The vectors are moved, not copied, so each take_own is matched by one call of this.
    void install_own() {
        circuit->rhs = std::move(own.rhs);
        circuit->rhs_old = std::move(own.rhs_old);
        circuit->irhs = std::move(own.irhs);
        circuit->irhs_old = std::move(own.irhs_old);
        circuit->matrix = own.matrix;
    }
    // Leaves the circuit's vectors moved from; install_perturbation fills all four again straight
    // after.
    void take_own() {
        own.rhs = std::move(circuit->rhs);
        own.rhs_old = std::move(circuit->rhs_old);
        own.irhs = std::move(circuit->irhs);
        own.irhs_old = std::move(circuit->irhs_old);
        own.matrix = circuit->matrix;
    }
    // The perturbation matrix and vectors become the circuit's; the loads read the solution
    // from rhs_old and irhs_old.
    void install_perturbation() {
        take_own();
        circuit->matrix = perturbation;
        circuit->rhs.assign(static_cast<size_t>(size), 0.0);
        circuit->irhs.assign(static_cast<size_t>(size), 0.0);
        // These are copies, because stamp still needs the solution vectors for its product.
        circuit->rhs_old = solution_real;
        circuit->irhs_old = solution_imag;
    }
};

int output_branch(CircuitRecord* circuit, SensJob* job, int* branch) {
    *branch = 0;
    // A voltage output is read from its nodes, and the branch stays 0 without being used.
    if (job->out_is_voltage) return err_none;
    *branch = job->out_src ? circuit_find_branch(circuit, job->out_src) : 0;
    if (*branch != 0) return err_none;
    // Without the branch the derivative would read the ground row and look like a result.
    const std::string message = std::string("Sensitivity output source ") +
                                (job->out_src ? job->out_src : "") + " not in circuit";
    sim_front_end->error_report(severity_warning, message.c_str(), nullptr);
    return err_not_found;
}

// One point: the derivative for every walked parameter at the present solution.
int sens_point(SensRun& run, int branch, int count, std::vector<ComplexValue>& values) {
    CircuitRecord* circuit = run.circuit;
    // From here to install_own the circuit holds the perturbation matrix and vectors, so a return
    // in between would leave them in place.
    run.install_perturbation();
    int place = 0;
    int error = err_none;
    for (auto it = sens_iter_first(circuit, run.dc); it && !error; sens_iter_next(it)) {
        bool given = false;
        ComplexValue value{};
        error = run.derivative(*it, branch, &value, &given);
        // The place in the walk is the only link between a value and its name, so this walk must
        // accept the same entries in the same order as the naming walk in sens_analysis. A
        // parameter whose device cannot load keeps its column, with the value 0.
        if (place < count) values[static_cast<size_t>(place)] = given ? value : ComplexValue{};
        place++;
        if (error)
            while (it)
                sens_iter_next(it); // restores the lists the walk narrowed
    }
    run.install_own();
    return error;
}

int append_point(SensRun& run, void* plot, double frequency, std::vector<ComplexValue>& values) {
    ParamValue data{};
    // Declared outside the branch because the data record points into it until append_data has
    // returned.
    std::vector<double> reals;
    if (run.dc) {
        for (const ComplexValue& v : values)
            reals.push_back(v.real);
        data.type = param_real | param_vector;
        data.vector.count = static_cast<int>(reals.size());
        data.vector.reals = reals.data();
    } else {
        data.type = param_complex | param_vector;
        data.vector.count = static_cast<int>(values.size());
        data.vector.complexes = values.data();
    }
    return sim_front_end->append_data(plot, frequency, &data);
}

int sens_analysis(CircuitRecord* circuit, int) {
    auto* job = static_cast<SensJob*>(circuit->cur_job);
    if (!job || !sim_front_end) return err_internal;
    double frequency = 0.0;
    const bool dc = job->step_type == sens_dc;
    double step = 0.0;
    const int points =
        sens_count_steps(job->step_type, job->start, job->stop, job->num_steps, &step);
    // A DC run keeps frequency 0 throughout, and that is what append_point passes on.
    if (!dc) frequency = job->start;

    const int uic = circuit->mode & mode_uic;
    // Both kinds of run start here: DC takes its solution and factors from this point, and a sweep
    // linearises the devices about it.
    if (int error = dc_operating_point(circuit, mode_dcop | init_junction | uic,
                                       mode_dcop | init_float | uic, circuit->dc_max_iter))
        return error;

    // Created after the operating point, as the constructor takes its size from the matrix.
    SensRun run(circuit, job, dc);
    int error = err_none;
    run.perturbation = sparse_create(run.size - 1, dc ? 0 : 1, &error);
    if (error) return error;
    for (auto* vector : {&run.base_real, &run.base_imag, &run.product_real, &run.product_imag})
        vector->assign(static_cast<size_t>(run.size), 0.0);

    int count = 0;
    std::vector<Uid> names;
    // The first walk only names and counts the parameters; count then fixes the number of columns
    // and the size of the value vector.
    for (auto it = sens_iter_first(circuit, dc); it; sens_iter_next(it)) {
        Uid name = nullptr;
        // After a failure no more names are made, but the walk goes on to its end, since only that
        // restores the narrowed lists.
        if (!error)
            error = sim_front_end->new_uid(circuit, &name, nullptr, param_name(*it).c_str(),
                                           uid_other, nullptr);
        names.push_back(name);
        count++;
    }
    if (error) return error;
    // With nothing to vary the analysis succeeds without opening a plot.
    if (count == 0) return err_none;
    int branch = 0;
    // Checked before begin_plot, so a missing output source leaves no empty plot behind.
    if (int branch_error = output_branch(circuit, job, &branch)) return branch_error;

    Uid frequency_name = nullptr;
    if (!dc)
        if (int uid_error = sim_front_end->new_uid(circuit, &frequency_name, nullptr, "frequency",
                                                   uid_other, nullptr))
            return uid_error;
    void* plot = nullptr;
    if (int plot_error = sim_front_end->begin_plot(circuit, job, job->name, frequency_name,
                                                   param_real, 2, count, names.data(),
                                                   dc ? param_real : param_complex, nullptr, &plot))
        return plot_error;
    if (job->step_type == sens_dec || job->step_type == sens_oct)
        sim_front_end->set_attributes(plot, nullptr, attribute_logarithmic, nullptr);

    if (!dc) {
        // The sweep linearises the devices at the operating point.
        circuit->mode = mode_dcop | init_small_signal | uic;
        // A failure here is not returned at once: the loop does not start, and the plot is still
        // closed below.
        error = circuit_load(circuit);
    } else {
        // Copied now because sens_point moves the circuit's vectors away.
        run.solution_real = circuit->rhs;
        run.solution_imag.assign(static_cast<size_t>(run.size), 0.0);
    }
    const int saved_bypass = circuit->bypass;
    // With bypass on, a device whose voltages have not moved may reuse its earlier evaluation, and
    // a changed parameter would not show in the stamps.
    circuit->bypass = 0;
    std::vector<ComplexValue> values(static_cast<size_t>(count));
    // From here errors and a pause leave through the loop's end rather than by a return, so that
    // the plot is ended and bypass restored.
    for (int i = 0; i < points && !error; i++) {
        if (sim_front_end->pause_test && sim_front_end->pause_test()) {
            error = err_pause;
            break;
        }
        if (!dc) {
            circuit->omega = two_pi * frequency;
            circuit->mode = mode_ac | uic;
            // Solves the circuit anew at each frequency; both the solution copied below and the
            // factors used by derivative belong to this omega.
            error = ac_solve(circuit);
            if (error) break;
            run.solution_real = circuit->rhs_old;
            run.solution_imag = circuit->irhs_old;
        }
        std::fill(values.begin(), values.end(), ComplexValue{});
        error = sens_point(run, branch, count, values);
        // A point that failed is not added to the plot.
        if (!error) error = append_point(run, plot, frequency, values);
        // A linear sweep adds the step; the others multiply, so at 10 per decade ten factors of
        // about 1.2589 make one decade.
        if (job->step_type == sens_lin)
            frequency += step;
        else if (!dc)
            frequency *= step;
    }
    sim_front_end->end_plot(plot);
    circuit->bypass = saved_bypass;
    return error;
}

} // namespace

// The parameter count is taken from the table, so a new row needs only its case in the set and ask
// functions. Jobs are created as SensJob through the last entry, which the casts in those
// functions depend on.
AnalysisRecord sens_analysis_record = {
    "SENS",
    "Sensitivity analysis",
    static_cast<int>(std::size(sens_params)),
    sens_params,
    88,
    domain_frequency,
    1,
    sens_set_param,
    sens_ask_param,
    nullptr,
    sens_analysis,
    record_new<SensJob, JobHeader>,
};
