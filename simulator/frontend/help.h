// Help: the command summary of the command table ("oldhelp"), the level-filtered summary
// ("newhelp") and the browser over the help files ("help", "tutorial"), which falls back to the
// summary when no help directory is known.
#pragma once

#include <string>

#include "simulator/shell/word_lists.h"

void com_oldhelp(const WordList& words);
void com_newhelp(const WordList& words);
void com_help(const WordList& words);

// Browses the help files of `directory` from the topics named by the words ("main" without any).
void help_browse(const std::string& directory, const WordList& words);
