#include "simulator/input/deck_reader.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/input/card_pass.h"
#include "simulator/input/deck_extensions.h"
#include "simulator/input/dot_cards.h"
#include "simulator/input/include_files.h"
#include "simulator/input/model_cards.h"
#include "simulator/util/environment.h"
#include "simulator/util/utilities.h"

LoadedCircuit* current_circuit = nullptr;
std::unique_ptr<LoadedCircuit> circuit_list;
DeckFrontEnd deck_front_end{};

namespace {

bool boolean_variable(const char* name) {
    return deck_front_end.boolean_variable && deck_front_end.boolean_variable(name);
}

bool starts_with_nocase(std::string_view text, const char* prefix) {
    return str_prefix_nocase(prefix, std::string(text).c_str()) != 0;
}

bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The first word of a text: leading white space skipped, up to the next white space.
std::string first_word(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && is_white(text[start]))
        start++;
    std::size_t end = start;
    while (end < text.size() && !is_white(text[end]))
        end++;
    return std::string(text.substr(start, end - start));
}

bool is_output_card(const std::string& word) {
    return word == ".width" || word.starts_with(".four") || word == ".plot" || word == ".print" ||
           word == ".save" || word == ".op" || word == ".tf";
}

void report_core_error(const char* routine, int code) {
    std::string message = error_message(code);
    if (message.empty() || message.back() != '\n') message += '\n';
    std::fprintf(deck_errors(), "%s: %s", routine, message.c_str());
}

// Interns `text` in the tables; null (after the "newUid" report) when that fails.
Uid intern(const char* text, NameTables* tables) {
    char* name = str_copy(text);
    int error = name_intern(&name, tables);
    if (error != 0 && error != 2) {
        mem_free(name);
        report_core_error("newUid", error);
        return nullptr;
    }
    return name;
}

int options_analysis_index() {
    for (int i = 0; i < sim_interface.analysis_count; i++)
        if (std::strcmp(sim_interface.analysis_array[i]->name, "options") == 0) return i;
    return -1;
}

// Prints the lines of a card message: the first with its heading, the others indented.
void print_card_text(const char* heading, int line_number, const std::string& text) {
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (first)
            std::fprintf(stderr, "%s on line %d : %s\n", heading, line_number, line.c_str());
        else
            std::fprintf(stderr, "\t%s\n", line.c_str());
        first = false;
        start = end + 1;
    }
}

// The messages of a card text: one per non-empty line.
int card_message_count(const std::string& text) {
    int count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) count++;
        start = end + 1;
    }
    return count;
}

// Runs the command lines of a deck or command file when the front end can run commands.
void command_line_run(const std::string& line) {
    if (deck_front_end.command_line_run) deck_front_end.command_line_run(line.c_str());
}

class ReadContext {
public:
    ReadContext()
        : saved_(deck_front_end.read_context_enter ? deck_front_end.read_context_enter()
                                                   : nullptr) {}
    ~ReadContext() {
        if (deck_front_end.read_context_leave) deck_front_end.read_context_leave(saved_);
    }
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

private:
    void* saved_;
};

void run_command_file(std::unique_ptr<CardRecord> cards) {
    for (const CardRecord* card = cards.get(); card; card = card->next.get()) {
        const CardText& text = card->text;
        if (!text.empty() && text[0] == '*' && (text.size() < 2 || text[1] != '#')) continue;
        if (starts_with_nocase(text, ".control") || starts_with_nocase(text, ".endc")) continue;
        command_line_run(!text.empty() && text[0] == '*' ? text.substr(2) : text.str());
    }
}

class InteractiveOff {
public:
    InteractiveOff()
        : saved_(deck_front_end.interactive_set ? deck_front_end.interactive_set(false) : false) {}
    ~InteractiveOff() {
        if (deck_front_end.interactive_set) deck_front_end.interactive_set(saved_);
    }
    InteractiveOff(const InteractiveOff&) = delete;
    InteractiveOff& operator=(const InteractiveOff&) = delete;

private:
    bool saved_;
};

// True when the loaded deck will list as the packed deck as read does: the card pass cuts no
// card of it, and it holds the same cards (see card_list_lists_as).
bool listed_as_read(const std::string& as_read, const CardRecord* deck) {
    for (const CardRecord* card = deck->next.get(); card; card = card->next.get())
        if (card_text_cut_by_pass(card->text)) return false;
    return card_list_lists_as(as_read, deck);
}

void print_system_error(const char* name) {
    std::fprintf(stderr, "%s: %s\n", name, std::strerror(errno));
}

} // namespace

