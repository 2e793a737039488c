// The diff command: two plots compared vector by vector and element by element within the
// tolerances "diff_vntol", "diff_abstol" and "diff_reltol".
#pragma once

#include "simulator/shell/word_lists.h"

// "diff" (min 0, max 1000): [plot plot [vec ...]]
void com_diff(const WordList& words);
