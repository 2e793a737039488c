/*
 * Sets shell variables, reads them back in different types and checks how references, backquotes
 * and numbers in words are handled. Most tests store through com_set and read through cp_getvar,
 * where the type of the target decides the conversion, or through evaluate_variable, which yields
 * words. The variables live in the global variable_list, which the fixture empties around each
 * test. prompt and history also change globals outside that list.
 */
#include "simulator/shell/shell_variables.h"

#include <cmath>
#include <cstdlib>

#include "simulator/shell/front_end_fixture.h"

namespace {

class ShellVariables : public FrontEndTest {
protected:
    void set(const WordList& words) { com_set(words); }

    std::string words_of(std::string_view reference) {
        std::optional<WordList> words = evaluate_variable(reference);
        return words ? wordlist_join(*words) : "<none>";
    }
};

// One call mixes the spacings "n = 10k", "x=3abc" and "y =2" with a bare name, which becomes a
// boolean. A word that begins with a number is numeric, so 3abc gives 3, while abc stays a string
// and "hi there" loses its quotes.
TEST_F(ShellVariables, SetFormsMakeTheRightTypes) {
    set({"flag", "n", "=", "10k", "s", "=", "abc", "x=3abc", "y", "=2", "q", "=", "\"hi there\""});
    EXPECT_EQ(err(), "");
    bool flag = false;
    EXPECT_TRUE(cp_getvar("flag", &flag));
    double n = 0;
    ASSERT_TRUE(cp_getvar("n", &n));
    EXPECT_DOUBLE_EQ(n, 10000);
    std::string s;
    ASSERT_TRUE(cp_getvar("s", &s));
    EXPECT_EQ(s, "abc");
    double x = 0, y = 0;
    ASSERT_TRUE(cp_getvar("x", &x));
    ASSERT_TRUE(cp_getvar("y", &y));
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 2);
    ASSERT_TRUE(cp_getvar("q", &s));
    EXPECT_EQ(s, "hi there");
}

// The words are read from left to right but the result is reversed: a, b, c come back as c, b, a.
TEST_F(ShellVariables, ParseSetFormListsReverseWrittenOrderAndRefusesBadForms) {
    std::optional<std::vector<VariableRecord>> parsed =
        parse_set_form({"a", "=", "1", "b", "c=", "2"});
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 3u);
    EXPECT_EQ((*parsed)[0].name, "c");
    EXPECT_EQ((*parsed)[1].name, "b");
    EXPECT_EQ((*parsed)[1].type, var_bool);
    EXPECT_EQ((*parsed)[2].name, "a");

    struct Bad {
        WordList words;
        const char* message;
    };
    // A missing value has its own message when "=" is attached to the name. A list without its
    // closing parenthesis is refused even if it has elements.
    const Bad bad[] = {
        {{"a", "="}, "Error: bad set form.\n"},
        {{"a="}, "Error:  a equals what?.\n"},
        {{"a", "=", "(", "1", "2"}, "Error: bad set form.\n"},
        {{"a", "=", "("}, "Error: bad set form.\n"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(parse_set_form(b.words)) << wordlist_join(b.words);
        EXPECT_EQ(err(), b.message);
    }
    set({"keep", "=", "1", "broken", "="});
    // The pair keep = 1 is valid by itself but is not stored either, because the words after it
    // are refused.
    EXPECT_TRUE(variable_list.empty()) << "a failing set changes nothing";
}

TEST_F(ShellVariables, ListValuesCountsAndRanges) {
    set({"l", "=", "(", "1", "2", "abc", ")"});
    const std::vector<VariableRecord>* list = cp_getvar_list("l");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 3u);
    // Each element gets its own type, so one list can hold numbers and strings.
    EXPECT_EQ((*list)[0].type, var_real);
    EXPECT_EQ((*list)[2].type, var_string);

    set({"nested", "=", "(", "a", "(", "b", ")", "c", ")"});
    ASSERT_NE(cp_getvar_list("nested"), nullptr);
    // Inner parentheses count as elements: a ( b ) c makes five.
    EXPECT_EQ(cp_getvar_list("nested")->size(), 5u);

    // "#" gives the number of elements and "?" whether the variable exists. Indexes start at 1, an
    // open range runs to the end, and a falling range such as [3-1] returns the elements in
    // reverse.
    const std::pair<const char*, const char*> references[] = {
        {"#l", "3"},           {"l[2-3]", "2 abc"}, {"l[2-]", "2 abc"},
        {"l[3-1]", "abc 2 1"}, {"l", "1 2 abc"},    {"l[2]", "2"},
        {"?l", "1"},           {"?missing", "0"},   {"", "$"},
    };
    for (const auto& [reference, expected] : references)
        EXPECT_EQ(words_of(reference), expected) << reference;
}

