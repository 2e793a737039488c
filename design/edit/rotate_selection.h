#pragma once

class CommMacro;
class ElemBase;
class ElemManager;

// Turns the selected elements as one rigid group about the working plane's normal through the
// centre of their common box (gaps take their electrodes along, beams and plates their gaps) and
// appends the commands to the macro. A multiple of 360 degrees pushes nothing.
void pushRotateSelection(CommMacro* macro, double degrees, int documentId, bool executeNow);

// An anchor's turn: the anchor lets go of every node (nodes left without connections go), takes
// the turned copy's values and gets its terminals again from what it holds after the rebuild.
void pushAnchorTurn(CommMacro* macro, ElemManager& manager, ElemBase* turned, int documentId,
                    bool executeNow);
