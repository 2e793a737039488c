#pragma once

// Divides the one selected element (a Beam, LBeam, RectRPlate or EPlate) into equal pieces:
// a beam into countX pieces along its length, a plate into countX x countY pieces along its own
// two in-plane axes. The element becomes the first piece; the others are new elements with its
// values, joined through shared nodes. One undo step, the node rebuild that joins the pieces to
// the rest of the model included. Returns false when nothing was divided: counts below 1, a
// 1 x 1 division, or a selection other than one dividable element that is no gap electrode.
bool divideSelection(int documentId, int countX, int countY);
