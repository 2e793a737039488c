/*
 * Turns sweep cards into records, ties the swept names to instances, models or deck parameters,
 * and steps the values between runs. dot_st appends entries to the circuit's list; st_resolve must
 * then fill kind, object and factor before st_start, st_set_value or st_advance can use an entry.
 * st_start and st_advance only compute the entry's current value, and st_set_value carries it into
 * the parameter. For ".modif", modif_prepare binds the names and sets the first values, and
 * modif_advance and modif_next_run share the run counters below. An ".st" list overrules a
 * ".modif" record whichever card comes first, since both dot_modif and modif_prepare test for it.
 */
#include "simulator/input/sweeps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/task_run.h"
#include "simulator/input/card_tokens.h"
#include "simulator/input/card_values.h"
#include "simulator/input/dot_cards.h"
#include "simulator/input/formula.h"

namespace {

// The ".modif" run counters are process-wide: the task run asks for the next run without naming
// the circuit.
int modif_run_number = 1;
// Set by modif_prepare together with the run number. Until then the pair is 1 and 0, so
// modif_next_run reports that no run follows.
int modif_run_count = 0;

// Hands the record to the circuit and returns a plain pointer to it, which stays valid until the
// owner is erased from extension_records. The shared_ptr is made with the real type, so the
// record's own destructor runs although the list holds shared_ptr<void>.
template <class Record>
Record* circuit_keep(CircuitRecord* circuit, std::unique_ptr<Record> record) {
    // The address has to be taken before the move, which leaves the unique_ptr null.
    Record* kept = record.get();
    circuit->extension_records.push_back(std::shared_ptr<Record>(std::move(record)));
    return kept;
}

// Finds the owner by address and erases it. If that was the last owner the record is destroyed
// here, so the caller must clear its own pointer, as modif_free does.
void circuit_release(CircuitRecord* circuit, const void* record) {
    auto& kept = circuit->extension_records;
    kept.erase(std::remove_if(
                   kept.begin(), kept.end(),
                   [record](const std::shared_ptr<void>& owner) { return owner.get() == record; }),
               kept.end());
}

// The next token as a scaled number; 0 when it is none.
double number_token_read(char** position) {
    std::string token;
    ext_token(position, &token);
    double value = 0.0;
    scaled_number(token.c_str(), &value);
    return value;
}

// Gives 0 when no number is stored. Both callers give 0 a meaning: sweep_values_read refuses it as
// a point count, and a ".modif" loop of 0 falls back to the longest value list.
int integer_token_read(char** position) {
    std::string token;
    ext_token(position, &token);
    int value = 0;
    int used = 0;
    signed_integer_read(token.c_str(), &value, &used);
    return value;
}

// A null position counts as the end too, and is tested first so that it is not dereferenced.
bool at_end(const char* position) {
    return !position || !*position;
}

// The values of one sweep after its name; empty, or the message that refuses the card.
std::string sweep_values_read(SweepEntry& entry, char** position) {
    switch (entry.type) {
    case SweepEntry::dec:
    case SweepEntry::oct:
        entry.start = number_token_read(position);
        // DEC and OCT multiply the value at each point, so a start of zero or below would never
        // climb to a positive stop.
        if (entry.start < 1e-16) return "error: start value is illigal for .ST\n";
        entry.stop = number_token_read(position);
        // Equal start and stop pass and give a single run: with 10 and 10 at 10 points per decade,
        // the next value 12.59 is already past the stop.
        if (entry.stop < entry.start)
            return "error: start value is larger than stop value at .ST "
                   "statement(\"DEC\" or \"OCT\".\n";
        entry.points = integer_token_read(position);
        // Without a positive count the progression would never leave its start.
        if (entry.points <= 0) return "error: number of points must be positive for .ST\n";
        return {};
    case SweepEntry::lin:
        entry.start = number_token_read(position);
        entry.stop = number_token_read(position);
        entry.step = number_token_read(position);
        // A zero step would never reach the stop. A step that points away from the stop is
        // accepted and runs the start value alone: for 1 to 5 by -1 the first advance gives 0,
        // which st_advance finds beyond the stop of a downward sweep.
        if (entry.step == 0.0) return "error: step value must not be zero for .ST\n";
        return {};
    default:
        // LIST takes everything left on the card, so no further sweep can follow it there.
        while (!at_end(*position)) {
            std::string token;
            ext_token(position, &token);
            // An empty token must not become a value of 0 in the list.
            if (token.empty()) continue;
            double value = 0.0;
            scaled_number(token.c_str(), &value);
            entry.values.push_back(value);
        }
        if (entry.values.empty()) return "error: no values for the LIST sweep of .ST\n";
        return {};
    }
}

// 0 means that the word is no sweep keyword; the enumerators start at 1, so it cannot be mistaken
// for a type. dot_st then takes the word as the name of a linear sweep.
int sweep_type_of(const std::string& word) {
    if (word == "dec" || word == "DEC") return SweepEntry::dec;
    if (word == "oct" || word == "OCT") return SweepEntry::oct;
    if (word == "lin" || word == "LIN") return SweepEntry::lin;
    if (word == "list") return SweepEntry::list;
    return 0;
}

// "@dev[param]" or "@dev[param,index]".
struct ParamReference {
    std::string device;
    std::string param;
    // Kept as text because its meaning depends on the device and the parameter, which are known
    // only in param_entry_resolve.
    std::string index;
    // Tells a missing index from an empty one: "@v1[pulse,]" has an index, and param_entry_resolve
    // refuses it as invalid.
    bool has_index = false;
};

// Splits at the first '[' and the first comma. "@v1[pulse,3]" has its '[' at 3, so the device is
// "v1", the inside is the 7 characters "pulse,3", and the parts are "pulse" and "3". After false
// the reference may be partly filled.
bool param_reference_split(const std::string& name, ParamReference* reference) {
    if (name.size() < 4 || name[0] != '@' || name.back() != ']') return false;
    const std::size_t open = name.find('[');
    // A '[' at position 1 would leave the device name empty.
    if (open == std::string::npos || open < 2) return false;
    reference->device = name.substr(1, open - 1);
    const std::string inside = name.substr(open + 1, name.size() - open - 2);
    const std::size_t comma = inside.find(',');
    reference->param = inside.substr(0, comma);
    reference->has_index = comma != std::string::npos;
    if (reference->has_index) reference->index = inside.substr(comma + 1);
    // "@a[]" is long enough to get this far and is refused here for its empty parameter, as is a
    // second bracket inside the parameter name.
    return !reference->param.empty() && reference->param.find_first_of("[]") == std::string::npos;
}

// The limit of nine digits keeps std::stoi in param_entry_resolve from throwing: 999999999 still
// fits a 32-bit int.
bool all_digits(const std::string& text) {
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The position in the list is the result, so the order of the words in the callers is the element
// order and must not be changed for looks.
int word_index(const std::string& word, std::initializer_list<const char*> words) {
    int position = 0;
    for (const char* candidate : words) {
        if (word == candidate) return position;
        position++;
    }
    return -1;
}

// For example "y" gives 1 and "py" gives 4.
int axis_index(const std::string& word) {
    return word_index(word, {"x", "y", "z", "px", "py", "pz"});
}

// The element a waveform coefficient word names, by the parameter's waveform.
int waveform_index(const std::string& param, const std::string& word) {
    // The same word can stand for different elements: "td" is 2 for a pulse but 3 for a sine. That
    // is why the parameter name has to choose the list.
    if (param == "pulse") return word_index(word, {"v1", "v2", "td", "tr", "tf", "pw", "per"});
    if (param == "sin" || param == "sine")
        return word_index(word, {"v0", "va", "freq", "td", "theta"});
    if (param == "exp") return word_index(word, {"v1", "v2", "td1", "tau1", "td2", "tau2"});
    if (param == "sffm") return word_index(word, {"v0", "va", "fc", "mdi", "fs"});
    return -1;
}

bool is_source_device(const char* device) {
    for (const char* name : {"Vsource", "Isource", "Fsource", "Msource", "Psource"})
        if (device && std::strcmp(device, name) == 0) return true;
    return false;
}

// Compares the characters, not the addresses; a null name matches nothing.
bool name_is(Uid uid, const std::string& text) {
    return uid && text == uid;
}

// The parameter entry and index of a resolved name: 0, or 1 (after a message where the Part
// has one). `index` null: no index is wanted.
int param_entry_resolve(const DeviceTable* table, bool model, const std::string& name,
                        const std::string& param, const ParamReference& reference, int* index,
                        int* param_id, int* value_type) {
    // A table without a count is treated as having no parameters, so the search below ends without
    // a match.
    const int count = model ? (table->model_param_count ? *table->model_param_count : 0)
                            : (table->instance_param_count ? *table->instance_param_count : 0);
    const ParamEntry* entries = model ? table->model_params : table->instance_params;
    const ParamEntry* entry = nullptr;
    for (int i = 0; i < count && !entry; i++)
        if (param == entries[i].keyword) entry = &entries[i];
    if (!entry) return 1;

    int bits = entry->type & value_kind_mask;
    if (bits & param_vector) {
        // A vector is swept one element at a time; a model's set operation takes no element, so
        // a model vector cannot be swept.
        if (!index || !reference.has_index || model) {
            std::fprintf(stderr, "error: vector-type sweep parameter \"%s\"\n", name.c_str());
            return 1;
        }
        // Later checks compare the type with param_real and param_integer by equality, so the
        // element's kind has to stand without the vector flag.
        bits &= param_kind_mask;
    }
    *param_id = entry->id;
    *value_type = bits;
    // Without a written index *index keeps what the caller put there; st_resolve presets -1, which
    // means a scalar.
    if (!index || !reference.has_index) return 0;

    // Digits are taken as they are for every device. Otherwise an instance of an independent
    // source looks the word up by its waveform, and everything else reads it as a coordinate.
    int element = -1;
    if (all_digits(reference.index))
        element = std::stoi(reference.index);
    else if (!model && is_source_device(table->name))
        element = waveform_index(param, reference.index);
    else
        element = axis_index(reference.index);
    if (element < 0) {
        std::fprintf(stderr, "error: invalid index \"%s\" in the sweep parameter of %s\n",
                     reference.index.c_str(), name.c_str());
        return 1;
    }
    *index = element;
    return 0;
}

// Reads the parameter's present value so that st_start can save it. On 1 *value is not written,
// and st_advance then has no saved value to give back.
int swept_value_get(CircuitRecord* circuit, SweepEntry* entry, double* value) {
    switch (entry->kind) {
    case SweepEntry::deck_param: {
        auto* param = static_cast<ParamRecord*>(entry->object);
        if (param->value.kind != ParamData::number_kind) return 1;
        *value = param->value.number;
        return 0;
    }
    case SweepEntry::instance_param:
    case SweepEntry::model_param: {
        ParamValue asked{};
        // The selector carries the element number of a vector parameter; for a scalar, with index
        // -1, a null pointer is passed instead. Models are asked without one because
        // param_entry_resolve refuses their vectors.
        ParamValue selector{};
        selector.type = param_integer;
        selector.integer = entry->index;
        const int code = entry->kind == SweepEntry::instance_param
                             ? instance_ask_param(
                                   circuit, static_cast<InstanceHeader*>(entry->object),
                                   entry->param_id, &asked, entry->index >= 0 ? &selector : nullptr)
                             : model_ask_param(circuit, static_cast<ModelHeader*>(entry->object),
                                               entry->param_id, &asked);
        if (code) return 1;
        // A 32-bit int is held exactly by a double, so an integer parameter comes back unchanged
        // when the saved value later passes through sweep_number_value.
        if (entry->value_type == param_real)
            *value = asked.real;
        else if (entry->value_type == param_integer)
            *value = asked.integer;
        else
            return 1;
        return 0;
    }
    default:
        return 1;
    }
}

// The sweep's number as a value of the parameter's type: 0, 1 for a type that is neither, or 11
// (the refusal in error_text) for a number no int holds.
int sweep_number_value(int value_type, double number, Uid owner, ParamValue* value) {
    if (value_type == param_real) {
        value->type = param_real;
        value->real = number;
        return 0;
    }
    if (value_type != param_integer) {
        std::fprintf(stderr, "Error: invalid parameter data type\n");
        return 1;
    }
    // The cast below is undefined for a number that no int can hold. The bounds lie one beyond the
    // int range because truncation goes toward zero: 2147483647.9 becomes 2147483647 and passes,
    // 2147483648 does not. The negated form also refuses NaN, for which both comparisons are
    // false.
    if (!(number > static_cast<double>(INT_MIN) - 1.0 &&
          number < static_cast<double>(INT_MAX) + 1.0)) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", number);
        // A std::string must not be built from a null pointer, so an owner without a name becomes
        // empty text.
        error_text = std::string(owner ? owner : "") + ": the sweep value " + shown +
                     " is outside the integer range";
        return err_param_value;
    }
    value->type = param_integer;
    // Fractions are dropped, not rounded: 2.9 gives 2 and -2.9 gives -2. An integer parameter
    // swept from 1 by 0.5 therefore runs as 1, 1, 2, 2.
    value->integer = static_cast<int>(std::trunc(number));
    return 0;
}

// Converts first, so a number refused by sweep_number_value never reaches the device. The result
// is the conversion's code or that of the set; a null selector means a scalar.
int instance_value_set(CircuitRecord* circuit, InstanceHeader* instance, int id, int value_type,
                       double number, ParamValue* selector) {
    ParamValue value{};
    if (int error = sweep_number_value(value_type, number, instance->name, &value)) return error;
    return instance_value_replace(circuit, instance, id, &value, selector);
}

// A ".modif" value that cannot be set: 1 after the refusal, where the domain check made one.
// A refused value stays in error_text as the run's cause.
int modif_value_failed() {
    return error_text.empty() ? 1 : static_cast<int>(err_param_value);
}

void modif_disregarded_warning() {
    std::fputs("warning: .MODIF statement is disregarded.", stderr);
    std::fputs(" Because, .ST statement is specified.\n", stderr);
}

// Devices derive their working values from their parameters in the setup and temperature
// passes, so new ".modif" values take effect only after both.
int modif_values_apply(CircuitRecord* circuit) {
    return circuit_setup_again(circuit) ? 1 : 0;
}

double sweep_value(SweepEntry* entry) {
    return entry->current;
}

// Null after the last entry, in the order in which dot_st linked them.
SweepEntry* sweep_next(SweepEntry* entry) {
    return entry->next;
}

} // namespace

