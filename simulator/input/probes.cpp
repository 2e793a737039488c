/*
 * Turns ".let" and ".probe" cards into records on the circuit's two lists and fills those records
 * while the jobs run. dot_let and dot_probe append the records; let_save_prepare and
 * probe_save_prepare then ask for the vectors they name to be saved. During a sweep
 * probe_point_add stores the swept value, and probe_kind_set followed by probe_bind attaches the
 * vectors of a new plot. After the jobs let_evaluate must run before probe_collect, which copies
 * its results into the places probe_bind left open.
 */
#include "simulator/input/probes.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "simulator/core/task_run.h"
#include "simulator/input/card_tokens.h"
#include "simulator/input/dot_cards.h"

DeckVectorServices deck_vector_services;

namespace {

// Expression items are evaluated into vectors of their own, named once per item.
int probe_result_counter = 0;

// Hands the record to the circuit and returns a plain pointer for the lists, which own nothing.
// The shared_ptr is made from the typed pointer, so it destroys a Record whatever pointer type the
// list holds.
template <class Record> Record* circuit_keep(CircuitRecord* circuit, std::unique_ptr<Record> record) {
    Record* kept = record.get();
    circuit->extension_records.push_back(std::shared_ptr<Record>(std::move(record)));
    return kept;
}

// strchr also finds the zero that ends `set`, so a zero `c` is refused first; without that test
// skip() would run past the end of the text.
bool is_one_of(char c, const char* set) {
    return c && std::strchr(set, c);
}

char* skip(char* p, const char* set) {
    while (is_one_of(*p, set))
        p++;
    return p;
}

// A word of a ".let" card: up to a blank, a tab or "="; the position stays behind it.
std::string let_word(char** position) {
    char* p = skip(*position, " \t");
    char* begin = p;
    while (*p && !is_one_of(*p, " \t="))
        p++;
    *position = p;
    return std::string(begin, p);
}

std::string trimmed(const char* text) {
    const char* end = text + std::strlen(text);
    while (end > text && is_one_of(end[-1], " \t\r\n"))
        end--;
    return std::string(text, end);
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The calls of the vector language whose argument is an output of the circuit.
bool is_output_form(const std::string& name) {
    for (const char* form : {"v", "i", "x", "y", "z", "px", "py", "pz", "vx", "vy", "vz", "vpx",
                             "vpy", "vpz"})
        if (name == form) return true;
    return false;
}

// Characters that end a name of an expression.
constexpr const char* name_ends = " \t\r\n'\"+-*/^(),[]<>=&|~%";

// One word can add several names or none, as the mapping decides.
void output_word_add(const std::string& word, std::vector<std::string>& words) {
    if (!deck_vector_services.output_names) {
        words.push_back(word);
        return;
    }
    for (std::string& name : deck_vector_services.output_names(word.c_str()))
        words.push_back(std::move(name));
}

bool is_quote(const std::string& token) {
    return !token.empty() && token.front() == '\'';
}

std::string unquoted(const std::string& token) {
    if (!is_quote(token)) return token;
    // `end` is the index behind the last character kept: "'v(a)*2'" has 8 characters, so end is 7
    // and the 6 characters from index 1 remain. Without a closing quote the text runs to its end.
    const size_t end = token.size() > 1 && token.back() == '\'' ? token.size() - 1 : token.size();
    return token.substr(1, end - 1);
}

struct CardToken {
    std::string text;
    int separator = 0; // what quoted_ext_token returned after it
};

// A token without text is dropped but reading goes on while a separator was returned, so the
// tokens in the result have text. A null `rest` gives an empty list.
std::vector<CardToken> card_tokens(char* rest) {
    std::vector<CardToken> tokens;
    char* position = rest;
    for (;;) {
        CardToken token;
        token.separator = quoted_ext_token(&position, &token.text);
        if (token.text.empty() && !token.separator) break;
        if (!token.text.empty()) tokens.push_back(std::move(token));
        if (!token.separator) break;
    }
    return tokens;
}

int kind_of_word(const std::string& word) {
    if (word == "voltage" || word == "dc") return probe_voltage;
    if (word == "time" || word == "tran") return probe_time;
    if (word == "freq" || word == "ac") return probe_frequency;
    return probe_kind_unknown;
}

// When a name is defined twice the first record is found.
LetRecord* let_find(CircuitRecord* circuit, const std::string& name) {
    for (LetRecord* let = circuit->let_head; let; let = let->next)
        if (let->name == name) return let;
    return nullptr;
}

int save_words(const std::string& text) {
    std::optional<std::vector<std::string>> words = output_name_words(text.c_str());
    if (!words) {
        std::fputs("error: failed to create wordlist", stderr);
        std::fprintf(stderr, " for \"%s\".\n", text.c_str());
        return 1;
    }
    if (deck_vector_services.save_list_add) return deck_vector_services.save_list_add(nullptr, *words);
    return 0;
}

VectorRecord* entry_vector(const PlotVectors& plot, const std::string& name) {
    for (const auto& [output, vector] : plot.outputs)
        if (output == name) return vector;
    return nullptr;
}

int analysis_of_job(const char* job) {
    if (std::strncmp(job, "AC", 2) == 0) return probe_analysis_ac;
    if (std::strncmp(job, "DC", 2) == 0) return probe_analysis_dc;
    return probe_analysis_other;
}

} // namespace

int quoted_ext_token(char** position, std::string* token) {
    token->clear();
    if (!*position) return 0;
    // Leading separators are skipped here, so a quote behind "=" or "(" is still seen as the
    // opening of a token.
    char* p = skip(*position, " \t=(),\"");
    if (*p != '\'') {
        *position = p;
        return ext_token(position, token);
    }
    char* end = std::strchr(p + 1, '\'');
    // An unclosed quote takes the rest of the text as the last token, without a closing quote.
    if (!end) {
        token->assign(p);
        *position = p + token->size();
        return 0;
    }
    token->assign(p, end + 1);
    p = skip(end + 1, " \t=,");
    *position = p;
    // A quoted token reports a blank when more text follows, never "(", so dot_probe cannot
    // mistake it for the name of a call.
    return *p ? ' ' : 0;
}

// Scans once from left to right and keeps duplicates. In "v(a)+2*x1" the call v(a) goes to
// output_word_add, "+", "2" and "*" are passed over, and x1 is added as it stands.
std::optional<std::vector<std::string>> output_name_words(const char* text) {
    if (!text) {
        std::fputs("warning: input string is null.\n", stderr);
        return std::nullopt;
    }
    std::vector<std::string> words;
    const char* p = text;
    while (*p) {
        // A parameter word includes its bracket: "@m1[id]/2" gives "@m1[id]". With no closing
        // bracket it takes the rest of the text.
        if (*p == '@') {
            const char* begin = p;
            while (*p && !is_one_of(*p, " \t'\"[")) p++;
            if (*p == '[') {
                const char* close = std::strchr(p, ']');
                p = close ? close + 1 : p + std::strlen(p);
            }
            words.emplace_back(begin, p);
            continue;
        }
        // The first character is a digit or a point and is consumed before p[-1] is looked at, so
        // that never reads in front of the text. A sign belongs to the number just behind an "e":
        // "1e-3" is one number, "2-3" is two.
        if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.') {
            // A number, its exponent and scale letters included.
            while (std::isalnum(static_cast<unsigned char>(*p)) || *p == '.' ||
                   ((*p == '+' || *p == '-') && (p[-1] == 'e' || p[-1] == 'E')))
                p++;
            continue;
        }
        if (is_one_of(*p, name_ends)) {
            p++;
            continue;
        }
        const char* begin = p;
        while (*p && !is_one_of(*p, name_ends))
            p++;
        const std::string name(begin, p);
        const char* after = p;
        while (is_one_of(*after, " \t"))
            after++;
        if (*after != '(') {
            words.push_back(name);
            continue;
        }
        // A function's name saves nothing; its argument is read on as text.
        if (!is_output_form(lower(name))) continue;
        // The argument ends at the first ")". Blanks before "(" are dropped and a missing ")" is
        // added, so both "v (a)" and "v(a" become "v(a)".
        const char* close = std::strchr(after, ')');
        const char* end = close ? close + 1 : after + std::strlen(after);
        output_word_add(name + std::string(after, close ? close : end) + ")", words);
        p = end;
    }
    return words;
}

