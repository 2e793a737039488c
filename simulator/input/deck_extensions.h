// The deck extensions in one place: ".param" formulas, ".st" and ".modif" sweeps, ".measure",
// ".let" and ".probe", the ".options" card, expression parse trees and subcircuit expansion put
// their handlers into the hooks of the deck reader, the card pass and the task run.
#pragma once

// Fills the hooks; calling it again changes nothing. The deck reader calls it before it reads a
// deck or builds a circuit.
void deck_extensions_install();