std::FILE* deck_output() {
    std::FILE* stream = deck_front_end.output_stream ? deck_front_end.output_stream() : nullptr;
    return stream ? stream : stdout;
}

LoadedCircuit::~LoadedCircuit() {
    // The chain behind this record is freed one record at a time.
    std::unique_ptr<LoadedCircuit> rest = std::move(next);
    while (rest)
        rest = std::move(rest->next);
    if (special_task) task_delete(circuit, special_task);
    if (default_task) task_delete(circuit, default_task);
    if (circuit) circuit_destroy(circuit);
    name_tables_free(name_tables);
    if (option_vars && deck_front_end.option_vars_free)
        deck_front_end.option_vars_free(option_vars);
}

void circuit_list_clear() {
    current_circuit = nullptr;
    circuit_list.reset();
}

std::unique_ptr<CardRecord> options_cards_take(CardRecord* deck) {
    std::unique_ptr<CardRecord> taken;
    if (!deck) return taken;
    for (std::unique_ptr<CardRecord>* link = &deck->next; *link;) {
        if (!starts_with_nocase((*link)->text, ".opt")) {
            link = &(*link)->next;
            continue;
        }
        std::unique_ptr<CardRecord> card = std::move(*link);
        *link = std::move(card->next);
        normalize_card_line(card->text);
        card->next = std::move(taken);
        taken = std::move(card);
    }
    return taken;
}

CircuitRecord* deck_to_circuit(CardRecord* deck, LoadedCircuit* loading) {
    deck_extensions_install();
    int card_count = 0;
    for (const CardRecord* card = deck; card; card = card->next.get())
        card_count++;
    NameTables* tables = name_tables_create(card_count);
    loading->name_tables = tables;

    CircuitRecord* circuit = nullptr;
    int error = sim_interface.circuit_create(&circuit);
    if (error) {
        report_core_error("CKTinit", error);
        return nullptr;
    }
    loading->circuit = circuit;
    circuit->name_tables = tables;

    Uid task_name = intern("default", tables);
    if (!task_name) return nullptr;
    error = sim_interface.task_create(circuit, &loading->default_task, task_name);
    if (error) {
        report_core_error("newTask", error);
        return nullptr;
    }
    const int options_type = options_analysis_index();
    if (options_type >= 0) {
        Uid options_name = intern("options", tables);
        if (!options_name) return nullptr;
        error = sim_interface.job_create(circuit, options_type, options_name,
                                         &loading->default_options, loading->default_task);
        if (error) {
            report_core_error("createOptions", error);
            return nullptr;
        }
        loading->current_options = loading->default_options;
    }
    loading->current_task = loading->default_task;

    CardRecord* cards = deck ? deck->next.get() : nullptr;
    model_pass(cards, tables);
    parse_cards(cards, circuit, tables, loading->default_task);
    model_list_free();
    return circuit;
}

bool card_messages_print(const CardRecord* deck, int* warnings) {
    // One walk over the deck: the cards with warnings are printed after every error.
    bool card_errors = false;
    std::vector<const CardRecord*> warned;
    for (const CardRecord* card = deck; card; card = card->next.get()) {
        if (!card->warning_text().empty()) warned.push_back(card);
        if (card->error_text().empty()) continue;
        card_errors = true;
        print_card_text("Error", card->line_number, card->error_text());
    }
    // A warning leaves the deck running on a guess (a default model, a parameter skipped): it
    // comes with its card, and the count goes into the listing.
    *warnings = 0;
    for (const CardRecord* card : warned) {
        print_card_text("Warning", card->line_number, card->warning_text());
        std::fprintf(stderr, "\tcard: %s\n", card->text.c_str());
        *warnings += card_message_count(card->warning_text());
    }
    return card_errors;
}

