#pragma once

class ModelFrame;

// Puts the application behind the property dialogs' host and mask-layer seams.
void installHostAdapters();
// The undo history tells the window when Undo and Redo can run; null stops it.
void setUndoObserver(ModelFrame* frame);
