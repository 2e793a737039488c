// The commands that turn vectors into pictures: "plot" (a graph on the current display device),
// "hardcopy" (the same graph written by the plot5 or PostScript driver into a file),
// "asciiplot" (a character plot on the output stream) and "xgraph" (not available). All of them
// go through plot_driver, which takes the plot keywords out of the words, evaluates the rest as
// expressions, works out the grid type, plot type and axis limits and draws.
//
// The limits, spacings, compression, labels and types of the last plot are remembered for a
// later plot with "samep". Messages go to the front end's error stream. Single-threaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simulator/output/vectors.h"
#include "simulator/shell/word_lists.h"

void com_plot(const WordList& words);
void com_asciiplot(const WordList& words);
void com_xgraph(const WordList& words);
void com_hardcopy(const WordList& words);

// 1 when something was plotted. `hardcopy_file`: the file the graph is drawn into;
// `device_name` "lpr" draws the character plot, "xgraph" stops once the limits are known.
int plot_driver(const WordList& words, const char* hardcopy_file, const char* device_name);
// The batch listing's entry (a ".plot" line): plot_driver with no file.
void plot_on_device(const WordList& words, const char* device_name);

// Keyword helpers on a word list whose first word is a placeholder never taken itself.
// The `count` numbers after the first word equal to `keyword`, cut out of the list; none after
// a message, or silently when the keyword is absent.
std::optional<std::vector<double>> plot_get_limits(WordList& words, const char* keyword, int count);
// The word after the keyword, both cut out; none when absent, or after a message when the
// keyword is the first or the last word.
std::optional<std::string> plot_get_word(WordList& words, const char* keyword);
// Whether the keyword is there; it is cut out.
bool plot_get_flag(WordList& words, const char* keyword);

// A shorter vector repeats its last element up to `length`.
void vec_extend(VectorRecord* vector, int length);
// Keeps the elements lo ... hi - 1 of the index range, then every n-th element.
void vec_compress(VectorRecord* vector, const std::optional<std::vector<double>>& index_range,
                  const std::optional<std::vector<double>>& compression);

// The substitutions of the front end (variables, backquotes, tildes) on the line typed in
// answer to hardcopy's question, as one word; none when one failed. Empty slot: the line's
// blank-separated words as they stand.
extern std::optional<WordList> (*hardcopy_reply_words)(const std::string& line);

// Forgets the settings remembered for "samep" (tests).
void plot_settings_reset();
