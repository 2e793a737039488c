#include "simulator/input/subcircuits.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "simulator/input/card_tokens.h"
#include "simulator/input/card_values.h"
#include "simulator/input/deck_reader.h"
#include "simulator/input/include_files.h"
#include "simulator/util/utilities.h"

namespace {

// Instance cards nest at most this deep: each pass of a level expands one more level.
constexpr int max_passes = 22;
// Each level of nested definitions is expanded by a call of its own, so the nesting stays well
// inside what the stack holds (also in the sanitizer builds, whose frames are larger).
constexpr int max_definition_depth = 1000;
// Nested definitions that each hold several instances multiply: the copies are capped so that
// such a deck is refused instead of exhausting memory.
constexpr std::size_t max_copied_cards = 1000000;

struct Settings {
    std::string start = ".subckt";
    std::string end = ".ends";
    std::string invoke = "X";
    std::string model = ".model";
    bool no_bjt_hack = false;
};

Settings settings_read() {
    Settings settings;
    auto text = [](const char* name, std::string& value) {
        if (!deck_front_end.text_variable) return;
        if (std::optional<std::string> set = deck_front_end.text_variable(name)) value = *set;
    };
    text("substart", settings.start);
    text("subend", settings.end);
    text("subinvoke", settings.invoke);
    text("modelline", settings.model);
    settings.no_bjt_hack =
        deck_front_end.boolean_variable && deck_front_end.boolean_variable("nobjthack");
    return settings;
}

bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// One word as next_token reads it (white space ends it, and a comma outside "(" ")" and "[" "]";
// the blanks and commas behind it are skipped), without its length limit. False at the end.
bool next_word(const char*& p, std::string* word) {
    while (is_space(*p))
        p++;
    if (!*p) return false;
    const char* start = p;
    int depth = 0;
    for (; *p && !is_space(*p); p++) {
        if (*p == '(' || *p == '[')
            depth++;
        else if (*p == ')' || *p == ']')
            depth--;
        else if (*p == ',' && depth < 1)
            break;
    }
    word->assign(start, p);
    while (is_space(*p) || *p == ',')
        p++;
    return true;
}

std::vector<std::string> words_of(const char* text) {
    std::vector<std::string> words;
    const char* p = text;
    for (std::string word; next_word(p, &word);)
        words.push_back(word);
    return words;
}

// The formal nodes of a definition: a word ends at a blank, a tab, or a comma outside
// parentheses and brackets.
std::vector<std::string> formal_words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (is_blank(text[i]) || text[i] == ','))
            i++;
        if (i >= text.size()) break;
        const std::size_t start = i;
        int depth = 0;
        for (; i < text.size() && !is_blank(text[i]); i++) {
            if (text[i] == '(' || text[i] == '[')
                depth++;
            else if (text[i] == ')' || text[i] == ']')
                depth--;
            else if (text[i] == ',' && depth < 1)
                break;
        }
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool starts_with_nocase(const char* text, const std::string& prefix) {
    return str_prefix_nocase(prefix.c_str(), text) != 0;
}

// Without its trailing blanks, and holding no more storage than that: the texts of the copies
// are built piece by piece, and a large expansion keeps every one of them.
std::string trim_right(std::string text) {
    while (!text.empty() && is_blank(text.back()))
        text.pop_back();
    text.shrink_to_fit();
    return text;
}

struct SubcktParam {
    std::string name;
    std::string value;
};
using ParamList = std::vector<SubcktParam>;

// The value of the last pair named `name` (the pairs are kept in card order; the last one
// written wins).
const std::string* param_find(const ParamList& list, const std::string& name) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->name == name) return &it->value;
    return nullptr;
}

// "name=value" pairs; names end at blanks, tabs, "=", "(", ")" and ",", values are one word.
// Separators left at the end (a closing parenthesis) and a name without a value add nothing.
ParamList param_list_read(const std::string& text) {
    ParamList list;
    const char* p = text.c_str();
    while (*p) {
        std::string name = card_token(&p);
        if (name.empty()) break;
        std::string value;
        if (!next_word(p, &value)) break;
        list.push_back({std::move(name), std::move(value)});
    }
    return list;
}

