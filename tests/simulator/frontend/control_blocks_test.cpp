/*
 * Runs loops, conditions, labels and jumps through cp_evloop and checks what they print, how they
 * fail and how cdump lists them. script() feeds a whole stream at once, while string calls add one
 * line at a time to the same control level. That level, with its blocks and labels, outlives a
 * call, so tests that run several scripts call reset_control between them. The errors come on two
 * streams: those found while a block is built go to the process's standard error, those found
 * while it runs go to err().
 */
#include "simulator/frontend/control_blocks.h"

#include "command_language_fixture.h"

namespace {

class ControlBlocks : public CommandLanguageTest {};

struct ScriptCase {
    const char* name;
    const char* script;
    const char* output;
    // Rows that expect no message leave this out and are compared with the empty string, so an
    // unexpected warning still fails them.
    const char* errors = ""; // the front end's error stream
};

TEST_F(ControlBlocks, ScriptsTable) {
    // Two rows are worth tracing. In "continue skips the rest", strcmp leaves 0 in r when x is 2,
    // so the else part runs and "after2" never appears. In "goto out of a loop to the top level",
    // the first pass sets done and jumps back to the label; on the second, $?done holds, break
    // ends the loop and only "end" is printed.
    const ScriptCase cases[] = {
        {"repeat", "repeat 3\necho x\nend\n", "x\nx\nx\n"},
        {"repeat forever until break", "repeat\necho a\nbreak\nend\necho after\n", "a\nafter\n"},
        {"repeat zero", "repeat 0\necho never\nend\n", ""},
        {"repeat from a variable", "set n = 2\nrepeat $n\necho r\nend\n", "r\nr\n"},
        {"foreach", "foreach v a b c\necho $v\nend\n", "a\nb\nc\n"},
        {"nested foreach", "foreach x 1 2\nforeach y a b\necho $x $y\nend\nend\n",
         "1 a\n1 b\n2 a\n2 b\n"},
        {"a name takes in a following $", "set x = 1\necho $x$y\n", "",
         "Error: x$y: no such variable.\n"},
        {"break 2 leaves both loops",
         "foreach x 1 2\nforeach y a b\necho $x $y\nbreak 2\nend\nend\necho out\n",
         "1 a\nout\n"},
        {"break 3 is too many",
         "foreach x 1 2\nforeach y a b\necho $x $y\nbreak 3\nend\nend\n", "1 a\n",
         "Error: break not in loop or too many break levels given\n"},
        {"continue skips the rest",
         "foreach x 1 2 3\nstrcmp r $x 2\nif $r\necho $x\nelse\ncontinue\nend\necho after$x\nend\n",
         "1\nafter1\n3\nafter3\n"},
        {"continue 2",
         "foreach x 1 2\nforeach y a b\necho $x $y\ncontinue 2\nend\necho no\nend\n",
         "1 a\n2 a\n"},
        {"if true", "if 1\necho yes\nelse\necho no\nend\n", "yes\n"},
        {"if false", "if 0\necho yes\nelse\necho no\nend\n", "no\n"},
        {"empty else keeps the then part", "if 1\necho then\nelse\nend\n", "then\n"},
        {"if without else", "if 0\necho then\nend\necho next\n", "next\n"},
        {"while", "set go = 1\nwhile $go\necho loop\nset go = 0\nend\n", "loop\n"},
        {"dowhile runs once", "dowhile 0\necho once\nend\n", "once\n"},
        {"goto to an earlier top-level label",
         "set n = 1\nlabel top\necho pass$n\nif $n\nset n = 0\ngoto top\nend\necho done\n",
         "pass1\npass0\ndone\n"},
        {"goto within a loop body",
         "foreach x 1 2\ngoto skip\necho never\nlabel skip\necho $x\nend\n", "1\n2\n"},
        {"goto out of a loop to the top level",
         "label again\nforeach x 1 2\nif $?done\nbreak\nend\nset done\ngoto again\nend\n"
         "echo end\n",
         "end\n"},
        {"missing label", "goto nowhere\n", "", "Error: label nowhere not found\n"},
        {"break outside a loop", "break\n", "",
         "Error: break not in loop or too many break levels given\n"},
        {"continue outside a loop", "continue\n", "",
         "Error: continue not in loop or too many continue levels given\n"},
        {"break 0 is a no-op on every pass", "repeat 2\necho a\nbreak 0\nend\n", "a\na\n",
         "Warning: break 0 a no-op\nWarning: break 0 a no-op\n"},
        {"extra words after break", "repeat 2\necho a\nbreak 1 x\nend\n", "a\n",
         "Warning: ignored extra junk after break 1.\n"},
        {"end of input inside a block", "repeat 2\necho never\n", "",
         "Warning: EOF before block terminated\n"},
        {"a cancelled line leaves the loop running",
         "foreach x 1 2\necho $nosuch\necho $x\nend\n", "1\n2\n",
         "Error: nosuch: no such variable.\nError: nosuch: no such variable.\n"},
    };
    for (const ScriptCase& c : cases) {
        // Drops the blocks and labels of the case before, so that each script starts on an empty
        // level.
        reset_control();
        // Variables would outlast their script too; a case that tests $?done depends on starting
        // without them.
        variable_list.clear();
        script(c.script);
        EXPECT_EQ(out(), c.output) << c.name;
        EXPECT_EQ(err(), c.errors) << c.name;
    }
}

TEST_F(ControlBlocks, ConstructionErrorsGoToTheProcessErrorStream) {
    // Exactly one message is expected for each script. A refused opening line still takes in its
    // body and its "end"; otherwise "end" would add "Error: no block to end." and "echo never"
    // would print.
    const std::pair<const char*, const char*> cases[] = {
        {"while\nend\n", "Error: missing while condition.\n"},
        {"dowhile\nend\n", "Error: missing dowhile condition.\n"},
        {"if\nend\n", "Error: missing if condition.\n"},
        {"foreach\necho body\nend\n", "Error: missing foreach variable.\n"},
        {"label\n", "Error: missing label.\n"},
        {"end\n", "Error: no block to end.\n"},
        {"else\n", "Error: misplaced else.\n"},
        {"repeat -2\necho never\nend\n", "Error: can't repeat a negative number of times\n"},
        {"repeat many\necho never\nend\n", "Error: bad repeat argument many\n"},
    };
    for (const auto& [text, message] : cases) {
        reset_control();
        EXPECT_EQ(process_errors([&] { script(text); }), message) << text;
        EXPECT_EQ(out(), "") << text;
        // Reaching the failed node can also leave a warning on the front end's stream, which the
        // next test checks; it is dropped here.
        err();
    }
}

TEST_F(ControlBlocks, AFailedConstructionWarnsWhenItsNodeIsReached) {
    // process_errors serves only to keep the construction message off the real standard error; the
    // text it returns is not needed.
    process_errors([&] { script("end\necho next\n"); });
    EXPECT_EQ(err(), "Warning: ignoring previous error\n");
    EXPECT_EQ(out(), "next\n");
}

TEST_F(ControlBlocks, StringLinesBuildBlocksAcrossCalls) {
    // Each call hands over one line. The block stays open between the calls and runs twice within
    // the call that passes "end".
    EXPECT_EQ(cp_evloop("repeat 2"), 1);
    EXPECT_EQ(cp_evloop("echo s"), 1);
    EXPECT_EQ(out(), "") << "nothing runs before the block ends";
    EXPECT_EQ(cp_evloop("end"), 1);
    EXPECT_EQ(out(), "s\ns\n");
    // The return value tells a comment line (0) from an empty one (1).
    EXPECT_EQ(cp_evloop("* a comment"), 0);
    EXPECT_EQ(cp_evloop(""), 1);
    EXPECT_TRUE(history_events.empty()) << "lines from strings leave no history";
}

// Thrown from quit_command to leave the interactive loop, which would otherwise go on past the end
// of its input.
struct EndOfInput {};

TEST_F(ControlBlocks, BlockPromptCountsTheOpenBlocks) {
    interactive = true;
    lexer_stream = std::tmpfile();
    std::fputs("foreach x a\nif 1\necho $x\nend\nend\n", lexer_stream);
    std::rewind(lexer_stream);
    prompt_text = "P ";
    quit_command = [] { throw EndOfInput{}; };
    EXPECT_THROW(cp_evloop(nullptr), EndOfInput);
    quit_command = nullptr;
    interactive = false;
    prompt_text.reset();
    // One prompt for each line read: "P " at the top, "> " inside foreach, ">> " twice inside if,
    // then "> " after the inner "end". The outer "end" runs the loop, which prints "a", and the
    // last "P " is the prompt that meets the end of input.
    EXPECT_EQ(out(), "P > >> >> > a\nP ");
}

TEST_F(ControlBlocks, GotoReachesALabelOfTheLevel) {
    script("set n = 1\nlabel top\necho pass$n\nif $n\nset n = 0\ngoto top\nend\n");
    out();
    // A label also becomes a completion word, and reset_control has to take it back along with the
    // blocks.
    EXPECT_TRUE(keyword_in_class(class_labels, "top"));
    reset_control();
    EXPECT_FALSE(keyword_in_class(class_labels, "top"));
}

TEST_F(ControlBlocks, CdumpShowsTheBlocks) {
    script("foreach v a b\nrepeat 2\nbreak 2\nend\nend\nlabel l\ngoto l2\n"
           "while 0\necho w\nend\nif 0\necho t\nelse\necho e\nend\n");
    // A block still open is shown too (a forever repeat would not come back if it ran).
    cp_evloop("repeat");
    // Goes into the body of the repeat still open, so it is stored and not run.
    cp_evloop("continue");
    out();
    EXPECT_EQ(err(), "Error: label l2 not found\n");
    // Called directly, because a typed "cdump" would be stored in the open repeat as well. Blocks
    // that have finished stay in the level, which is why they are listed too.
    com_cdump({});
    // Each nesting level indents by eight blanks. A repeat without a count prints with a blank
    // after the word, as nothing follows it.
    EXPECT_EQ(out(), "foreach v a b\n"
                     "        repeat 2\n"
                     "                break 2\n"
                     "        end\n"
                     "end\n"
                     "label l\n"
                     "goto l2\n"
                     "while 0\n"
                     "        echo w\n"
                     "end\n"
                     "if 0\n"
                     "        echo t\n"
                     "end\n"
                     "repeat \n"
                     "        continue\n"
                     "end\n");
    reset_control();
}

TEST_F(ControlBlocks, CdumpRunsAsACommandOfTheLevel) {
    script("repeat 1\necho r\nend\ncdump\n");
    // cdump lists itself last: the line is already part of the level by the time it runs.
    EXPECT_EQ(out(), "r\nrepeat 1\n        echo r\nend\ncdump\n");
}

TEST_F(ControlBlocks, SourcingNestedBeyondTheStackIsRefused) {
    // Each deck sources the next from its commands; the 256th level can't be opened, so the
    // deck that would need it runs nothing, and the ones above it finish.
    constexpr int files = 260;
    for (int i = 0; i < files; ++i) {
        std::ofstream file(path("chain" + std::to_string(i)));
        file << "* level " << i << "\n.control\n";
        if (i + 1 < files)
            file << "source " << path("chain" + std::to_string(i + 1)) << "\necho back" << i
                 << "\n";
        else
            file << "echo bottom\n";
        file << ".endc\n";
    }
    // chain0 to chain254 run, one level each. chain254 fails to source chain255 but carries on
    // with its own echo, so "back254" is the first line printed and the rest follow down to
    // "back0".
    docommand(WordList{"source", path("chain0")});
    EXPECT_EQ(err(), "Error: stack overflow -- max depth = 256\n");
    const std::string output = out();
    EXPECT_EQ(output.find("back255"), std::string::npos);
    EXPECT_EQ(output.find("bottom"), std::string::npos);
    EXPECT_NE(output.find("back254\nback253\n"), std::string::npos);
    EXPECT_NE(output.find("back0\n"), std::string::npos);
    // Both counters must return to 0; a refused level that was still counted would upset the
    // matching of later levels.
    EXPECT_EQ(stack_depth, 0);
    EXPECT_EQ(levels_refused, 0);
    // Only two decks deep: chain258 sources chain259, the last one, which prints "bottom".
    docommand(WordList{"source", path("chain258")});
    EXPECT_EQ(out(), "bottom\nback258\n") << "the stack is whole again";
}

TEST_F(ControlBlocks, ForeachValuesAreSubstitutedWhenTheLoopRuns) {
    script("set list = ( p q )\nforeach v $list\necho $v\nend\n");
    // A list variable gives one pass for each element, not a single pass with "p q".
    EXPECT_EQ(out(), "p\nq\n");
}

} // namespace
