/*
 * Expands history references against recorded events and checks the resulting words, the messages
 * and the history listing. Most tests fill history_events directly through record() and then call
 * history_substitute, which returns the new words, or nothing when the line must not run. The
 * script() tests go through the command reader instead, which substitutes, echoes the changed
 * line, records it and then runs it.
 */
#include "simulator/shell/history.h"

#include "command_language_fixture.h"

namespace {

class History : public CommandLanguageTest {
protected:
    // Records the lines as events 1, 2, ... as the command reader does.
    void record(std::initializer_list<WordList> lines) {
        for (const WordList& line : lines)
            history_add(event_number++, line);
    }

    // The brackets keep an empty word list, "[]", apart from a failed substitution.
    static std::string joined(const std::optional<WordList>& words) {
        return words ? "[" + wordlist_join(*words) + "]" : "<fails>";
    }
};

TEST_F(History, ReferencesTable) {
    record({{"set", "x"}, {"echo", "a", "b"}});
    struct Case {
        WordList line;
        const char* result;
        // Defaults to no message, so the successful cases also check that err() stays empty.
        const char* errors = "";
    };
    // A reference without an event, such as !:0, means the newest one, "echo a b". !ec searches by
    // the start of the line and !?b? by text anywhere in it; !-2 counts back to the second newest,
    // event 1. In !:7 the number selects a word, and the event has no word 7.
    const Case cases[] = {
        {{"!!"}, "[echo a b]"},
        {{"!$"}, "[b]"},
        {{"!*"}, "[a b]"},
        {{"!:0"}, "[echo]"},
        {{"!:1-2"}, "[a b]"},
        {{"!:1*"}, "[a b]"},
        {{"!!-1"}, "[echo a]"},
        {{"!ec"}, "[echo a b]"},
        {{"!se"}, "[set x]"},
        {{"!?b?"}, "[echo a b]"},
        {{"!?x"}, "[set x]"},
        {{"!1"}, "[set x]"},
        {{"!-2"}, "[set x]"},
        {{"^a^x"}, "[echo x b]"},
        {{"!!:s/b/c/"}, "[echo a c]"},
        {{"print", "!$"}, "[print b]"},
        {{"pre!$"}, "[preb]"},
        {{"!$post"}, "[bpost]"},
        {{"a", "!"}, "[a !]"},
        {{"!9"}, "<fails>", "9: event not found.\n"},
        {{"!zz"}, "<fails>", "zz: event not found.\n"},
        {{"!??"}, "<fails>", "Bad pattern specification.\n"},
        {{"!?nothing?"}, "<fails>", "nothing: event not found.\n"},
        {{"!:7"}, "<fails>", "Error: bad event number 7\n"},
        {{"!:q"}, "<fails>", "Error: q: bad modifier.\n"},
        {{"!!:s/b"}, "<fails>", "Bad substitute.\n"},
    };
    // Substituting records nothing, so all cases see the same two events.
    for (const Case& c : cases) {
        EXPECT_EQ(joined(history_substitute(c.line)), c.result) << wordlist_join(c.line);
        EXPECT_EQ(err(), c.errors) << wordlist_join(c.line);
    }
}

TEST_F(History, SubstitutionFlagAndQuotedBang) {
    record({{"echo", "a"}});
    // The flag describes the latest call alone: set here, it is cleared by the next line without a
    // reference.
    history_substitute({"!!"});
    EXPECT_TRUE(history_substituted);
    history_substitute({"plain", "!"});
    EXPECT_FALSE(history_substituted) << "a lone ! is no substitution";
    std::string quoted = "x";
    quoted += quoted_char('!');
    quoted += "!!";
    EXPECT_EQ(joined(history_substitute({quoted})), "[" + quoted.substr(0, 3) + "echo a]")
        << "a quoted ! is an ordinary character, the reference is the !! after it";
    EXPECT_TRUE(history_substituted);
    std::string alone = "x";
    alone += quoted_char('!');
    alone += "!";
    EXPECT_EQ(joined(history_substitute({alone})), "[" + alone + "]");
    EXPECT_FALSE(history_substituted);
}

TEST_F(History, PrintModifierShowsTheLineAndRunsNothing) {
    record({{"echo", "a", "b"}});
    // The :p modifier prints the expanded line but returns no words, so a caller has nothing to
    // run.
    EXPECT_FALSE(history_substitute({"!!:p"}));
    EXPECT_EQ(out(), "echo a b\n");
}

TEST_F(History, EmptyHistoryHasNoNewestEvent) {
    // With nothing recorded the newest event would be number 0, which is what the message names.
    EXPECT_FALSE(history_substitute({"!!"}));
    EXPECT_EQ(err(), "0: event not found.\n");
    EXPECT_FALSE(history_substitute({"!$"}));
    EXPECT_EQ(err(), "0: event not found.\n");
}

TEST_F(History, AOneWordEventHasNoArguments) {
    record({{"status"}});
    // Asking for the arguments of a bare command fails; it does not expand to an empty list.
    EXPECT_FALSE(history_substitute({"!*"}));
}

TEST_F(History, TheLimitDropsTheOldestEvents) {
    history_limit = 2;
    record({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    ASSERT_EQ(history_events.size(), 3u) << "the limit plus the newest";
    // Dropping events does not renumber the rest: of 1 to 5, the events 3, 4 and 5 remain.
    EXPECT_EQ(history_events.front().number, 3);
    EXPECT_FALSE(history_substitute({"!1"}));
    EXPECT_EQ(err(), "1: event not found.\n");
}

TEST_F(History, CommandListsEvents) {
    record({{"one"}, {"two"}, {"three"}, {"four"}, {"five"}, {"history", "3"}});
    // The count excludes the newest event, normally the history command itself, so 3 prints four
    // lines; -r lists the newest first.
    com_history({"3"});
    EXPECT_EQ(out(), "3\tthree\n4\tfour\n5\tfive\n6\thistory 3\n");
    com_history({"-r", "1"});
    EXPECT_EQ(out(), "6\thistory 3\n5\tfive\n");
    com_history({});
    EXPECT_EQ(out(), "1\tone\n2\ttwo\n3\tthree\n4\tfour\n5\tfive\n6\thistory 3\n");
}

TEST_F(History, ReaderRecordsLinesAndCorrectsTheLast) {
    script("echo a b\n^a^x\n!!\n");
    // A line changed by substitution is echoed before its own output; the unchanged first line is
    // not.
    EXPECT_EQ(out(), "a b\necho x b\nx b\necho x b\nx b\n");
    ASSERT_EQ(history_events.size(), 3u);
    // The event holds the corrected words, not "^a^x", so the following !! repeats the correction.
    EXPECT_EQ(history_events[1].words, (WordList{"echo", "x", "b"}));
    EXPECT_EQ(history_events[2].number, 3);
}

TEST_F(History, AFailedReferenceAbandonsTheLineUnrecorded) {
    script("echo !5 ; echo never\necho next\n");
    EXPECT_EQ(out(), "next\n");
    EXPECT_EQ(err(), "5: event not found.\n");
    ASSERT_EQ(history_events.size(), 1u);
    EXPECT_EQ(history_events[0].number, 1) << "the abandoned line gives its number back";
}

} // namespace