// Splits the text behind a name at its parameters: the first "=" marks them, and the word
// before it is the first parameter's name. `head` is the text before that word.
void params_split(const std::string& text, std::string* head, ParamList* params) {
    const std::size_t equal = text.find('=');
    if (equal == std::string::npos) {
        *head = trim_right(text);
        return;
    }
    std::size_t k = equal;
    while (k > 0 && is_blank(text[k - 1]))
        k--;
    while (k > 0 && !is_blank(text[k - 1]))
        k--;
    *params = param_list_read(text.substr(k));
    *head = trim_right(text.substr(0, k));
}

struct SubcktDef {
    std::string name;
    std::vector<std::string> formals; // the formal nodes, read once for all its instances
    std::unique_ptr<CardRecord> body;
    std::size_t card_count = 0; // of the body after its own expansion
    ParamList defaults;
};

// The definitions of one level by name; a name found again replaces the definition before. One
// flat array probed in place, each slot with the hash of its name: with 100k definitions a lookup
// reads a slot and the definition it names, where a table of linked nodes misses the cache once
// per node and frees every node when the level ends.
class DefinitionIndex {
public:
    // Room for `count` definitions without growing.
    void reserve(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        if (size > slots_.size()) resize(size);
    }
    void insert(SubcktDef* definition) {
        if (2 * (count_ + 1) > slots_.size()) resize(slots_.empty() ? 16 : 2 * slots_.size());
        const std::size_t hash = std::hash<std::string>{}(definition->name);
        for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (!slot.definition) {
                slot = {hash, definition};
                count_++;
                return;
            }
            if (slot.hash == hash && slot.definition->name == definition->name) {
                slot.definition = definition;
                return;
            }
        }
    }
    SubcktDef* find(const std::string& name) const {
        if (slots_.empty()) return nullptr;
        const std::size_t hash = std::hash<std::string>{}(name);
        for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[i];
            if (!slot.definition) return nullptr;
            if (slot.hash == hash && slot.definition->name == name) return slot.definition;
        }
    }

private:
    struct Slot {
        std::size_t hash = 0;
        SubcktDef* definition = nullptr; // null: the slot is free
    };
    void resize(std::size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots_);
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.definition) insert(slot.definition);
    }
    std::vector<Slot> slots_; // empty, or a power of two at most half full
    std::size_t count_ = 0;
};

// An instance card split into its parts.
struct InstanceCall {
    std::string instance;            // the instance name I
    std::vector<std::string> actual; // the nodes and the definition name
    std::string definition;
    ParamList params;
};

InstanceCall instance_call(const char* text, const Settings& settings) {
    InstanceCall call;
    const char* p = text;
    std::string first;
    next_word(p, &first);
    std::size_t skip = std::min(settings.invoke.size(), first.size());
    while (skip < first.size() && (is_blank(first[skip]) || first[skip] == ':'))
        skip++;
    call.instance = first.substr(skip);
    std::string actual_text;
    params_split(p, &actual_text, &call.params);
    call.actual = words_of(actual_text.c_str());
    if (!call.actual.empty()) call.definition = call.actual.back();
    return call;
}

// The node binding of one instance: the n-th formal name to the n-th actual name, first
// binding wins. It refers to the definition's and the call's words, which outlive it.
class Binding {
public:
    Binding(const std::vector<std::string>& formal, const std::vector<std::string>& actual,
            const std::string& instance)
        : formal_(&formal), actual_(&actual), instance_(&instance) {}