int deck_load(std::unique_ptr<CardRecord> deck, const std::string& title,
              std::vector<OutputCommand> output_commands, std::unique_ptr<CardRecord> options_cards,
              const char* file_name, std::optional<std::string> deck_as_read) {
    for (CardRecord* card = deck.get(); card; card = card->next.get())
        card->error_text().clear();

    LoadedCircuit* previous = current_circuit;
    if (previous && deck_front_end.word_classes_stash) deck_front_end.word_classes_stash(previous);
    auto loaded = std::make_unique<LoadedCircuit>();

    const bool parse = !boolean_variable("noparse");
    bool built = true;
    if (parse) built = deck_to_circuit(deck.get(), loaded.get()) != nullptr;

    if (deck_front_end.paged_output_start) deck_front_end.paged_output_start();
    int warnings = 0;
    const bool card_errors = card_messages_print(deck.get(), &warnings);

    if (card_errors || !built) {
        std::fprintf(stderr, "Error: failed to load the netlist without any errors\n");
        // The refused record is never registered; the previous circuit stays current.
        if (previous && deck_front_end.word_classes_adopt)
            deck_front_end.word_classes_adopt(previous);
        return 1;
    }

    LoadedCircuit* record = loaded.get();
    loaded->next = std::move(circuit_list);
    circuit_list = std::move(loaded);
    current_circuit = record;

    record->name = title;
    record->deck = std::move(deck);
    record->options_cards = std::move(options_cards);
    record->deck_as_read = std::move(deck_as_read);
    record->output_commands = std::move(output_commands);
    record->card_warnings = warnings;
    if (file_name) record->file_name = file_name;

    if (parse && deck_front_end.options_card_apply) {
        bool accepted = true;
        for (const CardRecord* card = record->options_cards.get(); card; card = card->next.get()) {
            std::size_t words = 0;
            while (words < card->text.size() && !is_white(card->text[words]))
                words++;
            if (!deck_front_end.options_card_apply(record, card->text.c_str() + words))
                accepted = false;
        }
        if (!accepted) {
            // The options are set on the registered circuit; a refused one takes it back.
            std::fprintf(stderr, "Error: failed to load the netlist without any errors\n");
            std::unique_ptr<LoadedCircuit> refused = std::move(circuit_list);
            circuit_list = std::move(refused->next);
            current_circuit = previous;
            if (previous && deck_front_end.word_classes_adopt)
                deck_front_end.word_classes_adopt(previous);
            return 1;
        }
    }
    if (deck_front_end.circuit_name_add) deck_front_end.circuit_name_add(title.c_str());
    return 0;
}

int read_deck(bool is_command_file, std::FILE* stream, const char* file_name) {
    deck_extensions_install();
    DeckReadStatus status;
    std::unique_ptr<CardRecord> deck = deck_read_lines(stream, &status, file_name);
    if (status.too_large) {
        std::fprintf(stderr, "Error: failed to load the netlist without any errors\n");
        std::fclose(stream);
        return 1;
    }
    if (!deck) {
        std::fprintf(stderr, "Error: the netlist is empty\n");
        std::fclose(stream);
        return 1;
    }
    if (!is_command_file && status.include_failed) {
        std::fprintf(stderr, "Error: failed to load the netlist without any errors\n");
        std::fclose(stream);
        return 1;
    }

    std::unique_ptr<CardRecord> options;
    if (!is_command_file) options = options_cards_take(deck.get());
    std::string as_read = card_list_pack(deck.get());

    std::string title;
    if (!is_command_file) {
        title = deck->text;
        if (!deck->next) {
            std::fprintf(deck_errors(), "Error: no lines in input\n");
            std::fclose(stream);
            return 1;
        }
    }
    std::fclose(stream);
    ReadContext context;

    if (is_command_file) {
        run_command_file(std::move(deck));
        return 0;
    }

    std::vector<std::string> command_lines;
    std::vector<OutputCommand> output_commands;
    bool commands = false;
    for (std::unique_ptr<CardRecord>* link = &deck->next; *link;) {
        CardRecord& card = **link;
        CardText& text = card.text;
        std::size_t lead = 0;
        while (lead < text.size() && static_cast<unsigned char>(text[lead]) <= ' ')
            lead++;
        const bool command_comment = text.starts_with("*#");
        if (lead < text.size() && text[lead] == '*' && !command_comment) {
            link = &card.next;
            continue;
        }
        std::string word = first_word(text);
        bool remove = true;
        if (starts_with_nocase(text, ".control")) {
            if (commands) std::fprintf(deck_errors(), "Warning: redundant .control card\n");
            commands = true;
        } else if (starts_with_nocase(text, ".endc")) {
            if (commands)
                commands = false;
            else
                std::fprintf(deck_errors(), "Warning: misplaced .endc card\n");
        } else if (commands || command_comment) {
            command_lines.push_back(command_comment ? text.substr(2) : text.str());
        } else if (!text.empty()) {
            normalize_card_line(word);
            normalize_card_line(text);
            if (is_output_card(word)) {
                output_commands.push_back({text.str(), card.line_number});
                remove = word != ".op" && word != ".tf";
            } else {
                remove = false;
            }
        }
        if (remove)
            *link = std::move(card.next);
        else
            link = &card.next;
    }

    if (deck->next) {
        std::fprintf(deck_output(), "\nCircuit: %s\n\n", title.c_str());
        if (!boolean_variable("nosubckt") && deck_front_end.subcircuits_expand) {
            deck->next = deck_front_end.subcircuits_expand(std::move(deck->next));
            if (!deck->next) return 1;
        }
        // A deck that lists as it was read keeps no second copy: a large one would carry its
        // text twice for as long as it is loaded.
        std::optional<std::string> kept;
        if (!listed_as_read(as_read, deck.get())) kept = std::move(as_read);
        std::string().swap(as_read);
        if (deck_load(std::move(deck), title, std::move(output_commands), std::move(options),
                      file_name, std::move(kept)) != 0)
            return 1;
    }
    for (const std::string& line : command_lines)
        command_line_run(line);
    return 0;
}

