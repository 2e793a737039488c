// The commands that write files the user names (write, print and any command with ">", hardcopy)
// on a disk that is full: the old file stays byte for byte, the program says why, and a plot
// that did not reach its file is still unsaved when the session ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "raw_file_check.h"
#include "support/write_failures.h"
#include "tarnsim_process.h"

namespace {

// A step into an RC low-pass: ten thousand points, more than the small disk takes in any form.
const char* const rc_step = "RC step\nV1 in 0 DC 5 PULSE(0 5 0 1n 1n 1 2)\nR1 in out 1k\n"
                            "C1 out 0 1u\n.tran 0.1u 1m\n.end\n";
const char* const old_bytes = "Title: an earlier run\nits results, which must survive\n";

// A small file system holding only `old.raw`, with room for a new file but not for the results;
// null (the test skips) where this machine lets no one mount one.
std::unique_ptr<write_failures::SmallFilesystem> full_disk_with_old_file() {
    auto disk = std::make_unique<write_failures::SmallFilesystem>(16 * 1024);
    if (!disk->available()) return nullptr;
    std::FILE* old = std::fopen(disk->file("old.raw").c_str(), "w");
    std::fputs(old_bytes, old);
    std::fclose(old);
    return disk;
}

// The names on the disk: a failed write leaves nothing of its own.
std::vector<std::string> names_on(const write_failures::SmallFilesystem& disk) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(CommandFileWrites, a_failed_write_keeps_the_old_file_and_quit_asks_about_the_plot) {
    const auto disk = full_disk_with_old_file();
    if (!disk) GTEST_SKIP() << "no small file system can be mounted here";
    WorkFolder folder;
    folder.write("deck.cir", rc_step);
    const std::string old_file = disk->file("old.raw");
    const TarnsimResult run =
        tarnsim_run(folder, {"-n", "deck.cir"},
                    "run\nwrite " + old_file + "\nquit\nn\necho still-here\nwrite kept.raw\nquit\n",
                    RunSetup{.piped = true});

    EXPECT_NE(run.err.find("Error: " + old_file +
                           " can't be written (No space left on device): the file is left as it "
                           "was; the plot tran1 stays unsaved\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(file_text(old_file), old_bytes);
    EXPECT_EQ(names_on(*disk), std::vector<std::string>{"old.raw"});

    // The first quit asks about the plot and "n" keeps the session; after the plot reached a file
    // the second quit ends it without asking.
    EXPECT_EQ(count_of(run.out, "Warning: the following plot hasn't been saved:\ntran1\tRC step, "
                                "Transient Analysis\n"),
              1u)
        << run.out;
    EXPECT_NE(run.out.find("still-here"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 0);
    const RawFile kept = raw_file_read(folder.file("kept.raw"));
    ASSERT_EQ(kept.plots.size(), 1u);
    EXPECT_GT(raw_vector(kept.plots[0], "time")->length, 5000);
}

TEST(CommandFileWrites, every_command_that_writes_a_file_keeps_the_old_one_on_a_full_disk) {
    const auto disk = full_disk_with_old_file();
    if (!disk) GTEST_SKIP() << "no small file system can be mounted here";
    const std::string old_file = disk->file("old.raw");
    struct Case {
        std::string commands;
        const char* success; // what a write that worked would print
    };
    const Case cases[] = {
        {"set appendwrite\nwrite " + old_file + " v(out)", nullptr},
        {"print col v(out) > " + old_file, nullptr},
        {"print v(out) >> " + old_file, nullptr},
        {"hardcopy " + old_file + " v(out)", "may be printed with the Unix \"plot\" command"},
        {"set hcopydevtype = postscript\nhardcopy " + old_file + " v(out)",
         "may be printed on a postscript printer"},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        folder.write("deck.cir", rc_step);
        const TarnsimResult run =
            tarnsim_run(folder, {"-n", "deck.cir"}, "run\n" + c.commands + "\nquit\ny\n",
                        RunSetup{.piped = true});
        EXPECT_EQ(count_of(run.err, "Error: " + old_file +
                                        " can't be written (No space left on device): the file "
                                        "is left as it was"),
                  1u)
            << c.commands << "\n"
            << run.err;
        if (c.success) {
            EXPECT_EQ(run.out.find(c.success), std::string::npos) << c.commands;
        }
        EXPECT_EQ(file_text(old_file), old_bytes) << c.commands;
        EXPECT_EQ(names_on(*disk), std::vector<std::string>{"old.raw"}) << c.commands;

        // The same command with room to write succeeds.
        std::string roomy = c.commands;
        for (std::size_t at = roomy.find(old_file); at != std::string::npos;
             at = roomy.find(old_file))
            roomy.replace(at, old_file.size(), "new.out");
        const TarnsimResult good = tarnsim_run(
            folder, {"-n", "deck.cir"}, "run\n" + roomy + "\nquit\ny\n", RunSetup{.piped = true});
        EXPECT_EQ(good.err.find("can't be written"), std::string::npos) << roomy << good.err;
        if (c.success) {
            EXPECT_NE(good.out.find(c.success), std::string::npos) << roomy;
        }
        EXPECT_GT(file_size_now(folder.file("new.out")), 1000u) << roomy;
    }
}

} // namespace
