// A scratch folder for deck files written by a test (the working folder while it runs), and the
// deck reader's error stream caught in a file the test reads back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "simulator/input/include_files.h"

class DeckFilesTest : public ::testing::Test {
protected:
    DeckFilesTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory_ = std::filesystem::temp_directory_path() /
                     ("velmora-decks-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        // Include names are opened relative to the working folder, as in the program.
        previous_directory_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_);
        caught_ = std::tmpfile();
        caught_errors = caught_;
        catch_errors();
    }
    ~DeckFilesTest() override {
        deck_error_stream = nullptr;
        caught_errors = nullptr;
        std::fclose(caught_);
        std::filesystem::current_path(previous_directory_);
        std::filesystem::remove_all(directory_);
    }

    // Points the reader's error stream at the file errors() reads (again, after a hook was set).
    static void catch_errors() {
        deck_error_stream = [] { return caught_errors; };
    }

    std::string path(const std::string& name) const { return (directory_ / name).string(); }
    const std::filesystem::path& directory() const { return directory_; }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(directory_ / name, std::ios::binary) << text;
    }

    // What the reader wrote on its error stream since the last call.
    std::string errors() {
        std::fflush(caught_);
        std::rewind(caught_);
        std::string text;
        for (int c; (c = std::fgetc(caught_)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(caught_);
        caught_ = std::tmpfile();
        caught_errors = caught_;
        return text;
    }

private:
    static inline std::FILE* caught_errors = nullptr;
    std::filesystem::path directory_;
    std::filesystem::path previous_directory_;
    std::FILE* caught_ = nullptr;
};
