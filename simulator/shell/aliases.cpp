/*
 * Expands aliases in a command line and maintains the list they come from. alias_substitute splits
 * the line at ";", and command_expand makes each command the newest history event in turn, so that
 * "!" references in an alias text reach that command's words. The expanded commands are joined
 * again after the history is restored. Expansion, lookup and the alias commands share alias_list.
 */
#include "simulator/shell/aliases.h"

#include <algorithm>
#include <cstdio>

#include "simulator/shell/history.h"
#include "simulator/shell/lexer.h"

std::vector<AliasRecord> alias_list;

namespace {

// An alias may expand into another this many times before the line counts as a loop.
constexpr int alias_expansion_limit = 21;

// Expands the aliases of one command in place; false after "Error: alias loop." or a failed
// reference of an alias text.
bool command_expand(WordList& command) {
    history_events.back().words = command;
    for (int pass = 0; pass < alias_expansion_limit; ++pass) {
        if (command.empty()) return true;
        std::string& first = command.front();
        // A leading backslash asks for the plain command: "\ls" becomes "ls" and isn't looked up,
        // even if ls is an alias.
        if (!first.empty() && first.front() == '\\') {
            first.erase(0, 1);
            return true;
        }
        const AliasRecord* alias = alias_find(first);
        if (!alias) return true;
        std::optional<WordList> expanded = history_substitute(alias->words);
        if (!expanded) return false;
        // An alias text with references has placed the arguments itself, and its result becomes
        // the newest event for the next pass. Otherwise the arguments are added at the end: with
        // ll defined as "ls -l", "ll a b" becomes "ls -l a b".
        if (history_substituted)
            history_events.back().words = *expanded;
        else
            expanded->insert(expanded->end(), command.begin() + 1, command.end());
        // An alias whose text starts with its own name, such as ls for "ls -l", is expanded once
        // and then left alone. The test must come before the move, which replaces the old first
        // word.
        const bool same = !expanded->empty() && expanded->front() == command.front();
        command = std::move(*expanded);
        if (same) return true;
    }
    std::fprintf(error_stream, "Error: alias loop.\n");
    return false;
}

} // namespace

WordList alias_substitute(const WordList& words) {
    auto start = std::find_if(words.begin(), words.end(),
                              [](const std::string& word) { return word != ";"; });
    if (start == words.end()) return {};
    // Leading ";" words are skipped, so the first command has words. Later ones may be empty and
    // are kept: "a ; ; b" keeps both separators.
    std::vector<WordList> commands(1);
    for (auto word = start; word != words.end(); ++word) {
        if (*word == ";")
            commands.emplace_back();
        else
            commands.back().push_back(*word);
    }
    SavedNewest saved = history_set_newest(commands.front());
    bool failed = false;
    for (WordList& command : commands)
        if (!command.empty() && !command_expand(command)) {
            failed = true;
            break;
        }
    // Has to run after a failure too, which is why the loop breaks instead of returning.
    history_restore_newest(std::move(saved));
    if (failed) return {};
    WordList line;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i) line.push_back(";");
        line.insert(line.end(), commands[i].begin(), commands[i].end());
    }
    return line;
}

const AliasRecord* alias_find(const std::string& name) {
    for (const AliasRecord& alias : alias_list)
        if (alias.name == name) return &alias;
    return nullptr;
}

void alias_define(const std::string& name, const WordList& words) {
    // Removal comes first: it also takes the name out of the word class and the command words, so
    // later it would undo the two additions below. It also keeps a redefined alias from being
    // listed twice.
    alias_remove(name);
    cp_addkword(class_aliases, name);
    command_word_add(name, CommandMasks{1, 1, 1, 1});
    AliasRecord alias{name, words};
    strip_list_quote_marks(alias.words);
    auto place = std::find_if(alias_list.begin(), alias_list.end(),
                              [&](const AliasRecord& other) { return other.name > name; });
    alias_list.insert(place, std::move(alias));
}

void alias_remove(const std::string& name) {
    keyword_remove(class_aliases, name);
    auto found = std::find_if(alias_list.begin(), alias_list.end(),
                              [&](const AliasRecord& alias) { return alias.name == name; });
    if (found != alias_list.end()) alias_list.erase(found);
    command_word_remove(name);
}

namespace {

void words_print_line(const WordList& words) {
    wordlist_print(words, output_stream);
    std::fputc('\n', output_stream);
}

} // namespace

void com_alias(const WordList& words) {
    if (words.empty()) {
        for (const AliasRecord& alias : alias_list) {
            std::fprintf(output_stream, "%s\t", alias.name.c_str());
            words_print_line(alias.words);
        }
        return;
    }
    if (words.size() == 1) {
        // An unknown name prints nothing.
        if (const AliasRecord* alias = alias_find(words.front())) words_print_line(alias->words);
        return;
    }
    alias_define(words.front(), WordList(words.begin() + 1, words.end()));
}

void com_unalias(const WordList& words) {
    if (!words.empty() && words.front() == "*") {
        while (!alias_list.empty())
            alias_remove(alias_list.front().name);
        return;
    }
    for (const std::string& word : words)
        alias_remove(word);
}
