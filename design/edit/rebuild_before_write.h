#pragma once

#include <QString>

#include <functional>

// Brings the document's connections up to date from the geometry (the node rebuild), then runs
// the write, so the file holds the model as it will be opened and simulated; the undo history
// keeps its length and its redo branch. What the rebuild changed becomes part of the newest
// applied step, so Undo takes it back with that step. While steps are undone the model is put
// back as it was after the write, because the steps that can be redone were made on it.
// Returns whether the live model was changed (and wants a redraw).
bool rebuildBeforeWrite(int documentId, const std::function<bool()>& write);

// How a save of the model file ended.
enum class ModelSave { Saved, FormulasUnresolved, Failed };

// Writes the document's model file as the Save command does. A model with a formula that names
// no parameter is not written: reason lists those formulas and their elements are selected.
// Otherwise the connections are rebuilt first (rebuildBeforeWrite) and the file is written whole;
// a failed write keeps the old file and reason gives the system's words. changed tells whether the
// rebuild changed the live model.
ModelSave saveModelRebuilt(int documentId, const QString& path, QString& reason, bool& changed);

// The model just read from a file, made what the program shows: a file without its netlist leaves
// the connections to be derived from the geometry, and they are derived now, so that every
// terminal shows from the start whether it joins anything and no later run or save has to. This
// is the model as opened, no change of the user's: it stays unmodified.
void settleOpenedModel(int documentId);