    // The bound name, or none; "0" and "anchor" are global and stay. An unknown of a mechanical
    // node ("tip$$x", "tipdiv$$x") follows its node: a mechanical terminal is one formal node
    // that carries all its unknowns. The unknowns of a fixed node are ground, so that the
    // sources and branches inside that name them hold it where the MEMS devices hold it.
    std::optional<std::string> bound(const std::string& node) const {
        if (is_fixed_node(node)) return node;
        if (const std::string* actual = actual_of(node)) return *actual;
        std::size_t suffix = node.find("div$$");
        if (suffix == std::string::npos) suffix = node.find("$$");
        if (suffix == std::string::npos || suffix == 0) return std::nullopt;
        const std::string base = node.substr(0, suffix);
        if (is_fixed_node(base)) return std::string("0");
        if (const std::string* actual = actual_of(base))
            return is_fixed_node(*actual) ? "0" : *actual + node.substr(suffix);
        return std::nullopt;
    }
    std::string node(const std::string& name) const {
        if (std::optional<std::string> actual = bound(name)) return *actual;
        return *instance_ + ":" + name;
    }
    // A device name chained with the instance: L:I:R (R the rest after the letter, one colon
    // after it skipped), or L:I when there is no rest. With `mems` a name beginning with "_"
    // keeps the "_" and takes its second character as the letter.
    std::string device(const std::string& word, bool mems) const {
        if (word.empty()) return word;
        std::string prefix;
        std::size_t letter = 0;
        if (mems && word.size() >= 2 && word[0] == '_') {
            prefix = "_";
            letter = 1;
        }
        std::string rest = word.substr(letter + 1);
        if (!rest.empty() && rest[0] == ':') rest.erase(0, 1);
        std::string name = prefix + word[letter] + ":" + *instance_;
        if (!rest.empty()) name += ":" + rest;
        return name;
    }

private:
    const std::string* actual_of(const std::string& formal) const {
        for (std::size_t i = 0; i < formal_->size(); i++)
            if ((*formal_)[i] == formal) return &(*actual_)[i];
        return nullptr;
    }

    const std::vector<std::string>* formal_;
    const std::vector<std::string>* actual_; // at least as long as formal_
    const std::string* instance_;
};

struct FieldCounts {
    int nodes = 0;
    int devices = 0;
};

std::FILE* errors() {
    return deck_errors();
}

class Expander {
public:
    explicit Expander(Settings settings) : settings_(std::move(settings)) {}

    // Step 1: the parentheses around the nodes of start cards and of other cards' node lists.
    void parentheses_remove(CardRecord* cards) const {
        for (CardRecord* card = cards; card; card = card->next.get()) {
            std::string text = card->text.str();
            std::size_t open = std::string::npos;
            if (starts_with(text, settings_.start)) {
                open = text.find('(');
            } else {
                const char* p = text.c_str();
                std::string word;
                if (next_word(p, &word) && *p == '(')
                    open = static_cast<std::size_t>(p - text.c_str());
            }
            if (open == std::string::npos) continue;
            text.erase(open, 1);
            const std::size_t close = text.find(')', open);
            if (close != std::string::npos) text.erase(close, 1);
            card->text = text;
        }
    }

    // Step 2: one level. False after its messages.
    bool level_expand(std::unique_ptr<CardRecord>& cards) {
        Level level;
        Level* outer = level_;
        level_ = &level;
        const bool ok = level_run(cards, level);
        level_ = outer;
        return ok;
    }

private:
    struct Level {
        // In the order found. Nothing points at them until all are taken, so they may move
        // while the vector grows; a level without definitions (most bodies) allocates nothing.
        std::vector<SubcktDef> definitions;
        // By name, the one found last: every instance card looks its definition up.
        DefinitionIndex by_name;
        std::unordered_set<std::string> model_names;
    };

    // The definitions a copied instance card is nested in, innermost first.
    struct Ancestry {
        const SubcktDef* definition;
        std::shared_ptr<const Ancestry> outer;
    };

    // What the passes of one level know about the instance cards of its copies.
    struct PassState {
        // The definitions each copied instance card is nested in.
        std::unordered_map<const CardRecord*, std::shared_ptr<const Ancestry>> ancestry;
        // Instance cards refused with a message of their own (not reported as unknown).
        std::unordered_set<const CardRecord*> refused;
        bool failed = false;
        // Of the pass that runs: instance cards its copies brought in, and instance cards it
        // left because no definition of the level has their name.
        std::size_t copied_instances = 0;
        std::size_t unexpanded = 0;
    };

    bool is_instance(const CardRecord* card) const {
        return starts_with_nocase(card->text.c_str(), settings_.invoke);
    }

    // The definition of the level named `name` (the one found last wins).
    SubcktDef* definition_find(const std::string& name) const {
        return level_->by_name.find(name);
    }

