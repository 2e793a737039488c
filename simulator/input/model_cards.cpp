/*
 * Turns ".model" cards into device models in two stages. model_pass runs first: it picks a device
 * type for a card from its type word and level and appends a DeckModel to one process-wide list.
 * model_lookup later serves the element cards: the first to name an entry makes the simulator
 * model and sets its parameters from the stored card's text, and once that succeeds later ones get
 * the same entry back. The entries point at their cards, so the cards must stay alive and
 * unchanged between the stages.
 */
#include "simulator/input/model_cards.h"

#include <cstring>
#include <string_view>

#include "simulator/core/sim_interface.h"
#include "simulator/input/card_tokens.h"
#include "simulator/input/card_values.h"
#include "simulator/util/utilities.h"

DeckModel* deck_model_list = nullptr;

namespace {

// The last entry of the list headed by deck_model_list. Both are null when the list is empty,
// which is how model_list_add tells a first entry from a later one.
DeckModel* deck_model_tail = nullptr;

bool lists_word(const DeviceTable* device, const std::string& word) {
    if (!device) return false;
    for (const char* listed : device->model_words)
        if (listed && word == listed) return true;
    return false;
}

// The first kind whose table lists the type word, with `level` its LEVEL (0 for a word that picks
// its kind alone); -1 when no kind lists it at that level.
int type_of_word(const std::string& word, int level) {
    // lists_word is false for an empty slot of device_array, so model_level is read only from a
    // table that exists.
    for (int type = 0; type < device_type_count; type++)
        if (lists_word(device_array[type], word) &&
            (level == 0 || device_array[type]->model_level == level))
            return type;
    return -1;
}

// The message for a level of a levelled type word that no kind of this binary takes: MOS levels 7
// and 8 are a kind this binary lacks, the rest lie beyond the family.
std::string missing_level_text(const std::string& word, int level) {
    if (word == "gap") return "Only Gap device levels 1-2 are supported in this binary\n";
    if (level == 7 || level == 8) return "Device type BSIM3 not available in this binary\n";
    return "Only MOS device levels 1-8 are supported in this binary\n";
}

const ParamEntry* model_param_find(const DeviceTable& device, const std::string& word) {
    // A null count pointer means the device takes no model parameters, so no word matches.
    const int count = device.model_param_count ? *device.model_param_count : 0;
    for (int i = 0; i < count; i++)
        if (word == device.model_params[i].keyword) return &device.model_params[i];
    return nullptr;
}

// Puts `text` in place of the first "%s" of `format`, which must contain one. The text is copied
// as it stands, so a percent sign in a card's word has no effect.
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
    // Steps over ".model" and the model's name. The type word is left for the loop, which looks it
    // up like any parameter word.
    card_token(&position);
    card_token(&position);
    while (*position) {
        const char* before = position;
        const std::string word = card_token(&position);
        if (word.empty()) {
            // An empty word that moved nothing would come back forever, so it ends the loop; one
            // that did move past something is skipped.
            if (position == before) break;
            continue;
        }
        const ParamEntry* param = model_param_find(device, word);
        if (param) {
            ModelHeader* model = entry->model;
            if (const std::string refusal =
                    card_value_refusal(device, *param, device.model_params,
                                       device.model_param_count, model->name, position);
                !refusal.empty()) {
                text_append_line(card->error_text(), refusal);
                return false;
            }
            const int id = param->id;
            // Kept because the setter gets the address of `position` and may move it; the failure
            // text takes both ends of the value.
            const char* value_start = position;
            int error =
                card_param_value_set(*param, &position, circuit, tables, [&](ParamValue* value) {
                    return sim_interface.model_set_param(circuit, model, id, value);
                });
            if (error) {
                text_append_line(card->error_text(),
                                 card_set_failure(error, device, *param, device.model_params,
                                                  device.model_param_count, model->name,
                                                  value_start, position));
                return false;
            }
        }
        // The level did its work when model_card_read picked the type, so here its number is read
        // and dropped.
        if (word == "level") {
            card_value_read(param_real, circuit, tables, &position);
        } else if (!param) {
            text_append_line(card->warning_text(),
                             formatted("unrecognized parameter (%s) - ignored\n", word));
            // The token after an unknown word is taken as its value, so the value is not reported
            // as a second unknown parameter.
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
    // strchr also finds the terminating null, so without the test of `*position` the skip would
    // run past the end of the text.
    while (*position && std::strchr(" \t()+,=", *position))
        position++;
    // One digit is read: "level = 3" gives 3 and "level=12" gives 1, while "level=0" keeps 1 and
    // returns the message.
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
    // Whether the name is new or already stored, `name` is the tables' own copy afterwards, so the
    // result needs no check and the entry can keep the pointer.
    name_intern(&name, tables);
    const std::string word = card_token(&position);

    // Level 0 only finds out whether some kind lists the word. If that kind has a level of its
    // own, the search is repeated below with the card's level, so "nmos" with level=3 ends at the
    // kind listing "nmos" with model_level 3.
    int type = type_of_word(word, 0);
    if (type < 0) return formatted("unknown model type %s - ignored\n", word);

    std::string message;
    if (device_array[type]->model_level > 0) {
        int level = 1;
        message = model_level_find(position, &level);
        type = type_of_word(word, level);
        if (type < 0) message = missing_level_text(word, level);
    }
    if (type >= 0 && !device_type_available(type)) {
        // The message is built before `type` becomes -1, since it takes the name from
        // device_array[type].
        message =
            formatted("Device type %s not available in this binary\n", device_array[type]->name);
        type = -1;
    }
    // A model without a usable kind is still entered, with type -1, so model_lookup reports an
    // error for it. A card with an unknown type word returned earlier and is not in the list, so
    // naming it gives only the "default assumed" warning.
    model_list_add(name, type, card);
    return message;
}

void model_pass(CardRecord* cards, NameTables* tables) {
    for (CardRecord* card = cards; card; card = card->next.get()) {
        std::size_t lead = card->text.find_first_not_of(" \t");
        // The npos test must come first: compare throws when its start lies beyond the end of the
        // text, as it would for a blank card.
        if (lead == std::string::npos || card->text.compare(lead, 6, ".model") != 0) continue;
        text_append_line(card->error_text(), model_card_read(card, tables));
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
    // The loop leaves the head null, but the tail still points at a deleted entry, and the next
    // model_list_add would write through it.
    deck_model_tail = nullptr;
}

DeckModel* model_list_find(const char* name) {
    if (!name) return nullptr;
    // Compares text, not pointers, so a name that was not interned is found too.
    for (DeckModel* entry = deck_model_list; entry; entry = entry->next)
        if (std::strcmp(entry->name, name) == 0) return entry;
    return nullptr;
}

// Leaves `*entry` null on every path but two: the model was made earlier, or it is made now with
// all its parameters set. A missing definition is a warning on the element card; an unusable type
// or a failed creation is an error there.
void model_lookup(DeckModel** entry, NameTables* tables, CircuitRecord* circuit, Uid name,
                  CardRecord* card) {
    *entry = nullptr;
    DeckModel* found = model_list_find(name);
    // A string_view cannot be built from a null pointer, so a missing name is shown as empty text.
    const std::string_view shown = name ? name : "";
    if (!found) {
        text_append_line(
            card->warning_text(),
            formatted(" unable to find definition of model %s - default assumed \n", shown));
        return;
    }
    if (found->type < 0) {
        text_append_line(card->error_text(),
                         formatted("Unknown device type for model %s \n", shown));
        return;
    }
    if (found->created) {
        *entry = found;
        return;
    }
    int error = sim_interface.model_create(circuit, found->type, &found->model, found->name);
    if (error) {
        text_append_line(card->error_text(), error_message(error));
        return;
    }
    if (!model_params_set(found, circuit, tables, card)) return;
    // Set only after every parameter went in, so a model whose card failed is not handed to a
    // later element as finished.
    found->created = true;
    // Drops what model_pass left on the model's card, such as the "level=1 assumed" message, once
    // the model has been made.
    found->card->error_text().clear();
    *entry = found;
}
