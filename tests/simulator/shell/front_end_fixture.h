// Captures the front end's output and error streams and starts every test with empty variables,
// word classes, control levels and debug list.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "simulator/input/deck_reader.h"
#include "simulator/shell/breakpoints.h"
#include "simulator/shell/deck_services.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/shell/simulator_options.h"
#include "simulator/shell/variables.h"
#include "simulator/shell/word_lists.h"

// A derived fixture that overrides SetUp calls this one first, and one that overrides TearDown
// calls this one last, so the streams and lists exist for as long as its own code needs them.
class FrontEndTest : public testing::Test {
protected:
    void SetUp() override {
        // The system removes these files when they are closed, so nothing has to be deleted.
        output_stream = std::tmpfile();
        error_stream = std::tmpfile();
        ASSERT_TRUE(output_stream && error_stream);
        deck_services_install();
        variable_list.clear();
        word_classes_clear();
        reset_control();
        debug_list_clear();
        frontend_settings = FrontEndSettings{};
        debug_classes = DebugClasses{};
        listing_flags = ListingFlags{};
        interactive = false;
        debug_trace = false;
        comment_char = '*';
        char_class.fill(0);
        // Only these four characters break words, which spares the tests a call of lexer_init. The
        // cast keeps the index from being negative where char is signed.
        for (char c : {'<', '>', ';', '&'})
            char_class[static_cast<unsigned char>(c)] = break_left | break_right;
    }

    void TearDown() override {
        std::fclose(output_stream);
        std::fclose(error_stream);
        // Restored before the circuits are freed, so text written from here on does not go to a
        // closed file.
        output_stream = stdout;
        error_stream = stderr;
        circuit_list_clear();
        variable_list.clear();
        // Tests register an object on their own stack, and its address must not carry over into
        // the next test.
        plot_access_set(nullptr);
        interactive = true;
    }

    // Everything written to the stream since the last call.
    static std::string drain(std::FILE* stream) {
        std::fflush(stream);
        std::string text;
        std::rewind(stream);
        for (int c; (c = std::fgetc(stream)) != EOF;)
            text += static_cast<char>(c);
        // Goes back to the start before cutting the file. Otherwise the next write would begin at
        // the old position and leave a gap of zero bytes in front of it.
        std::rewind(stream);
        if (ftruncate(fileno(stream), 0) != 0) ADD_FAILURE() << "truncate";
        return text;
    }
    std::string out() { return drain(output_stream); }
    std::string err() { return drain(error_stream); }
};
