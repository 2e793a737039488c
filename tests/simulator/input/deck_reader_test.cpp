/*
 * Loads whole decks through the deck reader and checks what becomes of them: the current circuit
 * and its cards, the command lines handed on, and the messages. Most tests write a deck into the
 * scratch folder, load it and then look at the global current_circuit; a few also run the circuit
 * and read the recorded plots. Messages arrive in two ways, on standard error, which the test
 * captures around the load, and on the reader's own stream, which errors() reads and empties. The
 * fixture sets the global hooks before a test and clears them and the circuit list after it.
 */
#include "simulator/input/deck_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/input/deck_files.h"
#include "simulator/input/name_tables.h"
#include "simulator/shell/deck_services.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/support/test_front_end.h"

namespace {

// The fixture makes a scratch folder the working folder, so these decks have to be named by their
// full path.
const std::string fixtures = std::string(VELMORA_TEST_DATA) + "/decks";

// Outside the class because the hook that fills it is a lambda without captures. It holds the
// lines the reader hands over to be run and is emptied for each test.
std::vector<std::string> command_lines;

class DeckReaderTest : public DeckFilesTest {
protected:
    DeckReaderTest() {
        // The core makes its own names (branch currents) in the deck's tables, as in the program.
        sim_front_end->new_uid = uid_new;
        sim_front_end->delete_uid = uid_delete;
        // The hooks set below have to come after this call, so that the test's own error stream
        // and command recorder are the ones in force.
        deck_services_install();
        source_path_elements = nullptr;
        catch_errors();
        command_lines.clear();
        deck_front_end.command_line_run = [](const char* line) {
            command_lines.emplace_back(line);
            return 1;
        };
    }
    // Circuits go first, while the hooks they were made with still stand; then the hooks, include
    // folders and shell variables are reset so that the next test starts without them. The base
    // class removes the scratch folder after that.
    ~DeckReaderTest() override {
        circuit_list_clear();
        deck_front_end = {};
        source_path_elements = nullptr;
        variable_list.clear();
    }

    // A file that cannot be opened gives -1, which is neither the 0 of a loaded deck nor the 1 of
    // a refused one.
    int load(const std::string& file) {
        std::FILE* stream = std::fopen(file.c_str(), "r");
        EXPECT_NE(stream, nullptr) << file;
        return stream ? read_deck(false, stream, file.c_str()) : -1;
    }
    // Writes the same deck.cir on every call, so a second deck replaces the first file. The
    // self-including case below relies on that name.
    int load_text(const std::string& text) {
        write("deck.cir", text);
        return load(path("deck.cir"));
    }

    // The texts of the current circuit's deck, title first.
    static std::vector<std::string> deck_texts() {
        std::vector<std::string> texts;
        for (const CardRecord* card = current_circuit->deck.get(); card; card = card->next.get())
            texts.push_back(card->text.str());
        return texts;
    }

    // The texts of the current circuit's output cards, file order.
    static std::vector<std::string> output_texts() {
        std::vector<std::string> texts;
        for (const OutputCommand& card : current_circuit->output_commands)
            texts.push_back(card.text);
        return texts;
    }

    // Runs the current circuit's default task and returns the operating point's plot.
    const RecordedPlot* operating_point() {
        // Old plots are dropped, so the one found comes from this run. The returned pointer looks
        // into front_end_.plots and is good until the plots are next cleared or added to.
        front_end_.plots.clear();
        int error =
            sim_interface.task_run(current_circuit->circuit, 1, current_circuit->current_task);
        EXPECT_EQ(error, 0);
        for (const RecordedPlot& plot : front_end_.plots)
            if (plot.name == "Operating Point") return &plot;
        ADD_FAILURE() << "no operating point";
        return nullptr;
    }