// Quoted expressions allow several assignments on a card: a='v(1)' b='v(2)' makes two records.
// `rest` must not be null, as let_word reads it at once.
int dot_let(CircuitRecord* circuit, TaskRecord*, CardRecord* card, char* rest, NameTables*) {
    char* position = rest;
    std::string name = let_word(&position);
    if (name.empty()) {
        text_append_line(card->warning_text(), "warning: short date for \".LET\"\n");
        return 0;
    }
    for (;;) {
        // A leading "tran" or "ac" is passed over and the next word is the name; this is tested
        // again for later assignments of the card.
        if (name == "tran" || name == "ac") name = let_word(&position);
        char* p = skip(position, " \t=");
        std::string expression;
        const bool quoted = *p == '\'';
        if (quoted) {
            char* end = p + 1;
            // A tab closes the expression as well as a quote does.
            while (*end && *end != '\'' && *end != '\t')
                end++;
            expression.assign(p + 1, end);
            position = *end ? end + 1 : end;
        } else {
            expression = trimmed(p);
        }
        // Assignments read earlier from the same card are already in the list and stay there.
        if (name.empty() || expression.empty()) {
            text_append_line(card->warning_text(), "warning: short date for \".LET\"\n");
            return 0;
        }
        auto let = std::make_unique<LetRecord>();
        let->name = name;
        let->expression = expression;
        LetRecord* kept = circuit_keep(circuit, std::move(let));
        if (circuit->let_tail)
            circuit->let_tail->next = kept;
        else
            circuit->let_head = kept;
        // Appending at the tail keeps card order, which is the order let_evaluate works in.
        circuit->let_tail = kept;
        // An unquoted expression has taken everything up to the end of the card, so no further
        // assignment can follow it.
        if (!quoted) return 0;
        name = let_word(&position);
        if (name.empty()) return 0;
    }
}

