#include "simulator/input/device_cards.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/input/card_pass.h"
#include "simulator/input/card_tokens.h"
#include "simulator/input/card_values.h"
#include "simulator/util/utilities.h"

namespace {

// What tells the card kinds apart: the card of the kind's device table. The special steps are
// keyed by the letter.
struct CardKind {
    char letter; // upper case; for a MEMS card the letter after "_"
    bool mems;
    int type; // the card's own kind: Mos1 for "M", Gap1 for "_G"
    const DeviceCard& card() const { return device_array[type]->card; }
    const char* device() const { return device_array[type]->name; }
};

// Kinds whose device type the model decides (the LEVEL of a ".model" card picks among the kinds
// sharing the card kind's model words) are checked once the model is known.
bool type_chosen_by_model(const CardKind& kind) {
    return device_array[kind.type]->model_level > 0;
}

bool shares_model_words(int type, const DeviceTable& device) {
    return type >= 0 && type < device_type_count && device_array[type] &&
           device_array[type]->model_words[0] && device.model_words[0] &&
           std::strcmp(device_array[type]->model_words[0], device.model_words[0]) == 0;
}

// The model kinds a card of this kind accepts: its own device, or for a kind the model decides
// any kind of the same model words (every MOS kind for "M", every gap level for "_G").
bool model_type_fits(const CardKind& kind, int model_type) {
    if (type_chosen_by_model(kind)) return shares_model_words(model_type, *device_array[kind.type]);
    return model_type == kind.type;
}

std::string unavailable_text(int type, const char* device) {
    const char* name = type >= 0 && type < device_type_count && device_array[type]
                           ? device_array[type]->name
                           : device;
    return std::string("Device type ") + name + " not available in this binary\n";
}

int terminal_count_of(int type) {
    if (type < 0 || type >= device_type_count || !device_array[type]) return 0;
    const int* count = device_array[type]->terminal_count;
    return count ? *count : 0;
}

// The name of a device type's terminal (from 0), or its number from 1 when the table has none.
std::string terminal_name_of(int type, int terminal) {
    if (terminal < terminal_count_of(type) && device_array[type]->terminal_names &&
        device_array[type]->terminal_names[terminal])
        return device_array[type]->terminal_names[terminal];
    return std::to_string(terminal + 1);
}

// The deck's default model of a card kind, made by the first card that needs it: named by the
// card letter in upper case ("R", "_B").
// The deck's default model of a card kind, made by the first card that needs it and named by
// the card letter ("R", "_B").
ModelHeader* default_model(const CardKind& kind, CircuitRecord* circuit, NameTables* tables,
                           CardRecord* card) {
    ModelHeader*& model = tables->default_models[static_cast<size_t>(kind.type)];
    if (model) return model;
    char* name = str_copy(kind.card().letter);
    name_intern(&name, tables);
    int code = model_create(circuit, kind.type, &model, name);
    if (code != err_none && code != err_exists) {
        model = nullptr;
        text_append_line(card->error_text(), error_message(code));
    }
    return model;
}

// The state of one element card while its parser runs.
class ElementCard {
public:
    ElementCard(const CardKind& kind, CircuitRecord* circuit, NameTables* tables, CardRecord* card,
                NodeRecord* ground)
        : kind_(kind), circuit_(circuit), tables_(tables), card_(card), ground_(ground),
          position_(card->text.c_str()), type_(kind.type) {}

    void parse() {
        if (!type_chosen_by_model(kind_) && !device_type_available(type_)) {
            error(unavailable_text(type_, kind_.device()));
            return;
        }
        if (kind_.mems)
            parse_mems();
        else
            parse_classic();
    }

private:
    void error(const std::string& text) { text_append_line(card_->error_text(), text); }
    void warning(const std::string& text) { text_append_line(card_->warning_text(), text); }
    void check(int code) {
        if (code) error(set_failure_message(code));
    }

    std::string token() { return card_token(&position_, true); }

    // The model token. A word followed by "=" is a parameter keyword, not a model name: it stays
    // for the parameters (so "r1 a b 1k tc=1" reports tc instead of losing the 1k).
    std::string model_word() {
        const char* peek = position_;
        card_token(&peek, false);
        if (*peek == '=') return {};
        return token();
    }