    // Being a member, it is there before the constructor body sets the hooks and still there while
    // the destructor body clears the circuits.
    TestFrontEnd front_end_;
};

TEST_F(DeckReaderTest, divider_deck_loads_into_a_circuit_whose_operating_point_is_five_volts) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(load(fixtures + "/divider.cir"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nCircuit: Voltage divider\n\n");
    ASSERT_NE(current_circuit, nullptr);
    EXPECT_EQ(current_circuit, circuit_list.get());
    EXPECT_EQ(current_circuit->name, "Voltage divider");
    EXPECT_EQ(current_circuit->file_name, fixtures + "/divider.cir");
    EXPECT_EQ(output_texts(), std::vector<std::string>{".op"});
    // The deck's names live in the tables of its own circuit.
    EXPECT_EQ(current_circuit->circuit->name_tables, current_circuit->name_tables);
    const RecordedPlot* op = operating_point();
    ASSERT_NE(op, nullptr);
    EXPECT_NEAR(op->column("out").at(0), 5.0, 1e-9);
    EXPECT_NEAR(op->column("in").at(0), 10.0, 1e-9);
}

TEST_F(DeckReaderTest, the_same_divider_with_continuations_comments_case_suffixes_and_include) {
    // Static, so that the lambda below can use it without a capture. The included file is not in
    // the scratch folder and is found through this folder.
    static const std::vector<std::string> decks_folder = {fixtures};
    source_path_elements = [] { return std::optional<std::vector<std::string>>(decks_folder); };
    testing::internal::CaptureStderr();
    const int loaded = load(fixtures + "/divider_mixed.cir");
    const std::string shown = testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 0) << shown;
    EXPECT_EQ(shown, "");
    EXPECT_EQ(current_circuit->name, "Mixed Case Divider With Scale Suffixes");
    EXPECT_EQ(output_texts(), std::vector<std::string>{".op"});
    const RecordedPlot* op = operating_point();
    ASSERT_NE(op, nullptr);
    EXPECT_NEAR(op->column("out").at(0), 5.0, 1e-9);
    EXPECT_NEAR(op->column("mid").at(0), 7.5, 1e-9);
    // 5 mA through the divider and 10 mA through each of the nine 1k loads: every scale letter
    // read right.
    EXPECT_NEAR(std::fabs(op->column("v1#branch").at(0)), 0.095, 1e-9);
}

TEST_F(DeckReaderTest, card_errors_are_reported_by_line_and_the_load_is_refused) {
    // A good deck first, to show below that the refused one neither replaces it nor joins the
    // list.
    ASSERT_EQ(load(fixtures + "/divider.cir"), 0);
    LoadedCircuit* before = current_circuit;
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_text("bad deck\n"
                        "V1 in 0 10\n"
                        "A1 x y\n"
                        "R1 in out 1k\n"
                        ".dc v1 0 5 0 v1 0 1 0\n"
                        ".foo\n"
                        ".end\n"),
              1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error on line 3 :  unknown device type - error \n"
              "Error on line 5 : error: Vinc must be nonzero\n"
              "\t\n"
              "\terror: Vinc must be nonzero\n"
              "Error on line 6 :  unimplemented control card - error \n"
              "Error: failed to load the netlist without any errors\n");
    EXPECT_EQ(current_circuit, before);
    EXPECT_EQ(circuit_list.get(), before);
    EXPECT_EQ(circuit_list->next, nullptr);
}

TEST_F(DeckReaderTest, warnings_are_printed_and_the_deck_still_loads) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_text("warned deck\n"
                        "V1 in 0 10\n"
                        ".model rm r foo=2\n"
                        "R1 in 0 rm 1k\n"
                        ".temp 27\n"
                        "R2 in 0 nosuch 1k\n"),
              0);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Warning on line 4 : unrecognized parameter (foo) - ignored\n"
        "\tcard: r1 in 0 rm 1k\n"
        "Warning on line 5 :  Warning: .TEMP card obsolete - use .options TEMP and TNOM\n"
        "\tcard: .temp 27\n"
        "Warning on line 6 :  unable to find definition of model nosuch - default assumed \n"
        "\tcard: r2 in 0 nosuch 1k\n");
    ASSERT_NE(current_circuit, nullptr);
    EXPECT_EQ(current_circuit->card_warnings, 3);
    EXPECT_EQ(current_circuit->name, "warned deck");
}

