// compose (a new vector from values or from a linear sequence), reshape (new dimensions for
// existing vectors) and the index text of dimension tuples.
#pragma once

#include <array>
#include <string>

#include "simulator/output/vectors.h"
#include "simulator/shell/word_lists.h"

// "compose" (min 2, max 1000): name values v ... | name parm=val ...
void com_compose(const WordList& words);
// "reshape" (min 1, max 1000): vector ... [shape] ...
void com_reshape(const WordList& words);

// Puts one value of `value->numdims` dimensions into its block of a composed vector, laid out
// row-major with the per-dimension `sizes` (a smaller value fills the leading corner).
void compose_place(const VectorRecord* value, ComplexValue* block,
                   const std::array<int, max_dimensions>& sizes);

