// Dot cards: analysis cards become jobs of the task with their parameters, ".ic" and ".nodeset"
// set node values, obsolete and stray cards get notices, and the deck-extension cards go to their
// handlers. dot_card itself is declared with the card pass (card_pass.h).
//
// Single-threaded.
#pragma once

#include "simulator/input/card_pass.h"

// Sets the job parameter named exactly `keyword` in the parameter table of analysis `type`: the
// result of job_set_param, or 7 when the table has no such keyword.
int job_param_set_by_name(int type, CircuitRecord* circuit, JobHeader* job, const char* keyword,
                          ParamValue* value);

// True when the card pass hands a card of this text to a deck-extension handler, which may cut
// the text.
bool card_text_cut_by_pass(const CardText& text);

// A deck-extension card handler. `rest` points into the card's own text behind the first word
// (the handler may cut that text); `task` is the task being filled, which is also the options job
// of the circuit being loaded. 0, or nonzero to end the card pass at this card.
using DotExtensionHandler = int (*)(CircuitRecord* circuit, TaskRecord* task, CardRecord* card,
                                    char* rest, NameTables* tables);

// The handlers of ".options" (".option", ".opt"), ".let", ".st" (".step"), ".probe", ".modif",
// ".param" and ".meas" (".measure"), filled by the deck extensions. A card whose handler is
// empty is an unimplemented control card.
struct DotExtensionHandlers {
    DotExtensionHandler options;
    DotExtensionHandler let;
    DotExtensionHandler st;
    DotExtensionHandler probe;
    DotExtensionHandler modif;
    DotExtensionHandler param;
    DotExtensionHandler measure;
};
extern DotExtensionHandlers dot_extension_handlers;
