/*
 * Prints numbered lines through the pager and checks where it stops and how it takes each reply.
 * The fixture makes the session interactive on a screen 100 wide and 30 high, which leaves 28 rows
 * of text before each prompt.
 */
#include "simulator/shell/paged_output.h"

#include "command_language_fixture.h"

namespace {

const std::string prompt = "\n\t-- hit return for more, ? for help -- ";

class PagedOutput : public CommandLanguageTest {
protected:
    void SetUp() override {
        CommandLanguageTest::SetUp();
        interactive = true;
        cp_vset(VariableRecord::of_int("width", 100));
        cp_vset(VariableRecord::of_int("height", 30));
    }

    void TearDown() override {
        interactive = false;
        CommandLanguageTest::TearDown();
    }

    static std::string lines(int first, int last) {
        std::string text;
        for (int i = first; i <= last; ++i)
            text += "line " + std::to_string(i) + "\n";
        return text;
    }

    void listing(int count) {
        // Starts a fresh page count and lifts an earlier q; without it a later listing would carry
        // on from the previous one.
        paged_output_start();
        for (int i = 1; i <= count; ++i)
            paged_printf("line %d\n", i);
    }
};

TEST_F(PagedOutput, PausesAfterAScreenful) {
    answer("\n");
    listing(40);
    EXPECT_EQ(out(), lines(1, 27) + "line 28" + prompt + "\n" + lines(29, 40));
}

TEST_F(PagedOutput, AnswersTable) {
    const std::pair<const char*, std::string> cases[] = {
        {"c\n", lines(1, 27) + "line 28" + prompt + "\n" + lines(29, 60)},
        {"q\n", lines(1, 27) + "line 28" + prompt},
        {"", lines(1, 27) + "line 28" + prompt},
        {"x\n\n", lines(1, 27) + "line 28" + prompt + "Character 120 is no good\n" + prompt +
                      "\n" + lines(29, 55) + "line 56" + prompt},
    };
    for (const auto& [reply, text] : cases) {
        answer(reply);
        listing(60);
        EXPECT_EQ(out(), text) << reply;
    }
}

TEST_F(PagedOutput, WrappedLinesCount) {
    answer("q\n");
    paged_output_start();
    // 250 characters at width 100 fill three rows, leaving 28 - 3 = 25 for numbered lines.
    paged_puts(std::string(250, 'x') + "\n");
    for (int i = 1; i <= 30; ++i)
        paged_printf("line %d\n", i);
    EXPECT_EQ(out(), std::string(250, 'x') + "\n" + lines(1, 24) + "line 25" + prompt);
}

TEST_F(PagedOutput, NoPausesWhenNotWanted) {
    cp_vset(VariableRecord::of_bool("nomoremode", true));
    listing(40);
    EXPECT_EQ(out(), lines(1, 40));
    // Each condition is put back before the next is tried, so each alone must suppress the pauses.
    cp_remvar("nomoremode");
    interactive = false;
    listing(40);
    EXPECT_EQ(out(), lines(1, 40));
    interactive = true;
    output_is_terminal = false;
    listing(40);
    EXPECT_EQ(out(), lines(1, 40)) << "redirected output";
}

} // namespace