int dot_st(CircuitRecord* circuit, TaskRecord*, CardRecord* card, char* rest, NameTables*) {
    char* position = rest;
    std::string token;
    ext_token(&position, &token);
    // A card with no name, or with nothing after its first word, is accepted and adds no sweep.
    if (token.empty() || at_end(position)) return 0;
    // One sweep per turn, told apart by its leading word. In "r1 1 5 1 dec c1 1 100 10" the word
    // "r1" is no keyword, so it names a linear sweep from 1 to 5 by 1; "dec" then opens a second
    // sweep, of c1 from 1 to 100 with 10 points per decade.
    for (;;) {
        auto entry = std::make_unique<SweepEntry>();
        entry->type = sweep_type_of(token);
        if (entry->type)
            ext_token(&position, &entry->name);
        else {
            entry->type = SweepEntry::lin;
            entry->name = token;
        }
        // The entry is still held only by the unique_ptr, so a refused sweep is freed on return
        // and is never linked. Sweeps read earlier from the same card stay in the list.
        const std::string error = sweep_values_read(*entry, &position);
        if (!error.empty()) {
            text_append_line(card->error_text(), error);
            return 1;
        }
        entry->index = -1;
        SweepEntry* kept = circuit_keep(circuit, std::move(entry));
        // Appending at the tail keeps card order, also across several ".st" cards, because the
        // tail is kept in the circuit.
        if (circuit->st_tail)
            circuit->st_tail->next = kept;
        else
            circuit->st_head = kept;
        circuit->st_tail = kept;
        if (at_end(position)) return 0;
        ext_token(&position, &token);
    }
}

