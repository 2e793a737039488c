// The print command: values of expressions as one line per vector ("line" form) or as a table
// with one column per vector ("col" form), split into pages and into groups of columns that fit
// the page width, through the front end's paged output.
#pragma once

#include "simulator/shell/word_lists.h"

// "print" (min 1, max 1000 words): ["col" | "line"] expr ...
void com_print(const WordList& words);
