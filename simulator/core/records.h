// The records of the simulator core: circuits, nodes, models, instances, tasks and jobs, the
// parameter descriptions and values, and the device and analysis tables the core walks.
//
// Device and job records are C++ classes derived from the headers below; the tables create them
// through their factory slots (value-initialised, so every field starts zero) and the core frees
// them through the virtual destructors.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "simulator/util/record_pool.h"

struct SparseMatrix;
struct NodeRecord;
struct ModelHeader;
struct InstanceHeader;
struct JobHeader;
struct TaskRecord;
struct CircuitRecord;
struct ExprTree;

// Names are interned by the front end; the core compares them by pointer and never frees them.
using Uid = const char*;

// The number of device kinds: the length of device_array (devices/device_array.cpp).
extern const int device_type_count;
constexpr int analysis_type_count = 10;
// Terminal slots of every instance: as many as the device with the most terminals has (the
// anchor's six); a large circuit pays each slot once per instance.
constexpr int terminal_slots = 6;

// Value kinds and flags of ParamEntry::type and ParamValue::type. The low byte is the value kind;
// the rest say what a parameter row allows and how the bridge, the listings and the sensitivity
// analysis treat it.
enum ParamTypeBits : int {
    param_flag = 0x1,
    param_integer = 0x2,
    param_real = 0x4,
    param_complex = 0x8,
    param_node = 0x10,
    param_string = 0x20,
    param_instance = 0x40,
    param_tree = 0x80,
    param_kind_mask = 0xff,
    param_vector = 0x8000, // a vector of the kind
    param_ask = 0x1000,    // can be asked
    param_set = 0x2000,    // can be set
    param_io = param_ask | param_set,
    param_alias = 0x10000,     // another keyword of the row before it
    param_principal = 0x20000, // the value a device reference without a parameter name reads
    // Small-signal quantities (capacitances, transit times, AC values, initial conditions) and AC
    // phases; the sensitivity analysis leaves both out at DC.
    param_small_signal = 0x40000,
    param_ac_phase = 0x80000,
    param_not_sensitive = 0x200000, // never a sensitivity parameter
    // In the sensitivity walk a row of `param_switch` turns the rows of `param_dependent` after
    // it on (a value of 1e-30 or more) or off (a smaller one); `param_switch_on` only turns
    // them on.
    param_switch = 0x400000,
    param_switch_on = 0x800000,
    param_dependent = 0x1000000,
    param_redundant = 0x2000000, // a secondary or derived value, skipped by the listings
    // On a numeric vector handed to a set operation: its NaN elements stand for the formulas
    // that the string vector set right after it carries (the deck reader's mixed vectors).
    param_formula_places = 0x4000000,
};

// The numbers one element of a parameter may take: finite, within the bounds (an infinite bound
// bounds nothing), and either 0 or at least `least` in magnitude.
struct ParamRange {
    double lower = -std::numeric_limits<double>::infinity();
    double upper = std::numeric_limits<double>::infinity();
    bool lower_open = false; // the bound itself is outside
    bool upper_open = false;
    double least = 0.0;
};

// The values a numeric parameter takes, checked wherever a value arrives (core/param_domain.h
// names the usual ones). A row that states none fails the test that walks every table.
struct ParamDomain {
    bool stated = false;
    ParamRange range{};                         // of every element, unless per element below
    const ParamRange* element_ranges = nullptr; // one per element, the last for all past it
    int element_range_count = 0;
    int min_count = 0; // a vector's number of elements, a maximum of 0 bounding nothing
    int max_count = 0;
    bool formula = false; // a formula text is taken, to be evaluated in the temperature pass
    bool deck = true;     // false: filled by the deck reader itself (terminal unknowns)

