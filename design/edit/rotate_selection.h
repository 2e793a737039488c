#pragma once

class CommMacro;

// Turns the selected elements as one rigid group about the working plane's normal through the
// centre of their common box (gaps take their electrodes along, beams and plates their gaps) and
// appends the commands to the macro. A multiple of 360 degrees pushes nothing.
void pushRotateSelection(CommMacro* macro, double degrees, int documentId, bool executeNow);
