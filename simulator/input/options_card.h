// The ".options" card (also ".option" and ".opt") read by the card pass: its names and values
// set the simulator options of the task being loaded. The deck reader normally takes these cards
// out before the card pass and applies them through the front end; this handler serves the ones
// still in the deck.
#pragma once

#include "simulator/core/records.h"
#include "simulator/input/card.h"

struct NameTables;

// `rest` is the card text behind its first word. Every message goes into the card's error text
// (so the deck is refused); the card always counts as read (0).
int dot_options(CircuitRecord* circuit, TaskRecord* task, CardRecord* card, char* rest,
                NameTables* tables);