    constexpr ParamDomain formulas() const {
        ParamDomain domain = *this;
        domain.formula = true;
        return domain;
    }
    constexpr ParamDomain elements(int min, int max) const {
        ParamDomain domain = *this;
        domain.min_count = min;
        domain.max_count = max;
        return domain;
    }
    constexpr ParamDomain each(const ParamRange* ranges, int count) const {
        ParamDomain domain = *this;
        domain.element_ranges = ranges;
        domain.element_range_count = count;
        return domain;
    }
};

struct ParamEntry {
    const char* keyword;
    int id;
    int type;
    const char* description;
    ParamDomain domain{}; // numeric rows only
};

struct ComplexValue {
    double real;
    double imag;
};

// The elements of a vector value; the kind bits of the owning ParamValue say which member is live.
// The value never owns what it points to.
struct ParamVector {
    int count;
    union {
        int* integers;
        double* reals;
        ComplexValue* complexes;
        char** strings;
        NodeRecord** nodes;
    };
};

struct ParamValue {
    int type;  // value kind bits (ParamTypeBits)
    union {
        int integer;
        double real;
        ComplexValue complex;
        char* string;
        NodeRecord* node;
        InstanceHeader* instance;
        ExprTree* tree;
        ParamVector vector;
    };
};

// Severity bits of SimFrontEnd::error_report.
enum ErrorSeverity : int {
    severity_warning = 1,
    severity_fatal = 2,
    severity_panic = 4,
    severity_note = 8,
    severity_error = 16,
};

// uid kinds of SimFrontEnd::new_uid and delete_uid.
enum UidKind : int {
    uid_instance = 4,
    uid_model = 8,
    uid_node = 16,
    uid_other = 32,
};

// Node types: 3 voltage, 4 branch current, 5-8 the mechanical unknowns named by suffix.
enum NodeType : int {
    node_voltage = 3,
    node_current = 4,
    node_translation = 5,
    node_rotation = 6,
    node_translational_velocity = 7,
    node_angular_velocity = 8,
};

// Nodes come from their pool: a large circuit has hundreds of thousands of them, each of which
// the heap would give a header of its own.
struct NodeRecord : PooledRecord<NodeRecord> {
    Uid name = nullptr;
    int type = node_voltage;
    int number = 0;
    double ic = 0.0;
    double nodeset = 0.0;
    double* diagonal = nullptr;  // matrix element of the node's diagonal
    NodeRecord* next = nullptr;
    int flags = 0;  // node_ic_given, node_nodeset_given
};

enum NodeFlags : int {
    node_ic_given = 0x1,
    node_nodeset_given = 0x2,
};

// The instances of one model by name. Names are interned, so the pointer is the key. One flat
// array probed in place: a model of a few hundred thousand instances then costs a lookup one or
// two neighbouring slots, where a table of linked nodes costs a cache miss per node, an
// allocation per instance and a free per instance when the model goes. A slot is the instance
// alone (its own name is the key) with three bits of the name's hash in the pointer's alignment
// bits, so a probe reads another instance only when those bits agree.
class InstanceIndex {
public:
    // The instance stored under `name`, or null.
    InstanceHeader* find(Uid name) const;
    // Stores `instance` (not null, named `name`) under `name`, which is not stored yet.
    void insert(Uid name, InstanceHeader* instance);
    void clear();

private:
    std::vector<std::uintptr_t> slots_; // empty, or a power of two at most seven eighths full;
                                        // 0: the slot is free
    std::size_t count_ = 0;
};

struct ModelHeader {
    virtual ~ModelHeader() = default;
    int type = 0;
    ModelHeader* next = nullptr;
    InstanceHeader* instances = nullptr;
    Uid name = nullptr;
    // The instances of the list above by name; instance_create keeps it, so that building a
    // large circuit does not search the list once per new instance.
    InstanceIndex instance_index;
    // Counts the changes of the list of instances. Whatever links instances in or out (a new
    // instance, an analysis that takes them one at a time) counts one up, so that a kind that
    // keeps its own copy of what its load reads knows that the copy must be made again.
    unsigned instance_list_changes = 0;
};

