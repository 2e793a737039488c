#pragma once

#include <functional>

// Brings the document's connections up to date from the geometry (the node rebuild), then runs
// the write, so the file holds the model as it will be opened and simulated; the undo history
// keeps its length and its redo branch. What the rebuild changed becomes part of the newest
// applied step, so Undo takes it back with that step. While steps are undone the model is put
// back as it was after the write, because the steps that can be redone were made on it.
// Returns whether the live model was changed (and wants a redraw).
bool rebuildBeforeWrite(int documentId, const std::function<bool()>& write);
