// Subcircuit expansion: before the card pass the deck is made flat. Every definition
// (".subckt" ... ".ends") is taken out, and every instance card (first word beginning with "x")
// is replaced in place by a copy of its definition's cards in which device, node and model names
// are chained with the instance name ("r1" of instance "1" becomes "r:1:1", its inner node "mid"
// "1:mid"), the formal nodes are bound to the instance's nodes, and {name} references take the
// instance's parameter values or the definition's defaults.
//
// Nested definitions are visible only inside the definition that holds them and nest up to 1000
// levels; instances nest up to 22 levels; a definition that instantiates itself, directly or
// through others, is refused.
// The keywords come from the shell variables "substart", "subend", "subinvoke", "modelline" and
// "nobjthack" (through deck_front_end). Messages go to the front end's error stream, the node
// count messages of an instance to standard error. Single-threaded.
#pragma once

#include <memory>

#include "simulator/input/card.h"

// The expanded card list (the cards after the title), or null after the messages of a failure.
std::unique_ptr<CardRecord> subckt_expand(std::unique_ptr<CardRecord> cards);

// Makes subckt_expand the deck reader's subcircuit expansion.
void subcircuits_install();
