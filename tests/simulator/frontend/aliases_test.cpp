/*
 * Drives alias expansion twice over: directly through alias_substitute on prepared word lists, and
 * end to end through commands and scripts. The tests share the global alias list, the keyword
 * tables and the history, so the fixture prepares a history event before each test. The out() and
 * err() calls return the text captured since the previous call, so each check sees just its own
 * step.
 */
#include "simulator/shell/aliases.h"

#include "command_language_fixture.h"

namespace {

class Aliases : public CommandLanguageTest {
protected:
    void SetUp() override {
        CommandLanguageTest::SetUp();
        // The line being expanded is the newest event, as the command reader leaves it.
        history_add(event_number++, {"placeholder"});
    }
};

// Expansion repeats on the first word of each command: "deep" gives "ll", then "ls -l", then "ls
// -F -l". An alias whose text starts with its own name stops there, while ping and pong name each
// other and are reported as a loop. A leading backslash suppresses expansion and is dropped; empty
// commands between semicolons vanish.
TEST_F(Aliases, ExpansionTable) {
    alias_define("args", {"echo", "!*"});
    alias_define("first", {"echo", "!:1"});
    alias_define("ll", {"ls", "-l"});
    alias_define("ls", {"ls", "-F"});
    alias_define("ping", {"pong"});
    alias_define("pong", {"ping"});
    alias_define("deep", {"ll"});
    struct Case {
        WordList line;
        WordList expanded;
        const char* errors = "";
    };
    const Case cases[] = {
        {{"args", "a", "b"}, {"echo", "a", "b"}},
        {{"first", "a", "b"}, {"echo", "a"}},
        {{"ll", "x"}, {"ls", "-F", "-l", "x"}},
        {{"ls", "y"}, {"ls", "-F", "y"}},
        {{"deep"}, {"ls", "-F", "-l"}},
        {{"\\ls", "y"}, {"ls", "y"}},
        {{"nothing", "here"}, {"nothing", "here"}},
        {{"args", "1", ";", "ll"}, {"echo", "1", ";", "ls", "-F", "-l"}},
        {{";", ";", "ls"}, {"ls", "-F"}},
        {{";"}, {}},
        {{"ping"}, {}, "Error: alias loop.\n"},
        {{"args"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alias_substitute(c.line), c.expanded) << wordlist_join(c.line);
        EXPECT_EQ(err(), c.errors) << wordlist_join(c.line);
    }
    EXPECT_EQ(history_events.back().words, WordList{"placeholder"})
        << "the newest event is restored";
}

TEST_F(Aliases, DefaultAliasesListInByteOrder) {
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, WordList>>{
             {"begin", {"if", "1"}},
             {"endif", {"end"}},
             {"?", {"help"}},
         })
        alias_define(name, text);
    // With no arguments the whole list is printed as name, tab, text; "?" sorts before the letters
    // although it was defined last. One argument prints just that alias's text, and an unknown
    // name prints nothing.
    com_alias({});
    EXPECT_EQ(out(), "?\thelp\nbegin\tif 1\nendif\tend\n");
    com_alias({"begin"});
    EXPECT_EQ(out(), "if 1\n");
    com_alias({"none"});
    EXPECT_EQ(out(), "");
}

TEST_F(Aliases, DefineRedefineAndRemove) {
    com_alias({"x", "echo", "one"});
    com_alias({"x", "echo", "two"});
    ASSERT_EQ(alias_list.size(), 1u);
    EXPECT_EQ(alias_list.front().words, (WordList{"echo", "two"}));
    // Defining an alias also registers its name as a keyword and as a command word; com_unalias
    // has to undo both together with the list entry.
    EXPECT_TRUE(keyword_in_class(class_aliases, "x"));
    ASSERT_TRUE(command_word_masks("x"));
    EXPECT_EQ(*command_word_masks("x"), (CommandMasks{1, 1, 1, 1}));
    com_unalias({"x"});
    EXPECT_TRUE(alias_list.empty());
    EXPECT_FALSE(keyword_in_class(class_aliases, "x"));
    EXPECT_FALSE(command_word_masks("x"));
    com_alias({"a", "b"});
    com_alias({"c", "d"});
    com_unalias({"*"});
    EXPECT_TRUE(alias_list.empty());
}

// The if block can close only if "endif" is expanded to "end" before block words are recognised.
TEST_F(Aliases, AliasesRunThroughTheCommandReader) {
    // The "!" of the alias text is quoted, so the alias command itself keeps it.
    script("alias say echo '!*' twice\nsay hello there\nalias endif end\nif 1\necho in\nendif\n");
    EXPECT_EQ(out(), "hello there twice\nin\n");
    EXPECT_EQ(err(), "");
}

} // namespace