TEST_F(DeckReaderTest, control_blocks_are_split_off_kept_in_case_and_run_after_the_load) {
    ASSERT_EQ(load_text("Control Deck\n"
                        "* Comment Stays\n"
                        "V1 IN 0 10\n"
                        ".control\n"
                        "Echo Hello World\n"
                        "* a comment inside the block stays in the deck\n"
                        ".options reltol=1e-4\n"
                        ".CONTROL\n"
                        "print V(out)\n"
                        ".endc\n"
                        ".endc\n"
                        "*# Let X = 1\n"
                        "R1 IN 0 1K\n"
                        ".end\n"),
              0);
    // The second .control only warns and does not open a second block, so the first .endc closes
    // the block and the next .endc is the misplaced one.
    EXPECT_EQ(errors(), "Warning: redundant .control card\nWarning: misplaced .endc card\n");
    // A *# line counts as a command even outside a block; the blank behind the mark is kept. The
    // comment inside the block is not handed over.
    EXPECT_EQ(command_lines,
              (std::vector<std::string>{"Echo Hello World", "print V(out)", " Let X = 1"}));
    // The title and the comments keep their case, as the commands do, while cards are turned to
    // lower case.
    EXPECT_EQ(deck_texts(),
              (std::vector<std::string>{"Control Deck", "* Comment Stays", "v1 in 0 10",
                                        "* a comment inside the block stays in the deck",
                                        "r1 in 0 1k", ".end"}));
    // The options card inside the block is an options card, not a command.
    EXPECT_EQ(current_circuit->default_task->reltol, 1e-4);
}

TEST_F(DeckReaderTest, options_cards_are_taken_in_the_set_form_and_the_first_one_wins) {
    ASSERT_EQ(load_text("Options Deck\n"
                        ".options reltol=1e-3 abstol=1e-10\n"
                        "V1 in 0 1\n"
                        ".OPTIONS RELTOL=1e-5 itl1=500\n"
                        "R1 in 0 1\n"),
              0);
    // Both cards set reltol, and the 1e-3 of the first stays. itl1 stands only on the second and
    // still counts, as dc_max_iter 500, so the cards are merged value by value.
    const TaskRecord* task = current_circuit->default_task;
    EXPECT_EQ(task->reltol, 1e-3);
    EXPECT_EQ(task->abstol, 1e-10);
    EXPECT_EQ(task->dc_max_iter, 500);
    std::vector<std::string> options;
    for (const CardRecord* card = current_circuit->options_cards.get(); card;
         card = card->next.get())
        options.push_back(card->text.str());
    // The list runs from the last options card to the first, the reverse of the deck.
    EXPECT_EQ(options, (std::vector<std::string>{".options reltol=1e-5 itl1=500",
                                                 ".options reltol=1e-3 abstol=1e-10"}));
    EXPECT_EQ(deck_texts(), (std::vector<std::string>{"Options Deck", "v1 in 0 1", "r1 in 0 1"}));
}

TEST_F(DeckReaderTest, output_cards_are_collected_and_only_op_and_tf_reach_the_card_pass) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_text("Output Cards\n"
                        "V1 in 0 1\n"
                        "R1 in 0 1\n"
                        ".PRINT dc v(in)\n"
                        ".plot dc v(in)\n"
                        ".save v(in)\n"
                        ".width out=80\n"
                        ".fourier 1k v(in)\n"
                        ".op\n"
                        ".tf v(in) v1\n"
                        ".end\n"),
              0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(
        output_texts(),
        (std::vector<std::string>{".print dc v(in)", ".plot dc v(in)", ".save v(in)",
                                  ".width out=80", ".fourier 1k v(in)", ".op", ".tf v(in) v1"}));
    std::vector<int> lines;
    for (const OutputCommand& card : current_circuit->output_commands)
        lines.push_back(card.line);
    EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    // .op and .tf stand in both places; the other five are gone from the deck once collected.
    EXPECT_EQ(deck_texts(), (std::vector<std::string>{"Output Cards", "v1 in 0 1", "r1 in 0 1",
                                                      ".op", ".tf v(in) v1", ".end"}));
}