    bool level_run(std::unique_ptr<CardRecord>& cards, Level& level) {
        if (!definitions_take(cards, level)) return false;
        if (level.definitions.empty()) return true;
        for (SubcktDef& definition : level.definitions) {
            definition_depth_++;
            const bool expanded = level_expand(definition.body);
            definition_depth_--;
            if (!expanded) return false;
            for (const CardRecord* c = definition.body.get(); c; c = c->next.get())
                definition.card_count++;
        }
        for (CardRecord* card = cards.get(); card; card = card->next.get()) {
            if (!starts_with(card->text, settings_.model)) continue;
            const std::vector<std::string> words = words_of(card->text.c_str());
            if (words.size() > 1) level.model_names.insert(words[1]);
        }

        PassState state;
        bool left = true; // instance cards may be left for the report below
        for (int pass = 0; pass < max_passes; pass++) {
            bool met = false;
            state.copied_instances = state.unexpanded = 0;
            for (std::unique_ptr<CardRecord>* link = &cards; *link;) {
                CardRecord* card = link->get();
                if (!is_instance(card) || (!state.refused.empty() && state.refused.count(card))) {
                    link = &card->next;
                    continue;
                }
                met = true;
                link = instance_expand(link, state);
            }
            if (!met) left = false;
            if (state.failed || !met) break;
            // Without new instance cards a further pass meets only the cards this one could not
            // expand, and expands none of them either: a large deck is walked once less.
            if (state.copied_instances == 0) {
                left = state.unexpanded > 0;
                break;
            }
        }
        if (copies_exceeded_) return false;

        bool unknown = false;
        for (CardRecord* card = left ? cards.get() : nullptr; card; card = card->next.get()) {
            if (!is_instance(card) || (!state.refused.empty() && state.refused.count(card)))
                continue;
            // A card whose definition exists is left only when the passes ran out.
            if (definition_find(instance_call(card->text.c_str(), settings_).definition))
                std::fprintf(errors(),
                             "Error: subcircuit instances nested deeper than %d levels: %s\n",
                             max_passes, card->text.c_str());
            else
                std::fprintf(errors(), "Error: unknown subckt: %s\n", card->text.c_str());
            unknown = true;
        }
        return !unknown && !state.failed;
    }

    // Step 2.1: takes the definitions out of the cards.
    bool definitions_take(std::unique_ptr<CardRecord>& cards, Level& level) {
        for (std::unique_ptr<CardRecord>* link = &cards; *link;) {
            CardRecord* card = link->get();
            if (starts_with(card->text, settings_.end)) {
                std::fprintf(errors(), "Error: misplaced %s line: %s\n", settings_.end.c_str(),
                             card->text.c_str());
                return false;
            }
            if (!starts_with(card->text, settings_.start)) {
                link = &card->next;
                continue;
            }
            CardRecord* end_card = nullptr;
            int depth = 0;
            int deepest = 0; // definitions nested inside this one
            for (CardRecord* c = card->next.get(); c && !end_card; c = c->next.get()) {
                if (starts_with(c->text, settings_.start))
                    deepest = std::max(deepest, ++depth);
                else if (starts_with(c->text, settings_.end) && depth-- == 0)
                    end_card = c;
            }
            if (!end_card) {
                std::fprintf(errors(), "Error: no %s line.\n", settings_.end.c_str());
                return false;
            }
            if (definition_depth_ + 1 + deepest > max_definition_depth) {
                std::fprintf(errors(),
                             "Error: subcircuit definitions nested deeper than %d levels\n",
                             max_definition_depth);
                return false;
            }
            SubcktDef& definition = level.definitions.emplace_back();
            const char* p = card->text.c_str();
            std::string keyword;
            next_word(p, &keyword);
            next_word(p, &definition.name);
            std::string formal_text;
            params_split(p, &formal_text, &definition.defaults);
            definition.formals = formal_words(formal_text);

            std::unique_ptr<CardRecord> start_card = std::move(*link);
            std::unique_ptr<CardRecord> body = std::move(start_card->next);
            std::unique_ptr<CardRecord>* body_end = &body;
            while (body_end->get() != end_card)
                body_end = &(*body_end)->next;
            std::unique_ptr<CardRecord> end_owned = std::move(*body_end);
            *link = std::move(end_owned->next);
            definition.body = std::move(body);
        }
        // Indexed once they are all known: the table is made at its size instead of growing.
        level.by_name.reserve(level.definitions.size());
        for (SubcktDef& definition : level.definitions)
            level.by_name.insert(&definition);
        return true;
    }

