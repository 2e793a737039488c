/*
 * Cuts a card's text into tokens for the parsers. Each reader skips leading separators, takes
 * characters up to one that ends its kind of token, and moves the caller's position behind the
 * separators that follow, so calls made in turn walk the card. Three readers leave the text as it
 * is; ext_token writes NULs into it, so a card it has read can't be read again from the start as a
 * whole.
 */
#include "simulator/input/card_tokens.h"

#include <cstring>

namespace {

bool is_one_of(char c, const char* set) {
    // strchr also finds the terminating NUL, so without the first test the skipping loops would
    // run past the end of the text.
    return c != '\0' && std::strchr(set, c) != nullptr;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

const char* skip(const char* p, const char* set) {
    while (is_one_of(*p, set))
        p++;
    return p;
}

char* skip(char* p, const char* set) {
    while (is_one_of(*p, set))
        p++;
    return p;
}

constexpr const char* token_separators = " \t=(),";

bool source_function_word(const std::string& word) {
    static const char* const words[] = {"dc",  "ac",    "sin",     "pwl",    "sffm",
                                        "exp", "pulse", "distof1", "distof2"};
    for (const char* candidate : words)
        if (word == candidate) return true;
    return false;
}

// The states of the unquoted number token: start, mantissa, after an exponent letter, other.
enum NumberState { number_start, number_mantissa, number_exponent, number_other };

} // namespace

// For "w=1" the token is "w"; the position then stands at "1" with `gobble` and at "=" without it.
std::string card_token(const char** position, bool gobble) {
    const char* p = skip(*position, token_separators);
    const char* begin = p;
    while (*p && !is_one_of(*p, token_separators))
        p++;
    std::string token(begin, p);
    p = skip(p, gobble ? " \t=," : " \t");
    *position = p;
    return token;
}

std::string number_token(const char** position) {
    const char* p = skip(*position, token_separators);
    std::string token;
    if (*p == '"' || *p == '\'' || *p == '{') {
        const char close = *p == '{' ? '}' : *p;
        const char* begin = ++p;
        while (*p && *p != close)
            p++;
        token.assign(begin, p);
        // An unclosed quote has run to the NUL, which must not be stepped over.
        if (*p) p++;
    } else {
        const char* begin = p;
        NumberState state = number_start;
        for (; *p && !is_one_of(*p, " \t=(),*/^"); p++) {
            const char c = *p;
            if (is_digit(c) || c == '.') {
                state = state == number_start || state == number_mantissa ? number_mantissa
                                                                          : number_other;
            } else if (c == '-') {
                // A minus inside a number ends it. In "5-3" the 5 sets number_mantissa, so the
                // loop stops at "-". In "1e-3" the "e" sets number_exponent, so the minus is taken
                // and the state becomes number_other.
                if (state == number_mantissa || state == number_other) break;
                state = state == number_start ? number_mantissa : number_other;
            } else if (c == '+') {
                if (state == number_mantissa || state == number_other) break;
                state = number_other;
            } else if ((c == 'e' || c == 'E') && state == number_mantissa) {
                state = number_exponent;
            } else {
                state = number_other;
            }
        }
        token.assign(begin, p);
    }
    *position = skip(p, " \t=,");
    return token;
}

int string_value_read(const char** position, std::string* value, bool gobble) {
    const char* p = skip(*position, " \t(),=");
    const char* word = p;
    if (*p == '"' || *p == '\'' || *p == '{') {
        const char close = *p == '{' ? '}' : *p;
        const char* begin = ++p;
        while (*p && *p != close)
            p++;
        std::string text(begin, p);
        if (text.empty()) {
            *position = word;
            return 1;
        }
        if (*p) p++;
        *value = std::move(text);
    } else {
        while (*p && !is_one_of(*p, " \t(),")) {
            // A word that runs into "=" is the next keyword, so for "w=2" the position stays at
            // "w" for the keyword reader.
            if (*p == '=') {
                *position = word;
                return 1;
            }
            p++;
        }
        std::string text(word, p);
        if (text.empty() || source_function_word(text)) {
            *position = word;
            return 1;
        }
        *value = std::move(text);
    }
    *position = skip(p, gobble ? " \t=," : " \t");
    return 0;
}

int ext_token(char** position, std::string* token) {
    token->clear();
    if (!*position) return 0;
    char* p = skip(*position, " \t=(),\"");
    const bool at_token = *p == '@';
    const char* ends = at_token ? " \t=()\"" : " \t=(),\"";
    char* begin = p;
    while (*p && !is_one_of(*p, ends))
        p++;
    token->assign(begin, p);
    if (!*p) {
        *position = p;
        return 0;
    }
    // The terminator is saved before the NUL overwrites it, because it is the result when the
    // separators behind it decide nothing. For "a = 5" the blank is cut and the run "= " gives
    // '='. For "a, b" the comma is cut, the run is one blank, and the saved ',' is returned.
    const char terminator = *p;
    *p++ = '\0';
    const char* separators = at_token ? " \t)\"=(" : " \t)\"=(,";
    char* run = p;
    while (is_one_of(*p, separators))
        p++;
    *position = p;
    char result = terminator;
    char last = '\0';
    for (char* c = run; c < p; c++) {
        // The last "=" or "(" of the run wins over the other separators.
        if (*c == '=' || *c == '(') last = *c;
    }
    if (last) return last;
    if (p > run && is_one_of(p[-1], "\t),\"")) return p[-1];
    return result;
}
