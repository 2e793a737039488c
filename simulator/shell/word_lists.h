// Word lists of the command language, the mark of quoted characters, and the word classes (sets of
// known words by kind).
//
// A word list is a std::vector of words; an empty vector is the empty list. A word is a string in
// which a character may be marked as quoted: it has lost its special meaning.
//
// Single-threaded, like the rest of the front end.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using WordList = std::vector<std::string>;

// A quoted character is held as two bytes no UTF-8 text has: 0xC0 or 0xC1, then a continuation
// byte (the overlong form of the ASCII character). Both bytes are >= 0x80, so no test for syntax
// matches them, and every byte >= 0x80 of the input stays an ordinary word character. Only ASCII
// characters are ever quoted; others are appended as they are. The marks are removed before a
// command runs. Inline, because the output layer removes them too.
inline void append_quoted(std::string& word, char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
        word.push_back(c);
        return;
    }
    word.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    word.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
}

inline std::string quoted_char(char c) {
    std::string text;
    append_quoted(text, c);
    return text;
}

// The text with each quoted character back as the plain character.
inline std::string without_quote_marks(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((byte == 0xC0 || byte == 0xC1) && (next & 0xC0) == 0x80) {
            plain.push_back(static_cast<char>(((byte & 1) << 6) | (next & 0x3F)));
            ++i;
        } else {
            plain.push_back(text[i]);
        }
    }
    return plain;
}

// The words without quote marks, separated by one blank; no newline.
void wordlist_print(const WordList& list, std::FILE* stream);

// The words separated by one blank ("" for an empty list).
std::string wordlist_join(const WordList& list);

// Sorts in ascending byte order (bytes compared as unsigned).
void wordlist_sort(WordList& list);

// The words at the 0-based positions low to high (high past the end: to the end); when
// low > high the two are swapped and the result is reversed.
WordList wordlist_range(const WordList& list, int low, int high);

// Turns every quoted character back into the plain character.
void strip_quote_marks(std::string& word);
void strip_quote_marks(char* word);
void strip_list_quote_marks(WordList& list);

// `text` without one leading and one trailing double quote (each removed when present).
std::string copy_unquoted(std::string_view text);

// For text that begins with a single quote (the measurement cards): `*token` becomes the text
// after that quote up to the next single quote, a tab or the end; the character that ends it is
// overwritten with '\0' and `*cursor` moves past it. At the end of the text the cursor stays at
// the end. `*cursor` must point at the opening quote.
void next_quoted_token(char** cursor, char** token);

// Word classes 1 to 31 (0 exists but takes no words). The numbers in use:
enum WordClassNumber : int {
    class_aliases = 1,
    class_circuit_titles = 2,
    class_commands = 3,
    class_breakpoints = 4,
    class_devices = 5,
    class_listing_words = 6,
    class_nodes = 7,
    class_plot_names = 8,
    class_plot_keywords = 9,
    class_resource_words = 10,
    class_stop_words = 11,
    class_user_functions = 12,
    class_variables = 13,
    class_vectors = 14,
    class_labels = 15,
    class_vector_types = 16,
};
inline constexpr int word_class_count = 32;

// The words of one class, in ascending byte order.
using WordClass = std::set<std::string>;

// Adds the word to the class. A class outside 1..31: "cp_addkword: Internal Error: bad class
// %d\n" on the front end's error stream.
void cp_addkword(int word_class, std::string_view word);
// Removes the word from the class (nothing when absent); the class check as cp_addkword.
void keyword_remove(int word_class, std::string_view word);
// 1 when the class (1..31) holds the word.
bool keyword_in_class(int word_class, std::string_view word);
// The words of the class in ascending byte order; empty for a class outside 0..31.
WordList class_to_wordlist(int word_class);
// Puts `words` in place of the class's words and returns the words it held (used when the current
// circuit changes). A class outside 1..31 is left alone and an empty class returned.
WordClass class_switch(int word_class, WordClass words);

// The command tree: every command name with the four class masks of its command-table row, and
// every alias name with all four masks 1.
using CommandMasks = std::array<std::uint32_t, 4>;
void command_word_add(std::string_view word, const CommandMasks& masks);
// Removes the word from the command tree (used when an alias is removed).
void command_word_remove(std::string_view word);
// The masks of a word in the command tree; null when absent.
const CommandMasks* command_word_masks(std::string_view word);

// Empties every class and the command tree.
void word_classes_clear();

// The globbing step of the command pipeline: words are left as they are (a word beginning with
// "~" is not expanded).
WordList glob_words(WordList list);