struct InstanceHeader {
    virtual ~InstanceHeader() = default;
    ModelHeader* model = nullptr;
    InstanceHeader* next = nullptr;
    Uid name = nullptr;
    int state = 0;                               // first index of its entries in the state vectors
    std::array<int, terminal_slots> terminal{};  // node number bound to terminal 1, 2, ...
};

struct JobHeader {
    virtual ~JobHeader() = default;
    int type = 0;
    JobHeader* next = nullptr;
    Uid name = nullptr;
};

// Bits of TaskRecord::option_flags.
enum TaskOptionFlags : int {
    option_oldlimit = 0x1,
    option_noopiter = 0x2,
    option_trytocompact = 0x4,
    option_badmos3 = 0x8,
    option_keepopinfo = 0x10,
};

// The task is also its own options job (type 0).
struct TaskRecord : JobHeader {
    ~TaskRecord() override;
    JobHeader* jobs = nullptr;  // newest first; owned
    Uid task_name = nullptr;
    double temp = 300.15;          // kelvin
    double nominal_temp = 300.15;  // kelvin
    int max_order = 2;
    int method = 2;
    int current_analysis = 0;
    int bypass = 1;
    int dc_max_iter = 1000;
    int dc_trcv_max_iter = 50;
    int tran_max_iter = 100;
    int num_src_steps = 10;
    int num_gmin_steps = 10;
    double min_break = 0.0;
    double abstol = 1e-12;
    double pivot_abs_tol = 1e-13;
    double pivot_rel_tol = 1e-3;
    double reltol = 1e-3;
    double chgtol = 1e-14;
    double volt_tol = 1e-6;
    double tdtol = 1e-12;
    double adtol = 1e-6;
    double tvtol = 1e-12;
    double avtol = 1e-6;
    double gmin = 1e-12;
    double delmin = 0.0;
    double trtol = 7.0;
    double default_mos_l = 1e-4;
    double default_mos_w = 1e-4;
    double default_mos_ad = 0.0;
    double default_mos_as = 0.0;
    int option_flags = 0;
};

struct StatsRecord {
    int total_iterations = 0;
    int tran_iterations = 0;
    int old_iterations = 0;
    int tran_points = 0;
    int accepted = 0;
    int rejected = 0;
    double total_time = 0.0;
    double tran_time = 0.0;
    double load_time = 0.0;
    double decomp_time = 0.0;
    double solve_time = 0.0;
    double reorder_time = 0.0;
    double tran_decomp_time = 0.0;
    double tran_solve_time = 0.0;
};

// Bits of CircuitRecord::mode.
enum ModeBits : int {
    mode_tran = 0x1,
    mode_ac = 0x2,
    mode_dcop = 0x10,
    mode_tranop = 0x20,
    mode_dc_sweep = 0x40,
    mode_dc = 0x70,
    init_float = 0x100,
    init_junction = 0x200,
    init_fix = 0x400,
    init_small_signal = 0x800,
    init_tran = 0x1000,
    init_predict = 0x2000,
    init_mask = 0x3f00,
    mode_uic = 0x10000,
};

// Bits of CircuitRecord::iteration_state.
enum IterationState : int {
    state_reorder = 0x1,
    state_vectors_missing = 0x4,
    state_reorder_complex = 0x10,
    state_preordered = 0x100,
    state_reorder_pz = 0x200,
};

// Bits of CircuitRecord::flags and flags2.
enum CircuitFlags : int {
    circuit_had_nodeset = 0x1,
    circuit_fix_limit = 0x2,
    circuit_no_op_iter = 0x4,
    circuit_is_setup = 0x8,
};
enum CircuitFlags2 : int {
    circuit_try_to_compact = 0x1,
    circuit_bad_mos3 = 0x2,
    circuit_keep_op_info = 0x4,
};

// Deck-extension records; their bodies belong to the deck reader.
struct SweepEntry;
struct ModifRecord;
struct MeasureRecord;
struct LetRecord;
struct ProbeRecord;
struct NameTables;
struct NodeCapacitances;