int dot_modif(CircuitRecord* circuit, TaskRecord*, CardRecord* card, char* rest, NameTables*) {
    // Catches only an ".st" card that was read earlier; modif_prepare repeats the test for one
    // that comes later in the deck.
    if (circuit->st_head) {
        modif_disregarded_warning();
        return 0;
    }
    auto record = std::make_unique<ModifRecord>();
    char* position = rest;
    std::string token;
    int separator = ext_token(&position, &token);
    // The count is optional. With it, the token after the number becomes the first name; without
    // it, the token already read is the name.
    if (token == "loop" || token == "LOOP") {
        record->loop = integer_token_read(&position);
        separator = ext_token(&position, &token);
    }
    while (!token.empty()) {
        ModifEntry entry;
        entry.name = token;
        // One word after an opening parenthesis is read and dropped, so that the value list begins
        // behind it.
        if (separator == '(') {
            std::string skipped;
            ext_token(&position, &skipped);
        }
        // The first value is read untested; after that a digit or a minus sign means another value
        // and anything else starts the next name. "r1 1 2 3 c1 5" gives r1 the values 1, 2, 3 and
        // c1 the value 5.
        do {
            std::string value_text;
            ext_token(&position, &value_text);
            if (value_text.empty()) break;
            double value = 0.0;
            scaled_number(value_text.c_str(), &value);
            entry.values.push_back(value);
        } while (position && ((*position >= '0' && *position <= '9') || *position == '-'));
        // modif_prepare takes front() and modif_advance computes size() - 1, so an entry with no
        // values must not get into the record.
        if (entry.values.empty()) {
            text_append_line(card->error_text(),
                             "error: no value for \"" + entry.name + "\" at .MODIF statement\n");
            return 1;
        }
        record->entries.push_back(std::move(entry));
        separator = ext_token(&position, &token);
    }
    // The earlier record is dropped while circuit->modif still points to it. A card refused above
    // returns before this and leaves that record in place.
    modif_free(circuit);
    circuit->modif = circuit_keep(circuit, std::move(record));
    return 0;
}

