// tarnsim's command line and start paths: options, their errors, the input files and the three
// modes, each through the exit status and the streams of a run.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "raw_file_check.h"
#include "tarnsim_process.h"

namespace {

// The usage text after the program name. The cases put a name before it, since some errors are
// expected to print Velmora there and others the path of the binary that was run.
const std::string usage_tail =
    " [-] [-b] [-i] [-s] [-n] [-o outfile] [-r rawfile]\n\t[-t term] [file ...]\n";
// Only the start of the banner is fixed here. What follows the version is not compared, so the
// checks either search for this text or ask that an output begins with it.
const std::string banner_start = std::string(50, '=') + "\nVelmora (V6.1.0)";

// One run of the program and what it must leave: the arguments as the shell would pass them, the
// exit status and a piece of each stream. The name also becomes the test's name, so it must be
// unique in the suite and hold only letters and digits.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out_part; // must occur in the standard output ("" checks nothing)
    std::string err_part; // must occur in the error stream ("" checks nothing)
};

// GoogleTest finds this overload because it stands in the namespace of the struct. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const CommandLineCase& c, std::ostream* stream) {
    *stream << c.name;
}

// The fixture holds no state. It only ties the parameter type to the test body, and each case
// makes its own folder there.
class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ExitStatusAndStreams) {
    const CommandLineCase& c = GetParam();
    WorkFolder folder;
    // Every case gets all five decks, whichever it names. "missing.cir" is deliberately not among
    // them, so the cases that name it meet a file that does not exist.
    for (const char* deck : {"divider.cir", "no_output.cir", "divider_part1.cir",
                             "divider_part2.cir", "card_error.cir"})
        folder.copy_deck(deck);
    const TarnsimResult run = tarnsim_run(folder, c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.out.find(c.out_part), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.err_part), std::string::npos) << run.err;
    // Nothing of a joined deck is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// The row for the output node in an operating-point listing, tabs included. Finding it shows that
// the deck was really simulated, which the exit status alone would not.
const std::string op_listing = "\tV(out)\t5.000000e+00\n";