// A value or a name of a ".param" entry.
struct ParamData {
    enum Kind : int { number_kind = 1, name_kind = 2, formula_kind = 4, function_kind = 8 };
    int kind = number_kind;
    double number = 0.0;             // number_kind
    std::string text;                // the name, the formula text, or the function's name
    std::vector<ParamData> args;     // function_kind: one per argument
    std::vector<double> arg_values;  // function_kind
};

// One assignment of a ".param" card; the circuit keeps them in card order.
struct ParamRecord {
    std::unique_ptr<ParamRecord> next;
    int busy = 0;  // set while its value is being evaluated (the cycle guard)
    ParamData name;
    ParamData value;
};

struct CircuitRecord {
    CircuitRecord();
    ~CircuitRecord();
    CircuitRecord(const CircuitRecord&) = delete;
    CircuitRecord& operator=(const CircuitRecord&) = delete;

    std::vector<ModelHeader*> models; // per device type, newest first; owned
    // The device types that have been given models (model_create), ascending: the passes walk
    // these alone, as a time point runs several passes. A type's list may since have emptied.
    std::vector<int> model_types;
    std::unique_ptr<StatsRecord> stats;
    std::array<std::vector<double>, 8> states;  // 0 current iteration, k the k-th point before
    double time = 0.0;
    double delta = 0.0;
    std::array<double, 7> delta_old{};
    double temp = 300.15;
    double nominal_temp = 300.15;
    double thermal_voltage = 0.0;
    std::array<double, 7> ag{};
    std::array<double, 7> agp{};
    // The Gear coefficients and the step history they were solved for (the order, the step,
    // then delta_old): a run at a constant step solves them once.
    struct GearHistory {
        int order = 0;
        std::array<double, 8> steps{};
        std::array<double, 7> ag{}, agp{};
    } gear_history;
    int order = 1;
    int max_order = 2;
    int method = 2;
    SparseMatrix* matrix = nullptr;  // owned
    int iteration_state = 0;
    std::vector<double> rhs, rhs_old, rhs_spare, irhs, irhs_old, irhs_spare;
    std::vector<double> pred;
    std::array<std::vector<double>, 8> sols;
    int max_eq_num = 1;
    int current_analysis = 0;
    NodeRecord* nodes = nullptr;  // ground first, in number order (records in node_store)
    NodeRecord* last_node = nullptr;
    int num_states = 0;
    // By device type: whether its setup took state slots (circuit_setup).
    std::vector<char> keeps_states;
    int mode = 0;
    int bypass = 1;
    int dc_max_iter = 1000;
    int dc_trcv_max_iter = 50;
    int tran_max_iter = 100;
    int break_size = 0;
    int break_flag = 0;
    double save_delta = 0.0;
    double min_break = 0.0;
    std::vector<double> breaks;
    double abstol = 1e-12;
    double pivot_abs_tol = 1e-13;
    double pivot_rel_tol = 1e-3;
    double reltol = 1e-3;
    double chgtol = 1e-14;
    double volt_tol = 1e-6;
    double tdtol = 1e-12;
    double adtol = 1e-6;
    double tvtol = 1e-12;
    double avtol = 1e-6;
    double gmin = 1e-12;
    double delmin = 0.0;
    double trtol = 7.0;
    double final_time = 0.0;
    double step = 0.0;
    double max_step = 0.0;
    double init_time = 0.0;
    double omega = 0.0;
    double src_fact = 1.0;
    double diag_gmin = 0.0;
    int num_src_steps = 0;
    int num_gmin_steps = 0;
    int noncon = 0;
    // The capacitances of every voltage node to ground that the load adds while the operating
    // point's pseudo-transient continuation steps; null otherwise.
    const NodeCapacitances* node_capacitances = nullptr;
    double default_mos_l = 1e-4;
    double default_mos_w = 1e-4;
    double default_mos_ad = 0.0;
    double default_mos_as = 0.0;
    int flags = 0;
    JobHeader* cur_job = nullptr;
    void* sens_info = nullptr;
    std::vector<double> time_points;
    int time_list_size = 0;
    int time_index = 0;
    int size_incr = 0;
    int flags2 = 0;
    int trouble_node = 0;
    InstanceHeader* trouble_instance = nullptr;
    SweepEntry* st_head = nullptr;
    SweepEntry* st_tail = nullptr;
    SweepEntry* st_current = nullptr;
    ModifRecord* modif = nullptr;
    std::unique_ptr<ParamRecord> param_head;
    ParamRecord* param_tail = nullptr;
    MeasureRecord* measure_head = nullptr;
    MeasureRecord* measure_tail = nullptr;
    MeasureRecord* measure_current = nullptr;
    LetRecord* let_head = nullptr;
    LetRecord* let_tail = nullptr;
    ProbeRecord* probe_head = nullptr;
    ProbeRecord* probe_tail = nullptr;
    // The name tables of the deck this circuit was built from (owned by its loaded circuit, not
    // by the record); the front end's new_uid and delete_uid intern this circuit's names there.
    NameTables* name_tables = nullptr;