    Uid intern(const std::string& text) {
        char* name = str_copy(text.c_str());
        name_intern(&name, tables_);
        return name;
    }

    NodeRecord* node_from(const std::string& text) {
        char* name = str_copy(text.c_str());
        NodeRecord* node = nullptr;
        int code = terminal_find_or_create(&name, circuit_, &node, tables_);
        if (code != err_none && code != err_exists) {
            mem_free(name);
            check(code);
            return nullptr;
        }
        return node;
    }

    // The model of a card: the deck's model named by `model_token`, or the default model when
    // the token is empty (and the kind does not look empty tokens up) or the deck has no such
    // model. False when the card must be dropped.
    bool choose_model(const std::string& model_token, bool look_up_empty) {
        if (model_token.empty() && !look_up_empty) return use_default_model();
        Uid name = intern(model_token);
        if (DeckModel* known = model_list_find(name);
            known && known->type >= 0 && !device_type_available(known->type)) {
            error(unavailable_text(known->type, ""));
            return false;
        }
        DeckModel* entry = nullptr;
        model_lookup(&entry, tables_, circuit_, name, card_);
        if (!entry) return use_default_model();
        if (!model_type_fits(kind_, entry->type)) {
            error("incorrect model type");
            return false;
        }
        model_ = entry->model;
        return true;
    }

    // When the default model cannot be made the instance fails with "No such model".
    bool use_default_model() {
        if (!device_type_available(type_)) {
            error(unavailable_text(type_, kind_.device()));
            return false;
        }
        model_ = default_model(kind_, circuit_, tables_, card_);
        return true;
    }

    bool create_instance(Uid name) {
        int code = instance_create(circuit_, model_, &instance_, name);
        if (code == err_exists) {
            check(code);
        } else if (code != err_none) {
            check(code);
            return false;
        }
        instance_type_ = instance_->model ? instance_->model->type : type_;
        return true;
    }

    void set(const char* keyword, ParamValue* value) {
        check(
            card_instance_param_set(keyword, nullptr, value, circuit_, instance_type_, instance_));
    }

    void set_instance_name(const char* keyword, Uid name) {
        CardValue value;
        value.set_instance_name(name);
        set(keyword, &value.value);
    }

    void set_control(const char* keyword) {
        ParamValue* value = card_value_read(param_instance, circuit_, tables_, &position_);
        if (value) set(keyword, value);
    }

    void bind(int terminal, NodeRecord* node) {
        check(terminal_bind(circuit_, instance_, terminal, node));
    }

    void parameters() {
        CardValue leading;
        bool found = false;
        std::string message = device_params_parse(instance_type_, instance_, &position_, circuit_,
                                                  &leading, &found, tables_);
        if (!message.empty()) error(message);
        if (!found) return;
        if (kind_.card().leading_param)
            set(kind_.card().leading_param, &leading.value);
        else
            warning(kind_.card().leading_warning);
    }

    // True after the error when the word in the place of the card's value spells a value that
    // is no number ("r1 a b nan") and names no model of the deck: it would be taken for a model
    // the deck lacks, and the element would run on the default value.
    bool value_not_a_number(Uid name) {
        const char* peek = position_;
        const std::string word = card_token(&peek, false);
        if (!non_finite_word(word) || model_list_find(word.c_str())) return false;
        error(std::string(name) + ": " + kind_.card().leading_param + " = " + word +
              " is not a number");
        return true;
    }

    void parse_classic();
    void parse_mems();
    void bind_rigid_plate(const std::vector<std::string>& nodes, Uid name);
    bool axis_read(double axis[3], Uid name);

