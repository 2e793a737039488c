// The card pass: every card of a loaded deck, after the model pass, goes by its first character
// to an element card parser (device_cards.h) or to the dot-card handler. Nothing stops at a bad
// card; each parser leaves its complaints on the card's error or warning text.
//
// The pass calls the dot cards and the deck's model list through the declarations at the end of
// this header; dot_cards.cpp and model_cards.cpp implement them.
#pragma once

#include <string>

#include "simulator/core/records.h"
#include "simulator/input/card.h"
#include "simulator/input/name_tables.h"

// Runs over the cards from `cards` on (the card after the title). Enters the ground node "0"
// first, then dispatches each card; a card beginning with a blank, a tab or "*" is skipped.
// Returns 0, or the nonzero result with which the dot-card handler ended the pass (1 for .end).
int parse_cards(CardRecord* cards, CircuitRecord* circuit, NameTables* tables, TaskRecord* task);

// The message for a core status code: empty for 0, else its text and a newline, or
// "<text> detected in routine "<routine>"\n" when error_routine names one. error_routine is
// read, never cleared.
std::string error_message(int code);

// --- Called by the pass, implemented with the dot and model cards ---

// One ".model" card as the model pass entered it; the simulator model is made on first use.
struct DeckModel {
    Uid name = nullptr; // interned
    int type = -1;      // device type, -1 when the device list has none for the card
    DeckModel* next = nullptr;
    bool created = false;       // the model exists and all of the card's parameters are set
    CardRecord* card = nullptr; // the ".model" card
    ModelHeader* model = nullptr;
};

// The dot-card handler: 1 for ".end", the result of a deck-extension handler for those cards,
// else 0. `ground` is the circuit's ground node.
int dot_card(TaskRecord* task, NodeRecord* ground, CircuitRecord* circuit, NameTables* tables,
             CardRecord* card);

// The deck's model entry named exactly `name`, or null; makes nothing and says nothing.
DeckModel* model_list_find(const char* name);

// The model entry of `name` with its simulator model made and its parameters set, or null.
// Messages go on `card`, the element card being parsed (a name the deck does not define gets the
// " unable to find definition of model ..." warning).
void model_lookup(DeckModel** entry, NameTables* tables, CircuitRecord* circuit, Uid name,
                  CardRecord* card);