    // Storage of the node records; the list above gives their order.
    std::vector<std::unique_ptr<NodeRecord>> node_store;
    // Owners of the deck-extension records the lists above point at (sweep entries, the
    // ".modif" record, parse trees); their bodies belong to the deck reader.
    std::vector<std::shared_ptr<void>> extension_records;
};

// How an element card reads its model token.
enum class CardModelToken : int {
    none,     // no model token: always the kind's default model
    always,   // always read and looked up, an empty one too
    optional, // read when given; an empty one takes the default model silently
};

// What a card's mechanical terminal ("nodeN") sets: "node" (and "node_v") with selector N.
enum class MechBinding : int {
    full,              // the six displacement and six velocity unknowns of the node
    displacement_only, // the six displacement unknowns only (the mechanical sources)
    // The translations x, y, z (displacement and velocity) along which the direction of the
    // card's "phi=" and "theta=" angles (degrees, default 0 and 90) has a component; the others
    // are 0. A card whose angles have no value is refused.
    axial,
};

// A device kind's element card.
struct DeviceCard {
    const char* letter = nullptr; // "R", or "_B" for a MEMS card; also its default model's name
    int nodes = 0;                // node tokens after the element name; -1: one per terminal name
    CardModelToken model = CardModelToken::none;
    const char* leading_param = nullptr;   // the parameter a bare leading value sets, or
    const char* leading_warning = nullptr; // the warning the card gets instead
    MechBinding binding = MechBinding::full;
};

// Bits of DeviceTable::flags beyond the listing's (1).
enum DeviceFlags : int {
    device_capital_keywords = 0x2, // its messages name parameters in capitals, as MEMS kinds do
};

// The device table: one per device kind. Any slot may be empty.
struct DeviceTable {
    const char* name = nullptr;
    const char* description = nullptr;
    // How decks name the kind, each empty where it has none: its element card, its ".model" type
    // words ("npn", "pnp"), the LEVEL that picks it among the kinds sharing those words (0: the
    // words alone pick it), and how the names of its elements begin ("_b"), for the lookups by
    // element name. The deck reader's card and model tables are made from these.
    DeviceCard card{};
    std::array<const char*, 2> model_words{};
    int model_level = 0;
    const char* element_prefix = nullptr;
    int* terminal_count = nullptr;
    int* name_count = nullptr;
    const char** terminal_names = nullptr;
    int* instance_param_count = nullptr;
    ParamEntry* instance_params = nullptr;
    int* model_param_count = nullptr;
    ParamEntry* model_params = nullptr;
    int flags = 0;
    // The kind's transient load stamps the same matrix and right-hand side at every iterate of a
    // time point, and its first iteration's as the later ones': a point of a circuit of such
    // kinds alone is solved by its first solve.
    bool linear = false;

