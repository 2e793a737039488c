// The command history: every command line read from the terminal or a file becomes an event,
// "!" references in later lines bring earlier events back, and "^old^new" corrects the last line.
//
// Single-threaded.
#pragma once

#include <deque>
#include <optional>

#include "simulator/shell/word_lists.h"

struct HistoryEvent {
    int number = 0;
    WordList words; // the line after history substitution
};

// Oldest first. Holds at most history_limit + 1 events.
extern std::deque<HistoryEvent> history_events;

// Set by history_substitute when a reference was replaced by the words of an event.
extern bool history_substituted;

// Replaces the "!" references of the words by the words of earlier events (a leading "^old^new"
// word corrects the newest event). Nothing, after the failure's message, when a reference can't be
// resolved: the line must not run. Sets history_substituted.
std::optional<WordList> history_substitute(const WordList& words);

// Records an event with a copy of the words and drops the oldest events beyond the limit.
void history_add(int number, const WordList& words);

// Takes the newest event out again (lines that came from a string leave no trace).
void history_drop_last();

// Puts `words` in place of the newest event's words (an event is made when there is none) and
// returns what stood there, for history_restore_newest. Aliases resolve their "!" references
// against the command being expanded this way.
struct SavedNewest {
    bool made = false; // the history was empty and a stand-in event was made
    WordList words;
};
SavedNewest history_set_newest(const WordList& words);
void history_restore_newest(SavedNewest saved);

// Empties the history (tests).
void history_clear();

// "history [-r] [number]": the events on the output stream, "%d\t" and the words.
void com_history(const WordList& words);