// The lambda at the end turns each case's name into the test's name, so a failure reads as
// Options/CommandLineTest.ExitStatusAndStreams/BadOption instead of a number. The cases with a
// value-taking option in last place (-e, -o, -t) all expect status 1.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    testing::Values(
        CommandLineCase{"Batch", {"-b", "divider.cir"}, 0, banner_start, ""},
        CommandLineCase{"BatchWord", {"-batch", "divider.cir"}, 0, op_listing, ""},
        CommandLineCase{"UpperCase", {"-B", "divider.cir"}, 0, op_listing, ""},
        CommandLineCase{
            "AcceptedWithoutEffect", {"-", "-i", "-b", "divider.cir"}, 0, op_listing, ""},
        CommandLineCase{"BadOption",
                        {"-b", "-x", "divider.cir"},
                        1,
                        "",
                        "Error: bad option -x\nUsage: Velmora" + usage_tail},
        CommandLineCase{
            "VersionLine", {"-v", "-b", "divider.cir"}, 0, op_listing, "info: Velmora V6.1.0\n"},
        CommandLineCase{"UnreadableDeck",
                        {"-b", "missing.cir"},
                        1,
                        "",
                        "missing.cir: No such file or directory\n"},
        CommandLineCase{
            "ErrorFileMissing", {"-b", "divider.cir", "-e"}, 1, "", tarnsim_binary() + usage_tail},
        CommandLineCase{"OutputFileMissing",
                        {"-b", "divider.cir", "-o"},
                        1,
                        "",
                        "Usage: " + tarnsim_binary() + usage_tail},
        CommandLineCase{
            "TerminalMissing", {"-b", "divider.cir", "-t"}, 1, "", "Usage: Velmora" + usage_tail},
        CommandLineCase{"ErrorFileUnwritable",
                        {"-b", "-e", "no/such/folder/err.log", "divider.cir"},
                        1,
                        "",
                        "no/such/folder/err.log: No such file or directory\n"},
        CommandLineCase{
            "TerminalNameIsNoInputFile", {"-t", "vt100", "-b", "divider.cir"}, 0, op_listing, ""},
        CommandLineCase{"NothingToRun",
                        {"-b", "no_output.cir"},
                        1,
                        "",
                        "Note: No \".plot\", \".print\", or \".fourier\" lines; no simulations "
                        "run\n"},
        CommandLineCase{"TwoFilesJoined",
                        {"-b", "divider_part1.cir", "divider_part2.cir"},
                        0,
                        "Circuit: Divider joined from two files\n",
                        ""},
        CommandLineCase{"JoinStopsAtMissingFile",
                        {"-b", "divider_part1.cir", "missing.cir"},
                        1,
                        "",
                        "missing.cir: No such file or directory\n"},
        CommandLineCase{"CardError", {"-b", "card_error.cir"}, 1, "", "simulation(s) aborted\n"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// Unlike -e, -o and -t, a final -r without a value is no usage error: the run goes on and its
// results land in rawtarn.raw.
TEST(CommandLine, RawFileOptionLastMeansTheDefaultName) {
    WorkFolder folder;
    folder.copy_deck("divider.cir");
    const TarnsimResult run = tarnsim_run(folder, {"-u", "-b", "divider.cir", "-r"});
    EXPECT_EQ(run.status, 0) << run.err;
    const RawFile raw = raw_file_read(folder.file("rawtarn.raw"));
    // This has to be an ASSERT, because the next line indexes the first plot and would read past
    // an empty list.
    ASSERT_EQ(raw.plots.size(), 1u);
    EXPECT_EQ(raw.plots[0]->name, "Operating Point");
}

// Options act in the order they are given. With -e before -v the version line goes into the log
// and the error stream stays empty; with -v first it has already gone to the error stream when the
// redirection starts.
TEST(CommandLine, VersionLineFollowsTheErrorRedirectionInForce) {
    WorkFolder folder;
    folder.copy_deck("divider.cir");
    const TarnsimResult after = tarnsim_run(folder, {"-e", "err.log", "-v", "-b", "divider.cir"});
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(after.err, "");
    EXPECT_NE(file_text(folder.file("err.log")).find("info: Velmora V6.1.0\n"), std::string::npos);

    // This run writes the same err.log as the one before, which left a version line in it. The
    // last check therefore also needs the log to be started afresh, not appended to.
    const TarnsimResult before = tarnsim_run(folder, {"-v", "-e", "err.log", "-b", "divider.cir"});
    EXPECT_EQ(before.status, 0);
    EXPECT_EQ(before.err, "info: Velmora V6.1.0\n");
    EXPECT_EQ(file_text(folder.file("err.log")).find("info:"), std::string::npos);
}

TEST(CommandLine, OutputRedirectionTakesTheBannerAndTheListing) {
    WorkFolder folder;
    folder.copy_deck("divider.cir");
    const TarnsimResult run = tarnsim_run(folder, {"-o", "out.log", "-b", "divider.cir"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    const std::string log = file_text(folder.file("out.log"));
    // A backward search limited to position 0 succeeds only if the log begins with the banner, so
    // nothing may be written ahead of it.
    EXPECT_EQ(log.rfind(banner_start, 0), 0u);
    EXPECT_NE(log.find(op_listing), std::string::npos);
}

TEST(CommandLine, ServerModeReadsStandardInputAndWritesRawDataToStandardOutput) {
    WorkFolder folder;
    folder.copy_deck("divider.cir");
    // The deck comes through standard input, while the command line names a file that does not
    // exist. Server mode must neither open that file nor complain about it, which the last check
    // of this test confirms.
    const TarnsimResult run =
        tarnsim_run(folder, {"-s", "-u", "missing.cir"}, file_text(folder.file("divider.cir")));
    EXPECT_EQ(run.status, 0) << run.err;
    // The standard output is the raw stream from its first byte; the banner goes with the
    // messages.
    EXPECT_NE(run.err.find(banner_start), std::string::npos) << run.err;
    ASSERT_EQ(run.out.rfind("Title: Resistive divider", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Plotname: Operating Point\n"), std::string::npos);
    EXPECT_NE(run.err.find("@@@ "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("missing.cir"), std::string::npos);
}

TEST(CommandLine, ServerModeWithoutADeckFails) {
    WorkFolder folder;
    // The input ends before any deck line arrives. That has to end in status 1, not in a
    // successful run of nothing.
    const TarnsimResult run = tarnsim_run(folder, {"-s"}, "");
    EXPECT_EQ(run.status, 1);
}

TEST(CommandLine, BatchModeWithoutFilesReadsTheDeckFromStandardInput) {
    WorkFolder folder;
    folder.copy_deck("divider.cir");
    const TarnsimResult run = tarnsim_run(folder, {"-b"}, file_text(folder.file("divider.cir")));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(op_listing), std::string::npos) << run.out;
}

TEST(CommandLine, InteractiveModeEndsWithStatusZeroAtTheEndOfInput) {
    WorkFolder folder;
    folder.copy_deck("divider.cir");
    // The script holds no quit, so the end of the input is what closes the session. The unknown
    // command is reported on the error stream but does not change the exit status.
    const TarnsimResult run =
        tarnsim_run(folder, {"divider.cir"}, "rusage space\nop\nnosuchcommand\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Program: Velmora, version: 3f4\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Dynamic memory limit = 0.\n"), std::string::npos);
    EXPECT_NE(run.err.find("nosuchcommand: no such command available in Velmora\n"),
              std::string::npos)
        << run.err;
}

TEST(CommandLine, InitFileOfTheCurrentFolderRunsUnlessSwitchedOff) {
    WorkFolder folder;
    folder.copy_deck("divider.cir");
    // The init file gives a value to the variable rawfile, and the bare -r picks it up as the file
    // name. With -n the init file is not read, so the second run falls back to rawtarn.raw.
    folder.write("tarnsim.rc", "set rawfile = from_rc.raw\n");
    EXPECT_EQ(tarnsim_run(folder, {"-u", "-b", "divider.cir", "-r"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("from_rc.raw")));

    EXPECT_EQ(tarnsim_run(folder, {"-n", "-u", "-b", "divider.cir", "-r"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("rawtarn.raw")));
}

// Waits until the run has written into `file` (or gives up after 20 s).
void wait_for_output(const WorkFolder& folder, const char* file) {
    // The steady clock keeps the deadline right when the system time is changed. Giving up is not
    // reported here: the caller goes on to send its signal and its own checks decide.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waiting for 20000 bytes means that the analysis is already producing points, so the signal
    // meets a running simulation and not the start-up.
    while (file_size_now(folder.file(file)) < 20000 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(CommandLine, InterruptPausesAnInteractiveRun) {
    WorkFolder folder;
    folder.copy_deck("long_tran.cir");
    const pid_t pid = tarnsim_start(folder, {"long_tran.cir"}, "set rawfile = out.raw\nrun\n");
    // The check must stop the test before kill is reached: a pid of 0 would signal the test's own
    // process group, and -1 every process it may signal.
    ASSERT_GT(pid, 0);
    wait_for_output(folder, "out.raw");
    ::kill(pid, SIGINT);
    int signal = 0;
    const TarnsimResult run = tarnsim_wait(folder, pid, &signal);
    // The program handles the interrupt itself: it did not die from the signal, reports the paused
    // run and then ends normally when its script is used up.
    EXPECT_EQ(signal, 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("Interrupt\n"), std::string::npos);
    EXPECT_NE(run.err.find("run simulation interrupted\n"), std::string::npos);
}

TEST(CommandLine, BatchModeDoesNotCatchAnInterrupt) {
    WorkFolder folder;
    folder.copy_deck("long_tran.cir");
    const pid_t pid = tarnsim_start(folder, {"-u", "-b", "-r", "out.raw", "long_tran.cir"});
    ASSERT_GT(pid, 0);
    wait_for_output(folder, "out.raw");
    ::kill(pid, SIGINT);
    int signal = 0;
    tarnsim_wait(folder, pid, &signal);
    // In batch mode the signal keeps its default action, so the process must be reported as killed
    // by SIGINT. The exit status means nothing then and is not looked at.
    EXPECT_EQ(signal, SIGINT);
}

} // namespace