void inp_list(std::FILE* stream, CardRecord* deck, CardRecord* extra_cards, int kind) {
    if (kind != listing_logical && kind != listing_physical && kind != listing_deck) {
        std::fprintf(deck_errors(), "inp_list: Internal Error: bad type %d\n", kind);
        return;
    }
    if (stream == deck_output() && deck_front_end.paged_output_start)
        deck_front_end.paged_output_start();
    const bool renumber = boolean_variable("renumber");
    int running = 1;
    // Prints one card or physical line under the running number, which it then advances.
    auto list_line = [&](CardRecord& card) {
        if (renumber) card.line_number = running;
        running++;
        std::string shown = card.text.substr(0, 511);
        normalize_card_line(shown);
        if (kind == listing_deck) {
            std::fprintf(stream, "%s\n", shown.c_str());
            return;
        }
        std::fprintf(stream, "%6d : %s\n", card.line_number, shown.c_str());
        if (!card.error_text().empty()) std::fprintf(stream, "%s\n", card.error_text().c_str());
    };

    bool first = true;
    for (CardRecord* list : {deck, extra_cards}) {
        for (CardRecord* card = list; card; card = card->next.get()) {
            const bool title = first;
            first = false;
            const CardText& text = card->text;
            const char fifth = text.size() > 4 ? text[4] : '\0';
            const bool end_card =
                starts_with_nocase(text, ".end") &&
                !((fifth >= 'a' && fifth <= 'z') || (fifth >= 'A' && fifth <= 'Z'));
            const bool comment = !text.empty() && text[0] == '*';
            if (end_card || (kind == listing_logical && comment)) {
                running++;
                continue;
            }
            if (kind != listing_logical && card->physical_lines() && !title) {
                for (CardRecord* physical = card->physical_lines(); physical;
                     physical = physical->next.get())
                    list_line(*physical);
                if (renumber) card->line_number = running;
                running++;
                continue;
            }
            list_line(*card);
        }
    }
    if (kind == listing_deck)
        std::fprintf(stream, ".end\n");
    else
        std::fprintf(stream, "%6d : .end\n", running);
}

void com_listing(const std::vector<std::string>& args) {
    if (!current_circuit) {
        std::fprintf(deck_errors(), "Error: no circuit loaded.\n");
        return;
    }
    int kind = listing_logical;
    bool expand = false;
    for (const std::string& word : args) {
        switch (word.empty() ? '\0' : word[0]) {
        case 'l':
        case 'L':
            kind = listing_logical;
            break;
        case 'p':
        case 'P':
            kind = listing_physical;
            break;
        case 'd':
        case 'D':
            kind = listing_deck;
            break;
        case 'e':
        case 'E':
            expand = true;
            break;
        default:
            std::fprintf(deck_errors(), "Error: bad listing type %s\n", word.c_str());
        }
    }
    if (kind != listing_deck)
        std::fprintf(deck_output(), "\t%s\n\n", current_circuit->name.c_str());
    std::unique_ptr<CardRecord> as_read;
    if (!expand && current_circuit->deck_as_read) {
        as_read = card_list_unpack(*current_circuit->deck_as_read);
    } else if (!expand) {
        // The deck is what was read; a rebuild that failed may have left messages on it since.
        as_read = card_list_copy(current_circuit->deck.get());
        for (CardRecord* card = as_read.get(); card; card = card->next.get())
            card->error_text().clear();
    }
    inp_list(deck_output(), as_read ? as_read.get() : current_circuit->deck.get(),
             current_circuit->options_cards.get(), kind);
    // A renumbering listing leaves its numbers on the cards, as it does on the expanded deck.
    if (as_read && (current_circuit->deck_as_read || boolean_variable("renumber")))
        current_circuit->deck_as_read = card_list_pack(as_read.get());
}

