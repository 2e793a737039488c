/*
 * Enters the ground node and then walks the card list once, sending each card by its first
 * character to the dot-card handler or an element parser. Both get the ground node, so it has to
 * exist before the first card. An unknown device letter leaves a message on the card and the walk
 * goes on.
 */
#include "simulator/input/card_pass.h"

#include "simulator/core/sim_interface.h"
#include "simulator/input/device_cards.h"
#include "simulator/input/name_tables.h"
#include "simulator/util/utilities.h"

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string error_message(int code) {
    if (code == err_none) return {};
    std::string message = error_code_text(code);
    if (error_routine) return message + " detected in routine \"" + error_routine + "\"\n";
    return message + "\n";
}

int parse_cards(CardRecord* cards, CircuitRecord* circuit, NameTables* tables, TaskRecord* task) {
    char* ground_name = str_copy("0");
    NodeRecord* ground = nullptr;
    int error = ground_find_or_create(circuit, &ground_name, tables, &ground);
    // err_exists counts as success here; only a real failure leaves the copied name to be freed.
    if (error != err_none && error != err_exists) mem_free(ground_name);

    for (CardRecord* card = cards; card; card = card->next.get()) {
        if (card->next) name_tables_prefetch(tables, card->next->text.c_str());
        const char first = upper(card->text.c_str()[0]);
        if (first == '\0' || first == '\t' || first == ' ' || first == '*') continue;
        if (first == '.') {
            // A nonzero result ends the walk at once, so the cards behind it are not parsed.
            if (int result = dot_card(task, ground, circuit, tables, card)) return result;
            continue;
        }
        const bool mems = first == '_';
        // On a "_" card the second character is the device letter: "_b1" gives 'B'.
        const char letter = mems ? upper(card->text.c_str()[1]) : first;
        if (mems && letter == 'A') continue; // anchors are made by their node names
        if (!element_card_parse(letter, mems, circuit, tables, card, ground))
            text_append_line(card->error_text(), mems ? " unknown MEMS device type - error \n"
                                                      : " unknown device type - error \n");
    }
    return 0;
}
