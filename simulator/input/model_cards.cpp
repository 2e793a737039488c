#include "simulator/input/model_cards.h"

#include <cstring>
#include <string_view>

#include "simulator/core/sim_interface.h"
#include "simulator/util/utilities.h"
#include "simulator/input/card_tokens.h"
#include "simulator/input/card_values.h"

DeckModel* deck_model_list = nullptr;

namespace {

DeckModel* deck_model_tail = nullptr;

struct TypeWord {
    const char* word;
    const char* device; // null: chosen by level
};

constexpr TypeWord type_words[] = {
    {"npn", "BJT"},    {"pnp", "BJT"},          {"d", "Diode"},       {"njf", "JFET"},
    {"pjf", "JFET"},   {"nmf", "MES"},          {"pmf", "MES"},       {"urc", "URC"},
    {"nmos", nullptr}, {"pmos", nullptr},       {"r", "Resistor"},    {"c", "Capacitor"},
    {"sw", "Switch"},  {"csw", "CSwitch"},      {"ltra", "LTRA"},     {"beam", "Beam"},
    {"comb", "Comb"},  {"eplate", "EPlate"},    {"gap", nullptr},     {"lbeam", "LBeam"},
    {"pe", "PE"},      {"pr", "Piezoresistor"}, {"rplate", "RPlate"}, {"spring", "Spring"},
    {"msw", "MSW"},
};

// Device kinds by level; null where the level has none.
constexpr const char* mos_levels[] = {"Mos1", "Mos2",  "Mos3",  "BSIM1", "BSIM2",
                                      "Mos6", "BSIM3", "BSIM3", nullptr};
constexpr const char* gap_levels[] = {"Gap1",  "Gap2",  "Gap3",  "Gap4", nullptr,
                                      nullptr, nullptr, nullptr, nullptr};

const TypeWord* type_word_find(const std::string& word) {
    for (const TypeWord& entry : type_words)
        if (word == entry.word) return &entry;
    return nullptr;
}

const ParamEntry* model_param_find(const DeviceTable& device, const std::string& word) {
    const int count = device.model_param_count ? *device.model_param_count : 0;
    for (int i = 0; i < count; i++)
        if (word == device.model_params[i].keyword) return &device.model_params[i];
    return nullptr;
}

std::string formatted(const char* format, std::string_view text) {
    std::string message;
    const char* mark = std::strstr(format, "%s");
    message.append(format, mark - format);
    message += text;
    message += mark + 2;
    return message;
}

// Sets the ".model" card's parameters on the entry's new model; false (with the message on the
// element card) when a value cannot be read or set.
bool model_params_set(DeckModel* entry, CircuitRecord* circuit, NameTables* tables,
                      CardRecord* card) {
    const DeviceTable& device = *device_array[entry->type];
    const char* position = entry->card->text.c_str();
    card_token(&position);
    card_token(&position);
    while (*position) {
        const char* before = position;
        const std::string word = card_token(&position);
        if (word.empty()) {
            if (position == before) break;
            continue;
        }
        const ParamEntry* param = model_param_find(device, word);
        if (param) {
            ModelHeader* model = entry->model;
            const int id = param->id;
            int error =
                card_param_value_set(*param, &position, circuit, tables, [&](ParamValue* value) {
                    return sim_interface.model_set_param(circuit, model, id, value);
                });
            if (error) {
                text_append_line(card->error_text, error_message(error));
                return false;
            }
        }
        if (word == "level") {
            card_value_read(param_real, circuit, tables, &position);
        } else if (!param) {
            text_append_line(card->warning_text,
                             formatted("unrecognized parameter (%s) - ignored\n", word));
            card_token(&position);
        }
    }
    return true;
}

} // namespace

std::string model_level_find(const char* text, int* level) {
    *level = 1;
    const char* found = text ? std::strstr(text, "level") : nullptr;
    if (!found) return {};
    const char* position = found + 5;
    while (*position && std::strchr(" \t()+,=", *position))
        position++;
    if (*position >= '1' && *position <= '9') {
        *level = *position - '0';
        return {};
    }
    return " illegal argument to level parameter - level=1 assumed";
}

std::string model_card_read(CardRecord* card, NameTables* tables) {
    const char* position = card->text.c_str();
    card_token(&position);
    char* name = str_copy(card_token(&position).c_str());
    name_intern(&name, tables);
    const std::string word = card_token(&position);

    const TypeWord* type_word = type_word_find(word);
    if (!type_word) return formatted("unknown model type %s - ignored\n", word);

    std::string message;
    const char* kind = type_word->device;
    if (!kind) {
        int level = 1;
        message = model_level_find(position, &level);
        const bool gap = word == "gap";
        kind = (gap ? gap_levels : mos_levels)[level - 1];
        if (!kind)
            message = gap ? "Only Gap device levels 1-2 are supported in this binary\n"
                          : "Only MOS device levels 1-8 are supported in this binary\n";
    }
    int type = -1;
    if (kind) {
        type = device_type_by_name(kind);
        if (!device_type_available(type)) {
            type = -1;
            message = formatted("Device type %s not available in this binary\n", kind);
        }
    }
    model_list_add(name, type, card);
    return message;
}

void model_pass(CardRecord* cards, NameTables* tables) {
    for (CardRecord* card = cards; card; card = card->next.get()) {
        std::size_t lead = card->text.find_first_not_of(" \t");
        if (lead == std::string::npos || card->text.compare(lead, 6, ".model") != 0) continue;
        text_append_line(card->error_text, model_card_read(card, tables));
    }
}

void model_list_add(Uid name, int type, CardRecord* card) {
    if (model_list_find(name)) return;
    auto* entry = new DeckModel;
    entry->name = name;
    entry->type = type;
    entry->card = card;
    if (deck_model_tail)
        deck_model_tail->next = entry;
    else
        deck_model_list = entry;
    deck_model_tail = entry;
}

void model_list_free() {
    while (DeckModel* entry = deck_model_list) {
        deck_model_list = entry->next;
        delete entry;
    }
    deck_model_tail = nullptr;
}

DeckModel* model_list_find(const char* name) {
    if (!name) return nullptr;
    for (DeckModel* entry = deck_model_list; entry; entry = entry->next)
        if (std::strcmp(entry->name, name) == 0) return entry;
    return nullptr;
}

void model_lookup(DeckModel** entry, NameTables* tables, CircuitRecord* circuit, Uid name,
                  CardRecord* card) {
    *entry = nullptr;
    DeckModel* found = model_list_find(name);
    const std::string_view shown = name ? name : "";
    if (!found) {
        text_append_line(
            card->warning_text,
            formatted(" unable to find definition of model %s - default assumed \n", shown));
        return;
    }
    if (found->type < 0) {
        text_append_line(card->error_text, formatted("Unknown device type for model %s \n", shown));
        return;
    }
    if (found->created) {
        *entry = found;
        return;
    }
    int error = sim_interface.model_create(circuit, found->type, &found->model, found->name);
    if (error) {
        text_append_line(card->error_text, error_message(error));
        return;
    }
    if (!model_params_set(found, circuit, tables, card)) return;
    found->created = true;
    found->card->error_text.clear();
    *entry = found;
}
