// Aliases of the command language: a first word that names an alias is replaced by the alias
// text. "!" references in an alias text refer to the words of the command being expanded, which
// is how aliases take arguments.
//
// Single-threaded.
#pragma once

#include <string>
#include <vector>

#include "simulator/shell/word_lists.h"

struct AliasRecord {
    std::string name;
    WordList words; // quote bits cleared
};

// Ordered by name in ascending byte order.
extern std::vector<AliasRecord> alias_list;

// Expands the aliases of every command of the line (commands are split at ";" words). An empty
// list, after its message, when an alias text's reference fails or aliases name each other in a
// loop: the line must not run.
WordList alias_substitute(const WordList& words);

// Defines (or redefines) an alias; the name joins the alias word class and the command tree.
void alias_define(const std::string& name, const WordList& words);
// Removes an alias (nothing when there is none of that name).
void alias_remove(const std::string& name);
// The alias of that name, or null.
const AliasRecord* alias_find(const std::string& name);

// "alias [word [text ...]]" and "unalias word ... | *".
void com_alias(const WordList& words);
void com_unalias(const WordList& words);
