// Feeds arbitrary bytes to tarnsim's command language as a command file: the reader, the lexer,
// the control blocks (if, while, repeat, foreach, labels) and the commands they run, on the
// program as its own start-up prepares it.
//
// Outside programs stay out: an input that names a command which would start a program, end the
// process or work on the file system outside the deck (or builds command names through "$"
// substitution, history or backquotes) is skipped, and so is one with loops that need not end
// (while, repeat, goto) or a circuit to run, whose time the fuzzer could not bound.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

#include "simulator/frontend/startup.h"
#include "simulator/input/deck_reader.h"
#include "simulator/input/name_tables.h"
#include "simulator/shell/lexer.h"

namespace {

bool harmless(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (char& c : text) {
        if (c == '$' || c == '`' || c == '!' || c == '\\') return false;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const char* const refused[] = {
        "quit",   "exit",   "bye",      "shell",  "unixcom",    "edit",   "cd",
        "source", "write",  "hardcopy", "rusage", "history",    "alias",  "load",
        "while",  "repeat", "goto",     "label",  "circbyline", "resume", "step"};
    for (const char* word : refused)
        if (text.find(word) != std::string::npos) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (tarnsim_prepare() != 0) return 1;
    frontend_init("tarnsim");
    // An end of input inside a line asks the program to quit; here the next input follows.
    quit_command = [] {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!size || !harmless(data, size)) return 0;
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (!stream) return 0;
    read_deck(true, stream, "fuzz.cmd"); // closes the stream
    circuit_list_clear();
    return 0;
}
