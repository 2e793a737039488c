/*
 * Checks how env_init turns environment variables into the settings that env_settings returns, and
 * how env_path joins a directory and a name. Each settings test changes variables, calls env_init
 * to read them, and then compares the fields, since a change to a variable has no effect on the
 * settings by itself.
 */
#include "simulator/util/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "simulator/util/utilities.h"

namespace {

const char* const variables[] = {"TARNSIM_LIB_DIR", "TARNSIM_NEWS",   "TARNSIM_HELP_DIR",
                                 "TARNSIM_SCRIPTS", "TARNSIM_EDITOR", "TARNSIM_ASCIIRAWFILE"};

// Starts every test with none of the variables set and puts the caller's values back after.
class Environment : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : variables) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An empty optional marks a variable that was not set, so TearDown can tell it from
            // one set to an empty text.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                setenv(variables[i], saved[i]->c_str(), 1);
            else
                unsetenv(variables[i]);
        }
        // Without this the settings would still hold what the last test's env_init read.
        env_init();
    }
    std::vector<std::optional<std::string>> saved;
};

TEST_F(Environment, DefaultsDeriveFromLibraryDirectory) {
    env_init();
    const EnvironmentSettings& s = env_settings();
    EXPECT_EQ(s.library_directory, "/usr/local/share/tarnsim/lib");
    EXPECT_EQ(s.news_file, "/usr/local/share/tarnsim/lib/news");
    EXPECT_EQ(s.help_directory, "/usr/local/share/tarnsim/lib/helpdir");
    EXPECT_EQ(s.scripts_directories, "/usr/local/share/tarnsim/lib/scripts");
    EXPECT_EQ(s.editor, "vi");
    EXPECT_TRUE(s.ascii_raw_file);

    setenv("TARNSIM_LIB_DIR", "/opt/tarn", 1);
    env_init();
    // The reference s was taken before the second env_init, so this also requires the settings to
    // be updated in place rather than in a new object.
    EXPECT_EQ(s.news_file, "/opt/tarn/news");
    EXPECT_EQ(s.help_directory, "/opt/tarn/helpdir");
    EXPECT_EQ(s.scripts_directories, "/opt/tarn/scripts");
}

TEST_F(Environment, SetVariablesAreTakenAsTheyStand) {
    setenv("TARNSIM_LIB_DIR", "/opt/tarn", 1);
    setenv("TARNSIM_NEWS", "/etc/motd", 1);
    setenv("TARNSIM_HELP_DIR", "/doc/help", 1);
    // An empty value counts as set: the result stays empty and does not fall back to
    // /opt/tarn/scripts.
    setenv("TARNSIM_SCRIPTS", "", 1);
    setenv("TARNSIM_EDITOR", "nano -w", 1);
    env_init();
    const EnvironmentSettings& s = env_settings();
    EXPECT_EQ(s.library_directory, "/opt/tarn");
    EXPECT_EQ(s.news_file, "/etc/motd");
    EXPECT_EQ(s.help_directory, "/doc/help");
    EXPECT_EQ(s.scripts_directories, "");
    EXPECT_EQ(s.editor, "nano -w");
}

TEST_F(Environment, AsciiRawFileIsOffOnlyForZero) {
    // The value is judged as a number, so "00" turns the setting off just as "0" does, while texts
    // without digits, the empty one included, leave it on.
    const std::pair<const char*, bool> cases[] = {{"0", false}, {"00", false}, {"1", true},
                                                  {"-2", true}, {"yes", true}, {"", true}};
    for (const auto& [value, ascii] : cases) {
        setenv("TARNSIM_ASCIIRAWFILE", value, 1);
        env_init();
        EXPECT_EQ(env_settings().ascii_raw_file, ascii) << '"' << value << '"';
    }
}

TEST(EnvPath, JoinsWithSlashWithoutLengthLimit) {
    char* path = env_path("/a/b", "news");
    EXPECT_STREQ(path, "/a/b/news");
    mem_free(path);
    std::string directory(1000, 'd');
    path = env_path(directory.c_str(), "scripts");
    EXPECT_EQ(std::string(path), directory + "/scripts");
    mem_free(path);
}

} // namespace
