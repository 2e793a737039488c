// The command language on its own: captured streams (also as the streams redirection falls back
// to), empty history, aliases and control levels, a simulator record, and the program's own
// command hooks (conditions as vector expressions, the fallback for words that are no command).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "simulator/frontend/batch_output.h"
#include "simulator/frontend/command_table.h"
#include "simulator/frontend/control_blocks.h"
#include "simulator/frontend/output_hookup.h"
#include "simulator/frontend/startup.h"
#include "simulator/input/formula.h"
#include "simulator/output/vectors.h"
#include "simulator/shell/aliases.h"
#include "simulator/shell/bridge.h"
#include "simulator/shell/error_report.h"
#include "simulator/shell/front_end_fixture.h"
#include "simulator/shell/history.h"
#include "simulator/shell/paged_output.h"

class CommandLanguageTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        formula_evaluator_install();
        output_hookup_install();
        ASSERT_EQ(frontend_sim_init(), 0);
        vectors_reset();
        deck_front_end.command_line_run = cp_evloop;
        input_stream = std::tmpfile();
        ASSERT_TRUE(input_stream);
        current_input = input_stream;
        current_output = output_stream;
        current_error = error_stream;
        output_is_terminal = true;
        history_clear();
        alias_list.clear();
        event_number = 1;
        history_limit = 1000;
        command_hooks_install();
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-command-language-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }

    void TearDown() override {
        if (lexer_stream) std::fclose(lexer_stream);
        lexer_stream = nullptr;
        std::fclose(input_stream);
        input_stream = current_input = stdin;
        current_output = stdout;
        current_error = stderr;
        condition_test = nullptr;
        runs_release();
        vectors_reset();
        history_clear();
        alias_list.clear();
        std::filesystem::remove_all(folder_);
        FrontEndTest::TearDown();
    }

    // Runs the lines as a command file read from a stream (not interactively).
    void script(const std::string& text) {
        if (lexer_stream) std::fclose(lexer_stream);
        lexer_stream = std::tmpfile();
        std::fputs(text.c_str(), lexer_stream);
        std::rewind(lexer_stream);
        cp_evloop(nullptr);
    }

    // What `action` writes on the process's standard error stream.
    static std::string process_errors(const std::function<void()>& action) {
        std::fflush(stderr);
        std::FILE* capture = std::tmpfile();
        const int saved = dup(fileno(stderr));
        dup2(fileno(capture), fileno(stderr));
        action();
        std::fflush(stderr);
        dup2(saved, fileno(stderr));
        close(saved);
        std::string text = drain(capture);
        std::fclose(capture);
        return text;
    }

    // Puts `text` on the front end's input stream (answers to prompts).
    void answer(const std::string& text) {
        std::rewind(input_stream);
        if (ftruncate(fileno(input_stream), 0) != 0) ADD_FAILURE() << "truncate";
        std::fputs(text.c_str(), input_stream);
        std::rewind(input_stream);
    }

    int read_circuit(const std::string& text) {
        const std::filesystem::path deck = folder_ / "deck.cir";
        std::ofstream(deck) << text;
        return read_deck(false, std::fopen(deck.c_str(), "r"), deck.c_str());
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    static std::string file_text(const std::string& name) {
        std::ifstream file(name);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    std::filesystem::path folder_;
};
