/*
 * Exercises the command table and docommand, from looking up a row to running a typed line with
 * its argument limits, redirection, prompting and the fallback for words that name no command.
 * Most tests send a line through run(), which lexes it and hands the words to docommand, then
 * compare what out() and err() captured. Reading either one also empties it, so a step reads its
 * text before the next step writes more. Tests that need prompts answered fill the input stream
 * with answer() first.
 */
#include "simulator/frontend/command_table.h"

#include <algorithm>
#include <cstring>

#include "command_language_fixture.h"

namespace {

class Dispatch : public CommandLanguageTest {
protected:
    // One command line through the lexer and docommand.
    void run(const std::string& line) {
        std::optional<WordList> words = lex_line(line.c_str());
        // A failed ASSERT inside this helper ends run() alone; the calling test goes on with its
        // next statement.
        ASSERT_TRUE(words) << line;
        // The whole list goes over in one call, semicolons and redirection signs included, so
        // splitting the line is docommand's work and not the lexer's.
        docommand(*words);
    }
};

TEST(CommandTable, RowsInTableOrder) {
    // The sizes and indexes belong together. Adding a row with a handler ahead of "op" would turn
    // 87 into 88 and 72 into 73, and move "op" from 23 to 24 and "while" from 72 to 73.
    ASSERT_EQ(command_table.size(), 87u);
    EXPECT_STREQ(command_table.front().name, "let");
    EXPECT_STREQ(command_table[23].name, "op");
    EXPECT_STREQ(command_table.back().name, "linearize");
    const std::span<const CommandRow> commands = command_rows_with_handlers();
    ASSERT_EQ(commands.size(), 72u);
    EXPECT_STREQ(commands.back().name, "rehash");
    EXPECT_STREQ(command_table[72].name, "while");
    for (const char* keyword :
         {"while", "repeat", "dowhile", "foreach", "if", "else", "end", "break", "continue",
          "label", "goto"}) {
        // Control keywords can be looked up like commands but carry no handler, which is why
        // docommand refuses a "while" that reaches it after a semicolon in
        // ArgumentCountsAndUnknownWords.
        const CommandRow* row = command_find(keyword);
        ASSERT_TRUE(row) << keyword;
        EXPECT_FALSE(row->handler) << keyword;
    }
    EXPECT_EQ(command_find("tutorial")->handler, command_find("help")->handler);
    EXPECT_EQ(command_find("jobs")->handler, command_find("ajob")->handler);
}

TEST(CommandTable, HelpTextsTakeTheProgramName) {
    // This test has no fixture behind it, so it puts the settings back to their defaults itself;
    // the expected texts contain the default program name.
    frontend_settings = FrontEndSettings{};
    EXPECT_EQ(command_help_text(*command_find("quit")), ": Quit Velmora.");
    EXPECT_EQ(command_help_text(*command_find("bug")), ": Report a Velmora bug.");
    EXPECT_EQ(command_help_text(*command_find("op")),
              "[.op line args] : Determine the operating point of the circuit.");
}

TEST_F(Dispatch, CommandNamesBecomeCompletionWords) {
    command_words_add();
    EXPECT_TRUE(keyword_in_class(class_commands, "let"));
    EXPECT_TRUE(keyword_in_class(class_commands, "rehash"));
    EXPECT_FALSE(keyword_in_class(class_commands, "while"));
    EXPECT_FALSE(keyword_in_class(class_commands, "cdump")) << "rows after the keywords";
    ASSERT_TRUE(command_word_masks("set"));
    // A mask has one bit for each completion class, so the first mask of "set" offers variable
    // names and nothing else.
    EXPECT_EQ((*command_word_masks("set"))[0], 1u << class_variables);
}

TEST_F(Dispatch, ArgumentCountsAndUnknownWords) {
    // The strcmp rows pin both ends of a range: two arguments are too few and four too many, so
    // exactly three pass. The "echo a ; while 1" row shows that the second command of a line is
    // looked up like the first.
    const std::pair<const char*, const char*> cases[] = {
        {"history 1 2 3", "history: too many args.\n"},
        {"unset", "unset: too few args.\n"},
        {"strcmp a b", "strcmp: too few args.\n"},
        {"strcmp a b c d", "strcmp: too many args.\n"},
        {"resume now", "resume: too many args.\n"},
        {"source", "source: too few args.\n"},
        {"nosuch thing", "nosuch: no such command available in Velmora\n"},
        {"echo a ; while 1", "while: no such command available in Velmora\n"},
    };
    for (const auto& [line, message] : cases) {
        run(line);
        EXPECT_EQ(err(), message) << line;
        // The last case also prints "a" before it fails; that text is dropped here, as this test
        // compares messages only.
        out();
    }
}

TEST_F(Dispatch, SemicolonsSplitCommandsUnlessQuoted) {
    run("echo a ; echo b");
    EXPECT_EQ(out(), "a\nb\n");
    run("echo 'a;b' \"c d\"");
    EXPECT_EQ(out(), "a;b c d\n");
    // With -n the first echo writes no newline, so the two outputs join into "xy".
    run("echo -n x ; echo y");
    EXPECT_EQ(out(), "xy\n");
}

TEST_F(Dispatch, ACancelledReferenceDropsTheWholeLine) {
    run("echo $nosuch ; echo never");
    EXPECT_EQ(out(), "");
    EXPECT_EQ(err(), "Error: nosuch: no such variable.\n");
    // Here the failed reference has text in front of it: the word shrinks to "keep" and the
    // command still runs, where a word made of the reference alone cancels the line.
    run("echo keep$nosuch");
    EXPECT_EQ(out(), "keep\n");
    err();
}

TEST_F(Dispatch, OutputRedirection) {
    const std::string file = path("out.txt");
    run("echo first > " + file);
    EXPECT_EQ(file_text(file), "first\n");
    EXPECT_EQ(out(), "");
    // Two separate ">" words mean append, just as the joined ">>" two steps further on; a single
    // ">" starts the file afresh.
    run("echo second > > " + file);
    EXPECT_EQ(file_text(file), "first\nsecond\n");
    run("echo third >>" + file);
    EXPECT_EQ(file_text(file), "first\nsecond\nthird\n");
    run("echo again > " + file);
    EXPECT_EQ(file_text(file), "again\n");
    // The complaint about the argument count lands in the file, so the redirection must already be
    // in force when docommand counts the arguments.
    run("history 1 2 3 >& " + file);
    EXPECT_EQ(file_text(file), "history: too many args.\n");
    EXPECT_EQ(err(), "");
    EXPECT_TRUE(output_is_terminal) << "set again after the command";
    run("echo back");
    EXPECT_EQ(out(), "back\n") << "the streams fall back";
}

TEST_F(Dispatch, RedirectionAppliesPerCommandOfTheLine) {
    const std::string file = path("one.txt");
    run("echo into > " + file + " ; echo here");
    EXPECT_EQ(file_text(file), "into\n");
    EXPECT_EQ(out(), "here\n");
}

TEST_F(Dispatch, RedirectionErrorsAbandonTheLine) {
    const std::string file = path("x.txt");
    // Either half of a line can be at fault. "echo a > >" reads as an append with no name after
    // it, and the row ending in "; echo b" expects no output at all, so one bad redirection also
    // stops the commands behind it.
    const std::pair<std::string, std::string> cases[] = {
        {"echo a >", "Error: missing name for output.\n"},
        {"echo a > >", "Error: missing name for output.\n"},
        {"echo a > " + file + " > " + file, "Error: ambiguous output redirect.\n"},
        {"echo a <", "Error: missing name for input.\n"},
        {"echo a < " + file + " < " + file, "Error: ambiguous input redirect.\n"},
        {"echo a < " + path("missing") + " ; echo b",
         path("missing") + ": No such file or directory\n"},
        {"echo a > " + path("no/dir/f"), path("no/dir/f") + ": No such file or directory\n"},
        {"echo a >& " + file + " < " + path("missing"),
         path("missing") + ": No such file or directory\n"},
    };
    // The known content reveals any truncation. The last case matters most: its output name is
    // good and its input is missing, so opening the output before checking the input would empty
    // the file.
    std::ofstream(file) << "content\n";
    for (const auto& [line, message] : cases) {
        run(line);
        EXPECT_EQ(err(), message) << line;
        EXPECT_EQ(out(), "") << line;
        EXPECT_EQ(file_text(file), "content\n") << line << ": the file stays as it was";
        EXPECT_EQ(input_stream, current_input) << line;
        EXPECT_EQ(output_stream, current_output) << line;
    }
}

TEST_F(Dispatch, InputRedirectionFeedsTheCommand) {
    const std::string file = path("in.txt");
    std::ofstream(file) << "typed line\n";
    // io_redirect takes "<" and the file name out of the list, strips the quotes from the name and
    // returns the words left for the command. From here until io_reset, input_stream differs from
    // current_input.
    std::optional<WordList> rest = io_redirect({"reshape", "<", "\"" + file + "\""});
    ASSERT_TRUE(rest);
    EXPECT_EQ(*rest, WordList{"reshape"});
    ASSERT_NE(input_stream, current_input);
    char line[32] = {};
    ASSERT_TRUE(std::fgets(line, sizeof line, input_stream));
    EXPECT_STREQ(line, "typed line\n");
    io_reset();
    EXPECT_EQ(input_stream, current_input);
}

TEST_F(Dispatch, StopKeepsItsComparisons) {
    run("stop when out > 1");
    EXPECT_EQ(err(), "");
    ASSERT_TRUE(debug_list);
    EXPECT_EQ(debug_list->kind, debug_stop_when);
    EXPECT_EQ(debug_list->op, op_gt);
    EXPECT_EQ(debug_list->value2, 1.0);
    // Had ">" been taken as a redirection, the output would have gone to a file named "1" in the
    // working directory.
    EXPECT_FALSE(std::filesystem::exists("1"));
}

// Receives the words given to the handler set in the next test; it sits at namespace scope because
// that lambda captures nothing.
WordList prompted;

TEST_F(Dispatch, PrompterReadsOneWordForAMissingArgument) {
    // The typed line becomes a single word: $who is substituted, while the apostrophe and the
    // blank stay as ordinary characters.
    answer("$who's part\n");
    cp_vset(VariableRecord::of_string("who", "nobody"));
    // A copy of the row, so that replacing its handler leaves command_table untouched for other
    // tests.
    CommandRow row = *command_find("reshape");
    ASSERT_TRUE(row.prompter);
    row.handler = [](const WordList& words) { prompted = words; };
    row.prompter({}, row);
    EXPECT_EQ(out(), "which vector: ");
    EXPECT_EQ(prompted, WordList{"nobody's part"});
    prompted.clear();
    row.prompter({}, row);
    EXPECT_TRUE(prompted.empty()) << "nothing at the end of input";
    EXPECT_EQ(out(), "which vector: ");

    answer("line\n");
    run("reshape");
    EXPECT_EQ(out().substr(0, 14), "which vector: ") << "below the minimum the prompter runs";
    err();
}

TEST_F(Dispatch, UnixCommandsRunWhenTheVariableIsSet) {
    run("true");
    EXPECT_EQ(err(), "true: no such command available in Velmora\n");
    cp_vset(VariableRecord::of_bool("unixcom", true));
    err();
    run("true");
    EXPECT_EQ(err(), "");
    // A program that exits with a failure gets the same message as one that doesn't exist; a zero
    // exit status is what keeps the line quiet.
    run("false");
    EXPECT_EQ(err(), "false: no such command available in Velmora\n");
    run("no-such-program-anywhere");
    EXPECT_EQ(err(), "no-such-program-anywhere: no such command available in Velmora\n");
    const std::string file = path("made");
    run("touch '" + file + ";x'");
    EXPECT_TRUE(std::filesystem::exists(file + ";x"))
        << "the quoted word reaches the program whole";
    cp_remvar("unixcom");
}

// What the command language quoted is quoted for the system's shell; the rest is the shell's.
TEST_F(Dispatch, shell_command_lines_quote_what_the_command_language_quoted) {
    // Quoted parts come back in single quotes, unquoted parts unchanged. Thus it's becomes
    // 'it'\''s' (close, escaped apostrophe, reopen), and "$x" becomes '$x', which the shell won't
    // expand. Double quotes lose the backslash of \n in the lexer, single quotes keep it. A quote
    // left open is closed at the end of the line.
    const std::pair<const char*, const char*> cases[] = {
        {R"(printf "[%s]\n" "a b" c)", R"(printf '[%s]n' 'a b' c)"},
        {R"(printf '[%s]\n' x "")", R"(printf '[%s]\n' x '')"},
        {R"(echo "it's" --name="a b")", R"(echo 'it'\''s' --name='a b')"},
        {R"(echo "$x" $x 'a"b')", R"(echo '$x' $x 'a"b')"},
        {R"(ls *.raw | wc -l)", R"(ls *.raw | wc -l)"},
        {"echo it's quoted to the end", "echo it's quoted to the end'"},
        {"echo \u00e4 \"\u00e4\"", "echo \u00e4 '\u00e4'"},
    };
    for (const auto& [typed, line] : cases) {
        std::optional<WordList> words = lex_line(typed);
        ASSERT_TRUE(words) << typed;
        EXPECT_EQ(shell_command_line(*words), line) << typed;
    }
}

TEST_F(Dispatch, DiffComparesPlots) {
    run("diff");
    EXPECT_EQ(err(), "Error: plot names not given.\n") << "the constant plot alone";
    run("diff const nosuch");
    EXPECT_EQ(err(), "Error: no such plot nosuch\n");
}

TEST_F(Dispatch, VectorCommandsReachTheirHandlers) {
    run("let a = 3");
    run("print a");
    EXPECT_NE(out().find("3"), std::string::npos);
    EXPECT_EQ(err(), "");
    answer("a\n");
    run("print");
    const std::string prompted = out();
    EXPECT_EQ(prompted.substr(0, 16), "which variable: ");
    // The search starts at 16, the length of "which variable: ", so only text after the prompt
    // counts.
    EXPECT_NE(prompted.find("3", 16), std::string::npos) << "the typed line is printed";
    run("unlet a");
    run("print a");
    EXPECT_EQ(err().find("no such command"), std::string::npos);
    run("asciiplot a");
    EXPECT_EQ(err().find("no such command"), std::string::npos);
}

TEST_F(Dispatch, RunFlagsAreClearedAfterEveryCommand) {
    sim_running = 1;
    interrupt_pending = 1;
    run("echo x");
    EXPECT_EQ(sim_running, 0);
    EXPECT_EQ(interrupt_pending, 0);
    out();
}

TEST_F(Dispatch, ScriptFilesRunWithTheirArguments) {
    const std::string file = path("greet");
    // The first line of the file is its title; the commands stand between .control and .endc.
    std::ofstream(file) << "* greeting script\n.control\necho $argc $argv\n.endc\n";
    run(file + " a b");
    EXPECT_EQ(out(), "2 a b\n");
    EXPECT_EQ(err(), "");
    bool set = true;
    // argc lives only as long as the script: it read 2 inside and is gone once run() returns.
    EXPECT_FALSE(cp_getvar("argc", &set));
}

} // namespace