// Derives device and parameter from the form of the name, then searches the instances. A plain
// name gets its parameter from its first letter: "r1" means the resistance of r1, "v1" the dc
// value. *object and *device_type are written only on success, but *param_id and *value_type may
// have changed after a 1.
int sweep_instance_param(void** object, int* index, CircuitRecord* circuit, const std::string& name,
                         int* device_type, int* param_id, int* value_type) {
    if (name.empty()) {
        std::fputs("error: no sweep name\n", stderr);
        return 1;
    }
    ParamReference reference;
    std::string device = name;
    std::string param;
    switch (name[0]) {
    case '@':
        if (!param_reference_split(name, &reference)) {
            std::fprintf(stderr, "error: failed to parse the sweep parameter name \"%s\"\n",
                         name.c_str());
            return 1;
        }
        device = reference.device;
        param = reference.param;
        break;
    case '_':
        if (name.size() < 2 || !std::strchr("fmv", name[1])) {
            std::fprintf(stderr, "error: invalid sweep parameter \"%s\"\n", name.c_str());
            return 1;
        }
        param = "dc";
        break;
    case 'c':
        param = "capacitance";
        break;
    case 'i':
    case 'v':
        param = "dc";
        break;
    case 'l':
        param = "inductance";
        break;
    case 'r':
        param = "resistance";
        break;
    default:
        // No message here, since the name may still be a deck parameter, which st_resolve tries
        // last. A name such as "rload" gets the same chance when no instance carries it.
        return 1;
    }

    InstanceHeader* instance = nullptr;
    int type = -1;
    for (int t = 0; t < device_type_count && !instance; t++) {
        for (ModelHeader* model = circuit->models[t]; model && !instance; model = model->next) {
            // A model of this name met before any such instance ends the search, and st_resolve
            // goes on to sweep_model_param.
            if (name_is(model->name, device)) return 1;
            for (InstanceHeader* i = model->instances; i; i = i->next) {
                if (name_is(i->name, device)) {
                    instance = i;
                    type = t;
                    break;
                }
            }
        }
    }
    // The device table has a null entry for a type that is not available, and that must not reach
    // param_entry_resolve.
    if (!instance || !sim_interface.device_array[type]) return 1;
    if (param_entry_resolve(sim_interface.device_array[type], false, name, param, reference, index,
                            param_id, value_type))
        return 1;
    *object = instance;
    *device_type = type;
    return 0;
}