    // Step 3: replaces the instance card at `link` by the translated copy of its definition.
    // Returns the link of the card that followed the instance card.
    std::unique_ptr<CardRecord>* instance_expand(std::unique_ptr<CardRecord>* link,
                                                 PassState& state) {
        CardRecord* card = link->get();
        const InstanceCall call = instance_call(card->text.c_str(), settings_);
        SubcktDef* definition = definition_find(call.definition);
        if (!definition) {
            state.unexpanded++;
            return &card->next;
        }

        std::shared_ptr<const Ancestry> outer;
        if (auto found = state.ancestry.find(card); found != state.ancestry.end())
            outer = found->second;
        bool recursive = false;
        for (const Ancestry* a = outer.get(); a && !recursive; a = a->outer.get())
            recursive = a->definition == definition;
        if (recursive) {
            std::fputs("Error: infinite subckt recursion\n", errors());
            std::fprintf(errors(), "Error: unknown subckt: %s\n", card->text.c_str());
            state.refused.insert(card);
            state.failed = true;
            return &card->next;
        }
        auto chain = std::make_shared<const Ancestry>(Ancestry{definition, std::move(outer)});
        if (copied_cards_ + definition->card_count > max_copied_cards) {
            if (!copies_exceeded_)
                std::fprintf(errors(), "Error: subcircuit expansion exceeds %zu cards\n",
                             max_copied_cards);
            copies_exceeded_ = true;
            state.refused.insert(card);
            state.failed = true;
            return &card->next;
        }
        copied_cards_ += definition->card_count;

        std::unique_ptr<CardRecord> copy = card_list_copy(definition->body.get());
        std::vector<std::string> local_models = model_cards_rename(copy.get(), call.instance);
        if (!local_models.empty()) model_references_rename(copy.get(), call.instance, local_models);
        if (!copy_translate(copy.get(), call, *definition, local_models)) state.failed = true;

        CardRecord* tail = nullptr;
        for (CardRecord* c = copy.get(); c; c = c->next.get()) {
            if (is_instance(c)) {
                state.ancestry[c] = chain;
                state.copied_instances++;
            }
            tail = c;
        }
        state.ancestry.erase(card);
        std::unique_ptr<CardRecord> after = std::move(card->next);
        if (!tail) {
            *link = std::move(after);
            return link;
        }
        tail->next = std::move(after);
        *link = std::move(copy);
        return &tail->next;
    }

    // Step 7: the model cards of a copy take the instance name; returns their names as written.
    std::vector<std::string> model_cards_rename(CardRecord* copy, const std::string& instance) {
        std::vector<std::string> local;
        for (CardRecord* card = copy; card; card = card->next.get()) {
            if (!starts_with(card->text, ".model")) continue;
            const char* p = card->text.c_str();
            std::string first;
            std::string name;
            next_word(p, &first);
            if (!next_word(p, &name)) continue;
            const std::string renamed = instance + ":" + name;
            card->text = first + " " + renamed + " " + p;
            local.push_back(name);
            level_->model_names.insert(renamed);
        }
        return local;
    }

    static int model_field_count(std::string_view text) {
        if (text.empty()) return 0;
        if (text[0] == '_') return 1;
        switch (std::tolower(static_cast<unsigned char>(text[0]))) {
        case 'd':
        case 'j':
        case 'm':
        case 'o':
        case 's':
        case 'u':
        case 'w':
        case 'z':
            return 1;
        case 'c':
        case 'q':
        case 'r':
            return 2;
        default:
            return 0;
        }
    }

    // Step 8: device cards of a copy that name one of its own models name the renamed one.
    void model_references_rename(CardRecord* copy, const std::string& instance,
                                 const std::vector<std::string>& local) {
        for (CardRecord* card = copy; card; card = card->next.get()) {
            const int models = model_field_count(card->text);
            if (models == 0) continue;
            const FieldCounts counts = field_counts(card->text, local, false);
            const char* p = card->text.c_str();
            std::string rebuilt;
            std::string word;
            bool complete = next_word(p, &word);
            rebuilt = word + " ";
            for (int i = 0; complete && i < counts.nodes + counts.devices; i++) {
                complete = next_word(p, &word);
                if (complete) rebuilt += word + " ";
            }
            if (!complete) continue;
            for (int i = 0; i < models && next_word(p, &word); i++) {
                const bool own = std::find(local.begin(), local.end(), word) != local.end();
                rebuilt += (own ? instance + ":" + word : word) + " ";
            }
            card->text = trim_right(rebuilt + p);
        }
    }

