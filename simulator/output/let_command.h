// Assignment of expression values to named vectors of the current plot ("let"), the same for the
// deck's saved expressions (let_assign), and "unlet".
//
// Messages go to the error stream, except let's index-syntax message (output stream).
#pragma once

#include <string>

#include "simulator/output/vectors.h"
#include "simulator/shell/word_lists.h"

// "let" (min 0, max 1000 words): "name = expr"; no words lists the current plot's vectors.
void com_let(const WordList& words);
// Assigns the expression's value to the vector `name` (which may carry an index part in
// brackets); the target vector, or none after any failure.
VectorRecord* let_assign(const std::string& name, const std::string& expression);
// "unlet" (min 1, max 1000): the named permanent vectors of the current plot become temporary.
void com_unlet(const WordList& words);