int sweep_model_param(void** object, int* index, CircuitRecord* circuit, const std::string& name,
                      int* device_type, int* param_id, int* value_type) {
    ParamReference reference;
    // A model has no default parameter, so only the bracketed form can name one.
    if (name.empty() || name[0] != '@' || !param_reference_split(name, &reference)) return 1;
    for (int t = 0; t < device_type_count; t++) {
        for (ModelHeader* model = circuit->models[t]; model; model = model->next) {
            // The first model with the name decides: if its parameter cannot be resolved, no later
            // model is tried.
            if (!name_is(model->name, reference.device)) continue;
            if (!sim_interface.device_array[t] ||
                param_entry_resolve(sim_interface.device_array[t], true, name, reference.param,
                                    reference, index, param_id, value_type))
                return 1;
            *object = model;
            *device_type = t;
            return 0;
        }
    }
    return 1;
}

// Tries instance, then model, then deck parameter, so an instance hides a deck parameter of the
// same name.
int st_resolve(CircuitRecord* circuit) {
    if (!circuit) return 1;
    int failed = 0;
    for (SweepEntry* entry = circuit->st_head; entry; entry = entry->next) {
        // Resetting lets the function run again on the same list. An entry that fails keeps this
        // kind, which st_start and st_set_value refuse.
        entry->kind = SweepEntry::unresolved;
        entry->object = nullptr;
        entry->index = -1;
        if (!sweep_instance_param(&entry->object, &entry->index, circuit, entry->name,
                                  &entry->device_type, &entry->param_id, &entry->value_type)) {
            entry->kind = SweepEntry::instance_param;
        } else if (!sweep_model_param(&entry->object, &entry->index, circuit, entry->name,
                                      &entry->device_type, &entry->param_id, &entry->value_type)) {
            entry->kind = SweepEntry::model_param;
        } else if (ParamRecord* param =
                       param_lookup(circuit->param_head.get(), entry->name.c_str())) {
            // Only a parameter that holds a plain number can be swept, because st_set_value writes
            // the number field directly.
            if (param->name.kind == ParamData::name_kind &&
                param->value.kind == ParamData::number_kind) {
                entry->kind = SweepEntry::deck_param;
                entry->object = param;
            } else {
                std::fputs("Error: invalid sweep parameter", stderr);
                std::fprintf(stderr, " \"%s\"\n", entry->name.c_str());
                failed = 1;
            }
        } else {
            std::fputs("Error: failed to find the definition of the sweep parameter", stderr);
            std::fprintf(stderr, " \"%s\"\n", entry->name.c_str());
            failed = 1;
        }
        switch (entry->type) {
        case SweepEntry::dec:
            // This is the points-th root of 10: with 2 points per decade the factor is about
            // 3.162, so a sweep from 1 runs 1, 3.162, 10. The point count is positive by
            // sweep_values_read, so the division is defined.
            entry->step = std::exp(std::log(10.0) / entry->points);
            break;
        case SweepEntry::oct:
            // The same with 2 as the base; one point per octave doubles the value each time.
            entry->step = std::exp(std::log(2.0) / entry->points);
            break;
        case SweepEntry::list:
            // st_start takes the first value from start for every type, so a list has to put its
            // first element there.
            entry->start = entry->values.empty() ? 0.0 : entry->values.front();
            break;
        default:
            break;
        }
    }
    return failed;
}