TEST_F(DeckReaderTest, a_title_with_only_commands_runs_them_and_loads_nothing) {
    testing::internal::CaptureStdout();
    // With the command block taken out only the title is left. That is no error here, because
    // there were commands to run: the result is 0, without a circuit and without the "Circuit:"
    // line.
    EXPECT_EQ(load_text("Only Commands\n.control\necho hi\n.endc\n"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(command_lines, std::vector<std::string>{"echo hi"});
    EXPECT_EQ(current_circuit, nullptr);
}

TEST_F(DeckReaderTest, empty_and_title_only_files_are_refused) {
    testing::internal::CaptureStderr();
    // The two kinds of refusal go to different places. A file without any text is reported on
    // standard error, a title without cards on the reader's own stream. An options card does not
    // count as a card there, since it is taken out of the deck.
    EXPECT_EQ(load_text(""), 1);
    EXPECT_EQ(load_text("\n\n\n"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: the netlist is empty\nError: the netlist is empty\n");
    EXPECT_EQ(load_text("Title only\n"), 1);
    EXPECT_EQ(load_text("Title and options\n.options reltol=1\n"), 1);
    EXPECT_EQ(errors(), "Error: no lines in input\nError: no lines in input\n");
    EXPECT_EQ(current_circuit, nullptr);
}

TEST_F(DeckReaderTest, malformed_files_get_a_message_and_a_refused_deck_not_a_crash) {
    ASSERT_EQ(load(fixtures + "/divider.cir"), 0);
    LoadedCircuit* before = current_circuit;
    struct Case {
        const char* name;
        std::string text;
        const char* message; // part of what stderr and the error stream show
    };
    // The length 16 is given because the garbage holds a zero byte, where a plain C string would
    // end. The self-including text names deck.cir, the file load_text writes. A + line right
    // behind the title has no card to continue and is read as a card itself.
    const Case cases[] = {
        {"self including", "self\n.include deck.cir\nR1 a 0 1\n",
         "Error: .include deck.cir: the file includes itself"},
        {"missing include", "missing\n.include nowhere.lib\nR1 a 0 1\n",
         "nowhere.lib: No such file or directory"},
        {"binary garbage", std::string("\x7f\x45LF\x02\x01\n\x01\x02\x03\xff\xfe\x00zz\n", 16),
         "Error on line 2"},
        {"a line longer than any buffer", "long\n" + std::string(1 << 20, 'x') + " 1 2\n",
         "Error on line 2 :  unknown device type - error "},
        {"continuation of nothing", "title\n+ r1 a 0 1\n",
         "Error on line 2 :  unknown device type - error "},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(load_text(c.text), 1) << c.name;
        // Which stream carries the message depends on the case, so both are searched together.
        const std::string shown = testing::internal::GetCapturedStderr() + errors();
        EXPECT_NE(shown.find(c.message), std::string::npos) << c.name << ": " << shown;
        EXPECT_NE(shown.find("Error: failed to load the netlist without any errors"),
                  std::string::npos)
            << c.name;
        EXPECT_EQ(current_circuit, before) << c.name;
        EXPECT_EQ(circuit_list->next, nullptr) << c.name;
    }
}

TEST_F(DeckReaderTest, a_file_cut_before_its_last_newline_warns_and_loads) {
    EXPECT_EQ(load_text("cut\nV1 in 0 1\nR1 in 0 1"), 0);
    EXPECT_EQ(errors(), "Warning: premature EOF\n");
    EXPECT_EQ(deck_texts(), (std::vector<std::string>{"cut", "v1 in 0 1", "r1 in 0 1"}));
}

TEST_F(DeckReaderTest, noparse_keeps_the_deck_without_a_circuit) {
    cp_vset(VariableRecord::of_bool("noparse", true));
    // With noparse set the cards are not turned into a circuit, so the odd q1 card raises no
    // error; the deck is still put in lower case and kept.
    EXPECT_EQ(load_text("unparsed\nQ1 nothing here\n"), 0);
    ASSERT_NE(current_circuit, nullptr);
    EXPECT_EQ(current_circuit->circuit, nullptr);
    EXPECT_EQ(deck_texts(), (std::vector<std::string>{"unparsed", "q1 nothing here"}));
}

TEST_F(DeckReaderTest, listings_show_the_deck_as_read_in_three_forms) {
    ASSERT_EQ(load_text("Listing Deck\n"
                        "* a comment\n"
                        "V1 in 0 1\n"
                        "R1 in\n"
                        "+ 0 1k\n"
                        ".end\n"),
              0);
    auto listing = [](const char* kind) {
        testing::internal::CaptureStdout();
        com_listing({kind});
        return testing::internal::GetCapturedStdout();
    };
    // The logical form leaves out comments and joins continued lines, each card under the line
    // number it started on. The heading shows the title as written, while the title card itself is
    // in lower case. Two blanks stay where the + and the blank behind it were.
    EXPECT_EQ(listing("logical"), "\tListing Deck\n\n"
                                  "     1 : listing deck\n"
                                  "     3 : v1 in 0 1\n"
                                  "     4 : r1 in  0 1k\n"
                                  "     6 : .end\n");
    EXPECT_EQ(listing("physical"), "\tListing Deck\n\n"
                                   "     1 : listing deck\n"
                                   "     2 : * a comment\n"
                                   "     3 : v1 in 0 1\n"
                                   "     4 : r1 in\n"
                                   "     5 : + 0 1k\n"
                                   "     8 : .end\n");
    const std::string deck = listing("deck");
    // No heading and no numbers, and the continuation is split again, which is what lets the text
    // be read back. The title's capitals are lost on the way.
    EXPECT_EQ(deck, "listing deck\n* a comment\nv1 in 0 1\nr1 in\n+ 0 1k\n.end\n");
    // The deck form reads back as a deck.
    EXPECT_EQ(load_text(deck), 0);
    EXPECT_EQ(deck_texts(), (std::vector<std::string>{"listing deck", "* a comment", "v1 in 0 1",
                                                      "r1 in  0 1k", ".end"}));
    testing::internal::CaptureStdout();
    com_listing({"x"});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(errors(), "Error: bad listing type x\n");

    // A physical listing with renumbering on, after which the deck is listed as read.
    auto list_renumbered = [&] {
        cp_vset(VariableRecord::of_bool("renumber", true));
        // The text is thrown away; what matters is the numbers this listing leaves in the deck.
        listing("physical");
        cp_vset(VariableRecord::of_bool("renumber", false));
    };
    // The deck as read keeps the numbers a renumbering listing gave it.
    ASSERT_EQ(load_text("Renumbered\n\nR1 a\n+ 0 1\n\n.end\n"), 0);
    list_renumbered();
    EXPECT_EQ(listing("physical"), "\tRenumbered\n\n"
                                   "     1 : renumbered\n"
                                   "     2 : r1 a\n"
                                   "     3 : + 0 1\n"
                                   "     6 : .end\n");
    // Behind joined lines the numbers move, and stay moved in the deck as read.
    ASSERT_EQ(load_text("Moved\nR1 a\n+ 0 1\nV1 a 0 1\n.end\n"), 0);
    list_renumbered();
    EXPECT_EQ(listing("physical"), "\tMoved\n\n"
                                   "     1 : moved\n"
                                   "     2 : r1 a\n"
                                   "     3 : + 0 1\n"
                                   "     5 : v1 a 0 1\n"
                                   "     7 : .end\n");
}

// Whatever the reader or the card pass did to the cards, a listing shows them as they were read:
// cards the reader took out, cut extension cards, expanded subcircuits, the case kept between
// double quotes. Decks with none of these list from the cards themselves.
TEST_F(DeckReaderTest, listings_show_the_cards_as_read_whatever_became_of_them) {
    struct Case {
        const char* name;
        const char* text;
        const char* physical; // the physical listing after the title line
    };
    // The listing shows .print and .subckt where they were written, although one was collected and
    // the other expanded. Double quotes come out as blanks and the X between them keeps its
    // capital, which is why two blanks precede it.
    const Case cases[] = {
        {"an output card the reader takes out", "T\nV1 a 0 1\n.PRINT dc v(a)\n.op\n.end\n",
         "     1 : t\n     2 : v1 a 0 1\n     3 : .print dc v(a)\n     4 : .op\n"
         "     6 : .end\n"},
        {"an extension card the card pass cuts", "T\n.param rv=2k\nR1 a 0 {rv}\nV1 a 0 1\n.end\n",
         "     1 : t\n     2 : .param rv=2k\n     3 : r1 a 0 {rv}\n     4 : v1 a 0 1\n"
         "     6 : .end\n"},
        {"a subcircuit the reader expands",
         "T\n.subckt two a b\nR1 a b 1k\n.ends\nX1 n 0 two\nV1 n 0 1\n.end\n",
         "     1 : t\n     2 : .subckt two a b\n     3 : r1 a b 1k\n     4 : .ends\n"
         "     5 : x1 n 0 two\n     6 : v1 n 0 1\n     8 : .end\n"},
        {"text between double quotes", "T\nV1 a 0 1\nR1 a 0 1 \"X\"\n.end\n",
         "     1 : t\n     2 : v1 a 0 1\n     3 : r1 a 0 1  X \n     5 : .end\n"},
        {"a deck that stays as read", "T\n* A Comment\nV1 a 0 1\nR1 a\n+ 0 1\n.end\n",
         "     1 : t\n     2 : * a comment\n     3 : v1 a 0 1\n     4 : r1 a\n     5 : + 0 1\n"
         "     8 : .end\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(load_text(c.text), 0) << errors();
        testing::internal::CaptureStdout();
        com_listing({"physical"});
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("\tT\n\n") + c.physical);
    }
}

TEST_F(DeckReaderTest, source_joins_several_files_into_one_deck_without_a_file_name) {
    write("a.cir", "Joined Title\nV1 in 0 1\n");
    write("b.cir", "* the second file's first line is an ordinary card\nR1 in 0 1k\n");
    testing::internal::CaptureStdout();
    com_source({"a.cir", "b.cir"});
    testing::internal::GetCapturedStdout();
    ASSERT_NE(current_circuit, nullptr);
    EXPECT_EQ(current_circuit->name, "Joined Title");
    EXPECT_FALSE(current_circuit->file_name);
    // Title, v1, the second file's comment and r1: only the first file gives a title.
    EXPECT_EQ(deck_texts().size(), 4u);
    for (const auto& entry : std::filesystem::directory_iterator(directory()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

    // A file with this name is run as commands instead of being read as a deck: the first line is
    // a command, not a title, and the .control line is passed over. A plain comment is dropped,
    // but *# runs what follows it.
    write("my_tarnsim.rc", "echo one\n* a comment\n*# echo two\n.control\necho three\n");
    com_source({"my_tarnsim.rc"});
    EXPECT_EQ(command_lines, (std::vector<std::string>{"echo one", " echo two", "echo three"}));
}

TEST_F(DeckReaderTest, the_editor_gets_the_file_name_as_one_argument_never_through_a_shell) {
    // The script takes the place of an editor and writes down how many arguments it got and the
    // first of them.
    write("editor.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > editor_args.txt\n");
    std::filesystem::permissions(path("editor.sh"), std::filesystem::perms::owner_all);
    // Static for the lambda without captures, and changed further down to a program that does not
    // exist.
    static std::string editor;
    editor = path("editor.sh");
    deck_front_end.text_variable = [](const char* name) {
        return std::strcmp(name, "editor") == 0 ? std::optional<std::string>(editor) : std::nullopt;
    };
    // Read by a shell, the semicolon would end the command and touch would make pwned.cir. The
    // file with the arguments is read right after the call, so run_editor has to wait for the
    // editor to finish.
    EXPECT_TRUE(run_editor("my deck; touch pwned.cir"));
    std::ifstream args(path("editor_args.txt"));
    std::string seen((std::istreambuf_iterator<char>(args)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "1|my deck; touch pwned.cir");
    EXPECT_FALSE(std::filesystem::exists(path("pwned.cir")));

    editor = path("no-such-editor");
    EXPECT_FALSE(run_editor("deck.cir"));
}

TEST_F(DeckReaderTest, a_transfer_function_card_runs_with_the_names_it_set) {
    ASSERT_EQ(load_text("tf deck\nV1 in 0 10\nR1 in out 1k\nR2 out 0 3k\n.tf v(out) v1\n"), 0);
    front_end_.plots.clear();
    ASSERT_EQ(sim_interface.task_run(current_circuit->circuit, 1, current_circuit->current_task),
              0);
    ASSERT_EQ(front_end_.plots.size(), 1u);
    const RecordedPlot& tf = front_end_.plots[0];
    // 3k / (1k + 3k) = 0.75. Seen from out, with the source at zero, 1k and 3k lie in parallel: 1k
    // * 3k / 4k = 750.
    EXPECT_NEAR(tf.column("Transfer_function").at(0), 0.75, 1e-9);
    EXPECT_NEAR(tf.column("output_impedance_at_V(out)").at(0), 750.0, 1e-6);
}

} // namespace
