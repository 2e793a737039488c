// The element card parsers: one per card kind (the classic letters and the MEMS "_" cards).
// Each makes one instance: it interns the element name, makes or keeps the nodes, takes a named
// ".model" of the deck or the deck's default model of the kind, creates the instance, binds its
// terminals and sets its parameters from the card. Every outcome is a side effect on the circuit
// or a message on the card.
#pragma once

#include "simulator/core/records.h"
#include "simulator/input/card.h"
#include "simulator/input/name_tables.h"

// The device type whose table has the card of that upper-case letter (for a MEMS card the letter
// after "_"): for "M" Mos1 and for "_G" Gap1, whose models may pick another MOS kind or gap level.
// -1 when no kind has the card.
int card_device_type(char letter, bool mems);

// Parses an element card of the kind named by its upper-case letter (for a MEMS card the letter
// after "_"). `ground` is the circuit's ground node; the BJT card binds an omitted substrate to
// it. False, and nothing done, when the kind has no parser.
bool element_card_parse(char letter, bool mems, CircuitRecord* circuit, NameTables* tables,
                        CardRecord* card, NodeRecord* ground);
