/*
 * Runs the small commands directly and checks their messages, and for quit, shell and cd their
 * effect on the process or the file system. Quit reads real standard input, so with_stdin swaps
 * descriptor 0 around the call. Where quit is expected to end the process it runs inside
 * EXPECT_EXIT, whose child process takes the exit.
 */
#include "simulator/frontend/small_commands.h"

#include <stdio_ext.h>

#include "command_language_fixture.h"

namespace {

class SmallCommands : public CommandLanguageTest {
protected:
    // Runs `action` with `text` as the process's standard input, where quit reads its answer.
    static void with_stdin(const std::string& text, const std::function<void()>& action) {
        std::FILE* feed = std::tmpfile();
        std::fputs(text.c_str(), feed);
        // The text must reach the file before descriptor 0 reads it. Both descriptors share one
        // file offset after dup2, so the rewind also makes descriptor 0 start at the first byte.
        std::fflush(feed);
        std::rewind(feed);
        const int saved = dup(0);
        dup2(fileno(feed), 0);
        // Drops input that stdio has buffered from the old descriptor and clears a remembered end
        // of file; otherwise the action could miss the new text.
        __fpurge(stdin);
        std::clearerr(stdin);
        action();
        // Reached only if the action returns. The old input goes back first, and the purge below
        // then discards what is left of the fed text.
        dup2(saved, 0);
        close(saved);
        __fpurge(stdin);
        std::clearerr(stdin);
        std::fclose(feed);
    }

    static void unsaved_plot() {
        std::unique_ptr<PlotRecord> plot = plot_new("Transient Analysis");
        plot->title = "divider";
        // The plot is moved away here, so the vector's link has to use the pointer that plot_add
        // returns.
        PlotRecord* added = plot_add(std::move(plot));
        auto vector = std::make_unique<VectorRecord>();
        vector->name = "time";
        vector->flags = vector_real | vector_permanent;
        vector->real_data = {0.0};
        vector->length = 1;
        vector->plot = added;
        vec_new(std::move(vector));
    }
};

TEST_F(SmallCommands, QuitAsksWhileAPlotIsUnsaved) {
    unsaved_plot();
    // Runs in the test process itself: answering n must make quit return, or the whole test
    // program would end.
    with_stdin("n\n", [] { com_quit({}); });
    const std::string asked = out();
    EXPECT_EQ(asked.substr(0, asked.find('\t')),
              "Warning: the following plot hasn't been saved:\n" + plot_list->type_name);
    EXPECT_NE(asked.find("\tdivider, Transient Analysis\n\nAre you sure you want to quit (yes)? "),
              std::string::npos);
    EXPECT_EXIT(with_stdin("yes\n", [] { com_quit({}); }), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(with_stdin("", [] { com_quit({}); }), testing::ExitedWithCode(0), "")
        << "the end of input confirms";
}

TEST_F(SmallCommands, QuitWithNothingUnsavedOrNoaskquitDoesNotAsk) {
    // The waiting n is the check: if quit asked, it would read the refusal and return, and the
    // expected exit would not happen.
    EXPECT_EXIT(with_stdin("n\n", [] { com_quit({}); }), testing::ExitedWithCode(0), "");
    unsaved_plot();
    cp_vset(VariableRecord::of_bool("noaskquit", true));
    EXPECT_EXIT(with_stdin("n\n", [] { com_quit({}); }), testing::ExitedWithCode(0), "");
}

TEST_F(SmallCommands, EchoForms) {
    // Without words echo still ends the line; -n suppresses that newline, so -n alone prints
    // nothing. Double quotes around a word are removed.
    const std::pair<WordList, const char*> cases[] = {
        {{}, "\n"},
        {{"a", "b"}, "a b\n"},
        {{"-n", "a"}, "a"},
        {{"\"quoted words\"", "x"}, "quoted words x\n"},
        {{"-n"}, ""},
    };
    for (const auto& [words, text] : cases) {
        com_echo(words);
        EXPECT_EQ(out(), text) << wordlist_join(words);
    }
}

TEST_F(SmallCommands, CircuitCommandsWithoutACircuit) {
    for (CommandHandler command : {com_state, com_dump, com_where}) {
        command({});
        EXPECT_EQ(err(), "Error: no circuit loaded.\n");
    }
    // Nothing has read out() since the loop began, so this covers all three commands.
    EXPECT_EQ(out(), "");
}

TEST_F(SmallCommands, CircuitCommandsWithACircuit) {
    ASSERT_EQ(read_circuit("divider\nv1 in 0 dc 10\nr1 in out 1k\nr2 out 0 1k\n.end\n"), 0);
    // Discards whatever reading the circuit printed, so that the next comparison sees only
    // com_state.
    out();
    com_state({});
    EXPECT_EQ(out(), "Current circuit: divider\nNo run in progress.\n");
    com_dump({});
    EXPECT_EQ(out(), "diagnostic output dump unavailable.");
    com_where({});
    // For com_where it is enough to run with a circuit; its text is read and dropped, not
    // compared.
    err();
    out();
}

TEST_F(SmallCommands, FixedMessages) {
    com_ajob({});
    EXPECT_EQ(err(), "Asynchronous jobs are not available.\n");
    com_rjob({});
    EXPECT_EQ(err(), "Remote jobs are not available.\n");
    com_rehash({});
    EXPECT_EQ(err(), "Error: unixcom not set.\n");
    com_version({});
    EXPECT_EQ(out(), "Program: Velmora, version: 3f4\n");
    // A matching version is accepted silently; only a different one produces the note.
    EXPECT_EQ(process_errors([] { com_version({"3f4"}); }), "");
    EXPECT_EQ(process_errors([] { com_version({"1.0"}); }),
              "Note: rawfile is version 1.0 (current version is 3f4)\n");
    com_bug({});
    EXPECT_NE(out().find("Velmora"), std::string::npos);
}

TEST_F(SmallCommands, ChangeDirectory) {
    // The working directory belongs to the whole process, so it is saved here and restored at the
    // end for later tests.
    const std::filesystem::path before = std::filesystem::current_path();
    com_cd({folder_.string()});
    EXPECT_EQ(out(), "current directory: " + std::filesystem::current_path().string() + "\n");
    // The system reports the directory with symbolic links resolved, so folder_ is made canonical
    // before comparing.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder_));
    com_cd({path("missing")});
    EXPECT_EQ(err(), path("missing") + ": No such file or directory\n");
    EXPECT_EQ(out(), "current directory: " + std::filesystem::current_path().string() + "\n")
        << "still reports where it is";
    std::filesystem::current_path(before);
}

TEST_F(SmallCommands, shell_hands_each_word_to_the_system_shell_whole) {
    // If the words were joined without quoting, touch would create "made", "by" and "shell"
    // instead of one file.
    const std::string file = path("made by shell");
    com_shell({"touch", file});
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(path("made"))) << "a blank inside a word splits nothing";
    // The shell reports a program it can't find itself; the exit code is not reported.
    com_shell({"no-such-program-anywhere"});
    EXPECT_EQ(err(), "");
}

} // namespace