    bool model_name_known(const std::string& word, const std::vector<std::string>& local) const {
        return level_->model_names.count(word) ||
               std::find(local.begin(), local.end(), word) != local.end();
    }

    // The node and device-reference fields of a card (step 5's tables). `report`: print the
    // warnings and errors that the counting meets.
    FieldCounts field_counts(const CardText& text, const std::vector<std::string>& local,
                             bool report) const {
        FieldCounts counts;
        if (text.empty() || text[0] == '*' || text[0] == '.') return counts;
        const bool mems = text[0] == '_';
        const char letter = static_cast<char>(std::tolower(
            static_cast<unsigned char>(mems ? (text.size() > 1 ? text[1] : '\0') : text[0])));
        auto fields = [&](int nodes, int devices) {
            counts.nodes = nodes;
            counts.devices = devices;
            return counts;
        };
        if (mems) {
            switch (letter) {
            case 'i':
            case 'o':
                return fields(0, 0);
            case 'v':
                return fields(0, 1);
            case 'f':
            case 'h':
            case 'm':
                return fields(1, 0);
            case 'b':
            case 'l':
            case 's':
                return fields(2, 0);
            case 'd':
            case 'p':
                return fields(2, 1);
            case 'g':
                return fields(2, 2);
            case 'c':
            case 'e':
            case 'r':
            case 'w':
                return fields(4, 0);
            default:
                break;
            }
        } else {
            switch (letter) {
            case 'k':
                return fields(0, 2);
            case 'x':
                return fields(instance_node_count(text, report), 0);
            case 'b':
            case 'c':
            case 'd':
            case 'i':
            case 'l':
            case 'r':
            case 'v':
                return fields(2, 0);
            case 'f':
            case 'h':
            case 'w':
                return fields(2, 1);
            case 'j':
            case 'u':
            case 'z':
                return fields(3, 0);
            case 'e':
            case 'g':
            case 'm':
            case 'o':
            case 's':
            case 't':
                return fields(4, 0);
            case 'q':
                return fields(bjt_node_count(text, local, report), 0);
            default:
                break;
            }
        }
        if (report) std::fprintf(errors(), "Warning: unknown device type: %c\n", letter);
        return fields(2, 0);
    }

    int instance_node_count(const CardText& text, bool report) const {
        const InstanceCall call = instance_call(text.c_str(), settings_);
        if (const SubcktDef* definition = definition_find(call.definition))
            return static_cast<int>(definition->formals.size());
        if (report)
            std::fprintf(errors(), "Error: no such subcircuit: %s\n", call.definition.c_str());
        return 0;
    }

    // A bipolar transistor has a fourth (substrate) node unless its fifth word is a model name.
    int bjt_node_count(const CardText& text, const std::vector<std::string>& local,
                       bool report) const {
        if (settings_.no_bjt_hack) return 4;
        const std::vector<std::string> words = words_of(text.c_str());
        if (words.size() == 3) return 3;
        if (words.size() < 3) {
            if (report) std::fprintf(errors(), "Error: too few nodes for BJT: %s\n", text.c_str());
            return 0;
        }
        if (words.size() < 5 || model_name_known(words[4], local)) return 3;
        return 4;
    }

    // Step 4: binds the formal nodes to the instance's nodes; none after the message.
    static std::optional<Binding> nodes_bind(const InstanceCall& call,
                                             const SubcktDef& definition) {
        const std::vector<std::string>& formal = definition.formals;
        const std::vector<std::string>& actual = call.actual;
        const char* problem = nullptr;
        if (actual.size() <= formal.size())
            problem = "Too few";
        else if (actual[formal.size()] != call.definition)
            problem = "Too many";
        if (problem) {
            std::fprintf(stderr, "%s parameters for subcircuit type \"%s\" (instance: x%s)\n",
                         problem, call.definition.c_str(), call.instance.c_str());
            return std::nullopt;
        }
        return Binding(formal, actual, call.instance);
    }

