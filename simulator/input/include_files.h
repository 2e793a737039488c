// Reading a deck file into its list of lines: ".include" files spliced in, continuation lines
// joined, lines numbered; the search along the input path; and the cleaning of one card text.
//
// Messages go to the front end's error stream (deck_error_stream), except the system error text
// of an include file that cannot be opened, which goes to standard error.
//
// Single-threaded.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/input/card.h"

// The elements of the shell variable "sourcepath" as directory texts (string elements with their
// quote bits cleared, integers as "%d", reals as "%lg"; other elements left out), or nullopt when
// the variable is not set or is not a list. Null: no input path.
extern std::optional<std::vector<std::string>> (*source_path_elements)();

// The front end's error stream for the reader's messages. Null: standard error.
extern std::FILE* (*deck_error_stream)();
std::FILE* deck_errors();

// Files may include files this deep (the deck itself is level 1).
inline constexpr int max_include_depth = 64;
// A deck line holds at most this many bytes, and a deck with all its include files at most
// max_deck_bytes: beyond them the deck is refused, before it fills the memory.
inline constexpr std::size_t max_deck_line_bytes = std::size_t(16) << 20;
inline constexpr std::size_t max_deck_bytes = std::size_t(1) << 30;

// Opens `name` along the input path. A name with a "/" or "\" in it, or any name while there is
// no input path, is opened as it stands; otherwise the first of "<element>/<name>" that opens
// is returned, and the bare name is not tried. Null when nothing opens.
std::FILE* input_path_open(const char* name, const char* mode);
// The same for reading an include file: only a regular file is opened (a device or a pipe is
// never waited for); `not_regular` tells when the first candidate that exists is something else.
std::FILE* input_path_open_regular(const char* name, bool* not_regular);

// What went wrong while reading that the caller must refuse the deck for: an include file that
// could not be opened, is not a regular file (a device or a pipe would never end or never
// answer), includes itself (directly or through others), or nests deeper than
// max_include_depth; or a line or the whole deck beyond the size limits. Each was reported when
// it happened.
struct DeckReadStatus {
    bool include_failed = false;
    bool too_large = false;
};

// Reads every line of `file` (not closed here) into a card list, title first; null when the file
// holds no line. Empty lines are dropped and not counted; a line beginning "@" ends the file.
// ".include" lines become "*include <name>" and "*end of: <name>" comments around the included
// lines; "+" lines are joined to the card before them, which keeps the file lines in
// `physical_lines`. `name` names the file in the size messages (null: "standard input"); a file
// that breaks a size limit is read no further.
std::unique_ptr<CardRecord> deck_read_lines(std::FILE* file, DeckReadStatus* status = nullptr,
                                            const char* name = nullptr);

// Cleans one card in place: quote bits cleared, double quotes become blanks and protect the text
// between them, other unprintable characters become "_", letters are folded to lower case.
void normalize_card_line(std::string& text);
void normalize_card_line(CardText& text);

// A deep copy of a card list: line numbers, texts, error texts and physical lines.
std::unique_ptr<CardRecord> card_list_copy(const CardRecord* cards);
// The same held in one string, for a list kept only to be listed: a card then costs its text
// and a few bytes instead of a record; card_list_unpack gives the cards back.
std::string card_list_pack(const CardRecord* cards);
std::unique_ptr<CardRecord> card_list_unpack(const std::string& packed);
// True when a listing of `cards` shows what a listing of the packed list shows: the same cards
// and physical lines with the same line numbers, no card message, and each card text after the
// first the packed one as normalize_card_line cleans it. A packed text with a double quote never
// matches: the cleaning keeps the case of what stands between quotes, a listing of the cleaned
// text does not.
bool card_list_lists_as(const std::string& packed, const CardRecord* cards);
