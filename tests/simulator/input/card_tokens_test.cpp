/*
 * Checks the readers that cut a card's text into tokens, looking at both the token and where the
 * position ends up. Each reader takes the address of a pointer and advances it, so repeated calls
 * walk along the text. ext_token differs in that it also writes into the text and returns the
 * separator it met.
 */
#include "simulator/input/card_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects tokens up to and including the empty one that marks the end, which is why the expected
// lists finish with "".
std::vector<std::string> card_tokens(const char* text, bool gobble) {
    std::vector<std::string> tokens;
    const char* position = text;
    // The bound ends the loop even if a reader stops making progress.
    for (int guard = 0; guard < 20; guard++) {
        std::string token = card_token(&position, gobble);
        tokens.push_back(token);
        if (token.empty()) break;
    }
    return tokens;
}

TEST(CardToken, splits_at_blanks_brackets_commas_and_equals) {
    EXPECT_EQ(card_tokens("r1 (a, b)=3", true),
              (std::vector<std::string>{"r1", "a", "b", "3", ""}));
    EXPECT_EQ(card_tokens("\t.tran  1u,1m  ", true),
              (std::vector<std::string>{".tran", "1u", "1m", ""}));
    EXPECT_EQ(card_tokens("", true), (std::vector<std::string>{""}));
}

TEST(CardToken, gobble_decides_whether_equals_and_commas_are_passed) {
    const char* text = "w =2 ,x";
    const char* position = text;
    EXPECT_EQ(card_token(&position, false), "w");
    // Without gobble the blank is skipped but the equals sign stays; with it, the position moves
    // on to the 2.
    EXPECT_EQ(*position, '=');
    position = text;
    EXPECT_EQ(card_token(&position, true), "w");
    EXPECT_EQ(*position, '2');
    EXPECT_EQ(card_token(&position, true), "2");
    EXPECT_EQ(*position, 'x');

    const char* bracket = "v(out)";
    position = bracket;
    EXPECT_EQ(card_token(&position, true), "v");
    EXPECT_EQ(*position, '('); // brackets are left for the next reader to skip
}

TEST(NumberToken, cuts_numbers_quotes_and_operators) {
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // A minus sign starts a new number in "5-3" but belongs to the exponent in "1e-3". Braces,
    // quotes and brackets are stripped, and an unclosed brace runs to the end of the text.
    const Case cases[] = {
        {"{12}", {"12"}},         {"5-3", {"5", "-3"}},          {"1e-3", {"1e-3"}},
        {"2.5E+4k", {"2.5E+4k"}}, {"-2 +3", {"-2", "+3"}},       {"'a+b' 'c'", {"a+b", "c"}},
        {"\"q\"", {"q"}},         {"(1, 2) 3", {"1", "2", "3"}}, {"{open", {"open"}},
    };
    for (const Case& c : cases) {
        const char* position = c.text;
        std::vector<std::string> tokens;
        while (*position && tokens.size() < 10)
            tokens.push_back(number_token(&position));
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
    const char* product = "1meg*2";
    EXPECT_EQ(number_token(&product), "1meg");
    EXPECT_STREQ(product, "*2");
}

TEST(StringValueRead, reads_quoted_and_plain_values) {
    struct Case {
        const char* text;
        int result;
        std::string value;
        std::string rest; // what the position points at afterwards
    };
    // Result 0 means a value was read and the separators after it passed. Result 1 leaves the
    // position where it was and the value empty: that happens for a name before an equals sign,
    // for a source function such as sin or pulse, for empty quotes and for empty text.
    const Case cases[] = {
        {"ename=x", 1, "", "ename=x"},    {"sin(0 1 1k)", 1, "", "sin(0 1 1k)"},
        {"'a+b' w=2", 0, "a+b", "w=2"},   {"{ang}, 0", 0, "ang", "0"},
        {"\"b1 b2\" x", 0, "b1 b2", "x"}, {"  plain,next", 0, "plain", "next"},
        {"'' x", 1, "", "'' x"},          {"", 1, "", ""},
        {"pulse 1", 1, "", "pulse 1"},
    };
    for (const Case& c : cases) {
        const char* position = c.text;
        std::string value;
        EXPECT_EQ(string_value_read(&position, &value, true), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(std::string(position), c.rest) << c.text;
    }
}

TEST(StringValueRead, without_gobble_stops_at_the_comma) {
    const char* position = "b1, b2";
    std::string value;
    EXPECT_EQ(string_value_read(&position, &value, false), 0);
    EXPECT_EQ(value, "b1");
    EXPECT_EQ(*position, ',');
}

TEST(ExtToken, cuts_the_card_text_and_reports_the_separator) {
    // The text has to be writable, because the reader ends each token in place with a NUL.
    std::string text = "src = 5";
    char* position = text.data();
    std::string token;
    // The blank before the equals sign is skipped, so the separator reported is '=' and not ' '.
    EXPECT_EQ(ext_token(&position, &token), '=');
    EXPECT_EQ(token, "src");
    EXPECT_EQ(ext_token(&position, &token), 0);
    EXPECT_EQ(token, "5");
    EXPECT_EQ(text.c_str(), std::string("src")); // the terminator became NUL

    // A comma inside square brackets does not split the token; the blank after the bracket does.
    std::string at = "@m1[id,2] x";
    position = at.data();
    EXPECT_EQ(ext_token(&position, &token), ' ');
    EXPECT_EQ(token, "@m1[id,2]");
    EXPECT_EQ(ext_token(&position, &token), 0);
    EXPECT_EQ(token, "x");

    std::string call = "f (a,b)";
    position = call.data();
    EXPECT_EQ(ext_token(&position, &token), '(');
    EXPECT_EQ(token, "f");
    EXPECT_EQ(ext_token(&position, &token), ',');
    EXPECT_EQ(token, "a");
    EXPECT_EQ(ext_token(&position, &token), ')');
    EXPECT_EQ(token, "b");

    // A null position counts as the end of the text: the result is 0 and the token left from the
    // last call is emptied.
    char* none = nullptr;
    EXPECT_EQ(ext_token(&none, &token), 0);
    EXPECT_TRUE(token.empty());
}

} // namespace