    // Step 5: rewrites every card of the copy for the instance. False when any card failed.
    bool copy_translate(CardRecord* copy, const InstanceCall& call, const SubcktDef& definition,
                        const std::vector<std::string>& local) const {
        const std::optional<Binding> binding = nodes_bind(call, definition);
        if (!binding) return false;
        bool ok = true;
        for (CardRecord* card = copy; card; card = card->next.get()) {
            const CardText& text = card->text;
            if (text.empty() || text[0] == '*' || text[0] == '.') continue;
            const bool mems = text[0] == '_';
            const FieldCounts counts = field_counts(text, local, true);
            const char* p = text.c_str();
            std::string name;
            if (!next_word(p, &name)) continue;
            std::vector<std::string> nodes;
            std::vector<std::string> devices;
            auto read = [&](int count, std::vector<std::string>& words, const char* message) {
                std::string word;
                for (int i = 0; i < count; i++) {
                    if (!next_word(p, &word)) {
                        std::fprintf(errors(), message, text.c_str());
                        return false;
                    }
                    words.push_back(word);
                }
                return true;
            };
            const bool complete =
                mems ? read(counts.devices, devices, "Error: too few devs: %s\n") &&
                           read(counts.nodes, nodes, "Error: too few nodes: %s\n")
                     : read(counts.nodes, nodes, "Error: too few nodes: %s\n") &&
                           read(counts.devices, devices, "Error: too few devs: %s\n");
            if (!complete) {
                ok = false;
                continue;
            }
            std::string rebuilt = binding->device(name, mems) + " ";
            std::string node_text;
            for (const std::string& node : nodes)
                node_text += binding->node(node) + " ";
            std::string device_text;
            for (const std::string& device : devices)
                device_text += binding->device(device, mems) + " ";
            rebuilt += mems ? device_text + node_text : node_text + device_text;
            std::string rest;
            if (!rest_translate(p, *binding, call.params, definition.defaults, &rest)) ok = false;
            card->text = trim_right(rebuilt + rest);
        }
        return ok;
    }

    // Step 6: the rest of a card with its parameter, voltage and current references rewritten.
    static bool rest_translate(const char* p, const Binding& binding, const ParamList& params,
                               const ParamList& defaults, std::string* out) {
        bool after_letter = false;
        while (*p) {
            const char c = *p;
            if (c == '{' || c == '\'') {
                const char close = c == '{' ? '}' : '\'';
                const char* end = p[1] ? std::strchr(p + 1, close) : nullptr;
                if (!end) {
                    std::fprintf(errors(), "Error: Incomplete parenthesis: %s\n", p);
                    return false;
                }
                const std::string key(p + 1, end);
                if (const std::string* value = param_find(params, key))
                    *out += *value;
                else if (const std::string* value = param_find(defaults, key))
                    *out += *value;
                else
                    *out += "{" + key + "}";
                p = end + 1;
                after_letter = false;
                continue;
            }
            const bool voltage = c == 'v' || c == 'V';
            if ((voltage || c == 'i' || c == 'I') && !after_letter) {
                const char* q = p + 1;
                while (is_blank(*q))
                    q++;
                if (*q == '(') {
                    q++;
                    while (is_blank(*q))
                        q++;
                    *out += c;
                    *out += '(';
                    const char* name_end = q + std::strcspn(q, " \t,)");
                    const std::string first(q, name_end);
                    if (!first.empty())
                        *out += voltage ? binding.node(first) : binding.device(first, false);
                    p = name_end;
                    if (voltage) {
                        const char* r = p + std::strspn(p, " \t,");
                        if (*r && *r != ')') {
                            const char* second_end = r + std::strcspn(r, " \t)");
                            *out += "," + binding.node(std::string(r, second_end));
                            p = second_end;
                        }
                    }
                    after_letter = false;
                    continue;
                }
            }
            *out += c;
            after_letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
            p++;
        }
        return true;
    }

    Settings settings_;
    Level* level_ = nullptr;
    int definition_depth_ = 0;     // definitions enclosing the level being expanded
    std::size_t copied_cards_ = 0; // cards copied into the deck by this expansion
    bool copies_exceeded_ = false;
};

} // namespace

std::unique_ptr<CardRecord> subckt_expand(std::unique_ptr<CardRecord> cards) {
    Expander expander(settings_read());
    expander.parentheses_remove(cards.get());
    if (!expander.level_expand(cards)) return nullptr;
    return cards;
}

void subcircuits_install() {
    deck_front_end.subcircuits_expand = subckt_expand;
}
