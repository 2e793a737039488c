#include "simulator/frontend/small_commands.h"

#include "command_language_fixture.h"

namespace {

class SmallCommands : public CommandLanguageTest {};

TEST_F(SmallCommands, EchoForms) {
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
    EXPECT_EQ(out(), "");
}

TEST_F(SmallCommands, CircuitCommandsWithACircuit) {
    ASSERT_EQ(read_circuit("divider\nv1 in 0 dc 10\nr1 in out 1k\nr2 out 0 1k\n.end\n"), 0);
    out();
    com_state({});
    EXPECT_EQ(out(), "Current circuit: divider\nNo run in progress.\n");
    com_dump({});
    EXPECT_EQ(out(), "diagnostic output dump unavailable.");
    com_where({});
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
    EXPECT_EQ(process_errors([] { com_version({"3f4"}); }), "");
    EXPECT_EQ(process_errors([] { com_version({"1.0"}); }),
              "Note: rawfile is version 1.0 (current version is 3f4)\n");
    com_bug({});
    EXPECT_NE(out().find("Velmora"), std::string::npos);
}

TEST_F(SmallCommands, ChangeDirectory) {
    const std::filesystem::path before = std::filesystem::current_path();
    com_cd({folder_.string()});
    EXPECT_EQ(out(), "current directory: " + std::filesystem::current_path().string() + "\n");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder_));
    com_cd({path("missing")});
    EXPECT_EQ(err(), path("missing") + ": No such file or directory\n");
    EXPECT_EQ(out(), "current directory: " + std::filesystem::current_path().string() + "\n")
        << "still reports where it is";
    std::filesystem::current_path(before);
}

TEST_F(SmallCommands, ShellRunsTheCommandWithoutAShell) {
    const std::string file = path("made by shell");
    com_shell({"touch", file});
    EXPECT_TRUE(std::filesystem::exists(file));
    com_shell({"no-such-program-anywhere"});
    EXPECT_EQ(err(), "no-such-program-anywhere: No such file or directory\n");
}

} // namespace
