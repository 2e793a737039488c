// The command reader and the control blocks of the command language: lines are read (from the
// terminal, a file or a string), passed through history and alias substitution, and built into
// blocks (while, dowhile, repeat, foreach, if/else, break, continue, label, goto) on the current
// control level; a finished top-level command or block runs at once.
//
// Single-threaded; the interrupt handler may call reset_control between two lines.
#pragma once

#include <optional>
#include <string>

#include "simulator/shell/lexer.h"
#include "simulator/shell/word_lists.h"

// The test of "if", "while" and "dowhile" conditions: 1 when true. Start-up installs
// condition_is_true; while none is installed every condition is false.
extern int (*condition_test)(const WordList& words);

// One line: lexed (from `string`, or from lexer_stream when null), history-substituted, recorded
// as a history event (lines from strings are taken out again) and alias-substituted. Nothing for
// a comment line or the end of input; an empty list for an empty line or a line that must not run.
std::optional<WordList> command_parse(const char* string);

// command_parse with the continuation prompt of the open blocks and the traces.
std::optional<WordList> getcommand(const char* string);

// With a string: processes that one line; 1, or 0 for a comment line. Without one: reads and
// processes lines from lexer_stream until the end of input; 0.
int cp_evloop(const char* string);

enum class BlockOutcome {
    normal,
    broken,
    continued,
    label, // a goto: the label is to be found by an enclosing body
};

struct BlockResult {
    BlockOutcome outcome = BlockOutcome::normal;
    int levels = 0;    // broken and continued
    std::string label; // label
};

// Runs one node (and its body).
BlockResult doblock(ControlNode* node);

// "cdump": the blocks of the current control level on the output stream.
void com_cdump(const WordList& words);
