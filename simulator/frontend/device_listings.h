// The device listings "show" and "showmod" (tables of instances and models of the current
// circuit with their parameter values, several elements side by side, or with "-v" a list per
// element) and "alter", which changes one parameter of an instance or model.
#pragma once

#include "simulator/shell/word_lists.h"

enum ShowMode : int {
    show_instances = 1, // show: instances with their models
    show_models = 2,    // showmod: models only
};

void com_show(const WordList& words);
void com_showmod(const WordList& words);
void show_listing(const WordList& words, ShowMode mode);
// The "-v" form: words before ":" are element names, after it parameter names.
void show_verbose(const WordList& words);
// "all": every device name of the current circuit; a word with "*", "[" or "?": the names it
// matches as a wildcard pattern; any other word: itself. Sorted.
WordList device_names_expand(const std::string& word);

void com_alter(const WordList& words);
void alter_apply(const WordList& words);

// The model listing and the device listing with the word all, for the batch listing.
void show_all();