// Writes current as it stands, so it serves both the sweep points and the value given back after
// st_advance returns 1.
int st_set_value(CircuitRecord* circuit, SweepEntry* entry) {
    if (!entry) return 1;
    switch (entry->kind) {
    case SweepEntry::model_param:
    case SweepEntry::instance_param: {
        if (entry->value_type != param_real && entry->value_type != param_integer) {
            std::fputs("Error: invalid parameter data type\n", stderr);
            return 1;
        }
        if (entry->kind == SweepEntry::instance_param) {
            ParamValue selector{};
            selector.type = param_integer;
            selector.integer = entry->index;
            return instance_value_set(circuit, static_cast<InstanceHeader*>(entry->object),
                                      entry->param_id, entry->value_type, entry->current,
                                      entry->index >= 0 ? &selector : nullptr);
        }
        // No element selector is needed, as vector parameters of models never resolve.
        auto* model = static_cast<ModelHeader*>(entry->object);
        ParamValue value{};
        if (int error = sweep_number_value(entry->value_type, entry->current, model->name, &value))
            return error;
        return model_value_replace(circuit, model, entry->param_id, &value);
    }
    case SweepEntry::deck_param: {
        auto* param = static_cast<ParamRecord*>(entry->object);
        if (param->value.kind != ParamData::number_kind) {
            std::fprintf(stderr, "Error: %s: cannot set double value\n", entry->name.c_str());
            return 1;
        }
        param->value.number = entry->current;
        return 0;
    }
    default:
        std::fputs("Error: invalid sweep variable type\n", stderr);
        return 1;
    }
}

