/*
 * Connects the deck reader to the front end by storing small adapter functions in the reader's
 * hooks. Through these pointers the reader reaches the shell's streams, variables, command input,
 * word classes and source path. Several adapters change global shell state, so their calls belong
 * in pairs: a read context replaces the current streams until it is left, and the word classes
 * move into a circuit's record and are copied back from it later.
 */
#include "simulator/shell/deck_services.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/input/deck_reader.h"
#include "simulator/input/include_files.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/shell/variables.h"
#include "simulator/shell/word_lists.h"

namespace {

// The current streams at the moment a read context is entered; the pointers are borrowed, and
// nothing here closes them.
struct SavedStreams {
    std::FILE* input;
    std::FILE* output;
    std::FILE* error;
};

// Looks up output_stream at each call, so a stream changed after installation is the one returned.
std::FILE* front_end_output() {
    return output_stream;
}

std::FILE* front_end_errors() {
    return error_stream;
}

bool boolean_variable(const char* name) {
    bool value = false;
    cp_getvar(name, &value);
    return value;
}

std::optional<std::string> text_variable(const char* name) {
    std::string value;
    if (!cp_getvar(name, &value)) return std::nullopt;
    return value;
}

// The caller must pass the returned pointer to read_context_leave exactly once, which frees it and
// pops the control level pushed here. The streams are saved before they are overwritten, so
// contexts can nest.
void* read_context_enter() {
    auto* saved = new SavedStreams{current_input, current_output, current_error};
    current_input = input_stream;
    current_output = output_stream;
    current_error = error_stream;
    push();
    return saved;
}

void read_context_leave(void* context) {
    std::unique_ptr<SavedStreams> saved(static_cast<SavedStreams*>(context));
    cp_popcontrol();
    current_input = saved->input;
    current_output = saved->output;
    current_error = saved->error;
}

std::vector<std::string> class_words(int word_class) {
    // Switching in an empty class hands back the old words, so this call also empties the front
    // end's class.
    WordClass words = class_switch(word_class, {});
    return std::vector<std::string>(words.begin(), words.end());
}

void word_classes_stash(LoadedCircuit* loaded) {
    loaded->node_names = class_words(class_nodes);
    loaded->device_names = class_words(class_devices);
}

// What the classes held before is dropped, so the names of another circuit must be stashed first.
// The record's lists are copied and stay filled.
void word_classes_adopt(LoadedCircuit* loaded) {
    class_switch(class_nodes, WordClass(loaded->node_names.begin(), loaded->node_names.end()));
    class_switch(class_devices,
                 WordClass(loaded->device_names.begin(), loaded->device_names.end()));
}

void circuit_name_add(const char* title) {
    cp_addkword(class_circuit_titles, title);
}

std::optional<std::string> command_input_line(std::size_t limit) {
    return read_input_line(input_stream, limit);
}

bool interactive_set(bool on) {
    bool previous = interactive;
    interactive = on;
    return previous;
}

std::optional<std::vector<std::string>> source_path() {
    const std::vector<VariableRecord>* elements = cp_getvar_list("sourcepath");
    // An unset variable gives nothing, which the caller can tell from a list without usable
    // elements.
    if (!elements) return std::nullopt;
    std::vector<std::string> directories;
    for (const VariableRecord& element : *elements) {
        char buffer[64];
        switch (element.type) {
        case var_string: {
            std::string directory = element.string;
            strip_quote_marks(directory);
            directories.push_back(std::move(directory));
            break;
        }
        // A directory whose name reads as a number is held as a number, so it is turned back into
        // text: the integer 12 gives "12", the real 0.5 gives "0.5".
        case var_int:
            directories.push_back(std::to_string(element.integer));
            break;
        case var_real:
            std::snprintf(buffer, sizeof buffer, "%lg", element.real);
            directories.push_back(buffer);
            break;
        default:
            break;
        }
    }
    return directories;
}

} // namespace

void deck_services_install() {
    deck_front_end.output_stream = front_end_output;
    deck_front_end.boolean_variable = boolean_variable;
    deck_front_end.text_variable = text_variable;
    deck_front_end.read_context_enter = read_context_enter;
    deck_front_end.read_context_leave = read_context_leave;
    deck_front_end.options_card_apply = options_card_apply;
    deck_front_end.option_vars_free = option_vars_free;
    deck_front_end.word_classes_stash = word_classes_stash;
    deck_front_end.word_classes_adopt = word_classes_adopt;
    deck_front_end.circuit_name_add = circuit_name_add;
    deck_front_end.interactive_set = interactive_set;
    deck_front_end.input_line = command_input_line;
    source_path_elements = source_path;
    deck_error_stream = front_end_errors;
}
