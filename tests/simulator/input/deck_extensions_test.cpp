// Decks that use the extensions together, read and run as a batch run does, and bad decks: each
// refused when it is read or failing its run with its message, never crashing or hanging.
#include <gtest/gtest.h>

#include <string>

#include "simulator/input/deck_run.h"

namespace {

using DeckExtensionsTest = DeckRunTest;

TEST_F(DeckExtensionsTest, nested_subcircuits_with_parameters_run_under_chained_names) {
    // x1 sets r to 10k in place of the default 1k, so r1 and r2 inside amp halve the 1 V to 0.5 V
    // at 1:mid, and e1 with the default g=2 makes 1.0 V at b.
    ASSERT_TRUE(load("nested subcircuits with parameters\n"
                     ".subckt buf p q\n"
                     "r1 p q 1k\n"
                     ".ends buf\n"
                     ".subckt amp in out g=2 r=1k\n"
                     "r1 in mid {r}\n"
                     "r2 mid 0 {r}\n"
                     "e1 out 0 mid 0 {g}\n"
                     "x2 out far buf\n"
                     ".ends\n"
                     "v1 a 0 1\n"
                     "x1 a b amp r=10k\n"
                     "rl far 0 1k\n"
                     ".op\n"))
        << messages;
    ASSERT_EQ(run(), 0) << messages;
    ASSERT_EQ(front_end.plots.size(), 1u);
    const RecordedPlot& plot = front_end.plots[0];
    EXPECT_DOUBLE_EQ(plot.column("1:mid").at(0), 0.5);
    EXPECT_DOUBLE_EQ(plot.column("b").at(0), 1.0);
    // "far" inside the definition is its own node, not the deck's.
    EXPECT_DOUBLE_EQ(plot.column("1:far").at(0), 1.0);
    // The deck's far is tied only to ground through rl, so it stays at 0. The inner one hangs on a
    // 1k resistor that carries no current and takes the full 1.0 V of b.
    EXPECT_DOUBLE_EQ(plot.column("far").at(0), 0.0);
    // The element letter comes first, then the chain of instances: r1 of x2 inside x1.
    EXPECT_NE(instance("r:1:2:1"), nullptr);
    EXPECT_EQ(ask_real("r:1:1", "resistance"), 10e3);
}

TEST_F(DeckExtensionsTest, bad_decks_are_refused_or_fail_their_run_with_the_message) {
    const std::string source = "bad deck\nv1 a 0 1\n";
    struct Case {
        const char* what;
        std::string cards;
        bool loads;
        int run_result;
        const char* message; // on standard error, or on standard output for the stack messages
    };
    // Formulas are worked out when the deck is run, so a bad one still loads and gives 118, while
    // faulty structure and a zero sweep step are refused on reading. Where loads is false,
    // run_result is not looked at and its 0 means nothing.
    const Case cases[] = {
        {"an undefined parameter", "r1 a 0 {2*nothere}\n.op\n", true, 118,
         "Error: cannot find \"nothere\" in .PARAM lines\n"},
        {"parameters defined through each other", ".param a={b} b={a}\nr1 a 0 {a}\n.op\n", true,
         118, "Error: illigal .Param statement \"a\"\n"},
        {"a division by zero", "r1 a 0 {1/0}\n.op\n", true, 118, "warning: Divided by zero.\n"},
        {"deeply nested parentheses",
         "r1 a 0 {" + std::string(150, '(') + "1k" + std::string(150, ')') + "}\n.op\n", true, 118,
         "Stack Over! \n"},
        {"a sweep of an undefined name", "r1 a 0 1k\n.st lin nothere 1 2 1\n.op\n", true, 1,
         "Error: failed to find the definition of the sweep parameter \"nothere\"\n"},
        {"a sweep that would never end", "r1 a 0 1k\n.st lin r1 1k 2k 0\n.op\n", false, 0,
         "error: step value must not be zero for .ST"},
        {"a subcircuit that instantiates itself",
         ".subckt a p q\nr1 p q 1\nxa p q a\n.ends\nx1 a 0 a\n.op\n", false, 0,
         "Error: infinite subckt recursion\n"},
        {"a missing .ends", ".subckt a p q\nr1 p q 1\nx1 a 0 a\n.op\n", false, 0,
         "Error: no .ends line.\n"},
        {"an instance with too few nodes", ".subckt a p q\nr1 p q 1\n.ends\nx1 a a\n.op\n", false,
         0, "Too few parameters for subcircuit type \"a\" (instance: x1)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so plots left by an earlier one would break the emptiness
        // check below.
        front_end.plots.clear();
        const bool loaded = load(source + c.cards);
        ASSERT_EQ(loaded, c.loads) << messages;
        if (loaded) {
            EXPECT_EQ(run(), c.run_result);
            EXPECT_TRUE(front_end.plots.empty());
        }
        // The two outputs are joined, so a case need not say which of them carries its message.
        const std::string printed = messages + output;
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    }
}

} // namespace
