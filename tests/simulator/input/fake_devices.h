// Recording device tables for the card tests: each stands in for one device kind at its index in
// device_array (same name, the terminals and parameters the card parsers use) and keeps every
// value set on its instances and models, so a test can read back what a card set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"

// One call to a parameter setter, flattened so that a test can compare it without the ParamValue.
// Which fields are filled follows from `kind`: a real 2.5 gives numbers {2.5} and no texts, a
// string gives one text, a node only the pointer. `pointer` is kept as an address to compare;
// nothing here follows or frees it.
struct RecordedSet {
    int kind = 0;                   // value kind bits
    int selector = -99;             // the selector's integer, -99 without one
    std::vector<double> numbers;    // real, integer and flag values, numeric vectors
    std::vector<std::string> texts; // strings, string vectors, instance names
    const void* pointer = nullptr;  // node or interned name
};

// The setter casts an InstanceHeader down to this type, so an instance must come from the table's
// instance_new. Each keyword keeps its records in call order; the order between different keywords
// is not kept.
struct FakeInstance : InstanceHeader {
    std::map<std::string, std::vector<RecordedSet>> sets;
    // The last value set for `keyword` (a default record when never set).
    RecordedSet last(const std::string& keyword) const {
        // Looks up with find because operator[] would add an empty entry and can't be used on a
        // const map. The empty check guards back(), which is undefined on an empty vector.
        auto found = sets.find(keyword);
        return found == sets.end() || found->second.empty() ? RecordedSet{} : found->second.back();
    }
};

// Tests read `sets` directly. Model parameters have no selector, so the records here keep selector
// -99.
struct FakeModel : ModelHeader {
    std::map<std::string, std::vector<RecordedSet>> sets;
};

// `type` holds the value kind alone; FakeDevice adds the set and ask bits. The keyword pointer is
// passed on uncopied, so it has to outlive the device, as a string literal does.
struct FakeParam {
    const char* keyword;
    int type;
};

// Owns the arrays and counts that its DeviceTable points to, so the table is usable only while
// this object lives. The callbacks are static and get no object; they find their parameter list
// again through device_array.
class FakeDevice {
public:
    // Numbers the parameters by position: instance ids start at 1, model ids at 101. For
    // "Resistor", resistance is 1 and w is 2, while r is 101 and rsh is 102. The two ranges stay
    // apart up to 100 instance parameters.
    FakeDevice(const char* name, std::vector<const char*> terminals,
               std::vector<FakeParam> instance_params, std::vector<FakeParam> model_params)
        : terminal_names_(std::move(terminals)) {
        terminal_count_ = static_cast<int>(terminal_names_.size());
        for (size_t i = 0; i < instance_params.size(); i++)
            instance_params_.push_back({instance_params[i].keyword, static_cast<int>(i) + 1,
                                        instance_params[i].type | param_set | param_ask, ""});
        for (size_t i = 0; i < model_params.size(); i++)
            model_params_.push_back({model_params[i].keyword, static_cast<int>(i) + 101,
                                     model_params[i].type | param_set | param_ask, ""});
        instance_count_ = static_cast<int>(instance_params_.size());
        model_count_ = static_cast<int>(model_params_.size());
        // The table is filled only after both parameter vectors are complete, since a later
        // push_back could move their storage and leave the data() pointers dangling. Table fields
        // not assigned below keep their default value.
        table_ = DeviceTable{};
        table_.name = name;
        table_.description = "";
        // The table holds pointers to its counts, so they must be members and not locals of the
        // constructor. Terminal count and name count share one integer because each terminal has a
        // name here.
        table_.terminal_count = &terminal_count_;
        table_.name_count = &terminal_count_;
        table_.terminal_names = terminal_names_.data();
        table_.instance_param_count = &instance_count_;
        table_.instance_params = instance_params_.data();
        table_.model_param_count = &model_count_;
        table_.model_params = model_params_.data();
        table_.set_instance_param = set_instance;
        table_.set_model_param = set_model;
        table_.ask_instance = ask_instance;
        // Sizes and makers must name the same types the setters cast to; with the plain headers
        // there would be no `sets` map behind the pointer.
        table_.instance_size = &record_size<FakeInstance>;
        table_.model_size = &record_size<FakeModel>;
        table_.instance_new = record_new<FakeInstance, InstanceHeader>;
        table_.model_new = record_new<FakeModel, ModelHeader>;
    }
    // A copied table_ would still point into the vectors and counts of the source object.
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    DeviceTable* table() { return &table_; }

private:
    // Ids are not indexes, as model ids start at 101, so the entries are searched. An unknown id
    // gives null, which the setters turn into err_bad_param.
    static const char* keyword_of(const ParamEntry* entries, int count, int id) {
        for (int i = 0; i < count; i++)
            if (entries[i].id == id) return entries[i].keyword;
        return nullptr;
    }

