/*
 * Checks the word-list helpers, the quoted-token reader and the keyword tables behind command
 * completion. The list helpers are tested by value, while the keyword tests change tables kept
 * outside the test, so their later steps build on the earlier ones.
 */
#include "simulator/shell/word_lists.h"

#include <cstring>

#include "simulator/shell/front_end_fixture.h"

namespace {

class WordLists : public FrontEndTest {};

TEST_F(WordLists, RangeKeepsPositionsReversesAndStopsAtTheEnd) {
    const WordList five = {"a", "b", "c", "d", "e"};
    struct Case {
        int low, high;
        WordList expected;
    };
    // Positions count from 0 and both ends are included, so 1 to 3 gives b, c, d. A low end above
    // the high end reverses the result. Positions outside the list are skipped, and a range wholly
    // past the end gives an empty list.
    const Case cases[] = {
        {1, 3, {"b", "c", "d"}},
        {3, 1, {"d", "c", "b"}},
        {2, 99, {"c", "d", "e"}},
        {-1, 0, {"a"}},
        {7, 9, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wordlist_range(five, c.low, c.high), c.expected) << c.low << "-" << c.high;
}

TEST_F(WordLists, JoinSortPrintAndUnquote) {
    EXPECT_EQ(wordlist_join({"a", "b"}), "a b");
    EXPECT_EQ(wordlist_join({}), "");

    // The byte 0xE1 is 225 unsigned but -31 as a signed char, which would sort it before "B" (66).
    WordList words = {"b", "\xe1", "a", "B"};
    wordlist_sort(words);
    EXPECT_EQ(words, (WordList{"B", "a", "b", "\xe1"})) << "bytes compare as unsigned";

    std::string quoted = "x";
    // The marked character prints as a plain y, so the mark never reaches the output.
    quoted += quoted_char('y');
    wordlist_print({quoted, "z"}, output_stream);
    EXPECT_EQ(out(), "xy z");

    // A quote at either end is removed even without its partner, a lone quote leaves an empty
    // string, and an inner quote stays.
    const std::pair<const char*, const char*> unquote[] = {
        {"\"abc\"", "abc"}, {"\"abc", "abc"}, {"abc\"", "abc"}, {"\"", ""}, {"a\"b", "a\"b"}};
    for (const auto& [text, expected] : unquote)
        EXPECT_EQ(copy_unquoted(text), expected) << text;
}

TEST_F(WordLists, QuotedTokenEndsAtQuoteTabOrEnd) {
    char text[] = "'abc'def'x\ty";
    char* cursor = text;
    char* token = nullptr;
    next_quoted_token(&cursor, &token);
    EXPECT_STREQ(token, "abc");
    // The cursor moves past the closing quote, and the later quote and tab are left for the next
    // read.
    EXPECT_STREQ(cursor, "def'x\ty");

    char open[] = "'no closing quote";
    cursor = open;
    next_quoted_token(&cursor, &token);
    EXPECT_STREQ(token, "no closing quote");
    // With no closing quote the cursor stops on the terminator, not beyond it.
    EXPECT_EQ(*cursor, '\0');
}

TEST_F(WordLists, ClassesKeepPrefixWordsListInByteOrderAndSwitch) {
    cp_addkword(class_nodes, "vds");
    cp_addkword(class_nodes, "vd");
    cp_addkword(class_nodes, "a");
    // The word vd is also a prefix of vds, so removing it must not take the longer word along.
    keyword_remove(class_nodes, "vd");
    EXPECT_EQ(class_to_wordlist(class_nodes), (WordList{"a", "vds"}));
    EXPECT_TRUE(keyword_in_class(class_nodes, "vds"));
    EXPECT_FALSE(keyword_in_class(class_nodes, "vd"));

    // The new content replaces the old, which is handed back to the caller.
    WordClass previous = class_switch(class_nodes, {"x"});
    EXPECT_EQ(previous, (WordClass{"a", "vds"}));
    EXPECT_EQ(class_to_wordlist(class_nodes), (WordList{"x"}));
}

TEST_F(WordLists, BadClassNumbersAreReportedAndIgnored) {
    cp_addkword(0, "w");
    cp_addkword(32, "w");
    keyword_remove(-1, "w");
    // Removal reports under the same cp_addkword prefix as insertion.
    EXPECT_EQ(err(), "cp_addkword: Internal Error: bad class 0\n"
                     "cp_addkword: Internal Error: bad class 32\n"
                     "cp_addkword: Internal Error: bad class -1\n");
    EXPECT_TRUE(class_to_wordlist(0).empty());
}

TEST_F(WordLists, CommandTreeKeepsMasks) {
    command_word_add("alias", {1, 1, 1, 1});
    // The assertion stops the test before a null result could be dereferenced below.
    ASSERT_NE(command_word_masks("alias"), nullptr);
    EXPECT_EQ((*command_word_masks("alias"))[2], 1u);
    command_word_remove("alias");
    EXPECT_EQ(command_word_masks("alias"), nullptr);
}

} // namespace
