// Model cards: the model pass enters every ".model" card of a deck into the deck's model list
// with the device type its type word (and level) picks; the simulator model is made, and its
// parameters set from the card, only when the first element card names it (model_lookup,
// declared with the card pass).
//
// The list lives from the model pass to model_list_free, in one process-wide head; it owns its
// entries, not their names, cards or simulator models.
//
// Single-threaded.
#pragma once

#include <string>

#include "simulator/input/card_pass.h"

// The first entry of the deck's model list (deck order), or null.
extern DeckModel* deck_model_list;

// The first pass over the cards from `cards` on: every card whose text, blanks and tabs skipped,
// begins ".model" is read by model_card_read; its message goes on the card's error text.
void model_pass(CardRecord* cards, NameTables* tables);

// Reads one ".model" card and enters its model; the message for the card ("unknown model type
// ...", a level message, "Device type BSIM3 not available in this binary\n"), or empty.
std::string model_card_read(CardRecord* card, NameTables* tables);

// Appends an entry, not yet created; nothing when an entry of an equal name exists (the first
// ".model" card of a name wins).
void model_list_add(Uid name, int type, CardRecord* card);

// Frees every entry and empties the list.
void model_list_free();

// The level of an "nmos", "pmos" or "gap" card from the rest of its text: the digit after the
// first "level" (blanks, tabs, "(", ")", "+", "," and "=" skipped), 1 when there is none. The
// message " illegal argument to level parameter - level=1 assumed" when no digit 1-9 follows.
std::string model_level_find(const char* text, int* level);
