// Whole-file saves: a write cut short keeps the old file byte for byte, appending copies the old
// bytes first, links, permissions and pipes are respected, and nothing is left beside the target.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simulator/util/whole_file_save.h"
#include "support/write_failures.h"

namespace {

namespace fs = std::filesystem;

class WholeFileSaveTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "whole-file-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void put(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string text(const std::string& name) const {
        std::ifstream file(path(name), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // The names in the folder: a save must leave no temporary file behind.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }
    // Writes `bytes` through a save and commits; the commit's result, errno kept in `error`.
    bool save(const std::string& name, const std::string& bytes, bool append, int* error) const {
        WholeFileSave file;
        std::FILE* stream = file.open(path(name), append, true);
        if (!stream) {
            *error = errno;
            return false;
        }
        std::fwrite(bytes.data(), 1, bytes.size(), stream);
        const bool committed = file.commit();
        *error = committed ? 0 : errno;
        return committed;
    }

    fs::path folder_;
};

TEST_F(WholeFileSaveTest, a_write_cut_short_keeps_the_old_file_byte_for_byte) {
    const std::string old_bytes = "old results\n";
    const std::string new_bytes(64 * 1024, 'x');
    for (const bool append : {false, true}) {
        put("out.raw", old_bytes);
        int error = 0;
        {
            write_failures::FileSizeLimit limit(8 * 1024);
            EXPECT_FALSE(save("out.raw", new_bytes, append, &error)) << append;
        }
        EXPECT_EQ(error, EFBIG) << std::strerror(error);
        EXPECT_EQ(text("out.raw"), old_bytes) << append;
        EXPECT_EQ(entries(), 1u) << append;
    }
    // A file that did not exist is not made by a failed save.
    int error = 0;
    {
        write_failures::FileSizeLimit limit(8 * 1024);
        EXPECT_FALSE(save("new.raw", new_bytes, false, &error));
    }
    EXPECT_FALSE(fs::exists(path("new.raw")));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(WholeFileSaveTest, a_committed_save_replaces_or_appends_and_leaves_nothing_beside) {
    put("out.raw", "first\n");
    int error = 0;
    EXPECT_TRUE(save("out.raw", "second\n", true, &error)) << std::strerror(error);
    EXPECT_EQ(text("out.raw"), "first\nsecond\n");
    EXPECT_TRUE(save("out.raw", "third\n", false, &error)) << std::strerror(error);
    EXPECT_EQ(text("out.raw"), "third\n");
    EXPECT_TRUE(save("fresh.raw", "new\n", true, &error)) << std::strerror(error);
    EXPECT_EQ(text("fresh.raw"), "new\n");
    EXPECT_EQ(entries(), 2u);

    // An abandoned save, and one never committed, change nothing.
    {
        WholeFileSave file;
        std::fputs("lost\n", file.open(path("out.raw"), false, false));
    }
    EXPECT_EQ(text("out.raw"), "third\n");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(WholeFileSaveTest, the_replaced_file_keeps_its_permissions_and_its_links) {
    put("target.raw", "old\n");
    ASSERT_EQ(chmod(path("target.raw").c_str(), 0640), 0);
    fs::create_symlink("target.raw", path("link.raw"));
    int error = 0;
    EXPECT_TRUE(save("link.raw", "new\n", false, &error)) << std::strerror(error);
    EXPECT_TRUE(fs::is_symlink(path("link.raw")));
    EXPECT_EQ(text("target.raw"), "new\n");
    struct stat status {};
    ASSERT_EQ(stat(path("target.raw").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // A new file gets what fopen would give it.
    const mode_t mask = umask(022);
    EXPECT_TRUE(save("fresh.raw", "x", false, &error));
    umask(mask);
    ASSERT_EQ(stat(path("fresh.raw").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST_F(WholeFileSaveTest, a_pipe_is_written_directly_and_a_folder_is_refused) {
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    const int reader = ::open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    int error = 0;
    EXPECT_TRUE(save("pipe", "through\n", false, &error)) << std::strerror(error);
    char bytes[32] = {};
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 8);
    EXPECT_STREQ(bytes, "through\n");
    ::close(reader);
    struct stat status {};
    ASSERT_EQ(lstat(path("pipe").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    fs::create_directory(path("folder"));
    EXPECT_FALSE(save("folder", "x", false, &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_TRUE(fs::is_directory(path("folder")));
    EXPECT_EQ(entries(), 2u);
}

// A killed save leaves "<target>.XXXXXX.tmp" beside the target; the next save of that target
// removes it, but not the file of a save still in progress, nor files of other names.
TEST_F(WholeFileSaveTest, the_next_save_removes_what_a_killed_save_left_and_no_live_save_file) {
    put("out.raw", "old\n");
    put("out.raw.Ab3dE9.tmp", "half a file");
    const char* const others[] = {"out.raw.notes.tmp", "other.raw.Ab3dE9.tmp",
                                  "out.raw.Ab3dE9.tmp.keep"};
    for (const char* name : others)
        put(name, "not a save's");
    WholeFileSave live;
    std::FILE* stream = live.open(path("out.raw"), false, true);
    ASSERT_NE(stream, nullptr);
    std::fputs("live\n", stream);
    int error = 0;
    ASSERT_TRUE(save("out.raw", "new\n", false, &error)) << std::strerror(error);
    EXPECT_EQ(text("out.raw"), "new\n");
    EXPECT_FALSE(fs::exists(path("out.raw.Ab3dE9.tmp")));
    for (const char* name : others)
        EXPECT_EQ(text(name), "not a save's") << name;
    EXPECT_EQ(entries(), 5u) << "the target, the live save's file and the three others";
    ASSERT_TRUE(live.commit());
    EXPECT_EQ(text("out.raw"), "live\n");
    EXPECT_EQ(entries(), 4u);
}

} // namespace