    // Copies numbers and texts out of the value, so the record stays readable after the caller's
    // buffers are gone.
    static RecordedSet record(const ParamValue* value, const ParamValue* selector) {
        RecordedSet set;
        // The switch compares for equality, so type bits outside the mask have to go first.
        set.kind = value->type & 0x80ff;
        if (selector) set.selector = selector->integer;
        switch (set.kind) {
        case param_flag:
        case param_integer:
            set.numbers.push_back(value->integer);
            break;
        case param_real:
            set.numbers.push_back(value->real);
            break;
        case param_string:
            // A null string is recorded as "", since building a std::string from null is
            // undefined. The record still has one text, which tells the call apart from no call.
            set.texts.push_back(value->string ? value->string : "");
            break;
        case param_instance:
            // Keeps the address as well as the text, so a test can check that the very same name
            // pointer was handed over.
            set.pointer = value->string;
            set.texts.push_back(value->string ? value->string : "");
            break;
        case param_node:
            set.pointer = value->node;
            break;
        // A vector with count 0 leaves `numbers` empty, but `kind` still shows that a vector was
        // set.
        case param_vector | param_integer:
            for (int i = 0; i < value->vector.count; i++)
                set.numbers.push_back(value->vector.integers[i]);
            break;
        case param_vector | param_real:
            for (int i = 0; i < value->vector.count; i++)
                set.numbers.push_back(value->vector.reals[i]);
            break;
        case param_vector | param_string:
            for (int i = 0; i < value->vector.count; i++)
                set.texts.push_back(value->vector.strings[i]);
            break;
        // A kind not listed above is still recorded, with its kind and selector only.
        default:
            break;
        }
        return set;
    }

    // Finds the parameter list through the model's type, so the fake table must be in device_array
    // at that index and the instance must already be linked to its model. An unknown id returns
    // err_bad_param and records nothing.
    static int set_instance(int id, ParamValue* value, InstanceHeader* instance,
                            ParamValue* selector) {
        DeviceTable* device = device_array[instance->model->type];
        const char* keyword =
            keyword_of(device->instance_params, *device->instance_param_count, id);
        if (!keyword) return err_bad_param;
        static_cast<FakeInstance*>(instance)->sets[keyword].push_back(record(value, selector));
        return err_none;
    }

    // Works like set_instance, but searches the model parameters: id 1 is refused here even where
    // an instance parameter has it.
    static int set_model(int id, ParamValue* value, ModelHeader* model) {
        DeviceTable* device = device_array[model->type];
        const char* keyword = keyword_of(device->model_params, *device->model_param_count, id);
        if (!keyword) return err_bad_param;
        static_cast<FakeModel*>(model)->sets[keyword].push_back(record(value, nullptr));
        return err_none;
    }

    // Answers a vector element by its selector; the value is the selector itself.
    static int ask_instance(CircuitRecord*, InstanceHeader*, int, ParamValue* value,
                            ParamValue* selector) {
        // Recorded values play no part: a selector of 3 answers 3.0, and without a selector the
        // answer is 0 whatever was set before.
        value->real = selector ? selector->integer : 0;
        return err_none;
    }