// Reads an optional kind word or swept source, then the items. With "v1 v(a) 'v(b)*2'", v1 names
// the sweep, v with separator "(" takes the next token as node a, and the quoted text becomes an
// expression item.
int dot_probe(CircuitRecord* circuit, TaskRecord*, CardRecord* card, char* rest, NameTables*) {
    const std::vector<CardToken> tokens = card_tokens(rest);
    auto failed = [&] {
        text_append_line(card->error_text(), "error: failed to get vector names at .probe\n");
        return 1;
    };
    if (tokens.empty()) return failed();
    const CardToken& first = tokens.front();

    ProbeRecord* probe = nullptr;
    // Tokens are never empty, so a record whose card named no swept source, and whose
    // card_sweep_name is empty, is not matched here.
    for (ProbeRecord* p = circuit->probe_head; p && !probe; p = p->next)
        if (p->card_sweep_name == first.text) probe = p;
    std::unique_ptr<ProbeRecord> made;
    // A new record stays in `made` until an item was read, so a card that fails leaves nothing on
    // the circuit.
    if (!probe) {
        made = std::make_unique<ProbeRecord>();
        probe = made.get();
    }

    // The first token is a kind word, a swept source, or already the first item.
    size_t next = 0;
    bool card_begins_with_call = false;
    const int kind = kind_of_word(first.text);
    if (kind != probe_kind_unknown) {
        // Both fields are set because `kind` may be changed during a sweep; probe_reset restores
        // it from card_kind, and sweep_name from card_sweep_name in the same way.
        probe->kind = probe->card_kind = kind;
        next = 1;
    } else if (first.separator != '(' && (first.text[0] == 'v' || first.text[0] == 'i')) {
        probe->sweep_name = probe->card_sweep_name = first.text;
        next = 1;
    } else if (first.separator == '(') {
        // The name of an opening call is consumed here, so its arguments arrive as plain tokens
        // and take their kind from first_is_voltage: "v(a,b)" gives voltage items a and b.
        card_begins_with_call = true;
        next = 1;
    }
    const bool first_is_voltage = first.text[0] == 'v';

    size_t added = 0;
    for (size_t t = next; t < tokens.size(); t++) {
        const CardToken& token = tokens[t];
        ProbeItem item;
        if (is_quote(token.text)) {
            item.item_kind = probe_item_expression;
            item.expression = unquoted(token.text);
            item.name = item.expression;
        } else if (token.separator == '(' && t + 1 < tokens.size()) {
            // Stepping `t` here consumes the argument, which would otherwise become an item of its
            // own. A call other than "v" counts as a current: i(v1) is stored as v1#branch.
            const std::string& argument = tokens[++t].text;
            item.item_kind = token.text == "v" ? probe_item_voltage : probe_item_current;
            item.name = item.item_kind == probe_item_voltage ? argument : argument + "#branch";
        } else if (token.text[0] == '@') {
            item.item_kind = probe_item_param;
            item.name = token.text;
        } else if (card_begins_with_call) {
            item.item_kind = first_is_voltage ? probe_item_voltage : probe_item_current;
            item.name = first_is_voltage ? token.text : token.text + "#branch";
        } else {
            // Whether a ".let" of this name exists is checked in probe_save_prepare, so the ".let"
            // card may stand behind the ".probe" card.
            item.item_kind = probe_item_let;
            item.name = token.text;
        }
        probe->items.push_back(std::move(item));
        added++;
    }
    // Counts this card's items, since a record found again may already hold items from an earlier
    // card.
    if (!added) return failed();
    if (made) {
        ProbeRecord* kept = circuit_keep(circuit, std::move(made));
        if (circuit->probe_tail)
            circuit->probe_tail->next = kept;
        else
            circuit->probe_head = kept;
        circuit->probe_tail = kept;
    }
    return 0;
}

