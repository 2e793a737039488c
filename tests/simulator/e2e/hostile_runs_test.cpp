// The real program on decks and disks that try to break it: nesting deeper than it can hold,
// include files that never end, a transient that outgrows the disk. Each ends with a message and
// exit status 1, never a crash, a hang or a silently cut file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "support/write_failures.h"
#include "tarnsim_process.h"

namespace {

// Waits for the run at most `seconds`; a run still going then is killed and reported.
TarnsimResult wait_at_most(const WorkFolder& folder, pid_t pid, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "tarnsim still ran after " << seconds << " s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    TarnsimResult result = tarnsim_wait(folder, -1); // reaped already: only the streams
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string nested_definitions(int depth) {
    std::string deck = "nested definitions\n";
    for (int level = 0; level < depth; level++)
        deck += ".subckt s" + std::to_string(level) + " a b\n";
    deck += "r1 a b 1k\n";
    for (int level = 0; level < depth; level++)
        deck += ".ends\n";
    return deck + "v1 1 0 1\nr1 1 0 1k\n.op\n.end\n";
}

std::string nested_instances(int depth) {
    std::string deck = "nested instances\n.subckt s0 a b\nr1 a b 1k\n.ends\n";
    for (int level = 1; level < depth; level++)
        deck += ".subckt s" + std::to_string(level) + " a b\nx1 a b s" + std::to_string(level - 1) +
                "\n.ends\n";
    return deck + "x1 1 0 s" + std::to_string(depth - 1) + "\nv1 1 0 1\n.op\n.end\n";
}

TEST(HostileDecks, nesting_beyond_what_the_program_holds_is_refused_with_its_depth) {
    struct Case {
        const char* what;
        std::string deck;
        const char* message;
    };
    const Case cases[] = {
        {"9000 nested definitions", nested_definitions(9000),
         "Error: subcircuit definitions nested deeper than 1000 levels\n"},
        {"instances 30 deep", nested_instances(30),
         "Error: subcircuit instances nested deeper than 22 levels: x:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkFolder folder;
        folder.write("deck.cir", c.deck);
        int signal = 0;
        const TarnsimResult run =
            tarnsim_wait(folder, tarnsim_start(folder, {"-b", "deck.cir"}), &signal);
        EXPECT_EQ(signal, 0);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    }
}

TEST(HostileDecks, include_files_that_never_end_are_refused_at_once) {
    WorkFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("pipe.inc").c_str(), 0600), 0);
    for (const char* name : {"/dev/zero", "pipe.inc"}) {
        SCOPED_TRACE(name);
        folder.write("deck.cir", std::string("t\n.include ") + name + "\nv1 1 0 1\n.op\n.end\n");
        const TarnsimResult run =
            wait_at_most(folder, tarnsim_start(folder, {"-b", "deck.cir"}), 20);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(
            run.err.rfind(std::string("Error: .include ") + name + ": not a regular file\n", 0), 0u)
            << run.err;
    }
}

// The values of a text raw file after its "Values:" line, and its point count field.
struct RawValues {
    int counted = -1;
    std::size_t lines = 0;
    bool ends_with_line_end = false;
};

RawValues raw_values(const std::string& text) {
    RawValues values;
    const std::size_t count = text.find("No. Points: ");
    if (count != std::string::npos) values.counted = std::atoi(text.c_str() + count + 12);
    const std::size_t start = text.find("Values:\n");
    if (start == std::string::npos) return values;
    std::istringstream data(text.substr(start + 8));
    for (std::string line; std::getline(data, line);)
        values.lines++;
    values.ends_with_line_end = !text.empty() && text.back() == '\n';
    return values;
}

// A transient of a billion points fills the disk: the run stops with a message and exit status
// 1, and the raw file ends with its last whole point, which its count names.
TEST(HostileDecks, a_transient_that_fills_the_disk_stops_with_a_whole_raw_file) {
    WorkFolder folder;
    folder.write("tran.cir", "rc\nv1 1 0 pulse(0 1 0 1n 1n 1 2)\nr1 1 2 1k\nc1 2 0 1u\n"
                             ".tran 1n 1\n.end\n");
    constexpr std::size_t disk = 256 * 1024;
    write_failures::SmallFilesystem small(disk);
    TarnsimResult run;
    std::string raw;
    if (small.available()) {
        raw = small.file("out.raw");
        run = wait_at_most(folder, tarnsim_start(folder, {"-b", "-r", raw, "tran.cir"}), 60);
    } else { // no mount here: a file size limit refuses the bytes past it in the same way
        raw = folder.file("out.raw");
        write_failures::FileSizeLimit limit(disk);
        run = wait_at_most(folder, tarnsim_start(folder, {"-b", "-r", raw, "tran.cir"}), 60);
    }
    EXPECT_EQ(run.status, 1);
    const std::size_t message = run.err.find("Error: the raw file can't be written (");
    ASSERT_NE(message, std::string::npos)
        << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    const RawValues values = raw_values(file_text(raw));
    EXPECT_GT(values.counted, 100);
    EXPECT_TRUE(values.ends_with_line_end);
    EXPECT_EQ(values.lines, 4u * static_cast<std::size_t>(values.counted)); // time and 3 unknowns
    EXPECT_NE(run.err.find("the file holds the " + std::to_string(values.counted) +
                           " points written before"),
              std::string::npos);
}

// The progress lines go to a log on a full disk: the run stops instead of writing on unheard
// (the raw file goes nowhere, so that only the log fills up).
TEST(HostileDecks, output_streams_on_a_full_disk_stop_the_run) {
    WorkFolder folder;
    folder.write("tran.cir", "rc\nv1 1 0 pulse(0 1 0 1n 1n 1 2)\nr1 1 2 1k\nc1 2 0 1u\n"
                             ".tran 1n 1\n.end\n");
    write_failures::SmallFilesystem small(128 * 1024);
    const std::string log = small.available() ? small.file("out.log") : folder.file("out.log");
    std::unique_ptr<write_failures::FileSizeLimit> limit;
    if (!small.available()) limit = std::make_unique<write_failures::FileSizeLimit>(128 * 1024);
    const TarnsimResult run = wait_at_most(
        folder, tarnsim_start(folder, {"-b", "-r", "/dev/null", "-o", log, "tran.cir"}), 60);
    EXPECT_EQ(run.status, 1);
    // Under the size limit the captured error stream is full as well, so only the status shows.
    if (!limit) {
        EXPECT_NE(run.err.find("Error: the output can't be written: the run is stopped\n"),
                  std::string::npos);
    }
}

} // namespace
