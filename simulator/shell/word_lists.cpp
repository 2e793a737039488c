/*
 * Works on word lists, their quote marks, and the two file-wide tables that hold the known words
 * by class and the command names with their masks. The list functions depend only on their
 * arguments, while the keyword and command functions read or change the shared tables. Class
 * numbers are checked before they index the array, and class 0 can be listed but never filled. The
 * tables have no lock, so calls must not overlap.
 */
#include "simulator/shell/word_lists.h"

#include <algorithm>
#include <cstring>

#include "simulator/shell/lexer.h"

namespace {

std::array<WordClass, word_class_count> word_classes;
std::map<std::string, CommandMasks, std::less<>> command_tree;

bool valid_class(int word_class) {
    if (word_class >= 1 && word_class < word_class_count) return true;
    std::fprintf(error_stream, "cp_addkword: Internal Error: bad class %d\n", word_class);
    return false;
}

} // namespace

void wordlist_print(const WordList& list, std::FILE* stream) {
    bool first = true;
    for (const std::string& word : list) {
        if (!first) std::fputc(' ', stream);
        first = false;
        const std::string plain = without_quote_marks(word);
        std::fwrite(plain.data(), 1, plain.size(), stream);
    }
}

std::string wordlist_join(const WordList& list) {
    std::string joined;
    for (const std::string& word : list) {
        // Compares addresses, not text, so a later word equal to the first still gets its blank.
        if (&word != &list.front()) joined += ' ';
        joined += word;
    }
    return joined;
}

void wordlist_sort(WordList& list) {
    // std::string compares through char_traits<char>, which orders bytes as unsigned.
    std::sort(list.begin(), list.end());
}

WordList wordlist_range(const WordList& list, int low, int high) {
    // The swap makes one ascending loop serve both directions: with low 3 and high 1, positions 1,
    // 2, 3 are collected and then reversed to 3, 2, 1. A negative low is raised to 0 by the loop.
    bool reversed = low > high;
    if (reversed) std::swap(low, high);
    WordList range;
    int count = static_cast<int>(list.size());
    for (int i = std::max(low, 0); i <= high && i < count; ++i)
        range.push_back(list[i]);
    if (reversed) std::reverse(range.begin(), range.end());
    return range;
}

void strip_quote_marks(std::string& word) {
    word = without_quote_marks(word);
}

void strip_quote_marks(char* word) {
    // The plain text is never longer than the marked one.
    const std::string plain = without_quote_marks(word);
    // Each mark shrinks from two bytes to one, so the result fits in the caller's buffer; the
    // extra byte copied is the terminator.
    std::memcpy(word, plain.c_str(), plain.size() + 1);
}

void strip_list_quote_marks(WordList& list) {
    for (std::string& word : list)
        strip_quote_marks(word);
}

std::string copy_unquoted(std::string_view text) {
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    // Tested again after the first removal, so a text that is a single double quote becomes empty
    // instead of being cut twice.
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return std::string(text);
}

void next_quoted_token(char** cursor, char** token) {
    char* s = *cursor;
    if (*s == '\'') ++s;
    *token = s;
    while (*s && *s != '\'' && *s != '\t')
        ++s;
    if (*s) *s++ = '\0';
    *cursor = s;
}

void cp_addkword(int word_class, std::string_view word) {
    if (valid_class(word_class)) word_classes[word_class].emplace(word);
}

void keyword_remove(int word_class, std::string_view word) {
    if (!valid_class(word_class)) return;
    // WordClass has no transparent comparison, so a string must be built for the search;
    // command_tree is declared with std::less<> and takes the view directly.
    auto found = word_classes[word_class].find(std::string(word));
    if (found != word_classes[word_class].end()) word_classes[word_class].erase(found);
}

bool keyword_in_class(int word_class, std::string_view word) {
    if (word_class < 1 || word_class >= word_class_count) return false;
    return word_classes[word_class].contains(std::string(word));
}

WordList class_to_wordlist(int word_class) {
    if (word_class < 0 || word_class >= word_class_count) return {};
    return WordList(word_classes[word_class].begin(), word_classes[word_class].end());
}

// The set is taken by value and swapped in, so no words are copied here. Passing the returned set
// back in later restores the earlier words.
WordClass class_switch(int word_class, WordClass words) {
    if (word_class < 1 || word_class >= word_class_count) return {};
    std::swap(word_classes[word_class], words);
    return words;
}

void command_word_add(std::string_view word, const CommandMasks& masks) {
    // Adding a word that is already there replaces its masks.
    command_tree.insert_or_assign(std::string(word), masks);
}

void command_word_remove(std::string_view word) {
    auto found = command_tree.find(word);
    if (found != command_tree.end()) command_tree.erase(found);
}

// The pointer leads into the tree itself: it stays good while other words come and go, but not
// after this word is removed or the tree is cleared.
const CommandMasks* command_word_masks(std::string_view word) {
    auto found = command_tree.find(word);
    return found == command_tree.end() ? nullptr : &found->second;
}

void word_classes_clear() {
    for (WordClass& words : word_classes)
        words.clear();
    command_tree.clear();
}

WordList glob_words(WordList list) {
    return list;
}
