// The command language through the built program: scripts piped into tarnsim as a user would
// type them (and ".control" blocks of a batch deck), each checked by what the program prints.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "raw_file_check.h"
#include "simulator/util/sanitizers.h"
#include "tarnsim_process.h"

namespace {

// 5 V over two resistors: v(out) = 5 r2 / (r1 + r2), 2.5 V as given.
const char* const divider = "Divider\nV1 in 0 DC 5\nR1 in out 1k\nR2 out 0 1k\n.end\n";
// A step into an RC low-pass (tau = 1 ms).
const char* const rc_step = "RC step\nV1 in 0 DC 5 PULSE(0 5 0 1n 1n 1 2)\nR1 in out 1k\n"
                            "C1 out 0 1u\n.tran 0.5m 2m\n.end\n";

// Runs `script` piped into the interactive program with `deck` (when given) as its input file.
TarnsimResult script_run(WorkFolder& folder, const std::string& script, const char* deck = divider,
                         std::uintmax_t memory_limit = 0) {
    // With a null deck the program starts without an input file. Otherwise deck.cir is overwritten
    // on each call, so a test can call this repeatedly in one folder but must not keep a deck of
    // its own under that name.
    std::vector<std::string> arguments;
    if (deck) {
        folder.write("deck.cir", deck);
        arguments.push_back("deck.cir");
    }
    return tarnsim_run(folder, arguments, script, RunSetup{.piped = true, .memory_limit = memory_limit});
}

// The lines that `echo` printed: those of the output that follow a prompt or stand alone.
bool prints(const TarnsimResult& run, const std::string& text) {
    // The match is a plain substring search through the whole standard output. Words that a test
    // expects to be absent must therefore not be part of anything that is rightly printed.
    return run.out.find(text) != std::string::npos;
}

TEST(CommandScripts, conditions_are_vector_expressions_in_every_block) {
    WorkFolder folder;
    // With v(out) = 2.5 the first test holds and the second fails. The while loop passes at n = 0,
    // 1 and 2 and leaves n = 3, so the dowhile body runs once before its test 3 < 2 ends it. In
    // the foreach, r2 = 1k gives 2.5, below 2.6, and 3k gives 5 * 3k / 4k = 3.75, above it. A
    // source that delivers current has a negative i(v1). The value j(1) has a zero real part and
    // must still count as true. An unknown vector skips its block.
    const TarnsimResult run = script_run(folder, "op\n"
                                                 "if v(out) > 1\necho is-big\nelse\necho is-small\nend\n"
                                                 "if v(out) > 3\necho wrong-then\nelse\necho right-else\nend\n"
                                                 "let n = 0\n"
                                                 "while n < 3\necho while-pass\nlet n = n + 1\nend\n"
                                                 "dowhile n < 2\necho dowhile-once\nend\n"
                                                 "foreach r 1k 3k\nalter r2 = $r\nop\n"
                                                 "if v(out) > 2.6\necho high-$r\nelse\necho low-$r\nend\nend\n"
                                                 "if i(v1) < 0\necho current-negative\nend\n"
                                                 "if j(1)\necho imaginary-counts\nend\n"
                                                 "if nosuch\necho never\nend\n"
                                                 "echo done\n");
    EXPECT_EQ(run.status, 0);
    for (const char* line : {"is-big", "right-else", "dowhile-once", "low-1k", "high-3k",
                             "current-negative", "imaginary-counts", "done"})
        EXPECT_TRUE(prints(run, line)) << line << "\n" << run.out;
    // Three passes show that the condition is evaluated again each time with the new n. The exact
    // count also relies on the piped script not being echoed into the output.
    EXPECT_EQ(count_of(run.out, "while-pass"), 3u) << run.out;
    for (const char* line : {"is-small", "wrong-then", "never", "high-1k", "low-3k"})
        EXPECT_FALSE(prints(run, line)) << line;
    // The unknown vector is reported, yet the script goes on: "done" comes after that block and is
    // among the lines required above.
    EXPECT_NE(run.err.find("Error: no such vector nosuch"), std::string::npos) << run.err;
}

TEST(CommandScripts, control_blocks_of_a_batch_deck_test_the_results) {
    WorkFolder folder;
    // The deck has no analysis card outside the control block, so the op inside it supplies the
    // result that the condition reads: 2.5 V, which is above 1. The loop passes at n = 0, 1 and 2.
    folder.write("control.cir", "Batch control\nV1 in 0 DC 5\nR1 in out 1k\nR2 out 0 1k\n"
                                ".control\nop\nif v(out) > 1\necho BIG\nelse\necho SMALL\nend\n"
                                "let n = 0\nwhile n < 3\necho LOOP\nlet n = n + 1\nend\n.endc\n"
                                ".end\n");
    const TarnsimResult run = tarnsim_run(folder, {"-b", "control.cir"});
    EXPECT_TRUE(prints(run, "BIG\n")) << run.out;
    EXPECT_FALSE(prints(run, "SMALL")) << run.out;
    EXPECT_EQ(count_of(run.out, "LOOP\n"), 3u) << run.out;
}

TEST(CommandScripts, alter_evaluates_its_right_hand_side) {
    WorkFolder folder;
    // The same resistor is set through four forms: device with parameter name, device alone, the
    // @device[parameter] form, and an expression that uses a vector. An op has to follow each
    // change, since print shows the results of the current plot and not of the altered circuit.
    // The last line lacks its equals sign and must be refused.
    const TarnsimResult run = script_run(folder, "alter r2 resistance = 2*1k\nop\nprint v(out)\n"
                                                 "alter r2 = 4k+1\nop\nprint v(out)\n"
                                                 "alter @r2[resistance] = (500)\nop\nprint v(out)\n"
                                                 "let k = 3\nalter r2 = k * 1k\nop\nprint v(out)\n"
                                                 "alter r2 resistance 3\n");
    EXPECT_EQ(run.status, 0);
    // 5 * 2k / 3k, 5 * 4001 / 5001, 5 * 500 / 1500, 5 * 3k / 4k
    for (const char* value : {"v(out) = 3.333333e+00", "v(out) = 4.000200e+00",
                              "v(out) = 1.666667e+00", "v(out) = 3.750000e+00"})
        EXPECT_TRUE(prints(run, value)) << value << "\n" << run.out;
    EXPECT_NE(run.err.find("alter: don't understand \"r2 resistance 3\""), std::string::npos)
        << run.err;
}

TEST(CommandScripts, trace_prints_the_plot_vectors_it_names) {
    WorkFolder folder;
    // The tran command of the script sets the time range, not the .tran card of the deck, which
    // would run on to 2 ms.
    const TarnsimResult run =
        script_run(folder, "trace v(out) i(v1)\ntran 0.5m 1m\nstatus\n", rc_step);
    EXPECT_EQ(run.status, 0);
    // The points at 0, 0.5 ms and 1 ms.
    EXPECT_EQ(count_of(run.out, "\tExecution trace (remove with the \"delete\" command)\n"), 3u)
        << run.out;
    EXPECT_EQ(count_of(run.out, "      V(out):"), 3u) << run.out;
    // The current i(v1) appears in the trace under its vector name v1#branch, while the status
    // list further down keeps the form that was typed. One trace command with two vectors makes
    // two numbered entries there.
    EXPECT_EQ(count_of(run.out, "   v1#branch:"), 3u) << run.out;
    EXPECT_NE(run.out.find("        time:   0.001\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("non-existent"), std::string::npos) << run.err;
    EXPECT_TRUE(prints(run, "1    trace v(out)\n2    trace i(v1)\n")) << run.out;
}

TEST(CommandScripts, a_word_followed_by_an_equals_sign_is_an_assignment) {
    WorkFolder folder;
    // No circuit is loaded, so assignments have to work on the vectors of the start-up alone. The
    // second one reads the first: 5 * 2 + 1 = 11.
    const TarnsimResult run = script_run(folder, "aa = 5\nprint aa\nbb = aa * 2 + 1\nprint bb\n", nullptr);
    EXPECT_TRUE(prints(run, "aa = 5.000000e+00\n")) << run.out;
    EXPECT_TRUE(prints(run, "bb = 1.100000e+01\n")) << run.out;
    EXPECT_EQ(run.err.find("no such command"), std::string::npos) << run.err;
}

// Every question reads its one line through the command reader; the script goes on after it.
TEST(CommandScripts, questions_take_one_line_of_a_piped_script) {
    WorkFolder folder;
    folder.write("second.cir", "Second circuit\nV2 a 0 DC 1\nR3 a 0 1k\n.end\n");
    // Each command that asks is followed by its answer and then by an echo. A question that read
    // too much would swallow the echo, and one that read nothing would leave its answer to be run
    // as a command. The answers are const for setplot, 2 for setcirc, a for hardcopy and n for
    // edit. The editor is the Unix program true, which returns at once and leaves the file alone.
    // The $< takes its line from the script as well.
    const TarnsimResult run = script_run(folder,
                                         "setplot new\nsetplot\nconst\necho after-setplot\n"
                                         "source second.cir\nsetcirc\n2\necho after-setcirc\nstate\n"
                                         "let a = vector(3)\nhardcopy\na\necho after-hardcopy\n"
                                         "set editor = true\nedit second.cir\nn\necho after-edit\n"
                                         "set answer = $<\ntyped words\necho answer-$answer\n");
    EXPECT_EQ(run.status, 0);
    // Choosing circuit 2 must lead back to the divider, although second.cir was loaded after it.
    // That shows the answer was used and not just read.
    for (const char* line : {"after-setplot", "after-setcirc", "after-hardcopy", "after-edit",
                             "answer-typed", "Current circuit: Divider\n", "run circuit? ",
                             "which variable ? : "})
        EXPECT_TRUE(prints(run, line)) << line << "\n" << run.out;
    // "const" chose the constants plot, so the "a" of the script went there.
    EXPECT_EQ(run.err.find("no such vector"), std::string::npos) << run.err;
    // The answer n to the question after the edit must keep the circuit from being run.
    EXPECT_FALSE(prints(run, "running circuit"));
}

TEST(CommandScripts, load_lists_the_vectors_it_read) {
    WorkFolder folder;
    folder.write("deck.cir", rc_step);
    // The first run makes the file that the session loads. If it fails there is nothing to test,
    // so the test stops here.
    ASSERT_EQ(tarnsim_run(folder, {"-b", "deck.cir", "-r", "step.raw"}).status, 0);
    const TarnsimResult run = script_run(folder, "load step.raw\n", nullptr);
    EXPECT_TRUE(prints(run, "Loading raw data file (\"step.raw\") . . . done.\n")) << run.out;
    // The position of the heading is kept so that the rows are searched for only after it. A
    // mention of V(out) or time earlier in the output cannot satisfy the check.
    const std::size_t listing = run.out.find("Here are the vectors currently active:");
    ASSERT_NE(listing, std::string::npos) << run.out;
    for (const char* line : {"    V(out)              : notype, real,", "    time                :"})
        EXPECT_NE(run.out.find(line, listing), std::string::npos) << line << "\n" << run.out;
}

TEST(CommandScripts, load_reads_every_block_of_a_swept_run) {
    WorkFolder folder;
    // The sweep from 1k to 3k in steps of 2k has two points, and each is written as a block of its
    // own. With 1 V at the input they give 1k / 2k = 0.5 V and 3k / 4k = 0.75 V, so the two values
    // tell which block a print has read.
    folder.write("sweep.cir", "RC sweep\nV1 in 0 DC 1\nR1 in out 1k\nR2 out 0 1k\n"
                              ".st lin r2 1k 3k 2k\n.op\n.end\n");
    ASSERT_EQ(tarnsim_run(folder, {"-u", "-b", "-r", "sweep.raw", "sweep.cir"}).status, 0);
    const TarnsimResult run = script_run(folder, "load sweep.raw\nprint v(out)\n"
                                                 "setplot op1\nprint v(out)\n", nullptr);
    EXPECT_EQ(run.err.find("strange line"), std::string::npos) << run.err;
    EXPECT_TRUE(prints(run, "Name: Operating Point (Parameter Sweep: r2=1000)\n")) << run.out;
    EXPECT_TRUE(prints(run, "Name: Operating Point (Parameter Sweep: r2=3000)\n")) << run.out;
    // The last block is current; the first one is the first plot of its type.
    EXPECT_TRUE(prints(run, "v(out) = 7.500000e-01\n")) << run.out;
    EXPECT_TRUE(prints(run, "v(out) = 5.000000e-01\n")) << run.out;
}

// shell and unixcom hand the system's shell the words as the command language split them: what
// it quoted stays one argument with its characters; pipes and wildcards stay the shell's.
TEST(CommandScripts, shell_passes_each_quoted_word_to_the_program_as_typed) {
    WorkFolder folder;
    // These two files are what the unquoted *.txt has to expand to. The quoted one in the last
    // command must stay as the characters themselves.
    folder.write("a.txt", "");
    folder.write("b.txt", "");
    // printf repeats its format for each argument, so the brackets show where the words were
    // split: an empty word gives <> and the two spaces in 'd  e' survive. In single quotes the \n
    // reaches printf and becomes a line break. In double quotes the backslash is used up, which
    // leaves a plain n and the output [a b]n[c]n. After set unixcom, a command the program does
    // not know goes to the shell without the word shell in front.
    const TarnsimResult run =
        script_run(folder,
                   "shell printf '<%s>\\n' \"a b\" c \"\" 'd  e' \"it's\"\n"
                   // Within double quotes a backslash quotes the next character, here an n.
                   "shell printf \"[%s]\\n\" \"a b\" c\n"
                   "shell printf '%s\\n' one two three | wc -l\n"
                   "shell ls *.txt\n"
                   "set unixcom\nprintf '(%s)\\n' \"x  y\" '*.txt'\n",
                   nullptr);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* printed : {"<a b>\n<c>\n<>\n<d  e>\n<it's>\n", "[a b]n[c]n", "3\n",
                                "a.txt\nb.txt\n", "(x  y)\n(*.txt)\n"})
        EXPECT_TRUE(prints(run, printed)) << printed << "\n" << run.out;
}

// Infinite values reach no axis: every plot path refuses them by name, and nothing is written.
TEST(CommandScripts, plots_refuse_values_that_are_not_finite) {
    WorkFolder folder;
    // The number 1e999 is beyond the range of a double and becomes infinity. Three commands get it
    // in the plotted values, one in the x scale and one in the axis limits, and each case has its
    // own message.
    const TarnsimResult run = script_run(folder,
                                         "set nomoremode\nrun\nasciiplot v(out)*1e999\n"
                                         "hardcopy hc.out v(out)*1e999\nplot v(out)*1e999\n"
                                         "asciiplot v(out) vs time*1e999\n"
                                         "asciiplot v(out) ylimit 0 1e999\necho done\n",
                                         rc_step);
    EXPECT_EQ(run.status, 0);
    // The count of 3 covers asciiplot, hardcopy and plot on the same expression. The plot against
    // time is refused under the name of its scale, so it is not counted here.
    EXPECT_EQ(count_of(run.err, "Error: v(out)*1e999 holds values that are not finite numbers: "
                                "nothing plotted\n"),
              3u)
        << run.err;
    EXPECT_NE(run.err.find("Error: time*1e999 holds values that are not finite numbers"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Error: Y limits 0 and inf make no axis"), std::string::npos) << run.err;
    // The refusal must come before the output is opened or drawn: hardcopy leaves no file and
    // asciiplot prints no legend.
    EXPECT_FALSE(std::filesystem::exists(folder.file("hc.out")));
    EXPECT_EQ(run.out.find("Legend:"), std::string::npos) << run.out;
    EXPECT_TRUE(prints(run, "done"));
}

// The help files that the build made from the command table.
TEST(CommandScripts, help_browses_the_generated_help_files) {
    WorkFolder folder;
    // Browsing help reads its answers from the same script. The q leaves only the help, which the
    // echo after it proves, and the 4 picks an entry from the main page. The unknown topic at the
    // end gives an error and no question.
    const TarnsimResult run =
        script_run(folder, "help plot\nq\necho after-topic\nhelp\n4\nq\necho after-main\n"
                           "help nosuch\n",
                   nullptr);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(prints(run, "\n\tplot: Plot things.\nUsage: plot expr ... [vs expr]")) << run.out;
    EXPECT_TRUE(prints(run, "\n\tThe tarnsim commands\n")) << run.out;
    EXPECT_TRUE(prints(run, "\n\tVectors and plots\n")) << run.out;
    EXPECT_TRUE(prints(run, "after-topic") && prints(run, "after-main")) << run.out;
    EXPECT_NE(run.err.find("Error: No such topic: nosuch"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("no main topic"), std::string::npos) << run.err;
}

// A program folder copied elsewhere takes its help files along; without them help says what is
// missing.
TEST(CommandScripts, help_files_are_found_beside_a_copied_program) {
    // The second pass leaves the help folder out. The one beside the built program still exists
    // then, so a program that looked there, and not beside the copy that runs, would fail this
    // pass.
    for (const bool with_help : {true, false}) {
        WorkFolder folder;
        const std::filesystem::path built = std::filesystem::path(tarnsim_binary()).parent_path();
        const std::filesystem::path copy = folder.path() / "elsewhere" / "bin";
        std::filesystem::create_directories(copy);
        std::filesystem::copy_file(built / "tarnsim", copy / "tarnsim");
        if (with_help)
            std::filesystem::copy(built / "helpdir", copy / "helpdir",
                                  std::filesystem::copy_options::recursive);
        RunSetup setup{true};
        setup.program = (copy / "tarnsim").string();
        const TarnsimResult run = tarnsim_run(folder, {}, "help plot\nq\n", setup);
        // Comparing with the flag checks both directions at once: the topic is shown with the help
        // folder and must not be shown without it. The next check does the same for the message
        // about the missing index.
        EXPECT_EQ(prints(run, "\tplot: Plot things."), with_help) << run.out << run.err;
        EXPECT_EQ(run.err.find("helpdir/tarnsim.idx: No such file or directory") ==
                      std::string::npos,
                  with_help)
            << run.err;
    }
}

// A vector that cannot be allocated ends its command, not the program and its plots.
TEST(CommandScripts, a_vector_too_long_to_allocate_is_refused) {
#if defined(VELMORA_ADDRESS_SANITIZER)
    // The skip returns from the test function at once. The code below is still compiled in such a
    // build but does not run.
    GTEST_SKIP() << "the address sanitizer ends the program on a failed allocation";
#endif
    WorkFolder folder;
    // A vector of 1e9 doubles needs 8e9 bytes, far above the limit of 1 << 30 = 1073741824 given
    // at the end, so the refusal does not depend on how much memory the machine has. The compose
    // with lin=0 is a different case: it is rejected for its parameter before any size matters.
    const TarnsimResult run =
        script_run(folder, "op\nprint length(vector(1e9))\ncompose x start=0 stop=1e9 lin=1e9\n"
                           "compose y start=0 stop=1 lin=0\nprint v(out)\nquit\nyes\n",
                   divider, std::uintmax_t{1} << 30);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Error: print: out of memory, command abandoned\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Error: compose: out of memory, command abandoned\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Error: bad parm lin = 0\n"), std::string::npos) << run.err;
    // The operating point was computed before the refused commands. Reading 2.5 V from it
    // afterwards shows that the plot outlived them.
    EXPECT_TRUE(prints(run, "v(out) = 2.500000e+00")) << run.out;
    // The quit question for the unsaved operating point still comes.
    EXPECT_TRUE(prints(run, "Are you sure you want to quit (yes)? ")) << run.out;
    EXPECT_EQ(run.err.find("Internal Error"), std::string::npos) << run.err;
}

TEST(CommandScripts, small_outputs_read_right) {
    WorkFolder folder;
    // The vector(7) counts from 0 to 6, so x runs from -3 to 3. The hardcopy without arguments
    // asks for a vector and gets a name that does not exist. For the last plot, 3 * 0.3 - 0.9 is
    // not exactly 0 in doubles but about -1.1e-16, so the middle of the axis is where a label
    // could come out as -0.0.
    const TarnsimResult run = script_run(
        folder,
        "print j(1)\nprint -0\nprint i\n"
        "let x = vector(7) - 3\nlet y = x\nasciiplot y vs x\n"
        "hardcopy\nnosuchvector\n"
        "set hcopydevtype = postscript\nlet u = vector(7)*0.3 - 0.9\nhardcopy grid.ps u vs u\n",
        nullptr);
    EXPECT_TRUE(prints(run, "j(1) = 0.000000e+00,1.000000e+00\n")) << run.out;
    EXPECT_TRUE(prints(run, "-0 = 0.000000e+00\n")) << run.out;
    // The start-up's constant "i" is the imaginary unit.
    EXPECT_TRUE(prints(run, "i = 0.000000e+00,1.000000e+00\n")) << run.out;
    // Six divisions of 8 columns: every other tick is labelled, the labels stand apart.
    EXPECT_TRUE(prints(run, " x          y       -3.00e+00       -1.00e+00        1.00e+00"
                            "        3.00e+00"))
        << run.out;
    EXPECT_TRUE(prints(run, "com_hardcopy: graph not defined")) << run.out;
    // The hardcopy that was given an unknown vector draws nothing, and it must not leave a
    // temporary file behind either.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    const std::string postscript = file_text(folder.file("grid.ps"));
    // The pair of checks belongs together: the zero label has to be there, and it has to be there
    // without a minus sign.
    EXPECT_NE(postscript.find("(0.0) show"), std::string::npos) << postscript;
    EXPECT_EQ(postscript.find("(-0.0) show"), std::string::npos);
}

TEST(CommandScripts, deck_faults_name_what_is_wrong) {
    WorkFolder folder;
    // The resistor names one node and then ends. That fault stops the simulation and gives status
    // 1, in contrast to the deck below, where a bad word in .save only draws a warning.
    folder.write("short.cir", "Short card\nV1 in 0 1\nR1 in\n.op\n.end\n");
    TarnsimResult run = tarnsim_run(folder, {"-b", "short.cir"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("missing node for terminal"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("simulation(s) aborted"), std::string::npos) << run.err;

    folder.write("save.cir", "Bad save\nV1 in 0 1\nR1 in 0 1k\n.save junk( v(in)\n.op\n.end\n");
    run = tarnsim_run(folder, {"-b", "save.cir", "-r", "save.raw"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Warning: can't parse 'junk(': ignored"), std::string::npos) << run.err;
    const RawFile raw = raw_file_read(folder.file("save.raw"));
    ASSERT_EQ(raw.plots.size(), 1u);
    // The word that could not be parsed is dropped alone: the v(in) after it on the same card is
    // still saved.
    EXPECT_NE(raw_vector(raw.plots[0], "V(in)"), nullptr);
}

// A 100 um x 10 um x 2 um cantilever (E = 160 GPa) with 1 uN at its tip: the tip moves by
// F L^3 / (3 E I) = 312.5 nm and turns by F L^2 / (2 E I) = 4.6875 mrad about y.
const char* const bent_cantilever = "Tip force\n.model si beam young=160e9\n"
                                    "_b1 anchor tip si l=100u w=10u t=2u\n_f1 tip dc 1u\n"
                                    ".dc _f1 0.5u 1u 0.5u\n.print dc z(tip) py(tip) vz(tip)\n"
                                    ".end\n";

// The number a line "name = value" of `print` gives, NaN when no such line was printed.
double printed_value(const std::string& out, const std::string& name) {
    // The first match wins, and it may start inside a longer name: "z(tip)[1] = " also occurs in
    // the line for vz(tip)[1]. The script below prints z before vz, so the right line is found;
    // keep that order when adding lines.
    const std::size_t at = out.find(name + " = ");
    // NaN makes the callers' checks fail by themselves, since it is neither near nor equal to any
    // number.
    if (at == std::string::npos) return std::nan("");
    // The 3 skips the " = " after the name. The conversion stops at the first character that is
    // not part of a number, so the rest of the output does no harm.
    return std::stod(out.substr(at + name.size() + 3));
}

TEST(CommandScripts, mechanical_node_forms_name_the_node_unknowns) {
    WorkFolder folder;
    // The sweep has two points, 0.5 uN and 1 uN, and [1] picks the second, for which the
    // deflection and the angle were worked out above. PY is typed in capitals to show that case
    // does not matter; the result is printed in lower case.
    const TarnsimResult run =
        script_run(folder, "run\nprint z(tip)[1]\nprint PY(tip)[1]\nprint vz(tip)[1]\n",
                   bent_cantilever);
    EXPECT_EQ(run.err.find("no such function"), std::string::npos) << run.err;
    // Only the size is compared, so the check does not depend on which direction counts as
    // positive.
    EXPECT_NEAR(std::fabs(printed_value(run.out, "z(tip)[1]")), 312.5e-9, 1e-12) << run.out;
    EXPECT_NEAR(std::fabs(printed_value(run.out, "py(tip)[1]")), 4.6875e-3, 1e-8) << run.out;
    EXPECT_EQ(printed_value(run.out, "vz(tip)[1]"), 0.0) << run.out;

    // The batch listing of the same forms: one column each, the last row at 1 uN.
    folder.write("print.cir", bent_cantilever);
    const TarnsimResult batch = tarnsim_run(folder, {"-b", "print.cir"});
    EXPECT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.err.find("no such function"), std::string::npos) << batch.err;
    const std::size_t header = batch.out.find("z(tip)          py(tip)         vz(tip)");
    ASSERT_NE(header, std::string::npos) << batch.out;
    // The rows begin with their index and a tab, so this finds the row with index 1, the second
    // point. Starting at the header keeps earlier lines of the listing out, and the + 1 below
    // steps over the line break.
    const std::size_t row = batch.out.find("\n1\t", header);
    ASSERT_NE(row, std::string::npos) << batch.out;
    std::istringstream cells(batch.out.substr(row + 1));
    // Once a read from the row has failed, the later ones leave their variables as they are.
    // Because vz starts at 1, a row that breaks off early cannot pass the final check for 0.
    double index = 0, sweep = 0, z = 0, py = 0, vz = 1;
    cells >> index >> sweep >> z >> py >> vz;
    EXPECT_NEAR(sweep, 1e-6, 1e-18);
    EXPECT_NEAR(std::fabs(z), 312.5e-9, 1e-12);
    EXPECT_NEAR(std::fabs(py), 4.6875e-3, 1e-8);
    EXPECT_EQ(vz, 0.0);
}

// Each reset rebuilds the circuit and tells the card warnings again, once each, with their cards.
TEST(CommandScripts, reset_tells_the_card_warnings_with_their_cards) {
    WorkFolder folder;
    // The circuit is built once at the start and once for each reset, which makes the 3 that the
    // counts expect.
    const TarnsimResult run = script_run(folder, "reset\nreset\nhelp tf\n",
                                         "Diodes\nv1 a 0 1\nd1 a 0 dnone\n"
                                         ".model dx d is=1e-14 foo=3\nd2 a 0 dx\n.op\n.end\n");
    EXPECT_EQ(count_of(run.err, "Warning on line 3 :  unable to find definition of model "
                                   "dnone - default assumed \n\tcard: d1 a 0 dnone\n"),
              3u)
        << run.err;
    EXPECT_EQ(count_of(run.err, "Warning on line 5 : unrecognized parameter (foo) - ignored\n"
                                   "\tcard: d2 a 0 dx\n"),
              3u)
        << run.err;
    // This counts the warning wherever it occurs. Together with the check before it, it rules out
    // a second copy attached to another card.
    EXPECT_EQ(count_of(run.err, "unrecognized parameter"), 3u) << run.err;
    EXPECT_TRUE(prints(run, "\ttf: Do a transfer function analysis.\nUsage: tf [.tf line args]"))
        << run.out;
}

} // namespace
