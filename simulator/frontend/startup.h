// tarnsim's start-up: the command line, the banner, the front end's initialisation with its init
// files, the reading of the input deck, and then the batch run (batch and server modes) or the
// command loop (interactive mode). The process ends with status 0 or 1, nothing else.
#pragma once

#include <cstdio>
#include <string>

#include "simulator/shell/word_lists.h"

// The whole program; returns the exit status (0 or 1). Entered once: a second entry prints
// "main: Internal Error: jump to zero" and exits 1.
int tarnsim_main(int argc, char** argv);

// What the program holds before it reads its command line: the environment settings, the
// standard streams, the front end's services and hooks and the simulator record. 0, or 1 when
// the simulator cannot be set up. tarnsim_main begins with it; a caller that drives the command
// language itself calls it, then frontend_init.
int tarnsim_prepare();

// The version text of the command line's info line and of the banner.
inline constexpr const char* tarnsim_version = "V6.1.0";

// The banner box on `stream`.
void print_banner(std::FILE* stream, const std::string& program_name);

// The front end's initialisation: lexer, word classes, the variables "program", "prompt" and
// "noglob", aliases, constant vectors and functions (through the hooks below), the comment
// character, "sourcepath" and the first "tarninit" of the scripts directories.
void frontend_init(const std::string& program_name);

// A word that names no command: a script file of that name on the input path is sourced with
// "argc" and "argv" set to the words; else "word = value ..." is a vector assignment. 1 when
// handled, else 0.
int command_fallback(const std::string& word, const WordList& words);

// The condition of "if", "while" and "dowhile": the words, variables and backquotes substituted,
// parsed as vector expressions; 1 when the first expression has a non-zero element (a complex
// element: either part), 0 when it has none or does not parse.
int condition_is_true(const WordList& words);

// Installs the two hooks above into the command language (the program's start-up does this).
void command_hooks_install();

// Services of parts of the front end and the output side that start-up calls when they are
// filled; an empty slot is skipped.
struct StartupHooks {
    void (*display_init)() = nullptr;                        // interactive start-up
    void (*let_command)(const WordList& words) = nullptr;    // "name = expr" (constant vectors)
    void (*define_command)(const WordList& words) = nullptr; // user functions
};
extern StartupHooks startup_hooks;