    // table_ points into this vector and the two below, so they must not change size after the
    // constructor.
    std::vector<const char*> terminal_names_;
    std::vector<ParamEntry> instance_params_;
    std::vector<ParamEntry> model_params_;
    int terminal_count_ = 0;
    int instance_count_ = 0;
    int model_count_ = 0;
    DeviceTable table_{};
};

// Puts a fake table for each card kind into device_array for the life of the object; the
// tables it replaced come back on destruction. Kinds listed in `leave_out` keep a name-only
// table, as a kind that is not built yet does.
class FakeDeviceSet {
public:
    // Builds the fakes first, then swaps them in by matching names, so a name in the list below
    // must equal the table's name exactly. With two sets alive at once, the later one saves the
    // fakes of the earlier and has to be destroyed first.
    explicit FakeDeviceSet(std::vector<std::string> leave_out = {}) {
        const int real = param_real;
        const int integer = param_integer;
        const int flag = param_flag;
        const int name = param_instance;
        const int reals = param_vector | param_real;
        const int integers = param_vector | param_integer;
        const int strings = param_vector | param_string;
        const std::vector<FakeParam> mech = {{"node", integers}, {"node_v", integers}};
        // Takes `base` by value, so `mech` stays unchanged for the next call. The base entries
        // come first and get the lowest ids: for "Comb", node is 1, node_v is 2 and fingers is 3.
        auto with = [](std::vector<FakeParam> base, std::vector<FakeParam> more) {
            base.insert(base.end(), more.begin(), more.end());
            return base;
        };
        add("ASRC", {"pos", "neg"}, {{"m", real}}, {});
        add("Capacitor", {"pos", "neg"}, {{"capacitance", real}, {"ic", real}}, {{"c", flag}});
        add("Diode", {"pos", "neg"}, {{"area", real}}, {{"d", flag}, {"is", real}});
        add("VCVS", {"pos", "neg", "cpos", "cneg"}, {{"gain", real}}, {});
        add("CCCS", {"pos", "neg"}, {{"gain", real}, {"control", name}}, {});
        add("VCCS", {"pos", "neg", "cpos", "cneg"}, {{"gain", real}}, {});
        add("CCVS", {"pos", "neg"}, {{"gain", real}, {"control", name}}, {});
        add("Isource", {"pos", "neg"}, {{"dc", real}}, {});
        add("JFET", {"d", "g", "s"}, {{"area", real}}, {{"njf", flag}, {"pjf", flag}});
        add("mutual", {}, {{"coefficient", real}, {"inductor1", name}, {"inductor2", name}}, {});
        add("Inductor", {"pos", "neg"}, {{"inductance", real}}, {});
        for (const char* mos : {"Mos1", "Mos2", "Mos3", "Mos6", "BSIM1", "BSIM2"})
            add(mos, {"d", "g", "s", "b"}, {{"w", real}, {"l", real}},
                {{"nmos", flag}, {"pmos", flag}, {"vto", real}});
        add("LTRA", {"p1", "n1", "p2", "n2"}, {{"ic", reals}}, {{"ltra", flag}});
        add("BJT", {"c", "b", "e", "s"}, {{"area", real}},
            {{"npn", flag}, {"pnp", flag}, {"bf", real}});
        add("Resistor", {"pos", "neg"}, {{"resistance", real}, {"w", real}},
            {{"r", flag}, {"rsh", real}});
        add("Switch", {"pos", "neg", "cpos", "cneg"}, {{"on", flag}}, {{"sw", flag}});
        add("Tranline", {"p1", "n1", "p2", "n2"}, {{"z0", real}, {"td", real}}, {});
        add("URC", {"n1", "n2", "n3"}, {{"l", real}}, {{"urc", flag}});
        add("Vsource", {"pos", "neg"}, {{"dc", real}, {"sin", reals}, {"pwl", reals}}, {});
        add("CSwitch", {"pos", "neg"}, {{"control", name}, {"on", flag}}, {{"csw", flag}});
        add("MES", {"d", "g", "s"}, {{"area", real}}, {{"nmf", flag}, {"pmf", flag}});
        add("Beam", {"node1", "node2"},
            with(mech, {{"w", real}, {"l", real}, {"eulerangle", reals}}),
            {{"beam", flag}, {"h", real}});
        add("Comb", {"node1", "node2", "enode1", "enode2"}, with(mech, {{"fingers", integer}}),
            {{"comb", flag}});
        add("PE", {"enode1", "enode2"}, {{"melemName", name}}, {{"pe", flag}});
        add("EPlate", {"node1", "node2", "node3", "node4"}, mech, {{"eplate", flag}});
        add("Fsource", {"node1"}, with(mech, {{"dc", real}}), {});
        for (const char* gap : {"Gap1", "Gap2", "Gap3", "Gap4"})
            add(gap, {"enode1", "enode2"}, {{"electrode1", name}, {"electrode2", name}},
                {{"gap", flag}});
        add("AFsource", {"node1"}, with(mech, {{"f", real}}), {});
        add("ACsource", {}, {{"dc", real}}, {});
        add("LBeam", {"node1", "node2"}, mech, {{"lbeam", flag}, {"level", real}});
        add("Msource", {"node1"}, with(mech, {{"dc", real}}), {});
        add("AVsource", {}, {{"dc", real}}, {});
        add("Piezoresistor", {"enode1", "enode2"}, {{"melemName", name}}, {{"pr", flag}});
        add("RPlate", {}, with(mech, {{"nnode", integer}, {"danode", integers}, {"w", real}}),
            {{"rplate", flag}});
        add("Spring", {"node1", "node2"}, with(mech, {{"phi", real}, {"theta", real}}),
            {{"spring", flag}});
        add("Psource", {}, {{"dc", real}, {"ename", strings}, {"surface", strings}}, {});
        add("MSW", {"node1", "node2", "enode1", "enode2"}, mech, {{"msw", flag}});

        for (int type = 0; type < device_type_count; type++) {
            // Saved before the loop can skip a kind, because the destructor writes back every
            // slot.
            saved_[type] = device_array[type];
            auto found = devices_.find(device_array[type]->name);
            bool left_out = false;
            for (const std::string& out : leave_out)
                left_out |= out == device_array[type]->name;
            // A kind without a fake keeps its table, even if `leave_out` names it.
            if (found == devices_.end()) continue;
            DeviceTable* stand_in = found->second->table();
            if (left_out) {
                // The placeholder gets no parameter lists and no callbacks; its fake stays in
                // devices_ unused.
                placeholders_[type] = DeviceTable{};
                placeholders_[type].name = device_array[type]->name;
                placeholders_[type].description = "";
                stand_in = &placeholders_[type];
            }
            // The deck names the stand-in as it names the kind.
            stand_in->card = device_array[type]->card;
            stand_in->model_words = device_array[type]->model_words;
            stand_in->model_level = device_array[type]->model_level;
            stand_in->element_prefix = device_array[type]->element_prefix;
            // Comes last because the lines above still read the replaced table through this slot.
            device_array[type] = stand_in;
        }
    }
    // Runs before the members are destroyed, so device_array no longer points at a fake when
    // devices_ frees it.
    ~FakeDeviceSet() {
        for (int type = 0; type < device_type_count; type++)
            device_array[type] = saved_[type];
    }
    FakeDeviceSet(const FakeDeviceSet&) = delete;
    FakeDeviceSet& operator=(const FakeDeviceSet&) = delete;

private:
    // A second add under the same name replaces the first device.
    void add(const char* name, std::vector<const char*> terminals, std::vector<FakeParam> params,
             std::vector<FakeParam> model_params) {
        devices_[name] = std::make_unique<FakeDevice>(name, std::move(terminals), std::move(params),
                                                      std::move(model_params));
    }

    // FakeDevice can be neither copied nor moved, so the map holds it by pointer.
    std::map<std::string, std::unique_ptr<FakeDevice>> devices_;
    std::vector<DeviceTable*> saved_ = std::vector<DeviceTable*>(device_type_count);
    // Sized once, since device_array may hold addresses of its elements.
    std::vector<DeviceTable> placeholders_ = std::vector<DeviceTable>(device_type_count);
};