// Changes only the entry, not the parameter, and does not move st_current to the next sweep. A
// missing circuit or current entry counts as exhausted.
int st_advance(CircuitRecord* circuit) {
    SweepEntry* entry = circuit ? circuit->st_current : nullptr;
    if (!entry) return 1;
    // Kept as the fallback for a parameter whose value could not be read in st_start: it then
    // stays at the last value run.
    const double last = entry->current;
    bool exhausted = false;
    if (entry->type == SweepEntry::list) {
        // The position goes back to 0 at the end of the list, so the entry can be swept again.
        entry->list_position++;
        exhausted = entry->list_position >= entry->values.size();
        if (exhausted)
            entry->list_position = 0;
        else
            entry->current = entry->values[entry->list_position];
    } else {
        if (entry->type == SweepEntry::lin)
            entry->current += entry->step;
        else
            entry->current *= entry->step;
        // The tolerance follows the larger of stop and step, so a stop of 0 or below is run too.
        const double scale = entry->type == SweepEntry::lin
                                 ? std::max(std::fabs(entry->stop), std::fabs(entry->step))
                                 : std::fabs(entry->stop);
        // Absorbs the rounding of repeated steps so that the stop value itself is run. From 0 to
        // 0.3 by 0.1 the sum reaches slightly more than 0.3, but the excess is far below 3e-7 and
        // the point counts; 0.4 ends the sweep.
        const double tolerance = scale * 1e-6;
        const bool downward = entry->type == SweepEntry::lin && entry->step < 0.0;
        // The mirrored test for falling sweeps: 5 to 1 by -2 runs 5, 3 and 1, and -1 ends it.
        exhausted = downward ? entry->current + tolerance <= entry->stop
                             : entry->current - tolerance >= entry->stop;
    }
    if (!exhausted) return 0;
    // The parameter gets back the value it had before the sweep, not the one past its stop.
    entry->current = entry->saved_given ? entry->saved : last;
    return 1;
}

// Expects a non-null entry that st_resolve has handled. The label points into the swept object or
// the entry and is not a copy.
int st_start(CircuitRecord* circuit, SweepEntry* entry, const char** label, double* start) {
    switch (entry->kind) {
    case SweepEntry::model_param:
        *label = static_cast<ModelHeader*>(entry->object)->name;
        break;
    case SweepEntry::instance_param:
        *label = static_cast<InstanceHeader*>(entry->object)->name;
        break;
    case SweepEntry::deck_param:
        *label = entry->name.c_str();
        break;
    default:
        std::fputs("Error: invalid sweep variable type\n", stderr);
        return 1;
    }
    // This has to happen before st_set_value writes the first point, or the original value would
    // be lost.
    entry->saved_given = swept_value_get(circuit, entry, &entry->saved) == 0;
    entry->list_position = 0;
    entry->current = entry->start;
    *start = entry->start;
    return 0;
}

