/*
 * Checks error messages, pause requests and signal handling against the exact text on both
 * streams. A report goes to the error stream with its severity words and to the output stream
 * without them, and err() and out() empty their stream when read, so each comparison sees one
 * report. The pause flags, the jump buffer and the SIGINT action belong to the whole process.
 * Tests that change them therefore use up the request or put the default back before they end.
 */
#include "simulator/shell/error_report.h"

#include "simulator/core/sim_interface.h"
#include "simulator/shell/fake_plots.h"
#include "simulator/shell/front_end_fixture.h"

namespace {

class ErrorReport : public FrontEndTest {};

TEST_F(ErrorReport, SeverityWordsGoToTheErrorStreamOnlyInTableOrder) {
    struct Case {
        int severity;
        const char* words;
    };
    // Severities are bits that can be combined. The words follow the fixed order warning, error,
    // fatal, panic, note, and a severity of 0 prints the message without a word.
    const Case cases[] = {
        {severity_warning, "Warning: "},
        {severity_error, "Error: "},
        {severity_fatal, "Fatal error: "},
        {severity_panic, "Panic: "},
        {severity_note, "Note: "},
        {severity_warning | severity_error, "Warning: Error: "},
        {severity_note | severity_panic | severity_error, "Error: Panic: Note: "},
        {0, ""},
    };
    for (const Case& c : cases) {
        error_report(c.severity, "the message", nullptr);
        EXPECT_EQ(err(), std::string(c.words) + "the message\n") << c.severity;
        EXPECT_EQ(out(), "the message\n") << c.severity;
    }
}

TEST_F(ErrorReport, PrintinfoGatesNotesOnlyAsABoolean) {
    error_report(severity_note, "a note", nullptr);
    EXPECT_EQ(err(), "Note: a note\n");
    // Without a value this makes a boolean. A note is then dropped from both streams, which is why
    // out() below holds one line, not two.
    com_set({"printinfo"});
    error_report(severity_note, "a note", nullptr);
    EXPECT_EQ(err(), "");
    EXPECT_EQ(out(), "a note\n"); // the first report only
    error_report(severity_note | severity_warning, "both", nullptr);
    EXPECT_EQ(err(), "Warning: Note: both\n") << "only a Note alone is held back";
    // The number replaces the boolean of the same name. A boolean request does not see a number,
    // so notes are printed again.
    com_set({"printinfo", "=", "1"});
    error_report(severity_note, "a note", nullptr);
    EXPECT_EQ(err(), "Note: a note\n");
    out();
}

TEST_F(ErrorReport, NamesFillOnlyPercentS) {
    // The null pointer ends the list. Two names for four %s give "a b (null) (null)": nothing is
    // read past the end.
    const char* names[] = {"a", "b", nullptr};
    struct Case {
        const char* format;
        const char* expected;
    };
    // %% is copied as it stands and its second percent sign does not begin a %s, so "%%s then %s"
    // uses up one name, not two. Other conversions are copied without touching the names.
    const Case cases[] = {
        {"x %s y %s", "x a y b"},
        {"%s %s %s %s", "a b (null) (null)"},
        {"100%% %d %n %x", "100%% %d %n %x"},
        {"%%s then %s", "%%s then a"},
        {"ends with %", "ends with %"},
    };
    for (const Case& c : cases) {
        error_report_names(severity_error, c.format, names);
        EXPECT_EQ(err(), std::string("Error: ") + c.expected + "\n") << c.format;
        EXPECT_EQ(out(), std::string(c.expected) + "\n") << c.format;
    }
    error_report(severity_warning, "instance %s failed", "r1");
    EXPECT_EQ(out(), "instance r1 failed\n");
    err();
}

TEST_F(ErrorReport, LongMessagesAreCut) {
    std::string name(2000, 'n');
    const char* names[] = {name.c_str()};
    error_report_names(severity_error, "long %s", names);
    // The text is cut after 511 characters, here the 5 of "long " and 506 of the name. The newline
    // is still added after them.
    EXPECT_EQ(out(), "long " + std::string(506, 'n') + "\n");
    err();
}

// Either flag alone causes a pause, and asking clears it, so a second call without a new request
// returns 0.
TEST_F(ErrorReport, PauseTestConsumesBothFlags) {
    EXPECT_EQ(pause_requested(), 0);
    interrupt_pending = 1;
    EXPECT_EQ(pause_requested(), 1);
    EXPECT_EQ(pause_requested(), 0);
    stop_requested = 1;
    EXPECT_EQ(pause_requested(), 1);
    EXPECT_EQ(interrupt_pending, 0);
    EXPECT_EQ(stop_requested, 0);
}

TEST_F(ErrorReport, SimErrorPrintTakesTheDetailTextOnce) {
    // Without a routine name the "detected in routine" part is left out.
    error_routine = nullptr;
    sim_error_print(err_singular, "doAnalyses");
    EXPECT_EQ(err(), "doAnalyses: Matrix is singular\n\n");
    // This text takes the place of the standard one for the code. It is cleared after printing, so
    // it cannot show up in the message for a later error.
    error_text = "Timestep too small";
    error_routine = "TRANrun";
    sim_error_print(err_timestep, "doAnalyses");
    EXPECT_EQ(err(), "doAnalyses: Timestep too small detected in routine \"TRANrun\"\n\n");
    EXPECT_TRUE(error_text.empty());
    // error_routine is a global and is reset for the tests that follow.
    error_routine = nullptr;
}

TEST_F(ErrorReport, InterruptsDuringARunPauseOnce) {
    FakePlots plots;
    plot_access_set(&plots);
    // While a run is active the handler returns after noting the request. The run itself stops at
    // its next pause test.
    sim_running = 1;
    interrupt_handler(SIGINT);
    // No pause test comes between the two interrupts, so the second gets its own text but both
    // together cause one pause.
    interrupt_handler(SIGINT);
    EXPECT_EQ(err(), "Interrupt\nInterrupt (ouch)\n");
    EXPECT_EQ(plots.display_updates, 2);
    EXPECT_EQ(pause_requested(), 1);
    EXPECT_EQ(pause_requested(), 0);
    sim_running = 0;
    // With the default action back, a real interrupt during later tests ends the program as usual.
    std::signal(SIGINT, SIG_DFL);
}

TEST_F(ErrorReport, InterruptAtThePromptDiscardsOpenBlocks) {
    push();
    // Builds the state of a user who is still typing inside a while block: one level pushed, the
    // loop node open and current pointing at its empty child.
    ControlLevel& level = control_stack[stack_depth];
    level.first = std::make_unique<ControlNode>();
    level.first->type = control_while;
    level.first->children = std::make_unique<ControlNode>();
    level.first->children->parent = level.first.get();
    level.current = level.first->children.get();
    cp_addkword(class_labels, "again");

    interrupt_handler(SIGINT);
    EXPECT_EQ(err(), "Interrupt\nWarning: EOF before block terminated\n");
    EXPECT_EQ(stack_depth, 0);
    EXPECT_FALSE(control_stack[0].first);
    EXPECT_TRUE(class_to_wordlist(class_labels).empty());
    // The fixture starts with interactive off, so this shows that the handler itself turned it on.
    EXPECT_TRUE(interactive);
    EXPECT_EQ(pause_requested(), 1);
    std::signal(SIGINT, SIG_DFL);
}

TEST_F(ErrorReport, InterruptJumpsBackToTheArmedTopLevel) {
    // A local that is changed around sigsetjmp has to be volatile to keep a defined value after
    // the jump.
    volatile int jumps = 0;
    // The first return is 0 and arms the jump. The handler must not return: it comes back here
    // with a nonzero value and takes the other branch.
    if (sigsetjmp(top_level_jump, 1) == 0) {
        top_level_jump_armed = 1;
        interrupt_handler(SIGINT);
        ADD_FAILURE() << "the handler returned";
    } else {
        jumps = jumps + 1;
    }
    // The jump buffer is valid only while this function is active. Left armed, a later interrupt
    // would jump into a stack frame that no longer exists.
    top_level_jump_armed = 0;
    EXPECT_EQ(jumps, 1);
    // Uses up the request left by the interrupt, so it cannot pause a later test.
    pause_requested();
    err();
    std::signal(SIGINT, SIG_DFL);
}

using ErrorReportDeathTest = ErrorReport;

// The suite name ends in DeathTest, which makes GoogleTest run it before the other suites.
TEST_F(ErrorReportDeathTest, FatalSignalsExitWithOne) {
    // The statement runs in a child process, and its message is matched on stderr. The fixture has
    // pointed error_stream at a temporary file, so the child has to set it back first.
    EXPECT_EXIT(
        {
            error_stream = stderr;
            signals_install(false);
            std::raise(SIGSEGV);
        },
        testing::ExitedWithCode(1), "internal error -- segmentation violation");
    EXPECT_EXIT(
        {
            error_stream = stderr;
            signals_install(false);
            std::raise(SIGILL);
        },
        testing::ExitedWithCode(1), "internal error -- illegal instruction");
    EXPECT_EXIT(fatal_exit(), testing::ExitedWithCode(1), "");
}

} // namespace
