#pragma once

#include <functional>

// Told during a long operation how many of its steps are done out of how many; false stops the
// operation, which then takes back everything it did.
using EditProgress = std::function<bool(int done, int total)>;

// Divides the one selected element (a Beam, LBeam, RectRPlate or EPlate) into equal pieces:
// a beam into countX pieces along its length, a plate into countX x countY pieces along its own
// two in-plane axes. The element becomes the first piece; the others are new elements with its
// values, joined through shared nodes. One undo step, the node rebuild that joins the pieces to
// the rest of the model included. Returns false when nothing was divided: counts below 1, a
// 1 x 1 division, or a selection other than one dividable element that is no gap electrode.
// Also false when it was stopped, or when the pieces would not fit into the model.
bool divideSelection(int documentId, int countX, int countY, const EditProgress& progress = {});

// Whether the division of the selected element fits into the model (always true when there is
// nothing to divide).
bool divisionFits(int documentId, int countX, int countY);
