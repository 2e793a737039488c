// The command table and the dispatch of one statement: "$" and backquote substitution, the split
// at ";", "<" and ">" redirection, the lookup in the table, the argument-count checks and the
// call of the command's handler.
//
// Single-threaded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "simulator/shell/word_lists.h"

struct CommandRow;

using CommandHandler = void (*)(const WordList& words);
// Called instead of the handler when fewer than the minimum arguments are given.
using CommandPrompter = void (*)(const WordList& words, const CommandRow& row);

// Help levels of CommandRow::help_level; 1 (shown only while plots exist) or 2 (only while none
// exist) may be added.
inline constexpr int help_beginning = 0x1000;
inline constexpr int help_intermediate = 0x2000;
inline constexpr int help_advanced = 0x4000;
inline constexpr int help_has_plots = 1;
inline constexpr int help_no_plots = 2;

// Any number of arguments.
inline constexpr int any_count = 1000;

struct CommandRow {
    const char* name;
    CommandHandler handler; // null for the control keywords
    bool major;             // listed by "help" without arguments
    CommandMasks classes;   // word classes of the first four arguments (bit n: class n)
    int help_level;
    int min_args;
    int max_args; // any_count: no limit
    CommandPrompter prompter;
    const char* help_text; // "%s" stands for the program name
    // The handler gets the words with their quoting still marked (a command line for the
    // system's shell must quote what the command language quoted).
    bool takes_quoted_words = false;
};

// The rows in table order; lookups take the first row whose name matches.
extern const std::span<const CommandRow> command_table;

// The first row named `name` (exact comparison), or null.
const CommandRow* command_find(std::string_view name);

// The rows before the first row without a handler (the control keywords and what follows them
// are not commands of their own).
std::span<const CommandRow> command_rows_with_handlers();

// The help text of a row with the program name in place of its "%s".
std::string command_help_text(const CommandRow& row);

// Puts the command names into the command tree (with their class masks) and into the
// command-name word class.
void command_words_add();

// Runs one statement (the words of a command line, "$" references and backquotes still in).
void docommand(WordList words);

// Applies the "<", ">", ">>" and ">&" redirections of one command and returns the command without
// them; nothing, after the message, when a redirection fails.
std::optional<WordList> io_redirect(const WordList& words);

// Closes the streams redirection opened and falls back to the current streams.
void io_reset();

// Set for batch runs: a deck's control block can run programs, so program_run and shell_run
// first print "Running program: <its words>" on the error stream (the run's log).
extern bool program_runs_logged;
// Runs a program named by the first word with the other words as its arguments (no shell) and
// waits for it; its exit status, or -1 (errno set) when it could not be started.
int program_run(const WordList& words);

// The command line for the system's shell of words as the command language split them, quoting
// marks still in: what the command language quoted (within '...' or "...", or one character
// after a backslash in "..." or after control-V) and any blank inside a word is quoted for the
// shell, so that the program gets exactly those words; the rest is the shell's to read (pipes,
// wildcards, its variables).
std::string shell_command_line(const WordList& quoted_words);
// Runs shell_command_line of the words with "/bin/sh -c" and waits for it, as program_run.
int shell_run(const WordList& quoted_words);