    int (*set_instance_param)(int id, ParamValue* value, InstanceHeader* instance,
                              ParamValue* selector) = nullptr;
    int (*set_model_param)(int id, ParamValue* value, ModelHeader* model) = nullptr;
    int (*load)(ModelHeader* models, CircuitRecord* circuit) = nullptr;
    int (*setup)(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
                 int* state_count) = nullptr;
    int (*unsetup)(ModelHeader* models, CircuitRecord* circuit) = nullptr;
    int (*pz_setup)(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
                    int* state_count) = nullptr;
    int (*update_temperature)(ModelHeader* models, CircuitRecord* circuit) = nullptr;
    int (*truncation_step)(ModelHeader* models, CircuitRecord* circuit, double* step) = nullptr;
    int (*find_branch)(CircuitRecord* circuit, ModelHeader* models, Uid name) = nullptr;
    int (*ac_load)(ModelHeader* models, CircuitRecord* circuit) = nullptr;
    int (*accept_time_point)(CircuitRecord* circuit, ModelHeader* models) = nullptr;
    void (*destroy)(ModelHeader** models) = nullptr;
    int (*delete_model)(ModelHeader** models, Uid name, ModelHeader* model) = nullptr;
    int (*delete_instance)(ModelHeader* model, Uid name, InstanceHeader** instance) = nullptr;
    int (*set_initial_conditions)(ModelHeader* models, CircuitRecord* circuit) = nullptr;
    int (*ask_instance)(CircuitRecord* circuit, InstanceHeader* instance, int id,
                        ParamValue* value, ParamValue* selector) = nullptr;
    int (*ask_model)(CircuitRecord* circuit, ModelHeader* model, int id, ParamValue* value) = nullptr;
    int (*pz_load)(ModelHeader* models, CircuitRecord* circuit, ComplexValue* s) = nullptr;
    int (*convergence_test)(ModelHeader* models, CircuitRecord* circuit) = nullptr;
    int (*sens_setup)(void* sens_info, ModelHeader* models) = nullptr;
    int (*sens_load)(ModelHeader* models, CircuitRecord* circuit) = nullptr;
    int (*sens_update)(ModelHeader* models, CircuitRecord* circuit) = nullptr;
    int (*sens_ac_load)(ModelHeader* models, CircuitRecord* circuit) = nullptr;
    void (*sens_print)(ModelHeader* models, CircuitRecord* circuit) = nullptr;
    int (*sens_trunc)(ModelHeader* models, CircuitRecord* circuit, double* step) = nullptr;
    int (*distortion)(int mode, ModelHeader* models, CircuitRecord* circuit) = nullptr;
    int (*noise)(int mode, int operation, ModelHeader* models, CircuitRecord* circuit,
                 void* noise_data, double* summed_noise) = nullptr;

    int* instance_size = nullptr;
    int* model_size = nullptr;

    // Record factories: a value-initialised record of the device's own class.
    InstanceHeader* (*instance_new)() = nullptr;
    ModelHeader* (*model_new)() = nullptr;
};

struct AnalysisRecord {
    const char* name;
    const char* description;
    int param_count;
    ParamEntry* params;
    int job_size;
    int domain;  // 0 none, 1 time, 2 frequency, 3 sweep
    int init_conditions;
    int (*set_param)(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value);
    int (*ask_param)(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value);
    int (*init)(CircuitRecord* circuit, JobHeader* job);
    int (*run)(CircuitRecord* circuit, int reset);
    JobHeader* (*job_new)();
};

enum AnalysisDomain : int {
    domain_none = 0,
    domain_time = 1,
    domain_frequency = 2,
    domain_sweep = 3,
};

// Factories for the tables: `record_new<ResistorInstance, InstanceHeader>`.
template <class Record, class Header>
Header* record_new() {
    return new Record();
}

// The size slots of a table point at these.
template <class Record>
inline int record_size = static_cast<int>(sizeof(Record));

// Frees a model list with all its instances and clears the head.
void model_list_free(ModelHeader** models);
