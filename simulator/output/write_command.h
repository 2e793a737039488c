// The write command: whole vectors of existing plots into a raw file, with their attributes,
// dimensions, the plot's commands and options, in text or binary; read back by the raw reader.
#pragma once

#include <string>

#include "simulator/output/vectors.h"
#include "simulator/shell/word_lists.h"

// Writes one plot's vectors in the write command's form; the file is replaced unless `append`.
// The file changes only as a whole: a write that fails (a full disk) leaves it as it was.
// Vectors of fewer than two dimensions get one dimension equal to their length, and the plot's
// scale moves to the head of its list. 0 on success, 1 after a message.
int raw_write(const std::string& file_name, PlotRecord* plot, bool append, bool binary);

// "write" (min 0, max 1000 words): [file [expr ...]]; defaults "rawfile" and "all". A plot counts
// as saved (quit does not ask about it) once it is in the file; the first plot that can't be
// written ends the command.
void com_write(const WordList& words);