int let_save_prepare(CircuitRecord* circuit) {
    for (LetRecord* let = circuit->let_head; let; let = let->next) {
        std::optional<std::vector<std::string>> words = output_name_words(let->expression.c_str());
        // With no save list installed the words count as saved and the run goes on.
        const bool saved = words && (!deck_vector_services.save_list_add ||
                                     deck_vector_services.save_list_add(nullptr, *words) == 0);
        if (saved) continue;
        if (!words) {
            std::fputs("error: failed to create wordlist", stderr);
            std::fprintf(stderr, " for \"%s\".\n", let->expression.c_str());
        }
        std::fprintf(stderr, "error: failed to save for \"%s\"", let->name.c_str());
        std::fputs("at .LET(RHS)\n", stderr);
        return 1;
    }
    return 0;
}

// Stops at the first failure, so records behind it keep the result of the run before. Without
// let_assign the first ".let" fails.
int let_evaluate(CircuitRecord* circuit) {
    for (LetRecord* let = circuit->let_head; let; let = let->next) {
        let->result = deck_vector_services.let_assign
                          ? deck_vector_services.let_assign(let->name, let->expression)
                          : nullptr;
        if (let->result) continue;
        std::fputs("error: failed to evaluate .let for", stderr);
        std::fprintf(stderr, " \"%s\"(\"%s\")\n", let->name.c_str(), let->expression.c_str());
        return 1;
    }
    return 0;
}

int probe_save_prepare(CircuitRecord* circuit) {
    for (ProbeRecord* probe = circuit->probe_head; probe; probe = probe->next)
        for (ProbeItem& item : probe->items) {
            if (item.item_kind == probe_item_let) {
                // probe_collect reads this link, so this step must come before it. The item needs
                // no save entry of its own: let_save_prepare saves what its expression names.
                item.let_link = let_find(circuit, item.name);
                if (!item.let_link) return 1;
                continue;
            }
            const std::string& text =
                item.item_kind == probe_item_expression ? item.expression : item.name;
            // A current's name passes through the word scan whole, because "#" does not end a
            // name: v1#branch stays one word.
            if (save_words(text)) return 1;
        }
    return 0;
}

int probe_point_add(CircuitRecord* circuit, const char* name, double value) {
    const std::string label = name ? name : "";
    bool taken = false;
    for (ProbeRecord* probe = circuit->probe_head; probe; probe = probe->next) {
        // A probe without a swept source adopts the first sweep that reports a value and keeps it
        // until probe_reset; values of other sweeps then pass it by.
        if (probe->sweep_name.empty()) probe->sweep_name = label;
        if (probe->sweep_name != label) continue;
        probe->values.push_back(value);
        taken = true;
    }
    // A circuit without probes is no error; the message is for probes that all follow other
    // sweeps.
    if (taken || !circuit->probe_head) return 0;
    std::fprintf(stderr, "error: failed to find sweep name \"%s\"", label.c_str());
    std::fputs(" for .probe statement.\n", stderr);
    return 1;
}

// Must run before probe_bind, which gives a kind still unknown the analysis instead, after which
// this function leaves the probe alone.
int probe_kind_set(CircuitRecord* circuit) {
    for (ProbeRecord* probe = circuit->probe_head; probe; probe = probe->next) {
        if (probe->kind != probe_kind_unknown || probe->sweep_name.empty()) continue;
        for (SweepEntry* entry = circuit->st_current; entry; entry = entry->next) {
            const char* label = sweep_label(entry);
            if (entry->name != probe->sweep_name && (!label || probe->sweep_name != label))
                continue;
            const char letter =
                static_cast<char>(std::tolower(static_cast<unsigned char>(probe->sweep_name[0])));
            // The first letter decides: a sweep of "V1" gives probe_voltage, "i2" probe_current
            // and "r1" probe_list.
            probe->kind = letter == 'v' ? probe_voltage : letter == 'i' ? probe_current : probe_list;
            break;
        }
    }
    return 0;
}