TEST_F(ShellVariables, ValueWordsByType) {
    set({"b", "r", "=", "1.5k", "i"});
    cp_vset(VariableRecord::of_int("n", 7));
    EXPECT_EQ(words_of("b"), "true");
    // The same number has two text forms: 1500 as a word and 1500.000000 when cp_getvar is asked
    // for a string.
    EXPECT_EQ(words_of("r"), "1500");
    EXPECT_EQ(words_of("n"), "7");
    // A boolean counts as 0 elements although it evaluates to the word "true"; a single number
    // counts as 1.
    EXPECT_EQ(words_of("#b"), "0");
    EXPECT_EQ(words_of("#n"), "1");
    std::string text;
    ASSERT_TRUE(cp_getvar("r", &text));
    EXPECT_EQ(text, "1500.000000");
    int integer = 0;
    ASSERT_TRUE(cp_getvar("r", &integer));
    EXPECT_EQ(integer, 1500);
    double real = 0;
    EXPECT_FALSE(cp_getvar("b", &real)) << "a boolean has no real value";
}

TEST_F(ShellVariables, BooleanRequestsSeeOnlyBooleans) {
    // Starts as true to show that a failed boolean request still writes false.
    bool value = true;
    EXPECT_FALSE(cp_getvar("absent", &value));
    EXPECT_FALSE(value);
    set({"x", "=", "1"});
    EXPECT_FALSE(cp_getvar("x", &value));
    // Storing false works as a removal and takes away the number that x held.
    cp_vset(VariableRecord::of_bool("x", false));
    EXPECT_TRUE(variable_list.empty()) << "a false boolean removes the variable";
}

// A list is spread over several words, with the text before the reference joined to its first
// element and the text after it to its last: <$l> gives <x and y>. $1 and $2 pick elements of
// argv, and a name that is no variable is looked up in the environment.
TEST_F(ShellVariables, SubstitutionTable) {
    set({"a", "=", "one", "l", "=", "(", "x", "y", ")", "argv", "=", "(", "p", "q", ")"});
    setenv("FRONTEND_TEST_ENV", "from-env", 1);
    struct Case {
        WordList words;
        std::optional<WordList> expected;
        const char* error;
    };
    // An unknown name is reported in both of the last two cases. With text in front, the word
    // survives as "ab"; a word that is only the reference makes the whole result empty.
    const Case cases[] = {
        {{"echo", "$a"}, WordList{"echo", "one"}, ""},
        {{"pre$a/post"}, WordList{"preone/post"}, ""},
        {{"<$l>"}, WordList{"<x", "y>"}, ""},
        // "$" is a name character, so the second reference runs into the first name.
        {{"$a$a"}, std::nullopt, "Error: a$a: no such variable.\n"},
        {{"$1", "$2"}, WordList{"p", "q"}, ""},
        {{"$FRONTEND_TEST_ENV"}, WordList{"from-env"}, ""},
        {{"keep", "ab$nosuch"}, WordList{"keep", "ab"}, "Error: nosuch: no such variable.\n"},
        {{"echo", "$nosuch"}, std::nullopt, "Error: nosuch: no such variable.\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(substitute_variables(c.words), c.expected) << wordlist_join(c.words);
        EXPECT_EQ(err(), c.error) << wordlist_join(c.words);
    }
    unsetenv("FRONTEND_TEST_ENV");
}

TEST_F(ShellVariables, QuotedDollarIsNotSubstituted) {
    std::string word = "x";
    // The mark in front of the dollar sign has to survive as well, since the word is expected back
    // unchanged.
    word += quoted_char('$');
    word += "a";
    EXPECT_EQ(substitute_variables({word}), WordList{word});
}

// Only the backquotes go, also an unclosed one; the text between them stays in the word.
TEST_F(ShellVariables, BackquotesAreRemovedAndNothingRuns) {
    EXPECT_EQ(substitute_backquotes({"a`echo hi`b", "`x`", "`open"}),
              (WordList{"aecho hib", "x", "open"}));
}

TEST_F(ShellVariables, NumberReaderTable) {
    struct Case {
        const char* text;
        std::optional<double> value;
        const char* rest;
    };
    // The longer suffixes must win over m: 1.5meg is 1.5e6 and 3m is 3e-3, while 2mil is 2 *
    // 25.4e-6 = 50.8e-6. Letters left after the number are skipped as units, but the comma in
    // "5v,6" stops the reader. Exponents may have a fraction.
    const Case cases[] = {
        {"10k", 1e4, ""},
        {"1.5meg", 1.5e6, ""},
        {"1.5MEG", 1.5e6, ""},
        {"2mil", 50.8e-6, ""},
        {"3m", 3e-3, ""},
        {"-2.5e-3x", -2.5e-3, ""},
        {"1e2.5", std::pow(10.0, 2.5), ""},
        {".5u", 0.5e-6, ""},
        {"+4n", 4e-9, ""},
        {"7p", 7e-12, ""},
        {"1f", 1e-15, ""},
        {"2t", 2e12, ""},
        {"3g", 3e9, ""},
        {"5v,6", 5, ",6"},
        {"abc", std::nullopt, "abc"},
        {".x", std::nullopt, ".x"},
        {"-", std::nullopt, "-"},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        std::optional<double> value = numparse(&cursor);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value) {
            // The tolerance is relative, because a fixed one large enough for 2e12 would accept
            // almost anything for 1e-15.
            EXPECT_NEAR(*value, *c.value, std::abs(*c.value) * 1e-12) << c.text;
        }
        // The cursor stops behind the number and its units. If no number is found it stays at the
        // start, so the caller can read the text in another way.
        EXPECT_STREQ(cursor, c.rest) << c.text;
    }
}

