// The command lexer of the front end, its streams and settings, and the stack of control levels
// on which command blocks (while, if, foreach, ...) are built.
//
// Single-threaded; the interrupt handler may call reset_control between two lines.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "simulator/shell/word_lists.h"

// The front end's streams; redirection replaces them for one command.
extern std::FILE* input_stream;
extern std::FILE* output_stream;
extern std::FILE* error_stream;
// The streams redirection falls back to; the deck reader saves and sets them around a file.
extern std::FILE* current_input;
extern std::FILE* current_output;
extern std::FILE* current_error;
// Where lex_line reads when it is given no string (input_stream when null).
extern std::FILE* lexer_stream;

// Input comes from a person: prompts are printed, comment lines are not recognised, end of input
// leads to the quit command.
extern bool interactive;
// Set by "-q": changes end-of-input and escape handling.
extern bool completion_off;
// First character of a comment line in non-interactive input ("#"; start-up sets "*").
extern char comment_char;
// The pipeline traces ("cpdebug", the boolean "debug").
extern bool debug_trace;
extern bool ignore_eof;
// The prompt ("prompt"); none: "-> ". Removing "prompt" leaves an empty one.
extern std::optional<std::string> prompt_text;
// The continuation prompt while a block is open; none at the top level.
extern std::optional<std::string> block_prompt;
// Number of the next history event.
extern int event_number;
// Consecutive end-of-input keystrokes.
extern int eof_count;

// Per character: break_left ends the word before it, break_right ends its word after it.
inline constexpr unsigned char break_left = 8;
inline constexpr unsigned char break_right = 4;
extern std::array<unsigned char, 128> char_class;

// The quit command run when a person ends the input (null: nothing is run).
extern void (*quit_command)();

// Longest word and line of the lexer; longer ones are split with a warning.
inline constexpr int lexer_buffer_size = 512;

// Splits one line into words. With a string, that text is the line; without one (null), the line
// is read from lexer_stream. Nothing is returned for a comment line given as a string and at the
// end of non-interactive input; an empty line gives an empty list. Quoted characters carry the
// quote bit; double-quoted and backquoted text keeps its quotes.
std::optional<WordList> lex_line(const char* string);

// Prints the prompt on the output stream when interactive.
void print_prompt();

// The next character of `stream`, or EOF.
int read_input_char(std::FILE* stream);

// One line of `stream` read as the lexer reads (so answers to questions and the next command line
// share one reading of the input), with its newline; at most `limit` - 1 characters. Nothing at
// the end of input before any character.
std::optional<std::string> read_input_line(std::FILE* stream, std::size_t limit);

// The lexer's initialisation: character classes ("<", ">", ";" and "&" break both ways), the
// variable "history" set to 1000 and the current streams set to the standard streams.
void lexer_init();

// One command or block of the control language.
enum ControlType : int {
    control_unfilled = 0,
    control_statement = 1,
    control_while = 2,
    control_dowhile = 3,
    control_if = 4,
    control_foreach = 5,
    control_break = 6,
    control_continue = 7,
    control_label = 8,
    control_goto = 9,
    control_repeat = 10,
};

struct ControlNode {
    ControlNode() = default;
    // Frees the chain behind this node one record at a time.
    ~ControlNode();
    ControlNode(const ControlNode&) = delete;
    ControlNode& operator=(const ControlNode&) = delete;

    ControlType type = control_unfilled;
    WordList condition;           // while, dowhile, if
    std::string foreach_variable; // foreach
    int count = 0;                // repeat count (-1 forever), break and continue levels
    WordList text;                // a statement's words, foreach values, label or goto word
    ControlNode* parent = nullptr;
    std::unique_ptr<ControlNode> children;   // first node of the body
    std::unique_ptr<ControlNode> else_block; // first node of the else part
    std::unique_ptr<ControlNode> next;
    ControlNode* previous = nullptr;
};

struct ControlLevel {
    std::unique_ptr<ControlNode> first; // first top-level node
    ControlNode* current = nullptr;     // the node being filled
    int blocks_dropped = 0;             // open blocks nested too deeply, whose lines are skipped
};

inline constexpr int control_stack_size = 256;
// Opens refused at the top of the stack and not yet closed.
extern int levels_refused;
extern std::array<ControlLevel, control_stack_size> control_stack;
// The current level, 0 at start.
extern int stack_depth;

// Opens a new, empty control level. At the top ("Error: stack overflow -- max depth = 256\n")
// no level is opened: the levels in use stay as they are, and the lines of the too deeply nested
// file are not run (levels_refused counts such opens until their closes). With debug_trace:
// "push: stackp: %d -> %d\n".
void push();
// Closes the current level (its nodes are freed). At depth 0: "cp_popcontrol: Internal Error:
// stack empty\n". With debug_trace: "pop: stackp: %d -> %d\n".
void cp_popcontrol();
// Forgets all control blocks: level 0 emptied, depth 0, the label word class emptied.
void reset_control();
// True when the current node of the current level lies inside a block not yet ended.
bool control_block_open();