int probe_bind(CircuitRecord* circuit, const PlotVectors& plot) {
    // A plot without a scale or outputs is passed over without error; this also guards the front()
    // call below.
    if (!circuit || !plot.scale_first || plot.outputs.empty()) return 0;
    const char* job = plot.job;
    const int analysis = analysis_of_job(job);
    for (ProbeRecord* probe = circuit->probe_head; probe; probe = probe->next) {
        if (!probe_follows_sweep(*probe, circuit)) continue;
        // A kind word names the analysis; otherwise the first analysis probed is kept, so each
        // sweep point gives one vector per item.
        if (probe->card_kind != probe_kind_unknown && probe->card_kind != analysis) continue;
        // Once a job is bound, plots of other jobs are passed over until probe_reset clears the
        // name; otherwise an item could gain more vectors than the sweep has values.
        if (!probe->bound_job.empty() && probe->bound_job != job) continue;
        probe->bound_job = job;
        probe->analysis = analysis;
        // Works because the two enumerations share their numbers: dc and voltage are 0, other and
        // time 1, ac and frequency 2. The comparison of card_kind with the analysis above relies
        // on this too, so they must be changed together.
        if (probe->kind == probe_kind_unknown) probe->kind = analysis;
        probe->scale = plot.outputs.front().second;
        for (ProbeItem& item : probe->items) {
            if (item.item_kind == probe_item_expression || item.item_kind == probe_item_let) {
                // The name is made at the first binding and kept for later points and sweeps. The
                // counter is shared by all circuits, so two items never get the same name from it.
                if (item.item_kind == probe_item_expression && item.result_name.empty())
                    item.result_name = "__ProbeLHS" + std::to_string(probe_result_counter++);
                // The null holds this plot's place until probe_collect fills it, keeping the
                // item's vectors in step with the plots bound.
                item.vectors.push_back(nullptr);
                continue;
            }
            VectorRecord* vector = entry_vector(plot, item.name);
            if (!vector) {
                std::fprintf(stderr, "error: failed to find vector \"%s\"\n", item.name.c_str());
                return 1;
            }
            item.vectors.push_back(vector);
        }
    }
    return 0;
}

// Runs after the jobs of a point and completes what probe_bind left open, for the probes that
// follow the current sweep.
int probe_collect(CircuitRecord* circuit) {
    for (ProbeRecord* probe = circuit->probe_head; probe; probe = probe->next) {
        if (!probe_follows_sweep(*probe, circuit)) continue;
        for (ProbeItem& item : probe->items) {
            VectorRecord* vector = nullptr;
            if (item.item_kind == probe_item_expression) {
                if (deck_vector_services.let_assign)
                    vector = deck_vector_services.let_assign(item.result_name, item.expression);
                if (!vector) {
                    std::fprintf(stderr, "error: failed to evaluate \"%s\"\n",
                                 item.expression.c_str());
                    return 1;
                }
            } else if (item.item_kind == probe_item_let) {
                // Takes what let_evaluate stored, so that must already have run for this point.
                vector = item.let_link ? item.let_link->result : nullptr;
            } else {
                // Voltage, current and parameter items got their vectors in probe_bind.
                continue;
            }
            for (VectorRecord*& slot : item.vectors)
                if (!slot) {
                    // One place is filled per call, the earliest still open: {A, null} becomes {A,
                    // B}. This matches one bound plot per run of the jobs.
                    slot = vector;
                    break;
                }
        }
    }
    return 0;
}

// Connects the card handlers and four of the run steps. probe_save_prepare, probe_kind_set and
// probe_bind get no hook here and are called by name.
void probes_install() {
    dot_extension_handlers.let = dot_let;
    dot_extension_handlers.probe = dot_probe;
    deck_extension_hooks.let_save_vectors = let_save_prepare;
    deck_extension_hooks.let_evaluate = let_evaluate;
    deck_extension_hooks.probe_point_add = probe_point_add;
    deck_extension_hooks.probe_collect = probe_collect;
}
