// The element card parsers: one per card kind (the classic letters and the MEMS "_" cards).
// Each makes one instance: it interns the element name, makes or keeps the nodes, takes a named
// ".model" of the deck or the deck's default model of the kind, creates the instance, binds its
// terminals and sets its parameters from the card. Every outcome is a side effect on the circuit
// or a message on the card.
#pragma once

#include "simulator/core/records.h"
#include "simulator/input/card.h"
#include "simulator/input/name_tables.h"

// `ground` is the circuit's ground node; the BJT card binds an omitted substrate to it.
using ElementCardParser = void (*)(CircuitRecord* circuit, NameTables* tables, CardRecord* card,
                                   NodeRecord* ground);

// The parser of a card kind by its upper-case letter (for a MEMS card the letter after "_"); null
// when the kind has none.
ElementCardParser element_card_parser(char letter, bool mems);

// The deck's default model of a card kind, made on first use: named by the card letter in upper
// case ("R", "_B") and of device type `type`. Null, with the message on the card, when it cannot
// be made.
ModelHeader* default_model(char letter, bool mems, int type, CircuitRecord* circuit,
                           NameTables* tables, CardRecord* card);