TEST_F(ShellVariables, StrictNumbersWantAnUnderscoreBeforeUnits) {
    set({"strictnumparse"});
    EXPECT_FALSE(numparse("5v"));
    EXPECT_TRUE(numparse("5_v"));
    EXPECT_TRUE(numparse("5k")) << "a scale suffix is no unit";
    com_unset({"strictnumparse"});
    EXPECT_TRUE(numparse("5v"));
}

TEST_F(ShellVariables, ShiftStrcmpAndUnset) {
    set({"argv", "=", "(", "a", "b", ")"});
    // Without a name argv is shifted. Two shifts empty its two elements but leave the variable in
    // place as an empty list, and the third is then an error.
    com_shift({});
    com_shift({});
    EXPECT_EQ(cp_getvar_list("argv")->size(), 0u);
    com_shift({});
    EXPECT_EQ(err(), "Error: variable argv not long enough\n");
    com_shift({"nosuch"});
    EXPECT_EQ(err(), "Error: nosuch: no such variable\n");
    set({"s", "=", "x"});
    com_shift({"s"});
    EXPECT_EQ(err(), "Error: s not of type list\n");

    // The result goes into the variable named first, -1 here because abc sorts before abd. Quotes
    // are removed before comparing, so "abc" in quotes equals abc.
    com_strcmp({"r", "abc", "abd"});
    int r = 0;
    ASSERT_TRUE(cp_getvar("r", &r));
    EXPECT_EQ(r, -1);
    com_strcmp({"r", "\"abc\"", "abc"});
    ASSERT_TRUE(cp_getvar("r", &r));
    EXPECT_EQ(r, 0);

    com_unset({"*"});
    EXPECT_TRUE(variable_list.empty());
}

TEST_F(ShellVariables, PromptAndHistoryFollowTheirVariables) {
    set({"prompt", "=", "my>"});
    ASSERT_TRUE(prompt_text);
    EXPECT_EQ(*prompt_text, "my>");
    com_unset({"prompt"});
    ASSERT_TRUE(prompt_text);
    // An empty prompt is still a set prompt. It prints nothing, whereas a reset prompt_text makes
    // print_prompt fall back to "-> ".
    EXPECT_EQ(*prompt_text, "") << "removing the prompt leaves an empty one";
    set({"history", "=", "25"});
    EXPECT_EQ(history_limit, 25);
    // The fixture does not reset prompt_text, so the test has to.
    prompt_text.reset();
}

// The variables are set in the order zz, aa, n but listed by name. A boolean shows its name alone,
// and a list is printed between parentheses.
TEST_F(ShellVariables, ListingShowsMarksAndValues) {
    set({"zz", "=", "(", "1", "two", ")", "aa", "n", "=", "3"});
    print_variables();
    EXPECT_EQ(out(), "  aa\n  n\t3\n  zz\t( 1 two )\n");
}

} // namespace