int modif_prepare(CircuitRecord* circuit) {
    ModifRecord* record = circuit->modif;
    if (!record) return 0;
    if (circuit->st_head) {
        // Reached when the ".st" card came after the ".modif" card. The record is dropped, so
        // later calls of modif_advance find nothing to do.
        modif_disregarded_warning();
        modif_free(circuit);
        return 0;
    }
    std::size_t longest = 0;
    for (ModifEntry& entry : record->entries) {
        void* object = nullptr;
        // The null index makes vector parameters fail, and names of models are not found here, so
        // ".modif" reaches scalar instance parameters only.
        if (sweep_instance_param(&object, nullptr, circuit, entry.name, &entry.device_type,
                                 &entry.param_id, &entry.value_type))
            return 1;
        entry.object = static_cast<InstanceHeader*>(object);
        if (instance_value_set(circuit, entry.object, entry.param_id, entry.value_type,
                               entry.values.front(), nullptr))
            return modif_value_failed();
        longest = std::max(longest, entry.values.size());
    }
    modif_run_number = 1;
    // Without a positive loop count the longest list sets the number of runs: with r1 at 1, 2, 3
    // and c1 at 5 there are three runs, all with c1 at 5.
    modif_run_count =
        record->loop > 0 ? record->loop : static_cast<int>(std::min<std::size_t>(longest, INT_MAX));
    // Called once after all entries are set, so a single setup sees the complete set of new
    // values.
    return modif_values_apply(circuit);
}

int modif_advance(CircuitRecord* circuit) {
    ModifRecord* record = circuit->modif;
    if (!record) return 0;
    for (ModifEntry& entry : record->entries) {
        // The run number indexes the list directly: modif_prepare has set values[0], and run
        // number 1 selects values[1]. Raising the number with modif_next_run beforehand would skip
        // values[1]. A list that is too short repeats its last value: with two values and run
        // number 3 the index is 1.
        const std::size_t next =
            std::min(static_cast<std::size_t>(modif_run_number), entry.values.size() - 1);
        if (instance_value_set(circuit, entry.object, entry.param_id, entry.value_type,
                               entry.values[next], nullptr))
            return modif_value_failed();
    }
    return modif_values_apply(circuit);
}

int modif_next_run() {
    // With a count of 3 the calls answer 1, 1 and 0, and the number stays at 3.
    if (modif_run_number >= modif_run_count) return 0;
    modif_run_number++;
    return 1;
}

void modif_free(CircuitRecord* circuit) {
    // Makes repeated calls harmless, and lets dot_modif call this when there is no earlier record.
    if (!circuit->modif) return;
    circuit_release(circuit, circuit->modif);
    // The record may be gone after the release, so the pointer must not outlive it.
    circuit->modif = nullptr;
}

bool st_sweep_point(CircuitRecord* circuit, std::string* name, double* value) {
    // On false neither output is written. On true the value is the sweep's own number: an integer
    // parameter at 2.5 is reported as 2.5 although it was set to 2.
    if (!circuit || !circuit->st_current) return false;
    *name = circuit->st_current->name;
    *value = circuit->st_current->current;
    return true;
}

// The handlers have to be in place before a deck with these cards is read. st_resolve is not among
// the hooks, so it must be called directly before the first st_start.
void sweeps_install() {
    dot_extension_handlers.st = dot_st;
    dot_extension_handlers.modif = dot_modif;
    DeckExtensionHooks& hooks = deck_extension_hooks;
    hooks.modif_prepare = modif_prepare;
    hooks.modif_advance = modif_advance;
    hooks.modif_next_run = modif_next_run;
    hooks.st_start = st_start;
    hooks.st_value = sweep_value;
    hooks.st_next = sweep_next;
    hooks.st_set_value = st_set_value;
    hooks.st_advance = st_advance;
}