    const CardKind kind_;
    CircuitRecord* circuit_;
    NameTables* tables_;
    CardRecord* card_;
    NodeRecord* ground_;
    const char* position_;
    int type_;
    int instance_type_ = -1;
    ModelHeader* model_ = nullptr;
    InstanceHeader* instance_ = nullptr;
};

void ElementCard::parse_classic() {
    const char letter = kind_.letter;
    Uid name = intern(token());
    std::vector<NodeRecord*> nodes;
    for (int i = 0; i < kind_.card().nodes; i++) {
        const std::string node = token();
        // A card short of its nodes would bind the terminal to a node with an empty name.
        if (node.empty()) {
            error("missing node for terminal " + terminal_name_of(type_, i));
            return;
        }
        nodes.push_back(node_from(node));
    }
    if (letter == 'K') {
        // A coupling short of an inductor would couple to one with an empty name, and a number
        // in a name's place (the coefficient after a single name) to none at all.
        const char* peek = position_;
        for (const char* inductor : {"inductor1", "inductor2"}) {
            const std::string word = card_token(&peek, true);
            const char* number = word.c_str();
            int not_number = 0;
            number_read(&not_number, &number, false);
            if (word.empty() || !not_number) {
                error(std::string(name) + ": missing inductor name for " + inductor +
                      (word.empty() ? "" : " (" + word + " is a number)"));
                return;
            }
        }
    }

    // The value of R and C: a number, or a formula (which the capacitor refuses by name rather
    // than take it for a model).
    CardValue value;
    bool has_value = false;
    if (letter == 'R' || letter == 'C') {
        std::string formula;
        int number_error = 0;
        if (*position_ == '\'' || *position_ == '{') {
            if (string_value_read(&position_, &formula, true) == 0) {
                value.set_string(std::move(formula));
                has_value = true;
            }
        } else if (double number = number_read(&number_error, &position_, true); !number_error) {
            value.set_real(number);
            has_value = true;
        } else if (value_not_a_number(name)) {
            return;
        }
    }

    // A BJT's fourth token is its model when the deck defines a model of that name, else the
    // substrate node, which otherwise is ground.
    std::string model_token;
    NodeRecord* substrate = ground_;
    Uid control = nullptr;
    if (letter == 'Q') {
        model_token = model_word();
        if (!model_token.empty() && !model_list_find(model_token.c_str())) {
            substrate = node_from(model_token);
            model_token = model_word();
        }
    } else if (kind_.card().model != CardModelToken::none && !(letter == 'C' && has_value)) {
        if (letter == 'W') {
            ParamValue* read = card_value_read(param_instance, circuit_, tables_, &position_);
            control = read ? read->string : nullptr;
        }
        model_token = model_word();
    }

    bool kept = kind_.card().model == CardModelToken::none || (letter == 'C' && has_value)
                    ? use_default_model()
                    : choose_model(model_token, kind_.card().model == CardModelToken::always);
    if (!kept || !create_instance(name)) return;

    if (letter == 'F' || letter == 'H') {
        bind(1, nodes[0]);
        bind(2, nodes[1]);
        set_control("control");
    } else if (letter == 'K') {
        set_control("inductor1");
        set_control("inductor2");
    } else {
        if (letter == 'R' && has_value) set("resistance", &value.value);
        if (letter == 'C' && has_value) set("capacitance", &value.value);
        if (letter == 'W') set_instance_name("control", control);
        for (size_t i = 0; i < nodes.size(); i++)
            bind(static_cast<int>(i) + 1, nodes[i]);
        if (letter == 'Q') bind(4, substrate);
    }
    parameters();
}

void ElementCard::parse_mems() {
    const char letter = kind_.letter;
    std::vector<std::string> nodes;
    int node_count = kind_.card().nodes < 0 ? terminal_count_of(type_) : kind_.card().nodes;
    if (letter == 'R') {
        // Every word before the first parameter is a node, except the name and the model.
        int words = 0;
        for (const char* p = position_; *p;) {
            while (*p == ' ' || *p == '\t')
                p++;
            if (!*p) break;
            const char* begin = p;
            while (*p && *p != ' ' && *p != '\t')
                p++;
            if (std::memchr(begin, '=', static_cast<size_t>(p - begin))) break;
            words++;
        }
        node_count = words - 2;
        if (node_count < 1) {
            error("No mechanical node");
            return;
        }
    }

    Uid name = intern(token());
    std::vector<Uid> names;
    if (letter == 'D' || letter == 'P') names.push_back(intern(token()));
    if (letter == 'G') {
        names.push_back(intern(token()));
        names.push_back(intern(token()));
    }
    for (int i = 0; i < node_count; i++)
        nodes.push_back(token());

    const bool axial = kind_.card().binding == MechBinding::axial;
    double axis[3] = {};
    if (axial && !axis_read(axis, name)) return;

    bool kept;
    if (kind_.card().model == CardModelToken::none) {
        kept = use_default_model();
    } else {
        std::string model_token = model_word();
        if (letter == 'G' && model_token.empty())
            warning("no model name - default (LEVEL 1) assumed");
        kept = choose_model(model_token, false);
    }
    if (!kept || !create_instance(name)) return;

    if (letter == 'D' || letter == 'P') set_instance_name("melemName", names[0]);
    if (letter == 'G') {
        set_instance_name("electrode1", names[0]);
        set_instance_name("electrode2", names[1]);
    }
    if (letter == 'R') {
        CardValue count;
        count.set_integer(node_count);
        set("nnode", &count.value);
    }
    parameters();

    if (letter == 'R')
        bind_rigid_plate(nodes, name);
    else
        mems_terminals_bind(nodes, instance_type_, circuit_, instance_, tables_, card_,
                            axial ? axis : nullptr);
}

void ElementCard::bind_rigid_plate(const std::vector<std::string>& nodes, Uid name) {
    bool anchored = false;
    for (size_t i = 0; i < nodes.size(); i++) {
        if (mech_terminal_bind(static_cast<int>(i), nodes[i], instance_type_, circuit_, instance_,
                               tables_, card_))
            return;
        if (nodes[i] == "0" || nodes[i] == "anchor") anchored = true;
    }
    // A free plate carries its own unknowns, named after the plate.
    const std::string reference = anchored ? "0" : name;
    if (mech_terminal_bind(-1, reference, instance_type_, circuit_, instance_, tables_, card_))
        return;
    std::vector<int> numbers(3, 0);
    if (!anchored) {
        static const char* const suffixes[3] = {"$$da", "$$db", "$$dg"};
        for (int i = 0; i < 3; i++) {
            NodeRecord* node = node_from(reference + suffixes[i]);
            if (!node) continue;
            CardValue angular;
            angular.set_integer(node_angular_velocity);
            check(node_set_param(circuit_, node, 3, &angular.value));
            numbers[i] = node->number;
        }
    }
    CardValue danode;
    danode.set_integers(std::move(numbers));
    set("danode", &danode.value);
}

// The unit direction of the angles "phi=" and "theta=" (degrees, 0 and 90 when absent) written
// anywhere in the rest of the card; false after the card's error when an angle has no value or
// one that is no finite number.
bool ElementCard::axis_read(double axis[3], Uid name) {
    double phi = 0.0;
    double theta = 90.0;
    for (auto [keyword, angle] : {std::pair{"phi=", &phi}, std::pair{"theta=", &theta}}) {
        const char* found = std::strstr(position_, keyword);
        if (!found) continue;
        const char* value = found + std::strlen(keyword);
        const char* end = value;
        while (*end && !std::strchr(" \t\n", *end) &&
               !std::isalpha(static_cast<unsigned char>(*end)))
            end++;
        if (end == value) {
            const char* word_end = value;
            while (*word_end && !std::strchr(" \t\n", *word_end))
                word_end++;
            const std::string word(value, word_end);
            if (!non_finite_word(word)) {
                error(std::string("cannot parse ") + kind_.device() + " line");
                return false;
            }
            error(std::string(name) + ": " +
                  param_keyword_text(*device_array[type_],
                                     std::string(keyword, std::strlen(keyword) - 1).c_str()) +
                  " = " + word + " is not a number");
            return false;
        }
        *angle = std::strtod(std::string(value, end).c_str(), nullptr);
    }
    const double radians = 3.141592653589793 / 180.0;
    axis[0] = std::sin(theta * radians) * std::cos(phi * radians);
    axis[1] = std::sin(theta * radians) * std::sin(phi * radians);
    axis[2] = std::cos(theta * radians);
    return true;
}

} // namespace

int card_device_type(char letter, bool mems) {
    for (int type = 0; type < device_type_count; type++) {
        const char* card = device_array[type] ? device_array[type]->card.letter : nullptr;
        if (card && (card[0] == '_') == mems && card[mems ? 1 : 0] == letter &&
            card[mems ? 2 : 1] == '\0')
            return type;
    }
    return -1;
}

bool element_card_parse(char letter, bool mems, CircuitRecord* circuit, NameTables* tables,
                        CardRecord* card, NodeRecord* ground) {
    const int type = card_device_type(letter, mems);
    if (type < 0) return false;
    ElementCard(CardKind{letter, mems, type}, circuit, tables, card, ground).parse();
    return true;
}