void com_source(const std::vector<std::string>& args) {
    if (args.empty()) return;
    InteractiveOff interactive_off;
    std::FILE* stream = nullptr;
    char* temporary = nullptr;
    if (args.size() == 1) {
        stream = input_path_open(args[0].c_str(), "r");
        if (!stream) {
            print_system_error(args[0].c_str());
            return;
        }
    } else {
        temporary = temp_file_name("sp");
        // Our own file, made in the working folder: opened there, not searched for.
        stream = temporary ? std::fopen(temporary, "w+") : nullptr;
        if (!stream) {
            print_system_error(temporary ? temporary : "sp");
            if (temporary) std::remove(temporary);
            mem_free(temporary);
            return;
        }
        for (const std::string& name : args) {
            std::FILE* part = input_path_open(name.c_str(), "r");
            if (!part) {
                print_system_error(name.c_str());
                std::fclose(stream);
                std::remove(temporary);
                mem_free(temporary);
                return;
            }
            char block[512];
            std::size_t count;
            while ((count = std::fread(block, 1, sizeof block, part)) > 0)
                std::fwrite(block, 1, count, stream);
            std::fclose(part);
        }
        std::rewind(stream);
    }
    const bool command_file = str_contains(args[0].c_str(), ".tarnsiminit") ||
                              str_contains(args[0].c_str(), "tarnsim.rc");
    read_deck(command_file, stream, temporary ? nullptr : args[0].c_str());
    if (temporary) std::remove(temporary);
    mem_free(temporary);
}

void source_file(const char* name) {
    com_source({name ? name : ""});
}

bool run_editor(const char* file_name) {
    std::string editor;
    if (std::optional<std::string> setting =
            deck_front_end.text_variable ? deck_front_end.text_variable("editor") : std::nullopt)
        editor = *setting;
    else if (const char* environment = std::getenv("EDITOR"))
        editor = environment;
    else
        editor = env_settings().editor;
    if (editor.empty()) editor = "/usr/bin/vi";

    std::vector<std::string> words;
    for (const char* cursor = editor.c_str(); char* word = next_token(&cursor);) {
        words.emplace_back(word);
        mem_free(word);
    }
    if (words.empty()) words.emplace_back("/usr/bin/vi");
    words.emplace_back(file_name ? file_name : "");
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void com_edit(const std::vector<std::string>& args) {
    {
        InteractiveOff interactive_off;
        if (!args.empty()) {
            const char* name = args[0].c_str();
            if (!run_editor(name)) return;
            std::FILE* stream = input_path_open(name, "r");
            if (!stream) {
                print_system_error(name);
                return;
            }
            read_deck(false, stream, name);
        } else {
            const bool permanent = current_circuit && current_circuit->file_name;
            std::string name;
            if (permanent) {
                name = *current_circuit->file_name;
            } else {
                char* temporary = temp_file_name("sp");
                if (!temporary) {
                    print_system_error("sp");
                    return;
                }
                name = temporary;
                mem_free(temporary);
            }
            if (!permanent) {
                std::FILE* file = std::fopen(name.c_str(), "w");
                if (!file) {
                    print_system_error(name.c_str());
                    return;
                }
                if (!current_circuit) {
                    std::fprintf(file, "tarnsim test deck\n");
                } else {
                    inp_list(file, current_circuit->deck.get(),
                             current_circuit->options_cards.get(), listing_deck);
                    std::fprintf(deck_errors(),
                                 "Warning: editing a temporary file -- circuit not saved\n");
                }
                std::fclose(file);
            }
            const bool edited = run_editor(name.c_str());
            std::FILE* stream = edited ? input_path_open(name.c_str(), "r") : nullptr;
            if (edited && !stream) print_system_error(name.c_str());
            if (stream) read_deck(false, stream, permanent ? name.c_str() : nullptr);
            if (!permanent) std::remove(name.c_str());
            if (!stream) return;
        }
    }
    std::fprintf(deck_output(), "run circuit? ");
    std::fflush(deck_output());
    std::optional<std::string> answer;
    if (deck_front_end.input_line) {
        answer = deck_front_end.input_line(512);
    } else {
        char line[512];
        if (std::fgets(line, sizeof line, stdin)) answer = line;
    }
    if (answer && answer->front() == 'n') return;
    std::fprintf(deck_output(), "running circuit\n");
    if (deck_front_end.circuit_run) deck_front_end.circuit_run();
}
