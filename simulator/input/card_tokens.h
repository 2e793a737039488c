// The token readers every card parser shares. A position is a pointer into a card's text that
// each reader moves past what it consumed; readers never move it past the terminating NUL.
#pragma once

#include <string>

// The next token of a card: leading blanks, tabs, "=", "(", ")" and "," are skipped, the token
// runs to the next of those characters, and the blanks and tabs behind it are skipped (with
// `gobble` also "=" and ","). An empty token when the text is used up.
std::string card_token(const char** position, bool gobble = true);

// The token the number reader reads: leading separators as card_token; a token opened by a
// double or single quote runs to the same quote, one opened by "{" to "}" (or to the end of the
// text); an unquoted one also ends at "*", "/", "^" and at a "+" or "-" that follows a number
// ("5-3" gives 5, then -3; "1e-3" stays whole). The closing quote, blanks, tabs, "=" and ","
// behind it are skipped.
std::string number_token(const char** position);

// A string value: quoted by double or single quotes or braces (the value is the text between),
// or an unquoted word up to a blank, tab, "(", ")" or ",". 1 and no value when there is none: the
// word is a keyword (an "=" comes first), the value is empty, or the word is a source function
// ("dc", "ac", "sin", "pwl", "sffm", "exp", "pulse", "distof1", "distof2"); the position then
// stays at the start of the word. 0 after a value: the position is behind it and the blanks and
// tabs that follow (with `gobble` also "=" and ",").
int string_value_read(const char** position, std::string* value, bool gobble = true);

// The token reader of the deck-extension cards, which cuts the card text itself: the character
// that ends the token is overwritten with NUL. A token beginning "@" keeps its commas
// (@m1[id,2]). The result tells what separated the token from the next: "=" or "(" when the
// separator run holds one, else its last character when that is a tab, ")", "," or a double
// quote, else the terminator; 0 at the end of the text. A null `*position` gives 0 and an empty
// token.
int ext_token(char** position, std::string* token);
